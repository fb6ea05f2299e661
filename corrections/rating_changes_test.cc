// The rating changes, the raw list of the group's player records and the
// player positions.
#include <gtest/gtest.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"

namespace corrections {
namespace {

class RatingChangesTest : public testing::FendolisTest {
 protected:
  bool onGroupChoice() {
    return row(8).substr(5, 22) == " 1 - CATEGORIA MAESTRI";
  }
  bool onGroupMenu() {
    return row(8).substr(5, 30) == " 1 - CONTROLLO TURNI/APERTURE ";
  }
  // Player k's record with its rating at entry replaced.
  std::string withRating(int k, const std::string& rating) {
    std::string r = playerRecord(k);
    r.replace(53, 4, rating);
    return r;
  }
};

TEST_F(RatingChangesTest, RatingByFields) {
  struct Case {
    const char* keys;
    const char* rating;
  } const cases[] = {
      {"S1905\r", "1905"},  // yes and a new rating
      {"S0000\r", "1530"},  // 0 keeps the rating
      {"N", "1530"},        // no: nothing asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    tournamentWithGroup(1, 'S', 6, 5);
    const std::string expected = withRating(3, c.rating);
    w.typeKeys(choose(1) + "5\r3\r" + c.keys + "0\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(playerRecord(3), expected);
    EXPECT_TRUE(onGroupMenu()) << w.screen();
  }
}

TEST_F(RatingChangesTest, PlayerCodeFieldFollowsTheGroupsCount) {
  tournamentWithGroup(1, 'S', 6, 5);
  w.typeKeys(choose(1) + "5\r7\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("compreso tra 0,  6"), std::string::npos)
      << w.screen();
}

TEST_F(RatingChangesTest, RawListLineShowsTheRecordAsStored) {
  tournamentWithGroup(1, 'S', 6, 5);
  w.typeKeys(choose(1) + "6\r6\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(1).substr(1, 16), "LISTA GIOCATORI ");
  EXPECT_NE(row(1).find("CATEGEGORIA MAESTRI     TURNI 5  SISTEMA  SVIZZERO "
                        "NOME T1 "),
            std::string::npos)
      << w.screen();
  EXPECT_EQ(row(2).substr(0, 79), std::string(79, '='));
  // Positions 1-58 of the record, the position, surname and first name.
  EXPECT_EQ(row(3), playerRecord(1).substr(0, 58) + " 1 ROSSI      MARIO   ");
  EXPECT_NE(row(23).find("DESIDERI DUDOZODIRE L'ELO ?  S/N "),
            std::string::npos);
}

TEST_F(RatingChangesTest, TheQuestionComesAfterTwentyLines) {
  // 20 players: the question once, after the last line.
  groupOf(20);
  w.typeKeys(choose(1) + "6\r6\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(22).substr(58, 2), "20");
  EXPECT_NE(row(23).find("DESIDERI"), std::string::npos);
  // 21 players: after the 20th line, and after the 21st on its own page.
  groupOf(21);
  w.typeKeys(choose(1) + "6\r6\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(22).substr(58, 2), "20");
  EXPECT_NE(row(23).find("DESIDERI"), std::string::npos);
  w.typeKeys(choose(1) + "6\r6\rVS0\r ");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(3).substr(58, 2), "21");
  EXPECT_EQ(row(4).substr(0, 20), std::string(20, ' '));
  EXPECT_NE(row(23).find("DESIDERI"), std::string::npos);
}

TEST_F(RatingChangesTest, NoToTheQuestionStartsTheProgramAfresh) {
  tournamentWithGroup(1, 'S', 6, 5);
  w.typeKeys(choose(1) + "6\r6\rVN");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(onGroupChoice()) << w.screen();
}

TEST_F(RatingChangesTest, TypedRatings) {
  struct Case {
    const char* typed;
    const char* rating;
  } const cases[] = {
      {"95\r", "  95"},
      {"0\r", "1530"},
      {"12345\r 1777\r", "1777"},  // longer than a rating: refused, asked again
      {"1a\r \r", "1530"},         // not a number: refused; empty keeps it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    tournamentWithGroup(1, 'S', 6, 5);
    const std::string expected = withRating(3, c.rating);
    // The list, yes, player 3, yes, the rating; the list again from its
    // start, yes, 0 leaves every loop and the list; back to the group menu.
    w.typeKeys(choose(1) + "6\r6\rVS3\rS" + c.typed + "S0\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(playerRecord(3), expected);
    EXPECT_TRUE(onGroupMenu()) << w.screen();
  }
}

TEST_F(RatingChangesTest, TypedCodesOutsideTheGroupAreRefused) {
  tournamentWithGroup(1, 'S', 6, 5);
  const std::string before = w.fileBytes("TMAES.T1");
  for (const char* code : {"7", "-2", "2.5"}) {
    w.typeKeys(choose(1) + "6\r6\rVS" + code + "\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(24).find("CODICE GIOCATORE NON IN CATEGORIA"),
              std::string::npos)
        << code;
  }
  EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
}

TEST_F(RatingChangesTest, PrintedRawList) {
  tournamentWithGroup(1, 'S', 2, 3);
  w.typeKeys(choose(1) + "6\r6\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.printer.bytes(),
            "LISTA GIOCATORI  CATEGEGORIA MAESTRI     TURNI 3 SISTEMA SVIZZERO "
            "NOME T1 \r\n" +
                std::string(79, '=') + "\r\n" + playerRecord(1).substr(0, 59) +
                " 1 ROSSI    MARIO   \r\n" + playerRecord(2).substr(0, 59) +
                " 2 BIANCHI  LUIGI   \r\n");
}

// ---------------------------------------------------------------------------

TEST_F(RatingChangesTest, PositionCorrected) {
  // Entries 1-12, the group's ten positions naming entries 1-10: entry 11
  // is entered and named by no position.
  groupOf(10);
  std::string expected = w.fileBytes("TMAES.T1");
  expected.replace(3 * 64, 3, " 11");
  // The rating at entry is the new player's own: entry 11's 1610, not the
  // 1540 of entry 4 who held the position; his round entries stay.
  expected.replace(3 * 64 + 53, 4, "1610");
  // Title and question, the list, position 4, yes, 11: said on the message
  // line; after a key the list again (without the title), and 0.
  w.typeKeys(choose(1) + "6\r1\rV4\rS11\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAES.T1"), expected);
  EXPECT_NE(
      row(24).find("POSIZIONE 4 = GIOCATORE 11 - ELO DI INGRESSO 1610 (ERA "
                   "1540)"),
      std::string::npos)
      << row(24);
  groupOf(10);
  w.typeKeys(choose(1) + "6\r1\rV4\rS11\r ");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(6).substr(58, 22), " 4 FERRI      MARTA   ");
  EXPECT_EQ(row(24).find("ERRORE"), std::string::npos);
  groupOf(10);
  w.typeKeys(choose(1) + "6\r1\rV4\rS11\r 0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(onGroupMenu()) << w.screen();
  // A position given the number it already holds changes nothing.
  groupOf(10);
  const std::string before = w.fileBytes("TMAES.T1");
  w.typeKeys(choose(1) + "6\r1\rV4\rS4\r0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(onGroupMenu()) << w.screen();
  EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
}

TEST_F(RatingChangesTest, PositionRefusesWhatNamesNoSinglePlayer) {
  enum class Entries { kAsEntered, kElevenFree, kElevenInCandidati };
  struct Case {
    const char* typed;
    const char* message;
    Entries entries;
  } const cases[] = {
      {"13", "dare un valore compreso tra 1 e 12", Entries::kAsEntered},
      {"199", "dare un valore compreso tra 1 e 12", Entries::kAsEntered},
      {"201", "dare un valore compreso tra 1 e 12", Entries::kAsEntered},
      {"11", "* GIOCATORE 11 NON ISCRITTO - CONTROLLARE!! *",
       Entries::kElevenFree},
      // An entry of another group is no entry this group may take.
      {"11", "* GIOCATORE 11 GIA' NEL GRUPPO CANDIDATI POSIZIONE 1 *",
       Entries::kElevenInCandidati},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    groupOf(10);
    if (c.entries == Entries::kElevenFree) {
      w.writeRecord("NOMI.T1", 80, 11, "*" + std::string(77, ' ') + "\r\n");
      w.writeRecord("NOMI.T1", 80, 12, rounds::testing::entryRecord(11));
    }
    if (c.entries == Entries::kElevenInCandidati) {
      rounds::testing::buildGroup(w, 2, 'S', 1, 3);
      std::string only = w.record("TCAND.T1", 64, 1);
      only.replace(0, 3, " 11");
      w.writeRecord("TCAND.T1", 64, 1, only);
    }
    const std::string players = w.fileBytes("TMAES.T1");
    const std::string entries = w.fileBytes("NOMI.T1");
    const std::string keys = choose(1) + "6\r1\rV4\rS" + c.typed + "\r";
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(24).find(c.message), std::string::npos) << row(24);
    EXPECT_EQ(w.fileBytes("TMAES.T1"), players);
    // A key: the number is asked again; 12 is taken with its rating.
    std::string expected = players;
    expected.replace(3 * 64, 3, " 12");
    expected.replace(3 * 64 + 53, 4, w.record("NOMI.T1", 80, 12).substr(56, 4));
    w.typeKeys(keys + " 12\r 0\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_TRUE(onGroupMenu()) << w.screen();
    EXPECT_EQ(w.fileBytes("TMAES.T1"), expected);
    EXPECT_EQ(w.fileBytes("NOMI.T1"), entries);
  }
}

TEST_F(RatingChangesTest, PositionOfTheSameGroupIsOfferedInExchange) {
  groupOf(10);
  const std::string before = w.fileBytes("TMAES.T1");
  // Position 4 given entry 2, who stands at position 2: the question.
  const std::string keys = choose(1) + "6\r1\rV4\rS2\r";
  w.typeKeys(keys);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("SCAMBIARE CON LA POSIZIONE 2 ? (Ss/nN)"),
            std::string::npos)
      << row(24);
  // Yes: both positions written, each with its new player's rating.
  std::string expected = before;
  expected.replace(3 * 64, 3, "  2");
  expected.replace(3 * 64 + 53, 4, "1520");
  expected.replace(1 * 64, 3, "  4");
  expected.replace(1 * 64 + 53, 4, "1540");
  w.typeKeys(keys + "S");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAES.T1"), expected);
  EXPECT_NE(
      row(24).find("POSIZIONI 4 E 2 SCAMBIATE - ELO DI INGRESSO 1520 E 1540"),
      std::string::npos)
      << row(24);
  // No: nothing written, the number asked again; 11 is then taken.
  groupOf(10);
  w.typeKeys(keys + "N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
  groupOf(10);
  w.typeKeys(keys + "N11\r 0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(onGroupMenu()) << w.screen();
  EXPECT_EQ(w.fileBytes("TMAES.T1").substr(3 * 64, 3), " 11");
}

TEST_F(RatingChangesTest, PositionPagesOfEighteen) {
  groupOf(30);
  w.typeKeys(choose(1) + "6\r1\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(20).substr(58, 2), "18");
  EXPECT_NE(row(22).find("DIGITARE CODICE GIOCATORE"), std::string::npos);
  // 0 at the page end: a key, the next twelve from row 3, the prompt again.
  w.typeKeys(choose(1) + "6\r1\rV0\r ");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(3).substr(58, 2), "19");
  EXPECT_EQ(row(14).substr(58, 2), "30");
  EXPECT_NE(row(22).find("DIGITARE CODICE GIOCATORE"), std::string::npos);
}

TEST_F(RatingChangesTest, PositionNoAndZeroChangeNothing) {
  groupOf(10);
  const std::string before = w.fileBytes("TMAES.T1");
  // No at the confirmation ends the option; the next time the title and
  // the screen-or-printer question come again.
  w.typeKeys(choose(1) + "6\r1\rV4\rN6\r1\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(23).find("DUDOZODI POSIZIONE GIOCATORE"), std::string::npos)
      << w.screen();
  EXPECT_EQ(row(24).find("ERRORE"), std::string::npos);
  // A new value of 0: unchanged, the list again.
  w.typeKeys(choose(1) + "6\r1\rV4\rS0\r0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(onGroupMenu());
  EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
}

}  // namespace
}  // namespace corrections
