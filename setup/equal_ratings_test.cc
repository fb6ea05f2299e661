// Equal ratings at the borders of the rating groups: the players collected
// around a border, the borders examined, and the draw as the arbiter makes
// it from the composition of the rating groups.
#include "setup/equal_ratings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/group_size_format.h"

namespace setup {
namespace {

using platform::padRight;
using platform::spaces;

std::vector<SortedPlayer> listOf(const std::vector<int>& ratings) {
  std::vector<SortedPlayer> list(ratings.size() + 1);
  for (size_t i = 0; i < ratings.size(); ++i)
    list[i + 1] = {static_cast<int>(i) + 11, ratings[i]};
  return list;
}

TEST(EqualRatingsTest, TiesCollectedAroundABorder) {
  struct Case {
    std::vector<int> ratings;
    int last;
    std::vector<int> positions;
    int above;
  } const cases[] = {
      {{1900, 1850, 1800, 1800, 1700}, 3, {3, 4}, 1},
      {{1900, 1800, 1800, 1800, 1800, 1700}, 3, {2, 3, 4, 5}, 2},
      {{1900, 1850, 1800, 1700}, 2, {}, 0},
      {{1800, 1800}, 2, {}, 0},  // the end of the rated players
      {{1800, 1800}, 0, {}, 0},  // an empty first group
      {std::vector<int>(12, 1500),
       6,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       6},
  };
  for (const Case& c : cases) {
    TiedBorder tie = collectTies(listOf(c.ratings),
                                 static_cast<int>(c.ratings.size()), c.last);
    std::vector<int> positions;
    for (const TiedPlayer& t : tie.rows) {
      positions.push_back(t.position);
      EXPECT_EQ(t.record, t.position + 10);
    }
    EXPECT_EQ(positions, c.positions) << c.last;
    EXPECT_EQ(tie.above, c.above);
    EXPECT_EQ(tie.below, static_cast<int>(c.positions.size()) - c.above);
  }
}

TEST(EqualRatingsTest, BordersExamined) {
  auto lasts = [](std::array<int, 6> sizes, int m) {
    std::vector<int> out;
    for (const GroupBorder& b : examinedBorders(sizes, m))
      out.push_back(b.last);
    return out;
  };
  EXPECT_EQ(lasts({3, 4, 5, 6, 0, 0}, 18), (std::vector<int>{3, 7, 12}));
  // 3^SERIE empty: the third border is not examined.
  EXPECT_EQ(lasts({3, 4, 5, 0, 0, 0}, 12), (std::vector<int>{3, 7}));
  // An empty ASSOLUTO and a border at the last player are passed over.
  EXPECT_EQ(lasts({0, 4, 5, 0, 0, 0}, 9), (std::vector<int>{4}));
  EXPECT_EQ(examinedBorders({0, 4, 5, 0, 0, 0}, 9)[0].upperSlot, 7);
}

class EqualRatingsDrawTest : public BorventaTest {
 protected:
  // Five players 1900, 1850, 1800, 1800, 1700 in groups of 3 and 2 (5 rounds).
  void fivePlayers() {
    enterPlayers({1900, 1850, 1800, 1800, 1700});
    tableRow(5, 5, "03 02 00");
  }
  // Keys up to the print question: 5 rounds, the proposed sizes accepted.
  std::string toPrintQuestion() {
    // After the sizes: the key the program discards, no return to the menu,
    // the sizes confirmed.
    return toMainItem(kRatingGroups) + "2\r5" + std::string(6, '\r') + "xNS";
  }
  // The two small groups registered, double round, Swiss: the three players
  // in 3 rounds (a Swiss group of three has no more), the two in 5; then
  // the program again, ended.
  static std::string buildBoth() {
    return "NS3\rD\rS" + std::string("NS\rD\rS") + "NNNN" + "\r0\r";
  }
};

// Two players tied at 1800 across the ASSOLUTO border: the tie is drawn,
// "2" at the first place, and the player formerly fourth goes to ASSOLUTO;
// the lines and the heading are printed.
TEST_F(EqualRatingsDrawTest, DrawMovesThePlayerBelowUp) {
  fivePlayers();
  w.typeKeys(toPrintQuestion() + "s\r" + " " + "2\r" + "S" + buildBoth());
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.fileBytes("sortelo.AB"), sortRec(1, 1900) + sortRec(2, 1850) +
                                           sortRec(4, 1800) + sortRec(3, 1800) +
                                           sortRec(5, 1700));
  EXPECT_EQ(groupEntries("TASSO", 3), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(groupEntries("T1SER", 2), (std::vector<int>{3, 5}));
  const std::string on = "\x1b"
                         "E"
                         "\x0e",
                    off =
                        "\x1b"
                        "F"
                        "\x14";
  EXPECT_EQ(w.printer.bytes(),
            "           Pos.( 1) 3 " + padRight("P3", 13) + padRight("N3", 13) +
                " Elo..: 1800\r\n" + "           Pos.( 2) 4 " +
                padRight("P4", 13) + padRight("N4", 13) + " Elo..: 1800\r\n" +
                on + "        GIOCATORI CON ELO PARI\r\n" +
                "           Numero - 1- giocatori per Gruppo superiore !!!  "
                "ASSOLUTO   \r\n" +
                "           Numero - 1- giocatori per Gruppo inferore..!!!  "
                "1^SERIE    \r\n" +
                "           Lista  giocatori  interessati  al  sorteggio :" +
                off + "\r\n" + spaces(9) + std::string(59, '=') + "\r\n");
}

// The draw screen and the place question, as the arbiter sees them.
TEST_F(EqualRatingsDrawTest, DrawScreen) {
  fivePlayers();
  w.typeKeys(toPrintQuestion() + "N\r" + " ");
  ASSERT_TRUE(runUntilKeysRunOut());
  auto has = [&](int row, const std::string& text) {
    return rowText(row).find(text) != std::string::npos;
  };
  EXPECT_TRUE(
      has(7, "Numero - 1- giocatori per Gruppo superiore !!!  ASSOLUTO"));
  EXPECT_TRUE(
      has(8, "Numero - 1- giocatori per Gruppo inferore..!!!  1^SERIE"));
  EXPECT_TRUE(has(11, "Pos.( 1) 3 " + padRight("P3", 13) + " " +
                          padRight("N3", 13) + " Elo..: 1800"))
      << w.screen();
  EXPECT_TRUE(has(12, "Pos.( 2) 4 " + padRight("P4", 13) + " " +
                          padRight("N4", 13) + " Elo..: 1800"));
  EXPECT_TRUE(has(21, "POSIZIONE FRA 1 e 2")) << rowText(21);
  EXPECT_TRUE(has(22, "IMMETTERE IL NUM.DEL SORTEGGIATO AL POSTO N°  1 *?"))
      << w.screen();
  EXPECT_EQ(w.printer.bytes(), "");
}

// A place outside p..count and a line that is no number are asked again;
// "N" at the confirmation offers the border again, unchanged in the file.
TEST_F(EqualRatingsDrawTest, WrongPlaceAskedAgainAndDrawNotConfirmed) {
  fivePlayers();
  w.typeKeys(toPrintQuestion() + "x\rN\r" + " " + "3\rA\r0\r2\r" + "N" + " " +
             "1\r" + "S" + buildBoth());
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(groupEntries("TASSO", 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(groupEntries("T1SER", 2), (std::vector<int>{4, 5}));
}

// Twelve players of one rating across the border: all twelve are drawn,
// their list shown ten lines a page.
TEST_F(EqualRatingsDrawTest, MoreThanTenTiedPlayersArePaged) {
  enterPlayers(std::vector<int>(12, 1500));
  tableRow(12, 5, "06 06 00");
  std::string keys = toPrintQuestion() + "N\r" + "k" + " ";
  keys += "12\rk";
  for (int p = 2; p <= 11; ++p) keys += std::to_string(p) + "\rk";
  keys += "k";  // the list of the players drawn, second page
  w.typeKeys(keys);
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(11).find("Pos.( 11) 11"), std::string::npos) << w.screen();
  EXPECT_NE(rowText(12).find("Pos.( 12) 12 P1 "), std::string::npos)
      << w.screen();

  w.typeKeys(keys + "S" + "NS\rS" + "NS\rS" + "NNNN" + "\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(groupEntries("TASSO", 6), (std::vector<int>{12, 2, 3, 4, 5, 6}));
  EXPECT_EQ(groupEntries("T1SER", 6), (std::vector<int>{7, 8, 9, 10, 11, 1}));
}

// No tie at any border: only the print question is asked.
TEST_F(EqualRatingsDrawTest, NoTieOnlyThePrintQuestion) {
  enterPlayers({1900, 1850, 1800, 1750, 1700});
  tableRow(5, 5, "03 02 00");
  w.typeKeys(toPrintQuestion() + "S\r" + buildBoth());
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(groupEntries("TASSO", 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(w.printer.bytes(), "");
  EXPECT_EQ(w.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace setup
