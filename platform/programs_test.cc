/*
 * Tests how one program starts another: by replacement, where the named program takes over from
 * the running one, and as a child, whose exit status comes back to the caller. The registry tests
 * run lambdas as programs inside the test process, while the last test starts a real script from a
 * directory on disk. Names are passed in mixed case, and the names reported by started() and
 * ProgramReplaced are expected in lower case.
 */
#include "platform/programs.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/testing/test_world.h"

namespace platform {
namespace {

using testing::TestWorld;

TEST(ProgramRegistryTest, ChainOfReplacements) {
  TestWorld w;
  std::vector<std::string> names;
  // The return type is spelled out because replaceWith() does not return: without a return
  // statement the lambda would deduce void, which does not fit ProgramEntry.
  w.registry.add("BORVENTA", [&](Platform& p) -> int {
    names.push_back(p.programName);
    p.replaceWith("Calmiret");
  });
  w.registry.add("calmiret", [&](Platform& p) {
    names.push_back(p.programName);
    return 3;
  });
  EXPECT_EQ(w.run("borventa"), 3);
  EXPECT_EQ(w.registry.started(),
            (std::vector<std::string>{"borventa", "calmiret"}));
  EXPECT_EQ(names, (std::vector<std::string>{"BORVENTA", "CALMIRET"}));
}

TEST(ProgramRegistryTest, ReplacingWithAMissingProgramIsAFailure) {
  TestWorld w;
  w.registry.add("borventa", [](Platform& p) {
    p.replaceWith("dudozodi");
    // Not reached, since replaceWith() throws, but it gives the lambda the int result that
    // ProgramEntry needs.
    return 0;
  });
  EXPECT_EQ(w.run("borventa"), kRuntimeFailureStatus);
  EXPECT_EQ(w.registry.lastFailure(), "File non trovato in BORVENTA");
}

TEST(ProgramRegistryTest, ChildRunsInProcessAndGivesItsStatus) {
  TestWorld w("CALMIRET");
  w.registry.add("grisalve", [](Platform& p) {
    p.files.writeFileAtomic("APPOGGIO", "paired");
    return 0;
  });
  w.registry.add("pelvitra", [](Platform&) -> int { fail(kDiskFull); });
  EXPECT_EQ(w.platform.runChild("GRISALVE"), 0);
  EXPECT_EQ(w.fileBytes("appoggio"), "paired");
  // A failure inside the child comes back as a status, with its line in lastFailure(). The missing
  // child below throws into the caller instead, because Platform::runChild() checks exists()
  // before it starts anything.
  EXPECT_EQ(w.platform.runChild("pelvitra"), kRuntimeFailureStatus);
  EXPECT_EQ(w.registry.lastFailure(), "Disco pieno in PELVITRA");
  EXPECT_EQ(w.platform.programName, "CALMIRET");  // the parent's name is back
  try {
    w.platform.runChild("murental");
    ADD_FAILURE() << "a missing child ran";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.text, kFileNotFound);
  }
}

// Records how the terminal is handed over around a child.
class HandOverConsole : public ScriptedConsole {
 public:
  void suspend() override { log += "suspend "; }
  void resume() override { log += "resume "; }
  std::string log;
};

TEST(PlatformTest, TheTerminalIsTakenBackAfterEveryChild) {
  TestWorld w;
  HandOverConsole console;
  Platform p{console, w.printer, w.files,   w.registry,
             w.clock, w.random,  "CALMIRET"};
  w.registry.add("grisalve", [&](Platform&) {
    console.log += "child ";
    return 0;
  });
  EXPECT_EQ(p.runChild("grisalve"), 0);
  EXPECT_EQ(console.log, "suspend child resume ");
  console.log.clear();
  // A missing child is a failure before the terminal is handed over.
  EXPECT_THROW(p.runChild("pelvitra"), RuntimeFailure);
  EXPECT_EQ(console.log, "");
  w.registry.add("murental", [](Platform&) -> int { fail(kDiskFull); });
  EXPECT_EQ(p.runChild("murental"), kRuntimeFailureStatus);
  // The terminal comes back after a failed child too. This entry logs nothing before it fails, so
  // no "child" stands between the two words.
  EXPECT_EQ(console.log, "suspend resume ");
}

TEST(ProgramsTest, FailureLine) {
  EXPECT_EQ(failureLine(kFileNotFound, "BORVENTA"),
            "File non trovato in BORVENTA");
}

TEST(ExecutableProgramsTest, LooksOnlyBesideTheRunningExecutable) {
  TestWorld w{testing::kDisk};
  w.writeFile("calmiret", "#!/bin/sh\nexit 7\n");
  // The script needs execute permission to be started as a program.
  std::filesystem::permissions(w.dir / "calmiret",
                               std::filesystem::perms::owner_all);
  ExecutablePrograms programs(w.dir);
  EXPECT_TRUE(programs.exists("CALMIRET"));
  EXPECT_FALSE(programs.exists("borventa"));
  EXPECT_FALSE(programs.exists("../bin/sh"));
  EXPECT_EQ(programs.pathOf("CalMiret"), w.dir / "calmiret");
  EXPECT_EQ(programs.runChild(w.platform, "Calmiret"), 7);
  try {
    programs.replaceWith("/bin/sh");
    ADD_FAILURE() << "replaced by a path";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.text, kFileNotFound);
  }
  try {
    programs.replaceWith("CALMIRET");
  } catch (const ProgramReplaced& r) {
    EXPECT_EQ(r.name, "calmiret");
  }
}

}  // namespace
}  // namespace platform
