// Layouts of a built group's two files, and the conventions of the prepared
// all-play-all schedules copied over them.
//
// In a group of n players each player is known by an id, the number of his
// record in the PlayerFile, 1 to n. The id n + 1 is the bye: the player on the
// other side of a board with the bye id rests in that round. B, the boards per
// round, is n / 2 (whole part) plus 1 when the group is odd.
//
// PlayerFile: CategoryPrefix + TournamentCode ("TMAES.AB1"), record length
// 64, record k = TournamentPlayerRecord of the player with id k:
//   1-3    record number of the player in "NOMI" + code, right-justified
//   4-48   nine RoundSlots: round r at positions 5r - 4 to 5r of this field
//          (round 1 = file positions 4-8, round 9 = 44-48)
//   49-57  PlayerSummary
//   58-62  new rating: a blank and the rating right-justified in 4, written
//          by the rating run; blank before it. Record 1 holds here, from its
//          creation to the first rating run, n right-justified in 58-60 and
//          the odd flag in 61 (read by no program).
//   63-64  CR LF
// A new player file's slots field is 45 "0", so an unwritten slot reads
// "00000".
//
// RoundSlot (5 characters):
//   1-3  opponent's id, right-justified; an id above n is the bye; "RIT" the
//        player has withdrawn
//   4    the player's colour: "B" white, "N" black ("-" when withdrawn)
//   5    his points in the round: "2" win, "1" draw, "0" loss, "-" unknown
//
// PlayerSummary (9 characters):
//   1    rounds among 1..t with white
//   2    the latest round among 1..t not played with white; "0" if none
//   3    t, the last round counted
//   4-5  points over rounds 1..t, zero-padded ("07")
//   6-9  rating at entry
//
// RoundFile: CategoryPrefix + "SCA" + TournamentCode ("TMAESSCA.AB1"), record
// length 9. Round t's RoundHeaderRecord is record t + (t - 1) * B, its boards
// 1..B the next B records; 9 rounds, 9 + 9 * B records, rounds beyond 9 do
// not exist. A new file has every record "   ", "   ", "-", CR LF.
//
// BoardRecord:
//   1-3  id of the player with white, right-justified
//   4-6  id of the player with black, right-justified
//   7    result from white's side: "1" white won, "X" draw, "2" black won,
//        "-" no result yet, "=" no game (rested boards of a mixed round 1)
//   8-9  CR LF
//
// RoundHeaderRecord:
//   1-3  round mark: "100" once the round sheet is printed; the corrections
//        program keeps the round's opening number here
//   4-6  results counter, right-justified (blank or 0 at first)
//   7    state: "-" made and not closed, "E" closed; record 1 also "I" once
//        the all-play-all schedule is copied in and round 1 posted, "M" once
//        the first round of a mixed group is prepared
//   8-9  CR LF
//
// RoundRobinTable (prepared all-play-all schedule, outside data copied whole
// over a RoundFile, never opened by the programs): a RoundFile for m players,
// m = n rounded up to even, B = m / 2; headers of blanks with state "-";
// boards with both ids right-justified in 3 and the result "-"; for an odd n
// the id m = n + 1 is the bye. m - 1 rounds in playing order (2 (m - 1) for
// m = 2 and 4), at most 9.
//
// Points: 2 for a win, 1 for a draw, 0 for a loss.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_FORMAT_H_

#include <string>
#include <string_view>
#include <vector>

namespace tournament_files {

inline constexpr std::string_view kRoundFileInfix = "SCA";
inline constexpr int kPlayerRecordLength = 64;
inline constexpr int kRoundRecordLength = 9;
inline constexpr int kMaxRounds = 9;
// The most players a group can hold (every entered player in one group).
inline constexpr int kMaxGroupPlayers = 200;

// TournamentPlayerRecord (0-based offsets).
inline constexpr int kPlayerEntryOffset = 0, kPlayerEntryWidth = 3;
inline constexpr int kPlayerSlotsOffset = 3, kPlayerSlotsWidth = 45;
inline constexpr int kPlayerSummaryOffset = 48, kPlayerSummaryWidth = 9;
inline constexpr int kPlayerNewRatingOffset = 57, kPlayerNewRatingWidth = 5;
inline constexpr int kPlayerCountOffset = 57, kPlayerCountWidth = 3;  // rec 1
inline constexpr int kPlayerOddOffset = 60;                           // rec 1
inline constexpr int kPlayerBodyWidth = 62;  // positions 1-62 as one field

// The new rating as the lists show it: the 5 characters of positions 58-62
// when the rating run wrote them (a blank and 4 characters ending in a digit),
// else 5 blanks. Record 1 holds the player count and odd flag there, with a
// blank in position 62, until the first rating run.
std::string shownNewRating(std::string_view field);

// RoundSlot (0-based within the slot).
inline constexpr int kSlotWidth = 5;
inline constexpr int kSlotOpponentOffset = 0, kSlotOpponentWidth = 3;
inline constexpr int kSlotColourOffset = 3;
inline constexpr int kSlotPointsOffset = 4;
inline constexpr std::string_view kWithdrawnOpponent = "RIT";
inline constexpr std::string_view kUnwrittenSlot = "00000";

// PlayerSummary (0-based within the summary).
inline constexpr int kSummaryWhiteOffset = 0;
inline constexpr int kSummaryNonWhiteOffset = 1;
inline constexpr int kSummaryRoundsOffset = 2;
inline constexpr int kSummaryPointsOffset = 3, kSummaryPointsWidth = 2;
inline constexpr int kSummaryRatingOffset = 5, kSummaryRatingWidth = 4;

// BoardRecord and RoundHeaderRecord (0-based).
inline constexpr int kBoardWhiteOffset = 0, kBoardIdWidth = 3;
inline constexpr int kBoardBlackOffset = 3;
inline constexpr int kBoardResultOffset = 6;
inline constexpr int kHeaderMarkOffset = 0, kHeaderMarkWidth = 3;
inline constexpr int kHeaderCounterOffset = 3, kHeaderCounterWidth = 3;
inline constexpr int kHeaderStateOffset = 6;

inline constexpr char kWhite = 'B';
inline constexpr char kBlack = 'N';
inline constexpr char kWithdrawnColour = '-';
inline constexpr char kUnknownPoints = '-';
inline constexpr char kNoResult = '-';
inline constexpr char kNoGame = '=';
inline constexpr char kRoundOpen = '-';
inline constexpr char kRoundClosed = 'E';
inline constexpr char kScheduleCopied = 'I';
inline constexpr char kMixedPrepared = 'M';
inline constexpr std::string_view kSheetPrintedMark = "100";

// A number field of blanks (an id of a board not paired, a counter not
// counted yet), held apart from a written 0: both count as 0, and each is
// written back as it stood ("   " and "  0"). This and the named values
// below lie under any number a field of three characters can hold.
inline constexpr int kBlankField = -1001;
// `number` as a count or a screen takes it: kBlankField is 0.
inline int numberOrZero(int number) {
  return number == kBlankField ? 0 : number;
}

// A slot's opponent besides an id: "RIT" the player has withdrawn, "000"
// a round not written yet (a new player file's slots).
inline constexpr int kWithdrawnId = -1002;
inline constexpr int kUnwrittenId = -1003;

struct RoundSlot {
  int opponent = kBlankField;  // right-justified in 3, or a named value
  char colour = ' ';           // "B", "N"; "-" withdrawn
  char points = ' ';           // "0" to "2"; "-" unknown
};
struct PlayerSummary {
  int whiteGames = kBlankField;     // 1
  int lastNonWhite = kBlankField;   // 1
  int roundsCounted = kBlankField;  // 1
  int points = kBlankField;         // 2, zero-padded
  // The rating at entry as the entry file stores it (its justification is
  // the entry's own).
  std::string rating = std::string(kSummaryRatingWidth, ' ');
};
struct TournamentPlayerRecord {
  std::string entryRecord;  // 3
  std::string slots;        // 45
  std::string summary;      // 9
  std::string newRating;    // 5
};
struct BoardRecord {
  int white = kBlankField;  // ids, right-justified in 3
  int black = kBlankField;
  char result = kNoResult;
};
struct RoundHeaderRecord {
  // "100", or the corrections program's opening number, kept as it stands
  // (its justification was never fixed).
  std::string mark = std::string(kHeaderMarkWidth, ' ');
  int counter = kBlankField;  // right-justified in 3
  char state = kRoundOpen;
};

// 5r - 4: the 1-based position of round r's slot in the slots field.
int roundEntryPosition(int r);
// t + (t - 1) * B: the record of round t's header.
int roundHeaderRecord(int t, int boards);
// n / 2 (whole part), plus 1 when `odd`.
int boardsPerRound(int n, bool odd);
// Records of a whole round file: 9 rounds of a header and B boards.
int roundFileRecords(int boards);
// The bye id n + 1 right-justified in 3 (" 10" for n = 9).
std::string byeIdText(int n);

// The prepared all-play-all schedules. A group of n players plays the
// schedule of m players, n rounded up to even (m is the bye of an odd
// group). One cycle is m - 1 rounds, in which every pair meets once; the
// schedules of 2 and 4 players also hold a second cycle, whose return games
// stand either at once (each right after its first game) or after the whole
// cycle.
int roundRobinSize(int players, bool odd);
// True when the group's rounds reach into that second cycle: only then is it
// the arbiter's choice where the return games stand. A group that plays no
// more than one cycle plays the whole cycle first, so that no pair meets
// again before every pair has met.
bool roundRobinHasReturnGames(int size, int rounds);
enum class ReturnGames { kAtOnce, kAfterCycle };
// The round program's schedule: "DAMAAI" + m + ".TAB", with "S" (at once) or
// "D" (after the cycle) before ".TAB" for 2 and 4 players.
std::string roundProgramScheduleName(int size, ReturnGames returns);
// The corrections program's schedule, "abbit." + m; for 2 and 4 players it
// holds the return games after the cycle.
std::string correctionsScheduleName(int size);

// The group's file names. The caller checks prefix and code first
// (isValidCategoryPrefix, isValidTournamentCode).
std::string playerFileName(std::string_view prefix, std::string_view code);
std::string roundFileName(std::string_view prefix, std::string_view code);

// A 5-character slot; a shorter text is taken as NUL-padded (an opponent
// of NULs is blank).
RoundSlot splitRoundSlot(std::string_view slot);
std::string packRoundSlot(const RoundSlot& slot);
// The opponent field as the slot holds it ("  7", "RIT", "000", blanks).
std::string slotOpponentText(const RoundSlot& slot);
// The opponent id of a slot as a number ("RIT", "000", blanks give 0).
int slotOpponentId(const RoundSlot& slot);
// The slot's points as a number ("-", blank give 0).
int slotPoints(const RoundSlot& slot);

// A 9-character summary; a shorter text is taken as NUL-padded (a count of
// NULs is blank).
PlayerSummary splitPlayerSummary(std::string_view summary);
std::string packPlayerSummary(const PlayerSummary& summary);
// `summary` (made 9 long) with its rating at entry replaced by `rating` as
// the entry stores it (4 characters), every other character as stored.
std::string summaryWithRating(std::string_view summary,
                              std::string_view rating);
// A count of a summary as it shows: its digits (points zero-padded to 2),
// blanks for kBlankField.
std::string summaryCountText(int count, int width = 1);

TournamentPlayerRecord splitTournamentPlayerRecord(std::string_view record);
// 64 bytes: the fields cut or blank-filled to their widths, CR LF.
std::string buildTournamentPlayerRecord(const TournamentPlayerRecord& record);
// The slot of round r (1..9) cut out of a slots field; "" outside 1..9.
std::string slotOfRound(std::string_view slots, int r);
// `slots` with round r's slot replaced (r outside 1..9: unchanged).
std::string replaceSlotOfRound(std::string_view slots, int r,
                               std::string_view slot);

// A new player file's records: record 1 with n and the odd flag in 58-61,
// the others blank; both with blank entry, slots and summary.
std::string newPlayerRecord(int k, int n, char odd_flag);

// The two files of a group built new, whole, as the set-up makes them:
// position i (1..n) holds the player of "NOMI" record entries[i], whose
// rating at entry is ratings[i] (4 characters, as stored); round 1 pairs
// position 1 with 2, 3 with 4, ..., the last player of an odd group against
// the bye n + 1, and stands posted in the players' records (white "B" with
// summary "101", black "N" with "011", no points yet). Index 0 of both
// vectors is unused; n is their size less one, and both are that long.
struct NewGroupFiles {
  std::string playerFile;  // n records
  std::string roundFile;   // roundFileRecords(boardsPerRound(n, odd)) records
};
NewGroupFiles newGroupFiles(const std::vector<int>& entries,
                            const std::vector<std::string>& ratings);

// A board's two ids and result; a short record is taken as NUL-padded (an
// id of NULs is blank, a result past the end NUL).
BoardRecord splitBoardRecord(std::string_view record);
std::string buildBoardRecord(const BoardRecord& board);  // 9 bytes, CR LF
// An id field as a board record holds it ("  7", blank for kBlankField).
std::string boardIdText(int id);
// True when both id fields of a board record hold digits right-justified in
// 3, as the programs write a player's or the bye's id: a blank, a NUL, a
// sign or a letter makes a field no id at all.
bool hasWrittenIds(std::string_view record);
RoundHeaderRecord splitRoundHeader(std::string_view record);
std::string buildRoundHeader(const RoundHeaderRecord& header);
// "   ", "   ", "-", CR LF: every record of a new round file.
std::string newRoundRecord();

// A result character's place in "1X2" (1, 2, 3; 0 for any other) and the
// points: "1" white 2 black 0, "X" 1 and 1, "2" 0 and 2. For any other
// character white keeps `previous_white` and black gets 2 minus that.
struct ResultPoints {
  int place = 0;
  int white = 0;
  int black = 0;
};
ResultPoints resultCodeToPoints(char code, int previous_white = 0);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_FORMAT_H_
