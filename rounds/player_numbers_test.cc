// Player 100 in every list of the round program: his number whole, his
// line in the columns of every other line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/standings.h"
#include "rounds/standings_output.h"
#include "rounds/testing/group_fixture.h"
#include "rounds/testing/tournament_fixture.h"

namespace rounds {
namespace {

using platform::testing::TestWorld;
using testing::TestBoard;
using testing::TestGroup;

// A Swiss group of 100 players after two closed rounds. Round 1: the odd
// players beat the even ones, 99 beats 100; round 2: 1 beats 100, the
// others 2-3, 4-5, ... 98-99 draw. Player 100 ends last, alone on 0 points.
class PlayerHundredTest : public ::testing::Test {
 protected:
  PlayerHundredTest() {
    w.registry.add("calmiret", runCalmiret);
    testing::openTournament(w);
    for (int k = 13; k <= 100; ++k)
      w.writeRecord("NOMI.T1", 80, k, testing::entryRecord(k));
    TestGroup tg(100, 'S');
    tg.g.totalRounds = 5;
    std::vector<TestBoard> first, second;
    for (int b = 1; b <= 50; ++b) first.push_back({2 * b - 1, 2 * b, '1'});
    second.push_back({1, 100, '1'});
    for (int b = 1; b <= 49; ++b) second.push_back({2 * b, 2 * b + 1, 'X'});
    tg.addRound(first);
    tg.addRound(second);
    testing::install(w, tg);
  }
  // Group 1 chosen, `keys` typed at its main menu; the screen as it stands
  // when they run out.
  void run(const std::string& keys) {
    w.printer.clear();
    w.typeKeys("1\r" + keys);
    w.runToEnd("calmiret");
  }
  // Screen row r as UTF-8.
  std::string screenRow(int r) { return platform::toUtf8(w.row(r)); }

  TestWorld w{"CALMIRET"};
};

// The standings: his number in the first column (the club gives way to it)
// and his rank, on paper and on the screen's last page.
TEST_F(PlayerHundredTest, StandingsShowHisNumberAndRankWhole) {
  run("6\rCSNN");
  EXPECT_EQ(w.printedLine(" 0100 CIRCOLO"),
            "\x12"
            "100 0100 CIRCOLO DAMA RO 1500      MAESTRI   NERI       "
            "PAOLO    100| 0   7");
  EXPECT_EQ(w.printedLine(" 0099 CIRCOLO"),
            "\x12"
            "99 0099 CIRCOLO DAMA ROM 1500      MAESTRI   VERDI      "
            "ANNA     50|  3   1");
  run("6\rCV    ");
  EXPECT_EQ(screenRow(22),
            "100 0100 CIRCOLO DAMA RO 1500      MAESTRI     NERI       PAOLO "
            "     100| 0   7 ");
  EXPECT_EQ(screenRow(21),
            "12 0012 CIRCOLO DAMA ROM 1500      MAESTRI     GALLI      BRUNO "
            "     99|  1   6 ");
}

// The progressive scores and the crosstable: his number, and his number as
// an opponent, whole; his first name gives way.
TEST_F(PlayerHundredTest, ScoresAndCrosstableShowHisNumberWhole) {
  run("6\rPSN");
  EXPECT_EQ(w.printedLine("10100 CIRCOLO"),
            "10100 CIRCOLO DAMA  NERI       PAOLO   100|  0\xfe  0 ");
  EXPECT_EQ(w.printedLine("10099 CIRCOLO"),
            "10099 CIRCOLO DAMA  VERDI      ANNA     99|  2   3\xfe");
  run("6\rPV    ");
  EXPECT_EQ(screenRow(18),
            "10100 CIRCOLO DAMA ROMA  NERI        PAOLO      100  0■ 0" +
                std::string(23, ' '));
  EXPECT_EQ(screenRow(17),
            "10099 CIRCOLO DAMA ROMA  VERDI       ANNA        99  2  3■" +
                std::string(22, ' '));
  run("6\rTV    ");
  EXPECT_EQ(screenRow(18),
            "0100 CIRCOLO DAMA RO NERI       PAOLO   100 99   1" +
                std::string(30, ' '));
  EXPECT_EQ(screenRow(17),
            "0099 CIRCOLO DAMA RO VERDI      ANNA     99 100■98" +
                std::string(30, ' '));
}

// The pairings report, normal and compact.
TEST_F(PlayerHundredTest, PairingsReportShowsHisNumberWhole) {
  run("6\rTSNN");
  EXPECT_EQ(w.printedLine("0100 CIRCOLO"),
            "0100 CIRCOLO DAMA RO NERI      PAOLO    100|99   1  ");
  EXPECT_EQ(w.printedLine("0099 CIRCOLO"),
            "0099 CIRCOLO DAMA RO VERDI     ANNA      99|100\xfe"
            "98  ");
  EXPECT_EQ(w.printedLine("0001 CIRCOLO"),
            "0001 CIRCOLO DAMA RO ROSSI     MARIO      1| 2\xfe 100\xfe");
  run("6\rTSSN");
  auto compact = [](const std::string& left, const std::string& right) {
    std::string line = left;
    line += std::string(80 - line.size(), ' ');
    return line + " \xb3" + right + "\x12";
  };
  EXPECT_EQ(w.printedLine("0100 CIRCOLO"),
            compact("\x0f"
                    "0100 CIRCOLO DAMA RO \x12NERI      PAOLO   "
                    "\x0f"
                    "100|99   1  ",
                    "100|  0\xfe  0 "));
  EXPECT_EQ(w.printedLine("0099 CIRCOLO"),
            compact("\x0f"
                    "0099 CIRCOLO DAMA RO \x12VERDI     ANNA     "
                    "\x0f"
                    "99|100\xfe"
                    "98  ",
                    " 99|  2   3\xfe"));
}

// The rating list: his position whole; on paper the club gives way, on the
// screen, whose columns stand at fixed places, the blank after his card.
TEST_F(PlayerHundredTest, RatingListShowsHisPositionWhole) {
  run("8\rX\rSN\rSN");
  EXPECT_EQ(w.printedLine(" 0100 CIRCOLO"),
            "100| 0100 CIRCOLO DAMA ROMA        MAESTRI   NERI       PAOLO"
            "       1500 1020");
  EXPECT_EQ(w.printedLine(" 0099 CIRCOLO"),
            "99| 0099 CIRCOLO DAMA ROMA         MAESTRI   VERDI      ANNA "
            "       1500 1740");
  run("8\rX\rSN\rV    ");
  EXPECT_EQ(screenRow(22),
            "100 0100NERI     PAOLO    CIRCOLO DAMA ROM MAESTRI  -2      2   "
            "    0 1500  1020");
}

// The printed tie details of a pair with player 100: his number whole and
// his columns under their heads, as those of the player he is compared
// with.
TEST(PlayerHundredTieTest, TieDetailsKeepTheColumns) {
  TestGroup tg(100, 'S');
  std::vector<TestBoard> first;
  for (int b = 1; b <= 49; ++b) first.push_back({2 * b - 1, 2 * b, '1'});
  first.push_back({99, 100, 'X'});  // 99 and 100 alone on one point
  tg.addRound(first);
  const Standings st = computeGroupStandings(tg.g);
  const std::string bytes = tieDetailsBytes(tg.g, st);
  auto lineStarting = [&](const std::string& start) {
    const size_t at = bytes.find("\r\n" + start);
    if (at == std::string::npos) return std::string("(none)");
    return bytes.substr(at + 2, bytes.find("\r\n", at + 2) - at - 2);
  };
  const std::string hundred = lineStarting("100      ");
  const std::string ninetyNine = lineStarting("99       ");
  EXPECT_EQ(hundred, "100       99-" + std::string(32, ' ') + "   1     0")
      << bytes;
  EXPECT_EQ(ninetyNine, "99       100-" + std::string(32, ' ') + "   1     0");
  EXPECT_NE(bytes.find("IMMISS.100 COGNOME "), std::string::npos);
}

}  // namespace
}  // namespace rounds
