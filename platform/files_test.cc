/*
 * Checks the name rules, file commands and record files of the working directory against real
 * files on the disk. The file tests put bytes down through a TestWorld, act through WorkDir or
 * RecordFile, and then compare the stored bytes or the names left in the directory, so a leftover
 * or doubled file shows up too. The static name functions are tested from tables of cases with no
 * directory at all. Several record tests keep two holders of one file open together, because what
 * one writes must reach the other's next read.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/failure.h"
#include "platform/testing/test_world.h"

namespace platform {
namespace {

using testing::TestWorld;

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(WorkDirTest, SafeNames) {
  struct Case {
    // A std::string rather than a pointer: the case with a NUL inside is built with its length of
    // 3, while a plain literal would end at the NUL and test the safe name "a".
    std::string name;
    bool safe;
  } cases[] = {
      {"NOMI.AB1", true},
      {"sortnom.X", true},
      {"dmgioc.naz", true},
      {"a..b", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"a\\b", false},
      {"C:NOMI", false},
      {"/etc/passwd", false},
      {std::string("a\0b", 3), false},
      {"a\nb", false},
      {"a\x7f", false},
      {"   ", false},
      {".. ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WorkDir::isSafeName(c.name), c.safe) << "[" << c.name << "]";
}

TEST(WorkDirTest, NamesMatchWithoutRegardToCase) {
  TestWorld w{testing::kDisk};
  w.writeFile("DATI.AB1", "x");
  EXPECT_TRUE(w.files.exists("dati.ab1"));
  EXPECT_EQ(w.files.resolve("Dati.Ab1")->filename(), "DATI.AB1");
  EXPECT_EQ(*w.files.readFile("dati.AB1"), "x");
  // A new name is taken as given; blanks after it are dropped as DOS did.
  EXPECT_EQ(w.files.resolve("NOMI.AB ")->filename(), "NOMI.AB");
  EXPECT_FALSE(w.files.resolve("../DATI.AB1"));
  EXPECT_FALSE(w.files.readFile("nothing"));
}

TEST(WorkDirTest, TablesComeFromTheWorkingDirectoryFirst) {
  TestWorld w{testing::kDisk};
  TestWorld data{testing::kDisk};
  WorkDir files(w.dir, data.dir);
  data.writeFile("elotar", "shipped");
  EXPECT_EQ(*files.readTable("ELOTAR"), "shipped");
  // The two copies differ in case as well as in place, so the next read shows that the working
  // directory wins whichever spelling is asked for.
  w.writeFile("ELOTAR", "local");
  EXPECT_EQ(*files.readTable("elotar"), "local");
  EXPECT_FALSE(files.readTable("DOVEZAR.ELO"));
  EXPECT_FALSE(WorkDir(w.dir, {}).readTable("nothing"));
}

TEST(WorkDirTest, WildcardsMatchAsDosDid) {
  TestWorld w{testing::kDisk};
  for (const char* n : {"TMAES.AB1", "TMAESSCA.AB1", "tprom.ab1", "NOMI.AB1",
                        "DATI.AB1", "APPOGGIO", "sortnom.AB1", "T"})
    w.writeFile(n, n);
  // Matching follows DOS and not a shell: "*.*" also takes names without a dot, such as APPOGGIO,
  // and "t*.*" takes the bare "T". A pattern that would leave the directory matches nothing.
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"t*.*", {"T", "TMAES.AB1", "TMAESSCA.AB1", "tprom.ab1"}},
      {"*.*",
       {"APPOGGIO", "DATI.AB1", "NOMI.AB1", "T", "TMAES.AB1", "TMAESSCA.AB1",
        "sortnom.AB1", "tprom.ab1"}},
      {"*.ab1",
       {"DATI.AB1", "NOMI.AB1", "TMAES.AB1", "TMAESSCA.AB1", "sortnom.AB1",
        "tprom.ab1"}},
      {"????.AB1", {"DATI.AB1", "NOMI.AB1"}},
      {"?MAES.*", {"TMAES.AB1"}},
      {"NOMI.AB1?", {"NOMI.AB1"}},  // a closing "?" may stand for nothing
      {"N?MI.AB1", {"NOMI.AB1"}},
      {"N?OMI.AB1", {}},  // one inside the name may not
      {"sortnom.ab1", {"sortnom.AB1"}},
      {"appoggio", {"APPOGGIO"}},
      {"*.sic", {}},
      {"../*", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sorted(w.files.match(c.pattern)), sorted(c.names)) << c.pattern;
}

TEST(WorkDirTest, ApplyPattern) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* target;
  } cases[] = {
      {"TMAES.AB1", "*.sic", "TMAES.sic"},
      {"APPOGGIO", "*.sic", "APPOGGIO.sic"},
      {"TMAES.AB1", "*.*", "TMAES.AB1"},
      {"TMAES.AB1", "X*.*", "XMAES.AB1"},
      {"TMAES.AB1", "??????.B*", "TMAES.BB1"},
      {"dmcono.db", "dmcono.naz", "dmcono.naz"},
      {"TMAES.AB1", "*", "TMAES.AB1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WorkDir::applyPattern(c.name, c.pattern), c.target)
        << c.name << " " << c.pattern;
}

TEST(WorkDirTest, XcopyMakesTheBackUpCopies) {
  TestWorld w{testing::kDisk};
  w.writeFile("TMAES.AB1", "players");
  w.writeFile("TMAESSCA.AB1", "rounds");
  w.writeFile("NOMI.AB1", "entries");
  EXPECT_TRUE(w.files.xcopy("t*.*", "*.sic"));
  EXPECT_EQ(w.fileBytes("TMAES.sic"), "players");
  EXPECT_EQ(w.fileBytes("TMAESSCA.sic"), "rounds");
  EXPECT_FALSE(w.fileExists("NOMI.sic"));
  // A second back-up overwrites the first and never copies a copy.
  w.writeFile("TMAES.AB1", "players 2");
  // This time "t*.*" also matches TMAES.sic, whose target under "*.sic" is its own name, so
  // copying a file onto itself must neither fail nor bring back the old contents.
  EXPECT_TRUE(w.files.xcopy("t*.*", "*.sic"));
  EXPECT_EQ(w.fileBytes("TMAES.sic"), "players 2");
  EXPECT_FALSE(w.fileExists("TMAES.sic.sic"));
}

TEST(WorkDirTest, CopyTakesTheSourceLikeATable) {
  TestWorld w{testing::kDisk};
  TestWorld data{testing::kDisk};
  WorkDir files(w.dir, data.dir);
  data.writeFile("DAMAAI6.TAB", "schedule");
  w.writeFile("TMAESSCA.AB1", "old");
  EXPECT_TRUE(files.copy("damaai6.tab", "tmaessca.ab1"));
  EXPECT_EQ(w.fileBytes("TMAESSCA.AB1"), "schedule");
  // The target was given in lower case; a single name here proves that the existing file was
  // reused and that no second spelling or temporary file remains.
  EXPECT_EQ(w.files.match("*.*"), std::vector<std::string>{"TMAESSCA.AB1"});

  // A missing source leaves the target as it was.
  EXPECT_FALSE(files.copy("DAMAAI8.TAB", "TMAESSCA.AB1"));
  EXPECT_EQ(w.fileBytes("TMAESSCA.AB1"), "schedule");
  EXPECT_FALSE(files.copy("DAMAAI6.TAB", "../x"));
}

TEST(WorkDirTest, CopyOverAnOpenRecordFileIsSeenByItsHolder) {
  TestWorld w{testing::kDisk};
  // The holder stays open across the copy. Were the target replaced by a rename, this open file
  // would go on reading the old contents.
  auto held = RecordFile::open(w.files, "TMAESSCA.AB1", 9);
  held->write(1, "old      ");
  // These 18 bytes make exactly two records of 9, so the holder must see both the changed first
  // record and the greater length.
  w.writeFile("DAMAAI6.TAB", "100 0   I  1  6 - ");
  EXPECT_TRUE(w.files.copy("DAMAAI6.TAB", "tmaessca.ab1"));
  EXPECT_EQ(held->read(1), "100 0   I");
  EXPECT_EQ(held->read(2), "  1  6 - ");
  EXPECT_EQ(held->recordCount(), 2);
}

TEST(WorkDirTest, Del) {
  TestWorld w{testing::kDisk};
  w.writeFile("sortnom.AB1", "a");
  w.writeFile("sortelo.AB1", "b");
  w.writeFile("NOMI.AB1", "c");
  EXPECT_TRUE(w.files.del("SORT*.ab1"));
  EXPECT_EQ(w.files.match("*.*"), std::vector<std::string>{"NOMI.AB1"});
  EXPECT_TRUE(w.files.del("sortctg.AB1"));  // nothing to delete is no error
  // An unsafe pattern is a failure, unlike a safe one that matches nothing.
  EXPECT_FALSE(w.files.del("../NOMI.AB1"));
  EXPECT_TRUE(w.fileExists("NOMI.AB1"));
}

TEST(WorkDirTest, WriteFileAtomicReplacesTheWholeFile) {
  TestWorld w{testing::kDisk};
  w.writeFile("dmgioc.naz", "a long first version");
  // The new contents are shorter than the old, so any tail of the first version left in place
  // would show.
  EXPECT_TRUE(w.files.writeFileAtomic("DMGIOC.NAZ", "short"));
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), "short");
  EXPECT_EQ(w.files.match("*.*"), std::vector<std::string>{"dmgioc.naz"});
  EXPECT_FALSE(w.files.writeFileAtomic("a/b", "x"));
}

TEST(RecordFileTest, UnwrittenRecordsReadAsNuls) {
  TestWorld w{testing::kDisk};
  auto f = RecordFile::open(w.files, "DATI.AB1", 65);
  EXPECT_TRUE(w.fileExists("dati.ab1"));  // created empty
  EXPECT_EQ(f->recordCount(), 0);
  EXPECT_EQ(f->read(1), std::string(65, '\0'));
  // Writing record 3 first leaves a gap of 130 bytes before it. The gap reads as NULs, while the
  // unused part of a written record is filled with blanks: 6 characters and 59 blanks make 65.
  f->write(3, "T MAES");
  EXPECT_EQ(f->recordCount(), 3);
  EXPECT_EQ(f->read(2), std::string(65, '\0'));
  EXPECT_EQ(f->read(3), "T MAES" + std::string(59, ' '));
  EXPECT_EQ(f->read(4), std::string(65, '\0'));
  EXPECT_EQ(w.record("DATI.AB1", 65, 3), f->read(3));
}

// A scan reads its records ahead, and still sees every write this program
// made before each read, through any holder of the file, and what another
// program wrote before the last wait for a key or child's run.
TEST(RecordFileTest, AScanSeesWhatWasWrittenBeforeEachRead) {
  TestWorld w{testing::kDisk};
  auto writer = RecordFile::open(w.files, "dmgioc.lav", 8);
  // The largest number just fits: "R20000" and its line end take all 8 bytes, so no record is cut.
  for (int k = 1; k <= 20000; ++k)
    writer->write(k, "R" + std::to_string(k) + "\r\n");
  auto scan = RecordFile::open(w.files, "dmgioc.lav", 8);
  EXPECT_EQ(scan->read(1), "R1\r\n    ");
  EXPECT_EQ(scan->read(2), "R2\r\n    ");
  // The scan has already read records 1 and 2, so record 3 may be among those read ahead; a write
  // through another holder must make it be read again.
  writer->write(3, "THIRD");
  EXPECT_EQ(scan->read(3), "THIRD   ");
  // Another program writes record 5 behind this one's back: seen once the
  // arbiter was waited for.
  {
    // A separate file system object bypasses w.files, as another process would. Offset 32 is the
    // start of record 5: (5 - 1) * 8.
    DiskFileSystem other(w.dir);
    FileError error;
    size_t written = 0;
    other.open("dmgioc.lav", Access::kReadWrite, error)
        ->writeAt(32, "FIFTH   ", written);
  }
  EXPECT_EQ(scan->read(4), "R4\r\n    ");
  // Without this call the scan may still return the record 5 it read ahead, since nothing told it
  // of the outside write.
  noteFilesMayHaveChanged();
  EXPECT_EQ(scan->read(5), "FIFTH   ");
  // Its own writes it reads back at once.
  EXPECT_EQ(scan->read(6), "R6\r\n    ");
  scan->write(7, "SEVENTH");
  EXPECT_EQ(scan->read(7), "SEVENTH ");
  // To the end and past it, as read one by one.
  for (int k = 8; k <= 20000; ++k)
    ASSERT_EQ(scan->read(k), "R" + std::to_string(k) + "\r\n" +
                                 std::string(5 - std::to_string(k).size(), ' '))
        << k;
  EXPECT_EQ(scan->read(20001), std::string(8, '\0'));
  // The file grows just after a read past its end, so the scan must not remember that record 20001
  // was missing.
  writer->write(20001, "LAST");
  EXPECT_EQ(scan->read(20001), "LAST    ");
}

TEST(RecordFileTest, WritesAreCutOrFilledToTheRecordLength) {
  TestWorld w{testing::kDisk};
  auto f = RecordFile::open(w.files, "x", 4);
  f->write(1, "ABCDEFG");
  f->write(2, "Z");
  EXPECT_EQ(w.fileBytes("x"), "ABCDZ   ");
  // Record numbers start at 1; lower ones must leave the file unchanged instead of turning into a
  // negative offset.
  f->write(0, "no");
  f->write(-5, "no");
  EXPECT_EQ(f->read(0), std::string(4, '\0'));
  EXPECT_EQ(w.fileBytes("x"), "ABCDZ   ");
}

TEST(RecordFileTest, NamesAreMatchedWithoutRegardToCase) {
  TestWorld w{testing::kDisk};
  // The temporary holder is destroyed at the end of this statement, so the file is closed before
  // it is opened again under the other spelling.
  RecordFile::open(w.files, "NOMI.AB1", 80)->write(1, "ROSSI");
  auto f = RecordFile::open(w.files, "nomi.ab1", 80);
  EXPECT_EQ(f->name(), "NOMI.AB1");
  EXPECT_EQ(f->read(1).substr(0, 5), "ROSSI");
  EXPECT_EQ(w.files.match("*.*").size(), 1u);
}

TEST(RecordFileTest, UnsafeNamesAreRefused) {
  TestWorld w{testing::kDisk};
  for (const char* name : {"../NOMI.AB1", "", "a/b", "C:X", ".."}) {
    try {
      RecordFile::open(w.files, name, 10);
      ADD_FAILURE() << "opened " << name;
    } catch (const RuntimeFailure& f) {
      EXPECT_EQ(f.text, kBadFileName);
    }
  }
}

TEST(RecordFileTest, AFullDiskIsTheDiskFullFailure) {
  // On Linux this device refuses writes with the "no space left" error, which gives a full disk
  // without filling one.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WorkDir dev("/dev", {});
  auto f = RecordFile::open(dev, "full", 10);
  try {
    f->write(1, "ROSSI");
    ADD_FAILURE() << "a write to a full disk succeeded";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.text, kDiskFull);
  }
}

TEST(RecordFileTest, EveryTruncationReadsWithoutCrash) {
  TestWorld w{testing::kDisk};
  std::string whole;
  for (int k = 0; k < 5; ++k)
    whole += std::string(8, static_cast<char>('a' + k)) + "\r\n";
  // Runs from an empty file to the whole 50 bytes, both ends included, so cuts fall on record
  // boundaries as well as inside records and line ends.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    w.writeFile("F", whole.substr(0, cut));
    auto f = RecordFile::open(w.files, "F", 10);
    // Only whole records count: a cut at 37 gives 3, although record 4 still has bytes to read.
    EXPECT_EQ(f->recordCount(), static_cast<int>(cut / 10));
    for (int k = 1; k <= 6; ++k) {
      // Bytes beyond the cut are expected as NULs. With a cut at 37, record 4 starts at 30 and has
      // 7 bytes of the file and 3 NULs, and record 5 is all NULs.
      std::string expected(10, '\0');
      size_t from = static_cast<size_t>(k - 1) * 10;
      // Keeps the unsigned subtraction below from wrapping when the record starts at or after the
      // cut.
      if (from < cut)
        whole.copy(expected.data(), std::min<size_t>(10, cut - from), from);
      ASSERT_EQ(f->read(k), expected) << "cut " << cut << " record " << k;
    }
  }
}

}  // namespace
}  // namespace platform
