// Layout of the tournament's entry file "NOMI" + TournamentCode, record
// length 80: the PlayerEntryRecord, record k = the k-th player entered, k from
// 1 to 200. Players 1 to count occupy consecutive records.
//
//   1-13   surname, left-justified; "*" in position 1 marks a free or
//          deleted record
//   14-26  first name
//   27-51  club or provenance
//   52-56  membership card number, digits right-justified
//   57-60  rating at entry, 0 to 9999
//   61     category code "0" to "6"
//   62-65  category short code (shown only)
//   66-68  entry number = the record number, right-justified
//   69-71  record 1 only: the number of players entered, right-justified
//          ("0  " in a new file)
//   72     blank
//   73-78  new rating after the rating run: ".." + the rating right-justified
//          in 4; blank until then (the set-up takes the last 4 characters of
//          positions 72-78 back into the archive)
//   79-80  CR LF
//
// A new file: record 1 = "*", blanks, "0  " in 69-71, blanks in 72-78, CR LF;
// records 2 to 200 = "*" and 77 blanks, CR LF.
#ifndef SORVENTI_TOURNAMENT_FILES_ENTRY_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_ENTRY_FORMAT_H_

#include <string>
#include <string_view>

namespace tournament_files {

inline constexpr std::string_view kEntryFilePrefix = "NOMI";
inline constexpr int kEntryRecordLength = 80;
inline constexpr int kMaxEntries = 200;

// 0-based offsets and widths.
inline constexpr int kEntrySurnameOffset = 0, kEntrySurnameWidth = 13;
inline constexpr int kEntryFirstNameOffset = 13, kEntryFirstNameWidth = 13;
inline constexpr int kEntryClubOffset = 26, kEntryClubWidth = 25;
inline constexpr int kEntryCardOffset = 51, kEntryCardWidth = 5;
inline constexpr int kEntryRatingOffset = 56, kEntryRatingWidth = 4;
inline constexpr int kEntryCategoryCodeOffset = 60, kEntryCategoryCodeWidth = 1;
inline constexpr int kEntryShortCodeOffset = 61, kEntryShortCodeWidth = 4;
inline constexpr int kEntryNumberOffset = 65, kEntryNumberWidth = 3;
inline constexpr int kEntryCountOffset = 68, kEntryCountWidth = 3;  // record 1
inline constexpr int kEntryBlankOffset = 71;                        // 1 blank
inline constexpr int kEntryNewRatingOffset = 72, kEntryNewRatingWidth = 6;
// The set-up reads the returned rating as the last 4 of positions 72-78.
inline constexpr int kEntryReturnedRatingOffset = 74;
inline constexpr int kEntryReturnedRatingWidth = 4;
inline constexpr char kFreeEntryMark = '*';

// The fields of a PlayerEntryRecord as text, as stored.
struct PlayerEntry {
  std::string surname;       // 13
  std::string firstName;     // 13
  std::string club;          // 25
  std::string cardNumber;    // 5
  std::string rating;        // 4
  std::string categoryCode;  // 1
  std::string shortCode;     // 4
  std::string entryNumber;   // 3
  std::string playerCount;   // 3, meaningful in record 1 only
  std::string newRating;     // 6 (".." + 4, or blanks)
};

// Splits an 80-byte record (a shorter text is taken as padded with NULs).
PlayerEntry splitPlayerEntry(std::string_view record);
// The players entered, as record 1 counts them, within 0..200.
int entryPlayerCount(std::string_view record1);
// Builds an 80-byte record from the fields (each cut or blank-filled to its
// width; the numeric fields are stored as given), blank in 72, CR LF.
std::string buildPlayerEntry(const PlayerEntry& entry);
// Record k of a new entry file (k = 1 or 2..200).
std::string newEntryRecord(int k);
// ".." + rating right-justified in 4, as the rating run stores it.
std::string newRatingField(int rating);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_ENTRY_FORMAT_H_
