/*
 * Tests the test fixture itself: its temporary directory, fixed clock, record access, table
 * installation and scripted keys.
 */
#include "platform/testing/test_world.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

TEST(TestWorldTest, AFreshDirectoryRemovedAtTheEnd) {
  std::filesystem::path dir;
  {
    TestWorld w;
    // Copied out because the world is gone when the removal is checked.
    dir = w.dir;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_EQ(w.clock.dateText(), "01/01/1996");
    EXPECT_EQ(w.clock.timeText(), "10:00:00");
    w.writeRecord("DATI.AB1", 5, 2, "T");
    EXPECT_EQ(w.record("dati.ab1", 5, 2), "T    ");
    // Writing record 2 started at offset 5, so the five bytes before it read as NULs. Record 3
    // starts at offset 10, past the data, and reads the same way.
    EXPECT_EQ(w.record("dati.ab1", 5, 1), std::string(5, '\0'));
    EXPECT_EQ(w.record("DATI.AB1", 5, 3), std::string(5, '\0'));
    EXPECT_EQ(w.record("NOMI.AB1", 5, 1), "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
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
