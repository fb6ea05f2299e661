#include "platform/testing/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"

namespace platform::testing {
namespace {

// The same records whether the world holds its files in memory or in a
// fresh directory on the disk, which is gone with the world.
TEST(TestWorldTest, AFreshDirectoryRemovedAtTheEnd) {
  for (WorkingDirectory where :
       {WorkingDirectory::kMemory, WorkingDirectory::kDisk}) {
    SCOPED_TRACE(where == kDisk ? "disk" : "memory");
    std::filesystem::path dir;
    {
      TestWorld w(where);
      dir = w.dir;
      EXPECT_EQ(dir.empty(), where != kDisk);
      if (where == kDisk) {
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_TRUE(std::filesystem::is_empty(dir));
      }
      EXPECT_TRUE(w.fileNames().empty());
      EXPECT_EQ(w.clock.dateText(), "01/01/1996");
      EXPECT_EQ(w.clock.timeText(), "10:00:00");
      w.writeRecord("DATI.AB1", 5, 2, "T");
      EXPECT_EQ(w.record("dati.ab1", 5, 2), "T    ");
      EXPECT_EQ(w.record("dati.ab1", 5, 1), std::string(5, '\0'));
      EXPECT_EQ(w.record("DATI.AB1", 5, 3), std::string(5, '\0'));
      EXPECT_EQ(w.record("NOMI.AB1", 5, 1), "");
      EXPECT_EQ(w.fileNames(), std::vector<std::string>{"DATI.AB1"});
    }
    if (where == kDisk) {
      EXPECT_FALSE(std::filesystem::exists(dir));
    }
  }
}

// What a test does to the working directory behind the programs' backs: a
// file removed or cut short by any case of its name, the same in memory as
// on the disk, and seen at once by a program holding the file.
TEST(TestWorldTest, FilesRemovedOrCutBehindThePrograms) {
  for (WorkingDirectory where :
       {WorkingDirectory::kMemory, WorkingDirectory::kDisk}) {
    SCOPED_TRACE(where == kDisk ? "disk" : "memory");
    TestWorld w(where);
    w.writeFile("NOMI.AB1", "ROSSI BIANCHI");
    w.writeFile("DATI.AB1", "x");
    auto held = RecordFile::open(w.files, "NOMI.AB1", 6);
    EXPECT_EQ(held->read(2), "BIANCH");
    w.cutFile("nomi.ab1", 6);
    EXPECT_EQ(w.fileBytes("NOMI.AB1"), "ROSSI ");
    EXPECT_EQ(held->recordCount(), 1);
    EXPECT_EQ(held->read(2), std::string(6, '\0'));
    w.removeFile("Dati.Ab1");
    EXPECT_FALSE(w.fileExists("DATI.AB1"));
    EXPECT_EQ(w.fileNames(), std::vector<std::string>{"NOMI.AB1"});
    w.setFileMode("nomi.ab1", 0444);
    EXPECT_EQ(w.fileMode("NOMI.AB1"), 0444u);
    EXPECT_FALSE(w.files.writeFileAtomic("NOMI.AB1", "other"));
  }
}

TEST(TestWorldTest, InstallsAShippedTable) {
  TestWorld w;
  if (!std::filesystem::exists(w.data_dir / "DAMAAI6.TAB"))
    GTEST_SKIP() << "no shipped schedules in " << w.data_dir;
  w.installTable("damaai6.tab");
  EXPECT_TRUE(w.fileExists("DAMAAI6.TAB"));
  EXPECT_EQ(w.fileBytes("DAMAAI6.TAB"),
            *WorkDir(w.data_dir, {}).readFile("DAMAAI6.TAB"));
}

TEST(TestWorldTest, ExtendedKeysForScripts) {
  TestWorld w;
  w.typeKeys(up() + down() + left() + right() + home() + end() + kEnter);
  // Each extended key must arrive whole from one waitKey() call.
  for (char code : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyHome, kKeyEnd})
    EXPECT_EQ(w.console.waitKey(), extendedKey(code));
  EXPECT_EQ(w.console.waitKey(), "\r");
}

}  // namespace
}  // namespace platform::testing
