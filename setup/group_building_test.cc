// Group building: the group's player and round files with round 1, its
// slot record, the checks of the rounds and the system, and the draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"

namespace setup {
namespace {

using platform::intField;
using platform::padRight;
using platform::spaces;

// Tournament AB with `n` players (ratings 1000 + k), open in a Borventa
// whose sorted list holds them in the order of `records` (entry order when
// empty), slot 1 chosen.
struct Group {
  explicit Group(int n, std::vector<int> records = {}) {
    BorventaTest::makeTournamentIn(w, n);
    b = std::make_unique<Borventa>(w.platform);
    b->screen.initCommonConstants();
    b->tournament.chooseTournament(".AB");
    b->openTournamentFiles();
    if (records.empty())
      for (int k = 1; k <= n; ++k) records.push_back(k);
    for (size_t j = 0; j < records.size(); ++j)
      b->sortedPlayers[j + 1] = {records[j], 4};
    b->groupSlot = 1;
    b->groupSize = n;
    b->groupFirst = 1;
    b->groupLast = n;
    b->drawRequested = false;
  }
  std::string playerRecord(int k) { return w.record("TMAES.AB", 64, k); }
  std::string roundRecord(int k) { return w.record("TMAESSCA.AB", 9, k); }
  std::string slotRecord(int slot) { return w.record("DATI.AB", 65, slot + 1); }

  platform::testing::TestWorld w{"BORVENTA"};
  std::unique_ptr<Borventa> b;
};

// A player record of round 1: entry record, slot, the rest zeros, summary,
// positions 58-62 as given.
std::string paired(int entryRecord, int opponent, char colour, int rating,
                   std::string tail = spaces(5)) {
  return intField(entryRecord, 3) + intField(opponent, 3) + colour + "-" +
         std::string(40, '0') + (colour == 'B' ? "101" : "011") + "00" +
         std::to_string(rating) + tail + "\r\n";
}

TEST(GroupBuildingTest, FivePlayersInSortedOrder) {
  // The sorted list has the players in reverse entry order: its first row
  // gets id 1.
  Group g(5, {5, 4, 3, 2, 1});
  g.w.typeKeys("5\rS");
  ASSERT_TRUE(g.b->buildGroup());

  EXPECT_EQ(g.playerRecord(1), paired(5, 2, 'B', 1005, "  51 "));
  EXPECT_EQ(g.playerRecord(2), paired(4, 1, 'N', 1004));
  EXPECT_EQ(g.playerRecord(3), paired(3, 4, 'B', 1003));
  EXPECT_EQ(g.playerRecord(4), paired(2, 3, 'N', 1002));
  EXPECT_EQ(g.playerRecord(5), paired(1, 6, 'B', 1001));
  EXPECT_EQ(g.w.fileBytes("TMAES.AB").size(), 5u * 64u);

  const std::string blankRound = "      -\r\n";
  EXPECT_EQ(g.roundRecord(1), blankRound);
  EXPECT_EQ(g.roundRecord(2), "  1  2-\r\n");
  EXPECT_EQ(g.roundRecord(3), "  3  4-\r\n");
  EXPECT_EQ(g.roundRecord(4), "  5  6-\r\n");
  for (int k = 5; k <= 36; ++k) EXPECT_EQ(g.roundRecord(k), blankRound) << k;
  EXPECT_EQ(g.w.fileBytes("TMAESSCA.AB").size(), 36u * 9u);

  EXPECT_EQ(g.slotRecord(1), padRight("TMAES  51S", 26) +
                                 padRight("MAESTRI", 26) + spaces(8) + "51" +
                                 " \r\n");
  EXPECT_EQ(g.b->currentRoundText, "1");
}

TEST(GroupBuildingTest, OnePlayerRestsAgainstTheBye) {
  Group g(1);
  g.w.typeKeys("3\rD\rS");
  ASSERT_TRUE(g.b->buildGroup());
  EXPECT_EQ(g.playerRecord(1), paired(1, 2, 'B', 1001, "  11 "));
  EXPECT_EQ(g.roundRecord(2), "  1  2-\r\n");
  EXPECT_EQ(g.w.fileBytes("TMAESSCA.AB").size(), 18u * 9u);
}

TEST(GroupBuildingTest, RebuildingReplacesTheOldFiles) {
  Group g(2);
  g.w.writeFile("TMAES.AB", std::string(64 * 9, 'X'));
  g.w.writeFile("TMAESSCA.AB", std::string(9 * 40, 'X'));
  g.w.typeKeys("3\rD\rS");
  ASSERT_TRUE(g.b->buildGroup());
  EXPECT_EQ(g.w.fileBytes("TMAES.AB").size(), 2u * 64u);
  EXPECT_EQ(g.w.fileBytes("TMAESSCA.AB").size(), 18u * 9u);
}

TEST(GroupBuildingTest, SlotSevenWithTwelvePlayers) {
  Group g(12);
  g.b->groupSlot = 7;
  g.w.typeKeys("6\rS");
  ASSERT_TRUE(g.b->buildGroup());
  EXPECT_EQ(g.slotRecord(7).substr(0, 26), padRight("T1SER 120S", 26));
  EXPECT_EQ(g.slotRecord(7).substr(60, 5), "61 \r\n");
  EXPECT_TRUE(g.w.fileExists("T1SER.AB"));
  EXPECT_TRUE(g.w.fileExists("T1SERSCA.AB"));
}

// The checks of the rounds and the system: each case types its answers;
// an accepted case writes the slot, a refused one shows its message (the
// run stops there, waiting for the key that clears it).
TEST(GroupBuildingTest, RoundsAndSystemChecks) {
  struct Case {
    int n;
    const char* keys;     // rounds, the double-round line when n < 5, system
    const char* refusal;  // "" when accepted
  };
  const char* kTooMany =
      "* HAI DATO I TURNI SUPERIORE AI GIOCATORI DEL GIRONE !!!";
  const char* kItalian = "* N.TURNI ERRATO CON SISTEMA ITALIANO !!*";
  const char* kEvenMixed =
      "* ERRATA SCELTA SISTEMA MISTO - giocatori PARI !!!*";
  const char* kEvenRounds = "* N.TURNI PARI CON SISTEMA MISTO !!!*";
  const char* kSwiss = "* N.TURNI ERRATO CON SISTEMA SVIZZERO !!*";
  const Case cases[] = {
      {1, "3\r\r", kTooMany},
      {1, "3\rD\rS", ""},  // too few players for any Swiss bound
      {3, "4\rD\rS", kSwiss},
      {4, "9\rD\rS", kSwiss},  // no fourth opponent, double round or not
      {4, "3\rD\rS", ""},
      {4, "6\rd\rI", ""},
      {4, "7\rD\rI", kItalian},  // the schedule holds 6 rounds
      {4, "3\rD\rM", kEvenMixed},
      {4, "4\r\rS", kSwiss},
      {4, "3\r\rS", ""},
      {5, "5\rS", ""},
      {6, "6\rS", kSwiss},
      {4, "5\r\r", kTooMany},
      {4, "3\r\rI", ""},
      {4, "4\rX\rI", kItalian},
      {7, "7\rI", ""},
      {7, "6\rI", kItalian},
      {8, "7\rI", ""},
      {8, "8\rI", kItalian},
      {6, "5\rM", kEvenMixed},
      {6, "6\rM", kEvenRounds},
      {7, "6\rM", kEvenRounds},
      {7, "5\rM", ""},
      {7, "5\rxqs", ""},  // other keys ignored, lower case taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " players, keys " + c.keys);
    Group g(c.n);
    g.w.typeKeys(c.keys);
    if (*c.refusal == '\0') {
      ASSERT_TRUE(g.b->buildGroup());
      EXPECT_EQ(g.slotRecord(1)[0], 'T');
    } else {
      EXPECT_THROW(g.b->buildGroup(), platform::KeyScriptExhausted);
      EXPECT_EQ(platform::trim(g.w.row(24)),
                std::string("ERRORE : ") + c.refusal);
      EXPECT_EQ(g.slotRecord(1)[0], '-');
    }
  }
}

TEST(GroupBuildingTest, RefusedAnswersAreAskedAgainFromTheRounds) {
  Group g(6);
  g.w.typeKeys("6\rM ");  // refused, the key clears the message
  g.w.typeKeys("5\rS");
  ASSERT_TRUE(g.b->buildGroup());
  EXPECT_EQ(g.slotRecord(1).substr(0, 10), "TMAES  60S");
  EXPECT_EQ(g.slotRecord(1).substr(60, 2), "51");
}

TEST(GroupBuildingTest, RoundsFieldProposesTheChosenRounds) {
  Group g(6);
  g.b->eloRoundsChoice = "5";
  EXPECT_THROW(g.b->buildGroup(), platform::KeyScriptExhausted);
  EXPECT_EQ(g.w.row(12).substr(45, 1), "5");
}

TEST(GroupBuildingTest, RoundsFieldProposesNineByDefault) {
  Group g(6);
  EXPECT_THROW(g.b->buildGroup(), platform::KeyScriptExhausted);
  EXPECT_EQ(g.w.row(12).substr(45, 1), "9");
  EXPECT_EQ(g.w.row(10).substr(19, 18), "N.GIOCATORI :    6");
}

TEST(GroupBuildingTest,
     MoreThanAHundredPlayersIsRefusedBeforeAnyFileIsTouched) {
  Group g(101);
  g.w.writeFile("TMAES.AB", "OLD");
  g.w.writeFile("TMAESSCA.AB", "OLD");
  std::string slot = g.slotRecord(1);
  g.w.typeKeys(" ");
  EXPECT_FALSE(g.b->buildGroup());
  EXPECT_EQ(g.w.fileBytes("TMAES.AB"), "OLD");
  EXPECT_EQ(g.w.fileBytes("TMAESSCA.AB"), "OLD");
  EXPECT_EQ(g.slotRecord(1), slot);
}

TEST(GroupBuildingTest, AHundredPlayersAreBuilt) {
  Group g(100);
  g.w.typeKeys("9\rS");
  ASSERT_TRUE(g.b->buildGroup());
  EXPECT_EQ(g.w.fileBytes("TMAESSCA.AB").size(), (9u + 9u * 50u) * 9u);
  EXPECT_EQ(g.roundRecord(51), " 99100-\r\n");
}

TEST(GroupBuildingTest, RowsOutsideTheSortedListAreRefused) {
  Group g(3);
  g.b->groupLast = 500;
  g.b->groupSize = 500;
  g.w.typeKeys(" ");
  EXPECT_FALSE(g.b->buildGroup());
  EXPECT_FALSE(g.w.fileExists("TMAES.AB"));
}

TEST(GroupBuildingTest, TheDrawIsAPermutation) {
  for (int n : {1, 2, 7, 60}) {
    SCOPED_TRACE(n);
    Group g(n);
    g.b->drawRequested = true;
    g.b->groupName = "MAESTRI    ";
    g.b->loadGroupSlice();
    g.b->drawPlayerOrder();
    std::vector<int> positions;
    for (int j = 1; j <= n; ++j)
      positions.push_back(g.b->groupPlayers[j].position);
    std::sort(positions.begin(), positions.end());
    for (int j = 1; j <= n; ++j) EXPECT_EQ(positions[j - 1], j);
    EXPECT_NE(g.w.row(18).find("GIOCATORI CAT. MAESTRI     IN SORTEGGIO"),
              std::string::npos);
  }
}

TEST(GroupBuildingTest, DrawnOrderGoesIntoThePlayerFile) {
  Group g(9);
  g.b->drawRequested = true;
  g.b->seedDrawFromClock = false;
  g.w.random.seed(7);
  g.w.typeKeys("9\rS");
  ASSERT_TRUE(g.b->buildGroup());
  std::vector<int> entries;
  for (int k = 1; k <= 9; ++k)
    entries.push_back(platform::intOf(g.playerRecord(k).substr(0, 3)));
  std::vector<int> sorted = entries;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NE(entries, sorted);  // seed 7 does not keep the entry order
  // Each player's rating follows him to his drawn id.
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(g.playerRecord(k).substr(53, 4),
              std::to_string(1000 + entries[k - 1]));
}

}  // namespace
}  // namespace setup
