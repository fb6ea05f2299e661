#include "tournament_files/group_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_file_check.h"
#include "tournament_files/group_format.h"
#include "tournament_files/group_positions.h"
#include "tournament_files/tournament_files.h"

namespace tournament_files {
namespace {

using platform::testing::TestWorld;

TEST(GroupFormatTest, RoundRecordNumbers) {
  // n = 9, odd: B = 5; n = 8, even: B = 4 and round t's header is 5t - 4.
  EXPECT_EQ(boardsPerRound(9, true), 5);
  EXPECT_EQ(boardsPerRound(8, false), 4);
  // A lone player still needs one board, shared with the bye.
  EXPECT_EQ(boardsPerRound(1, true), 1);
  struct Case {
    int t, boards, header;
  } cases[] = {{1, 5, 1}, {2, 5, 7}, {3, 5, 13}, {9, 5, 49},
               {1, 4, 1}, {2, 4, 6}, {5, 4, 21}, {9, 4, 41}};
  // For example, round 9 with 5 boards starts at 9 + 8 * 5 = 49.
  for (const Case& c : cases)
    EXPECT_EQ(roundHeaderRecord(c.t, c.boards), c.header)
        << "t=" << c.t << " B=" << c.boards;
  EXPECT_EQ(roundFileRecords(5), 54);  // round 9's last board: 49 + 5
  EXPECT_EQ(byeIdText(9), " 10");
}

TEST(GroupFormatTest, SlotPositionsInTheRecord) {
  // Positions count from 1 within the slots, five characters a round, so round 9 starts at 8 * 5 +
  // 1 = 41.
  EXPECT_EQ(roundEntryPosition(1), 1);
  EXPECT_EQ(roundEntryPosition(9), 41);
  // Round 1 at file positions 4-8, round 9 at 44-48.
  std::string slots;
  // Each slot carries its own round number as the opponent, so a slot read from the wrong place is
  // recognised at once.
  for (int r = 1; r <= 9; ++r) slots += "  " + std::to_string(r) + "B2";
  std::string record =
      buildTournamentPlayerRecord({" 17", slots, "531071650", "     "});
  // 3 for the entry record, 45 for the slots, 9 for the summary, 5 for the new rating and 2 for CR
  // LF make 64.
  ASSERT_EQ(record.size(), 64u);
  EXPECT_EQ(record.substr(3, 5), "  1B2");
  EXPECT_EQ(record.substr(43, 5), "  9B2");
  EXPECT_EQ(record.substr(48, 9), "531071650");
  EXPECT_EQ(record.substr(62), "\r\n");
  EXPECT_EQ(slotOfRound(slots, 9), "  9B2");
  // Rounds just outside 1 to 9 give empty text instead of neighbouring characters.
  EXPECT_EQ(slotOfRound(slots, 0), "");
  EXPECT_EQ(slotOfRound(slots, 10), "");
  EXPECT_EQ(replaceSlotOfRound(slots, 2, " 10N0").substr(5, 5), " 10N0");
}

TEST(GroupFormatTest, SlotsAndSummaries) {
  RoundSlot unwritten = splitRoundSlot("00000");
  EXPECT_EQ(unwritten.opponent, kUnwrittenId);
  EXPECT_EQ(unwritten.colour, '0');
  EXPECT_EQ(unwritten.points, '0');
  EXPECT_EQ(slotOpponentId(unwritten), 0);
  RoundSlot withdrawn = splitRoundSlot("RIT--");
  EXPECT_EQ(slotOpponentId(withdrawn), 0);
  EXPECT_EQ(withdrawn.colour, '-');
  EXPECT_EQ(packRoundSlot({12, 'N', '1'}), " 12N1");
  PlayerSummary s = splitPlayerSummary("223031850");
  EXPECT_EQ(s.whiteGames, 2);
  EXPECT_EQ(s.lastNonWhite, 2);
  EXPECT_EQ(s.roundsCounted, 3);
  EXPECT_EQ(s.points, 3);
  EXPECT_EQ(s.rating, "1850");
  EXPECT_EQ(packPlayerSummary(s), "223031850");
  // Every summary the files hold written back as it stood: a new record's
  // blanks, a rating as the entry stored it, a first round with no points.
  using namespace std::string_literals;
  for (const std::string& summary :
       {"101001500"s, "011001400"s, "         "s, "1012312  "s, "001009999"s,
        "90999 900"s}) {
    EXPECT_EQ(packPlayerSummary(splitPlayerSummary(summary)), summary);
  }
  const PlayerSummary blank = splitPlayerSummary("");
  EXPECT_EQ(blank.whiteGames, kBlankField);
  EXPECT_EQ(blank.points, kBlankField);
  EXPECT_EQ(packPlayerSummary(blank), "     "s + std::string(4, '\0'));
  EXPECT_EQ(summaryCountText(7, kSummaryPointsWidth), "07");
  EXPECT_EQ(summaryCountText(kBlankField), " ");
}

// Three players at positions 1-3 from entries 7, 5 and 9: round 1 pairs 1
// with 2 and rests 3 against the bye 4, posted in their records.
TEST(GroupFormatTest, NewGroupFilesHoldTheOrderAndRoundOne) {
  const NewGroupFiles files =
      newGroupFiles({0, 7, 5, 9}, {"", "1500", "1400", "1300"});
  // Entry, round 1's slot and the slots after it, summary, and the count
  // and odd flag of record 1.
  auto player = [](std::string_view entry, std::string_view slot,
                   std::string_view summary, std::string_view tail) {
    return std::string(entry) + std::string(slot) + std::string(40, '0') +
           std::string(summary) + std::string(tail) + "\r\n";
  };
  EXPECT_EQ(files.playerFile, player("  7", "  2B-", "101001500", "  31 ") +
                                  player("  5", "  1N-", "011001400", "     ") +
                                  player("  9", "  4B-", "101001300", "     "));
  std::string rounds =
      "      -\r\n"
      "  1  2-\r\n"
      "  3  4-\r\n";
  for (int k = 4; k <= 27; ++k) rounds += "      -\r\n";
  EXPECT_EQ(files.roundFile, rounds);
  // Entries and ratings that do not match make nothing.
  EXPECT_EQ(newGroupFiles({0, 7}, {""}).playerFile, "");
}

TEST(GroupFormatTest, NewFilesAndBoards) {
  EXPECT_EQ(newPlayerRecord(1, 9, '1'), std::string(57, ' ') + "  91 \r\n");
  EXPECT_EQ(newPlayerRecord(2, 9, '1'), std::string(62, ' ') + "\r\n");
  EXPECT_EQ(newRoundRecord(), "      -\r\n");
  EXPECT_EQ(buildBoardRecord({9, 10, '-'}), "  9 10-\r\n");
  BoardRecord b = splitBoardRecord("  3  4X\r\n");
  EXPECT_EQ(b.white, 3);
  EXPECT_EQ(b.black, 4);
  EXPECT_EQ(b.result, 'X');
  EXPECT_EQ(buildBoardRecord(b), "  3  4X\r\n");
  RoundHeaderRecord h = splitRoundHeader("100  3M\r\n");
  EXPECT_EQ(h.mark, "100");
  EXPECT_EQ(h.counter, 3);
  EXPECT_EQ(h.state, 'M');
  EXPECT_EQ(buildRoundHeader(h), "100  3M\r\n");
}

// Every text a board or a round header takes in the files, read and written
// back byte for byte; a blank id or counter stays apart from a written 0.
TEST(GroupFormatTest, BoardsAndHeadersRoundTrip) {
  using namespace std::string_literals;
  const int blank = kBlankField;
  const struct {
    std::string record;
    int white, black;
    char result;
    std::string written = "";  // "": the record itself
  } boards[] = {
      {"      -\r\n", blank, blank, '-'},  // a new file's board
      {"      =\r\n", blank, blank, '='},  // a rested board
      {"  9 10-\r\n", 9, 10, '-'},         // the bye id
      {"100101X\r\n", 100, 101, 'X'},      // three digits
      {"  3  41\r\n", 3, 4, '1'},
      {"  4  32\r\n", 4, 3, '2'},
      {"  7  0-\r\n", 7, 0, '-'},  // a 0 kept by the manual pairing
      {"  0  5X\r\n", 0, 5, 'X'},
      // Short or NUL records: the missing ids blank, the result NUL.
      {"", blank, blank, '\0', "      \0\r\n"s},
      {"  5", 5, blank, '\0', "  5   \0\r\n"s},
      {std::string(9, '\0'), blank, blank, '\0', "      \0\r\n"s},
      // A damaged id: the number the programs read from it, written so.
      {" 5 ab X\r\n", 5, 0, 'X', "  5  0X\r\n"},
  };
  for (const auto& c : boards) {
    const BoardRecord b = splitBoardRecord(c.record);
    EXPECT_EQ(b.white, c.white) << c.record;
    EXPECT_EQ(b.black, c.black) << c.record;
    EXPECT_EQ(b.result, c.result) << c.record;
    EXPECT_EQ(buildBoardRecord(b), c.written.empty() ? c.record : c.written);
  }
  EXPECT_EQ(buildBoardRecord(BoardRecord{}), newRoundRecord());
  EXPECT_EQ(numberOrZero(blank), 0);
  EXPECT_EQ(numberOrZero(12), 12);
  const struct {
    std::string record;
    const char* mark;
    int counter;
    char state;
  } headers[] = {
      {"      -\r\n", "   ", blank, '-'},  // a new file's header
      {"100  3M\r\n", "100", 3, 'M'},
      {"100  0-\r\n", "100", 0, '-'},  // counted: no result yet
      {"100 12E\r\n", "100", 12, 'E'},
      {"  7   -\r\n", "  7", blank, '-'},  // opening numbers as they stand
      {"12    I\r\n", "12 ", blank, 'I'},
  };
  for (const auto& c : headers) {
    const RoundHeaderRecord h = splitRoundHeader(c.record);
    EXPECT_EQ(h.mark, c.mark) << c.record;
    EXPECT_EQ(h.counter, c.counter) << c.record;
    EXPECT_EQ(h.state, c.state) << c.record;
    EXPECT_EQ(buildRoundHeader(h), c.record);
  }
  EXPECT_EQ(buildRoundHeader(RoundHeaderRecord{}), newRoundRecord());
}

// Every text a round slot takes, read and written back byte for byte: the
// named opponents and a blank one stay apart from a 0.
TEST(GroupFormatTest, SlotsRoundTrip) {
  using namespace std::string_literals;
  const struct {
    std::string slot;
    int opponent, id, points;
    std::string written = "";  // "": the slot itself
  } cases[] = {
      {"00000", kUnwrittenId, 0, 0},  // a new player file's
      {"  2B-", 2, 2, 0},             // posted, no result yet
      {" 10N0", 10, 10, 0},           // resting against the bye id
      {"100B2", 100, 100, 2},         // three digits
      {" 12N1", 12, 12, 1},
      {"RIT--", kWithdrawnId, 0, 0},
      {"  0B1", 0, 0, 1},            // posted from a board's 0
      {"   N-", kBlankField, 0, 0},  // posted from a blank id
      {"", kBlankField, 0, 0, "   \0\0"s},
      {"\0\0\0B2"s, kBlankField, 0, 2, "   B2"},
  };
  for (const auto& c : cases) {
    const RoundSlot s = splitRoundSlot(c.slot);
    EXPECT_EQ(s.opponent, c.opponent) << c.slot;
    EXPECT_EQ(slotOpponentId(s), c.id) << c.slot;
    EXPECT_EQ(slotPoints(s), c.points) << c.slot;
    EXPECT_EQ(packRoundSlot(s), c.written.empty() ? c.slot : c.written);
  }
}

// Only ids written as the programs write them are ids: digits
// right-justified in 3.
TEST(GroupFormatTest, WrittenIds) {
  const struct {
    const char* record;
    bool ids;
  } cases[] = {{"  1  2-", true},  {"100101X", true},  {"     2-", false},
               {"  1   -", false}, {"  1 2 -", false}, {"1    2-", false},
               {"  1 +2-", false}, {"RIT  2-", false}, {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(hasWrittenIds(c.record), c.ids) << c.record;
}

// Until the first rating run, record 1 holds the player count and the odd
// flag where the new rating goes; no list may show them as a rating.
TEST(GroupFormatTest, ShownNewRating) {
  // The ratings here reach the field's last column, while "  51 " (5 players, flag 1) and " 121 "
  // (12 players, flag 1) leave it blank.
  const struct {
    const char* field;
    const char* shown;
  } cases[] = {
      {" 2073", " 2073"}, {"  900", "  900"}, {"  51 ", "     "},
      {" 121 ", "     "}, {"     ", "     "}, {"", "     "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shownNewRating(c.field), c.shown) << c.field;
  // A record past the end of a file reads as NULs, which must also show as blanks.
  EXPECT_EQ(shownNewRating(std::string(5, '\0')), "     ");
}

// Codes '1', 'X' and '2' decide the points themselves and ignore the previous value. The others
// give place 0 and take the previous value as white's points, black getting the rest of 2.
// Lower-case 'x' is not a draw: with previous 0 it gives 0 and 2.
TEST(GroupFormatTest, ResultCodeToPoints) {
  struct Case {
    char code;
    int previous, place, white, black;
  } cases[] = {{'1', 1, 1, 2, 0}, {'X', 0, 2, 1, 1}, {'2', 2, 3, 0, 2},
               {'-', 2, 0, 2, 0}, {'=', 1, 0, 1, 1}, {'x', 0, 0, 0, 2}};
  for (const Case& c : cases) {
    ResultPoints p = resultCodeToPoints(c.code, c.previous);
    EXPECT_EQ(p.place, c.place) << c.code;
    EXPECT_EQ(p.white, c.white) << c.code;
    EXPECT_EQ(p.black, c.black) << c.code;
  }
}

// A group of 5 players of ".AB1" in slot 1 as the set-up builds it: round 1
// boards 1-2, 3-4 and the bye board 5-6.
class GroupFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 1; k <= 5; ++k) {
      std::string slots = std::string(45, '0');
      bool white = k % 2 == 1;
      int opponent = white ? k + 1 : k - 1;
      slots.replace(0, 5,
                    platform::intField(opponent, 3) + (white ? "B-" : "N-"));
      world.writeRecord(
          "TMAES.AB1", 64, k,
          buildTournamentPlayerRecord({platform::intField(10 + k, 3), slots,
                                       white ? "101001500" : "011001500",
                                       k == 1 ? "  51 " : "     "}));
    }
    for (int r = 1; r <= 36; ++r)
      world.writeRecord("TMAESSCA.AB1", 9, r, newRoundRecord());
    world.writeRecord("TMAESSCA.AB1", 9, 2, "  1  2-\r\n");
    world.writeRecord("TMAESSCA.AB1", 9, 3, "  3  41\r\n");
    world.writeRecord("TMAESSCA.AB1", 9, 4, "  5  6-\r\n");
    ASSERT_TRUE(gf.openCategoryFiles("TMAES", ".AB1"));
    ASSERT_TRUE(gf.setGroupSize(5, true));
    ASSERT_TRUE(gf.setCurrentRound(1));
  }
  std::string player(int k) const { return world.record("TMAES.AB1", 64, k); }
  std::string round(int k) const { return world.record("TMAESSCA.AB1", 9, k); }

  // Declared before gf, which holds a reference to world.files and so must be built later and
  // destroyed earlier.
  TestWorld world;
  GroupFiles gf{world.files};
};

// Only the set-up makes a group's files. With one of them missing nothing
// is opened (the files open before are closed) and nothing is made: the
// missing file is named for the message line, the other left as it was.
TEST_F(GroupFilesTest, AMissingFileIsNamedAndNeverMade) {
  for (const char* missing : {"TMAES.AB1", "TMAESSCA.AB1"}) {
    SCOPED_TRACE(missing);
    const auto before = world.allFiles();
    ASSERT_TRUE(gf.openCategoryFiles("TMAES", ".AB1"));
    EXPECT_EQ(gf.missingFile(), "");
    EXPECT_EQ(missingGroupFileMessage(gf), "");
    world.removeFile(missing);
    const auto kept = world.allFiles();
    EXPECT_FALSE(gf.openCategoryFiles("TMAES", ".AB1"));
    EXPECT_FALSE(gf.isOpen());
    EXPECT_EQ(gf.missingFile(), missing);
    EXPECT_EQ(missingGroupFileMessage(gf), std::string("* FILE ") + missing +
                                               " MANCANTE - CONTROLLARE !!! *");
    EXPECT_FALSE(world.fileExists(missing));
    EXPECT_EQ(world.allFiles(), kept);
    // A prefix that names no group, or no group chosen, says nothing of the
    // file found missing before.
    EXPECT_FALSE(gf.openCategoryFiles("T*SER", ".AB1"));
    EXPECT_EQ(missingGroupFileMessage(gf), "");
    EXPECT_FALSE(gf.openCategoryFiles("TMAES", ".AB1"));
    EXPECT_FALSE(gf.openChosenGroup(TournamentFiles(world.files)));
    EXPECT_EQ(missingGroupFileMessage(gf), "");
    for (const auto& [name, bytes] : before) world.writeFile(name, bytes);
  }
}

TEST_F(GroupFilesTest, GroupValues) {
  EXPECT_EQ(gf.boards(), 3);
  EXPECT_EQ(gf.byeId(), 6);
  EXPECT_EQ(gf.byeIdText(), "  6");
  EXPECT_EQ(gf.headerRecord(), 1);
  EXPECT_EQ(gf.firstBoardRecord(), 2);
  EXPECT_EQ(gf.roundText(), " 1");
  ASSERT_TRUE(gf.setCurrentRound(3));
  EXPECT_EQ(gf.headerRecord(), 9);
  EXPECT_EQ(gf.roundText(), " 3");
  for (int bad : {0, 10, -1}) {
    EXPECT_FALSE(gf.setCurrentRound(bad));
    EXPECT_EQ(gf.headerRecord(), 9);
    EXPECT_EQ(gf.currentRound(), 3);
  }
  EXPECT_FALSE(gf.setGroupSize(0, false));
  EXPECT_FALSE(gf.setGroupSize(201, true));
  EXPECT_EQ(gf.playerCount(), 5);
}

// A damaged data record's round (or the round after the ninth) is worked on
// for its text only: no header or board of any round is reached through it.
TEST_F(GroupFilesTest, ARoundWithoutRecordsReachesNoRecord) {
  for (int bad : {0, 10}) {
    gf.setRoundWithoutRecords(bad);
    EXPECT_EQ(gf.currentRound(), bad);
    EXPECT_EQ(gf.headerRecord(), 0);
    EXPECT_EQ(gf.firstBoardRecord(), 0);
    EXPECT_EQ(gf.roundText(), platform::numText(bad));
    EXPECT_FALSE(gf.readHeader(gf.headerRecord()));
    EXPECT_FALSE(gf.readBoardOfRound(1));
  }
  ASSERT_TRUE(gf.setCurrentRound(2));
  EXPECT_EQ(gf.headerRecord(), 5);
  EXPECT_EQ(gf.firstBoardRecord(), 6);
}

TEST_F(GroupFilesTest, ReadPlayerRecordSplitsRoundT) {
  std::optional<PlayerAtRound> p = gf.readPlayerRecord(2);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->entryRecord, 12);
  EXPECT_EQ(p->slot.opponent, 1);
  EXPECT_EQ(p->opponentId, 1);
  EXPECT_EQ(p->slot.colour, 'N');
  EXPECT_EQ(p->slot.points, '-');
  EXPECT_EQ(p->roundPoints, 0);
  EXPECT_EQ(p->whiteGames, 0);
  EXPECT_EQ(p->lastNonWhiteRound, 1);
  EXPECT_EQ(p->roundsCounted, 1);
  EXPECT_EQ(p->summary.points, 0);
  EXPECT_EQ(p->rating, 1500);
  // Round 2 was never written: "00000".
  ASSERT_TRUE(gf.setCurrentRound(2));
  const PlayerAtRound at2 = splitPlayerAtRound(p->record, gf.currentRound());
  EXPECT_EQ(at2.slot.opponent, kUnwrittenId);
  EXPECT_EQ(at2.opponentId, 0);
  EXPECT_EQ(at2.slot.colour, '0');
}

TEST_F(GroupFilesTest, WritingASlotKeepsTheRestOfTheRecord) {
  std::string before = player(1);
  std::optional<TournamentPlayerRecord> p = gf.readPlayer(1);
  ASSERT_TRUE(p);
  EXPECT_EQ(slotOfRound(p->slots, 1), "  2B-");
  EXPECT_EQ(p->slots.substr(0, roundEntryPosition(1) - 1), "");
  EXPECT_EQ(p->slots.substr(5), std::string(40, '0'));
  ASSERT_TRUE(gf.writeSlot(1, 1, {2, 'B', '2'}));
  std::string expected = before;
  expected[7] = '2';
  EXPECT_EQ(player(1), expected);
}

TEST_F(GroupFilesTest, PostingAResultWritesBothSlotsOnly) {
  const std::string zeros40(40, '0');
  struct Case {
    const char* board;
    const char* white;  // player 1's round-1 slot afterwards
    const char* black;  // player 2's
  } cases[] = {{"  1  2X", "  2B1", "  1N1"},
               {"  1  22", "  2B0", "  1N2"},
               {"  1  2=", "  2B0", "  1N2"},  // no game: nothing posted
               {"  1  2-", "  2B-", "  1N-"}};
  for (const Case& c : cases) {
    gf.postResult(1, splitBoardRecord(c.board));
    EXPECT_EQ(player(1),
              " 11" + std::string(c.white) + zeros40 + "101001500  51 \r\n")
        << c.board;
    EXPECT_EQ(player(2),
              " 12" + std::string(c.black) + zeros40 + "011001500     \r\n")
        << c.board;
  }
  // The bye's side has no record: only the resting player is posted.
  const std::string before = world.fileBytes("TMAES.AB1");
  gf.postResult(1, splitBoardRecord("  6  51"));
  EXPECT_EQ(player(5).substr(3, 5), "  6N0");
  EXPECT_EQ(world.fileBytes("TMAES.AB1").substr(0, 4 * 64),
            before.substr(0, 4 * 64));
  ASSERT_TRUE(gf.writeSummary(3, "211041500"));
  EXPECT_EQ(player(3).substr(48, 9), "211041500");
  EXPECT_FALSE(gf.writeSlot(3, 10, {1, 'B', '2'}));
}

TEST_F(GroupFilesTest, PostingAPreparedRound) {
  // Round 2 of a schedule: board 1 = 4 v 1, board 2 = 2 v 5, bye board 6 v 3.
  world.writeRecord("TMAESSCA.AB1", 9, 6, "  4  1-\r\n");
  world.writeRecord("TMAESSCA.AB1", 9, 7, "  2  5-\r\n");
  world.writeRecord("TMAESSCA.AB1", 9, 8, "  6  3-\r\n");
  ASSERT_TRUE(gf.setCurrentRound(2));
  EXPECT_TRUE(gf.setWhiteOpponent(1));
  EXPECT_TRUE(gf.setBlackOpponent(1));
  EXPECT_TRUE(gf.setWhiteEntry(2));
  EXPECT_TRUE(gf.setBlackEntry(2));
  EXPECT_FALSE(gf.setWhiteOpponent(3));  // the bye id has no record
  EXPECT_TRUE(gf.setBlackOpponent(3));
  EXPECT_FALSE(gf.setWhiteEntry(0));
  EXPECT_FALSE(gf.setWhiteEntry(4));
  const std::string zeros35(35, '0');
  EXPECT_EQ(player(4), " 14  3N-  1B-" + zeros35 + "011001500     \r\n");
  EXPECT_EQ(player(1), " 11  2B-  4N-" + zeros35 + "101001500  51 \r\n");
  EXPECT_EQ(player(2), " 12  1N-  5B-" + zeros35 + "101001500     \r\n");
  EXPECT_EQ(player(5), " 15  6B-  2N-" + zeros35 + "011001500     \r\n");
  EXPECT_EQ(player(3), " 13  4B-  6N-" + zeros35 + "101001500     \r\n");
}

TEST_F(GroupFilesTest, DamagedIdsNeverReachThePlayerFile) {
  const std::string before = world.fileBytes("TMAES.AB1");
  struct Case {
    const char* board;
  } cases[] = {{"  0  1-\r\n"}, {"     1-\r\n"}, {"  7  1-\r\n"},
               {"-12  1-\r\n"}, {"999  1-\r\n"}, {"RIT  1-\r\n"}};
  for (const Case& c : cases) {
    world.writeRecord("TMAESSCA.AB1", 9, 2, c.board);
    EXPECT_FALSE(gf.setWhiteEntry(1)) << c.board;
    EXPECT_FALSE(gf.setWhiteOpponent(1)) << c.board;
  }
  EXPECT_EQ(world.fileBytes("TMAES.AB1"), before);
  for (int id : {0, -1, 6, 999}) {
    EXPECT_FALSE(gf.readPlayerRecord(id)) << id;
    EXPECT_FALSE(gf.writePlayer(id, {" 11", "", "", ""})) << id;
    EXPECT_FALSE(gf.writeSlot(id, 1, {2, 'B', '2'})) << id;
  }
  EXPECT_EQ(world.fileBytes("TMAES.AB1"), before);
  EXPECT_FALSE(gf.writeRoundRecord(0, "  1  2-\r\n"));
  EXPECT_FALSE(gf.writeRoundRecord(37, "  1  2-\r\n"));
  EXPECT_EQ(gf.readRoundRecord(-1), "");
  EXPECT_EQ(world.fileBytes("TMAESSCA.AB1").size(), 36u * 9u);
}

// A pairing engine takes the rounds up to the round it pairs and hands back
// that round's header and boards, written in record order and never past
// the file's records (5 players, odd: 36 records).
TEST_F(GroupFilesTest, RoundRecordsTakenAndHandedBack) {
  std::vector<std::string> rounds = gf.roundRecords(8);
  ASSERT_EQ(rounds.size(), 8u);
  EXPECT_EQ(rounds[1], "  1  2-\r\n");
  EXPECT_EQ(rounds[4], newRoundRecord());
  EXPECT_EQ(gf.roundRecords(100).size(), 36u);
  EXPECT_TRUE(gf.roundRecords(0).empty());

  rounds[4] = "  1  0-\r\n";
  rounds[5] = "  4  1-\r\n";
  rounds[7] = "  6  3-\r\n";
  const std::string before = world.fileBytes("TMAESSCA.AB1");
  ASSERT_TRUE(gf.writeRoundRecords(5, 8, rounds));
  for (int r = 5; r <= 8; ++r)
    EXPECT_EQ(round(r), rounds[static_cast<size_t>(r - 1)]) << r;
  EXPECT_EQ(world.fileBytes("TMAESSCA.AB1").substr(0, 4 * 9),
            before.substr(0, 4 * 9));
  EXPECT_EQ(world.fileBytes("TMAESSCA.AB1").substr(8 * 9),
            before.substr(8 * 9));

  // Past the records handed (or the file's): what comes before is written,
  // nothing after.
  EXPECT_FALSE(gf.writeRoundRecords(8, 10, rounds));
  EXPECT_EQ(round(9), newRoundRecord());
  std::vector<std::string> whole = gf.roundRecords(100);
  whole[35] = "  6  51\r\n";
  EXPECT_FALSE(gf.writeRoundRecords(36, 37, whole));
  EXPECT_EQ(round(36), "  6  51\r\n");
  EXPECT_EQ(world.fileBytes("TMAESSCA.AB1").size(), 36u * 9);
}

// The new rating goes into its five places alone; a record put back after
// a failed exchange is its stored bytes, damaged or not, where writePlayer
// would fit each field.
TEST_F(GroupFilesTest, NewRatingAndARecordPutBack) {
  const std::string first = player(1);
  ASSERT_TRUE(gf.writeNewRating(1, "1532"));
  std::string expected = first;
  expected.replace(kPlayerNewRatingOffset, kPlayerNewRatingWidth, " 1532");
  EXPECT_EQ(player(1), expected);
  for (int id : {0, 6, -1}) EXPECT_FALSE(gf.writeNewRating(id, "1532")) << id;

  const std::string damaged = " 12\t" + std::string(58, 'x') + "\r\n";
  world.writeRecord("TMAES.AB1", 64, 2, damaged);
  const std::string stored = gf.playerRecordAsStored(2);
  EXPECT_EQ(stored, damaged);
  ASSERT_TRUE(gf.writeSlot(2, 1, {3, 'N', '1'}));
  EXPECT_NE(player(2), damaged);
  ASSERT_TRUE(gf.putBackPlayerRecord(2, stored));
  EXPECT_EQ(player(2), damaged);
  EXPECT_EQ(gf.playerRecordAsStored(6), "");
  EXPECT_FALSE(gf.putBackPlayerRecord(6, stored));
  EXPECT_EQ(world.fileBytes("TMAES.AB1").size(), 5u * 64);
}

// The set-up's look at a group it has not chosen: the last round's header
// and the positions' entries, read as stored whatever the count says.
TEST_F(GroupFilesTest, StateOfAGroupNotChosen) {
  world.writeRecord("TMAESSCA.AB1", 9, 5, "100  3E\r\n");
  BuiltGroupState progress =
      readBuiltGroupState(world.files, "TMAES", ".AB1", 5, true, 2);
  EXPECT_EQ(progress.lastHeader.state, 'E');
  EXPECT_EQ(progress.entries, (std::vector<int>{11, 12, 13, 14, 15}));
  // A count above the file's records reads NULs there: no entry. Its
  // boards move round 2's header to record 6.
  progress = readBuiltGroupState(world.files, "TMAES", ".AB1", 7, true, 2);
  EXPECT_EQ(progress.lastHeader.state, '-');
  EXPECT_EQ(progress.entries, (std::vector<int>{11, 12, 13, 14, 15, 0, 0}));
  EXPECT_EQ(world.fileBytes("TMAES.AB1").size(), 5u * 64);
}

// The search stops at the match, so player 4 reports record 3 and its result '1'. Ids 9 and 0
// stand on no board and report the last one, record 4. The bye id 6 is found like a player.
TEST_F(GroupFilesTest, FindPlayerBoard) {
  struct Case {
    int id, board, lastRecord;
    char result;
  } cases[] = {{1, 1, 2, '-'}, {4, 2, 3, '1'}, {5, 3, 4, '-'},
               {6, 3, 4, '-'}, {9, 0, 4, '-'}, {0, 0, 4, '-'}};
  for (const Case& c : cases) {
    const BoardSearch found = gf.findPlayerBoard(c.id);
    EXPECT_EQ(found.board, c.board) << c.id;
    EXPECT_EQ(found.lastRecord, c.lastRecord) << c.id;
    EXPECT_EQ(found.result, c.result) << c.id;
  }
}

TEST_F(GroupFilesTest, ChosenGroupFromTheDataFile) {
  TournamentFiles tf(world.files);
  tf.chooseTournament(".AB1");
  ASSERT_TRUE(tf.openDataFile());
  // The slot record of the chosen group, as the set-up writes it.
  auto slot = [&](std::string_view prefix, char current) {
    world.writeRecord("DATI.AB1", 65, 2,
                      buildCategoryRecord(newCategorySlotRecord(1), prefix, 5,
                                          '1', 'S', '5', current));
    return tf.readCategoryRecord(2);
  };
  ASSERT_TRUE(slot("TMAES", '2'));
  GroupFiles chosen(world.files);
  ASSERT_TRUE(chosen.openChosenGroup(tf));
  EXPECT_EQ(chosen.boards(), 3);
  EXPECT_EQ(chosen.currentRound(), 2);
  EXPECT_EQ(chosen.headerRecord(), 5);
  ASSERT_TRUE(slot("TMAES", ' '));
  EXPECT_FALSE(chosen.openChosenGroup(tf));
  EXPECT_FALSE(chosen.isOpen());
  slot("T*SER", '1');
  EXPECT_FALSE(chosen.openChosenGroup(tf));
}

// The group files above are slot 1 (MAESTRI, players naming entries 11 to
// 15); slot 2 (CANDIDATI) holds entries 20 and 13, slot 7 is marked built
// with no player file.
TEST_F(GroupFilesTest, WhereEachEntryStandsAmongTheBuiltGroups) {
  world.writeRecord("DATI.AB1", 65, 1, newTournamentHeaderRecord());
  for (int slot = 1; slot <= kGroupSlots; ++slot)
    world.writeRecord("DATI.AB1", 65, slot + 1, newCategorySlotRecord(slot));
  auto build = [&](int slot, int n) {
    world.writeRecord(
        "DATI.AB1", 65, slot + 1,
        buildCategoryRecord(newCategorySlotRecord(slot),
                            "T" + std::string(kCategoryCodes[slot]), n,
                            n % 2 == 1 ? '1' : '0', 'S', '5', '1'));
  };
  build(1, 5);
  build(2, 2);
  build(7, 4);
  world.writeRecord("TCAND.AB1", 64, 1, newPlayerRecord(1, 2, '0'));
  world.writeRecord("TCAND.AB1", 64, 2, newPlayerRecord(2, 2, '0'));
  for (int k : {1, 2}) {
    std::string r = world.record("TCAND.AB1", 64, k);
    r.replace(0, 3, k == 1 ? " 20" : " 13");
    world.writeRecord("TCAND.AB1", 64, k, r);
  }
  TournamentFiles tf(world.files);
  tf.chooseTournament(".AB1");
  ASSERT_TRUE(tf.openDataFile());
  const std::optional<GroupPositions> found = tf.groupPositions();
  ASSERT_TRUE(found);
  const GroupPositions& positions = *found;
  auto places = [&](int entry) {
    std::string text;
    for (const EntryPlace& p : positions.placesOf(entry))
      text += std::to_string(p.slot) + ":" + std::to_string(p.position) + " " +
              p.groupName + ";";
    return text;
  };
  EXPECT_EQ(places(11), "1:1 MAESTRI;");
  EXPECT_EQ(places(20), "2:1 CANDIDATI;");
  EXPECT_EQ(places(13), "1:3 MAESTRI;2:2 CANDIDATI;");
  EXPECT_EQ(places(16), "");
  EXPECT_EQ(places(0), "");
  // The group without its file is left out, and no file is made for it.
  EXPECT_FALSE(world.files.exists("T1SER.AB1"));
  EXPECT_EQ(entryInGroupMessage(13, positions.placesOf(13)[1]),
            "* GIOCATORE 13 GIA' NEL GRUPPO CANDIDATI POSIZIONE 2 *");
}

}  // namespace
}  // namespace tournament_files
