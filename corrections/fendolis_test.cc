// The corrections program's frame as the arbiter meets it: the start, the
// group choice, the entry into a group with the all-play-all schedule, the
// menus, the hand-overs and the arbiters view.
#include "corrections/fendolis.h"

#include <gtest/gtest.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"
#include "rounds/calmiret.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"

namespace corrections {
namespace {

class ArbitersTest : public testing::FendolisTest {
 protected:
  // The officials' view: its title and one line per label, each value
  // after its label (and a blank gap), the rest of the row blank.
  void expectArbitersView(const std::string& place, const std::string& director,
                          const std::string& a1, const std::string& a2,
                          const std::string& a3, const std::string& a4) {
    EXPECT_EQ(row(5).substr(44, 26), "LETTURA NOMINATIVI ARBITRI");
    auto line = [&](int r, const std::string& text) {
      EXPECT_EQ(row(r).substr(2, 60), platform::padRight(text, 60)) << r;
    };
    line(8, "LOCALITA' DEL TORNEO..  " + place);
    line(9, "IL DIRETTORE DI GARA..  " + director);
    line(10, "ARBITRI   " + a1);
    line(11, "ARBITRI " + a2);
    line(12, "ARBITRI   " + a3 + " ** " + a4);
  }
};

using testing::FendolisTest;

TEST_F(FendolisTest, NoOpenTournamentEndsAtOnceWithoutOpeningItsFiles) {
  rounds::testing::openTournament(w);
  w.writeRecord("APPOGGIO", 92, 25,
                tournament_files::buildClosedTournamentRecord());
  w.writeFile("NOMI.T1", "");
  w.removeFile("NOMI.T1");
  w.removeFile("DATI.T1");
  EXPECT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  EXPECT_FALSE(w.fileExists("NOMI.T1"));
  EXPECT_FALSE(w.fileExists("DATI.T1"));
  EXPECT_EQ(w.console.keyWaits(), 0);
}

TEST_F(FendolisTest, WhichGroupRecordsCountAsBuilt) {
  struct Case {
    int slot;
    bool reachesChoice;
  } const cases[] = {{10, true}, {11, false}};
  for (const Case& c : cases) {
    platform::testing::TestWorld fresh{"FENDOLIS"};
    fresh.registry.add("fendolis", runFendolis);
    rounds::testing::openTournament(fresh);
    rounds::testing::buildGroup(fresh, c.slot, 'S', 4, 3);
    const bool ended = fresh.runToEnd("fendolis").has_value();
    EXPECT_EQ(ended, !c.reachesChoice) << "slot " << c.slot;
  }
}

TEST_F(FendolisTest, GroupChoiceRefusesAGroupNotBuiltAndEndsOnEmptyAnswer) {
  tournamentWithGroup(1);
  w.typeKeys("2\r");
  // False means the keys ran out while the program was waiting for one, so the screen checked next
  // is the one it stopped on.
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("* TORNEO (CANDIDATI  ) NON APERTO - CONTROLLARE!! *"),
            std::string::npos)
      << w.screen();
  // A key after the message, then Enter on the empty field: like 0.
  w.typeKeys("2\r \r");
  // Each run begins the program again from its start, which is why the refused choice is typed a
  // second time.
  EXPECT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(FendolisTest, GroupWithAMissingFileIsNamedAndNothingIsMade) {
  // Only the set-up makes a group's files: one taken away is named on the
  // message line and the group is not entered; nothing is made or written
  // (an all-play-all group's schedule is not copied into a new round file).
  for (const rounds::testing::MissingGroupFile& c :
       rounds::testing::kMissingGroupFiles) {
    SCOPED_TRACE(std::string(1, c.system) + " " + c.file);
    rounds::testing::groupWithoutFile(w, c);
    const auto before = w.allFiles();
    w.typeKeys(choose(1));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(platform::trim(row(24)), rounds::testing::missingFileLine(c))
        << w.screen();
    // A key after the message: the group choice again, which 0 ends.
    w.typeKeys(" 0\r");
    EXPECT_TRUE(runUntilKeysEnd());
    EXPECT_FALSE(w.fileExists(c.file));
    EXPECT_EQ(w.allFiles(), before);
    w.console.clearKeys();
  }
}

TEST_F(FendolisTest, GroupMenuScreen) {
  tournamentWithGroup(1);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string s = w.screen();
  EXPECT_NE(row(5).find(platform::cp437("TUR.N° 1 DI 5  CATEG.  MAESTRI")),
            std::string::npos)
      << s;
  EXPECT_EQ(row(5).substr(70, 9), " SVIZZERO");
  // The whole row: the program's label and the menu's header, nothing cut.
  EXPECT_EQ(row(5), platform::cp437("║  PROGR. FENDOLIS.EXE             TUR.N° "
                                    "1 DI 5  CATEG.  MAESTRI      SVIZZERO║"));
  EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ");
  EXPECT_EQ(row(16).substr(44, 25), "10 - LETTURA NOMI ARBITRI");
  EXPECT_EQ(row(18).substr(33, 29), " 0 - TORNA AL MENU CATEGORIE ");
  EXPECT_EQ(row(18).substr(1, 31), "FENDOLIS DUDOZODI DAMA ITALIANA");
  EXPECT_EQ(row(18).substr(62, 16), "NOME TORNEO  T1 ");
  EXPECT_EQ(row(20).substr(31, 14), "Scegli ( 0 - 1");
  // Back to the group choice, then the end.
  w.typeKeys("0\r0\r");
  EXPECT_TRUE(runUntilKeysEnd());
}

TEST_F(FendolisTest, GroupChoiceHeaderShowsNoGroupNameAfterAGroupWasLeft) {
  tournamentWithGroup(1);
  // An opening entered and the program started afresh: the group choice
  // keeps the digits of the group last entered but shows no group name.
  w.typeKeys(choose(1) + "6\r3\rNS5\rN");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(5).find(platform::cp437("TUR.N° 1 DI 5  CATEG.  ")),
            std::string::npos)
      << w.screen();
  EXPECT_EQ(row(5).find("MAESTRI"), std::string::npos) << row(5);
  // Row 8 lists the categories, which proves that the program is back at the group choice and not
  // still inside the group's menu.
  EXPECT_EQ(row(8).substr(5, 22), " 1 - CATEGORIA MAESTRI");
}

// Choice 6 uses "DATI" record k + 1 = 7, and the heading takes the name stored there.
TEST_F(FendolisTest, EsordientiOpensTheSeventhRecordUnderItsOwnName) {
  tournamentWithGroup(6);
  w.typeKeys(choose(6));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(5).find("CATEG.  ESORDIENTI "), std::string::npos)
      << w.screen();
}

TEST_F(FendolisTest,
       AllPlayAllGroupGetsItsScheduleCopiedOnceAndRoundOnePosted) {
  tournamentWithGroup(1, 'I', 7, 7);
  w.typeKeys(choose(1) + "0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string table = w.fileBytes("TMAESSCA.T1");
  std::string shipped = *w.files.readTable("abbit.8");
  // Records are 9 bytes, so index 6 lies in record 1, the header of round 1. It is the one byte in
  // which the group's file may differ from the shipped table.
  shipped[6] = 'I';
  EXPECT_EQ(table, shipped);
  // Round 1 from the schedule: a board of two players (not the bye id 8)
  // has its players hold each other's ids.
  std::string board = shipped.substr(9, 9);
  // Seven players use the table for eight, with 8 as the bye. Board 1 starts at byte 9 and board 2
  // at byte 18; the bye sits on one board per round, so if board 1 has it, board 2 has two real
  // players.
  if (board.substr(0, 6).find('8') != std::string::npos)
    board = shipped.substr(18, 9);
  const int white = std::stoi(board.substr(0, 3));
  const int black = std::stoi(board.substr(3, 3));
  // Index 3 starts the round 1 slot: the opponent's id in three characters, B or N for the colour,
  // then "-" while there is no result.
  EXPECT_EQ(playerRecord(white).substr(3, 5), board.substr(3, 3) + "B-");
  EXPECT_EQ(playerRecord(white).substr(48, 2), "10");
  EXPECT_EQ(playerRecord(black).substr(3, 5), board.substr(0, 3) + "N-");
  EXPECT_EQ(playerRecord(black).substr(48, 2), "01");

  // Entered again, nothing is copied: a board changed since stays.
  w.writeRecord("TMAESSCA.T1", 9, 2, "  1  2X\r\n");
  // Record 2 is board 1 of round 1. A second copy would overwrite the changed board, so its
  // survival shows that the copy was skipped.
  w.typeKeys(choose(1) + "0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(roundRecord(2), "  1  2X\r\n");
}

// The schedule copied for each size, with no question: the whole cycle
// first; the same group entered first through the round program gets the
// same rounds.
TEST_F(FendolisTest, AllPlayAllScheduleIsTheRoundProgramsWithinOneCycle) {
  const struct {
    int players;
    int rounds;
    const char* table;
    const char* roundProgramKeys;  // at the round program's group set-up
    const char* roundProgramTable;
  } cases[] = {
      {3, 3, "abbit.4", "", "DAMAAI4D.TAB"},
      {4, 3, "abbit.4", "", "DAMAAI4D.TAB"},
      {3, 6, "abbit.4", "D\r", "DAMAAI4D.TAB"},
      {5, 5, "abbit.6", "", "DAMAAI6.TAB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, " +
                 std::to_string(c.rounds) + " rounds");
    tournamentWithGroup(1, 'I', c.players, c.rounds);
    w.typeKeys(choose(1));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(row(21).find("DESIDERI IL DOPPIO TURNO"), std::string::npos);
    std::string want = *w.files.readTable(c.table);
    want[6] = 'I';
    const std::string copied = w.fileBytes("TMAESSCA.T1");
    EXPECT_EQ(copied, want);
    EXPECT_EQ(*w.files.readTable(c.roundProgramTable),
              *w.files.readTable(c.table));

    // The round program entered first leaves the same round file.
    platform::testing::TestWorld other{"CALMIRET"};
    other.registry.add("calmiret", rounds::runCalmiret);
    rounds::testing::openTournament(other);
    rounds::testing::buildGroup(other, 1, 'I', c.players, c.rounds);
    other.typeKeys(std::string("1\r") + c.roundProgramKeys);
    other.runToEnd("calmiret");
    EXPECT_EQ(other.fileBytes("TMAESSCA.T1"), copied);
  }
}

TEST_F(FendolisTest, ClosedRoundOneIsNotCopiedAgain) {
  tournamentWithGroup(1, 'I', 6, 5);
  // The header has E at index 6, where a fresh copy leaves I. The whole file is compared, so
  // neither the boards nor this mark may change on entry.
  w.writeRecord("TMAESSCA.T1", 9, 1, "   3  E\r\n");
  const std::string before = w.fileBytes("TMAESSCA.T1");
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), before);
}

TEST_F(FendolisTest, MissingScheduleIsReportedAndNothingMarked) {
  // Twelve players have no shipped schedule.
  tournamentWithGroup(1, 'I', 12, 5);
  // Both files are kept for comparison because a successful copy writes to both: the schedule to
  // the round file and round 1 to the players' records.
  const std::string before = w.fileBytes("TMAESSCA.T1");
  const std::string players = w.fileBytes("TMAES.T1");
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("CALENDARIO abbit.12 MANCANTE"), std::string::npos)
      << w.screen();
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), before);
  EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
}

TEST_F(FendolisTest, HandOversStartTheNamedProgram) {
  struct Case {
    const char* keys;
    const char* program;
  } const cases[] = {
      {"7\r", "dudozodi"}, {"8\r", "borventa"}, {"9\r", "calmiret"}};
  for (const Case& c : cases) {
    // A new world per case keeps the list of started programs to this run alone: entry 0 is
    // fendolis, entry 1 the program handed over to.
    platform::testing::TestWorld fresh{"FENDOLIS"};
    fresh.registry.add("fendolis", runFendolis);
    for (const char* name : {"calmiret", "borventa", "dudozodi"}) {
      fresh.registry.add(name, [](platform::Platform&) { return 0; });
    }
    rounds::testing::openTournament(fresh);
    rounds::testing::buildGroup(fresh, 1, 'S', 6, 5);
    fresh.typeKeys(choose(1) + c.keys);
    EXPECT_EQ(fresh.run("fendolis"), 0);
    // This has to be an ASSERT, since the next line reads entry 1 and would run past the end of a
    // shorter list.
    ASSERT_EQ(fresh.registry.started().size(), 2u);
    EXPECT_EQ(fresh.registry.started()[1], c.program);
  }
}

TEST_F(ArbitersTest, ArbitersView) {
  tournamentWithGroup(1);
  w.writeFile("ARBITRI.T1", "FIRENZE,77,DIRETTORE,ARB1,ARB2,ARB3,ARB4\r\n");
  w.typeKeys(choose(1) + "10\r");
  EXPECT_FALSE(runUntilKeysEnd());
  expectArbitersView("FIRENZE", "DIRETTORE", "ARB1", "ARB2", "ARB3", "ARB4");
  // The second arbiter runs on from its label in the label's colours.
  EXPECT_EQ(w.console.cell(11, 10), (platform::Cell{' ', 14, 1}));
  EXPECT_EQ(w.console.cell(11, 11), (platform::Cell{'A', 14, 1}));
  EXPECT_EQ(w.console.cell(10, 13), (platform::Cell{'A', 9, 6}));
  EXPECT_EQ(w.screen().find("77"), std::string::npos);
}

TEST_F(ArbitersTest, MissingArbitersFileShowsThemEmptyAndGoesOn) {
  tournamentWithGroup(1);
  w.removeFile("ARBITRI.T1");
  w.typeKeys(choose(1) + "10\r");
  EXPECT_FALSE(runUntilKeysEnd());
  expectArbitersView("", "", "", "", "", "");
  EXPECT_NE(row(24).find("* FILE ARBITRI.T1 MANCANTE - LOCALITA' E ARBITRI "
                         "VUOTI *"),
            std::string::npos)
      << w.screen();
  // A key: the group menu again; the program goes on to its end.
  w.typeKeys(choose(1) + "10\r 0\r0\r");
  EXPECT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  EXPECT_FALSE(w.fileExists("ARBITRI.T1"));
}

TEST_F(FendolisTest, MiscChangesMenuOffersSixItems) {
  tournamentWithGroup(1);
  w.typeKeys(choose(1) + "6\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(5, 33), " 1 - DUDOZODI POSIZIONE GIOCATORI");
  // Item 7 is filled with asterisks and the prompt stops at 6, so it cannot be chosen.
  EXPECT_EQ(row(10).substr(44, 29), " 7 - ************************");
  EXPECT_EQ(row(20).substr(31, 14), "Scegli ( 0 - 6");
  // 0 goes back to the group menu.
  w.typeKeys(choose(1) + "6\r0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ");
}

}  // namespace
}  // namespace corrections
