/*
 * Runs the sorts and lists of players over a small tournament that the fixture writes to test
 * files, then compares record orders, screen rows and printed bytes with exact text. Keys are
 * scripted before a list starts, because the list reads them while it runs. A list that still
 * wants a key when the script is empty throws KeyScriptExhausted, and tests use that to stop at a
 * chosen moment and look at the screen. PagedListTest reuses the fixture with a list one line
 * longer than a page.
 */
#include "setup/player_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/borventa.h"
#include "setup/setup_menus.h"

namespace setup {
namespace {

using platform::padRight;
using platform::testing::TestWorld;
using tournament_files::NameSortEntry;
using tournament_files::PlayerEntry;

// The fields are text because they go into the entry record unchanged: a card number comes already
// right-justified in five places ("  101"), and code is the category digit, with "5" listed as
// PROVINCIALI.
struct Player {
  std::string surname, firstName, club, card, rating, code;
};

class PlayerListsTest : public ::testing::Test {
 protected:
  PlayerListsTest() : b(w.platform) {
    b.screen.initCommonConstants();
    b.tournament.chooseTournament(".AB");
    // 26 + 26 + 8 + 5 characters make the 65 of the record, CR LF included. The date 05041996 is
    // printed as 05/04/1996.
    w.writeRecord("DATI.AB", 65, 1,
                  padRight("TORNEO DI PROVA", 26) + padRight("BORGOVERDE", 26) +
                      "05041996" + "00 \r\n");
    b.tournament.openEntryFile();
    b.tournament.openDataFile();
    // The files were opened directly, so the flag that marks the tournament as open is set by
    // hand.
    b.tournamentOpen = true;
  }

  // Writes players[i] as record i + 1, with the same number as its order of entry. The total
  // stands only in the first record: three players give "3  " there and an empty text in the other
  // two. An empty vector writes nothing, not even a total.
  void enter(const std::vector<Player>& players) {
    for (size_t i = 0; i < players.size(); ++i) {
      const Player& p = players[i];
      PlayerEntry e{
          p.surname,
          p.firstName,
          p.club,
          p.card,
          p.rating,
          p.code,
          "",
          platform::intField(static_cast<long>(i + 1), 3),
          i == 0 ? platform::padRight(std::to_string(players.size()), 3) : "",
          ""};
      b.tournament.writeEntryRecord(static_cast<int>(i + 1),
                                    tournament_files::buildPlayerEntry(e));
    }
  }

  std::vector<int> order(const std::vector<NameSortEntry>& sorted) {
    std::vector<int> records;
    for (const NameSortEntry& e : sorted) records.push_back(e.record);
    return records;
  }

  // Must stay ahead of b: members are built in the order of their declaration, and b is
  // constructed from w.platform.
  TestWorld w;
  Borventa b;
};

TEST_F(PlayerListsTest, SortByNameAndByClubFromThePlayerFile) {
  enter({{"ROSSI", "MARIO", "C.D. OLMI", "  101", "1500", "5"},
         {"ROSA", "ZENO", "A.D. FONTE", "  102", "1600", "4"},
         {"ROS", "ALDO", "C.D. OLMI", "  103", "1700", "4"},
         {"ROSA", "ADA", "B.D. PIAZZA", "  104", "1800", "3"},
         {"*ESCLUSO", "", "", "", "", "0"}});
  // Record 5, with its starred surname and category 0, is in neither order. The equal surnames of
  // records 4 and 2 are parted by first name, ADA before ZENO; within C.D. OLMI, ROS comes before
  // ROSSI.
  EXPECT_EQ(order(sortPlayersByName(b)), (std::vector<int>{3, 4, 2, 1}));
  EXPECT_EQ(order(sortPlayersByClub(b)), (std::vector<int>{2, 4, 3, 1}));
  // After the sorts the work file holds 200 records of three blanks and CR LF, with no record
  // number left in it.
  std::string blank;
  for (int r = 0; r < 200; ++r) blank += "   \r\n";
  EXPECT_EQ(w.fileBytes("sortnom.AB"), blank);
}

TEST_F(PlayerListsTest, ListLineHasItsColumns) {
  PlayerEntry e{"BIANCHETTONI",
                "MASSIMILIANO",
                "CIRCOLO DAMISTICO LUCERNA",
                " 7342",
                "2290",
                "6",
                "ASSO",
                "  7",
                "",
                ""};
  // The entry number 7 comes first, the line number 12 second. The first name is cut to 11
  // characters and the club to 20, while the surname just fits its 12; category 6 reads ASSOLUTO.
  EXPECT_EQ(formatListLine(b, e, 12),
            "  7  12  7342 BIANCHETTONI MASSIMILIAN CIRCOLO DAMISTICO LU"
            "  ASSOLUTO      2290");
  e.categoryCode = "0";
  // Category 0 leaves blanks in the column that starts right after the club.
  EXPECT_EQ(formatListLine(b, e, 1).substr(59, 13), std::string(13, ' '));
}

TEST_F(PlayerListsTest, AlphabeticalListOnThePrinter) {
  enter({{"ROSSI", "MARIO", "C.D. OLMI", "  101", "1500", "5"},
         {"ALBERANI", "GIULIO", "C.D. FONTE", " 2345", "2385", "1"}});
  w.typeKeys("SS");  // printer, by surname
  showAlphabeticalList(b);
  // The escape byte and its letter are separate literals because a hexadecimal escape takes in all
  // the hex digits that follow it, and E and F are hex digits.
  const std::string bold =
                        "\x1b"
                        "E",
                    unbold =
                        "\x1b"
                        "F",
                    wide = "\x0e", narrow = "\x14";
  const std::string expected =
      std::string(25, ' ') + bold + wide + "TORNEO DI PROVA" + narrow + "\r\n" +
      std::string(30, ' ') + wide + "BORGOVERDE" + narrow + "\r\n" +
      std::string(27, ' ') + "DATA GG/MM/AAAA - 05/04/1996\r\n" + "  " + wide +
      "LISTA GIOCATORI IN ORDINE ALFABETICO :" + narrow + "\r\n" +
      std::string(79, '*') + "\r\n" + bold +
      "IMM  NU. TESS.  COGNOME       NOME        CIRCOLO            "
      "CATEGORIA     ELO" +
      unbold + "\r\n" + std::string(79, '=') + "\r\n" +
      "  2   1  2345 ALBERANI     GIULIO      C.D. FONTE            "
      "MAESTRI       2385\r\n"
      "  1   2   101 ROSSI        MARIO       C.D. OLMI             "
      "PROVINCIALI   1500\r\n";
  EXPECT_EQ(w.printer.bytes(), expected);
}

TEST_F(PlayerListsTest, AlphabeticalListOnTheScreen) {
  enter({{"ROSSI", "MARIO", "C.D. OLMI", "  101", "1500", "5"},
         {"ALBERANI", "GIULIO", "C.D. FONTE", " 2345", "2385", "1"},
         {"ROSSI", "ADA", "A.D. OLMI", "  102", "1400", "6"}});
  struct Case {
    const char* keys;
    std::vector<std::string> lines;  // rows 4.. from column 2, 38 columns
  } cases[] = {
      {"VS",  // by surname and first name
       {"  2   1  2345 ALBERANI     GIULIO     ",
        "  3   2   102 ROSSI        ADA        ",
        "  1   3   101 ROSSI        MARIO      "}},
      {"VN",  // by club
       {"  3   1   102 ROSSI        ADA        ",
        "  2   2  2345 ALBERANI     GIULIO     ",
        "  1   3   101 ROSSI        MARIO      "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    w.typeKeys(c.keys);
    // The list stops at its closing Enter.
    EXPECT_THROW(showAlphabeticalList(b), platform::KeyScriptExhausted);
    EXPECT_EQ(w.row(1).substr(1, 25), "LISTA GIOCATORI IN ORDINE");
    EXPECT_EQ(w.row(1).substr(45, 29), "ALFABETICO IMMESSI NEL TORNEO");
    EXPECT_EQ(w.row(2).find("CATEGORIA"), std::string::npos);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // These 38 characters end with the first name, so the club is not compared. The row order
      // alone shows the sort by club: A.D. OLMI, C.D. FONTE, C.D. OLMI.
      EXPECT_EQ(w.row(4 + static_cast<int>(i)).substr(1, 38), c.lines[i]);
    }
  }
}

class PagedListTest : public PlayerListsTest {
 protected:
  PagedListTest() {
    std::vector<Player> players;
    // 21 players are one more than the 20 lines of a page, which fill rows 4 to 23.
    for (int i = 1; i <= 21; ++i) {
      players.push_back({"SOCIO" + std::to_string(i), "NOME", "CLUB",
                         platform::intField(i, 5), "1500", "5"});
    }
    enter(players);
  }
  // Runs the entry-order list until the key script runs out.
  void listUntilTheScriptEnds(std::string_view keys) {
    w.typeKeys(keys);
    EXPECT_THROW(showPlayerList(b), platform::KeyScriptExhausted);
  }
};

TEST_F(PagedListTest, FirstPageHoldsTwentyLinesThenWaitsForAKey) {
  listUntilTheScriptEnds("V");
  EXPECT_EQ(platform::trimRight(w.row(1)).substr(39),
            "LISTA GIOCATORI IMMESSI NEL TORNEO");
  EXPECT_EQ(w.row(3).substr(1, 78), std::string(78, '='));
  EXPECT_EQ(w.row(4).substr(1, 26), "  1   1     1 SOCIO1      ");
  EXPECT_EQ(w.row(23).substr(1, 26), " 20  20    20 SOCIO20     ");
  EXPECT_EQ(w.row(4).substr(59, 21), "   PROVINCIALI   1500");
}

TEST_F(PagedListTest, TheTwentyFirstLineComesAfterAKey) {
  listUntilTheScriptEnds("V ");
  EXPECT_EQ(w.row(4).substr(1, 26), " 21  21    21 SOCIO21     ");
  // Row 5 held SOCIO2 on the first page, so a blank row shows that the page was cleared.
  EXPECT_EQ(platform::trim(w.row(5)), "");
}

TEST_F(PlayerListsTest, EmptyTournamentShowsTheHeadingAndWaitsForEnter) {
  enter({});
  // The call above wrote no record, so record 1 is supplied here as a new entry without a player.
  w.writeRecord("NOMI.AB", 80, 1, tournament_files::newEntryRecord(1));
  w.typeKeys("V\r");
  showPlayerList(b);
  // Both keys were taken: V for the screen and the closing Enter.
  EXPECT_EQ(w.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace setup
