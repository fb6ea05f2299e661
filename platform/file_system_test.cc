#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/testing/test_world.h"

namespace platform {
namespace {

using testing::TestWorld;

// The same working directory over the disk and over memory: what the
// programs see must not depend on which one holds the files.
struct Backing {
  const char* name;
  std::function<std::shared_ptr<FileSystem>(const std::filesystem::path&)> make;
};

class FileSystemContract : public ::testing::TestWithParam<Backing> {
 protected:
  TestWorld w;
  std::shared_ptr<FileSystem> fs = GetParam().make(w.dir);
  WorkDir files{fs, w.dir, {}};
};

TEST_P(FileSystemContract, RecordsFilesAndCommandsBehaveAlike) {
  auto f = RecordFile::open(files, "NOMI.AB1", 5);
  EXPECT_TRUE(files.exists("nomi.ab1"));
  f->write(2, "ROSSI");
  EXPECT_EQ(f->read(1), std::string(5, '\0'));
  EXPECT_EQ(f->read(2), "ROSSI");
  EXPECT_EQ(f->recordCount(), 2);
  EXPECT_EQ(*files.readFile("Nomi.Ab1"), std::string(5, '\0') + "ROSSI");

  // A copy over a file a program holds is seen by it; over another file it
  // replaces it whole.
  ASSERT_TRUE(files.writeFileAtomic("DAMAAI6.TAB", "ABCDE"));
  EXPECT_TRUE(files.copy("damaai6.tab", "nomi.ab1"));
  EXPECT_EQ(f->read(1), "ABCDE");
  EXPECT_EQ(f->recordCount(), 1);
  EXPECT_TRUE(files.copy("DAMAAI6.TAB", "other"));
  EXPECT_EQ(*files.readFile("OTHER"), "ABCDE");
  EXPECT_FALSE(files.copy("missing", "other"));
  EXPECT_EQ(files.lastError(), FileError::kNotFound);

  EXPECT_TRUE(files.xcopy("*.ab1", "*.sic"));
  EXPECT_EQ(*files.readFile("NOMI.sic"), "ABCDE");
  EXPECT_TRUE(files.del("*.sic"));
  EXPECT_FALSE(files.exists("NOMI.sic"));
  EXPECT_EQ(files.match("*.*"),
            (std::vector<std::string>{"DAMAAI6.TAB", "NOMI.AB1", "other"}));

  // A rename replaces a file of the new name, in any case; a missing file
  // is not renamed.
  ASSERT_TRUE(files.writeFileAtomic("dmgioc.bak", "older"));
  EXPECT_TRUE(files.rename("OTHER", "DMGIOC.BAK"));
  EXPECT_EQ(*files.readFile("dmgioc.bak"), "ABCDE");
  EXPECT_FALSE(files.exists("other"));
  EXPECT_FALSE(files.rename("other", "dmgioc.ba2"));
  EXPECT_EQ(files.lastError(), FileError::kNotFound);
  EXPECT_FALSE(files.exists("dmgioc.ba2"));
}

TEST_P(FileSystemContract, AReplacementKeepsTheModeAndRefusesAReadOnlyFile) {
  auto setMode = [&](const char* name, unsigned mode) {
    if (auto* memory = dynamic_cast<MemoryFileSystem*>(fs.get()))
      memory->setMode(name, mode);
    else
      w.setFileMode(name, mode);
  };
  auto modeOf = [&](const char* name) -> unsigned {
    if (auto* memory = dynamic_cast<MemoryFileSystem*>(fs.get()))
      return memory->mode(name);
    return w.fileMode(name);
  };
  ASSERT_TRUE(files.writeFileAtomic("dmgioc.naz", "old"));
  setMode("dmgioc.naz", 0600);
  EXPECT_TRUE(files.writeFileAtomic("DMGIOC.NAZ", "new"));
  EXPECT_EQ(*files.readFile("dmgioc.naz"), "new");
  EXPECT_EQ(modeOf("dmgioc.naz"), 0600u);

  // Without write permission for its owner the file is refused, even where
  // this process could write it anyway, and stays as it was.
  setMode("dmgioc.naz", 0444);
  EXPECT_FALSE(files.writeFileAtomic("dmgioc.naz", "newer"));
  EXPECT_EQ(files.lastError(), FileError::kAccessRefused);
  ASSERT_TRUE(files.writeFileAtomic("dmgioc.lav", "work"));
  EXPECT_FALSE(files.copy("dmgioc.lav", "dmgioc.naz"));
  EXPECT_EQ(files.lastError(), FileError::kAccessRefused);
  EXPECT_EQ(*files.readFile("dmgioc.naz"), "new");
  EXPECT_EQ(modeOf("dmgioc.naz"), 0444u);
  EXPECT_EQ(fs->list().size(), 2u);  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(
    Backings, FileSystemContract,
    ::testing::Values(Backing{"Disk",
                              [](const std::filesystem::path& dir) {
                                return std::make_shared<DiskFileSystem>(dir);
                              }},
                      Backing{"Memory",
                              [](const std::filesystem::path&) {
                                return std::make_shared<MemoryFileSystem>();
                              }}),
    [](const ::testing::TestParamInfo<Backing>& info) {
      return std::string(info.param.name);
    });

// A file that may only be read (its owner has no write permission) is still
// searched; writing it is the access-refused failure, whoever runs the
// program.
TEST(DiskFileSystemTest, AReadOnlyRecordFileReadsAndRefusesWrites) {
  TestWorld w;
  w.writeFile("dmgioc.naz", "ROSSI");
  w.setFileMode("dmgioc.naz", 0444);
  DiskFileSystem disk(w.dir);
  FileError error;
  auto file = disk.open("dmgioc.naz", error);
  ASSERT_TRUE(file);
  char out[5];
  EXPECT_EQ(file->readAt(0, out, 5), 5u);
  size_t written = 1;
  EXPECT_EQ(file->writeAt(0, "BIANC", written), FileError::kAccessRefused);
  EXPECT_EQ(written, 0u);
}

TEST(FailureTextTest, EachFileErrorHasTheTextTheSystemGave) {
  EXPECT_EQ(failureText(FileError::kNoSpace), kDiskFull);
  EXPECT_EQ(failureText(FileError::kAccessRefused), kAccessRefused);
  EXPECT_EQ(failureText(FileError::kNotFound), kFileNotFound);
  EXPECT_EQ(failureText(FileError::kDevice), kDeviceError);
  EXPECT_EQ(failureText(FileError::kBadName), kBadFileName);
  EXPECT_EQ(failureText(FileError::kNone), "");
}

// Every fault the wrapper makes, against a record written inside the file
// and one that makes it longer: the file is afterwards byte for byte as it
// was, and the failure is the fault's.
TEST(RecordWriteTest, AFailedOrShortWriteLeavesTheFileAsItWas) {
  struct Fault {
    const char* name;
    std::function<void(FaultyFileSystem&)> arm;
    std::string_view failure;
    bool growingOnly = false;  // a write inside the file takes no room
  };
  const Fault faults[] = {
      {"full disk", [](FaultyFileSystem& f) { f.failWrite(1); }, kDiskFull},
      {"short write", [](FaultyFileSystem& f) { f.shortWrite(1, 3); },
       kDiskFull},
      {"disk fills", [](FaultyFileSystem& f) { f.fillAfter(2); }, kDiskFull,
       true},
      {"access refused",
       [](FaultyFileSystem& f) { f.failWrite(1, FileError::kAccessRefused); },
       kAccessRefused},
      {"device",
       [](FaultyFileSystem& f) { f.failWrite(1, FileError::kDevice); },
       kDeviceError},
  };
  for (const Fault& fault : faults) {
    for (int record : {2, 4}) {
      if (fault.growingOnly && record == 2) continue;
      TestWorld w;
      auto f = RecordFile::open(w.files, "dmgioc.lav", 8);
      f->write(1, "AAAAAA\r\n");
      f->write(2, "BBBBBB\r\n");
      f->write(3, "CCCCCC\r\n");
      const std::string before = w.fileBytes("dmgioc.lav");
      fault.arm(w.faults);
      try {
        f->write(record, "ZZZZZZ\r\n");
        ADD_FAILURE() << fault.name << " " << record << ": written";
      } catch (const RuntimeFailure& failure) {
        EXPECT_EQ(failure.text, fault.failure) << fault.name;
      }
      EXPECT_EQ(w.fileBytes("dmgioc.lav"), before)
          << fault.name << " record " << record;
      EXPECT_EQ(f->recordCount(), 3);
    }
  }
}

TEST(RecordWriteTest, AFailedOpenIsItsFailure) {
  TestWorld w;
  w.faults.failOpen(1, FileError::kAccessRefused);
  try {
    RecordFile::open(w.files, "NOMI.AB1", 80);
    ADD_FAILURE() << "opened";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.text, kAccessRefused);
  }
  EXPECT_NO_THROW(RecordFile::open(w.files, "NOMI.AB1", 80));
}

// The whole-file writers: a replacement and a copy that fail leave the old
// file and no temporary one; a copy over a held file puts its bytes back.
TEST(ReplacementTest, AFailedReplacementOrCopyLeavesTheOldFile) {
  const std::function<void(FaultyFileSystem&)> arms[] = {
      [](FaultyFileSystem& f) { f.failWrite(1); },
      [](FaultyFileSystem& f) { f.fillAfter(4); },
      [](FaultyFileSystem& f) { f.shortWrite(1, 4); },
  };
  for (bool held : {false, true}) {
    for (const auto& arm : arms) {
      TestWorld w;
      w.writeFile("dmcono.db", "a new and longer archive");
      w.writeFile("dmcono.lav", "old archive");
      std::unique_ptr<RecordFile> holder;
      if (held) holder = RecordFile::open(w.files, "dmcono.lav", 71);
      arm(w.faults);
      EXPECT_FALSE(w.files.copy("dmcono.db", "dmcono.lav"));
      EXPECT_EQ(w.files.lastError(), FileError::kNoSpace);
      EXPECT_EQ(w.fileBytes("dmcono.lav"), "old archive") << held;
      w.faults.clear();
      EXPECT_EQ(w.faults.list().size(), 2u) << "a temporary file was left";
    }
  }
}

// A run stopped in the middle of a replacement leaves its temporary file;
// the next start of any program removes it, and no file command ever sees
// it.
TEST(TemporaryFilesTest, AKilledReplacementLeavesNothingTheNextStartKeeps) {
  TestWorld w;
  w.writeFile("dmgioc.naz", "old");
  w.faults.killAt(1);
  EXPECT_THROW(w.files.writeFileAtomic("dmgioc.naz", "new"), ProgramKilled);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), "old");
  ASSERT_EQ(w.faults.list().size(), 2u);
  EXPECT_EQ(w.files.match("*"), std::vector<std::string>{"dmgioc.naz"});
  EXPECT_TRUE(w.files.xcopy("*.*", "*.sic"));
  EXPECT_EQ(w.files.match("*.*"),
            (std::vector<std::string>{"dmgioc.naz", "dmgioc.sic"}));

  w.registry.add("calmiret", [](Platform&) { return 0; });
  EXPECT_EQ(w.run("calmiret"), 0);
  for (const std::string& name : w.faults.list())
    EXPECT_FALSE(isTemporaryName(name)) << name;
}

// A record write that the program is stopped after is in the file whole.
TEST(TemporaryFilesTest, AProgramStoppedAtAWriteHasThatRecordWhole) {
  TestWorld w;
  auto f = RecordFile::open(w.files, "x", 4);
  f->write(1, "AAAA");
  w.faults.killAt(2);
  f->write(2, "BBBB");
  EXPECT_THROW(f->write(3, "CCCC"), ProgramKilled);
  EXPECT_EQ(w.fileBytes("x"), "AAAABBBBCCCC");
}

}  // namespace
}  // namespace platform
