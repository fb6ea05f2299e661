#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/memory_file_system.h"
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
  TestWorld w{testing::kDisk};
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

// A file only a building program may make is opened to be written only
// where it exists: a missing one is never made, an existing one is the file
// open() gives (any case of its name), and one that may only be read is
// refused as open() refuses it.
TEST_P(FileSystemContract, OpenExistingNeverMakesAFile) {
  EXPECT_EQ(RecordFile::openExisting(files, "TMAES.T1", 4), nullptr);
  EXPECT_FALSE(files.exists("TMAES.T1"));
  EXPECT_TRUE(fs->list().empty());

  ASSERT_TRUE(files.writeFileAtomic("tmaes.t1", "ROSSBIAN"));
  auto existing = RecordFile::openExisting(files, "TMAES.T1", 4);
  ASSERT_NE(existing, nullptr);
  EXPECT_EQ(existing->read(2), "BIAN");
  existing->write(3, "VERD");
  EXPECT_EQ(*files.readFile("tmaes.t1"), "ROSSBIANVERD");
  EXPECT_EQ(fs->list(), std::vector<std::string>{"tmaes.t1"});
  existing.reset();

  if (auto* memory = dynamic_cast<MemoryFileSystem*>(fs.get()))
    memory->setMode("tmaes.t1", 0444);
  else
    w.setFileMode("tmaes.t1", 0444);
  try {
    RecordFile::openExisting(files, "TMAES.T1", 4);
    ADD_FAILURE() << "opened to be written";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.text, kAccessRefused);
  }
  EXPECT_THROW(RecordFile::openExisting(files, "../TMAES.T1", 4),
               RuntimeFailure);
}

// A file a program holds open keeps the bytes it opened when its name is
// given to another file (a replacement, a rename over it) or removed, as
// on the disk; the name then stands for the other file or for none.
TEST_P(FileSystemContract, AHeldFileKeepsItsBytesWhenItsNameIsReused) {
  ASSERT_TRUE(files.writeFileAtomic("TMAES.T1", "OLD"));
  auto held = RecordFile::openToRead(files, "tmaes.t1", 3);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->read(1), "OLD");

  ASSERT_TRUE(files.writeFileAtomic("TMAES.T1", "NEW"));
  EXPECT_EQ(held->read(1), "OLD");
  EXPECT_EQ(*files.readFile("TMAES.T1"), "NEW");

  ASSERT_TRUE(files.writeFileAtomic("NUOVOGR.T1", "REN"));
  auto renamed = RecordFile::openToRead(files, "NUOVOGR.T1", 3);
  ASSERT_TRUE(files.rename("NUOVOGR.T1", "TMAES.T1"));
  EXPECT_EQ(held->read(1), "OLD");
  EXPECT_EQ(renamed->read(1), "REN");  // the file moved with its name
  EXPECT_EQ(*files.readFile("TMAES.T1"), "REN");
  EXPECT_FALSE(files.exists("NUOVOGR.T1"));

  ASSERT_TRUE(files.del("TMAES.T1"));
  EXPECT_EQ(held->read(1), "OLD");
  EXPECT_EQ(renamed->read(1), "REN");
  EXPECT_FALSE(files.exists("TMAES.T1"));
  EXPECT_TRUE(fs->list().empty());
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

// A copy is never more open than its source: a 0600 master gives 0600
// copies, made anew or over an older copy, in place or by a replacement; a
// more open source does not open up a private target; and a source its
// owner may not write still gives a copy its owner may write.
TEST_P(FileSystemContract, ACopyIsAsPrivateAsItsSource) {
  auto setMode = [&](const char* name, unsigned mode) {
    ASSERT_EQ(fs->setMode(name, mode), FileError::kNone) << name;
  };
  // A file made anew has the mode of the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const unsigned anew =
      dynamic_cast<MemoryFileSystem*>(fs.get()) ? 0644u : (0644u & ~mask);
  const unsigned private_ = anew & 0600u;
  ASSERT_TRUE(files.writeFileAtomic("dmgioc.naz", "members"));
  setMode("dmgioc.naz", 0600);
  ASSERT_TRUE(files.writeFileAtomic("dmgioc.bak", "old copy"));
  auto held = RecordFile::open(files, "TMAESSCA.AB1", 7);
  ASSERT_TRUE(files.writeFileAtomic("DAMAAI6.TAB", "shared"));
  ASSERT_TRUE(files.writeFileAtomic("abbit.6", "shared"));
  setMode("abbit.6", 0444);
  ASSERT_TRUE(files.writeFileAtomic("private.sic", "mine"));
  setMode("private.sic", 0600);
  struct Case {
    const char* copy;
    const char* target;
    std::function<bool()> make;
    unsigned mode;
  } cases[] = {
      {"made anew", "dmgioc.lav",
       [&] { return files.copy("dmgioc.naz", "dmgioc.lav"); }, private_},
      {"over a 0644 copy", "dmgioc.bak",
       [&] {
         return files.writeFileAtomic("dmgioc.bak", "members", "dmgioc.naz");
       },
       private_},
      {"by xcopy", "dmgioc.sic",
       [&] { return files.xcopy("dmgioc.naz", "*.sic"); }, private_},
      {"into a held file", "TMAESSCA.AB1",
       [&] { return files.copy("dmgioc.naz", "tmaessca.ab1"); }, private_},
      {"over a private target", "private.sic",
       [&] { return files.copy("DAMAAI6.TAB", "private.sic"); }, private_},
      {"from a read-only source", "new.6",
       [&] { return files.copy("abbit.6", "new.6"); }, anew},
      {"a file written anew", "anew",
       [&] { return files.writeFileAtomic("anew", "x"); }, anew},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.make()) << c.copy;
    EXPECT_EQ(fs->mode(c.target), c.mode) << c.copy;
  }
  EXPECT_EQ(held->read(1), "members");
}

// A file that may only be read (its owner has no write permission) is
// refused at once to a program that opens it to write, whoever runs the
// program; opened to be read it is still searched, and its writes are
// refused.
TEST(DiskFileSystemTest, AReadOnlyFileIsRefusedForWritingAndStillRead) {
  TestWorld w{testing::kDisk};
  w.writeFile("dmgioc.naz", "ROSSI");
  w.setFileMode("dmgioc.naz", 0444);
  DiskFileSystem disk(w.dir);
  FileError error;
  EXPECT_FALSE(disk.open("dmgioc.naz", Access::kReadWrite, error));
  EXPECT_EQ(error, FileError::kAccessRefused);
  try {
    RecordFile::open(w.files, "DMGIOC.NAZ", 5);
    ADD_FAILURE() << "opened to be written";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.text, kAccessRefused);
  }

  auto file = disk.open("dmgioc.naz", Access::kRead, error);
  ASSERT_TRUE(file);
  char out[5];
  EXPECT_EQ(file->readAt(0, out, 5), 5u);
  size_t written = 1;
  EXPECT_EQ(file->writeAt(0, "BIANC", written), FileError::kAccessRefused);
  EXPECT_EQ(written, 0u);
  auto searched = RecordFile::openToRead(w.files, "dmgioc.naz", 5);
  ASSERT_TRUE(searched);
  EXPECT_EQ(searched->read(1), "ROSSI");
  // A file only searched is never created.
  EXPECT_FALSE(RecordFile::openToRead(w.files, "dmcono.naz", 5));
  EXPECT_FALSE(w.fileExists("dmcono.naz"));
}

// A record the disk cannot read is the device's failure, never a record
// never written: read as NULs and written back, it would wipe what it held.
// (A directory standing where the archive file should be cannot be read.)
TEST(DiskFileSystemTest, ARecordTheDiskCannotReadIsTheDeviceFailure) {
  TestWorld w{testing::kDisk};
  std::filesystem::create_directory(w.dir / "dmcono.naz");
  auto f = RecordFile::openToRead(w.files, "dmcono.naz", 71);
  ASSERT_TRUE(f);
  const struct {
    const char* read;
    std::function<void()> make;
  } reads[] = {
      {"one record", [&] { f->read(1); }},
      {"a scan, read ahead",
       [&] {
         f->read(1);
         f->read(2);
       }},
      {"a block", [&] { f->readRecords(1, 10); }},
  };
  for (const auto& r : reads) {
    try {
      r.make();
      ADD_FAILURE() << r.read << ": read as records";
    } catch (const RuntimeFailure& failure) {
      EXPECT_EQ(failure.text, kDeviceError) << r.read;
    }
  }
}

TEST(FailureTextTest, EachFileErrorHasTheTextTheSystemGave) {
  EXPECT_EQ(failureText(FileError::kNoSpace), kDiskFull);
  EXPECT_EQ(failureText(FileError::kAccessRefused), kAccessRefused);
  EXPECT_EQ(failureText(FileError::kNotFound), kFileNotFound);
  EXPECT_EQ(failureText(FileError::kDevice), kDeviceError);
  EXPECT_EQ(failureText(FileError::kBadName), kBadFileName);
  EXPECT_EQ(failureText(FileError::kNone), "");
}

// The system's limit on the size of a file (ulimit -f), lowered for as long
// as it lives. It cuts a write at any byte, not only at a page boundary.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// Every fault the wrapper makes, and the system's limit on a file's size,
// against a record written inside the file and one that makes it longer:
// the file is afterwards byte for byte as it was, and the failure is the
// fault's.
TEST(RecordWriteTest, AFailedOrShortWriteLeavesTheFileAsItWas) {
  struct Fault {
    const char* name;
    std::function<void(FaultyFileSystem&)> arm;
    std::string_view failure;
    bool growingOnly = false;  // a write inside the file takes no room
    // The record is written by a program started under a file-size limit
    // three bytes into it (inside the file: a file already past the limit).
    bool sizeLimit = false;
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
      {"file-size limit", [](FaultyFileSystem&) {}, kDiskFull, false, true},
  };
  void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);  // as every program
  for (const Fault& fault : faults) {
    for (int record : {2, 4}) {
      if (fault.growingOnly && record == 2) continue;
      TestWorld w{testing::kDisk};
      auto f = RecordFile::open(w.files, "dmgioc.lav", 8);
      f->write(1, "AAAAAA\r\n");
      f->write(2, "BBBBBB\r\n");
      f->write(3, "CCCCCC\r\n");
      const std::string before = w.fileBytes("dmgioc.lav");
      fault.arm(w.faults);
      std::optional<FileSizeLimit> limit;
      std::unique_ptr<RecordFile> underLimit;
      if (fault.sizeLimit) {
        limit.emplace((record - 1) * 8 + 3);
        underLimit = RecordFile::open(w.files, "DMGIOC.LAV", 8);
      }
      try {
        (underLimit ? *underLimit : *f).write(record, "ZZZZZZ\r\n");
        ADD_FAILURE() << fault.name << " " << record << ": written";
      } catch (const RuntimeFailure& failure) {
        EXPECT_EQ(failure.text, fault.failure) << fault.name;
      }
      limit.reset();
      EXPECT_EQ(w.fileBytes("dmgioc.lav"), before)
          << fault.name << " record " << record;
      EXPECT_EQ(f->recordCount(), 3);
    }
  }
  ::signal(SIGXFSZ, oldHandler);
}

// Past the file-size limit the system signals the program, and the signal
// would end it in the middle of the record it cut, before its old bytes
// were put back: every program started by programMain ignores it, so the
// write is the full disk's failure.
TEST(RecordWriteTest, AProgramPastTheFileSizeLimitIsToldTheDiskIsFull) {
  TestWorld w{testing::kDisk};
  auto f = RecordFile::open(w.files, "dmgioc.lav", 8);
  f->write(1, "AAAAAA\r\n");
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    // Without a terminal the program is refused at once, its start made.
    const int none = ::open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) ::dup2(none, fd);
    char name[] = "calmiret";
    char* argv[] = {name, nullptr};
    programMain("calmiret", 1, argv, [](Platform&) { return 0; });
    FileSizeLimit limit(8 + 3);
    try {
      RecordFile::open(w.files, "DMGIOC.LAV", 8)->write(2, "ZZZZZZ\r\n");
    } catch (const RuntimeFailure& e) {
      ::_exit(e.text == kDiskFull ? 0 : 1);
    }
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), "AAAAAA\r\n");
}

TEST(RecordWriteTest, AFailedOpenIsItsFailure) {
  TestWorld w{testing::kDisk};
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
      TestWorld w{testing::kDisk};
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
  TestWorld w{testing::kDisk};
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

// Another program started in the same directory (a second terminal on the
// same tournament) while this one replaces a file keeps that file's
// temporary file: only those of writers that no longer run are removed.
TEST(TemporaryFilesTest, AStartKeepsTheTemporaryFileOfALiveWriter) {
  TestWorld w{testing::kDisk};
  w.registry.add("borventa", [](Platform&) { return 0; });
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The other program, in the middle of its replacement.
    DiskFileSystem disk(w.dir);
    FileError error;
    auto temp =
        disk.open(ownTemporaryPrefix() + "AbC123", Access::kReadWrite, error);
    disk.markTemporaries();
    char c = temp ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  // A temporary file whose writer is gone, and one of an older form.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string live =
      std::string(kTemporaryPrefix) + std::to_string(writer) + "-AbC123";
  const std::string dead =
      std::string(kTemporaryPrefix) + std::to_string(gone) + "-XyZ789";
  const std::string older = std::string(kTemporaryPrefix) + "Qw3rty";
  for (const std::string& name : {dead, older}) {
    FileError error;
    ASSERT_TRUE(w.faults.open(name, Access::kReadWrite, error));
  }
  w.faults.markTemporaries();

  EXPECT_EQ(w.run("borventa"), 0);
  EXPECT_EQ(w.faults.list(), std::vector<std::string>{live});

  // Once its writer has ended, the next start removes it.
  (void)!::write(release[1], &c, 1);
  ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(w.run("borventa"), 0);
  EXPECT_TRUE(w.faults.list().empty());
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

// A start reads the directory for temporary files only where a replacement
// was begun since the last start (its mark), so it costs the same however
// many other files the directory holds; the mark is taken away by the look.
TEST(TemporaryFilesTest, AStartLooksOnlyWhereAReplacementWasBegun) {
  TestWorld w{testing::kDisk};
  w.registry.add("fendolis", [](Platform&) { return 0; });
  for (int k = 0; k < 200; ++k) w.writeFile("ALTRO" + std::to_string(k), "");
  EXPECT_EQ(w.run("fendolis"), 0);
  EXPECT_FALSE(std::filesystem::exists(w.dir / kTemporaryMark));
  // A leftover that no replacement of this directory announced is not
  // looked for...
  const std::string left = std::string(kTemporaryPrefix) + "Qw3rty";
  FileError error;
  ASSERT_TRUE(w.faults.open(left, Access::kReadWrite, error));
  EXPECT_EQ(w.run("fendolis"), 0);
  EXPECT_TRUE(std::filesystem::exists(w.dir / left));
  // ... until a replacement is begun there.
  w.writeFile("dmgioc.naz", "members");
  EXPECT_TRUE(std::filesystem::is_directory(w.dir / kTemporaryMark));
  EXPECT_EQ(w.run("fendolis"), 0);
  EXPECT_FALSE(std::filesystem::exists(w.dir / left));
  EXPECT_FALSE(std::filesystem::exists(w.dir / kTemporaryMark));
}

// A shorter copy over a file a program holds, stopped at each of its
// writes: the file holds the old bytes or the new ones, followed only by NULs
// (records never written), never new bytes followed by old ones.
TEST(TemporaryFilesTest, ACopyOverAHeldFileStoppedLeavesNoMixedFile) {
  const std::string schedule(162, 'S');
  std::string old;
  for (int k = 1; k <= 27; ++k) old += "  1  2-\r\n";
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    TestWorld w{testing::kDisk};
    w.writeFile("TMAESSCA.AB1", old);
    auto held = RecordFile::open(w.files, "TMAESSCA.AB1", 9);
    w.writeFile("DAMAAI6.TAB", schedule);
    w.faults.killAt(k);
    EXPECT_THROW(w.files.copy("DAMAAI6.TAB", "TMAESSCA.AB1"), ProgramKilled);
    const std::string bytes = w.fileBytes("TMAESSCA.AB1");
    const std::string head = bytes.substr(0, schedule.size());
    EXPECT_TRUE(head == schedule || head == old.substr(0, schedule.size()));
    EXPECT_EQ(bytes.substr(schedule.size()),
              std::string(bytes.size() - schedule.size(), '\0'));
  }
}

// A record write that the program is stopped after is in the file whole.
TEST(TemporaryFilesTest, AProgramStoppedAtAWriteHasThatRecordWhole) {
  TestWorld w{testing::kDisk};
  auto f = RecordFile::open(w.files, "x", 4);
  f->write(1, "AAAA");
  w.faults.killAt(2);
  f->write(2, "BBBB");
  EXPECT_THROW(f->write(3, "CCCC"), ProgramKilled);
  EXPECT_EQ(w.fileBytes("x"), "AAAABBBBCCCC");
}

}  // namespace
}  // namespace platform
