// The manual pairing of the current round.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"

namespace corrections {
namespace {

using platform::cp437;

class ManualPairingTest : public testing::FendolisTest {
 protected:
  // Ten players (B = 5) at round 1 with the boards given (white, black and
  // result as stored).
  void tenPlayers(const std::vector<std::string>& boards) {
    groupOf(10);
    for (size_t b = 0; b < boards.size(); ++b) {
      w.writeRecord("TMAESSCA.T1", 9, static_cast<int>(b) + 2,
                    boards[b] + "\r\n");
    }
  }
  // Into the walk (any board number), then the keys of boards 1 to 5.
  static std::string walk(const std::string& boards) {
    return choose(1) + "6\r5\r3\r" + boards;
  }
  std::string slot(int k) { return playerRecord(k).substr(3, 5); }
  // Player k's round-1 slot in the player file's `bytes`, and with `points`
  // his summary's points.
  static void setSlot(std::string& bytes, int k, const std::string& slotText,
                      const std::string& points = "") {
    const size_t at = static_cast<size_t>(k - 1) * 64;
    bytes.replace(at + 3, 5, slotText);
    if (!points.empty()) bytes.replace(at + 48 + 3, 2, points);
  }
  // Board 1 (players 1 and 2) given `result` through the walk, the other
  // boards as they are: the board, then the two players' slots and points
  // as given, and the rest of the player file unchanged.
  void expectBoardOneResult(char result, const std::string& whiteSlot,
                            const std::string& whitePoints,
                            const std::string& blackSlot,
                            const std::string& blackPoints) {
    std::string expected = w.fileBytes("TMAES.T1");
    setSlot(expected, 1, whiteSlot, whitePoints);
    setSlot(expected, 2, blackSlot, blackPoints);
    w.typeKeys(walk(std::string("S\r\r") + result + "\rSNNNN\r"));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(roundRecord(2), std::string("  1  2") + result + "\r\n");
    EXPECT_EQ(w.fileBytes("TMAES.T1"), expected);
  }
  void writeSlot(int k, const std::string& slotText,
                 const std::string& points = "") {
    std::string bytes = w.fileBytes("TMAES.T1");
    setSlot(bytes, k, slotText, points);
    w.writeFile("TMAES.T1", bytes);
  }
  // Nine players, round 1 as the mixed first round leaves it: two boards
  // played, three blanked "=", players 5 to 9 resting against the bye id.
  void mixedFirstRound() {
    groupOf(9);
    const std::vector<std::string> boards = {"  1  2-", "  3  4-", "      =",
                                             "      =", "      ="};
    for (size_t b = 0; b < boards.size(); ++b) {
      w.writeRecord("TMAESSCA.T1", 9, static_cast<int>(b) + 2,
                    boards[b] + "\r\n");
    }
    for (int k = 5; k <= 9; ++k) writeSlot(k, " 10N0");
  }
};

TEST_F(ManualPairingTest, BoardsChangedAndTheRoundPosted) {
  tenPlayers({"  1  2-", "  4  9-", "  3  5X", "  6  8=", "  7 10-"});
  // Board 1 no; board 2 yes, white kept, black 7, "2", yes; boards 3-4 no;
  // board 5 yes, white 9, black kept, "-", yes; Enter under the final sheet.
  w.typeKeys(walk("NS\r7\r2\rSNNS9\r\r-\rS\r"));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(roundRecord(3), "  4  72\r\n");
  EXPECT_EQ(roundRecord(6), "  9 10-\r\n");
  EXPECT_EQ(slot(4), "  7B0");
  EXPECT_EQ(slot(7), "  4N2");
  EXPECT_EQ(slot(9), " 10B-");
  EXPECT_EQ(slot(10), "  9N-");
  EXPECT_EQ(slot(1), "  2B-");
  EXPECT_EQ(slot(2), "  1N-");
  EXPECT_EQ(slot(3), "  5B1");
  EXPECT_EQ(slot(5), "  3N1");
  // The "=" board is not posted: players 6 and 8 keep the set-up's slots.
  EXPECT_EQ(slot(6), "  5N-");
  EXPECT_EQ(slot(8), "  7N-");
  // The summaries of the players whose slots changed are counted again over
  // the round they count: player 4 now white (no round without white left),
  // player 7 black, his win waiting for the closing of the round, still
  // open; player 1's stays.
  EXPECT_EQ(playerRecord(4).substr(48, 9), "101001540");
  EXPECT_EQ(playerRecord(7).substr(48, 9), "011001570");
  EXPECT_EQ(playerRecord(1).substr(48, 9), "101001510");
  EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ")
      << w.screen();
}

TEST_F(ManualPairingTest, AResultChangedInAClosedRoundCountsInTheSummaries) {
  // Round 1 closed: its results posted and counted (1 beat 2).
  tenPlayers({"  1  21", "  3  4X", "  5  61", "  7  82", "  9 10X"});
  w.writeRecord("TMAESSCA.T1", 9, 1, "100  5E\r\n");
  const char* const posted[] = {"  2B2", "  1N0", "  4B1", "  3N1", "  6B2",
                                "  5N0", "  8B0", "  7N2", " 10B1", "  9N1"};
  for (int k = 1; k <= 10; ++k) {
    writeSlot(k, posted[k - 1], std::string("0") + posted[k - 1][4]);
  }
  // Board 1 becomes a win for black.
  expectBoardOneResult('2', "  2B0", "00", "  1N2", "02");
}

TEST_F(ManualPairingTest, PlayerTwiceAndOneMissingRefusedThenMended) {
  tenPlayers({"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9 10-"});
  const std::string rounds = w.fileBytes("TMAESSCA.T1");
  const std::string players = w.fileBytes("TMAES.T1");
  // Board 1's black becomes 7, who plays on board 4; player 2 has no board.
  const std::string first = walk("S\r7\r-\rSNNNN\r");
  w.typeKeys(first);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("* GIOCATORE 7 MORI ABBINATO PIU' VOLTE - "
                         "CONTROLLARE!! *"),
            std::string::npos)
      << row(24);
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), rounds);
  EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
  // A key: back to the boards as walked, board 1 holding 7 and the prompt.
  w.typeKeys(first + " ");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(0, 7), platform::cp437("║ 1) 1 "));
  EXPECT_EQ(row(8).substr(44, 3), " 7 ");
  EXPECT_NE(row(20).find("Digitare Numero Damiera"), std::string::npos);
  // 0 there leaves the round as it was.
  w.typeKeys(first + " 0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), rounds);
  EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
  // Walked again, board 4's white becomes 2: the round is taken, and the
  // four players whose boards changed hold their new opponents; players 2
  // and 7, whose colours changed, have their summaries counted again.
  w.typeKeys(first + " 1\rNNNS2\r\r-\rSN\r");
  EXPECT_FALSE(runUntilKeysEnd());
  std::string expectedRounds = rounds;
  expectedRounds.replace(9, 9, "  1  7-\r\n");
  expectedRounds.replace(36, 9, "  2  8-\r\n");
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), expectedRounds);
  std::string expectedPlayers = players;
  for (const auto& [k, slotText] :
       {std::pair{1, "  7B-"}, {7, "  1N-"}, {2, "  8B-"}, {8, "  2N-"}}) {
    expectedPlayers.replace(static_cast<size_t>(k - 1) * 64 + 3, 5, slotText);
  }
  expectedPlayers.replace(1 * 64 + 48, 3, "101");
  expectedPlayers.replace(6 * 64 + 48, 3, "011");
  EXPECT_EQ(w.fileBytes("TMAES.T1"), expectedPlayers);
}

TEST_F(ManualPairingTest, RoundsThatLeaveAPlayerOffTheBoards) {
  struct Case {
    std::vector<std::string> boards;
    const char* keys;  // the walk
    const char* message;
  } const cases[] = {
      // A board whose black field is blank: player 10 stands nowhere.
      {{"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9   -"},
       "NNNNN\r",
       "* GIOCATORE 10 LEONE SENZA DAMIERA - CONTROLLARE!! *"},
      // One player on both sides of a board.
      {{"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9 10-"},
       "S\r1\r-\rSNNNN\r",
       "* GIOCATORE 1 ROSSI ABBINATO PIU' VOLTE - CONTROLLARE!! *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    tenPlayers(c.boards);
    const std::string rounds = w.fileBytes("TMAESSCA.T1");
    const std::string players = w.fileBytes("TMAES.T1");
    w.typeKeys(walk(c.keys));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(24).find(c.message), std::string::npos) << row(24);
    EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), rounds);
    EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
  }
}

TEST_F(ManualPairingTest, RestsOfAMixedFirstRoundStandOnNoBoard) {
  mixedFirstRound();
  // The draw waits for the closing of the round, still open, to be counted
  // into the two players' summaries.
  expectBoardOneResult('X', "  2B1", "00", "  1N1", "00");
  EXPECT_EQ(row(24).find("ERRORE"), std::string::npos) << row(24);
}

TEST_F(ManualPairingTest, ABlankIdKeptByTheWalkIsWrittenAsItsZero) {
  // A rested board of a mixed first round confirmed with both ids kept:
  // each blank field, read as 0, goes back as "  0", apart from the blank
  // boards left alone.
  mixedFirstRound();
  const std::string players = w.fileBytes("TMAES.T1");
  w.typeKeys(walk("NNS\r\r-\rSNN\r"));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(roundRecord(4), "  0  0-\r\n");
  EXPECT_EQ(roundRecord(5), "      =\r\n");
  EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
}

TEST_F(ManualPairingTest, WalkAsksForEveryBoardWhateverNumberWasTyped) {
  tenPlayers({"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9 10-"});
  w.typeKeys(walk("NNNN"));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(2, 22), " 1) B.  1   N.  2  R. ");
  EXPECT_EQ(row(11).substr(2, 22), " 5) B.  9   N. 10  R. ");
  EXPECT_NE(row(24).find("Confermi"), std::string::npos);
}

TEST_F(ManualPairingTest, ResultAnswers) {
  struct Case {
    const char* typed;
    const char* board;
  } const cases[] = {
      {"x\r\rX\r", "  1  2X"},  // lower case and empty asked again
      {"1X\r", "  1  21"},      // a run of the codes: its first character
      {"-\r", "  1  2-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    tenPlayers({"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9 10-"});
    w.typeKeys(walk(std::string("S\r\r") + c.typed + "SNNNN\r"));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(roundRecord(2), std::string(c.board) + "\r\n");
  }
}

TEST_F(ManualPairingTest, IdsAboveTheGroupAreAskedAgain) {
  tenPlayers({"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9 10-"});
  // 11, -1 and 2.5 are refused; board 2 takes player 1 in place of 3.
  w.typeKeys(walk("S11\r-1\r2.5\r3\r\r-\rSS1\r\r-\rSNNN\r"));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(roundRecord(2), "  3  2-\r\n");
  EXPECT_EQ(roundRecord(3), "  1  4-\r\n");
}

TEST_F(ManualPairingTest, ZeroAtTheBoardPromptWritesNothing) {
  tenPlayers({"  1  2-", "  3  4-", "  5  6-", "  7  8-", "  9 10-"});
  const std::string rounds = w.fileBytes("TMAESSCA.T1");
  const std::string players = w.fileBytes("TMAES.T1");
  w.typeKeys(choose(1) + "6\r5\r0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), rounds);
  EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
}

TEST_F(ManualPairingTest, SheetShowsTheByeAndPagesOfTwelve) {
  // 27 players: 14 boards, the last one the bye board.
  groupOf(27);
  w.typeKeys(choose(1) + "6\r5\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(19).substr(0, 7), cp437("║12)23 "));
  // Enter: boards 13 and 14 on rows 8 and 9, the first page below them.
  w.typeKeys(choose(1) + "6\r5\rx\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(0, 7), cp437("║13)25 "));
  EXPECT_EQ(row(9).substr(0, 7), cp437("║14)27 "));
  EXPECT_EQ(row(9).substr(44, 26), "28  R I P O S A  ........-");
  EXPECT_EQ(row(10).substr(0, 7), cp437("║ 3) 5 "));
}

TEST_F(ManualPairingTest, SheetLine) {
  tenPlayers({"  1  2-", "  3  4X", "  5  6-", "  7  8-", "  9 10-"});
  w.typeKeys(choose(1) + "6\r5\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(1, 77),
            "DAM.POS.  COGNOME DEL BIANCO     RISULTATO POS.   COGNOME DEL NERO"
            "       RIS.");
  using platform::padRight;
  EXPECT_EQ(row(9).substr(0, 79),
            padRight(cp437("║") + " 2) 3 " + padRight("VERDI", 13) +
                         padRight("ANNA", 13) + "    " + " 1---1 " + " 4 " +
                         padRight("NERI", 13) + " " + padRight("PAOLO", 13) +
                         " " + "X",
                     79));
  // The field stands on the prompt's last column.
  EXPECT_EQ(row(20).substr(9, 48),
            "Digitare Numero Damiera PER DUDOZODIRE (0=ESCE)_");
}

}  // namespace
}  // namespace corrections
