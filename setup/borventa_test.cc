// The set-up program as the arbiter meets it: keys in, then the tournament's
// files, the hand-off record and the screen.
#include "setup/borventa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"

namespace setup {
namespace {

using platform::cp437;
using platform::spaces;
using platform::testing::TestWorld;

// Ending work straight after the code is typed is enough to have all three files written, so this
// run pins down the contents of a brand-new tournament byte for byte.
TEST_F(BorventaTest, FirstStartCreatesTheTournamentFiles) {
  w.typeKeys(toMainItem(kEndWork));
  ASSERT_EQ(run(), 0);

  // The code is kept as a dot and three places, so the two-letter AB leaves one blank: 4 + 86
  // makes 90 bytes of text, and the last two of the 92 stay NUL because nothing wrote them.
  EXPECT_EQ(w.record("APPOGGIO", 92, 25),
            ".AB " + spaces(86) + std::string(2, '\0'));
  // Record 1 of "NOMI": positions 14-68 were never written.
  EXPECT_EQ(
      w.record("NOMI.AB", 80, 1),
      "*" + spaces(12) + std::string(55, '\0') + "0  " + spaces(7) + "\r\n");
  // Record 1 carries the player count from position 69 on; the others are plain blank entries. The
  // first, a middle and the last one stand for the rest, and the size check below fixes their
  // number at 200.
  for (int k : {2, 100, 200})
    EXPECT_EQ(w.record("NOMI.AB", 80, k), "*" + spaces(77) + "\r\n") << k;
  EXPECT_EQ(w.fileBytes("NOMI.AB").size(), 200u * 80u);

  EXPECT_EQ(w.record("DATI.AB", 65, 1),
            std::string(52, '\0') + spaces(8) + "00 \r\n");
  // Group slot k lives in record k + 1, so record 2 is slot 1 and record 12 is slot 11. The
  // leading "-" stands where a built group has "T".
  EXPECT_EQ(w.record("DATI.AB", 65, 2), platform::padRight("-MAES", 26) +
                                            platform::padRight("MAESTRI", 26) +
                                            spaces(8) + "00 \r\n");
  EXPECT_EQ(w.record("DATI.AB", 65, 6), platform::padRight("-PROO", 26) +
                                            "PROVINCIALI" + spaces(15) +
                                            spaces(8) + "00 \r\n");
  EXPECT_EQ(w.record("DATI.AB", 65, 12), platform::padRight("-5SER", 26) +
                                             platform::padRight("5^SERIE", 26) +
                                             spaces(8) + "00 \r\n");
  EXPECT_EQ(w.fileBytes("DATI.AB").size(), 12u * 65u);

  // The end screen.
  EXPECT_NE(w.screen().find("FINE PROGRAMMA"), std::string::npos);
}

// A refusal leaves the prompt waiting for more keys, so each script runs dry there and the run
// ends in KeyScriptExhausted. That is the expected way out, and it leaves the message on row 24 to
// be read.
TEST_F(BorventaTest, CodePromptRefusesShortAndUnsafeCodes) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"A\r", "ERRORE : * Digitare almeno 2 caratteri !!!! *"},
      // Trailing blanks do not count.
      {"A \r", "ERRORE : * Digitare almeno 2 caratteri !!!! *"},
      // Lower case cannot be typed in this field: only the "A" is taken.
      {"a", "ERRORE : Ammessi solo tasti maiuscoli+numeri+segni !!"},
      // Signs and inner blanks would become part of the file names.
      {"A*\r", "ERRORE : * Solo LETTERE MAIUSCOLE e NUMERI nel codice !!!! *"},
      {"A B\r", "ERRORE : * Solo LETTERE MAIUSCOLE e NUMERI nel codice !!!! *"},
  };
  for (const Case& c : cases) {
    // A world of its own keeps one case's screen and files from satisfying the checks of the next.
    TestWorld fresh("BORVENTA");
    fresh.registry.add("borventa", runBorventa);
    fresh.typeKeys(c.keys);
    EXPECT_THROW(fresh.run("borventa"), platform::KeyScriptExhausted) << c.keys;
    EXPECT_EQ(platform::trim(fresh.row(24)), c.message) << c.keys;
    // A refused code must not have reached the file names: no player file of any code may exist.
    EXPECT_EQ(fresh.files.match("NOMI*").size(), 0u) << c.keys;
  }
}

TEST_F(BorventaTest, CodeIsAskedAgainAfterARefusal) {
  // The blank answers the refusal message, the two backspaces take back "A*", then X1 is accepted
  // and 0 ends the work.
  w.typeKeys("A*\r \b\bX1\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.record("APPOGGIO", 92, 25).substr(0, 4), ".X1 ");
  EXPECT_TRUE(w.fileExists("NOMI.X1"));
  EXPECT_TRUE(w.fileExists("DATI.X1"));
}

// The stored record names a usable code, so a program that opened it on Esc would create NOMI.ZZ9.
// The record is compared whole, its line ending included.
TEST_F(BorventaTest, EscAtTheCodePromptEndsWithoutTouchingTheHandOff) {
  std::string old = ".ZZ9" + spaces(86) + "\r\n";
  w.writeRecord("APPOGGIO", 92, 25, old);
  w.typeKeys("\033");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.record("APPOGGIO", 92, 25), old);
  EXPECT_FALSE(w.fileExists("NOMI.ZZ9"));
  EXPECT_NE(w.screen().find("FINE PROGRAMMA"), std::string::npos);
}

TEST_F(BorventaTest, StoredCodeIsOfferedAndExistingFilesAreKept) {
  w.writeRecord("APPOGGIO", 92, 25, ".AB1" + spaces(88));
  // The second "  1" is the count field: 5 + 60 + 3 puts it at offset 68. A count above zero is
  // what marks the file as one already in use.
  std::string players =
      "ROSSI" + std::string(60, ' ') + "  1" + "  1" + spaces(7) + "\r\n";
  w.writeRecord("NOMI.AB1", 80, 1, players);
  std::string header =
      platform::padRight("TORNEO", 52) + "01011996" + "00W\r\n";
  w.writeRecord("DATI.AB1", 65, 1, header);
  w.typeKeys("\r0\r");  // the offered code accepted
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.record("NOMI.AB1", 80, 1), players);
  // Just record 1 was written by the test. Had the program taken the file for a new one, record 2
  // would hold "*" and blanks instead of NULs.
  EXPECT_EQ(w.record("NOMI.AB1", 80, 2), std::string(80, '\0'));
  EXPECT_EQ(w.record("DATI.AB1", 65, 1), header);
  EXPECT_EQ(w.record("DATI.AB1", 65, 2), std::string(65, '\0'));
}

TEST_F(BorventaTest, PlayerFileEmptiedByDeletionsCountsAsNew) {
  // "  0" is what the deletion of the last player leaves.
  std::string emptied = "*" + spaces(67) + "  0" + spaces(7) + "\r\n";
  w.writeRecord("NOMI.AB", 80, 1, emptied);
  // The junk in a second record shows whether the whole file is laid out again or merely the count
  // in record 1.
  w.writeRecord("NOMI.AB", 80, 2, "JUNK");
  w.typeKeys(toMainItem(kEndWork));
  ASSERT_EQ(run(), 0);
  // The count comes back as "0  ", left-aligned as in a new file, where the deletion had left "
  // 0".
  EXPECT_EQ(w.record("NOMI.AB", 80, 1),
            "*" + spaces(67) + "0  " + spaces(7) + "\r\n");
  EXPECT_EQ(w.record("NOMI.AB", 80, 2), "*" + spaces(77) + "\r\n");
}

TEST_F(BorventaTest, ItemsNeedingTheFilesAreRefusedAfterClosing) {
  // The category and rating-group menus carry their own wording.
  const char* const kDataWords =
      "ERRORE : *File TORNEO NON APERTO. Eseguire scelta 6 !!*";
  const char* const kGroupWords =
      "ERRORE : * File TORNEO NON APERTO. Eseguire scelta 6 !! *";
  const struct {
    const char* item;
    const char* message;
  } cases[] = {{"1", kDataWords},
               {"2", kGroupWords},
               {"3", kGroupWords},
               {"7", kDataWords},
               {"8", kDataWords}};
  // The message waits for a key that the script does not have, so the run stops with the refusal
  // still on row 24.
  for (const auto& c : cases) {
    TestWorld fresh("BORVENTA");
    fresh.registry.add("borventa", runBorventa);
    fresh.typeKeys(toMainItem(kCloseTournament) + c.item + "\r");
    EXPECT_THROW(fresh.run("borventa"), platform::KeyScriptExhausted) << c.item;
    EXPECT_EQ(platform::trim(fresh.row(24)), c.message) << c.item;
  }
}

// After the code is accepted and S typed, item 1 is entered and left with 0. It would be refused
// if the files were still closed, so this proves the reopening, not just the stored code.
TEST_F(BorventaTest, ReopeningOffersTheClosedCode) {
  // Closed, then "APERTURA NUOVO TORNEO" with the offered code accepted
  // and the tournament it names taken on.
  w.typeKeys(toMainItem(kCloseTournament) + "6\r\rS\r1\r0\r0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.record("APPOGGIO", 92, 25),
            ".AB " + spaces(86) + std::string(2, '\0'));
}

// "APERTURA NUOVO TORNEO" with the code of a tournament that exists: it is
// shown with its players and groups, and taken on only for S; N (the
// default) asks for the code again, and a new code opens at once.
TEST_F(BorventaTest, AnExistingCodeIsTakenOnOnlyWhenAsked) {
  makeTournament(11);
  // Record 4 is slot 3; its "T" marks the group as built, which is why NAZIONALI is listed on row
  // 21 below.
  w.writeRecord("DATI.AB", 65, 4,
                platform::padRight("TNAZI  60S", 26) +
                    platform::padRight("NAZIONALI", 26) + spaces(8) +
                    "53 \r\n");
  // Taken before any run, so that neither showing the tournament nor accepting it may change a
  // byte of its players.
  const std::string nomi = w.fileBytes("NOMI.AB");
  w.typeKeys(toMainItem(kNewTournament) + "AB\r");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(rowText(20).find("TORNEO .AB GIA' ESISTENTE: GIOCATORI 11"),
            std::string::npos)
      << rowText(20);
  EXPECT_NE(rowText(21).find("GRUPPI: NAZIONALI"), std::string::npos)
      << rowText(21);

  struct Case {
    std::string keys;
    const char* opened;
  } const cases[] = {
      {toMainItem(kNewTournament) + "AB\rS\r0\r", ".AB "},
      // N by default, another code.
      {toMainItem(kNewTournament) + "AB\r\rCD\r0\r", ".CD "},
      // Esc: the code in hand.
      {toMainItem(kNewTournament) + "AB\rN\r\0330\r", ".AB "},
  };
  // The cases share one world and run in order, each starting from the files and the stored code
  // that the one before left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    w.console.clearKeys();
    w.typeKeys(c.keys);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(w.record("APPOGGIO", 92, 25).substr(0, 4), c.opened);
    EXPECT_EQ(w.fileBytes("NOMI.AB"), nomi);
  }
}

TEST_F(BorventaTest, EscWhenOpeningAnotherKeepsTheCode) {
  // "\0330" is two keys, Esc and then 0, because an octal escape takes at most three digits. Esc
  // leaves the code prompt and 0 ends the work.
  w.typeKeys(toMainItem(kCloseTournament) + "6\r\0330\r");
  ASSERT_EQ(run(), 0);
  // Closing and then ending leaves this record blank, as the next test shows; Esc at the opening
  // prompt must leave the code in it instead.
  EXPECT_EQ(w.record("APPOGGIO", 92, 25),
            ".AB " + spaces(86) + std::string(2, '\0'));
}

TEST_F(BorventaTest, CloseBlanksTheHandOffRecord) {
  w.typeKeys(toMainItem(kCloseTournament) + "0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.record("APPOGGIO", 92, 25), spaces(90) + std::string(2, '\0'));
}

// No program is registered for the rounds in this test, so the hand-over itself must fail with the
// runtime status and its message.
TEST_F(BorventaTest, HandOverToAProgramNotBuiltEndsWithTheFailureLine) {
  w.typeKeys(toMainItem(kRoundProgram));
  EXPECT_EQ(run(), platform::kRuntimeFailureStatus);
  EXPECT_NE(w.registry.lastFailure().find("File non trovato"),
            std::string::npos);
}

TEST_F(BorventaTest, HandOverStartsTheRoundProgram) {
  bool started = false;
  w.registry.add("calmiret", [&](platform::Platform&) {
    started = true;
    return 0;
  });
  // No key for ending the work follows, because a hand-over does not come back to the menu; the
  // status 0 is the one the started program returned.
  w.typeKeys(toMainItem(kRoundProgram));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(started);
}

TEST_F(BorventaTest, SurnameFileIsCopiedInProcess) {
  w.writeFile("dmcono.db", "ROSSI\r\n");
  w.typeKeys(toMainItem(kSurnameFile) + "0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(w.fileBytes("dmcono.naz"), "ROSSI\r\n");
}

TEST_F(BorventaTest, SurnameFileIsNeverTakenFromTheInstallation) {
  // The sample archive of the installation is no source of this directory.
  ASSERT_TRUE(w.files.findTable("dmcono.db").has_value());
  w.typeKeys(toMainItem(kSurnameFile));
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(platform::trim(w.row(24)),
            "ERRORE : * FILE dmcono.db MANCANTE: dmcono.naz NON AGGIORNATO *");
  // The second run answers the message with the blank and goes on to end the work, which shows
  // that the missing source is not fatal.
  w.typeKeys(toMainItem(kSurnameFile) + " 0\r");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(w.fileExists("dmcono.naz"));
}

TEST_F(BorventaTest, MainMenuLayout) {
  w.typeKeys("AB\r");
  ASSERT_TRUE(runUntilKeysRunOut());
  // Screen columns count from 1 and string positions from 0, hence col - 1.
  auto at = [&](int row, int col, size_t len) {
    return w.row(row).substr(static_cast<size_t>(col - 1), len);
  };
  EXPECT_EQ(at(5, 5, 21), "INSERIMENTO GIOCATORI");
  EXPECT_EQ(at(5, 41, 22), " MENU' di INIZIO      ");
  // Items 1 to 5 stand in the left column on rows 9, 11, 13, 15 and 17; 6 to 9 and then 0 stand
  // beside them in the right one.
  EXPECT_EQ(at(9, 4, 29), " 1 - GESTIONE DATI           ");
  EXPECT_EQ(at(9, 42, 29), " 6 - APERTURA NUOVO TORNEO   ");
  EXPECT_EQ(at(15, 42, 34), " 9 - CREA FILE PER LETTURA COGNOME");
  EXPECT_EQ(at(17, 4, 26), " 5 - CHIUSURA TORNEO      ");
  EXPECT_EQ(at(17, 42, 18), " 0 - FINE LAVORO. ");
  EXPECT_EQ(at(20, 30, 16), "Scegli (0 - 9) 0");
  // Colours of the title and of an item.
  EXPECT_EQ(w.console.cell(5, 5).fg, 14);
  EXPECT_EQ(w.console.cell(5, 5).bg, 1);
  EXPECT_EQ(w.console.cell(15, 42).fg, 14);
}

TEST_F(BorventaTest, SubMenuChoiceZeroAndEscReturnToTheMainMenu) {
  // The data menu is left once with 0 and once with Esc. If either ended the program or stayed in
  // the submenu, the remaining keys would not lead to the end screen.
  w.typeKeys(toMainItem(kDataMenu) + "0\r1\r\0330\r");
  ASSERT_EQ(run(), 0);
  EXPECT_NE(w.screen().find("FINE PROGRAMMA"), std::string::npos);
}

}  // namespace
}  // namespace setup
