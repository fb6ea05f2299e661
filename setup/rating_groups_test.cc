// The rating groups: the sort by rating, the rounds and the proposed sizes,
// the sizes and their checks, the groups built and the restart, the lists
// in rating order.
#include "setup/rating_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/group_size_format.h"

namespace setup {
namespace {

using platform::padRight;
using platform::spaces;

// A size field typed afresh: the default taken back, then the number.
std::string size(const std::string& value) {
  return platform::testing::end() + "\b\b" + value + "\r";
}

// After the sizes: the key the program discards, no return to the menu,
// the sizes confirmed.
const std::string kSizesAccepted = std::string("x") + "N" + "S";

class RatingGroupsTest : public BorventaTest {
 protected:
  std::string sortRecord(int k) { return w.record("sortelo.AB", 9, k); }
  std::string slot(int s) { return w.record("DATI.AB", 65, s + 1); }
  std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int k = from; from <= to ? k <= to : k >= to; from <= to ? ++k : --k)
      out.push_back(k);
    return out;
  }
};

// The exchange sort, best first; unrated players are left out.
TEST_F(RatingGroupsTest, SortByRating) {
  struct Case {
    std::vector<int> ratings;
    std::vector<int> order;
  } const cases[] = {
      {{1500, 1600, 1500}, {2, 1, 3}},
      {{1500, 1500, 1600}, {3, 2, 1}},
      {{1500, 0, 1600, 0}, {3, 1}},
  };
  for (const Case& c : cases) {
    enterPlayers(c.ratings);
    w.writeFile("sortelo.AB", std::string(90, 'X'));  // an older sort
    w.typeKeys(toMainItem(kRatingGroups) + "1\r0\r0\r");
    ASSERT_EQ(run(), 0);
    std::string expected;
    for (int r : c.order)
      expected += sortRec(r, c.ratings[static_cast<size_t>(r - 1)]);
    EXPECT_EQ(w.fileBytes("sortelo.AB"), expected);
  }
}

// 24 rated players (records 1..24 rated 1001..1024), 6 rounds, the table's
// proposal 10, 08, 06 accepted: the groups are cut from the rating order and
// built; the program then starts again from the tournament code.
TEST_F(RatingGroupsTest, ProposedSizesBuildThreeGroups) {
  std::vector<int> ratings;
  for (int k = 1; k <= 24; ++k) ratings.push_back(1000 + k);
  enterPlayers(ratings);
  tableRow(24, 6, "10 08 06");
  std::string keys = toMainItem(kRatingGroups) + "2\r" + std::string("6") +
                     std::string(6, '\r') + kSizesAccepted + "N\r";
  // The group of six takes 5 rounds: a Swiss group of six has no sixth.
  for (int s = 6; s <= 8; ++s)
    keys += "N" + std::string("S") + (s == 8 ? "5" : "") + "\rS";
  keys += "NNN";
  keys += "\r0\r";  // the program again: the code, then the end
  w.typeKeys(keys);
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(groupEntries("TASSO", 10), range(24, 15));
  EXPECT_EQ(groupEntries("T1SER", 8), range(14, 7));
  EXPECT_EQ(groupEntries("T2SER", 6), range(6, 1));
  EXPECT_EQ(slot(7), padRight("T1SER  80S", 26) + padRight("1^SERIE", 26) +
                         spaces(8) + "61 \r\n");
  EXPECT_FALSE(w.fileExists("T3SER.AB"));
  EXPECT_EQ(w.console.keysLeft(), 0u);
}

// The range of each size is what the groups above leave: with 10 placed,
// the 1^SERIE field takes 0 to 14.
TEST_F(RatingGroupsTest, SizeRangeIsWhatTheGroupsAboveLeave) {
  std::vector<int> ratings(24, 1500);
  enterPlayers(ratings);
  tableRow(24, 6, "10 08 06");
  w.typeKeys(toMainItem(kRatingGroups) + "2\r6\r" + size("15"));
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(24).find("DARE UN VALORE COMPRESO TRA 0, 14"),
            std::string::npos)
      << rowText(24);
  EXPECT_NE(rowText(20).find("RIMANENZA GIOCATORI  14"), std::string::npos)
      << rowText(20);
}

// Sizes adding up to 23 of 24: the totals message; "S" to the return
// question starts the program again without building anything.
TEST_F(RatingGroupsTest, TotalsThatDifferAreRefused) {
  std::vector<int> ratings(24, 1500);
  enterPlayers(ratings);
  w.typeKeys(toMainItem(kRatingGroups) + "2\r5" + size("10") + size("8") +
             size("5") + "\r\r\r");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(24).find("* Totali non corrispondono!! - (Gr1 +Gr2 +Gr3 "
                             "+GR4 +Gr5 +Gr6 #  24)"),
            std::string::npos)
      << rowText(24);

  w.typeKeys(toMainItem(kRatingGroups) + "2\r5" + size("10") + size("8") +
             size("5") + "\r\r\r" + " " + "x" + "S" + "\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(w.fileExists("TASSO.AB"));
  EXPECT_EQ(w.console.keysLeft(), 0u);
}

// Rounds key 4 (after keys outside 3 to 8): every rated player in ASSOLUTO;
// the draw question is asked for the five empty groups too. Two unrated
// players stay out.
TEST_F(RatingGroupsTest, FourRoundsPutEveryoneInTheFirstGroup) {
  enterPlayers({1700, 0, 1600, 1500, 0, 1400, 1300, 1200});
  w.typeKeys(toMainItem(kRatingGroups) + "2\r" + std::string("92x4") +
             std::string(6, '\r') + kSizesAccepted + "N\r" + "NS\rS" + "NNNNN" +
             "\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(groupEntries("TASSO", 6), (std::vector<int>{1, 3, 4, 6, 7, 8}));
  EXPECT_EQ(w.fileBytes("TASSO.AB").size(), 6u * 64u);
  EXPECT_EQ(slot(6).substr(0, 10), "TASSO  60S");
  EXPECT_EQ(slot(6).substr(60, 2), "41");
  EXPECT_EQ(w.console.keysLeft(), 0u);
}

// 100 rated players and more: the sizes show and are typed with three
// digits. With 150 the whole field goes to ASSOLUTO (4 rounds) and shows
// 150; with 200 the sizes 100 and 100 are typed whole.
TEST_F(RatingGroupsTest, SizesOfOneHundredAndMoreShowAndAreTypedWhole) {
  auto typed = [](const std::string& value) {
    return platform::testing::end() + "\b\b\b" + value + "\r";
  };
  const struct {
    int rated;
    std::string sizes;  // keys of the six size fields
    const char* assoluto;
    const char* first;
  } cases[] = {
      {150, std::string(6, '\r'), "150", "  0"},
      {200, typed("100") + typed("100") + std::string(4, '\r'), "100", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rated);
    enterPlayers(std::vector<int>(static_cast<size_t>(c.rated), 1500));
    w.typeKeys(toMainItem(kRatingGroups) + "2\r4");
    ASSERT_TRUE(runUntilKeysRunOut());
    EXPECT_NE(rowText(16).find(std::string("GIOCATORI DEL GRUPPO ASSOLUTO") +
                               std::to_string(c.rated)),
              std::string::npos)
        << w.screen();
    EXPECT_NE(rowText(8).find(std::to_string(c.rated)), std::string::npos)
        << w.screen();

    w.typeKeys(toMainItem(kRatingGroups) + "2\r4" + c.sizes);
    ASSERT_TRUE(runUntilKeysRunOut());
    EXPECT_NE(rowText(16).find(std::string("GIOCATORI DEL GRUPPO ASSOLUTO") +
                               c.assoluto),
              std::string::npos)
        << w.screen();
    EXPECT_NE(rowText(16).find(std::string("GIOCATORI DEL GRUPPO 1 SERIE ") +
                               c.first),
              std::string::npos)
        << w.screen();
    EXPECT_NE(rowText(20).find("RIMANENZA GIOCATORI   0"), std::string::npos)
        << w.screen();
    // The totals agree: the program goes on to the return question.
    EXPECT_EQ(rowText(24).find("Totali"), std::string::npos) << w.screen();
    EXPECT_NE(rowText(22).find("VUOI TORNARE AL MENU"), std::string::npos)
        << w.screen();
  }
}

// A group above 100 is still refused when it is built.
TEST_F(RatingGroupsTest, GroupAboveOneHundredIsRefusedWhenBuilt) {
  enterPlayers(std::vector<int>(150, 1500));
  w.typeKeys(toMainItem(kRatingGroups) + "2\r4" + std::string(6, '\r') +
             kSizesAccepted + "N\r" + "NS");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(24).find("* GRUPPO CON PIU' DI 100 GIOCATORI NON AMMESSO "
                             "!!! *"),
            std::string::npos)
      << w.screen();
  EXPECT_FALSE(w.fileExists("TASSO.AB"));
}

// A group refused to be registered is passed over, its rows too.
TEST_F(RatingGroupsTest, GroupNotRegisteredKeepsItsRows) {
  enterPlayers({1600, 1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700});
  tableRow(10, 5, "05 05 00");
  w.typeKeys(toMainItem(kRatingGroups) + "2\r5" + std::string(6, '\r') +
             kSizesAccepted + "N\r" + "NN" + "NS\rS" + "NNNN" + "\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(w.fileExists("TASSO.AB"));
  EXPECT_EQ(groupEntries("T1SER", 5), range(6, 10));
}

TEST_F(RatingGroupsTest, NoRatedPlayerIsReported) {
  enterPlayers({0, 0});
  w.typeKeys(toMainItem(kRatingGroups) + "2\r");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(24).find("NESSUN GIOCATORE CON ELO"), std::string::npos)
      << rowText(24);
}

// The list by rating shows what the sort of this visit of the menu counted:
// nothing before it, the players best first after it.
TEST_F(RatingGroupsTest, ListInRatingOrder) {
  enterPlayers({1500, 1700, 0, 1600});
  w.typeKeys(toMainItem(kRatingGroups) +
             "1\r0\r");  // sorted in an earlier visit
  w.typeKeys("3\r3\rV");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(rowText(4), "");
  EXPECT_NE(rowText(1).find("LISTA GIOCATORI IMMESSI NEL TORNEO"),
            std::string::npos);

  w.typeKeys(toMainItem(kRatingGroups) + "1\r3\rV");
  ASSERT_TRUE(runUntilKeysRunOut());
  const char* expected[] = {"P2 ", "P4 ", "P1 "};
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(rowText(4 + i).find(expected[i]), std::string::npos)
        << rowText(4 + i);
  EXPECT_EQ(rowText(7), "");
}

// The shipped table proposes, for every number of rated players and 5 to 8
// rounds, sizes that the totals check accepts.
TEST(GroupSizeTableTest, ShippedProposalsAddUp) {
  platform::testing::TestWorld w;
  auto table = w.files.readTable(tournament_files::kGroupSizeTableName);
  ASSERT_TRUE(table.has_value());
  for (int m = 1; m <= tournament_files::kGroupSizeRows; ++m) {
    const std::string row = tournament_files::groupSizeRow(table->substr(
        static_cast<size_t>(m - 1) * tournament_files::kGroupSizeRecordLength,
        tournament_files::kGroupSizeRecordLength));
    for (int rounds = 5; rounds <= 8; ++rounds) {
      const std::array<int, 3> s = tournament_files::sliceSizes(row, rounds);
      EXPECT_EQ(s[0] + s[1] + s[2], m) << m << " " << rounds;
    }
  }
}

// The slices of a group-size row: the sizes for 6 rounds stand from
// position 15.
TEST(GroupSizeTableTest, SlicesByRounds) {
  std::string row(46, ' ');
  row.replace(14, 8, "10 08 06");
  EXPECT_EQ(tournament_files::sliceSizes(row, 6),
            (std::array<int, 3>{10, 8, 6}));
  EXPECT_EQ(tournament_files::sliceSizes(row, 5),
            (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(tournament_files::sliceSizes(row, 4),
            (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(tournament_files::sliceSizes(std::string(46, '\0'), 7),
            (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace setup
