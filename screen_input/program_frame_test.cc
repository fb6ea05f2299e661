/*
 * Checks that handOver leaves no tournament or category file open, whether or not the next program
 * exists. Each test opens the files, hands over and then looks at the same file objects the frame
 * used.
 */
#include "screen_input/program_frame.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/testing/test_world.h"

namespace screen_input {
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

  // The order matters: the frame is built on w.platform, and the two references below are bound to
  // members of the frame.
  TestWorld w;
  ProgramFrame frame{w.platform, kCalmiretStyle};
  tournament_files::TournamentFiles& tournament = frame.tournament;
  tournament_files::GroupFiles& group = frame.group;
};

TEST_F(HandOverTest, ClosesEveryFileThenStartsTheOtherProgram) {
  w.registry.add("fendolis", [](platform::Platform&) { return 0; });
  openEverything();
  try {
    frame.handOver("fendolis");
  } catch (const platform::ProgramReplaced& replaced) {
    EXPECT_EQ(replaced.name, "fendolis");
  }
  expectAllClosed();
}

TEST_F(HandOverTest, AMissingProgramFailsWithTheFilesClosed) {
  openEverything();
  // No program of this name is registered, so the start fails, but only after the files have been
  // closed.
  EXPECT_THROW(frame.handOver("dudozodi"), platform::RuntimeFailure);
  expectAllClosed();
}

}  // namespace
}  // namespace screen_input
