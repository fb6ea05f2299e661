/*
 * Runs handOver on files opened in a test world, once with a registered target program and once
 * with an unregistered one. Both calls end in an exception, so the closed state is checked after
 * it has been caught.
 */
#include "tournament_files/hand_over.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/testing/test_world.h"

namespace tournament_files {
namespace {

using platform::testing::TestWorld;

struct HandOverTest : ::testing::Test {
  void openEverything() {
    tournament.openAppoggio();
    tournament.TournamentCode = ".AB1";
    ASSERT_TRUE(tournament.openEntryFile());
    ASSERT_TRUE(tournament.openDataFile());
    ASSERT_TRUE(group.openCategoryFiles("TMAES", ".AB1"));
  }
  void expectAllClosed() {
    EXPECT_FALSE(group.isOpen());
    EXPECT_EQ(tournament.appoggio, nullptr);
    EXPECT_EQ(tournament.entryFile, nullptr);
    EXPECT_EQ(tournament.dataFile, nullptr);
  }

  // The world is declared first because the two objects below are built from its files and must be
  // destroyed before it.
  TestWorld w;
  TournamentFiles tournament{w.files};
  GroupFiles group{w.files};
};

TEST_F(HandOverTest, ClosesEveryFileThenStartsTheOtherProgram) {
  // Registering the name lets the replacement find a program; the next test leaves its name out to
  // get the failure.
  w.registry.add("fendolis", [](platform::Platform&) { return 0; });
  openEverything();
  try {
    handOver(w.platform, tournament, group, "fendolis");
  } catch (const platform::ProgramReplaced& replaced) {
    EXPECT_EQ(replaced.name, "fendolis");
  }
  expectAllClosed();
}

TEST_F(HandOverTest, AMissingProgramFailsWithTheFilesClosed) {
  openEverything();
  EXPECT_THROW(handOver(w.platform, tournament, group, "dudozodi"),
               platform::RuntimeFailure);
  expectAllClosed();
}

}  // namespace
}  // namespace tournament_files
