// The data menu: the tournament's data through their form and confirmation,
// and the change and deletion of entered players.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"

namespace setup {
namespace {

using platform::padRight;
using platform::spaces;

class DataMenuTest : public BorventaTest {
 protected:
  // Tournament AB of 5 players, its CANDIDATI built of players 3 and 5.
  void makeTournamentWithCandidati() {
    makeTournament(5);
    w.writeRecord(
        "DATI.AB", 65, 3,
        tournament_files::buildCategoryRecord(w.record("DATI.AB", 65, 3),
                                              "TCAND", 2, '0', 'S', '5', '1'));
    for (int k : {1, 2}) {
      w.writeRecord("TCAND.AB", 64, k,
                    tournament_files::buildTournamentPlayerRecord(
                        {k == 1 ? "  3" : "  5", std::string(45, '0'),
                         k == 1 ? "101001003" : "011001005", "     "}));
    }
  }
  // Opens tournament AB and the data menu, runs `keys`, leaves both menus.
  void runDataMenu(const std::string& keys) {
    w.typeKeys(toMainItem(kDataMenu) + keys + "0\r0\r");
    ASSERT_EQ(run(), 0);
  }
  std::string header() { return w.record("DATI.AB", 65, 1); }
  std::string player(int k) { return w.record("NOMI.AB", 80, k); }
};

TEST_F(DataMenuTest, TournamentDataEnteredWithTodaysDate) {
  makeTournament(0);
  // Name, city, the date proposed (today), then the confirmation.
  runDataMenu("1\rCOPPA ITALIA\rMILANO\r\r\r");
  EXPECT_EQ(header(), padRight("COPPA ITALIA", 26) + padRight("MILANO", 26) +
                          "01011996" + "00W\r\n");
}

TEST_F(DataMenuTest, AnswerNRepeatsTheFormWithTheValuesTyped) {
  makeTournament(0);
  // N at the confirmation: the form again, each field proposing what was
  // typed; the second pass changes only the city.
  runDataMenu("1\rCOPPA\rMILANO\r\rN\r\rTORINO\r\r\r");
  EXPECT_EQ(header(), padRight("COPPA", 26) + padRight("TORINO", 26) +
                          "01011996" + "00W\r\n");
}

TEST_F(DataMenuTest, SecondEntryAsksBeforeOverwriting) {
  makeTournament(0);
  std::string first =
      padRight("PRIMO", 26) + padRight("ROMA", 26) + "02021996" + "00W\r\n";
  w.writeRecord("DATI.AB", 65, 1, first);
  // The question is on row 24; N leaves the old data.
  w.typeKeys(toMainItem(kDataMenu) + "1\rSECONDO\rNAPOLI\r\r\r");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(platform::trim(w.row(24)),
            platform::cp437("ERRORE : DATI del TORNEO .AB già presenti - "
                            "sovrappongo S/N !!!"));
  EXPECT_EQ(header(), first);
}

TEST_F(DataMenuTest, AnswerNToTheOverwriteKeepsTheOldData) {
  makeTournament(0);
  std::string first =
      padRight("PRIMO", 26) + padRight("ROMA", 26) + "02021996" + "00W\r\n";
  w.writeRecord("DATI.AB", 65, 1, first);
  runDataMenu("1\rSECONDO\rNAPOLI\r\r\rN");
  EXPECT_EQ(header(), first);
}

TEST_F(DataMenuTest, SecondEntryOverwritesOnS) {
  makeTournament(0);
  w.writeRecord("DATI.AB", 65, 1,
                padRight("PRIMO", 52) + "02021996" + "37W\r\n");
  runDataMenu("1\rSECONDO\rNAPOLI\r\r\rS");
  EXPECT_EQ(header(), padRight("SECONDO", 26) + padRight("NAPOLI", 26) +
                          "01011996" + "00W\r\n");
}

TEST_F(DataMenuTest, EscInTheFormWritesNothing) {
  makeTournament(0);
  std::string before = header();
  runDataMenu("1\rCOPPA\r\033");
  EXPECT_EQ(header(), before);
}

TEST_F(DataMenuTest, ChangingTheDataKeepsBothFlags) {
  makeTournament(0);
  w.writeRecord(
      "DATI.AB", 65, 1,
      padRight("TORNEO", 26) + padRight("ROMA", 26) + "02021996" + "37W\r\n");
  // The current values are proposed; "XX" is typed over the name's start.
  runDataMenu("3\rXX\r\r\r\rS");
  EXPECT_EQ(header(), padRight("XXRNEO", 26) + padRight("ROMA", 26) +
                          "02021996" + "37W\r\n");
}

TEST_F(DataMenuTest, ChangingAPlayer) {
  makeTournament(5);
  // Player 3: surname typed over, every other field as it was; S to the
  // overwrite question.
  runDataMenu("4\r3\rVERDI  \r\r\r\r\r\r\r\r\rS0\r");
  EXPECT_EQ(player(3),
            entry("VERDI", "NOME", "CLUB", "103", "1003", "4", "REGG", 3));
  EXPECT_EQ(player(4),
            entry("PLAYER4", "NOME", "CLUB", "104", "1004", "4", "REGG", 4));
}

// Players 3 and 5 stand in the CANDIDATI built: a rating corrected goes
// into the group record's rating at entry too, the person's own, and the
// message line says where; a change of anything else writes no group.
TEST_F(DataMenuTest, RatingCorrectedAfterTheGroupsAreBuilt) {
  struct Case {
    const char* keys;  // the player form from its first field
    const char* rating;
    const char* message;
  } const cases[] = {
      {"\r\r\r\r2000\r\r\r\r\rS", "2000",
       "ELO DI INGRESSO 2000 ANCHE NEL GRUPPO CANDIDATI POSIZIONE 1"},
      {"VERDI  \r\r\r\r\r\r\r\r\rS", "1003", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rating);
    makeTournamentWithCandidati();
    std::string expected = w.fileBytes("TCAND.AB");
    expected.replace(48 + 5, 4, c.rating);
    const std::string keys = toMainItem(kDataMenu) + "4\r3\r" + c.keys;
    w.typeKeys(keys);
    EXPECT_TRUE(runUntilKeysRunOut());
    if (c.message != nullptr) {
      EXPECT_EQ(platform::trim(w.row(24)), c.message);
      w.typeKeys(keys + " ");
      EXPECT_TRUE(runUntilKeysRunOut());
    }
    EXPECT_EQ(w.fileBytes("TCAND.AB"), expected);
    EXPECT_EQ(player(3).substr(51 + 5, 4), c.rating);
  }
}

// A group that cannot take the corrected rating ends the program with the
// failure line before the entry takes it: the same correction typed again,
// once the disk takes writes, puts it in both.
TEST_F(DataMenuTest, ARatingTheGroupCouldNotTakeIsCarriedWhenTypedAgain) {
  makeTournamentWithCandidati();
  const std::string group = w.fileBytes("TCAND.AB");
  const std::string third = player(3);
  const std::string keys =
      toMainItem(kDataMenu) + "4\r3\r" + "\r\r\r\r2000\r\r\r\r\rS";
  w.faults.failWritesTo("TCAND.AB", platform::FileError::kNoSpace);
  w.typeKeys(keys);
  EXPECT_NE(run(), 0);
  EXPECT_EQ(w.fileBytes("TCAND.AB"), group);
  EXPECT_EQ(player(3), third);

  w.faults.clear();
  w.typeKeys(keys + " ");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(player(3).substr(51 + 5, 4), "2000");
  EXPECT_EQ(w.record("TCAND.AB", 64, 1).substr(48 + 5, 4), "2000");
}

TEST_F(DataMenuTest, DeletingPlayerThreeOfFiveClosesTheGap) {
  makeTournament(5);
  std::string fifth =
      entry("PLAYER5", "NOME", "CLUB", "105", "1005", "4", "REGG", 5);
  fifth.replace(72, 6, "..1234");  // a new rating moves with the record
  w.writeRecord("NOMI.AB", 80, 5, fifth);
  runDataMenu("9\r3\r\r0\r");
  EXPECT_EQ(player(1), entry("PLAYER1", "NOME", "CLUB", "101", "1001", "4",
                             "REGG", 1, "  4"));
  EXPECT_EQ(player(3),
            entry("PLAYER4", "NOME", "CLUB", "104", "1004", "4", "REGG", 3));
  std::string moved = fifth;
  moved.replace(65, 3, "  4");
  EXPECT_EQ(player(4), moved);
  EXPECT_EQ(player(5), freeEntry());
}

TEST_F(DataMenuTest, DeletionClosesTheGapOfTheDeletedPlayerOnly) {
  // A surname typed with a leading "*" is not taken for the deleted one.
  makeTournament(3);
  std::string starred =
      entry("*STELLA", "NOME", "CLUB", "101", "1001", "4", "REGG", 1, "  3");
  w.writeRecord("NOMI.AB", 80, 1, starred);
  runDataMenu("9\r2\r\r0\r");
  EXPECT_EQ(player(1), entry("*STELLA", "NOME", "CLUB", "101", "1001", "4",
                             "REGG", 1, "  2"));
  EXPECT_EQ(player(2),
            entry("PLAYER3", "NOME", "CLUB", "103", "1003", "4", "REGG", 2));
  EXPECT_EQ(player(3), freeEntry());
}

TEST_F(DataMenuTest, AnswerNToTheDeletionChangesNothing) {
  makeTournament(3);
  std::string before = w.fileBytes("NOMI.AB");
  runDataMenu("9\r2\rN\r0\r");
  EXPECT_EQ(w.fileBytes("NOMI.AB"), before);
}

TEST_F(DataMenuTest, DeletingTheOnlyPlayerLeavesAFileThatCountsAsNew) {
  makeTournament(1);
  runDataMenu("9\r1\r\r0\r");
  EXPECT_EQ(player(1), "*" + spaces(67) + "  0" + spaces(7) + "\r\n");
}

TEST_F(DataMenuTest, PlayerNumberAboveTheCountIsRefused) {
  makeTournament(2);
  w.typeKeys(toMainItem(kDataMenu) + "4\r3\r");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(platform::trim(w.row(24)),
            "ERRORE : DARE UN VALORE COMPRESO TRA 0, 2");
}

TEST_F(DataMenuTest, DeletionIsRefusedWhileAGroupIsBuilt) {
  makeTournament(3);
  std::string slot = w.record("DATI.AB", 65, 3);
  slot.replace(0, 10, "TCAND  30S");
  w.writeRecord("DATI.AB", 65, 3, slot);
  std::string before = w.fileBytes("NOMI.AB");
  w.typeKeys(toMainItem(kDataMenu) + "9\r");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(w.row(24).find("CANCELLAZIONE GIOCATORE NON AMMESSA"),
            std::string::npos);
  EXPECT_EQ(w.fileBytes("NOMI.AB"), before);
}

TEST_F(DataMenuTest, HandOversOfTheDataMenu) {
  for (const char* item : {"7", "8"}) {
    platform::testing::TestWorld fresh("BORVENTA");
    fresh.registry.add("borventa", runBorventa);
    fresh.typeKeys(toMainItem(kDataMenu) + item + "\r");
    EXPECT_EQ(fresh.run("borventa"), platform::kRuntimeFailureStatus) << item;
    EXPECT_NE(fresh.registry.lastFailure().find("File non trovato"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace setup
