// The archive program under a failing disk: each step that writes, with a
// write that fails, shows the trap's message and leaves the file as it was
// before that write; a rebuild keeps the master's mode and refuses a master
// its owner may not write; and a rebuild stopped dead at each of its writes
// leaves whole archives and a program that starts again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "archive/dudozodi.h"
#include "archive/testing/dudozodi_fixture.h"
#include "platform/file_system.h"
#include "platform/testing/faulty_file_system.h"

namespace archive {
namespace {

using platform::FileError;

// The disk itself is tried here: the archives' modes, their replacements,
// a rebuild stopped at a write.
class ArchiveFileFaults : public DudozodiTest {
 protected:
  ArchiveFileFaults() : DudozodiTest(platform::testing::kDisk) {}
  void workCopy(int members) {
    std::vector<std::string> all = DudozodiTest::members(members);
    for (std::string& r : all) r[20] = 'W';  // not the master's members
    all.push_back(endMarker());
    writeRecords("dmgioc.lav", all);
  }
};

TEST_F(ArchiveFileFaults, EachWriterFailsWholeAndShowsTheTrapsMessage) {
  struct Case {
    const char* step;
    std::string keys;
    const char* file;
    FileError fault;
    int skip;  // writes to the file that pass before the fault
    const char* shown;
  };
  const Case cases[] = {
      {"insertion", toMenu(kNewMembers), "dmgioc.lav", FileError::kNoSpace, 1,
       "ERRORE : Disco pieno"},
      {"edit", changesBegun() + editRating(2, 1600), "dmgioc.lav",
       FileError::kAccessRefused, 1,
       "ERRORE : * DISCO PROTETTO !!! (controllare) *"},
      {"rebuild", toMenu(kRebuildArchive) + confirmRebuild(true), "dmgioc.naz",
       FileError::kAccessRefused, 0,
       "ERRORE : * DISCO PROTETTO !!! (controllare) *"},
      {"rebuild", toMenu(kRebuildArchive) + confirmRebuild(true), "dmgioc.naz",
       FileError::kNoSpace, 0, "ERRORE : Disco pieno"},
      {"refresh", toMenu(kRefreshFromSources), "dmgioc.naz",
       FileError::kAccessRefused, 0,
       "ERRORE : * DISCO PROTETTO !!! (controllare) *"},
      {"work copy at the start", beginChanges() + yes(), "dmgioc.lav",
       FileError::kNoSpace, 0, "ERRORE : Disco pieno"},
      {"surname copy after an insertion", toMenu(kNewMembers), "dmcono.lav",
       FileError::kAccessRefused, 0,
       "ERRORE : * DISCO PROTETTO !!! (controllare) *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + c.shown);
    workCopy(3);
    writeRecords("dmgioc.naz", members(5));
    std::vector<std::string> source = members(4);
    for (std::string& r : source) r[20] = 'D';  // a newer master
    writeRecords("dmgioc.db", source);
    writeRecords("dmcono.db", members(4));
    writeRecords("dmcono.lav", members(2));
    const std::string before = w.fileBytes(c.file);
    w.faults.failWritesTo(c.file, c.fault, c.skip);
    std::string keys = c.keys;
    if (std::string(c.step).rfind("insertion", 0) == 0 ||
        std::string(c.step).rfind("surname", 0) == 0)
      keys += memberKeys("ROSSI", "MARIO", "CIRCOLO", "77", "1500", "3") + "\r";
    if (std::string(c.step).rfind("surname", 0) == 0) keys += "\x1b";
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(platform::trim(row(24)), c.shown) << w.screen();
    EXPECT_EQ(w.fileBytes(c.file), before);
    w.faults.clear();
  }
}

// An archive that is there and cannot be opened (the device fails it) is
// never taken for a missing one: the rebuild and the refresh do not write an
// empty master over it, the start over does not replace a work copy it
// could not read. The trap's message, and after the key every file as it
// was.
TEST_F(ArchiveFileFaults, AnArchiveThatCannotBeOpenedStopsTheStepWithItsFiles) {
  struct Case {
    const char* step;
    std::string keys;  // up to the trap's message
    const char* unopened;
  };
  const Case cases[] = {
      {"rebuild", toMenu(kRebuildArchive) + yes(), "dmgioc.naz"},
      {"refresh", toMenu(kRefreshFromSources), "dmgioc.naz"},
      {"start over, master", beginChanges(), "dmgioc.naz"},
      {"start over, work copy", beginChanges(), "dmgioc.lav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    for (const std::string& name : w.fileNames()) w.removeFile(name);
    workCopy(3);
    writeRecords("dmgioc.naz", members(5));
    writeRecords("dmgioc.bak", members(2));
    writeRecords("dmgioc.lbk", members(1));
    std::vector<std::string> source = members(4);
    for (std::string& r : source) r[20] = 'D';  // a newer master
    writeRecords("dmgioc.db", source);
    std::map<std::string, std::string> before;
    for (const std::string& name : w.fileNames())
      before[name] = w.fileBytes(name);
    w.faults.failOpensOf(c.unopened);
    w.console.clearKeys();
    w.typeKeys(c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(platform::trim(row(24)),
              "ERRORE : * DISCO NON PRONTO !!! (controllare) *");
    w.console.clearKeys();
    w.typeKeys(c.keys + anyKey());
    runUntilKeysEnd();
    w.faults.clear();
    std::map<std::string, std::string> after;
    for (const std::string& name : w.fileNames())
      after[name] = w.fileBytes(name);
    EXPECT_EQ(after, before);
  }
}

// A full disk at the start's count: the members stay counted, the form would
// say the next number, and no member is inserted while the end marker is
// not on the disk (the disk's message instead); once it is, the insertion
// goes on after the last member.
TEST_F(ArchiveFileFaults, AStartCountWithoutItsEndMarkerInsertsNothing) {
  const std::vector<std::string> all = members(56);  // no end marker yet
  writeRecords("dmgioc.lav", all);
  const std::string before = w.fileBytes("dmgioc.lav");
  w.faults.fillAfter(0);
  w.typeKeys(changesBegun());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE : Disco pieno");
  w.faults.fillAfter(0);
  w.typeKeys(changesBegun() + anyKey() + choose(kNewMembers));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE : Disco pieno");
  // After the key the main menu again, not the member form.
  w.faults.fillAfter(0);
  w.typeKeys(changesBegun() + anyKey() + choose(kNewMembers) + anyKey());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(20).find("Scegli (0 - 8)"), std::string::npos) << w.screen();
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), before);
  // Room again: the insertion finds the count and writes the marker first.
  w.faults.clear();
  w.console.clearKeys();
  w.typeKeys(toMenu(kNewMembers));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(8).find(platform::cp437("IMMETTERE IL GIOCATORE N°   57")),
            std::string::npos);
  EXPECT_EQ(record("dmgioc.lav", 57), endMarker());
  EXPECT_EQ(record("dmgioc.lav", 1), all[0]);
}

TEST_F(ArchiveFileFaults, TheRebuildKeepsTheMastersModeAndRefusesAReadOnlyOne) {
  workCopy(3);
  writeRecords("dmgioc.naz", members(5));
  w.setFileMode("dmgioc.naz", 0600);
  w.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.naz", 1)[20], 'W');
  EXPECT_EQ(w.fileMode("dmgioc.naz"), 0600u);

  writeRecords("dmgioc.lav", {members(9)[8], endMarker()});
  const std::string before = w.fileBytes("dmgioc.naz");
  w.setFileMode("dmgioc.naz", 0444);
  w.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)),
            "ERRORE : * DISCO PROTETTO !!! (controllare) *");
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), before);
  EXPECT_EQ(w.fileMode("dmgioc.naz"), 0444u);
  // Refused again: the backups do not turn over once more, the master as
  // it was before the first rebuild stays behind the newest backup.
  w.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), before);
  EXPECT_EQ(w.fileBytes("dmgioc.bak"), before);
  EXPECT_EQ(w.fileBytes("dmgioc.ba2"), records(members(5)));
}

// Every copy the archive program makes from a source of 0600 (the members'
// names, cards and ratings) is as private as it: the work copies, the
// master's backup, the work copy kept aside, the archive refreshed from its
// source.
TEST_F(ArchiveFileFaults, EachCopyIsAsPrivateAsItsSource) {
  struct Case {
    std::string keys;
    const char* source;
    const char* copy;
    bool changed;  // the work copy holds changes never rebuilt
  };
  const Case cases[] = {
      {beginChanges(), "dmgioc.naz", "dmgioc.lav", false},
      {beginChanges() + yes(), "dmgioc.lav", "dmgioc.lbk", true},
      {toMenu(kRebuildArchive) + confirmRebuild(true), "dmgioc.naz",
       "dmgioc.bak", true},
      {toOrdersMenu(true) + choose(kAlphabetical), "dmcono.db", "dmcono.lav",
       false},
      {toMenu(kRefreshFromSources), "dmgioc.db", "dmgioc.naz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy);
    platform::testing::TestWorld world{"DUDOZODI", platform::testing::kDisk};
    world.registry.add("dudozodi", runDudozodi);
    std::vector<std::string> work = members(3);
    if (c.changed) work[0][20] = 'W';
    work.push_back(endMarker());
    if (std::string_view(c.copy) != "dmgioc.lav")
      world.writeFile("dmgioc.lav", records(work));
    if (std::string_view(c.copy) != "dmgioc.naz")
      world.writeFile("dmgioc.naz", records(members(5)));
    world.writeFile("dmgioc.db", records(members(4)));
    world.writeFile("dmcono.db", records(members(4)));
    world.setFileMode(c.source, 0600);
    world.typeKeys(c.keys);
    EXPECT_THROW(world.run("dudozodi"), platform::KeyScriptExhausted);
    ASSERT_TRUE(world.fileExists(c.copy)) << world.screen();
    EXPECT_EQ(world.fileMode(c.copy), 0600u);
  }
}

TEST_F(ArchiveFileFaults, ARebuildStoppedAtAnyWriteLeavesWholeArchives) {
  const std::vector<std::string> old = members(5);
  std::vector<std::string> work = members(8);
  for (std::string& r : work) r[20] = 'W';  // told apart from the old master
  work.push_back(endMarker());
  // Each stop is tried from the same start: nothing kept from the run
  // before (a backup already holding the master, or the work copy's origin
  // already written, would spare a write).
  auto prepare = [&] {
    writeRecords("dmgioc.naz", old);
    writeRecords("dmgioc.lav", work);
    for (const char* left :
         {"dmgioc.bak", "dmgioc.ba2", "dmgioc.ba3", "dmgioc.ori"})
      if (w.fileExists(left)) w.removeFile(left);
  };
  prepare();
  w.faults.clear();
  // Asked twice: the work copy's master is not known.
  w.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true));
  EXPECT_FALSE(runUntilKeysEnd());
  const int writes = w.faults.writes();
  ASSERT_GE(writes, 2);
  const std::string rebuilt = w.fileBytes("dmgioc.naz");
  std::string oldBytes;
  for (const std::string& r : old) oldBytes += r;
  std::string workBytes;
  for (const std::string& r : work) workBytes += r;

  for (int k = 1; k <= writes; ++k) {
    SCOPED_TRACE(k);
    prepare();
    w.console.clearKeys();
    w.faults.killAt(k);
    w.typeKeys(toMenu(kRebuildArchive) + confirmRebuild(true));
    EXPECT_THROW(runUntilKeysEnd(), platform::ProgramKilled);
    const std::string master = w.fileBytes("dmgioc.naz");
    EXPECT_TRUE(master == oldBytes || master == rebuilt);
    EXPECT_EQ(w.fileBytes("dmgioc.lav"), workBytes);
    // The next start works and leaves no temporary file behind.
    w.faults.clear();
    w.console.clearKeys();
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(row(20).substr(24, 34), "MODIFICHE ED INSERIMENTO GIOCATORI");
    for (const std::string& name : w.faults.list())
      EXPECT_FALSE(platform::isTemporaryName(name)) << name;
  }
}

}  // namespace
}  // namespace archive
