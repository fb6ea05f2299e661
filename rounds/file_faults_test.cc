// The round program and the pairing programs under a failing disk: every
// step that writes, with a write that fails, ends the program with its
// failure line and leaves the file as it was before that write; and a round's
// whole closing, stopped dead at each of its writes in turn, leaves whole
// records, every result entered, and a program that starts again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <string>

#include "pairing/grisalve.h"
#include "pairing/murental.h"
#include "pairing/pelvitra.h"
#include "platform/failure.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/test_world.h"
#include "rounds/calmiret.h"
#include "rounds/testing/group_fixture.h"
#include "rounds/testing/tournament_fixture.h"

namespace rounds {
namespace {

using platform::FileError;
using platform::testing::TestWorld;

// The round program and the three pairing programs. When `faulty` names one
// of these, every write to `file` fails from the moment it starts, and
// `before` receives that file as it found it.
void registerPrograms(TestWorld& w, const std::string& faulty = "",
                      const std::string& file = "",
                      std::string* before = nullptr) {
  w.registry.add("calmiret", runCalmiret);
  const std::pair<const char*, platform::ProgramEntry> pairing[] = {
      {"grisalve", pairing::runGrisalve},
      {"pelvitra", pairing::runPelvitra},
      {"murental", pairing::runMurental},
  };
  for (const auto& [name, entry] : pairing) {
    w.registry.add(name, [&w, faulty, file, before, name = std::string(name),
                          entry = entry](platform::Platform& p) {
      if (name == faulty) {
        *before = w.fileBytes(file);
        w.faults.failWritesTo(file);
      }
      return entry(p);
    });
  }
}

void fiveSwissPlayersRoundOneDone(TestWorld& w) {
  testing::openTournament(w);
  testing::fiveSwissPlayersRoundOneDone(w);
}

void fourSwissPlayersSheetPrinted(TestWorld& w) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'S', 4, 3);
  w.writeRecord("TMAESSCA.T1", 9, 1, "100   -\r\n");
}

void ratingsReady(TestWorld& w) {
  testing::install(w, testing::smallTournament());
}

bool runUntilKeysEnd(TestWorld& w) {
  return w.runToEnd("calmiret").has_value();
}

TEST(RoundFileFaults, EachWriterFailsWholeAndSaysSo) {
  struct Case {
    const char* step;
    std::function<void(TestWorld&)> prepare;
    const char* keys;
    const char* file;
    FileError fault;
    const char* line;
  };
  const Case cases[] = {
      {"a result", fourSwissPlayersSheetPrinted, "1\r2\r1\rS2\rS",
       "TMAESSCA.T1", FileError::kNoSpace, "Disco pieno in CALMIRET"},
      {"the closing's posting", fiveSwissPlayersRoundOneDone, "1\r5\rS",
       "TMAES.T1", FileError::kNoSpace, "Disco pieno in CALMIRET"},
      {"the closing's hand-off", fiveSwissPlayersRoundOneDone, "1\r5\rS",
       "APPOGGIO", FileError::kAccessRefused,
       "Errore di accesso al percorso/file in CALMIRET"},
      {"the new ratings", ratingsReady, "1\r8\rX\rSN\rSN", "NOMI.T1",
       FileError::kNoSpace, "Disco pieno in CALMIRET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    TestWorld w{"CALMIRET", platform::testing::kDisk};
    registerPrograms(w);
    c.prepare(w);
    const std::string before = w.fileBytes(c.file);
    w.faults.failWritesTo(c.file, c.fault);
    w.typeKeys(c.keys);
    EXPECT_TRUE(runUntilKeysEnd(w)) << w.screen();
    EXPECT_EQ(w.registry.lastFailure(), c.line);
    EXPECT_EQ(w.fileBytes(c.file), before);
    // Without the fault the same keys do write the file.
    w.faults.clear();
    w.console.clearKeys();
    w.typeKeys(c.keys);
    runUntilKeysEnd(w);
    EXPECT_NE(w.fileBytes(c.file), before);
  }
}

// Nine players of a mixed group, round 1 prepared and complete.
void nineMixedPlayersRoundOneDone(TestWorld& w) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.typeKeys("1\r");
  runUntilKeysEnd(w);  // prepared by the first-round program
  w.console.clearKeys();
  w.writeRecord("TMAESSCA.T1", 9, 2, "  1  21\r\n");
  w.writeRecord("TMAESSCA.T1", 9, 3, "  3  42\r\n");
  w.writeRecord("TMAESSCA.T1", 9, 1, "100  5M\r\n");
}

void nineMixedPlayersBuilt(TestWorld& w) {
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'M', 9, 5);
}

// A pairing program that cannot write its round ends with its failure
// line; the file stays as the round program left it.
TEST(RoundFileFaults, APairingThatCannotWriteItsRoundLeavesTheFile) {
  const struct {
    const char* program;
    std::function<void(TestWorld&)> prepare;
    const char* keys;
    const char* file;
    const char* line;
  } cases[] = {
      {"grisalve", fiveSwissPlayersRoundOneDone, "1\r5\rS", "TMAESSCA.T1",
       "Disco pieno in GRISALVE"},
      {"pelvitra", nineMixedPlayersRoundOneDone, "1\r5\rS", "TMAESSCA.T1",
       "Disco pieno in PELVITRA"},
      {"murental", nineMixedPlayersBuilt, "1\r", "TMAES.T1",
       "Disco pieno in MURENTAL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TestWorld w{"CALMIRET", platform::testing::kDisk};
    std::string before;
    registerPrograms(w, c.program, c.file, &before);
    c.prepare(w);
    w.typeKeys(c.keys);
    runUntilKeysEnd(w);
    EXPECT_EQ(w.registry.lastFailure(), c.line) << w.screen();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(w.fileBytes(c.file), before);
  }
}

// The round program holds the round file open while it copies the schedule
// over it, so the copy goes into that same file; one that fails puts the old
// bytes back.
TEST(RoundFileFaults, TheScheduleGoesIntoTheHeldRoundFileOrLeavesIt) {
  TestWorld w{"CALMIRET", platform::testing::kDisk};
  registerPrograms(w);
  testing::openTournament(w);
  testing::buildGroup(w, 1, 'I', 5, 5);
  const std::string before = w.fileBytes("TMAESSCA.T1");
  w.faults.failWritesTo("TMAESSCA.T1");
  w.typeKeys("1\r");
  EXPECT_FALSE(runUntilKeysEnd(w));
  EXPECT_NE(w.row(24).find("NON RIUSCITA"), std::string::npos) << w.screen();
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), before);

  w.faults.clear();
  w.console.clearKeys();
  struct stat st;
  ASSERT_EQ(::stat((w.dir / "TMAESSCA.T1").c_str(), &st), 0);
  const ino_t inode = st.st_ino;
  w.typeKeys("1\r");
  EXPECT_FALSE(runUntilKeysEnd(w));
  EXPECT_EQ(w.record("TMAESSCA.T1", 9, 1)[6], 'I');
  ASSERT_EQ(::stat((w.dir / "TMAESSCA.T1").c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode);
}

// Each record file made of whole records, each ending CR LF where the
// programs wrote it.
void expectWholeRecords(const TestWorld& w, int k) {
  const std::map<std::string, int> lengths = {{"TMAES.T1", 64},
                                              {"TMAESSCA.T1", 9},
                                              {"DATI.T1", 65},
                                              {"NOMI.T1", 80},
                                              {"APPOGGIO", 92}};
  for (const auto& [name, length] : lengths) {
    const std::string bytes = w.fileBytes(name);
    EXPECT_EQ(bytes.size() % static_cast<size_t>(length), 0u)
        << name << " after write " << k;
    if (name == "APPOGGIO") continue;
    for (size_t at = 0; at + static_cast<size_t>(length) <= bytes.size();
         at += static_cast<size_t>(length))
      EXPECT_EQ(bytes.substr(at + static_cast<size_t>(length) - 2, 2), "\r\n")
          << name << " record " << at / static_cast<size_t>(length) + 1
          << " after write " << k;
  }
}

TEST(RoundFileFaults, AClosingStoppedAtAnyWriteLosesNothing) {
  // How many writes one closing with its pairing makes.
  int writes = 0;
  {
    TestWorld w{"CALMIRET", platform::testing::kDisk};
    registerPrograms(w);
    fiveSwissPlayersRoundOneDone(w);
    w.faults.clear();
    w.typeKeys("1\r5\rS");
    runUntilKeysEnd(w);
    writes = w.faults.writes();
    ASSERT_EQ(w.record("TMAESSCA.T1", 9, 1), "100  3E\r\n");
  }
  ASSERT_GT(writes, 10);
  for (int k = 1; k <= writes; ++k) {
    TestWorld w{"CALMIRET", platform::testing::kDisk};
    registerPrograms(w);
    fiveSwissPlayersRoundOneDone(w);
    w.faults.killAt(k);
    w.typeKeys("1\r5\rS");
    EXPECT_THROW(runUntilKeysEnd(w), platform::ProgramKilled) << k;
    expectWholeRecords(w, k);
    // The results entered stand.
    EXPECT_EQ(w.record("TMAESSCA.T1", 9, 2), "  1  21\r\n") << k;
    EXPECT_EQ(w.record("TMAESSCA.T1", 9, 3), "  3  4X\r\n") << k;
    EXPECT_EQ(w.record("TMAESSCA.T1", 9, 4), "  5  61\r\n") << k;
    // The program starts again and offers its group menu.
    w.faults.clear();
    w.console.clearKeys();
    w.typeKeys("");
    EXPECT_FALSE(runUntilKeysEnd(w)) << k;
    EXPECT_EQ(w.registry.lastFailure(), "") << k;
    EXPECT_NE(w.screen().find("MAESTRI"), std::string::npos) << k << "\n"
                                                             << w.screen();
  }
}

}  // namespace
}  // namespace rounds
