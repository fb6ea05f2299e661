/*
 * Converts between fixed-width text records and structs for a tournament group's player file and
 * round file, and works out where rounds, boards and slots lie in them. Reading goes through the
 * split functions, which cut fields at set offsets; writing goes through the build and pack
 * functions, which bring the fields back to set widths. newGroupFiles joins these pieces to
 * produce both files with round 1 already paired. Rounds, boards and player ids count from 1, so
 * code that indexes strings or vectors subtracts 1. Blank number fields are kept apart from zero
 * by kBlankField.
 */
#include "tournament_files/group_format.h"

#include "platform/text.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"

namespace tournament_files {

// Gives a position counted from 1: round 1 starts at 1, round 2 at 6, round 3 at 11. Callers
// subtract 1 to get a string offset.
int roundEntryPosition(int r) { return 5 * r - 4; }

// Decides by the last character after padding: unless it is a digit, the whole field is shown as
// blanks, so a value shorter than the width is blanked too.
std::string shownNewRating(std::string_view field) {
  std::string shown = platform::padRight(field, kPlayerNewRatingWidth);
  const char last = shown.back();
  if (last < '0' || last > '9') return platform::spaces(kPlayerNewRatingWidth);
  return shown;
}

// Record number, from 1, of round t's header. Each earlier round takes one header plus its boards:
// with 4 boards, round 3 starts at 3 + 2 * 4 = 11.
int roundHeaderRecord(int t, int boards) { return t + (t - 1) * boards; }

// An odd group needs one more board for the player who meets the bye: 7 players give 3 + 1 = 4
// boards.
int boardsPerRound(int n, bool odd) { return n / 2 + (odd ? 1 : 0); }

int roundFileRecords(int boards) { return kMaxRounds * (boards + 1); }

// The bye takes the id just after the last player, so with 7 players it is 8.
std::string byeIdText(int n) { return platform::intField(n + 1, 3); }

int roundRobinSize(int players, bool odd) { return players + (odd ? 1 : 0); }

namespace {

// The number of a field: kBlankField when it is all blanks or NULs (an
// unwritten record) or empty; else the number the programs read from it
// (valOf's whole part: "  7" 7, "  0" 0).
int numberOfField(std::string_view field) {
  for (char c : field)
    if (c != ' ' && c != '\0') return platform::intOf(field);
  return kBlankField;
}

// `number` right-justified in `width`; kBlankField as blanks.
std::string numberFieldText(int number, int width) {
  if (number == kBlankField) return platform::spaces(width);
  return platform::intField(number, width);
}

// The largest schedule that holds a second cycle.
constexpr int kLargestDoubleCycle = 4;

}  // namespace

// A single cycle takes size - 1 rounds, so 4 players with 3 rounds have no return games and with 4
// rounds they do. Sizes above 4 give false whatever the number of rounds.
bool roundRobinHasReturnGames(int size, int rounds) {
  return size <= kLargestDoubleCycle && rounds > size - 1;
}

// The letter appears only for sizes up to 4: size 4 gives DAMAAI4S.TAB or DAMAAI4D.TAB, while size
// 6 gives DAMAAI6.TAB and ignores `returns`.
std::string roundProgramScheduleName(int size, ReturnGames returns) {
  std::string letter;
  if (size <= kLargestDoubleCycle)
    letter = returns == ReturnGames::kAtOnce ? "S" : "D";
  return "DAMAAI" + std::to_string(size) + letter + ".TAB";
}

std::string correctionsScheduleName(int size) {
  return "abbit." + std::to_string(size);
}

std::string playerFileName(std::string_view prefix, std::string_view code) {
  return tournamentFileName(prefix, code);
}

std::string roundFileName(std::string_view prefix, std::string_view code) {
  return tournamentFileName(std::string(prefix) + std::string(kRoundFileInfix),
                            code);
}

RoundSlot splitRoundSlot(std::string_view s) {
  const std::string opponent =
      fieldAt(s, kSlotOpponentOffset, kSlotOpponentWidth);
  int id = numberOfField(opponent);
  // The two special marks are matched on the raw text and replace whatever number was read from
  // it, so these checks must come after numberOfField.
  if (opponent == kWithdrawnOpponent) id = kWithdrawnId;
  if (opponent == kUnwrittenSlot.substr(0, kSlotOpponentWidth))
    id = kUnwrittenId;
  return {id, fieldAt(s, kSlotColourOffset, 1)[0],
          fieldAt(s, kSlotPointsOffset, 1)[0]};
}

// Inverse of the opponent part of splitRoundSlot. The special ids must be caught first, or they
// would be written as ordinary numbers.
std::string slotOpponentText(const RoundSlot& s) {
  if (s.opponent == kWithdrawnId) return std::string(kWithdrawnOpponent);
  if (s.opponent == kUnwrittenId)
    return std::string(kUnwrittenSlot.substr(0, kSlotOpponentWidth));
  return numberFieldText(s.opponent, kSlotOpponentWidth);
}

std::string packRoundSlot(const RoundSlot& s) {
  return slotOpponentText(s) + s.colour + s.points;
}

// Turns the withdrawn and unwritten ids into 0, so a caller looking up a player does not take them
// for real ids.
int slotOpponentId(const RoundSlot& slot) {
  const bool named =
      slot.opponent == kWithdrawnId || slot.opponent == kUnwrittenId;
  return named ? 0 : numberOrZero(slot.opponent);
}

int slotPoints(const RoundSlot& slot) {
  return platform::intOf(std::string_view(&slot.points, 1));
}

PlayerSummary splitPlayerSummary(std::string_view s) {
  auto count = [&](int offset, int width) {
    return numberOfField(fieldAt(s, offset, width));
  };
  return {count(kSummaryWhiteOffset, 1), count(kSummaryNonWhiteOffset, 1),
          count(kSummaryRoundsOffset, 1),
          count(kSummaryPointsOffset, kSummaryPointsWidth),
          fieldAt(s, kSummaryRatingOffset, kSummaryRatingWidth)};
}

// Pads with zeros, unlike numberFieldText: 7 in width 2 becomes "07". A blank count stays blank,
// so splitting and packing a summary does not turn it into zero.
std::string summaryCountText(int count, int width) {
  if (count == kBlankField) return platform::spaces(width);
  return fitted(platform::padLeft(std::to_string(count), width, '0'), width);
}

std::string packPlayerSummary(const PlayerSummary& s) {
  return summaryCountText(s.whiteGames) + summaryCountText(s.lastNonWhite) +
         summaryCountText(s.roundsCounted) +
         summaryCountText(s.points, kSummaryPointsWidth) +
         fitted(s.rating, kSummaryRatingWidth);
}

std::string summaryWithRating(std::string_view summary,
                              std::string_view rating) {
  // Fitting to full width first keeps the rating offset inside the string; std::string::replace
  // throws when its start lies past the end.
  std::string out = fitted(summary, kPlayerSummaryWidth);
  out.replace(kSummaryRatingOffset, kSummaryRatingWidth,
              fitted(rating, kSummaryRatingWidth));
  return out;
}

TournamentPlayerRecord splitTournamentPlayerRecord(std::string_view r) {
  return {fieldAt(r, kPlayerEntryOffset, kPlayerEntryWidth),
          fieldAt(r, kPlayerSlotsOffset, kPlayerSlotsWidth),
          fieldAt(r, kPlayerSummaryOffset, kPlayerSummaryWidth),
          fieldAt(r, kPlayerNewRatingOffset, kPlayerNewRatingWidth)};
}

// Each field is fitted to its width, so an empty or short one cannot shift the fields after it,
// and the records keep one length.
std::string buildTournamentPlayerRecord(const TournamentPlayerRecord& p) {
  return fitted(p.entryRecord, kPlayerEntryWidth) +
         fitted(p.slots, kPlayerSlotsWidth) +
         fitted(p.summary, kPlayerSummaryWidth) +
         fitted(p.newRating, kPlayerNewRatingWidth) + std::string(kLineEnd);
}

// Gives an empty string for a round outside 1 to kMaxRounds.
std::string slotOfRound(std::string_view slots, int r) {
  if (r < 1 || r > kMaxRounds) return "";
  return fieldAt(slots, roundEntryPosition(r) - 1, kSlotWidth);
}

// Returns a changed copy. A round out of range leaves the text as it was; shorter text is first
// filled with blanks to the full slots width so that the target position exists.
std::string replaceSlotOfRound(std::string_view slots, int r,
                               std::string_view slot) {
  std::string out(slots);
  if (r < 1 || r > kMaxRounds) return out;
  if (static_cast<int>(out.size()) < kPlayerSlotsWidth)
    out.resize(kPlayerSlotsWidth, ' ');
  putField(out, roundEntryPosition(r) - 1, fitted(slot, kSlotWidth));
  return out;
}

namespace {

// Player k's fields in a new player file: all blank, but record 1 holds n
// and the odd flag where the new rating goes.
TournamentPlayerRecord newPlayerFields(int k, int n, char odd_flag) {
  TournamentPlayerRecord p;
  if (k == 1) p.newRating = platform::intField(n, kPlayerCountWidth) + odd_flag;
  return p;
}

}  // namespace

std::string newPlayerRecord(int k, int n, char odd_flag) {
  return buildTournamentPlayerRecord(newPlayerFields(k, n, odd_flag));
}

// Both vectors are indexed by player id and element 0 is unused, so n is size - 1. With no
// players, or vectors of different sizes, both files come back empty.
NewGroupFiles newGroupFiles(const std::vector<int>& entries,
                            const std::vector<std::string>& ratings) {
  const int n = static_cast<int>(entries.size()) - 1;
  NewGroupFiles files;
  if (n < 1 || ratings.size() != entries.size()) return files;
  const bool odd = n % 2 == 1;
  std::vector<TournamentPlayerRecord> players;
  for (int k = 1; k <= n; ++k) {
    TournamentPlayerRecord p = newPlayerFields(k, n, odd ? '1' : '0');
    p.entryRecord =
        platform::intField(entries[static_cast<size_t>(k)], kPlayerEntryWidth);
    players.push_back(p);
  }
  // Round 1's slot of a player, the rest of his slots unwritten, and his
  // summary: one white game or none, the round without white, one round
  // counted, no points, then the rating at entry.
  auto post = [&](int id, int opponent, char colour) {
    if (id < 1 || id > n) return;  // the bye
    TournamentPlayerRecord& p = players[static_cast<size_t>(id - 1)];
    std::string unwritten;
    for (int r = 1; r <= kMaxRounds; ++r) unwritten += kUnwrittenSlot;
    // The opponent is stored even when it is the bye: with 5 players, player 5 gets opponent 6 in
    // his slot, though no player record 6 exists.
    p.slots = replaceSlotOfRound(
        unwritten, 1, packRoundSlot({opponent, colour, kUnknownPoints}));
    const bool white = colour == kWhite;
    p.summary = packPlayerSummary(
        {white ? 1 : 0, white ? 0 : 1, 1, 0, ratings[static_cast<size_t>(id)]});
  };
  const int boards = boardsPerRound(n, odd);
  // Starts with blank records for all rounds; only round 1's boards are filled in below.
  std::vector<std::string> rounds(static_cast<size_t>(roundFileRecords(boards)),
                                  newRoundRecord());
  for (int b = 1; b <= boards; ++b) {
    const int white = 2 * b - 1, black = 2 * b;  // black n + 1: the bye
    // Index 0 is round 1's header and stays as created, so board b lands at index b.
    rounds[static_cast<size_t>(b)] =
        buildBoardRecord({white, black, kNoResult});
    // Both sides are posted so that the two players' slots mirror the board record. Board 2 gives
    // player 3 white against 4, and player 4 black against 3.
    post(white, black, kWhite);
    post(black, white, kBlack);
  }
  for (const TournamentPlayerRecord& p : players)
    files.playerFile += buildTournamentPlayerRecord(p);
  for (const std::string& r : rounds) files.roundFile += r;
  return files;
}

BoardRecord splitBoardRecord(std::string_view r) {
  return {numberOfField(fieldAt(r, kBoardWhiteOffset, kBoardIdWidth)),
          numberOfField(fieldAt(r, kBoardBlackOffset, kBoardIdWidth)),
          fieldAt(r, kBoardResultOffset, 1)[0]};
}

std::string boardIdText(int id) { return numberFieldText(id, kBoardIdWidth); }

// True only if both id fields hold right-justified numbers; one blank side is enough to make it
// false.
bool hasWrittenIds(std::string_view record) {
  for (int offset : {kBoardWhiteOffset, kBoardBlackOffset}) {
    if (!isRightJustifiedNumber(fieldAt(record, offset, kBoardIdWidth)))
      return false;
  }
  return true;
}

std::string buildBoardRecord(const BoardRecord& b) {
  return boardIdText(b.white) + boardIdText(b.black) + b.result +
         std::string(kLineEnd);
}

RoundHeaderRecord splitRoundHeader(std::string_view r) {
  return {fieldAt(r, kHeaderMarkOffset, kHeaderMarkWidth),
          numberOfField(fieldAt(r, kHeaderCounterOffset, kHeaderCounterWidth)),
          fieldAt(r, kHeaderStateOffset, 1)[0]};
}

std::string buildRoundHeader(const RoundHeaderRecord& h) {
  return fitted(h.mark, kHeaderMarkWidth) +
         numberFieldText(h.counter, kHeaderCounterWidth) + h.state +
         std::string(kLineEnd);
}

std::string newRoundRecord() { return buildBoardRecord(BoardRecord{}); }

// White's and black's points come second and third and add up to 2. A code other than 1, X or 2
// keeps white's previous points and gives black the rest: previous_white 1 yields {0, 1, 1}.
// previous_white must lie in 0 to 2, or one side's points go negative.
ResultPoints resultCodeToPoints(char code, int previous_white) {
  switch (code) {
    case '1':
      return {1, 2, 0};
    case 'X':
      return {2, 1, 1};
    case '2':
      return {3, 0, 2};
    default:
      return {0, previous_white, 2 - previous_white};
  }
}

}  // namespace tournament_files
