/*
 * Turns an 80-byte record of the entry file into text fields and back. Splitting and building use
 * the same offsets and widths, so a record can be split, changed in one field and rebuilt with the
 * other fields kept. The remaining functions make the records of a new file, the new rating field
 * and the player count.
 */
#include "tournament_files/entry_format.h"

#include <algorithm>

#include "platform/text.h"
#include "tournament_files/record_text.h"

namespace tournament_files {

PlayerEntry splitPlayerEntry(std::string_view r) {
  PlayerEntry e;
  e.surname = fieldAt(r, kEntrySurnameOffset, kEntrySurnameWidth);
  e.firstName = fieldAt(r, kEntryFirstNameOffset, kEntryFirstNameWidth);
  e.club = fieldAt(r, kEntryClubOffset, kEntryClubWidth);
  e.cardNumber = fieldAt(r, kEntryCardOffset, kEntryCardWidth);
  e.rating = fieldAt(r, kEntryRatingOffset, kEntryRatingWidth);
  e.categoryCode =
      fieldAt(r, kEntryCategoryCodeOffset, kEntryCategoryCodeWidth);
  e.shortCode = fieldAt(r, kEntryShortCodeOffset, kEntryShortCodeWidth);
  e.entryNumber = fieldAt(r, kEntryNumberOffset, kEntryNumberWidth);
  e.playerCount = fieldAt(r, kEntryCountOffset, kEntryCountWidth);
  e.newRating = fieldAt(r, kEntryNewRatingOffset, kEntryNewRatingWidth);
  return e;
}

std::string buildPlayerEntry(const PlayerEntry& e) {
  // No field covers position 72, so its blank comes from this blank start. Number fields must
  // arrive right-justified: an entry number "7" would be stored as "7  ".
  std::string r = fitted("", kEntryRecordLength);
  putField(r, kEntrySurnameOffset, fitted(e.surname, kEntrySurnameWidth));
  putField(r, kEntryFirstNameOffset, fitted(e.firstName, kEntryFirstNameWidth));
  putField(r, kEntryClubOffset, fitted(e.club, kEntryClubWidth));
  putField(r, kEntryCardOffset, fitted(e.cardNumber, kEntryCardWidth));
  putField(r, kEntryRatingOffset, fitted(e.rating, kEntryRatingWidth));
  putField(r, kEntryCategoryCodeOffset,
           fitted(e.categoryCode, kEntryCategoryCodeWidth));
  putField(r, kEntryShortCodeOffset, fitted(e.shortCode, kEntryShortCodeWidth));
  putField(r, kEntryNumberOffset, fitted(e.entryNumber, kEntryNumberWidth));
  // Written whichever record is built, so rebuilding record 1 with an empty playerCount blanks the
  // tournament's count.
  putField(r, kEntryCountOffset, fitted(e.playerCount, kEntryCountWidth));
  putField(r, kEntryNewRatingOffset, fitted(e.newRating, kEntryNewRatingWidth));
  return wholeRecord(r, kEntryRecordLength);
}

std::string newEntryRecord(int k) {
  std::string r = fitted("*", kEntryRecordLength);
  if (k == 1) putField(r, kEntryCountOffset, "0  ");
  return wholeRecord(r, kEntryRecordLength);
}

std::string newRatingField(int rating) {
  return ".." + platform::intField(rating, 4);
}

int entryPlayerCount(std::string_view record1) {
  // Keeps loops over the players inside the 200 records: a count of "999" gives 200.
  return std::clamp(
      platform::intOf(fieldAt(record1, kEntryCountOffset, kEntryCountWidth)), 0,
      kMaxEntries);
}

}  // namespace tournament_files
