// The set-up program under a failing disk: each of its writers, with a write
// that fails, ends with the failure line (or raises the failure) and leaves
// the file as it was before that write; the ratings going back to the
// archive keep its mode and refuse an archive its owner may not write.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/failure.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/borventa.h"
#include "setup/ratings_and_arbiters.h"
#include "setup/setup_menus.h"
#include "setup/testing/borventa_fixture.h"

namespace setup {
namespace {

using platform::FileError;

// The disk itself is tried here: files that may not be written, the
// archive's mode kept through its replacement.
class SetupFileFaults : public BorventaTest {
 protected:
  SetupFileFaults() : BorventaTest(platform::testing::kDisk) {}
};

// The steps the arbiter reaches from the start: the failure line ends the
// program, the file is as it was.
TEST_F(SetupFileFaults, TheDataAndThePlayersFailWholeWithTheFailureLine) {
  struct Case {
    const char* step;
    std::string keys;
    const char* file;
    FileError fault;
    const char* line;
  };
  const Case cases[] = {
      {"tournament data",
       toMainItem(kDataMenu) + "1\rCOPPA ITALIA\rMILANO\r\r\r", "DATI.AB",
       FileError::kNoSpace, "Disco pieno in BORVENTA"},
      {"player typed",
       toMainItem(kDataMenu) +
           "2\r0\rROSSI\rMARIO\rDAMA CLUB\r1234\r1500\r3\r\r\r\r",
       "NOMI.AB", FileError::kAccessRefused,
       "Errore di accesso al percorso/file in BORVENTA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    platform::testing::TestWorld world{"BORVENTA", platform::testing::kDisk};
    makeTournamentIn(world, 0);
    const std::string before = world.fileBytes(c.file);
    world.faults.failWritesTo(c.file, c.fault);
    world.typeKeys(c.keys);
    EXPECT_EQ(world.run("borventa"), platform::kRuntimeFailureStatus);
    EXPECT_EQ(world.registry.lastFailure(), c.line);
    EXPECT_EQ(world.fileBytes(c.file), before);
    // Without the fault the same keys do write the file.
    world.faults.clear();
    world.console.clearKeys();
    world.typeKeys(c.keys);
    EXPECT_THROW(world.run("borventa"), platform::KeyScriptExhausted);
    EXPECT_NE(world.fileBytes(c.file), before);
  }
}

// A tournament file that may not be written is said at once, when the
// program opens it, not at a write many screens later: the failure line
// ends the program and the file stays as it was.
TEST_F(SetupFileFaults, AFileThatMayNotBeWrittenIsRefusedWhenOpened) {
  for (const char* file : {"NOMI.AB", "DATI.AB", "APPOGGIO"}) {
    SCOPED_TRACE(file);
    platform::testing::TestWorld world{"BORVENTA", platform::testing::kDisk};
    makeTournamentIn(world, 2);
    const std::string before = world.fileBytes(file);
    world.setFileMode(file, 0444);
    world.typeKeys("AB\r");
    EXPECT_EQ(world.run("borventa"), platform::kRuntimeFailureStatus)
        << world.screen();
    EXPECT_EQ(world.registry.lastFailure(),
              "Errore di accesso al percorso/file in BORVENTA");
    EXPECT_EQ(world.fileBytes(file), before);
  }
}

// The writers called with the tournament open in a Borventa.
class SetupWriterFaults : public ::testing::Test {
 protected:
  SetupWriterFaults() {
    BorventaTest::makeTournamentIn(w, 5);
    b = std::make_unique<Borventa>(w.platform);
    b->screen.initCommonConstants();
    b->tournament.chooseTournament(".AB");
    b->openTournamentFiles();
  }
  // Runs `step`; the text of the failure it raised ("" when none).
  std::string failureOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const platform::RuntimeFailure& f) {
      return f.text;
    }
    return "";
  }
  // Player k of "NOMI" with a card and the rating the round program brought
  // back.
  void returnedRating(int k, std::string_view card, std::string_view rating) {
    tournament_files::PlayerEntry e{"GIOCATORE", "NOME",
                                    "CLUB",      std::string(card),
                                    "1500",      "4",
                                    "REGI",      platform::intField(k, 3),
                                    "",          std::string(rating)};
    b->tournament.writeEntryRecord(k, tournament_files::buildPlayerEntry(e));
  }
  static std::string member(int card, std::string_view rating) {
    return platform::padRight("SOCIO", 14) + platform::padRight("NOME", 14) +
           platform::padRight("C.D. PROVA", 27) + platform::intField(card, 4) +
           " " + platform::padLeft(rating, 4) + "4REGI\r\n";
  }

  platform::testing::TestWorld w{"BORVENTA", platform::testing::kDisk};
  std::unique_ptr<Borventa> b;
};

TEST_F(SetupWriterFaults, GroupBuildingStopsAtItsFirstFailedRecord) {
  for (int k = 1; k <= 5; ++k)
    b->sortedPlayers[static_cast<size_t>(k)] = {k, 4};
  b->groupSlot = 1;
  b->groupSize = 5;
  b->groupFirst = 1;
  b->groupLast = 5;
  b->drawRequested = false;
  const std::string slot = w.record("DATI.AB", 65, 2);
  w.faults.failWritesTo("TMAES.AB", FileError::kNoSpace);
  w.typeKeys("5\rS");
  EXPECT_EQ(failureOf([&] { b->buildGroup(); }), platform::kDiskFull);
  // The player file holds nothing, and the slot is not marked built.
  EXPECT_EQ(w.fileBytes("TMAES.AB"), "");
  EXPECT_EQ(w.record("DATI.AB", 65, 2), slot);
}

TEST_F(SetupWriterFaults, TheOfficialsFileStaysAsItWas) {
  w.writeFile("ARBITRI.AB", "ROMA,1,A,,,,\r\n");
  w.faults.failWritesTo("ARBITRI.AB", FileError::kNoSpace);
  w.typeKeys("STORINO\r12\rBIANCHI\rARB UNO\r\r");
  b->tournamentOpen = true;
  EXPECT_EQ(failureOf([&] { editTournamentArbiters(*b); }),
            platform::kDiskFull);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"), "ROMA,1,A,,,,\r\n");
}

TEST_F(SetupWriterFaults, RatingsGoBackKeepingTheArchivesModeOrAreRefused) {
  const std::string archive = member(123, "1600") + member(124, "1700");
  w.writeFile("dmgioc.naz", archive);
  returnedRating(1, "  123", "..1745");
  b->tournamentOpen = true;

  // A full disk: the archive stays whole, the failure is the full disk's.
  w.faults.failWritesTo("dmgioc.naz", FileError::kNoSpace);
  w.typeKeys("S");
  EXPECT_EQ(failureOf([&] { registerRatingsAfterTournament(*b); }),
            platform::kDiskFull);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), archive);
  w.faults.clear();

  // Its mode is kept.
  w.setFileMode("dmgioc.naz", 0600);
  w.typeKeys("S ");
  EXPECT_EQ(failureOf([&] { registerRatingsAfterTournament(*b); }), "");
  std::string expected = archive;
  expected.replace(60, 4, "1745");
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), expected);
  EXPECT_EQ(w.fileMode("dmgioc.naz"), 0600u);

  // A read-only archive is refused and left as it is.
  w.setFileMode("dmgioc.naz", 0444);
  returnedRating(1, "  124", "..1800");
  w.typeKeys("S");
  EXPECT_EQ(failureOf([&] { registerRatingsAfterTournament(*b); }),
            platform::kAccessRefused);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), expected);
  EXPECT_EQ(w.fileMode("dmgioc.naz"), 0444u);
  // Refused again: the backups do not turn over once more, the earlier
  // generation stays behind the newest.
  w.typeKeys("S");
  EXPECT_EQ(failureOf([&] { registerRatingsAfterTournament(*b); }),
            platform::kAccessRefused);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), expected);
  EXPECT_EQ(w.fileBytes("dmgioc.bak"), expected);
  EXPECT_EQ(w.fileBytes("dmgioc.ba2"), archive);
}

// An archive that is there and cannot be opened is the device's failure,
// never an archive without members: no rating is said to be returned,
// nothing is written and no backup is turned over.
TEST_F(SetupWriterFaults, AnArchiveThatCannotBeOpenedTakesNoRatings) {
  const std::string archive = member(123, "1600");
  w.writeFile("dmgioc.naz", archive);
  returnedRating(1, "  123", "..1745");
  b->tournamentOpen = true;
  w.faults.failOpensOf("dmgioc.naz");
  w.typeKeys("S");
  EXPECT_EQ(failureOf([&] { registerRatingsAfterTournament(*b); }),
            platform::kDeviceError);
  w.faults.clear();
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), archive);
  EXPECT_FALSE(w.fileExists("dmgioc.bak"));
}

}  // namespace
}  // namespace setup
