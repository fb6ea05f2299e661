// The archive program's frame as the arbiter meets it: the start question,
// the work copy counted at start, the main menu and its end, the rebuild of
// "dmgioc.naz", the refresh from the sources, the hand-overs and the trap of
// run-time failures.
#include "archive/dudozodi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "archive/testing/dudozodi_fixture.h"

namespace archive {

namespace archive_record = tournament_files::archive_record;

namespace {

TEST_F(DudozodiTest, NoWorkCopyAnsweredNoHoldsOnlyTheEndMarkerThenEnds) {
  w.typeKeys(toMenu(kEndWork));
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

  w.typeKeys(changesBegun());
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
  w.typeKeys(beginChanges() + choose(kEndWork));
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
  w.typeKeys(beginChanges() + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), before);
}

TEST_F(DudozodiTest, EscOnTheMenuEndsWithTheEndScreenWhateverWasTyped) {
  w.typeKeys(changesBegun() + std::to_string(kCorrectionsProgram) + "\x1b");
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  EXPECT_EQ(started("fendolis"), 0);
}

TEST_F(DudozodiTest, ChoiceNineIsRefusedAndEditedAgain) {
  w.typeKeys(toMenu(9));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("ERRORE : dare un valore compreso tra 0,8"),
            std::string::npos);
  // Again from the start: a key leaves the error line, 0 is typed over 9.
  w.typeKeys(toMenu(9) + anyKey() + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(DudozodiTest, MismatchedCodesAreReportedAtStartAndLeftAsTheyAre) {
  std::vector<std::string> work = members(2);
  work.push_back(memberRecord("VERDI", "LUCA", "CIRCOLO", 12, 1500, 3, "REGI"));
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  w.typeKeys(changesBegun());
  EXPECT_FALSE(runUntilKeysEnd());
  // The card as every program reads it: bytes 56-59 without their blanks.
  EXPECT_EQ(platform::trimRight(row(24)),
            "Prendere appunto !!: Il tesserato n.12 ha cod. e ctg NON "
            "CORRISPONDENTI");
  w.typeKeys(changesBegun() + "ok\r" + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 3), work[2]);
  EXPECT_EQ(record("dmgioc.lav", 4), endMarker());
  EXPECT_EQ(recordCount("dmgioc.lav"), 4);
}

struct HandOverCase {
  int item;  // of the main menu
  const char* program;
};

TEST_F(DudozodiTest, MenuItemsFiveToSevenHandOver) {
  for (const HandOverCase& c :
       {HandOverCase{kSetupProgram, "borventa"},
        HandOverCase{kRoundProgram, "calmiret"},
        HandOverCase{kCorrectionsProgram, "fendolis"}}) {
    platform::testing::TestWorld world{"DUDOZODI"};
    world.registry.add("dudozodi", runDudozodi);
    world.registry.add(c.program, [](platform::Platform&) { return 0; });
    world.typeKeys(toMenu(c.item));
    EXPECT_EQ(world.run("dudozodi"), 0) << c.program;
    ASSERT_EQ(world.registry.started().size(), 2u) << c.program;
    EXPECT_EQ(world.registry.started()[1], c.program);
  }
}

TEST_F(DudozodiTest, AHandOverClosesTheArchiveFilesFirst) {
  struct Case {
    void (Dudozodi::*load)();
    const char* program;
  };
  for (const Case& c : {Case{&Dudozodi::loadSetupProgram, "borventa"},
                        Case{&Dudozodi::loadRoundProgram, "calmiret"},
                        Case{&Dudozodi::loadCorrectionsProgram, "fendolis"}}) {
    Dudozodi program(w.platform);
    program.openPlayerArchive();
    program.file8_ = archive_files::openArchiveFile(
        w.platform.files, archive_record::kSurnameWorkCopy);
    ASSERT_NE(program.file10_, nullptr);
    ASSERT_NE(program.file8_, nullptr);
    try {
      (program.*c.load)();
    } catch (const platform::ProgramReplaced& replaced) {
      EXPECT_EQ(replaced.name, c.program);
    }
    EXPECT_EQ(program.file10_, nullptr) << c.program;
    EXPECT_EQ(program.file8_, nullptr) << c.program;
  }
}

TEST_F(DudozodiTest, AMissingProgramEndsTheArchiveProgramWithItsFailure) {
  platform::testing::TestWorld world{"DUDOZODI"};
  world.registry.add("dudozodi", runDudozodi);
  world.typeKeys(toMenu(kSetupProgram));
  EXPECT_EQ(world.run("dudozodi"), platform::kRuntimeFailureStatus);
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
  w.typeKeys(toMenu(kRebuildArchive));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(29, 23), "PER RICREARE DMGIOC.NAZ");
  EXPECT_EQ(row(8).substr(2, 76),
            "IL PRESENTE TASTO VA USATO SOLAMENTE DOPO AVER DUDOZODITO "
            "ARCHIVIO GIOCATORI");
  EXPECT_EQ(row(9).substr(7, 64),
            " SE SI E' TERMINATO LE MODIFICHE  S  ALTRIMENTI  N  PER IL "
            "MENU'");
  // Confirmed (twice: the work copy is the shorter): the program starts
  // again from its beginning, the start question first.
  w.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(20).substr(24, 34), "MODIFICHE ED INSERIMENTO GIOCATORI");
  ASSERT_EQ(recordCount("dmgioc.naz"), 15);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(record("dmgioc.naz", r), work[r - 1]);
  for (int r = 11; r <= 15; ++r) EXPECT_EQ(record("dmgioc.naz", r), old[r - 1]);
}

TEST_F(DudozodiTest, EveryRebuildKeepsTheOldMasterAsBak) {
  const std::vector<std::string> old = members(4);
  writeRecords("dmgioc.naz", old);
  // The work copy taken from the master, one rating corrected, then the
  // rebuild: no second question, the program starts again.
  w.typeKeys(beginChanges() + editRating(3, 1600) + leaveMenus(2) +
             choose(kRebuildArchive) + confirmRebuild(false));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(20).substr(24, 34), "MODIFICHE ED INSERIMENTO GIOCATORI");
  EXPECT_EQ(w.fileBytes("dmgioc.bak"), records(old));
  std::vector<std::string> rebuilt = old;
  rebuilt[2] = memberRecord("SOCIO3", "NOME", "CIRCOLO", 3, 1600, 3);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), records(rebuilt));
}

// The rebuild's second question: a work copy shorter than the master, or
// one that did not come from it, shows both counts and is confirmed once
// more; N leaves the master and makes no copy of it.
TEST_F(DudozodiTest, ARebuildOverOtherMembersIsConfirmedOnceMore) {
  struct Case {
    const char* what;
    int master;             // members of "dmgioc.naz"
    int work;               // members of "dmgioc.lav", -1: no work copy
    std::string keys;       // from the start to the second question
    const char* counts[2];  // rows 11 and 12
    const char* reason;     // row 14
  };
  // One member inserted; the key after Esc passes the note that the
  // surname copy has no source here.
  const std::string newMember =
      choose(kNewMembers) + "NUOVO\rSOCIO\rC\r99\r1000\r1\r\r\r\x1b" + anyKey();
  const Case cases[] = {
      {"a short work copy",
       60,
       10,
       toMenu(kRebuildArchive) + confirmRebuild(false),
       {"TESSERATI IN dmgioc.lav (ARCHIVIO DI LAVORO) :    10",
        "TESSERATI IN dmgioc.naz (ARCHIVIO NAZIONALE) :    60"},
       "dmgioc.lav HA MENO TESSERATI DI dmgioc.naz"},
      {"a work copy begun empty",
       1,
       -1,
       changesBegun() + newMember + choose(kRebuildArchive) +
           confirmRebuild(false),
       {"TESSERATI IN dmgioc.lav (ARCHIVIO DI LAVORO) :     1",
        "TESSERATI IN dmgioc.naz (ARCHIVIO NAZIONALE) :     1"},
       "dmgioc.lav NON E' STATO PRESO DA dmgioc.naz ALL'INIZIO"},
  };
  for (const Case& c : cases) {
    const std::string master = records(members(c.master));
    auto world = [&](const std::string& keys) {
      auto w = std::make_unique<platform::testing::TestWorld>("DUDOZODI");
      w->registry.add("dudozodi", runDudozodi);
      w->writeFile("dmgioc.naz", master);
      if (c.work >= 0) {
        // Other members than the master's, under the same cards.
        std::vector<std::string> work = members(c.work);
        for (std::string& r : work) r.replace(14, 4, "ALTR");
        w->writeFile("dmgioc.lav", records(work) + endMarker());
      }
      w->typeKeys(keys);
      return w;
    };
    auto asked = world(c.keys);
    EXPECT_THROW(asked->run("dudozodi"), platform::KeyScriptExhausted);
    EXPECT_EQ(asked->row(11).substr(9, 52), c.counts[0]) << c.what;
    EXPECT_EQ(asked->row(12).substr(9, 52), c.counts[1]) << c.what;
    const std::string reasons = asked->row(14) + asked->row(15);
    EXPECT_NE(reasons.find(c.reason), std::string::npos) << c.what;
    EXPECT_NE(asked->row(24).find("SOSTITUIRE COMUNQUE dmgioc.naz ? (Ss/nN)"),
              std::string::npos)
        << c.what;

    auto refused = world(c.keys + no() + choose(kEndWork));
    EXPECT_EQ(refused->run("dudozodi"), 0) << c.what;
    EXPECT_EQ(refused->fileBytes("dmgioc.naz"), master) << c.what;
    EXPECT_FALSE(refused->fileExists("dmgioc.bak")) << c.what;

    auto confirmed = world(c.keys + yes() + toMenu(kEndWork));
    EXPECT_EQ(confirmed->run("dudozodi"), 0) << c.what;
    EXPECT_EQ(confirmed->fileBytes("dmgioc.bak"), master) << c.what;
    EXPECT_NE(confirmed->fileBytes("dmgioc.naz"), master) << c.what;
  }
}

TEST_F(DudozodiTest, AStartOverChangesNeverRebuiltAsksAndKeepsThemAsLbk) {
  const std::vector<std::string> master = members(5);
  writeRecords("dmgioc.naz", master);
  std::vector<std::string> work = master;
  work[1] = memberRecord("SOCIO2", "NOME", "CIRCOLO", 2, 1777, 2);
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  // Taken from this master, then edited.
  archive_files::writeWorkCopyOrigin(
      w.files, {archive_files::signatureOf(records(master)),
                archive_files::signatureOf(records(master))});
  const std::string edited = w.fileBytes("dmgioc.lav");

  w.typeKeys(beginChanges());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("MODIFICHE NON RICOSTRUITE: SOVRASCRIVERE ? (Ss/nN)"),
            std::string::npos);
  EXPECT_NE(row(20).find("IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE"),
            std::string::npos);

  // N: the work copy stays as it was, nothing is copied.
  w.typeKeys(beginChanges() + no() + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), edited);
  EXPECT_FALSE(w.fileExists("dmgioc.lbk"));

  // S: the old work copy is kept as "dmgioc.lbk", the master taken.
  w.typeKeys(beginChanges() + yes() + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lbk"), edited);
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), records(master) + endMarker());

  // The work copy now is the master's: S asks nothing more.
  w.typeKeys(beginChanges() + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), records(master) + endMarker());
}

TEST_F(DudozodiTest, RebuildAnsweredNoLeavesTheMasterAlone) {
  writeRecords("dmgioc.naz", members(4));
  std::vector<std::string> work = members(2);
  work.push_back(endMarker());
  writeRecords("dmgioc.lav", work);
  const std::string before = w.fileBytes("dmgioc.naz");
  w.typeKeys(toMenu(kRebuildArchive) + no() + choose(kEndWork));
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
  w.typeKeys(toMenu(kRefreshFromSources));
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
  for (const archive_record::SourcePair& pair : archive_record::kRefreshPairs)
    writeRecords(pair.source, members(2));
  writeRecords("dmcono.naz", members(1));
  const std::string before = w.fileBytes("dmcono.naz");
  w.faults.failWritesTo("dmcono.naz", platform::FileError::kNoSpace);
  w.typeKeys(toMenu(kRefreshFromSources));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE : Disco pieno");
  // The other targets are refreshed all the same.
  EXPECT_EQ(recordCount("dmgioc.naz"), 2);
  EXPECT_EQ(w.fileBytes("dmcono.naz"), before);

  w.typeKeys(toMenu(kRefreshFromSources) + anyKey());
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).find("FINE PROGRAMMA"), std::string::npos);
}

// A working directory prepared with the archive files alone: the refresh
// takes nothing from the installation's sample sources. Each missing source
// is told, and its target stays byte for byte; no target is made.
TEST_F(DudozodiTest, RefreshWithoutSourcesHereTakesNothingFromTheSample) {
  ASSERT_TRUE(w.files.findTable("dmgioc.db").has_value());
  writeRecords("dmgioc.naz", members(100));
  std::vector<std::string> bySurname = members(100);
  std::reverse(bySurname.begin(), bySurname.end());
  writeRecords("dmcono.naz", bySurname);
  const std::string master = w.fileBytes("dmgioc.naz");
  const std::string surnames = w.fileBytes("dmcono.naz");
  std::string keys = toMenu(kRefreshFromSources);
  for (const archive_record::SourcePair& pair : archive_record::kRefreshPairs) {
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(platform::trim(row(24)),
              "ERRORE : * FILE " + std::string(pair.source) + " MANCANTE: " +
                  std::string(pair.target) + " NON AGGIORNATO *");
    keys += anyKey();
  }
  w.typeKeys(keys);
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), master);
  EXPECT_EQ(w.fileBytes("dmcono.naz"), surnames);
  for (const char* made :
       {"dmtess.naz", "dmprov.naz", "dmcate.naz", "dmelon.naz"})
    EXPECT_FALSE(w.fileExists(made)) << made;
}

// Every copy step whose source is missing here tells which file is missing
// and leaves its target as it was, the sample sources of the installation
// notwithstanding.
TEST_F(DudozodiTest, ACopyWithoutItsSourceSaysSoAndLeavesTheTarget) {
  struct Case {
    std::string keys;  // from the start to the copy
    const char* source;
    const char* target;
  };
  const Case cases[] = {
      {beginChanges(), "dmgioc.naz", "dmgioc.lav"},
      {toOrdersMenu(true) + choose(kAlphabetical), "dmcono.db", "dmcono.lav"},
      {toOrdersMenu(true) + choose(kByRating), "dmelon.db", "dmelon.lav"},
      {toOrdersMenu(true) + choose(kByCategory), "dmcate.db", "dmctgn.lav"},
      {toOrdersMenu(true) + choose(kCardArchive), "dmtess.db", "dmtess.LAV"},
      {toOrdersMenu(true) + choose(kClubArchive), "dmprov.db", "dmcirc.LAV"},
      // The surname copy taken again after an insertion.
      {toMenu(kNewMembers) + "NUOVO\rSOCIO\rC\r99\r1000\r1\r\r\r\x1b",
       "dmcono.db", "dmcono.lav"},
  };
  for (const Case& c : cases) {
    platform::testing::TestWorld world{"DUDOZODI"};
    world.registry.add("dudozodi", runDudozodi);
    std::string work;
    for (const std::string& r : members(3)) work += r;
    world.writeFile("dmgioc.lav", work + endMarker());
    const std::string mine = memberRecord("MIO", "ARBITRO", "C", 7, 1000, 1);
    if (std::string_view(c.target) != "dmgioc.lav")
      world.writeFile(c.target, mine);
    const std::string before = world.fileBytes(c.target);
    world.typeKeys(c.keys);
    EXPECT_THROW(world.run("dudozodi"), platform::KeyScriptExhausted);
    EXPECT_EQ(platform::trim(world.row(24)),
              "ERRORE : * FILE " + std::string(c.source) +
                  " MANCANTE: " + c.target + " NON AGGIORNATO *")
        << c.source;
    EXPECT_EQ(world.fileBytes(c.target), before) << c.source;
    // A source that is there and cannot be opened is not a missing one: the
    // trap's message, the target as it was, the program going on.
    world.writeFile("dmgioc.lav", work + endMarker());
    world.writeFile(c.source, records(members(4)));
    world.faults.failOpensOf(c.source);
    world.console.clearKeys();
    world.typeKeys(c.keys);
    EXPECT_THROW(world.run("dudozodi"), platform::KeyScriptExhausted)
        << world.registry.lastFailure();
    EXPECT_EQ(platform::trim(world.row(24)),
              "ERRORE : * DISCO NON PRONTO !!! (controllare) *")
        << c.source;
    EXPECT_EQ(world.fileBytes(c.target), before) << c.source;
  }
  // The category order saves no archive from a copy it could not take.
  platform::testing::TestWorld world{"DUDOZODI"};
  world.registry.add("dudozodi", runDudozodi);
  world.writeFile("dmctgn.lav", members(2)[0]);
  world.typeKeys(toOrdersMenu(true) + choose(kByCategory) + " \r " +
                 leaveMenus(3));
  EXPECT_EQ(world.run("dudozodi"), 0);
  EXPECT_FALSE(world.fileExists("dmctgn.NAZ"));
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
    program.screen.initCommonConstants();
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
  program.screen.initCommonConstants();
  EXPECT_THROW(program.trap([] { platform::fail(platform::kDeviceError); }),
               platform::KeyScriptExhausted);
  EXPECT_EQ(platform::trim(row(24)),
            "ERRORE : * DISCO NON PRONTO !!! (controllare) *");
  EXPECT_EQ(w.console.cell(24, 20).fg, 23);
}

// A work copy taken before the master changed never puts the old records
// back without a question: the rebuild over a master changed since the
// start shows so, with how many members would change; the start over after
// a refresh takes the newer master without calling its records changes
// never rebuilt.
TEST_F(DudozodiTest, AStaleWorkCopyNeverSilentlyRevertsANewerMaster) {
  const std::vector<std::string> master = members(60);
  std::vector<std::string> newer = master;
  for (int r = 0; r < 60; ++r) newer[r].replace(60, 4, "1999");
  // The series begun, the program left; then the master changes.
  auto begin = [&](platform::testing::TestWorld& world) {
    world.registry.add("dudozodi", runDudozodi);
    world.writeFile("dmgioc.naz", records(master));
    world.typeKeys(beginChanges() + choose(kEndWork));
    EXPECT_EQ(world.run("dudozodi"), 0);
  };
  {
    // Ratings written into the master by another writer than the set-up
    // program's ratings return (which keeps the work copy in step).
    platform::testing::TestWorld world{"DUDOZODI"};
    begin(world);
    world.writeFile("dmgioc.naz", records(newer));
    world.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(false));
    EXPECT_THROW(world.run("dudozodi"), platform::KeyScriptExhausted);
    EXPECT_NE(world.row(14).find(
                  "dmgioc.naz MODIFICATO DOPO L'INIZIO DELLE MODIFICHE"),
              std::string::npos)
        << world.screen();
    EXPECT_NE(world.row(13).find("TESSERATI CHE CAMBIEREBBERO IN dmgioc.naz  "
                                 "  :    60"),
              std::string::npos);
    EXPECT_NE(world.row(24).find("SOSTITUIRE COMUNQUE dmgioc.naz ? (Ss/nN)"),
              std::string::npos);
    // N: the newer master stays, no backup is turned over.
    world.console.clearKeys();
    world.typeKeys(toMenu(kRebuildArchive) + yes() + no() + choose(kEndWork));
    EXPECT_EQ(world.run("dudozodi"), 0);
    EXPECT_EQ(world.fileBytes("dmgioc.naz"), records(newer));
    EXPECT_FALSE(world.fileExists("dmgioc.bak"));
    // S: the old records go back, the newer master kept as dmgioc.bak.
    world.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true) +
                   toMenu(kEndWork));
    EXPECT_EQ(world.run("dudozodi"), 0);
    EXPECT_EQ(world.fileBytes("dmgioc.naz"), records(master));
    EXPECT_EQ(world.fileBytes("dmgioc.bak"), records(newer));
  }
  {
    // A refresh from a newer source: the start over takes it without a
    // question, and the next rebuild changes nothing.
    platform::testing::TestWorld world{"DUDOZODI"};
    begin(world);
    world.writeFile("dmgioc.db", records(newer));
    world.typeKeys(toMenu(kRefreshFromSources));
    for (int i = 1; i < 6; ++i) world.typeKeys(anyKey());  // the other sources
    EXPECT_EQ(world.run("dudozodi"), 0);
    ASSERT_EQ(world.fileBytes("dmgioc.naz"), records(newer));
    EXPECT_EQ(world.fileBytes("dmgioc.bak"), records(master));
    world.typeKeys(beginChanges());
    EXPECT_THROW(world.run("dudozodi"), platform::KeyScriptExhausted);
    EXPECT_EQ(world.screen().find("NON RICOSTRUITE"), std::string::npos);
    world.console.clearKeys();
    world.typeKeys(beginChanges() + choose(kRebuildArchive) +
                   confirmRebuild(false) + toMenu(kEndWork));
    EXPECT_EQ(world.run("dudozodi"), 0);
    EXPECT_EQ(world.fileBytes("dmgioc.lav"), records(newer) + endMarker());
    EXPECT_FALSE(world.fileExists("dmgioc.lbk"));
    EXPECT_EQ(world.fileBytes("dmgioc.naz"), records(newer));
    EXPECT_FALSE(world.fileExists("dmgioc.ba2"));
  }
}

// Backups over routine work: a rebuild or start over that changes nothing
// turns no backup over; each one that replaces something keeps it as the
// newest generation, the last three kept.
TEST_F(DudozodiTest, BackupGenerationsOverRebuildsAndStartOvers) {
  auto memberOne = [](int rating) {
    return memberRecord("SOCIO1", "NOME", "CIRCOLO", 1, rating, 1);
  };
  // Member 1's rating edited to `rating` in the work copy.
  auto edit = [](int rating) { return editRating(1, rating) + leaveMenus(2); };
  writeRecords("dmgioc.naz", members(3));
  struct Step {
    std::string keys;    // one or more runs of the program
    const char* bak[3];  // member 1's rating in .bak, .ba2, .ba3 ("" none)
    const char* lbk[3];  // the same in .lbk, .lb2, .lb3
  };
  // A rebuild confirmed, then the program started again and left; and a
  // start over whose question on the changes never rebuilt is answered yes.
  const std::string rebuild =
      choose(kRebuildArchive) + confirmRebuild(false) + toMenu(kEndWork);
  const std::string startOver =
      choose(kEndWork) + beginChanges() + yes() + choose(kEndWork);
  const std::string begun = changesBegun();
  const Step steps[] = {
      {beginChanges() + choose(kEndWork),
       {"", "", ""},
       {"", "", ""}},                                 // nothing replaced
      {begun + rebuild, {"", "", ""}, {"", "", ""}},  // no change
      {begun + edit(1100) + rebuild, {"1001", "", ""}, {"", "", ""}},
      {begun + edit(1200) + rebuild, {"1100", "1001", ""}, {"", "", ""}},
      // A start over with changes never rebuilt: asked, kept as .lbk.
      {begun + edit(1300) + startOver, {"1100", "1001", ""}, {"1300", "", ""}},
      {begun + edit(1400) + startOver,
       {"1100", "1001", ""},
       {"1400", "1300", ""}},
      {begun + edit(1500) + rebuild,
       {"1200", "1100", "1001"},
       {"1400", "1300", ""}},
      {begun + edit(1600) + rebuild,
       {"1500", "1200", "1100"},
       {"1400", "1300", ""}},
      {begun + edit(1700) + startOver,
       {"1500", "1200", "1100"},
       {"1700", "1400", "1300"}},
      {begun + edit(1800) + startOver,
       {"1500", "1200", "1100"},
       {"1800", "1700", "1400"}},
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(++n);
    // Each step may run the program more than once.
    w.typeKeys(step.keys);
    while (w.console.keysLeft() > 0) ASSERT_TRUE(runUntilKeysEnd());
    for (int g = 0; g < 3; ++g) {
      for (const auto& [names, ratings] :
           {std::pair{archive_record::kMasterBackups, step.bak},
            std::pair{archive_record::kWorkCopyBackups, step.lbk}}) {
        const std::string rating = ratings[g];
        if (rating.empty()) {
          EXPECT_FALSE(w.fileExists(names[g])) << names[g];
        } else {
          EXPECT_EQ(record(names[g], 1), memberOne(std::stoi(rating)))
              << names[g];
        }
      }
    }
  }
  EXPECT_EQ(record("dmgioc.naz", 1), memberOne(1600));
}

// The start-over question says which file changed since the two were last
// in step, and is asked only when the work copy holds changes of its own.
TEST_F(DudozodiTest, TheStartOverSaysWhichFileIsNewer) {
  const std::vector<std::string> master = members(5);
  std::vector<std::string> edited = master;
  edited[1].replace(60, 4, "1777");
  std::vector<std::string> newer = master;
  newer[3].replace(60, 4, "1888");
  struct Case {
    const char* what;
    bool origin;  // the work copy was taken from `master`
    const std::vector<std::string>* work;
    const std::vector<std::string>* now;  // the master at the start over
    const char* row20;                    // "" : no question
    int differing;
  };
  const Case cases[] = {
      {"the work copy changed", true, &edited, &master,
       "IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE IN dmgioc.naz", 1},
      {"both changed", true, &edited, &newer,
       "IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE, E ANCHE dmgioc.naz",
       2},
      {"the master changed", true, &master, &newer, "", 1},
      {"the master not known", false, &edited, &master,
       "dmgioc.lav DIVERSO DA dmgioc.naz: NON SI SA QUALE E' PIU' RECENTE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::TestWorld world{"DUDOZODI"};
    world.registry.add("dudozodi", runDudozodi);
    world.writeFile("dmgioc.naz", records(*c.now));
    world.writeFile("dmgioc.lav", records(*c.work) + endMarker());
    if (c.origin)
      archive_files::writeWorkCopyOrigin(
          world.files, {archive_files::signatureOf(records(master)),
                        archive_files::signatureOf(records(master))});
    world.typeKeys(beginChanges());
    if (*c.row20) {
      EXPECT_THROW(world.run("dudozodi"), platform::KeyScriptExhausted);
      EXPECT_EQ(world.row(20).substr(9, std::string_view(c.row20).size()),
                c.row20);
      const std::string count =
          "TESSERATI DIVERSI: " + std::to_string(c.differing) +
          " - LA COPIA ATTUALE RESTERA' IN dmgioc.lbk";
      EXPECT_EQ(world.row(c.differing == 2 ? 22 : 21).substr(9, count.size()),
                count);
      continue;
    }
    world.typeKeys(choose(kEndWork));
    EXPECT_EQ(world.run("dudozodi"), 0);
    EXPECT_EQ(world.fileBytes("dmgioc.lav"), records(*c.now) + endMarker());
    EXPECT_FALSE(world.fileExists("dmgioc.lbk"));
  }
}

}  // namespace
}  // namespace archive
