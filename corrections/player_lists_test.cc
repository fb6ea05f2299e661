// The player lists of the corrections program.
#include <gtest/gtest.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"
#include "tournament_files/entry_format.h"

namespace corrections {
namespace {

using platform::cp437;
using platform::padRight;

// Each test builds a group, changes stored records where it needs to, types keys through the menus
// and runs until the keys are used up. The run therefore stops where the program waits for the
// next key, and the screen rows, the printed bytes or the work file are checked in that state.
// Record changes come after groupOf and before the run that reads them.
class PlayerListsTest : public testing::FendolisTest {
 protected:
  // Reads the entry, changes the one character at offset 60 and writes the whole 80 bytes back, so
  // the other fields stay as they were.
  void setCategoryCode(int entry, char code) {
    std::string r = w.record("NOMI.T1", 80, entry);
    r[60] = code;
    w.writeRecord("NOMI.T1", 80, entry, r);
  }
};

TEST_F(PlayerListsTest, GroupListFillsTwentyOneRowsThenWaits) {
  struct Case {
    int n;
    bool secondPage;
  } const cases[] = {{21, false}, {22, true}};
  // With 21 players the keys run out at the wait after the list; with 22 they run out at the page
  // end, and a second run adds a space to pass it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    groupOf(c.n);
    w.typeKeys(choose(1) + "3\rVN");
    EXPECT_FALSE(runUntilKeysEnd());
    if (!c.secondPage) {
      // Row 23 is 3 + 20, the last of the page. Offset 1 in the text is screen column 2.
      EXPECT_EQ(row(23).substr(1, 4), " 21 ");
      EXPECT_EQ(row(1).substr(1, 3), "IM.");
    } else {
      // The key after the 21st line: the 22nd alone under the heading.
      w.typeKeys(choose(1) + "3\rVN ");
      EXPECT_FALSE(runUntilKeysEnd());
      EXPECT_EQ(row(1).substr(1, 3), "IM.");
      // Entry number 22, position 22, a blank and the first digit of the card number.
      EXPECT_EQ(row(3).substr(1, 8), " 22 22 1");
      EXPECT_EQ(row(4).substr(1, 20), std::string(20, ' '));
    }
  }
}

TEST_F(PlayerListsTest, GroupListLineOnScreen) {
  groupOf(4);
  // Code 6 is the highest that has a category name, here ESORDIENTI.
  setCategoryCode(2, '6');
  w.typeKeys(choose(1) + "3\rVN");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(1),
            padRight(cp437(" IM.  N°  TESS.   COGNOME   NOME           CIRCOLO "
                           "           CATEGORIA   ELO"),
                     80));
  EXPECT_EQ(row(2), std::string(80, '='));
  EXPECT_EQ(row(4), "   2  2 10002 BIANCHI       LUIGI       " +
                        padRight("CIRCOLO DAMA ROMA", 21) +
                        "  ESORDIENTI  1520 ");
}

TEST_F(PlayerListsTest, GroupListOnPaperByteForByte) {
  groupOf(2);
  // Code 0 has no name, so player 1's category is expected as eleven blanks.
  setCategoryCode(1, '0');
  // Record 1 holds the count and the odd flag as the set-up writes them;
  // player 2 has a new rating from the rating run.
  std::string p1 = playerRecord(1);
  p1.replace(57, 5, "  20 ");
  w.writeRecord("TMAES.T1", 64, 1, p1);
  std::string p2 = playerRecord(2);
  p2.replace(57, 5, " 1612");
  w.writeRecord("TMAES.T1", 64, 2, p2);
  w.typeKeys(choose(1) + "3\rSN");
  EXPECT_FALSE(runUntilKeysEnd());
  // Written as bytes and not through the program's constants, so a changed constant makes the
  // comparison fail.
  const std::string wide = "\x0e", narrow = "\x14";
  const std::string lead(12, ' ');
  // The whole output is compared, so an extra or missing line fails too. Player 1's count of 2
  // must not appear as a new rating, while player 2's 1612 must.
  EXPECT_EQ(w.printer.bytes(),
            lead + bold + wide + padRight("TORNEO DI PROVA", 26) + narrow +
                unbold + "\r\n" + lead + bold + wide + padRight("ROMA", 26) +
                narrow + unbold + "\r\n" + bold +
                "  LISTA GIOCATORI CATEGORIA :" + wide + "MAESTRI    " +
                narrow + unbold + "\r\n" +
                " NU  TESS. COGNOME    NOME           CIRCOLO             "
                "CATEGORIA   ELO NUOVO\r\n" +
                std::string(79, '=') + "\r\n" +
                "  1 10001 ROSSI        MARIO       CIRCOLO DAMA ROMA    " +
                "  " + std::string(11, ' ') + " 1510      \r\n" +
                "  2 10002 BIANCHI      LUIGI       CIRCOLO DAMA ROMA    " +
                "  MAESTRI     1520  1612\r\n");
}

TEST_F(PlayerListsTest, AlphabeticalListOfAllEnteredPlayers) {
  groupOf(4);
  w.typeKeys(choose(1) + "3\rVS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(1).substr(1, 25), "LISTA GIOCATORI IN ORDINE");
  EXPECT_EQ(row(2).substr(1, 40),
            cp437("IM. N°  COGNOME      NOME        CIRCOLO"));
  // Twelve entered players in order of surname: BIANCHI first, VERDI last.
  EXPECT_EQ(row(4).substr(1, 26), "  2   1 10002 BIANCHI     ");
  // Row 15 is 4 + 11, the twelfth line. The entry keeps its own number 3 beside its place 12 in
  // the order.
  EXPECT_EQ(row(15).substr(1, 26), "  3  12 10003 VERDI       ");
  EXPECT_NE(row(4).find("MAESTRI"), std::string::npos);
  EXPECT_EQ(w.fileBytes("sortnom.T1").size(), 200u * 5u);
}

TEST_F(PlayerListsTest, AlphabeticalListOnPaperOpensWithTheTournament) {
  groupOf(4);
  w.typeKeys(choose(1) + "3\rSS");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string wide = "\x0e", narrow = "\x14";
  // The blanks before the name and the city are 40 less the length of the text: 40 - 15 = 25 and
  // 40 - 4 = 36.
  const std::string heading =
      std::string(25, ' ') + bold + wide + "TORNEO DI PROVA" + narrow + "\r\n" +
      std::string(36, ' ') + wide + "ROMA" + narrow + "\r\n" +
      std::string(29, ' ') + "DATA GG/MM/AA - 01/02/96\r\n" + "  " + wide +
      "LISTA GIOCATORI IN ORDINE ALFABETICO :" + narrow + "\r\n";
  EXPECT_EQ(w.printer.bytes().substr(0, heading.size()), heading);
  // Twelve entered players in order of surname, one line each.
  EXPECT_NE(w.printer.bytes().find("BIANCHI"), std::string::npos);
}

}  // namespace
}  // namespace corrections
