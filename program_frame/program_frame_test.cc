/*
 * Checks how a ProgramFrame hands over to another program: handOver() leaves by an exception,
 * ProgramReplaced when the named program is registered and RuntimeFailure when it is not, and
 * either way the files must be closed by then. The fixture opens the tournament's and the group's
 * files in a TestWorld, and the tests look at the open flags once the exception is caught. A
 * subclass with a file of its own records the order of closing.
 */
#include "program_frame/program_frame.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/testing/test_world.h"

namespace program_frame {
namespace {

using platform::testing::TestWorld;

struct HandOverTest : ::testing::Test {
  void openEverything() {
    tournament.openAppoggio();
    tournament.chooseTournament(".AB1");
    ASSERT_TRUE(tournament.openEntryFile());
    ASSERT_TRUE(tournament.openDataFile());
    // A group's files are made by the set-up, never by opening them.
    w.writeFile("TMAES.AB1", "");
    w.writeFile("TMAESSCA.AB1", "");
    ASSERT_TRUE(group.openCategoryFiles("TMAES", ".AB1"));
  }
  void expectAllClosed() {
    EXPECT_FALSE(group.isOpen());
    EXPECT_FALSE(tournament.isAppoggioOpen());
    EXPECT_FALSE(tournament.isEntryFileOpen());
    EXPECT_FALSE(tournament.isDataFileOpen());
  }

  // Declaration order matters: the frame is built on the world's platform, and the two references
  // bind to members of the frame.
  TestWorld w;
  ProgramFrame frame{w.platform, screen_input::kCalmiretStyle};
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

// Nothing is registered here, so the start fails; the flags show that closing does not depend on
// the other program being found.
TEST_F(HandOverTest, AMissingProgramFailsWithTheFilesClosed) {
  openEverything();
  EXPECT_THROW(frame.handOver("dudozodi"), platform::RuntimeFailure);
  expectAllClosed();
}

// A program that holds a file of its own besides the frame's, as the
// archive program holds its work copy.
class ProgramWithOwnFile : public ProgramFrame {
 public:
  explicit ProgramWithOwnFile(platform::Platform& p)
      : ProgramFrame(p, screen_input::kDudozodiStyle),
        own(platform::RecordFile::open(p.files, "dmgioc.lav", 71)) {}

  std::unique_ptr<platform::RecordFile> own;
  // Whether the group's files were still open when the own file was closed.
  bool groupOpenAtOwnClose = false;

 protected:
  // Notes the group's state before dropping the file, so the test can tell afterwards that this
  // hook ran ahead of the group's closing.
  void closeOwnFiles() override {
    groupOpenAtOwnClose = group.isOpen();
    own.reset();
  }
};

TEST(HandOverOwnFilesTest, TheProgramsOwnFilesCloseFirstEvenWhenNoneComes) {
  // The first pass registers borventa and expects ProgramReplaced, the second leaves it out and
  // expects RuntimeFailure; `present` ties each handler to its pass.
  for (bool present : {true, false}) {
    TestWorld w;
    if (present) {
      w.registry.add("borventa", [](platform::Platform&) { return 0; });
    }
    ProgramWithOwnFile program(w.platform);
    w.writeFile("TMAES.AB1", "");
    w.writeFile("TMAESSCA.AB1", "");
    ASSERT_TRUE(program.group.openCategoryFiles("TMAES", ".AB1"));
    ASSERT_NE(program.own, nullptr);
    try {
      program.handOver("borventa");
    } catch (const platform::ProgramReplaced& replaced) {
      EXPECT_TRUE(present);
      EXPECT_EQ(replaced.name, "borventa");
    } catch (const platform::RuntimeFailure&) {
      EXPECT_FALSE(present);
    }
    EXPECT_EQ(program.own, nullptr) << present;
    EXPECT_TRUE(program.groupOpenAtOwnClose) << present;
    EXPECT_FALSE(program.group.isOpen()) << present;
  }
}

}  // namespace
}  // namespace program_frame
