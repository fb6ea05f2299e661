// The standings as the arbiter gets them from the prints menu: printed byte
// for byte, the tie questions and details, the screen pages.
#include "rounds/standings_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/testing/group_fixture.h"

namespace rounds {
namespace {

using platform::testing::TestWorld;
using testing::install;
using testing::smallTournament;
using testing::TestBoard;
using testing::TestGroup;

class StandingsOutputTest : public testing::GroupPrintsRun {
 protected:
  void run(const std::string& keys) { runGroup(keys); }
};

const std::string& kHeading = testing::kPrintedHeading;

TEST_F(StandingsOutputTest, FinalStandingsPrintedByteForByte) {
  install(w, smallTournament());
  run("6\rCSN");
  // The rows fall by points, then BU.: 5/8, 5/4, 4/6, 3/10, 1/14. No two players share both
  // numbers, so no tie details belong to this printout and it ends with the line of asterisks.
  const std::string want = kHeading +
                           "\x12\x1b"
                           "ECATEG.: \x0eMAESTRI      TURNO N\xf8 3\x14\x1b"
                           "F\r\n" +
                           std::string(19, ' ') +
                           "\x0e\x1b"
                           "ECLASSIFICA FINALE  \x14\x1b"
                           "F\r\n" +
                           "PO.TESS.  CIRCOLO        ELO NUOVO CATEG.    "
                           "COGNOME NOME        CL. PU. BU.\r\n" +
                           std::string(79, '=') + "\r\n" +
                           "\x12 1 0001 CIRCOLO DAMA ROM 1500      MAESTRI   "
                           "ROSSI      MARIO     1|  5   8\r\n"
                           "\x12 4 0004 CIRCOLO DAMA ROM 1500      MAESTRI   "
                           "NERI       PAOLO     2|  5   4\r\n"
                           "\x12 5 0005 CIRCOLO DAMA ROM 1500      MAESTRI   "
                           "GIALLI     SARA      3|  4   6\r\n"
                           "\x12 3 0003 CIRCOLO DAMA ROM 1500      MAESTRI   "
                           "VERDI      ANNA      4|  3  10\r\n"
                           "\x12 2 0002 CIRCOLO DAMA ROM 1500      MAESTRI   "
                           "BIANCHI    LUIGI     5|  1  14\r\n"
                           "\x12" +
                           std::string(79, '*') + "\r\n";
  EXPECT_EQ(printed(), want) << platform::toUtf8(printed());
}

// During the tournament the title names the last closed round.
TEST_F(StandingsOutputTest, StandingsDuringTheTournamentNameTheRoundPlayed) {
  for (bool lastRoundOpen : {false, true}) {
    SCOPED_TRACE(lastRoundOpen ? "round 3 open" : "round 3 closed");
    TestWorld fresh{"CALMIRET"};
    fresh.registry.add("calmiret", runCalmiret);
    TestGroup tg = smallTournament(lastRoundOpen);
    tg.g.totalRounds = 5;
    install(fresh, tg);
    fresh.typeKeys(toGroupItem(kPrints) + "CSN");
    fresh.runToEnd("calmiret");
    EXPECT_NE(fresh.printer.bytes().find("\x12\x1b"
                                         "ECATEG.: \x0eMAESTRI    \x14\x1b"
                                         "F\r\n" +
                                         std::string(9, ' ') +
                                         "\x1b"
                                         "ECLASSIFICA dopo il \x0e" +
                                         "TURNO N\xf8 " +
                                         (lastRoundOpen ? "2" : "3") +
                                         "\x14\x1b"
                                         "F\r\n"),
              std::string::npos)
        << platform::toUtf8(fresh.printer.bytes());
  }
}

// The last round's results entered but not yet closed: the sheets are
// those after round 2, as their points are; once the round is closed the
// closing prints the final standings with round 3 in every figure.
TEST_F(StandingsOutputTest,
       StandingsBeforeTheLastClosingAreThoseOfTheRoundBefore) {
  TestGroup tg(4, 'S');
  tg.g.totalRounds = 3;
  tg.addRound({{1, 2, '1'}, {3, 4, '1'}});
  tg.addRound({{1, 3, 'X'}, {2, 4, 'X'}});
  // Round 3 on the boards only, as the results entry leaves it.
  tg.addRound({{1, 4, '2'}, {2, 3, '2'}}, /*complete=*/true, /*close=*/false);
  for (std::string& slots : tg.slots) {
    if (slots.size() > 14) slots[14] = '-';
  }
  tg.build();
  install(w, tg);
  // Standings with their tie details, then the progressive scores.
  run("6\rCSNS6\rPSN");
  std::string before = printed();
  EXPECT_EQ(before.find("FINALE"), std::string::npos);
  EXPECT_NE(before.find("\x1b"
                        "ECLASSIFICA dopo il \x0e"
                        "TURNO N\xf8 2\x14"),
            std::string::npos)
      << platform::toUtf8(before);
  EXPECT_NE(before.find("ROSSI      MARIO     1|  3   4\r\n"),
            std::string::npos);
  EXPECT_NE(before.find("VERDI      ANNA      2|  3   4\r\n"),
            std::string::npos);
  // The tie details count rounds 1 and 2 only: no "-" of round 3.
  EXPECT_NE(before.find("PUNTEGGI   2   1 \r\n"), std::string::npos);
  EXPECT_EQ(before.find("PUNTEGGI   2   1   -"), std::string::npos);
  // The progressive scores leave round 3 blank.
  EXPECT_NE(before.find("ROSSI      MARIO     1|  2   3     \r\n"),
            std::string::npos);

  // Closed: no rating run, the closing prints with their tie details, no
  // officials.
  w.printer.clear();
  run("5\rNSSN");
  const std::string after = printed();
  EXPECT_NE(after.find("\x0e\x1b"
                       "ECLASSIFICA FINALE  \x14"),
            std::string::npos)
      << platform::toUtf8(after);
  EXPECT_NE(after.find(platform::cp437("MAESTRI      TURNO N° 3")),
            std::string::npos);
  EXPECT_NE(after.find("VERDI      ANNA      1|  5   7\r\n"),
            std::string::npos);
  EXPECT_NE(after.find("NERI       PAOLO     2|  3   9\r\n"),
            std::string::npos);
  EXPECT_NE(after.find("ROSSI      MARIO     3|  3   9\r\n"),
            std::string::npos);
  EXPECT_NE(
      after.find(
          platform::cp437("INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N° ") +
          "\x1b"
          "E\x0e 4"),
      std::string::npos);
  EXPECT_NE(after.find("PUNTEGGI   0   1   2 \r\n"), std::string::npos);
  EXPECT_NE(after.find("ROSSI      MARIO     1|  2   3   3 \r\n"),
            std::string::npos);
}

// Four players on one key after one round (2 beat 1, 3 and 4 drew): the
// printed tie details are the comparisons that made the printed order.
TEST_F(StandingsOutputTest, PrintedTieDetailsFollowThePrintedOrder) {
  TestGroup tg = testing::fourOnOneKey();
  tg.g.totalRounds = 3;
  install(w, tg);
  run("6\rCSNS");
  const std::string bytes = printed();
  const size_t details = bytes.find(std::string(79, '*') + "\r\n");
  ASSERT_NE(details, std::string::npos);
  const std::string tail = bytes.substr(details + 81);
  const std::string first =
      platform::cp437("INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N° ") +
      "\x1b"
      "E\x0e 2" +
      platform::cp437(" SUL N° ") +
      " 1\x1b"
      "F\x14\r\n"
      "CLASSIFICA  1 IMMISS. 2 COGNOME \x1b"
      "E\x0e"
      "BIANCHI      \x1b"
      "F\x14"
      "LUIGI        \r\n"
      "COD.G.            ABBINAMENTI                 ScDir N.Vit  VitStG  "
      "PiuAlCl \r\n"
      " 2         1-" +
      std::string(32, ' ') +
      "   2\r\n"
      "PUNTEGGI   2 \r\n" +
      std::string(78, '-') + "\r\n" +
      "CLASSIFICA  2 IMMISS. 1 COGNOME \x1b"
      "E\x0e"
      "ROSSI        \x1b"
      "F\x14"
      "MARIO        \r\n"
      "COD.G.            ABBINAMENTI                 ScDir N.Vit  VitStG  "
      "PiuAlCl     \r\n"
      " 1         2-" +
      std::string(32, ' ') +
      "   0\r\n"
      "PUNTEGGI   0 \r\n" +
      std::string(79, '*') + "\r\n";
  EXPECT_EQ(tail.substr(0, first.size()), first) << platform::toUtf8(tail);
  // The head-to-head mark stands under "ScDir" (column 49).
  const size_t heads = tail.find("COD.G.");
  const size_t mark = tail.find(" 2         1-");
  EXPECT_EQ(tail.substr(heads + 46, 5), "ScDir");
  EXPECT_EQ(tail[mark + 48], '2');
  // Six comparisons, each closed by its line of "*".
  size_t count = 0;
  for (size_t at = 0;
       (at = tail.find(std::string(79, '*'), at)) != std::string::npos;
       at += 79) {
    ++count;
  }
  EXPECT_EQ(count, 6u);
}

TEST_F(StandingsOutputTest, ScreenDetailPassShowsEachKeptComparison) {
  TestGroup tg = testing::fourOnOneKey();
  tg.g.totalRounds = 3;
  install(w, tg);
  // Screen; a key after the standings; yes to viewing the ties.
  run("6\rCV S");
  EXPECT_EQ(
      w.row(7).substr(1, 61),
      platform::cp437(
          "INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N° 2 SUL N°  1 "))
      << w.screen();
  EXPECT_EQ(w.row(8).substr(2, 31), "CLASSIFICA  1 IMMISS. 2  COGNOM");
  EXPECT_EQ(w.row(10).substr(2, 49),
            " 2         1-" + std::string(32, ' ') + "   2");
  EXPECT_EQ(w.row(13).substr(2, 22), "CLASSIFICA  2 IMMISS. ");
  EXPECT_EQ(w.row(15).substr(2, 49),
            " 1         2-" + std::string(32, ' ') + "   0");
  EXPECT_EQ(w.row(21).substr(1, 14), "SCONTRO DIRETT");
  // The next key shows the second comparison: rows 1 and 3.
  run("6\rCV S ");
  EXPECT_EQ(w.row(8).substr(2, 22), "CLASSIFICA  1 IMMISS. ");
  EXPECT_EQ(w.row(13).substr(2, 24), "CLASSIFICA  3 IMMISS. 3 ");
  EXPECT_NE(w.row(7).find("NON INVERTE!!"), std::string::npos) << w.screen();
}

// The closing prints after the last round: the tie question stands alone
// on its row, not over the end of the question before it.
TEST_F(StandingsOutputTest, ClosingPrintsAskTheTieQuestionOnAClearRow) {
  TestGroup tg(4, 'S');
  tg.g.totalRounds = 3;
  tg.addRound({{1, 2, '1'}, {3, 4, '1'}});
  tg.addRound({{1, 3, 'X'}, {2, 4, 'X'}});
  // The last round has all its results but is left unclosed, so that the keys below close it.
  // Players 1 and 4 then both have 3 points and BU. 9 (1 + 5 + 3 each), and this tie is what
  // brings up the question.
  tg.addRound({{1, 4, '2'}, {2, 3, '2'}}, true, false);
  install(w, tg);
  run("5\rNS");  // the last round closed: no rating run, the closing prints
  ASSERT_NE(printed().find("CLASSIFICA FINALE"), std::string::npos);
  // Comparing the full 80 columns, frame included (1 + 18 + 39 + 21 + 1), makes leftovers of an
  // earlier question fail the test.
  EXPECT_EQ(row(22), "\u2551" + std::string(18, ' ') +
                         " VUOI STAMPARE TUTTI I RISULTATI PARI ?" +
                         std::string(21, ' ') + "\u2551")
      << w.screen();
}

TEST_F(StandingsOutputTest, TieQuestionAnsweredNoPrintsNoDetails) {
  TestGroup tg(4, 'S');
  tg.g.totalRounds = 3;
  // Without results all four stand at 0 points and 0 BU., so there are ties to ask about.
  tg.addRound({{1, 2, '-'}, {3, 4, '-'}}, false, false);
  install(w, tg);
  run("6\rCSNN");
  EXPECT_EQ(printed().find("CLASSIFICA  1 IMMISS."), std::string::npos);
  // This guards the check above, which an empty printout would also pass.
  EXPECT_NE(printed().find("\x12 1 0001"), std::string::npos);
}

// A screen of 20 lines, a key, the heading again and the 21st line.
TEST_F(StandingsOutputTest, ScreenStandingsOfTwentyOnePlayers) {
  testing::openTournament(w);
  for (int k = 13; k <= 21; ++k)
    w.writeRecord("NOMI.T1", 80, k, testing::entryRecord(k));
  TestGroup tg(21, 'S');
  tg.g.totalRounds = 5;
  std::vector<TestBoard> boards;
  for (int b = 1; b <= 10; ++b) boards.push_back({2 * b - 1, 2 * b, '1'});
  // With 21 players the number 22 is the bye, which gives the odd player a board.
  boards.push_back({21, 22, '1'});
  tg.addRound(boards);
  install(w, tg);
  run("6\rCV");
  EXPECT_NE(
      row(1).find(
          "PO.TESS. CIRCOLO         ELO*NUOVO CATEGORIA  COGNOME    NOME"),
      std::string::npos)
      << w.screen();
  // Rows 3 to 22 hold the 20 lines of a page, so the 20th place stands on row 22.
  EXPECT_EQ(row(22).substr(69, 3), "20|");
  EXPECT_EQ(row(3).substr(69, 3), " 1|");
  run("6\rCV ");
  EXPECT_EQ(row(3).substr(69, 3), "21|") << w.screen();
  // A blank row 4 shows that the first page was cleared and not just written over.
  EXPECT_EQ(row(4).substr(0, 10), std::string(10, ' '));
}

// All-play-all, four players on one key in a cycle: the screen standings
// come once before the printed ones, and the messages can be printed.
TEST_F(StandingsOutputTest,
       RoundRobinWithThreeOrMoreEqualKeysShowsTheScreenFirst) {
  TestGroup tg = testing::fourInACycle();
  tg.g.totalRounds = 3;
  install(w, tg);
  run("6\rCSN");  // printer, not compact
  EXPECT_NE(row(1).find("PO.TESS."), std::string::npos) << w.screen();
  EXPECT_NE(row(22).find("VUOI VISIONARE TUTTI I RISULTATI PARI ?"),
            std::string::npos)
      << w.screen();
  EXPECT_EQ(printed(), "");
  run("6\rCSN"
      "N"
      "S");
  const std::string bytes = printed();
  EXPECT_NE(bytes.find("\x12 2 0002"), std::string::npos);
  const size_t messages = bytes.find(
      "\x1b"
      "EIl GIOCATORE N. 2 BIANCHI     LUIGI     RIS.  2 PRECEDE \r\n");
  ASSERT_NE(messages, std::string::npos) << platform::toUtf8(bytes);
  EXPECT_NE(bytes.find("NELLO SCONTRO DIRETTO ha VINTO!!\r\n\r\n" +
                       std::string(79, '=') +
                       "\r\n\x1b"
                       "F"),
            std::string::npos);
}

TEST(StandingsOutputBytesTest, HeadingCentresEachLineInDoubleWidth) {
  // The blanks are 40 minus the length: 38 for AB, 36 for CITY, 17 for the date.
  EXPECT_EQ(tournamentHeadingBytes("AB", "CITY", "*DATA G/M/A 01/01/1996*"),
            "\x1b"
            "E" +
                std::string(38, ' ') +
                "\x0e"
                "AB\x14\r\n" +
                std::string(36, ' ') +
                "\x0e"
                "CITY\x14\r\n" +
                std::string(17, ' ') + "\x0e*DATA G/M/A 01/01/1996*\x14\r\n");
  // A name longer than 40 characters gets no blanks in front.
  EXPECT_EQ(tournamentHeadingBytes(std::string(45, 'X'), "", "").substr(0, 3),
            "\x1b"
            "E\x0e");
}

}  // namespace
}  // namespace rounds
