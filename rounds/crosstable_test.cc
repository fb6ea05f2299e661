// The crosstable, the progressive scores and the pairings report as the
// arbiter gets them from the prints menu, on one small finished tournament.
#include "rounds/crosstable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/testing/group_fixture.h"
#include "rounds/testing/tournament_fixture.h"

namespace rounds {
namespace {

using platform::testing::TestWorld;
using testing::install;
using testing::smallTournament;
using testing::TestBoard;
using testing::TestGroup;

class PrintsTest : public testing::GroupPrintsRun {
 protected:
  // Opens item 6 and types `keys` there.
  void runPrints(const std::string& keys) { runGroup("6\r" + keys); }
};

const std::string& kHeading = testing::kPrintedHeading;

// The printed officials' block of round 3 with the officials given (the
// third and fourth arbiters empty).
std::string arbitersBlock(const std::string& number, const std::string& place,
                          const std::string& director, const std::string& first,
                          const std::string& second) {
  const std::string bold = std::string("\x1b") + "E";
  const std::string unbold = std::string("\x1b") + "F";
  // The wording is the one for a current round other than 8, and the empty third and fourth
  // arbiters leave their line with its labels alone.
  return "  N\xf8 GARA " + number + " INTERREGIONALE LOCALITA' " + place +
         "\r\n\r\n" + bold + "IL DIRETTORE DI GARA.. SIGNOR " + director +
         unbold + "\r\n" + " ARBITRI.. SIGNOR " + first + " * SIGNOR " +
         second + "\r\n" + " SIGNOR  * SIGNOR \r\n\r\n" +
         "Il DIRETTORE DI GARA.. SIGNOR  " + std::string(44, '.') + "\r\n\r\n" +
         "GLI ARBITRI.. SIGNOR " + std::string(67, '.') + "\r\n\r\n";
}

std::string tableHeading(const std::string& title) {
  return "\x1b"
         "ECATEG.: \x0eMAESTRI    \x14\x1b"
         "F\r\n" +
         std::string(79, '=') + "\r\n" +
         "\x1b"
         "E\x0eTURNO N\xf8 3\x14" +
         std::string(26, ' ') + title +
         "\x1b"
         "F  T U R N I\r\n"
         "TES.  CIRCOLO          COGNOME NOME      \r\n" +
         std::string(79, '=') + "\r\n";
}

TEST_F(PrintsTest, ProgressiveScoresPrintedByteForByte) {
  install(w, smallTournament());
  // P opens the progressive scores, S chooses the printer and N refuses the compact form.
  runPrints("PSN");
  // Player 5 rests in round 1 (the white of the bye board: "R"); the black
  // of the last real board is marked "■" in each round.
  const std::string want =
      kHeading + tableHeading("PUNTEGGI PROGRESSIVI") +
      "10001 CIRCOLO DAMA  ROSSI      MARIO     1|  2   4   5 \r\n"
      "10002 CIRCOLO DAMA  BIANCHI    LUIGI     2|  0   1\xfe  1 \r\n"
      "10003 CIRCOLO DAMA  VERDI      ANNA      3|  1   1   3R\r\n"
      "10004 CIRCOLO DAMA  NERI       PAOLO     4|  1\xfe  3R  5\xfe\r\n"
      "10005 CIRCOLO DAMA  GIALLI     SARA      5|  2R  3   4 \r\n" +
      std::string(79, '*') + "\r\n";
  EXPECT_EQ(printed(), want) << platform::toUtf8(printed());
}

TEST_F(PrintsTest, PairingsReportPrintedByteForByteWithTheArbiters) {
  install(w, smallTournament());
  // T is the crosstable, which on the printer becomes the pairings report. S takes the printer, N
  // the normal size and the last S wants the arbiters block.
  runPrints("TSNS");
  const std::string want =
      tableHeading("A B B I N A M E N T I") +
      "0001 CIRCOLO DAMA RO ROSSI     MARIO      1| 2\xfe  3   5\xfe \r\n"
      "0002 CIRCOLO DAMA RO BIANCHI   LUIGI      2| 1   5   4\xfe \r\n"
      "0003 CIRCOLO DAMA RO VERDI     ANNA       3| 4\xfe  1\xfe  6\xfe \r\n"
      "0004 CIRCOLO DAMA RO NERI      PAOLO      4| 3   6\xfe  2  \r\n"
      "0005 CIRCOLO DAMA RO GIALLI    SARA       5| 6\xfe  2\xfe  1  \r\n" +
      std::string(79, '*') + "\r\n" +
      arbitersBlock("123", "ROMA", "ROSSI", "BIANCHI", "VERDI");
  EXPECT_EQ(printed(), want) << platform::toUtf8(printed());
}

TEST_F(PrintsTest, ArbitersBlockWithoutTheOfficialsFilePrintsEmptyLines) {
  install(w, smallTournament());
  w.removeFile("ARBITRI.T1");
  runPrints("TSNS");
  const std::string block = arbitersBlock("", "", "", "", "");
  const std::string bytes = printed();
  ASSERT_GE(bytes.size(), block.size());
  EXPECT_EQ(bytes.substr(bytes.size() - block.size()), block)
      << platform::toUtf8(bytes);
  EXPECT_NE(w.row(24).find("* FILE ARBITRI.T1 MANCANTE"), std::string::npos)
      << w.screen();
}

TEST_F(PrintsTest, CompactPairingsReportCarriesTheProgressiveScores) {
  install(w, smallTournament(/*lastRoundOpen=*/true));
  runPrints("TSSN");
  const std::string bytes = printed();
  const std::string head =
      "\x1b"
      "E CATEG.\x0eMAESTRI    \x14   ABBINAMENTI TURNI N\xf8"
      "3"
      "    PUNTEGGI TURNI N\xb0 2\r\n";
  ASSERT_GE(bytes.size(), head.size());
  // The pairings reach round 3, the scores the last closed round, 2.
  EXPECT_EQ(
      bytes.substr(0, bytes.find("\r\n") + 2),
      platform::cp437("\x1b"
                      "E CATEG.\x0eMAESTRI    \x14   ABBINAMENTI TURNI N°3"
                      "    PUNTEGGI TURNI N° 2\r\n"));
  // Player 1's line: pairing cells, blanks to position 80, the bar, his
  // running totals, the open last round blank.
  std::string line1 =
      "\x0f"
      "0001 CIRCOLO DAMA RO \x12ROSSI     MARIO    \x0f 1| 2\xfe  3   5\xfe ";
  line1 += std::string(80 - line1.size(), ' ');
  line1 += " \xb3  1|  2   4     \x12\r\n";
  EXPECT_NE(bytes.find(line1), std::string::npos) << platform::toUtf8(bytes);
}

TEST_F(PrintsTest, AfterACompactReportKPrintsWithoutAQuestion) {
  install(w, smallTournament());
  // The first report leaves the print size at normal again. K therefore prints at once in the
  // normal form, and the N after it answers the arbiters question, not one about the output.
  runPrints(
      "TSSN"
      "6\rKN");
  const std::string bytes = printed();
  const size_t normal = bytes.find("A B B I N A M E N T I");
  ASSERT_NE(normal, std::string::npos);
  EXPECT_NE(bytes.find("PUNTEGGI PROGRESSIVI"), std::string::npos);
  // Both reports are in the same printer output, the compact one first.
  EXPECT_LT(bytes.find("ABBINAMENTI TURNI"), normal);
}

// The compact answer given at the round sheet steers K later on, until
// another group is chosen.
TEST_F(PrintsTest, CompactSheetSettingStaysUntilAnotherGroupIsChosen) {
  const struct {
    const char* keys;  // after the compact sheet of group 1
    bool compactReport;
  } cases[] = {
      // K takes the compact branch: the question, then the compact report.
      {"6\rKSSN", true},
      // Group 1 chosen again: the setting is normal, K prints at once.
      {"11\r1\r6\rKN", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestWorld fresh{"CALMIRET"};
    fresh.registry.add("calmiret", runCalmiret);
    install(fresh, smallTournament());
    fresh.typeKeys(toGroupItem(kPrintRound) + "SS " + c.keys);
    fresh.runToEnd("calmiret");
    const std::string bytes = fresh.printer.bytes();
    const size_t sheet = bytes.find("DAMI.PU.");
    ASSERT_NE(sheet, std::string::npos);
    const std::string after = bytes.substr(sheet);
    EXPECT_EQ(after.find("ABBINAMENTI TURNI N") != std::string::npos,
              c.compactReport)
        << platform::toUtf8(after);
    EXPECT_EQ(after.find("PUNTEGGI PROGRESSIVI") != std::string::npos,
              !c.compactReport);
  }
}

TEST_F(PrintsTest, OpenLastRoundLeavesItsProgressiveCellBlank) {
  install(w, smallTournament(/*lastRoundOpen=*/true));
  // Round 3 is still open, so its cell is four blanks behind the totals 2 and 4. The compact
  // report of the same tournament shows the 5.
  runPrints("PSN");
  EXPECT_NE(printed().find("ROSSI      MARIO     1|  2   4     \r\n"),
            std::string::npos)
      << platform::toUtf8(printed());
}

// X answered with "V": the standings on the screen, then the progressive
// scores and the report on the printer, the cells without their blanks.
TEST_F(PrintsTest, CompletePrintAfterScreenStandings) {
  install(w, smallTournament());
  // V sends the standings to the screen, the blank leaves that screen and N refuses the arbiters
  // block.
  runPrints("XV N");
  const std::string bytes = printed();
  EXPECT_EQ(bytes.find("CLASSIFICA"), std::string::npos);
  // The answer "V" is still in force for the cells, so they are three characters wide where the
  // printer choice gives four.
  EXPECT_NE(bytes.find("ROSSI      MARIO     1| 2  4  5 \r\n"),
            std::string::npos)
      << platform::toUtf8(bytes);
  EXPECT_NE(bytes.find("A B B I N A M E N T I"), std::string::npos);
}

TEST_F(PrintsTest, CrosstableOnTheScreen) {
  install(w, smallTournament());
  // No key follows the V, so the run stops while the table waits and its rows are still on the
  // screen.
  runPrints("TV");
  // Row 3 is the first player's, below two heading rows. The columns before the cells take 43, a
  // blank and three cells make 56, and 24 blanks fill the 80.
  EXPECT_EQ(platform::toUtf8(w.row(3)),
            "0001 CIRCOLO DAMA RO ROSSI      MARIO     1  2■  3   5■ " +
                std::string(24, ' '));
  EXPECT_NE(platform::toUtf8(w.row(1)).find("T U R N I  P R O G R E S S I V I"),
            std::string::npos);
}

// Works on the builders alone, with records made in memory and no program run.
TEST(CrosstableTest, ArbitersLevelAndWithdrawalCell) {
  Officials o{"ROMA", "7", "DIR", {"A", "B", "C", "D"}};
  EXPECT_NE(arbitersBlockBytes(o, '8').find("7 NAZIONALE LOCALITA'"),
            std::string::npos);
  EXPECT_NE(arbitersBlockBytes(o, '7').find("7 INTERREGIONALE LOCALITA'"),
            std::string::npos);
  TestGroup tg(4, 'S');
  tg.addRound({{1, 2, '1'}, {3, 4, '1'}});
  tg.addRound({{1, 3, '-'}, {2, 4, '-'}}, false, false);
  // Replaces player 4's slot of round 2: "RIT" stands for the opponent, then come the colour and
  // the result, both "-".
  tg.setSlotText(4, 2, "RIT--");
  // In round 1 player 4 is the second on his board and has no mark, so "N" is his colour. In round
  // 2 the "-" is not "N" and brings the mark.
  EXPECT_EQ(pairingCells(tg.g, 4), " 3  IT\xfe ");
}

}  // namespace
}  // namespace rounds
