// The corrections program's test world: a small open tournament (the round
// program's test tournament, ".T1"), FENDOLIS and stand-ins for the programs
// it hands over to, and helper verbs to choose a group and run to the end
// of the key script.
#ifndef SORVENTI_CORRECTIONS_TESTING_FENDOLIS_FIXTURE_H_
#define SORVENTI_CORRECTIONS_TESTING_FENDOLIS_FIXTURE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "corrections/fendolis.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/testing/tournament_fixture.h"

namespace corrections::testing {

class FendolisTest : public ::testing::Test {
 protected:
  // The working directory in memory, or on the disk where it is what a
  // test tries.
  explicit FendolisTest(platform::testing::WorkingDirectory where =
                            platform::testing::WorkingDirectory::kMemory)
      : w("FENDOLIS", where) {
    w.registry.add("fendolis", runFendolis);
    for (const char* name : {"calmiret", "borventa", "dudozodi"}) {
      w.registry.add(name, [](platform::Platform&) { return 0; });
    }
  }

  // Runs the program until it ends (true) or the key script runs out.
  bool runUntilKeysEnd() { return w.runToEnd("fendolis").has_value(); }
  std::string row(int r) { return w.row(r); }
  bool screenHas(const std::string& text) {
    return w.screen().find(text) != std::string::npos;
  }
  int started(const std::string& name) {
    const auto& s = w.registry.started();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  void TearDown() override {
    if (HasFailure())
      ADD_FAILURE() << w.registry.lastFailure() << "\n" << w.screen();
  }

  // The tournament with one Swiss group in slot `slot`, `n` players.
  void tournamentWithGroup(int slot = 1, char system = 'S', int n = 6,
                           int rounds = 5) {
    rounds::testing::openTournament(w);
    rounds::testing::buildGroup(w, slot, system, n, rounds);
  }
  // A Swiss group of n players in the first slot, entries 1..n (more than
  // the tournament's twelve are added to "NOMI", whose count follows).
  void groupOf(int n, int rounds = 5) {
    rounds::testing::openTournament(w);
    for (int k = 13; k <= n; ++k) {
      w.writeRecord("NOMI.T1", 80, k, rounds::testing::entryRecord(k));
    }
    if (n > 12) setEntryCount(n);
    rounds::testing::buildGroup(w, 1, 'S', n, rounds);
  }
  // "NOMI" record 1's count of entered players.
  void setEntryCount(int count) {
    std::string first = w.record("NOMI.T1", 80, 1);
    first.replace(68, 3, platform::intField(count, 3));
    w.writeRecord("NOMI.T1", 80, 1, first);
  }
  // Keys that choose group k at the group choice.
  static std::string choose(int k) { return std::to_string(k) + "\r"; }

  std::string playerRecord(int k) { return w.record("TMAES.T1", 64, k); }
  std::string roundRecord(int k) { return w.record("TMAESSCA.T1", 9, k); }
  std::string dataRecord(int k) { return w.record("DATI.T1", 65, k); }

  // The printer's bold on and off, as the printed forms carry them.
  const std::string bold = std::string("\x1b") + "E";
  const std::string unbold = std::string("\x1b") + "F";

  platform::testing::TestWorld w;
};

}  // namespace corrections::testing

#endif  // SORVENTI_CORRECTIONS_TESTING_FENDOLIS_FIXTURE_H_
