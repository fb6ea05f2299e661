// Results entry as the arbiter types it: a player's id, his points, the
// board's result from white's side and the round's counter; changes, rests,
// refusals and the correction of an earlier round.
#include <gtest/gtest.h>

#include <string>

#include "pairing/murental.h"
#include "platform/testing/test_world.h"
#include "rounds/calmiret.h"
#include "rounds/testing/tournament_fixture.h"

namespace rounds {
namespace {

class ResultsEntryTest : public testing::CalmiretRun {
 protected:
  ResultsEntryTest() { testing::openTournament(w); }
};

TEST_F(ResultsEntryTest, PointsOfTheCalledPlayerGiveTheResultFromWhitesSide) {
  const struct {
    const char* player;
    const char* points;
    const char* board;
  } cases[] = {
      {"1", "2", "  1  21\r\n"}, {"2", "2", "  1  22\r\n"},
      {"1", "1", "  1  2X\r\n"}, {"2", "1", "  1  2X\r\n"},
      {"2", "0", "  1  21\r\n"}, {"1", "0", "  1  22\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " scores " + c.points);
    testing::buildGroup(w, 1, 'S', 4, 3);
    setRound(1, "100   -\r\n");
    w.typeKeys(toGroupItem(kResults) + c.player + "\rS" + c.points + "\rS");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(round(2), c.board);
    EXPECT_EQ(round(3), "  3  4-\r\n");
    EXPECT_EQ(round(1), "100  1-\r\n");
  }
}

TEST_F(ResultsEntryTest, TheBoardSaysWhoIsWhiteWhenASlotDisagrees) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  setRound(1, "100   -\r\n");
  // Player 2 sits black on board 1, but his slot says white.
  std::string two = w.record("TMAES.T1", 64, 2);
  two[6] = 'B';
  w.writeRecord("TMAES.T1", 64, 2, two);
  w.typeKeys(toGroupItem(kResults) + "2\rS2\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  22\r\n");
}

TEST_F(ResultsEntryTest, EntryEndsByItselfWhenTheRoundIsComplete) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  setRound(1, "100   -\r\n");
  w.typeKeys(toGroupItem(kResults) + "1\rS2\rS4\rS1\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  21\r\n");
  EXPECT_EQ(round(3), "  3  4X\r\n");
  EXPECT_EQ(round(1), "100  2-\r\n");
  // Back at the main menu.
  EXPECT_NE(w.row(7).find(" 1 - STAMPA TURNO"), std::string::npos);
}

TEST_F(ResultsEntryTest, NotConfirmedPointsLeaveTheBoardOpen) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  setRound(1, "100   -\r\n");
  w.typeKeys(toGroupItem(kResults) + "1\rS2\rN");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  2-\r\n");
  EXPECT_EQ(round(1), "100   -\r\n");
  EXPECT_NE(w.row(21).find(platform::cp437("GIOC.:  1  2■  3  4■")),
            std::string::npos)
      << w.screen();
}

TEST_F(ResultsEntryTest, RestingPlayerGetsHisPointsWithoutAQuestion) {
  // Swiss: the rest is worth 2; the board is white's win.
  testing::buildGroup(w, 1, 'S', 3, 3);
  setRound(1, "100   -\r\n");
  w.typeKeys(toGroupItem(kResults) + "3\rSS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(3), "  3  41\r\n");
  EXPECT_EQ(round(1), "100  1-\r\n");
}

TEST_F(ResultsEntryTest, LargeGroupCallsItsPlayersWithThreeDigits) {
  for (int k = 13; k <= 101; ++k) {
    w.writeRecord("NOMI.T1", 80, k, testing::entryRecord(k));
  }
  testing::buildGroup(w, 1, 'S', 101, 9);
  setRound(1, "100   -\r\n");
  w.typeKeys(toGroupItem(kResults) + "101\rSS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(52), "1011021\r\n");
  EXPECT_EQ(round(1), "100  1-\r\n");
}

TEST_F(ResultsEntryTest, ChangingAResultTakesItBackAndCountsItAgain) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  setRound(1, "100  2-\r\n");
  setRound(2, "  1  21\r\n");
  setRound(3, "  3  42\r\n");
  // All assigned: change one? yes; player 1; already assigned (a key for
  // the message); change it? yes; the board shown again; points 1.
  w.typeKeys(toGroupItem(kResults) + "S1\rS S");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  2-\r\n");
  EXPECT_EQ(round(1), "100  1-\r\n");
  // The same player is called again at once, his old result on the line.
  EXPECT_NE(w.row(20).find(" GIOCATORE CHIAMATO "), std::string::npos);
  // Left there, the board stays open and the counter one lower; carried
  // through, the new points are stored and counted again.
  setRound(1, "100  2-\r\n");
  setRound(2, "  1  21\r\n");
  w.typeKeys(toGroupItem(kResults) + "S1\rS SS1\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  2X\r\n");
  EXPECT_EQ(round(1), "100  2-\r\n");
  EXPECT_NE(w.row(7).find(" 1 - STAMPA TURNO"), std::string::npos);

  // All assigned and no change wanted: back at once, nothing written.
  w.typeKeys(toGroupItem(kResults) + "N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  2X\r\n");
  EXPECT_EQ(round(1), "100  2-\r\n");
}

TEST_F(ResultsEntryTest, CounterFollowsTheBoardsAfterTheyWereChangedByHand) {
  // Boards changed by hand in the corrections program leave the counter as
  // it was; once the arbiter enters the result here, the counter holds the
  // boards that have one, and the round can be closed.
  const struct {
    const char* why;
    const char* header;
    const char* board2;
    const char* keys;
    const char* board1_after;
    const char* board2_after;
  } cases[] = {
      {"counter full, board 2 open again", "100  2-\r\n", "  3  4-\r\n",
       "S3\rS2\rS", "  1  21\r\n", "  3  41\r\n"},
      {"results typed by hand, none counted", "100   -\r\n", "  3  42\r\n",
       "1\rS SS1\rS", "  1  2X\r\n", "  3  42\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing::buildGroup(w, 1, 'S', 4, 1);  // the last round: no pairing
    setRound(1, c.header);
    setRound(2, "  1  21\r\n");
    setRound(3, c.board2);
    w.typeKeys(toGroupItem(kResults) + c.keys + "5\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(round(2), c.board1_after);
    EXPECT_EQ(round(3), c.board2_after);
    EXPECT_EQ(round(1), "100  2E\r\n");
    EXPECT_NE(w.row(21).find("TORNEO CONCLUSO !!"), std::string::npos)
        << w.screen();
  }
}

TEST_F(ResultsEntryTest, RefusesAnUnprintedRoundAndAPlayerWithoutBoard) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  w.typeKeys(toGroupItem(kResults));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(24).find("* NON e'stata eseguita la STAMPA TURNO!! *"),
            std::string::npos);

  // A mixed first round: player 9 rests, he has no board to write.
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.typeKeys(toGroupItem(kPrintRound) + "V 2\r9\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(24).find("NON HA DAMIERA IN QUESTO TURNO"), std::string::npos)
      << w.screen();
  const std::string file = w.fileBytes("TMAESSCA.T1");
  w.typeKeys(toGroupItem(kResults) + "9\r 0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), file);
  EXPECT_NE(w.row(7).find(" 1 - STAMPA TURNO"), std::string::npos);
}

TEST_F(ResultsEntryTest, CorrectionOfAnEarlierRoundPostsItAgain) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  // Round 1 closed (1 beat 2, 3-4 drawn), the group at round 2.
  setRound(1, "100  2E\r\n");
  setRound(2, "  1  21\r\n");
  setRound(3, "  3  4X\r\n");
  setRound(4, "      -\r\n");
  setRound(5, "  1  3-\r\n");
  setRound(6, "  4  2-\r\n");
  std::string dati = w.record("DATI.T1", 65, 2);
  dati[61] = '2';
  w.writeRecord("DATI.T1", 65, 2, dati);
  w.writeRecord("TMAES.T1", 64, 1,
                "  1  2B2  3B-" + std::string(35, '0') + "2121021510     \r\n");

  // A round that is not yet played is refused.
  w.typeKeys(toGroupItem(kPreviousRounds) + "C\r3\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(24).find("NON VALIDO: DA 1 A 2"), std::string::npos)
      << w.screen();

  // Round 1: player 1's win becomes a draw and is posted again.
  w.typeKeys(toGroupItem(kPreviousRounds) +
             "C\r1\rN"
             "S1\rS S"
             "S1\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  2X\r\n");
  EXPECT_EQ(round(1), "100  2E\r\n");
  EXPECT_EQ(w.record("TMAES.T1", 64, 1).substr(0, 13), "  1  2B1  3B-");
  EXPECT_EQ(w.record("TMAES.T1", 64, 2).substr(0, 8), "  2  1N1");
  // Back on the group's current round: the sheet is round 2's.
  w.typeKeys(toGroupItem(kPreviousRounds) + "C\r1\rNN1\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(23).find(platform::cp437("TURNO : N° 2 DI 3")),
            std::string::npos)
      << w.screen();
}

// Four players, three rounds, at round 3: every round played, round 3 closed
// when `lastClosed`, otherwise round 3 paired and still without results (the
// summaries then count rounds 1 and 2).
class CorrectedSummariesTest : public ResultsEntryTest {
 protected:
  void groupAtRoundThree(bool lastClosed) {
    testing::buildGroup(w, 1, 'S', 4, 3);
    std::string dati = w.record("DATI.T1", 65, 2);
    dati[61] = '3';
    w.writeRecord("DATI.T1", 65, 2, dati);
    const char* const boards[] = {"  1  21", "  3  4X", "  1  3X",
                                  "  4  22", "  4  12", "  2  31"};
    for (int r = 1; r <= 3; ++r) {
      const bool closed = r < 3 || lastClosed;
      const int header = r + (r - 1) * 2;
      setRound(header, std::string(closed ? "100  2E" : "100  0-") + "\r\n");
      for (int b = 0; b < 2; ++b) {
        std::string board = boards[(r - 1) * 2 + b];
        if (!closed) board[6] = '-';
        setRound(header + 1 + b, board + "\r\n");
      }
    }
    // Each player's three slots and his summary as the closings left it.
    const char* const slots[] = {"  2B2  3B1  4N", "  1N0  4N2  3B",
                                 "  4B1  1N1  2N", "  3N1  2B0  1B"};
    const char* const points3 = "2200";
    const char* const summaries[] = {
        lastClosed ? "23305" : "20203", lastClosed ? "12304" : "02202",
        lastClosed ? "13302" : "12202", lastClosed ? "21301" : "11201"};
    for (int k = 1; k <= 4; ++k) {
      const std::string slot3(1, lastClosed ? points3[k - 1] : '-');
      w.writeRecord("TMAES.T1", 64, k,
                    platform::intField(k, 3) + slots[k - 1] + slot3 +
                        std::string(30, '0') + summaries[k - 1] +
                        platform::intField(1500 + 10 * k, 4) + "     \r\n");
    }
  }
  // The group as the set-up leaves it, at round 1 printed and still without
  // results: each summary names round 1, with its colour and no points.
  void groupAtRoundOne() {
    testing::buildGroup(w, 1, 'S', 4, 3);
    setRound(1, "100   -\r\n");
  }
  std::string summary(int k) {
    return w.record("TMAES.T1", 64, k).substr(48, 5);
  }
};

TEST_F(CorrectedSummariesTest, SummariesAgreeWithTheSlotsAfterACorrection) {
  // A result changed to a draw for player `player` of round `round`.
  auto toDraw = [](char round, char player) {
    return toGroupItem(kPreviousRounds) + "C\r" + round + "\rN" + "S" + player +
           "\rS S" + "S1\rS";
  };
  struct Case {
    const char* what;
    int current;  // the group's round: 1 as the set-up left it, or 3
    bool lastClosed;
    std::string keys;
    const char* summaries[4];
  } const cases[] = {
      // After the last round no closing follows: the correction counts.
      {"last round closed, round 2 corrected",
       3,
       true,
       toDraw('2', '2'),
       {"23305", "12303", "13302", "21302"}},
      {"last round closed, round 3 corrected",
       3,
       true,
       toDraw('3', '2'),
       {"23305", "12303", "13303", "21301"}},
      // Mid-tournament the summaries count rounds 1 and 2.
      {"round 3 open, round 1 corrected",
       3,
       false,
       toDraw('1', '1'),
       {"20202", "02203", "12202", "11201"}},
      // Round 1 is counted in the summaries from the set-up on, but its
      // points only by its closing.
      {"round 1 open, round 1 corrected",
       1,
       false,
       toGroupItem(kPreviousRounds) + "C\r1\rN1\rS2\rS0\r",
       {"10100", "01100", "10100", "01100"}},
      // The round not closed yet: its results wait for its closing.
      {"round 3 open, round 3 entered",
       3,
       false,
       toGroupItem(kPreviousRounds) + "C\r3\rN2\rS2\rS0\r",
       {"20203", "02202", "12202", "11201"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.current == 1) {
      groupAtRoundOne();
    } else {
      groupAtRoundThree(c.lastClosed);
    }
    w.typeKeys(c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(summary(k), c.summaries[k - 1]) << "player " << k;
    }
  }
  // The entry of round 3 is posted into the slots all the same.
  EXPECT_EQ(w.record("TMAES.T1", 64, 2).substr(13, 5), "  3B2");
  EXPECT_EQ(w.record("TMAES.T1", 64, 3).substr(13, 5), "  2N0");
}

TEST_F(CorrectedSummariesTest, AnOpenRoundsCorrectionIsCountedByItsClosing) {
  // Round 1 corrected while open (1 beats 2): posted into the slots, not
  // yet into the points. Then 3-4 drawn and the round closed: the closing
  // counts both boards.
  groupAtRoundOne();
  w.registry.add("grisalve", [](platform::Platform&) { return 0; });
  w.typeKeys(toGroupItem(kPreviousRounds) + "C\r1\rN1\rS2\rS0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.record("TMAES.T1", 64, 1).substr(3, 5), "  2B2");
  EXPECT_EQ(summary(1), "10100");
  w.typeKeys(toGroupItem(kResults) + "3\rS1\rS" + choose(kNextRound) + "S");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(1), "100  2E\r\n");
  const char* const closed[] = {"10102", "01100", "10101", "01101"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(summary(k), closed[k - 1]) << "player " << k;
  }
}

}  // namespace
}  // namespace rounds
