// A small open tournament in a test world, for the round program's tests:
// the hand-off file naming the tournament ".T1", its data, entry and
// officials' files, and groups built as the set-up builds them (round 1
// paired 1-2, 3-4, ..., the last player of an odd group resting against the
// bye id).
#ifndef SORVENTI_ROUNDS_TESTING_TOURNAMENT_FIXTURE_H_
#define SORVENTI_ROUNDS_TESTING_TOURNAMENT_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairing/murental.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/calmiret.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_format.h"

namespace rounds::testing {

inline const char* const kSurnames[] = {"ROSSI",  "BIANCHI", "VERDI", "NERI",
                                        "GIALLI", "BRUNI",   "MORI",  "CONTI",
                                        "RICCI",  "LEONE",   "FERRI", "GALLI"};
inline const char* const kNames[] = {"MARIO", "LUIGI", "ANNA",  "PAOLO",
                                     "SARA",  "GINO",  "RITA",  "ENZO",
                                     "LUCIA", "PIERO", "MARTA", "BRUNO"};

// Entry record k: player k of the tables above, rating 1500 + 10 k.
inline std::string entryRecord(int k) {
  tournament_files::PlayerEntry e;
  e.surname = kSurnames[(k - 1) % 12];
  e.firstName = kNames[(k - 1) % 12];
  e.club = "CIRCOLO DAMA ROMA";
  e.cardNumber = platform::intField(10000 + k, 5);
  e.rating = platform::intField(1500 + 10 * k, 4);
  e.categoryCode = "1";
  e.shortCode = "MAES";
  e.entryNumber = platform::intField(k, 3);
  e.playerCount = k == 1 ? "12 " : "   ";
  return tournament_files::buildPlayerEntry(e);
}

// Writes the tournament files; no group is built yet.
inline void openTournament(platform::testing::TestWorld& w) {
  w.writeRecord("APPOGGIO", 92, 25,
                tournament_files::buildCurrentTournamentRecord(".T1"));
  tournament_files::TournamentHeader h;
  h.name = "TORNEO DI PROVA";
  h.city = "ROMA";
  h.date = "01021996";
  h.newFileDigit = "0";
  h.roundsBefore = "0";
  h.entered = "W";
  w.writeRecord("DATI.T1", 65, 1, tournament_files::buildTournamentHeader(h));
  for (int slot = 1; slot <= 11; ++slot) {
    w.writeRecord("DATI.T1", 65, slot + 1,
                  tournament_files::newCategorySlotRecord(slot));
  }
  for (int k = 1; k <= 12; ++k) w.writeRecord("NOMI.T1", 80, k, entryRecord(k));
  w.writeFile("ARBITRI.T1", "ROMA,123,ROSSI,BIANCHI,VERDI,,\r\n");
}

// The slot record of player k in round 1 as the set-up writes it.
inline std::string setupPlayerRecord(int k, int n) {
  const bool odd = n % 2 == 1;
  std::string slot;
  std::string summary;
  const int rating = 1500 + 10 * k;
  if (odd && k == n) {
    slot = platform::intField(n + 1, 3) + "B-";
    summary = "101";
  } else if (k % 2 == 1) {
    slot = platform::intField(k + 1, 3) + "B-";
    summary = "101";
  } else {
    slot = platform::intField(k - 1, 3) + "N-";
    summary = "011";
  }
  summary += "00" + platform::intField(rating, 4);
  return platform::intField(k, 3) + slot + std::string(40, '0') + summary +
         "     \r\n";
}

// Builds group `slot` (1..11) of n players, system letter, `rounds` rounds,
// at round 1 as the set-up leaves it.
inline void buildGroup(platform::testing::TestWorld& w, int slot, char system,
                       int n, int rounds) {
  const std::string code(tournament_files::kCategoryCodes[slot]);
  const std::string prefix = "T" + code;
  const bool odd = n % 2 == 1;
  w.writeRecord(
      "DATI.T1", 65, slot + 1,
      tournament_files::buildCategoryRecord(
          tournament_files::newCategorySlotRecord(slot), prefix, n,
          odd ? '1' : '0', system, static_cast<char>('0' + rounds), '1'));
  const std::string players = prefix + ".T1";
  const std::string round_file = prefix + "SCA.T1";
  for (int k = 1; k <= n; ++k) {
    w.writeRecord(players, 64, k, setupPlayerRecord(k, n));
  }
  const int boards = n / 2 + (odd ? 1 : 0);
  for (int r = 1; r <= 9 + 9 * boards; ++r) {
    w.writeRecord(round_file, 9, r, "      -\r\n");
  }
  for (int b = 1; b <= n / 2; ++b) {
    w.writeRecord(round_file, 9, 1 + b,
                  platform::intField(2 * b - 1, 3) +
                      platform::intField(2 * b, 3) + "-\r\n");
  }
  if (odd) {
    w.writeRecord(
        round_file, 9, 1 + boards,
        platform::intField(n, 3) + platform::intField(n + 1, 3) + "-\r\n");
  }
}

// Group 1 of five Swiss players with round 1 complete: 1 beat 2, 3-4
// drawn, 5 rests.
inline void fiveSwissPlayersRoundOneDone(platform::testing::TestWorld& w) {
  buildGroup(w, 1, 'S', 5, 5);
  w.writeRecord("TMAESSCA.T1", 9, 1, "100  3-\r\n");
  w.writeRecord("TMAESSCA.T1", 9, 2, "  1  21\r\n");
  w.writeRecord("TMAESSCA.T1", 9, 3, "  3  4X\r\n");
  w.writeRecord("TMAESSCA.T1", 9, 4, "  5  61\r\n");
}

// Group 1's files taken away one at a time (the arbiter's own command, a
// damaged disk), in a Swiss and in an all-play-all group: the programs that
// choose a group must name the file and make nothing.
struct MissingGroupFile {
  char system;
  const char* file;
};
inline constexpr MissingGroupFile kMissingGroupFiles[] = {
    {'S', "TMAES.T1"},
    {'S', "TMAESSCA.T1"},
    {'I', "TMAES.T1"},
    {'I', "TMAESSCA.T1"},
};

// From an empty working directory: the tournament with group 1 of five
// players built, then `c.file` taken away.
inline void groupWithoutFile(platform::testing::TestWorld& w,
                             const MissingGroupFile& c) {
  for (const std::string& name : w.fileNames()) w.removeFile(name);
  openTournament(w);
  buildGroup(w, 1, c.system, 5, 5);
  w.removeFile(c.file);
}

// The message line that names the file.
inline std::string missingFileLine(const MissingGroupFile& c) {
  return std::string("ERRORE : * FILE ") + c.file +
         " MANCANTE - CONTROLLARE !!! *";
}

// The round program in a test world: CALMIRET and MURENTAL registered; when a
// test fails, the failure line and the screen are reported with it.
class CalmiretRun : public ::testing::Test {
 protected:
  CalmiretRun() {
    w.registry.add("calmiret", runCalmiret);
    w.registry.add("murental", pairing::runMurental);
  }
  void TearDown() override {
    if (HasFailure())
      ADD_FAILURE() << w.registry.lastFailure() << "\n" << w.screen();
  }
  // Runs the program until the key script runs out; true when it ended by
  // itself.
  bool runUntilKeysEnd() { return w.runToEnd("calmiret").has_value(); }
  // The arbiter's keys, by what they answer: a group at the group choice,
  // an item of a menu.
  static std::string choose(int k) { return std::to_string(k) + "\r"; }
  // The group's menu items.
  static constexpr int kPrintRound = 1;
  static constexpr int kResults = 2;
  static constexpr int kPlayerSituation = 3;
  static constexpr int kPlayerChecks = 4;
  static constexpr int kNextRound = 5;
  static constexpr int kPrints = 6;
  static constexpr int kPreviousRounds = 7;
  static constexpr int kRatingResults = 8;
  static constexpr int kScoreCards = 9;
  static constexpr int kPrograms = 10;
  static constexpr int kGroupMenu = 11;
  // From the start to item `item` of group 1's menu.
  static std::string toGroupItem(int item) { return choose(1) + choose(item); }
  // Record k of slot 1's round file, and writing it.
  std::string round(int k) { return w.record("TMAESSCA.T1", 9, k); }
  void setRound(int k, const std::string& bytes) {
    w.writeRecord("TMAESSCA.T1", 9, k, bytes);
  }

  platform::testing::TestWorld w{"CALMIRET"};
};

}  // namespace rounds::testing

#endif  // SORVENTI_ROUNDS_TESTING_TOURNAMENT_FIXTURE_H_
