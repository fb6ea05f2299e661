// A group built again over one already in its slot, from both compositions:
// a group under way is kept unless the arbiter answers S (its state then
// kept aside), and the new group goes in whole or not at all, also when the
// program stops dead at any of its writes or a write is refused.
#include "tournament_files/group_rebuild.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/failure.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/tournament_files.h"

namespace setup {
namespace {

using platform::FileError;
using platform::intField;

// The slot, its prefix and the keys that build it from the main menu of a
// program started on tournament .AB; `answer` goes where the question over
// a group under way is asked (nothing when it is not asked), followed by the
// group's rounds and system unless it ends the build.
struct Composition {
  const char* name;
  int slot;
  const char* prefix;
  std::function<std::string(const std::string& answer)> keys;
};

bool answerBuilds(const std::string& answer) {
  return answer.empty() || answer[0] == 'S';
}

const Composition kCategories = {
    "category", 1, "TMAES", [](const std::string& answer) {
      // No composite tournament, confirmed; slot 1 built without a draw,
      // 5 rounds, Swiss; back to the menu at slot 2.
      return std::string("AB\r2\r2\r") + "N" + "\r" + "S\rN" + answer +
             (answerBuilds(answer) ? "5\rS" : "") + "M\r" + "0\r0\r";
    }};
const Composition kRatings = {
    "rating", 6, "TASSO", [](const std::string& answer) {
      // The sort, 4 rounds (all in ASSOLUTO), sizes accepted, no border
      // question; ASSOLUTO without a draw, registered, its rounds and
      // system; the five empty groups; the restart and the end.
      return std::string("AB\r3\r1\r2\r") + "4" + std::string(6, '\r') + "x" +
             "N" + "S" + "N\r" + "N" + "S" + answer +
             (answerBuilds(answer) ? "\rS" : "") + "NNNNN" + "\r0\r";
    }};

// A directory of its own: tournament .AB with six players of category 1,
// all rated, and the slot of `c` built once.
struct Slot {
  // The working directory on the disk for a test where a kill or a refused
  // write leaves what the disk keeps.
  explicit Slot(const Composition& composition,
                platform::testing::WorkingDirectory where =
                    platform::testing::WorkingDirectory::kMemory)
      : c(composition), w("BORVENTA", where) {
    BorventaTest::makeTournamentIn(w, 0);
    for (int k = 1; k <= 6; ++k)
      w.writeRecord(
          "NOMI.AB", 80, k,
          BorventaTest::entry("P" + std::to_string(k), "NOME", "CLUB",
                              std::to_string(100 + k), std::to_string(1000 + k),
                              "1", "MAES", k, k == 1 ? intField(6, 3) : "   "));
    build("");
    fresh = state();
  }
  // The composition run again with `answer` to the question.
  int build(const std::string& answer) {
    w.console.clearKeys();
    w.typeKeys(c.keys(answer));
    return w.run("borventa");
  }
  // The group's files and slot record.
  std::string state() {
    return w.fileBytes(std::string(c.prefix) + ".AB") + "|" +
           w.fileBytes(std::string(c.prefix) + "SCA.AB") + "|" +
           w.record("DATI.AB", 65, c.slot + 1);
  }
  // Another program's start on the directory: the temporary files cleared,
  // the tournament's data file opened.
  void nextStart() {
    w.platform.files.removeTemporaries();
    tournament_files::TournamentFiles tf(w.platform.files);
    tf.chooseTournament(".AB ");
    tf.openDataFile();
  }

  const Composition& c;
  platform::testing::TestWorld w;
  std::string fresh;  // the group as a build makes it
};

// The slot's state before the composition, made on a freshly built group.
struct SlotState {
  const char* name;
  bool underWay;
  std::function<void(platform::testing::TestWorld&, const Composition&)> make;
};

void postResult(platform::testing::TestWorld& w, const Composition& c) {
  // Round 1, board 1 (record 2): white won.
  w.writeRecord(std::string(c.prefix) + "SCA.AB", 9, 2, "  1  21\r\n");
}
void closeTwoRounds(platform::testing::TestWorld& w, const Composition& c) {
  w.writeRecord(std::string(c.prefix) + "SCA.AB", 9, 1, "  6  3E\r\n");
  std::string record = w.record("DATI.AB", 65, c.slot + 1);
  record[61] = '3';
  w.writeRecord("DATI.AB", 65, c.slot + 1, record);
}

TEST(GroupRebuildTest, AGroupUnderWayIsKeptUnlessTheArbiterSaysSo) {
  const SlotState states[] = {
      {"built, nothing played", false, nullptr},
      {"a result posted", true, postResult},
      {"two rounds closed", true, closeTwoRounds},
  };
  struct Answer {
    const char* keys;
    bool rebuilt;
  };
  const Answer answers[] = {
      {"\r", false}, {"N\r", false}, {"\x1b", false}, {"S\r", true}};
  for (const Composition* c : {&kCategories, &kRatings}) {
    for (const SlotState& state : states) {
      for (const Answer& answer : answers) {
        if (!state.underWay && answer.rebuilt) continue;
        SCOPED_TRACE(std::string(c->name) + ", " + state.name + ", answer " +
                     (state.underWay ? answer.keys : "none"));
        Slot slot(*c);
        if (state.make) state.make(slot.w, *c);
        const std::string before = slot.state();
        ASSERT_EQ(slot.build(state.underWay ? answer.keys : ""), 0);
        const std::string kept =
            tournament_files::oldGroupFileName(c->prefix, ".AB");
        if (state.underWay && !answer.rebuilt) {
          EXPECT_EQ(slot.state(), before);
          EXPECT_FALSE(slot.w.fileExists(kept));
        } else {
          EXPECT_EQ(slot.state(), slot.fresh);
        }
        if (state.underWay && answer.rebuilt) {
          // The group as it stood is kept aside, whole.
          auto image =
              tournament_files::decodeGroupImage(slot.w.fileBytes(kept));
          ASSERT_TRUE(image.has_value());
          EXPECT_EQ(image->playerFile + "|" + image->roundFile + "|" +
                        image->categoryRecord,
                    before);
        }
        EXPECT_FALSE(slot.w.fileExists("NUOVOGR.AB"));
      }
    }
  }
}

TEST(GroupRebuildTest, TheQuestionSaysHowFarTheGroupHasGone) {
  Slot slot(kCategories);
  closeTwoRounds(slot.w, kCategories);
  postResult(slot.w, kCategories);  // in round 1: not counted in round 3
  slot.w.console.clearKeys();
  slot.w.typeKeys(std::string("AB\r2\r2\r") + "N" + "\r" + "S\rN");
  EXPECT_THROW(slot.w.run("borventa"), platform::KeyScriptExhausted);
  auto row = [&](int r) {
    return platform::toUtf8(platform::trimRight(slot.w.row(r)));
  };
  EXPECT_NE(row(20).find("GRUPPO MAESTRI IN CORSO: TURNO 3 (TURNI CHIUSI), "
                         "RISULTATI 0 - RICOSTRUIRE ?"),
            std::string::npos)
      << row(20);
  EXPECT_NE(row(21).find("IL GRUPPO ATTUALE RESTERA' IN VMAES.AB"),
            std::string::npos)
      << row(21);
  EXPECT_NE(row(22).find("Ricostruire (S/N) N"), std::string::npos) << row(22);
}

// The rebuild over a group under way stopped dead at each write of the run
// in turn: once the next program has opened the tournament, the slot holds
// the old group or the new one, whole, never a mix.
TEST(GroupRebuildTest, StoppedAtAnyWriteLeavesTheOldGroupOrTheNew) {
  for (const Composition* c : {&kCategories, &kRatings}) {
    SCOPED_TRACE(c->name);
    bool sawOld = false;
    bool sawNew = false;
    for (int k = 1;; ++k) {
      SCOPED_TRACE("stopped at write " + std::to_string(k));
      Slot slot(*c, platform::testing::kDisk);
      postResult(slot.w, *c);
      const std::string old = slot.state();
      slot.w.faults.killAt(k);
      bool killed = false;
      try {
        slot.build("S\r");
      } catch (const platform::ProgramKilled&) {
        killed = true;
      }
      slot.w.faults.clear();
      if (!killed) break;
      slot.nextStart();
      const std::string now = slot.state();
      EXPECT_TRUE(now == old || now == slot.fresh);
      sawOld = sawOld || now == old;
      sawNew = sawNew || now == slot.fresh;
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
  }
}

// A write of the rebuild refused: the failure line, and the slot holds the
// old group or, from the next opening on, the new one, whole; a longer old
// player file leaves no record past the new group's end. A rebuild file that
// cannot be removed stops the program that meets it, rather than being put
// in place again over rounds played later.
TEST(GroupRebuildTest, ARefusedWriteStopsTheRebuildWithItsFailure) {
  struct Case {
    const char* file;
    int skip;  // writes to the file let through first
    bool newGroup;
  };
  const Case cases[] = {
      {"NUOVOGR.AB", 0, false},  // the rebuild file itself
      {"TMAES.AB", 0, true},     // the player file's replacement
      {"TMAESSCA.AB", 0, true},  // the round file's
      {"NUOVOGR.AB", 1, true},   // its removal once all is in place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " after " + std::to_string(c.skip));
    Slot slot(kCategories, platform::testing::kDisk);
    postResult(slot.w, kCategories);
    slot.w.writeFile("TMAES.AB",
                     slot.w.fileBytes("TMAES.AB") + std::string(64, 'X'));
    const std::string old = slot.state();
    slot.w.faults.failWritesTo(c.file, FileError::kAccessRefused, c.skip);
    EXPECT_EQ(slot.build("S\r"), platform::kRuntimeFailureStatus);
    EXPECT_EQ(slot.w.registry.lastFailure(),
              "Errore di accesso al percorso/file in BORVENTA");
    if (!c.newGroup) {
      EXPECT_EQ(slot.state(), old);
    }
    if (c.skip > 0) {
      EXPECT_THROW(slot.nextStart(), platform::RuntimeFailure);
    }
    slot.w.faults.clear();
    slot.nextStart();
    EXPECT_EQ(slot.state(), c.newGroup ? slot.fresh : old);
    EXPECT_FALSE(slot.w.fileExists("NUOVOGR.AB"));
  }
}

}  // namespace
}  // namespace setup
