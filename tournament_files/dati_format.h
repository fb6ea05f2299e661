// Layout of the tournament data file "DATI" + TournamentCode, record length
// 65: record 1 the TournamentHeaderRecord, records 2 to 12 the eleven
// CategoryRecords (record i + 1 = group slot i). Every record splits into the
// same five fields: positions 1-26, 27-52, 53-60, 61-62 and 63-65.
//
// TournamentHeaderRecord (record 1):
//   1-26   tournament name
//   27-52  city
//   53-60  tournament date DDMMYYYY (8 blanks in a new file)
//   61-62  two digits, "00" in a new file; no program changes them (the
//          set-up builds a group's files for round digit-62 + 1)
//   63     blank in a new file, "W" once the tournament data were entered
//   64-65  CR LF
// A new file's record 1 has a NUL in position 61 until it is first written:
// that is how the set-up recognises a new "DATI".
//
// CategoryRecord (records 2-12):
//   1      "-" free slot; "T" group built (its two group files exist)
//   1-5    CategoryPrefix = "T" + the slot's short code ("-" + code if free)
//   6-8    number of players n, right-justified
//   9      odd flag: "1" when n is odd, "0" when even
//   10     system: "S" Swiss, "I" Italian all-play-all, "M" mixed
//   11     openings table id (read by the corrections program; blank)
//   12-14  number of openings in that table (blank)
//   15-26  blanks
//   27-37  group name, as in the slot table below
//   38-52  blanks
//   53-60  blanks
//   61     total rounds, one digit "3" to "9"
//   62     current round, one digit ("1" when the group is built)
//   63     blank
//   64-65  CR LF
// A new slot record: "-" + short code in 1-5, the name in 27-37, blanks in
// 53-60, "00" in 61-62, a blank in 63 and CR LF.
//
// The eleven slots (1-5 the category tournaments, 6-11 the rating groups),
// with the short codes and names the set-up writes into the file, and the
// round program's own table for its list of open groups and its messages,
// which differs in slots 4 and 5 (entry 0: code "----", name empty):
//   slot rec file code  file name      round program's code and name
//   1    2   MAES       "MAESTRI    "  MAES "MAESTRI    "
//   2    3   CAND       "CANDIDATI  "  CAND "CANDIDATI  "
//   3    4   NAZI       "NAZIONALI  "  NAZI "NAZIONALI  "
//   4    5   REGG       "REGIONALI  "  REGI "REGIONALE  "
//   5    6   PROO       "PROVINCIALI"  PROO "PROVINCIALE"
//   6    7   ASSO       "ASSOLUTO   "  ASSO "ASSOLUTO   "
//   7    8   1SER       "1^SERIE    "  1SER "1^SERIE    "
//   8    9   2SER       "2^SERIE    "  2SER "2^SERIE    "
//   9    10  3SER       "3^SERIE    "  3SER "3^SERIE    "
//   10   11  4SER       "4^SERIE    "  4SER "4^SERIE    "
//   11   12  5SER       "5^SERIE    "  5SER "5^SERIE    "
//
// The officials' file "ARBITRI" + code is a sequential file of one line:
// place (at most 15 characters), competition number, director, arbiters 1-4,
// comma-separated, unquoted, then CR LF.
#ifndef SORVENTI_TOURNAMENT_FILES_DATI_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_DATI_FORMAT_H_

#include <array>
#include <string>
#include <string_view>

namespace tournament_files {

inline constexpr std::string_view kDataFilePrefix = "DATI";
inline constexpr std::string_view kArbitersFilePrefix = "ARBITRI";
inline constexpr int kDataRecordLength = 65;
inline constexpr int kTournamentHeaderRecord = 1;
inline constexpr int kGroupSlots = 11;
inline constexpr int kFirstCategoryRecord = 2;
inline constexpr int kLastCategoryRecord = 12;
inline constexpr int kArbiterItems = 7;

// The five fields of every record (0-based offsets).
inline constexpr int kDataField1Offset = 0, kDataField1Width = 26;
inline constexpr int kDataField2Offset = 26, kDataField2Width = 26;
inline constexpr int kDataField3Offset = 52, kDataField3Width = 8;
inline constexpr int kDataField4Offset = 60, kDataField4Width = 2;
inline constexpr int kDataField5Offset = 62, kDataField5Width = 3;

// TournamentHeaderRecord.
inline constexpr int kHeaderNameOffset = 0, kHeaderNameWidth = 26;
inline constexpr int kHeaderCityOffset = 26, kHeaderCityWidth = 26;
inline constexpr int kHeaderDateOffset = 52, kHeaderDateWidth = 8;
// Position 61: NUL until the file is first written (the new-file test).
inline constexpr int kHeaderNewFileDigitOffset = 60;
// Position 62: the rounds before the first one a group is built for.
inline constexpr int kHeaderRoundsBeforeOffset = 61;
inline constexpr int kHeaderEnteredOffset = 62;  // "W" once entered
inline constexpr char kHeaderEnteredMark = 'W';

// CategoryRecord.
inline constexpr int kCategoryStateOffset = 0;  // "T" built, "-" free
inline constexpr int kCategoryPrefixOffset = 0, kCategoryPrefixWidth = 5;
inline constexpr int kCategoryCountOffset = 5, kCategoryCountWidth = 3;
inline constexpr int kCategoryOddOffset = 8;
inline constexpr int kCategorySystemOffset = 9;
inline constexpr int kCategoryOpeningsIdOffset = 10;
inline constexpr int kCategoryOpeningsCountOffset = 11;
inline constexpr int kCategoryOpeningsCountWidth = 3;
inline constexpr int kCategoryNameOffset = 26, kCategoryNameWidth = 11;
inline constexpr int kCategoryRoundsOffset = 60;   // total rounds digit
inline constexpr int kCategoryCurrentOffset = 61;  // current round digit
inline constexpr char kBuiltGroupMark = 'T';
inline constexpr char kFreeSlotMark = '-';

// Slot tables, index = slot 1..11 (index 0 unused in the file's tables).
extern const std::array<std::string_view, 12> kCategoryCodes;  // "MAES"...
extern const std::array<std::string_view, 12> kCategoryNames;  // 11 chars
// The round program's own tables: entry 0 "----" and "".
extern const std::array<std::string_view, 12> kRoundProgramCategoryCodes;
extern const std::array<std::string_view, 12> kRoundProgramCategoryNames;

// The system letters and their names.
inline constexpr char kSwissSystem = 'S';
inline constexpr char kItalianSystem = 'I';
inline constexpr char kMixedSystem = 'M';

struct TournamentHeader {
  std::string name;          // 26, as stored
  std::string city;          // 26
  std::string date;          // 8, DDMMYYYY
  std::string newFileDigit;  // 1, position 61
  std::string roundsBefore;  // 1, position 62
  std::string entered;       // 1, position 63 ("W" or blank)
};
TournamentHeader splitTournamentHeader(std::string_view record);
// Record 1 from the fields (each cut or blank-filled to its width), CR LF.
std::string buildTournamentHeader(const TournamentHeader& header);
// Record 1 of a new file: blanks, "00" in 61-62, blank in 63, CR LF.
std::string newTournamentHeaderRecord();

struct CategoryFields {
  std::string CategoryPrefix;  // 5, positions 1-5
  std::string playerCount;     // 3, as stored ("  9")
  std::string oddFlag;         // 1
  std::string systemLetter;    // 1
  std::string openingsTable;   // 1
  std::string openingsCount;   // 3
  std::string groupName;       // 11, first 11 of positions 27-52
  std::string totalRounds;     // 1, position 61
  std::string currentRound;    // 1, position 62
};
// True when position 1 is "T".
bool isBuiltCategory(std::string_view record);
CategoryFields splitCategoryRecord(std::string_view record);
// The record of free slot `slot` (1..11) in a new file.
std::string newCategorySlotRecord(int slot);
// A built group written into its slot: positions 1-26 := prefix + n
// right-justified in 3 + odd flag + system, left-justified; positions 61-62
// := rounds digit + current round digit; every other position as in `old`
// (blank-filled when `old` is short; CR LF at 64-65).
std::string buildCategoryRecord(std::string_view old, std::string_view prefix,
                                int n, char odd_flag, char system,
                                char total_rounds, char current_round);
// `old` with positions 61-62 := rounds digit + current round digit, as the
// round and pairing programs move a group's current round.
std::string setCategoryRounds(std::string_view old, char total_rounds,
                              char current_round);

// The name of a system letter: "M" "MISTO", "I" "ITALIANO", "S" "SVIZZERO";
// empty for any other letter.
std::string_view systemNameOf(std::string_view letter);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_DATI_FORMAT_H_
