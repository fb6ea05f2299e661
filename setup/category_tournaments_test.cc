// The category tournaments: the sort by category, the composition of the
// tournaments and the groups built from it, the lists by category and the
// back-up copy, driven from the set-up's main menu.
#include "setup/category_tournaments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"

namespace setup {
namespace {

using platform::intField;
using platform::padRight;
using platform::spaces;

// The work-file record of a number and a digit.
std::string rec(int number, int digit) {
  return intField(number, 3) + std::to_string(digit) + "\r\n";
}
const std::string kBlank = "    \r\n";

class CategoryTest : public BorventaTest {
 protected:
  // Tournament .AB with one player per code in `codes` (records 1..n,
  // surnames P1, P2, ...).
  void enterPlayers(const std::string& codes) {
    makeTournament(0);
    const int n = static_cast<int>(codes.size());
    for (int k = 1; k <= n; ++k)
      w.writeRecord("NOMI.AB", 80, k,
                    entry("P" + std::to_string(k), "NOME", "CLUB",
                          std::to_string(100 + k), std::to_string(1000 + k),
                          std::string(1, codes[static_cast<size_t>(k - 1)]), "",
                          k, k == 1 ? intField(n, 3) : "   "));
  }
  std::string sortRecord(int k) { return w.record("sortctg.AB", 6, k); }
  std::string slot(int s) { return w.record("DATI.AB", 65, s + 1); }
  std::string freeSlot(int s) {
    return padRight("-" + std::string(tournament_files::kCategoryCodes[s]),
                    26) +
           padRight(std::string(tournament_files::kCategoryNames[s]), 26) +
           spaces(8) + "00 \r\n";
  }
};

// Players of codes 1, 0, 2 and 1, and one of code 7, which is none of 0 to
// 6: the players of codes 1 to 6 in entry order, then those of code 0; the
// counts after them.
TEST_F(CategoryTest, SortByCategory) {
  enterPlayers("10217");
  w.typeKeys(toMainItem(kCategoryTournaments) + "1\r0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(sortRecord(1), rec(1, 1));
  EXPECT_EQ(sortRecord(2), rec(4, 1));
  EXPECT_EQ(sortRecord(3), rec(3, 2));
  EXPECT_EQ(sortRecord(4), rec(2, 0));
  EXPECT_EQ(sortRecord(5), kBlank);  // player 5 (code 7) is in no pass
  const int counts[] = {2, 1, 0, 0, 0, 0};
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(sortRecord(5 + k), rec(counts[k - 1], k));
  for (int k = 12; k <= 200; ++k) EXPECT_EQ(sortRecord(k), kBlank) << k;
  EXPECT_EQ(w.fileBytes("sortctg.AB").size(), 200u * 6u);
}

TEST_F(CategoryTest, TwoHundredPlayersPutTheCountsAfterTheBlankRecords) {
  enterPlayers(std::string(100, '3') + std::string(100, '1'));
  w.typeKeys(toMainItem(kCategoryTournaments) + "1\r0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(sortRecord(1), rec(101, 1));
  EXPECT_EQ(sortRecord(101), rec(1, 3));
  EXPECT_EQ(sortRecord(201), rec(100, 1));
  EXPECT_EQ(sortRecord(203), rec(100, 3));
  EXPECT_EQ(sortRecord(206), rec(0, 6));
  EXPECT_EQ(w.fileBytes("sortctg.AB").size(), 206u * 6u);
}

// The composition of the five entries, each pass from the one in hand.
TEST(CompositeEntriesTest, CountsOfTheTournaments) {
  const std::array<int, 7> codeCounts = {0, 2, 3, 8, 6, 5, 1};
  struct Case {
    std::array<std::string, 5> entries;
    std::array<int, 7> counts;
  } const cases[] = {
      {{"12", "3 ", "4 ", "5 ", "6 "}, {0, 5, 0, 8, 6, 5, 1}},
      {{"12", "0 ", "0 ", "0 ", "0 "}, {0, 5, 0, 0, 0, 0, 0}},
      {{"12", "0 ", "34", "0 ", "0 "}, {0, 5, 0, 14, 0, 0, 0}},
      {{"12", "4 ", "0 ", "0 ", "0 "}, {0, 5, 0, 0, 6, 0, 0}},
      // The same category twice, or a digit naming no category, adds
      // nobody; a later entry for the same slot replaces an earlier one.
      {{"11", "37", "0 ", "0 ", "0 "}, {0, 2, 0, 8, 0, 0, 0}},
      {{"12", "13", "0 ", "0 ", "0 "}, {0, 10, 0, 0, 0, 0, 0}},
      {{"7 ", "9 ", "0 ", "0 ", "0 "}, {0, 0, 0, 0, 0, 0, 0}},
      // A digit stands where the field put it: " 3", "3 " and "3" alike,
      // " 12" read as "12".
      {{" 3", "0 ", "0 ", "0 ", "0 "}, {0, 0, 0, 8, 0, 0, 0}},
      {{"3", " 4", "5 ", " 0", ""}, {0, 0, 0, 8, 6, 5, 0}},
      {{"12", " 3", "4", "5 ", " 6"}, {0, 5, 0, 8, 6, 5, 1}},
  };
  for (const Case& c : cases) {
    SlotCategories slots = applyCompositeEntries(singleCategories(), c.entries);
    EXPECT_EQ(slotCounts(slots, codeCounts), c.counts)
        << c.entries[0] << c.entries[1];
  }
  // A second composition joins to what the first one made.
  SlotCategories first =
      applyCompositeEntries(singleCategories(), {"12", "3 ", "4 ", "0 ", "0 "});
  SlotCategories second =
      applyCompositeEntries(first, {"13", "4 ", "0 ", "0 ", "0 "});
  EXPECT_EQ(slotCounts(second, codeCounts),
            (std::array<int, 7>{0, 13, 0, 0, 6, 0, 0}));
}

// Rounds 3, double round, Swiss: the answers of a small group's build.
const std::string kSmallGroupBuild = "3\rD\rS";

// Entries "12" and "4 " only, typed after the players changed since the
// last sort: MAESTRI with CANDIDATI in slot 1 and REGIONALI in slot 4, each
// from the rows of its own categories (the NAZIONALI between them stay out).
TEST_F(CategoryTest, CompositeTournamentsTakeTheirOwnCategories) {
  enterPlayers("2143141");
  w.typeKeys(toMainItem(kCategoryTournaments) + "1\r0\r0\r");  // an old sort
  ASSERT_EQ(run(), 0);
  // Player 7 becomes a CANDIDATO afterwards: the composition sorts again.
  w.writeRecord("NOMI.AB", 80, 7,
                entry("P7", "NOME", "CLUB", "107", "1007", "2", "", 7));
  w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" +
             "S" +                        // compose, composite entries
             "12\r4\r\r\r\r" + "\r" +     // the form, its confirmation
             "\r" +                       // Confermi ... USCITA
             "S\rN" + kSmallGroupBuild +  // slot 1 without a draw
             "N\rN\r" +                   // slots 2 and 3
             "S\rN" + kSmallGroupBuild +  // slot 4
             "S\rN" + "N\r" +             // slot 5 (empty), slot 6
             "0\r0\r");
  ASSERT_EQ(run(), 0);

  // Sorted: code 1 players 2, 5; code 2 players 1, 7; code 3 player 4;
  // code 4 players 3, 6. Slot 1 takes 2, 5, 1, 7; slot 4 takes 3 and 6.
  EXPECT_EQ(groupEntries("TMAES", 4), (std::vector<int>{2, 5, 1, 7}));
  EXPECT_EQ(w.fileBytes("TMAES.AB").size(), 4u * 64u);
  EXPECT_EQ(groupEntries("TREGG", 2), (std::vector<int>{3, 6}));
  EXPECT_EQ(w.fileBytes("TREGG.AB").size(), 2u * 64u);
  EXPECT_EQ(slot(1).substr(0, 26), padRight("TMAES  40S", 26));
  EXPECT_EQ(slot(4).substr(0, 26), padRight("TREGG  20S", 26));
  for (int s : {2, 3, 5, 6}) EXPECT_EQ(slot(s), freeSlot(s)) << s;
  EXPECT_FALSE(w.fileExists("TNAZI.AB"));
  // The tournaments' counts after the confirmation.
  const int counts[] = {4, 0, 0, 2, 0, 0};
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(sortRecord(13 + k), rec(counts[k - 1], k));
}

// Without composite tournaments each slot takes its own category: slot 1
// passed over, slot 2 built with the CANDIDATI.
TEST_F(CategoryTest, SlotPassedOverThenNextSlotBuilt) {
  enterPlayers("1221");
  w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "N" + "\r" + "N\r" +
             "S\rN" + kSmallGroupBuild + "M\r" + "0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(w.fileExists("TMAES.AB"));
  EXPECT_EQ(slot(1), freeSlot(1));
  EXPECT_EQ(groupEntries("TCAND", 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(slot(2).substr(0, 26), padRight("TCAND  20S", 26));
}

// Player 2 stands in the MAESTRI built before his category was corrected:
// the CANDIDATI are refused, nothing of theirs written, and the slots after
// them are still offered.
TEST_F(CategoryTest, AnEntryOfAnotherBuiltGroupIsRefused) {
  enterPlayers("1221");
  w.writeRecord("DATI.AB", 65, 2,
                tournament_files::buildCategoryRecord(freeSlot(1), "TMAES", 2,
                                                      '0', 'S', '3', '1'));
  for (int k : {1, 2}) {
    std::string player = tournament_files::newPlayerRecord(k, 2, '0');
    player.replace(0, 3, intField(k, 3));
    w.writeRecord("TMAES.AB", 64, k, player);
  }
  const std::string dati = w.fileBytes("DATI.AB");
  const std::string keys =
      toMainItem(kCategoryTournaments) + "2\r" + "N" + "\r" + "N\r" + "S\rN";
  w.typeKeys(keys);
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(platform::trim(rowText(24)),
            "ERRORE : * GIOCATORE 2 GIA' NEL GRUPPO MAESTRI POSIZIONE 2 *");
  EXPECT_FALSE(w.fileExists("TCAND.AB"));
  w.typeKeys(keys + " " + "M\r" + "0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(w.fileExists("TCAND.AB"));
  EXPECT_EQ(w.fileBytes("DATI.AB"), dati);
  EXPECT_EQ(groupEntries("TMAES", 2), (std::vector<int>{1, 2}));
}

TEST_F(CategoryTest, MenuAnswerAtTheFirstSlotBuildsNothing) {
  enterPlayers("1122");
  const std::string dati = w.fileBytes("DATI.AB");
  w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "N" + "\r" + "x\rm\r" +
             "0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.fileBytes("DATI.AB"), dati);
  EXPECT_FALSE(w.fileExists("TMAES.AB"));
}

// Esc in the composite form writes nothing and keeps the counts; Esc at the
// last confirmation leaves without building.
TEST_F(CategoryTest, EscapeWritesNoEntriesAndBuildsNothing) {
  enterPlayers("1122");
  const std::string dati = w.fileBytes("DATI.AB");
  w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "S" + "12\r\x1b" +
             "\x1b" + "0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.fileBytes("DATI.AB"), dati);
  for (int k = 11; k <= 16; ++k) EXPECT_EQ(sortRecord(k), kBlank) << k;

  // Up to the counts panel after an Esc in the form: the counts as sorted.
  w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "S" + "12\r\x1b");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(10).find("MAESTRI     n. 2"), std::string::npos)
      << w.screen();
  EXPECT_NE(rowText(10).find("CANDIDATI   n. 2"), std::string::npos);
}

// NAZIONALI typed after erasing the default (End, Backspace, Backspace, 3):
// the numeric field hands back " 3", the same entry as "3 " typed over it.
// The summary counts the category, a second composition still finds it, and
// its tournament is built.
TEST_F(CategoryTest, EntryTypedAfterErasingTheDefaultIsTheSameEntry) {
  const std::string erased = std::string("\0O", 2) + "\b\b3\r";
  for (const std::string& typed : {erased, std::string("3\r")}) {
    SCOPED_TRACE(typed.size());
    enterPlayers("1333333");
    w.typeKeys(toMainItem(kCategoryTournaments) + "1\r0\r0\r");
    ASSERT_EQ(run(), 0);
    const std::string entries = "\r" + typed + "\r\r\r" + "\r";
    w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "S" + entries);
    ASSERT_TRUE(runUntilKeysRunOut());
    EXPECT_NE(rowText(10).find("NAZIONALI   n. 6"), std::string::npos)
        << w.screen();
    EXPECT_EQ(sortRecord(7 + 6 + 2), "3  3\r\n");

    w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "S" + entries +
               "N\r" + "S" + entries);
    ASSERT_TRUE(runUntilKeysRunOut());
    EXPECT_NE(rowText(10).find("MAESTRI     n. 1"), std::string::npos)
        << w.screen();
    EXPECT_NE(rowText(10).find("NAZIONALI   n. 6"), std::string::npos)
        << w.screen();

    w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "S" + entries + "\r" +
               "N\r" + "N\r" + "S\rN" + kSmallGroupBuild + "M\r" + "0\r0\r");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(groupEntries("TNAZI", 6), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(slot(3).substr(0, 26), padRight("TNAZI  60S", 26));
  }
}

// The entries typed are kept in the work file, the form is offered again
// after "N" with them as defaults.
TEST_F(CategoryTest, EntriesTypedAreWrittenAfterTheSortCounts) {
  enterPlayers("1122");
  w.typeKeys(toMainItem(kCategoryTournaments) + "2\r" + "S" + "23\r\r\r\r\r" +
             "N\r" + "12\r\r\r\r\r" + "\r" + "\x1b" + "0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(sortRecord(11), "12 1\r\n");
  EXPECT_EQ(sortRecord(12), "0  0\r\n");
  EXPECT_EQ(sortRecord(15), "0  0\r\n");
  EXPECT_EQ(sortRecord(16), kBlank);
}

// The list by category follows the players as they are now: a player
// entered after the last sort is listed in his category's place.
TEST_F(CategoryTest, ListByCategoryInSortOrder) {
  enterPlayers("213");
  w.typeKeys(toMainItem(kCategoryTournaments) + "1\r0\r0\r");
  ASSERT_EQ(run(), 0);
  w.writeRecord("NOMI.AB", 80, 1,
                entry("P1", "NOME", "CLUB", "101", "1001", "2", "", 1, "  4"));
  w.writeRecord("NOMI.AB", 80, 4,
                entry("P4", "NOME", "CLUB", "104", "1004", "1", "", 4));
  w.typeKeys(toMainItem(kCategoryTournaments) + "3\rV");
  ASSERT_TRUE(runUntilKeysRunOut());
  const char* expected[] = {"P2", "P4", "P1", "P3"};
  for (int i = 0; i < 4; ++i) {
    std::string line = rowText(4 + i);
    EXPECT_NE(line.find(std::string(expected[i]) + " "), std::string::npos)
        << i << ": " << line;
  }
}

// The back-up of two tournaments in one directory: each copies only its own
// files, all of them, under names that keep the two copies apart.
TEST_F(CategoryTest, BackUpCopiesTheOpenTournamentOnly) {
  enterPlayers("11");
  w.writeFile("ARBITRI.AB", "ROMA,1,A,,,,\r\n");
  w.writeRecord("DATI.AB", 65, 2,
                padRight("TMAES  20S", 26) + padRight("MAESTRI", 26) +
                    spaces(8) + "51 \r\n");
  w.writeFile("TMAES.AB", "players AB");
  w.writeFile("TMAESSCA.AB", "rounds AB");
  // Tournament .CD: its own files, and a copy made of it earlier.
  w.writeFile("NOMI.CD", "entries CD");
  w.writeFile("TMAES.CD", "players CD");
  w.writeFile("TMAES.CD.sic", "copy of CD");
  w.writeFile("TNAZI.AB", "no group of AB: slot 3 is free");
  w.typeKeys(toMainItem(kCategoryTournaments) + "4\r");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(8).find("COPIA DEL TORNEO .AB : 5 FILE"), std::string::npos)
      << rowText(8);
  EXPECT_NE(rowText(10).find("NOMI.AB.sic"), std::string::npos);
  EXPECT_NE(rowText(11).find("TMAES.AB.sic"), std::string::npos);
  for (const char* name :
       {"NOMI.AB", "DATI.AB", "ARBITRI.AB", "TMAES.AB", "TMAESSCA.AB"})
    EXPECT_EQ(w.fileBytes(std::string(name) + ".sic"), w.fileBytes(name))
        << name;
  EXPECT_FALSE(w.fileExists("TNAZI.AB.sic"));
  EXPECT_FALSE(w.fileExists("TMAES.sic"));
  EXPECT_EQ(w.fileBytes("TMAES.CD.sic"), "copy of CD");
  EXPECT_FALSE(w.fileExists("NOMI.CD.sic"));
}

}  // namespace
}  // namespace setup
