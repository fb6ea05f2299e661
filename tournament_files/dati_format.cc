/*
 * Cuts the tournament data file's 65-byte records into text fields and puts them together again.
 * Record 1 is rebuilt whole from its fields, while a category record is changed on top of its old
 * bytes, so positions that are not set survive. A slot starts as newCategorySlotRecord, becomes a
 * built group through buildCategoryRecord, and then setCategoryRounds moves its round digits. The
 * slot number is the index into the tables, which is why entry 0 is only a filler.
 */
#include "tournament_files/dati_format.h"

#include "platform/text.h"
#include "tournament_files/record_text.h"

namespace tournament_files {

const std::array<std::string_view, 12> kCategoryCodes = {
    "",     "MAES", "CAND", "NAZI", "REGG", "PROO",
    "ASSO", "1SER", "2SER", "3SER", "4SER", "5SER"};
// Names are padded to 11 characters because newCategorySlotRecord places them without fitting; a
// longer one would run past position 37.
const std::array<std::string_view, 12> kCategoryNames = {"",
                                                         "MAESTRI    ",
                                                         "CANDIDATI  ",
                                                         "NAZIONALI  ",
                                                         "REGIONALI  ",
                                                         "PROVINCIALI",
                                                         "ASSOLUTO   ",
                                                         "1^SERIE    ",
                                                         "2^SERIE    ",
                                                         "3^SERIE    ",
                                                         "4^SERIE    ",
                                                         "5^SERIE    "};
const std::array<std::string_view, 12> kRoundProgramCategoryCodes = {
    "----", "MAES", "CAND", "NAZI", "REGI", "PROO",
    "ASSO", "1SER", "2SER", "3SER", "4SER", "5SER"};
const std::array<std::string_view, 12> kRoundProgramCategoryNames = {
    "",
    "MAESTRI    ",
    "CANDIDATI  ",
    "NAZIONALI  ",
    "REGIONALE  ",
    "PROVINCIALE",
    "ASSOLUTO   ",
    "1^SERIE    ",
    "2^SERIE    ",
    "3^SERIE    ",
    "4^SERIE    ",
    "5^SERIE    "};

TournamentHeader splitTournamentHeader(std::string_view r) {
  // The values fill TournamentHeader in the order its members are declared. All are strings, so a
  // changed order would still compile and would swap fields silently.
  return {fieldAt(r, kHeaderNameOffset, kHeaderNameWidth),
          fieldAt(r, kHeaderCityOffset, kHeaderCityWidth),
          fieldAt(r, kHeaderDateOffset, kHeaderDateWidth),
          charAt(r, kHeaderNewFileDigitOffset),
          charAt(r, kHeaderRoundsBeforeOffset),
          charAt(r, kHeaderEnteredOffset)};
}

std::string buildTournamentHeader(const TournamentHeader& h) {
  std::string r = fitted("", kDataRecordLength);
  // Each value is fitted to its width first, so a long name cannot run into the city and a short
  // one is filled with blanks.
  putField(r, kHeaderNameOffset, fitted(h.name, kHeaderNameWidth));
  putField(r, kHeaderCityOffset, fitted(h.city, kHeaderCityWidth));
  putField(r, kHeaderDateOffset, fitted(h.date, kHeaderDateWidth));
  putField(r, kHeaderNewFileDigitOffset, fitted(h.newFileDigit, 1));
  putField(r, kHeaderRoundsBeforeOffset, fitted(h.roundsBefore, 1));
  putField(r, kHeaderEnteredOffset, fitted(h.entered, 1));
  return wholeRecord(r, kDataRecordLength);
}

std::string newTournamentHeaderRecord() {
  return buildTournamentHeader({"", "", "", "0", "0", " "});
}

bool isBuiltCategory(std::string_view record) {
  return !record.empty() && record[0] == kBuiltGroupMark;
}

CategoryFields splitCategoryRecord(std::string_view r) {
  CategoryFields f;
  f.CategoryPrefix = fieldAt(r, kCategoryPrefixOffset, kCategoryPrefixWidth);
  f.playerCount = fieldAt(r, kCategoryCountOffset, kCategoryCountWidth);
  f.oddFlag = charAt(r, kCategoryOddOffset);
  f.systemLetter = charAt(r, kCategorySystemOffset);
  f.openingsTable = charAt(r, kCategoryOpeningsIdOffset);
  f.openingsCount =
      fieldAt(r, kCategoryOpeningsCountOffset, kCategoryOpeningsCountWidth);
  f.groupName = fieldAt(r, kCategoryNameOffset, kCategoryNameWidth);
  f.totalRounds = charAt(r, kCategoryRoundsOffset);
  f.currentRound = charAt(r, kCategoryCurrentOffset);
  return f;
}

std::string newCategorySlotRecord(int slot) {
  std::string r = fitted("", kDataRecordLength);
  // A slot outside 1 to 11 gets no mark, code or name, and the tables are not indexed beyond their
  // end. Slot 4 gives "-REGG" in positions 1-5 and "REGIONALI  " in 27-37.
  if (slot >= 1 && slot <= kGroupSlots) {
    putField(r, 0,
             std::string(1, kFreeSlotMark) +
                 std::string(kCategoryCodes[static_cast<size_t>(slot)]));
    putField(r, kCategoryNameOffset, kCategoryNames[static_cast<size_t>(slot)]);
  }
  putField(r, kCategoryRoundsOffset, "00");
  return wholeRecord(r, kDataRecordLength);
}

std::string buildCategoryRecord(std::string_view old, std::string_view prefix,
                                int n, char odd_flag, char system,
                                char total_rounds, char current_round) {
  // The old record is brought to full length first, because the digits below are set by direct
  // index, which needs positions 61 and 62 to exist.
  std::string r = wholeRecord(old, kDataRecordLength);
  // Prefix "TMAES", 9 players, odd flag "1" and system "S" give "TMAES  91S". The prefix must be 5
  // characters long, or the count and both flags shift away from where splitCategoryRecord looks
  // for them.
  std::string first =
      std::string(prefix) + platform::intField(n, 3) + odd_flag + system;
  // Fitting to 26 also blanks positions 11-26, openings id and count included; the group name from
  // position 27 on is kept.
  putField(r, kDataField1Offset, fitted(first, kDataField1Width));
  r[kCategoryRoundsOffset] = total_rounds;
  r[kCategoryCurrentOffset] = current_round;
  return r;
}

std::string setCategoryRounds(std::string_view old, char total_rounds,
                              char current_round) {
  std::string r = wholeRecord(old, kDataRecordLength);
  r[kCategoryRoundsOffset] = total_rounds;
  r[kCategoryCurrentOffset] = current_round;
  return r;
}

std::string_view systemNameOf(std::string_view letter) {
  if (letter == "M") return "MISTO";
  if (letter == "I") return "ITALIANO";
  if (letter == "S") return "SVIZZERO";
  return "";
}

}  // namespace tournament_files
