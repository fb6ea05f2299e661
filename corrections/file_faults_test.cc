// The corrections program under a failing disk: a correction whose write
// fails ends the program with its failure line and leaves the player file as
// it was; the schedule copied over a group's round file replaces it whole
// (a new file, by rename), and a copy that fails leaves the round file and
// the players as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/file_system.h"

namespace corrections {
namespace {

using platform::FileError;

// The disk itself is tried here: a replacement is a new file, a write in
// place keeps the file's own.
class CorrectionFileFaults : public testing::FendolisTest {
 protected:
  CorrectionFileFaults() : FendolisTest(platform::testing::kDisk) {}
  ino_t inodeOf(const char* name) {
    struct stat st;
    return ::stat((w.dir / name).c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

TEST_F(CorrectionFileFaults, ARowCorrectionThatCannotBeWrittenLeavesThePlayer) {
  const struct {
    FileError fault;
    const char* line;
  } cases[] = {
      {FileError::kNoSpace, "Disco pieno in FENDOLIS"},
      {FileError::kAccessRefused,
       "Errore di accesso al percorso/file in FENDOLIS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tournamentWithGroup(1, 'S', 6, 5);
    const std::string before = w.fileBytes("TMAES.T1");
    w.faults.failWritesTo("TMAES.T1", c.fault);
    w.typeKeys(choose(1) + "6\r2\rG\r3\r" + "4\r07\r6\r");
    EXPECT_TRUE(runUntilKeysEnd());
    EXPECT_EQ(w.registry.lastFailure(), c.line);
    EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
    w.faults.clear();
  }
}

TEST_F(CorrectionFileFaults, AnExchangeOfPositionsIsWrittenWholeOrNotAtAll) {
  // Position 4 exchanged with position 2: the first or the second of its
  // two writes fails; both positions stay as they were.
  for (int failing : {1, 2}) {
    SCOPED_TRACE(failing);
    groupOf(10);
    const std::string before = w.fileBytes("TMAES.T1");
    w.faults.failWrite(failing);
    w.typeKeys(choose(1) + "6\r1\rV4\rS2\rS");
    EXPECT_TRUE(runUntilKeysEnd());
    EXPECT_EQ(w.registry.lastFailure(), "Disco pieno in FENDOLIS");
    EXPECT_EQ(w.fileBytes("TMAES.T1"), before);
    w.faults.clear();
  }
}

TEST_F(CorrectionFileFaults, TheScheduleReplacesTheRoundFileOrLeavesItWhole) {
  tournamentWithGroup(1, 'I', 7, 7);
  const std::string rounds = w.fileBytes("TMAESSCA.T1");
  const std::string players = w.fileBytes("TMAES.T1");
  w.faults.failWritesTo("TMAESSCA.T1", FileError::kNoSpace);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(24).find("COPIA DEL CALENDARIO abbit.8 NON RIUSCITA"),
            std::string::npos)
      << w.screen();
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), rounds);
  EXPECT_EQ(w.fileBytes("TMAES.T1"), players);

  // Copied: a new file in the old one's place, never the old one rewritten.
  w.faults.clear();
  const ino_t old = inodeOf("TMAESSCA.T1");
  w.typeKeys(choose(1) + "0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.record("TMAESSCA.T1", 9, 1)[6], 'I');
  EXPECT_NE(inodeOf("TMAESSCA.T1"), old);
}

}  // namespace
}  // namespace corrections
