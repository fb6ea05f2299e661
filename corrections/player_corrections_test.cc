// The row-by-row correction of a player's summary and the withdrawal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"
#include "tournament_files/dati_format.h"

namespace corrections {
namespace {

class PlayerRowsTest : public testing::FendolisTest {
 protected:
  void SetUp() override {
    tournamentWithGroup(1, 'S', 6, 5);
    std::string p3 = playerRecord(3);
    p3.replace(48, 9, "345061540");
    w.writeRecord("TMAES.T1", 64, 3, p3);
  }
  std::string summary() { return playerRecord(3).substr(48, 9); }
  // Into the row screen of player 3.
  std::string toRows() { return choose(1) + "6\r2\rG\r3\r"; }
};

TEST_F(PlayerRowsTest, RowScreenShowsTheFivePieces) {
  w.typeKeys(toRows());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(34, 9), "BNCPU ELO");
  EXPECT_EQ(row(8).substr(34, 9), "345061540");
  EXPECT_EQ(row(10).substr(24, 31), "RIGA 1 = COLORE BIANCO        3");
  EXPECT_EQ(row(11).substr(24, 31), "RIGA 2 = COLORE NERO          4");
  EXPECT_EQ(row(12).substr(24, 31), "RIGA 3 = COLORI OTTENUTI      5");
  EXPECT_EQ(row(13).substr(24, 31), "RIGA 4 = PUNTI TOTALI        06");
  EXPECT_EQ(row(14).substr(24, 31), "RIGA 5 = ELOTARVEN         1540");
  EXPECT_EQ(row(9).substr(24, 9), " 3  VERDI");
}

TEST_F(PlayerRowsTest, RetypePromptsShowThePlayerAndTheKeptValue) {
  struct Case {
    const char* keys;
    int row;
    const char* prompt;
  } const cases[] = {
      {"1\r", 11, " 3 VERDI        3? "},
      {"2\r", 12, " 3 VERDI        ? "},
      {"3\r", 13, " 3 VERDI        5? "},
      {"4\r", 14, " 3 VERDI        06? "},
      {"5\r", 14, " 3 VERDI        1540? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    w.typeKeys(toRows() + c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    const std::string prompt(c.prompt);
    EXPECT_EQ(row(c.row).substr(1, prompt.size()), prompt) << w.screen();
  }
}

TEST_F(PlayerRowsTest, RetypedRowsSaved) {
  struct Case {
    const char* keys;
    const char* summary;
  } const cases[] = {
      {"4\r07\r6\r", "345071540"},
      {"4\r7\r6\r", "345071540"},       // points zero-padded to their width
      {"5\r95\r6\r", "34506  95"},      // the rating right-justified
      {"1\r12\r 2\r6\r", "245061540"},  // too long: refused, asked again
      {"3\r\r 8\r6\r", "348061540"},    // empty: refused
      {"4\r07\r9\r6\r", "345061540"},   // "9" drops the unsaved row
      {"4\r07\r6\r6\r", "345071540"},   // two saves write their own screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    std::string expected = playerRecord(3);
    expected.replace(48, 9, c.summary);
    w.typeKeys(toRows() + c.keys + "0\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(playerRecord(3), expected);
    EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ")
        << w.screen();
  }
  // The saved row screen says how long the values last.
  SetUp();
  w.typeKeys(toRows() + "4\r07\r6\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(20).find("* REGISTRATO - RIGHE 1-4 RICALCOLATE DAI TURNI ALLA "
                         "PROSSIMA ELABORAZIONE *"),
            std::string::npos)
      << w.screen();
  // Shown once: the next screen does without it.
  w.typeKeys(toRows() + "4\r07\r6\r9\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(20).find("REGISTRATO"), std::string::npos);
}

TEST_F(PlayerRowsTest, SevenAsksForAnotherPlayer) {
  w.typeKeys(toRows() + "7\rG\r2\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(34, 9), playerRecord(2).substr(48, 9));
}

TEST_F(PlayerRowsTest, GRewritesTheRoundsDigitsEvenWhenNoPlayerFollows) {
  // The digits as FENDOLIS holds them: round 2 chosen through item 4 first.
  std::string expected = dataRecord(2);
  expected.replace(60, 2, "52");
  w.typeKeys(choose(1) + "4\rG\r2\r6\r2\rX\rG\r0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(dataRecord(2), expected);
  EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ");
}

// ---------------------------------------------------------------------------

class WithdrawalTest : public testing::FendolisTest {
 protected:
  // Eight players (B = 4) at round `current`; player 7's board of that
  // round holds `result`.
  void groupAt(char current, char result) {
    groupOf(8, 9);
    w.writeRecord(
        "DATI.T1", 65, 2,
        tournament_files::setCategoryRounds(dataRecord(2), '9', current));
    const int t = current - '0';
    const int header = t + (t - 1) * 4;
    w.writeRecord("TMAESSCA.T1", 9, header + 1, "  5  6X\r\n");
    w.writeRecord("TMAESSCA.T1", 9, header + 2,
                  std::string("  8  7") + result + "\r\n");
  }
  // The list, yes, 0 out of the typed-line loop, then the withdrawal's own
  // questions.
  std::string toWithdrawal() { return choose(1) + "6\r4\rVS0\r"; }
};

TEST_F(WithdrawalTest, PlayerWithAResultIsMarkedForTheNextRound) {
  // A mixed group's first round as its preparation leaves it: players 5, 6
  // and 7 rest on no board ("=" boards), their slots naming the bye id.
  auto mixedFirstRound = [&] {
    tournamentWithGroup(1, 'M', 7, 5);
    for (int record : {4, 5})
      w.writeRecord("TMAESSCA.T1", 9, record, "      =\r\n");
    for (int k : {5, 6, 7}) {
      std::string player = playerRecord(k);
      player.replace(3, 5, "  8N0");
      w.writeRecord("TMAES.T1", 64, k, player);
    }
  };
  struct Case {
    const char* what;
    std::function<void()> group;
    const char* player;
    int slot;  // the round after the current one
  } const cases[] = {
      {"a result on his board", [&] { groupAt('3', '1'); }, "7", 4},
      {"resting in a mixed first round", mixedFirstRound, "5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.group();
    const int k = std::stoi(c.player);
    std::string expected = playerRecord(k);
    expected.replace(3 + 5 * (c.slot - 1), 5, "RIT--");
    const std::string others = w.fileBytes("TMAES.T1").substr(0, 64 * (k - 1));
    w.typeKeys(toWithdrawal() + "R\rS\r" + c.player + "\rS");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(playerRecord(k), expected);
    EXPECT_EQ(w.fileBytes("TMAES.T1").substr(0, 64 * (k - 1)), others);
    EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ")
        << w.screen();
  }
}

TEST_F(WithdrawalTest, AnswersThatWriteNothing) {
  struct Case {
    const char* keys;
    const char* screenText;  // what the screen shows when the keys end
  } const cases[] = {
      {"M\r", "1 - CONTROLLO TURNI/APERTURE"},
      {"R\rN\r", "1 - CONTROLLO TURNI/APERTURE"},
      {"R\rS\r0\r", "1 - CONTROLLO TURNI/APERTURE"},
      {"R\rS\r7\rN", "DIGITARE CODICE GIOCATORE (0=ESCE):"},  // asked again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    groupAt('3', '1');
    const std::string before = w.fileBytes("TMAES.T1");
    w.typeKeys(toWithdrawal() + c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_TRUE(screenHas(c.screenText)) << w.screen();
    EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
  }
}

TEST_F(WithdrawalTest, WithdrawalsThatCannotBeWrittenSayWhy) {
  struct Case {
    char current, result;
    const char* player;
    int row;
    const char* message;
  } const cases[] = {
      // Player 7's board of round 3 has no result yet.
      {'3', '-', "7", 20, " Immettere risultato del giocatore  7"},
      // Player 1 has no board in round 3 (only boards 1 and 2 are paired).
      {'3', '1', "1", 24,
       "* GIOCATORE 1 SENZA DAMIERA NEL TURNO 3 - CONTROLLARE!! *"},
      // The ninth round has no round after it.
      {'9', '1', "7", 24, "* RITIRO NON REGISTRATO - NESSUN TURNO DOPO IL 9 *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    groupAt(c.current, c.result);
    const std::string before = w.fileBytes("TMAES.T1");
    const std::string keys =
        toWithdrawal() + "R\rS\r" + std::string(c.player) + "\rS";
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(c.row).find(c.message), std::string::npos) << w.screen();
    EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
    // A key: back to the group menu, nothing written.
    w.typeKeys(keys + " ");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(row(8).substr(5, 30), " 1 - CONTROLLO TURNI/APERTURE ")
        << w.screen();
    EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
  }
}

}  // namespace
}  // namespace corrections
