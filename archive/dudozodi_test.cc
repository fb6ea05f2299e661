// The archive program's frame as the arbiter meets it: the start question,
// the work copy counted at start, the main menu and its end, the rebuild of
// "dmgioc.naz", the refresh from the sources, the hand-overs and the trap of
// run-time failures.
#include "archive/dudozodi.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/dudozodi_test_fixture.h"

namespace archive {
namespace {

TEST_F(DudozodiTest, NoWorkCopyAnsweredNoHoldsOnlyTheEndMarkerThenEnds) {
  w.typeKeys("N0\r");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), endMarker());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  EXPECT_EQ(w.console.cell(11, 35).fg, 10);
}

TEST_F(DudozodiTest, StartQuestionAndMainMenuAsShown) {
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(20).substr(24, 34), "MODIFICHE ED INSERIMENTO GIOCATORI");
  EXPECT_EQ(row(21).substr(12, 55),
            "PER INIZIO MODIFICHE [S] PER MODIFICHE GIA INIZIATE [N]");
  EXPECT_EQ(w.console.cell(21, 33).fg, 12);  // " [S]"
  EXPECT_EQ(row(24).substr(33, 11), " ? (Ss/nN) ");

  w.typeKeys("N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(5).substr(12, 19), "ARCHIVIO  NAZIONALE");
  EXPECT_EQ(row(9).substr(5, 32), " 1 - INSERIMENTO.NUOVI TESSERATI");
  EXPECT_EQ(row(13).substr(44, 34), " 8 - AGGIORNA DA VORDANEX DB A NAZ");
  EXPECT_EQ(row(15).substr(44, 29), " 9 - ************************");
  EXPECT_EQ(row(17).substr(44, 17), " 0 - FINE LAVORO.");
  EXPECT_EQ(row(20).substr(29, 16), "Scegli (0 - 8) 0");
}

TEST_F(DudozodiTest, AnswerYesTakesTheMasterIntoTheWorkCopy) {
  std::vector<std::string> master = members(12);  // no end marker
  writeRecords("dmgioc.naz", master);
  writeRecords("dmgioc.lav", members(3));
  w.typeKeys("S0\r");
  ASSERT_TRUE(runUntilKeysEnd());
  // The scan meets the end at record 13 and writes the marker there.
  ASSERT_EQ(recordCount("dmgioc.lav"), 13);
  for (int r = 1; r <= 12; ++r)
    EXPECT_EQ(record("dmgioc.lav", r), master[r - 1]);
  EXPECT_EQ(record("dmgioc.lav", 13), endMarker());
}

TEST_F(DudozodiTest, AnswerYesWithoutAMasterHereKeepsTheWorkCopy) {
  // The installation's sample archive is no master of this directory.
  ASSERT_TRUE(w.files.findTable("dmgioc.naz").has_value());
  std::vector<std::string> work = members(2);
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  const std::string before = w.fileBytes("dmgioc.lav");
  w.typeKeys("S0\r");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), before);
}

TEST_F(DudozodiTest, EscOnTheMenuEndsWithTheEndScreenWhateverWasTyped) {
  w.typeKeys("N7\x1b");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  EXPECT_EQ(started("fendolis"), 0);
}

TEST_F(DudozodiTest, ChoiceNineIsRefusedAndEditedAgain) {
  w.typeKeys("N9\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("ERRORE : dare un valore compreso tra 0,8"),
            std::string::npos);
  // Again from the start: a key leaves the error line, 0 is typed over 9.
  w.typeKeys("N9\r 0\r");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(DudozodiTest, MismatchedCodesAreReportedAtStartAndLeftAsTheyAre) {
  std::vector<std::string> work = members(2);
  work.push_back(memberRecord("VERDI", "LUCA", "CIRCOLO", 12, 1500, 3, "REGI"));
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  w.typeKeys("N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trimRight(row(24)),
            "Prendere appunto !!: Il tesserato n.  12  ha cod. e ctg NON "
            "CORRISPONDENTI");
  w.typeKeys("Nok\r0\r");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 3), work[2]);
  EXPECT_EQ(record("dmgioc.lav", 4), endMarker());
  EXPECT_EQ(recordCount("dmgioc.lav"), 4);
}

struct HandOverCase {
  const char* keys;
  const char* program;
};

TEST_F(DudozodiTest, MenuItemsFiveToSevenHandOver) {
  for (const HandOverCase& c :
       {HandOverCase{"N5\r", "borventa"}, HandOverCase{"N6\r", "calmiret"},
        HandOverCase{"N7\r", "fendolis"}}) {
    platform::testing::TestWorld world{"DUDOZODI"};
    world.registry.add("dudozodi", runDudozodi);
    world.registry.add(c.program, [](platform::Platform&) { return 0; });
    world.typeKeys(c.keys);
    EXPECT_EQ(world.run("dudozodi"), 0) << c.program;
    ASSERT_EQ(world.registry.started().size(), 2u) << c.program;
    EXPECT_EQ(world.registry.started()[1], c.program);
  }
}

TEST_F(DudozodiTest, AMissingProgramEndsTheArchiveProgramWithItsFailure) {
  platform::testing::TestWorld world{"DUDOZODI"};
  world.registry.add("dudozodi", runDudozodi);
  world.typeKeys("N5\r");
  EXPECT_EQ(world.run("dudozodi"), 1);
  EXPECT_EQ(world.registry.lastFailure(),
            platform::failureLine(platform::kFileNotFound, "DUDOZODI"));
}

TEST_F(DudozodiTest, RebuildKeepsTheMasterRecordsBeyondTheMembers) {
  std::vector<std::string> old = members(15);
  for (std::string& r : old) r[20] = 'X';  // told apart from the members
  writeRecords("dmgioc.naz", old);
  std::vector<std::string> work = members(10);
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  w.typeKeys("N4\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(29, 23), "PER RICREARE DMGIOC.NAZ");
  EXPECT_EQ(row(8).substr(2, 76),
            "IL PRESENTE TASTO VA USATO SOLAMENTE DOPO AVER DUDOZODITO "
            "ARCHIVIO GIOCATORI");
  EXPECT_EQ(row(9).substr(7, 64),
            " SE SI E' TERMINATO LE MODIFICHE  S  ALTRIMENTI  N  PER IL "
            "MENU'");
  // Confirmed: the program starts again from its beginning, the start
  // question first.
  w.typeKeys("N4\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(20).substr(24, 34), "MODIFICHE ED INSERIMENTO GIOCATORI");
  ASSERT_EQ(recordCount("dmgioc.naz"), 15);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(record("dmgioc.naz", r), work[r - 1]);
  for (int r = 11; r <= 15; ++r) EXPECT_EQ(record("dmgioc.naz", r), old[r - 1]);
}

TEST_F(DudozodiTest, RebuildAnsweredNoLeavesTheMasterAlone) {
  writeRecords("dmgioc.naz", members(4));
  std::vector<std::string> work = members(2);
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  const std::string before = w.fileBytes("dmgioc.naz");
  w.typeKeys("N4\rN0\r");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), before);
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(DudozodiTest, RefreshCopiesTheSixSourcesAndEndsWithoutTheEndScreen) {
  const char* sources[] = {"dmgioc.db", "dmcono.db", "dmtess.db",
                           "dmprov.db", "dmcate.db", "dmelon.db"};
  const char* targets[] = {"dmgioc.naz", "dmcono.naz", "dmtess.naz",
                           "dmprov.naz", "dmcate.naz", "dmelon.naz"};
  for (int i = 0; i < 6; ++i) {
    std::vector<std::string> m = members(i + 1);
    std::string bytes;
    for (const std::string& r : m) bytes += r;
    bytes += '\x1a';  // the end-of-text mark after the last record
    w.writeFile(sources[i], bytes);
  }
  w.typeKeys("N8\r");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(status_, 0);
  for (int i = 0; i < 6; ++i) {
    std::string expected;
    for (const std::string& r : members(i + 1)) expected += r;
    EXPECT_EQ(w.fileBytes(targets[i]), expected) << targets[i];
  }
  EXPECT_EQ(row(13).substr(24, 29), " attendere elaborazione dati:");
  EXPECT_EQ(row(14).substr(28, 21), " travaso da db a naz:");
  EXPECT_EQ(row(11).find("FINE PROGRAMMA"), std::string::npos);
}

TEST_F(DudozodiTest, RefreshTellsOfATargetItCouldNotWrite) {
  for (const char* source : {"dmgioc.db", "dmcono.db"})
    writeRecords(source, members(2));
  writeRecords("dmcono.naz", members(1));
  const std::string before = w.fileBytes("dmcono.naz");
  w.faults.failWritesTo("dmcono.naz", platform::FileError::kNoSpace);
  w.typeKeys("N8\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE : Disco pieno");
  // The other targets are refreshed all the same.
  EXPECT_EQ(recordCount("dmgioc.naz"), 2);
  EXPECT_EQ(w.fileBytes("dmcono.naz"), before);

  w.typeKeys("N8\r ");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).find("FINE PROGRAMMA"), std::string::npos);
}

// The trap: the failure's text chooses the message; every other failure is
// passed over without one (and without waiting for a key).
TEST_F(DudozodiTest, TheTrapShowsDriveProtectionAndFullDiskFailuresOnly) {
  struct Case {
    std::string_view failure;
    std::string shown;  // "" when nothing is shown
  };
  const Case cases[] = {
      {platform::kDeviceError,
       "ERRORE : * DISCO NON PRONTO !!! (controllare) *"},
      {platform::kAccessRefused,
       "ERRORE : * DISCO PROTETTO !!! (controllare) *"},
      {platform::kDiskFull, "ERRORE : Disco pieno"},
      {platform::kFileNotFound, ""},
      {platform::kBadFileName, ""},
      {platform::kPaperOut, ""},
  };
  for (const Case& c : cases) {
    Dudozodi program(w.platform);
    program.scr.initCommonConstants();
    const int waits = w.console.keyWaits();
    if (!c.shown.empty()) w.typeKeys(" ");
    bool failed = !program.trap([&] { platform::fail(c.failure); });
    EXPECT_TRUE(failed);
    EXPECT_EQ(w.console.keyWaits() - waits, c.shown.empty() ? 0 : 1)
        << c.failure;
    if (!c.shown.empty()) {
      // The line is blanked again after the key; the message was there.
      EXPECT_EQ(platform::trim(row(24)), "") << c.failure;
    }
  }
}

TEST_F(DudozodiTest, TheTrapsMessageStandsOnTheErrorLineUntilAKey) {
  Dudozodi program(w.platform);
  program.scr.initCommonConstants();
  EXPECT_THROW(program.trap([] { platform::fail(platform::kDeviceError); }),
               platform::KeyScriptExhausted);
  EXPECT_EQ(platform::trim(row(24)),
            "ERRORE : * DISCO NON PRONTO !!! (controllare) *");
  EXPECT_EQ(w.console.cell(24, 20).fg, 23);
}

}  // namespace
}  // namespace archive
