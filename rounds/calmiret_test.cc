// The round program's frame as the arbiter meets it: start-up, the group
// menu, the set-up of a chosen group (the all-play-all schedule, the first
// round of a mixed group), the menus and the hand-overs.
#include "rounds/calmiret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/testing/tournament_fixture.h"
#include "tournament_files/dati_format.h"

namespace rounds {
namespace {

// The round program's world, the programs it hands over to standing by.
class CalmiretTest : public testing::CalmiretRun {
 protected:
  CalmiretTest() {
    for (const char* name : {"fendolis", "borventa", "dudozodi"}) {
      w.registry.add(name, [](platform::Platform&) { return 0; });
    }
  }

  // Row r as code page 437 bytes.
  std::string row(int r) { return w.row(r); }
  int started(const std::string& name) {
    const auto& s = w.registry.started();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  // The group just chosen is refused with `message` on the message line; a
  // key after it, the group menu again.
  void expectRefusedBackAtGroupMenu(const std::string& message) {
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(24).find(message), std::string::npos) << w.screen();
    w.typeKeys(" ");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(20).find("Scegli ( 0 - 11) "), std::string::npos)
        << w.screen();
  }
};

TEST_F(CalmiretTest, NoTournamentShowsTheMessageThenTheProgramMenuEnds) {
  // No "APPOGGIO" at all: the message, a key, the program menu, 0.
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("ERRORE : * TORNEO NON APERTO o CATEGORIE MANCANTI"
                         " - CONTROLLARE !!! *"),
            std::string::npos)
      << w.screen();
  // The run starts over, so the message comes up again: the blank dismisses it and the 0 then
  // answers the program menu.
  w.typeKeys(" 0\r");
  EXPECT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

// The tournament is there but no group is built, so the program takes the same way out as without
// a tournament.
TEST_F(CalmiretTest, OpenTournamentWithoutGroupsCountsAsNotOpen) {
  testing::openTournament(w);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("TORNEO NON APERTO o CATEGORIE MANCANTI"),
            std::string::npos);
}

// Groups 1 and 4 are built and 2 is not. The refusal carries the group's name padded to 11
// characters, "CANDIDATI" and two blanks here.
TEST_F(CalmiretTest, GroupMenuListsOpenGroupsAndRefusesAnUnbuiltOne) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  testing::buildGroup(w, 4, 'S', 4, 3);
  EXPECT_FALSE(runUntilKeysEnd());
  // The list of open groups uses the program's own codes (REGI, not REGG).
  EXPECT_EQ(row(5).substr(1, 21), "Scelte : MAES; REGI; ");
  EXPECT_NE(row(20).find("Scegli ( 0 - 11) "), std::string::npos);
  w.typeKeys("2\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("ERRORE : * TORNEO (CANDIDATI  ) NON APERTO - "
                         "CONTROLLARE!! *"),
            std::string::npos)
      << w.screen();
}

TEST_F(CalmiretTest, GroupWhoseCountIsDamagedIsRefusedAndNothingWritten) {
  // A count no group has in the group's data record: the group is not
  // opened, nothing of it is written, the group menu stays.
  for (const char* count : {"-9 ", "  0", "201", "ABC"}) {
    SCOPED_TRACE(count);
    testing::openTournament(w);
    testing::buildGroup(w, 1, 'S', 6, 5);
    std::string data = w.record("DATI.T1", 65, 2);
    data.replace(5, 3, count);
    w.writeRecord("DATI.T1", 65, 2, data);
    const std::string players = w.fileBytes("TMAES.T1");
    const std::string rounds = w.fileBytes("TMAESSCA.T1");
    w.typeKeys(choose(1));
    expectRefusedBackAtGroupMenu(
        "ERRORE : * TORNEO (MAESTRI    ) NON APERTO - CONTROLLARE!! *");
    EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
    EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), rounds);
    EXPECT_EQ(w.record("DATI.T1", 65, 2), data);
    w.console.clearKeys();
  }
}

TEST_F(CalmiretTest, GroupWithAMissingFileIsNamedAndNothingIsMade) {
  // Only the set-up makes a group's files: one taken away is named on the
  // message line and the group is not entered; nothing is made or written
  // (an all-play-all group's schedule is not copied into a new round file).
  for (const testing::MissingGroupFile& c : testing::kMissingGroupFiles) {
    SCOPED_TRACE(std::string(1, c.system) + " " + c.file);
    testing::groupWithoutFile(w, c);
    const auto before = w.allFiles();
    w.typeKeys(choose(1));
    expectRefusedBackAtGroupMenu(testing::missingFileLine(c));
    EXPECT_FALSE(w.fileExists(c.file));
    EXPECT_EQ(w.allFiles(), before);
    w.console.clearKeys();
  }
}

TEST_F(CalmiretTest, GroupWhoseRoundIsDamagedShowsItsOwnRoundAndWritesNothing) {
  // A current round no round records belong to ("0") in the data record:
  // the group is worked on at that round, never at the round of the group
  // chosen before it, and its round sheet writes nothing.
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  testing::buildGroup(w, 4, 'S', 5, 3);
  std::string first = w.record("DATI.T1", 65, 2);
  first[tournament_files::kCategoryCurrentOffset] = '3';
  w.writeRecord("DATI.T1", 65, 2, first);
  std::string damaged = w.record("DATI.T1", 65, 5);
  damaged[tournament_files::kCategoryCurrentOffset] = '0';
  w.writeRecord("DATI.T1", 65, 5, damaged);
  const std::string prefix = damaged.substr(0, 5);
  const std::string players = w.fileBytes(prefix + ".T1");
  const std::string rounds = w.fileBytes(prefix + "SCA.T1");

  // The first group's sheet at its round 3, then the damaged group's.
  w.typeKeys("1\r1\rV 11\r4\r1\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(23).find(platform::cp437("REGIONALI   SVIZZERO TURNO : N° 0 "
                                           "DI 3 .T1")),
            std::string::npos)
      << w.screen();
  // Its sheet shows no board of another round: round 1's pairings are not
  // this round's.
  EXPECT_EQ(w.screen().find("BIANCHI"), std::string::npos) << w.screen();
  EXPECT_EQ(w.fileBytes(prefix + ".T1"), players);
  EXPECT_EQ(w.fileBytes(prefix + "SCA.T1"), rounds);
  EXPECT_EQ(w.record("DATI.T1", 65, 5), damaged);
}

TEST_F(CalmiretTest, MainMenuShowsTheGroupAndLeadsBackOrToThePrograms) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(5).find("CALMIRET"), std::string::npos);
  EXPECT_NE(row(5).find("CITTA' ROMA"), std::string::npos) << row(5);
  EXPECT_NE(row(5).find(platform::cp437("TUR.N° 1  DI  5")), std::string::npos)
      << w.screen();
  EXPECT_NE(row(5).find("CATEG.MAESTRI"), std::string::npos) << row(5);
  EXPECT_NE(row(5).find("SVIZZERO"), std::string::npos) << row(5);
  EXPECT_NE(row(7).find(" 1 - STAMPA TURNO"), std::string::npos);
  EXPECT_NE(row(17).find(" 11 CARICA MENU CATEGORIE"), std::string::npos);

  // 11, 0 and Esc lead back to the group menu; 10 to the program menu, whose
  // 0 ends the program.
  for (const std::string& back :
       {std::string("11\r"), std::string("0\r"), std::string("\x1b")}) {
    SCOPED_TRACE(back);
    w.console.typeKeys(choose(1));
    w.console.typeKeys(back);
    w.console.typeKeys("0\r0\r");
    EXPECT_TRUE(runUntilKeysEnd());
    EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  }
  w.typeKeys(toGroupItem(kPrograms));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(5).find("* SCELTA PROGRAMMA *"), std::string::npos)
      << w.screen();
}

TEST_F(CalmiretTest, ProgramMenuHandsOverOrRestarts) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  const struct {
    std::string keys;
    const char* program;
  } cases[] = {
      {"0\r1\r", "fendolis"},
      {"0\r2\r", "borventa"},
      {"0\r3\r", "dudozodi"},
      // The group menu's items 3 and 4 replace it too.
      {toGroupItem(kPlayerSituation), "fendolis"},
      {toGroupItem(kPlayerChecks), "fendolis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    w.typeKeys(c.keys);
    EXPECT_TRUE(runUntilKeysEnd());
    EXPECT_EQ(w.registry.started().back(), c.program);
  }
  // 4 starts again from the group menu with the code read again.
  w.typeKeys("0\r4\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(5).substr(1, 15), "Scelte : MAES; ");
}

// An Italian group at round 1 gets the schedule of its size copied over its
// round file, marked "I", and round 1 posted into the players.
TEST_F(CalmiretTest, ItalianGroupGetsItsScheduleAndRoundOnePosted) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'I', 5, 5);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  platform::WorkDir shipped(w.data_dir, {});
  std::string expected = shipped.readFile("DAMAAI6.TAB").value_or("");
  ASSERT_FALSE(expected.empty());
  expected[6] = 'I';
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), expected);
  // Round 1 of the 6-table: 1-6 2-5 3-4, 6 the bye of five players.
  EXPECT_EQ(w.record("TMAES.T1", 64, 1).substr(0, 8), "  1  6B-");
  EXPECT_EQ(w.record("TMAES.T1", 64, 1).substr(48, 9), "101001510");
  EXPECT_EQ(w.record("TMAES.T1", 64, 5).substr(0, 8), "  5  2N-");
  EXPECT_EQ(w.record("TMAES.T1", 64, 5).substr(48, 9), "011001550");
  EXPECT_EQ(w.record("TMAES.T1", 64, 4).substr(0, 8), "  4  3N-");

  // Chosen again (state "I"): nothing is copied.
  w.writeRecord("TMAESSCA.T1", 9, 2, "  1  6X\r\n");
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.record("TMAESSCA.T1", 9, 2), "  1  6X\r\n");
}

// The schedule a small Italian group gets: within one cycle (rounds up to
// m - 1) the whole cycle first and no question; the double-round question
// only where a second cycle is played.
TEST_F(CalmiretTest,
       SmallItalianGroupAsksForTheDoubleRoundsOnlyForASecondCycle) {
  const struct {
    int players;
    int rounds;
    const char* answer;  // nullptr: no question is asked
    const char* table;   // "" : nothing copied
  } cases[] = {
      {3, 3, nullptr, "DAMAAI4D.TAB"}, {4, 3, nullptr, "DAMAAI4D.TAB"},
      {3, 6, "S\r", "DAMAAI4S.TAB"},   {3, 6, "s\r", "DAMAAI4S.TAB"},
      {3, 6, "x\r", "DAMAAI4S.TAB"},   {3, 6, "D\r", "DAMAAI4D.TAB"},
      {3, 6, "d\r", "DAMAAI4D.TAB"},   {4, 4, "S\r", "DAMAAI4S.TAB"},
      {4, 6, "\r", "DAMAAI4S.TAB"},    {3, 6, "0\r", ""},
  };
  platform::WorkDir shipped(w.data_dir, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, " +
                 std::to_string(c.rounds) + " rounds, answer " +
                 (c.answer ? c.answer : "none"));
    testing::openTournament(w);
    testing::buildGroup(w, 1, 'I', c.players, c.rounds);
    const std::string before = w.fileBytes("TMAESSCA.T1");
    w.typeKeys(choose(1));
    EXPECT_FALSE(runUntilKeysEnd());
    const bool asked = row(21).find(
                           "DESIDERI IL DOPPIO TURNO SUBITO OPPURE DOPO IL "
                           "GIRONE COMPLETO ?") != std::string::npos;
    EXPECT_EQ(asked, c.answer != nullptr) << w.screen();
    if (c.answer != nullptr) {
      w.typeKeys(choose(1));
      w.typeKeys(c.answer);
      EXPECT_FALSE(runUntilKeysEnd());
    }
    if (*c.table == '\0') {
      EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), before);
      // Back at the group menu.
      EXPECT_NE(row(20).find("Scegli ( 0 - 11) "), std::string::npos);
      EXPECT_EQ(row(5).find("CALMIRET  CITTA'"), std::string::npos);
    } else {
      std::string expected = shipped.readFile(c.table).value_or("");
      ASSERT_FALSE(expected.empty());
      expected[6] = 'I';
      EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), expected);
    }
  }
}

// Three players over three rounds: every pair meets once, nobody rests
// twice, whatever the arbiter would have answered.
TEST_F(CalmiretTest, SingleCycleOfThreePlayersPlaysEveryPairOnce) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'I', 3, 3);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  std::set<std::pair<int, int>> pairs;
  for (int r = 1; r <= 3; ++r) {
    for (int b = 1; b <= 2; ++b) {
      const std::string board = w.record("TMAESSCA.T1", 9, r + (r - 1) * 2 + b);
      const int white = std::stoi(board.substr(0, 3));
      const int black = std::stoi(board.substr(3, 3));
      EXPECT_TRUE(
          pairs.insert({std::min(white, black), std::max(white, black)}).second)
          << "round " << r << " board " << b;
    }
  }
  EXPECT_EQ(pairs.size(), 6u);  // the three games and the three rests
}

TEST_F(CalmiretTest, MissingOrShortScheduleIsRefusedAndNothingChanges) {
  testing::openTournament(w);
  // Twelve players have no shipped schedule.
  testing::buildGroup(w, 1, 'I', 12, 9);
  const std::string before = w.fileBytes("TMAESSCA.T1");
  const std::string player = w.record("TMAES.T1", 64, 1);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("DAMAAI12.TAB"), std::string::npos) << row(24);
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), before);
  EXPECT_EQ(w.record("TMAES.T1", 64, 1), player);

  // A federation's own table in the working directory that holds fewer
  // rounds than the group plays.
  testing::buildGroup(w, 1, 'I', 6, 5);
  const std::string six = w.fileBytes("TMAESSCA.T1");
  w.writeFile("DAMAAI6.TAB", std::string(9 * 4 * 2, ' '));
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("DAMAAI6.TAB"), std::string::npos) << row(24);
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), six);
}

TEST_F(CalmiretTest, MixedGroupStartsTheFirstRoundProgramOnce) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(started("murental"), 1);
  EXPECT_EQ(w.record("TMAESSCA.T1", 9, 1)[6], 'M');
  EXPECT_NE(row(7).find(" 1 - STAMPA TURNO"), std::string::npos);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(started("murental"), 1);
}

TEST_F(CalmiretTest, FirstRoundProgramThatFailedIsReported) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.registry.add("murental", [](platform::Platform&) -> int {
    platform::fail(platform::kDiskFull);
  });
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("* ABBINAMENTO NON ESEGUITO (ERRORE) - CONTROLLARE "
                         "!! *"),
            std::string::npos)
      << row(24);
}

TEST_F(CalmiretTest, MissingOfficialsFileLeavesThemEmptyAndGoesOn) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  w.removeFile("ARBITRI.T1");
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(5).substr(13, 9), "CITTA'   ");
  EXPECT_NE(row(24).find("* FILE ARBITRI.T1 MANCANTE - LOCALITA' E ARBITRI "
                         "VUOTI *"),
            std::string::npos)
      << w.screen();
  EXPECT_NE(row(7).find(" 1 - STAMPA TURNO"), std::string::npos);
  // The menu goes on: 11 back to the group menu, 0 and 0 to the end.
  w.typeKeys(toGroupItem(kGroupMenu) + "0\r0\r");
  EXPECT_TRUE(runUntilKeysEnd());
  EXPECT_FALSE(w.fileExists("ARBITRI.T1"));
}

TEST_F(CalmiretTest, MainMenuHeaderRowCarriesNoWorkLabel) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  w.writeFile("ARBITRI.T1", "VALLEROSSA,123,ROSSI,BIANCHI,VERDI,,\r\n");
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string header = row(5);
  EXPECT_EQ(header.find("Lavo"), std::string::npos) << header;
  EXPECT_EQ(header.substr(0, 36),
            platform::cp437("║PR.CALMIRET CITTA' VALLEROSSA      "));
  EXPECT_EQ(header.substr(36, 9), platform::cp437("TUR.N° 1 "));
  EXPECT_EQ(header.substr(79, 1), platform::cp437("║"));
}

// The group menu's layout is the point here: the painter's places, the list
// of open groups and the foot lines.
TEST_F(CalmiretTest, GroupMenuScreen) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 6, 5);
  testing::buildGroup(w, 7, 'S', 4, 3);
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string expected =
      "╔═════════════════════════════10:00:00═══01-01-"
      "1996════════════════════════════╗\n"
      "║ *ELABORAZIONE FILE PROGRAMMA*  SORVENTI QUADRIS                       "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "╟───────────────────────────────────────────────────────────────────────"
      "───────╢\n"
      "║Scelte : MAES; 1SER;                                                   "
      "       ║\n"
      "╠═══════════════════════════════════════════════════════════════════════"
      "═══════╣\n"
      "║     1 - CATEGORIA MAESTRI                  6 - CATEGORIA ASSOLUTO     "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "║     2 - CATEGORIA CANDIDATI                7 - GRUPPO 1 SERIE         "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "║     3 - CATEGORIA NAZIONALI                8 - GRUPPO 2 SERIE         "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "║     4 - CATEGORIA REGIONALE                9 - GRUPPO 3 SERIE         "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "║     5 - CATEGORIA PROVINCIALE             10 - GRUPPO 4 SERIE         "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "║     0 - *******************               11 - GRUPPO 5  SERIE        "
      "       ║\n"
      "║PROGRAM. DAMA INTERNAZIONALE 0 - CARICA PROGRAMMI             NOME "
      "TORNEO  T1 ║\n"
      "╟───────────────────────────────────────────────────────────────────────"
      "───────╢\n"
      "║                            Scegli ( 0 - 11)                           "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "║                                                                       "
      "       ║\n"
      "╚═══════════════════════════════════════════════════════════════════════"
      "═══════╝\n"
      "                                                                        "
      "        \n"
      "                                                                        "
      "        \n";
  // The whole screen is compared, 25 rows of 80 columns, which works because the test world's
  // clock stands still. Rows 24 and 25 lie below the frame and stay blank when there is no
  // message.
  EXPECT_EQ(w.screen(), expected);
}

}  // namespace
}  // namespace rounds
