// Test helper: builds a group's records in memory round by round, as the
// round program leaves them after posting and closing each round.
#ifndef SORVENTI_ROUNDS_TESTING_GROUP_FIXTURE_H_
#define SORVENTI_ROUNDS_TESTING_GROUP_FIXTURE_H_

#include <string>
#include <utility>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/standings.h"
#include "rounds/testing/tournament_fixture.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"

namespace rounds::testing {

// A board of a test round: white, black (n + 1 is the bye) and the result
// from white's side "1", "X", "2" ('-' none).
using TestBoard = tournament_files::BoardRecord;

class TestGroup {
 public:
  TestGroup(int n, char system) {
    g.n = n;
    g.system = system;
    g.odd = n % 2 != 0;
    g.B = n / 2 + (g.odd ? 1 : 0);
    g.name = "MAESTRI    ";
    g.totalRounds = 9;
    slots.assign(static_cast<size_t>(n + 1),
                 std::string(tournament_files::kPlayerSlotsWidth, '0'));
    ratings.assign(static_cast<size_t>(n + 1), 1500);
    const int records = tournament_files::roundFileRecords(g.B);
    g.rounds.assign(static_cast<size_t>(records + 1),
                    tournament_files::newRoundRecord());
    g.rounds[0] = "";
    g.entries.assign(static_cast<size_t>(n + 1), "");
    for (int i = 1; i <= n; ++i) {
      std::string e(80, ' ');
      std::string surname = "SURNAME" + std::to_string(i);
      std::string name = "NAME" + std::to_string(i);
      std::string club = "CLUB " + std::to_string(i);
      e.replace(0, surname.size(), surname);
      e.replace(13, name.size(), name);
      e.replace(26, club.size(), club);
      e.replace(51, 5, platform::intField(100 + i, 5));
      e.replace(56, 4, platform::intField(1500, 4));
      e[60] = '1';
      e.replace(65, 3, platform::intField(i, 3));
      e.replace(78, 2, "\r\n");
      g.entries[static_cast<size_t>(i)] = e;
    }
  }

  // Adds the next round; `counted` results counter = B (else B - 1).
  void addRound(const std::vector<TestBoard>& boards, bool complete = true,
                bool close = true) {
    const int r = ++g.t;
    g.currentRound = g.t;
    const int header = g.headerRecordOf(r);
    for (size_t k = 0; k < boards.size(); ++k) {
      const TestBoard& b = boards[k];
      g.rounds[static_cast<size_t>(header + 1 + static_cast<int>(k))] =
          tournament_files::buildBoardRecord(b);
      auto pts = tournament_files::resultCodeToPoints(b.result);
      char wp = b.result == '-' ? '-' : static_cast<char>('0' + pts.white);
      char bp = b.result == '-' ? '-' : static_cast<char>('0' + pts.black);
      setSlot(b.white, r, b.black, 'B', wp);
      setSlot(b.black, r, b.white, 'N', bp);
    }
    const int counter = complete ? g.B : g.B - 1;
    g.rounds[static_cast<size_t>(header)] =
        "100" + platform::intField(counter, 3) + (close ? "E" : "-") + "\r\n";
    if (close) closedRounds = r;
    build();
  }

  // Rounds 1 to t played and closed, results entered by hand with
  // setSlotText() (round files: complete headers only).
  void setPlayedRounds(int t) {
    g.t = t;
    g.currentRound = t;
    closedRounds = t;
    for (int r = 1; r <= t; ++r) {
      g.rounds[static_cast<size_t>(g.headerRecordOf(r))] =
          "100" + platform::intField(g.B, 3) + "E\r\n";
    }
    build();
  }

  void setSlotText(int i, int r, const std::string& slot) {
    slots[static_cast<size_t>(i)].replace(static_cast<size_t>(5 * r - 5), 5,
                                          slot);
    build();
  }

  // Points in the summary whatever the slots say (-1: from the slots).
  void setPoints(int i, int points) {
    pointsOverride.resize(static_cast<size_t>(g.n + 1), -1);
    pointsOverride[static_cast<size_t>(i)] = points;
    build();
  }

  void setRating(int i, int rating) {
    ratings[static_cast<size_t>(i)] = rating;
    build();
  }

  // The player records: the summary's points over the closed rounds.
  void build() {
    g.players.assign(static_cast<size_t>(g.n + 1), "");
    for (int i = 1; i <= g.n; ++i) {
      int points = 0;
      for (int r = 1; r <= closedRounds; ++r) {
        points += platform::intOf(slots[static_cast<size_t>(i)].substr(
            static_cast<size_t>(5 * r - 1), 1));
      }
      if (static_cast<size_t>(i) < pointsOverride.size() &&
          pointsOverride[static_cast<size_t>(i)] >= 0) {
        points = pointsOverride[static_cast<size_t>(i)];
      }
      std::string summary =
          "001" + platform::padLeft(std::to_string(points), 2, '0') +
          platform::intField(ratings[static_cast<size_t>(i)], 4);
      g.players[static_cast<size_t>(i)] = platform::intField(i, 3) +
                                          slots[static_cast<size_t>(i)] +
                                          summary + "     \r\n";
    }
  }

  GroupRecords g;
  std::vector<std::string> slots;
  std::vector<int> ratings;
  std::vector<int> pointsOverride;
  int closedRounds = 0;

 private:
  void setSlot(int player, int r, int opponent, char colour, char points) {
    if (player < 1 || player > g.n) return;
    std::string s = platform::intField(opponent, 3) + colour + points;
    slots[static_cast<size_t>(player)].replace(static_cast<size_t>(5 * r - 5),
                                               5, s);
  }
};

// Five players of a Swiss group in slot 1 ("TMAES"), three rounds, the
// last one closed or still open.
inline TestGroup smallTournament(bool lastRoundOpen = false) {
  TestGroup tg(5, 'S');
  tg.g.totalRounds = 3;
  tg.addRound({{1, 2, '1'}, {3, 4, 'X'}, {5, 6, '1'}});
  tg.addRound({{3, 1, '2'}, {5, 2, 'X'}, {4, 6, '1'}});
  if (lastRoundOpen) {
    tg.addRound({{1, 5, 'X'}, {2, 4, '-'}, {3, 6, '-'}}, false, false);
    // One game and the bye board still to come: one result counted.
    tg.g.rounds[static_cast<size_t>(tg.g.headerRecordOf(3))] = "100  1-\r\n";
  } else {
    tg.addRound({{1, 5, 'X'}, {2, 4, '2'}, {3, 6, '1'}});
  }
  return tg;
}

// Four players of a Swiss group on one key after one round: 2 beat 1, 3 and
// 4 drew; every comparison of the tie chain is made.
inline TestGroup fourOnOneKey() {
  TestGroup tg(4, 'S');
  tg.setPlayedRounds(1);
  tg.setSlotText(1, 1, "  2N0");
  tg.setSlotText(2, 1, "  1B2");
  tg.setSlotText(3, 1, "  4B1");
  tg.setSlotText(4, 1, "  3N1");
  for (int i = 1; i <= 4; ++i) tg.setPoints(i, 2);
  return tg;
}

// Four players of an all-play-all group on one key (" 2   4") after two
// rounds in a cycle: 2 beat 1, 1 beat 3, 3 beat 4, 4 beat 2.
inline TestGroup fourInACycle() {
  TestGroup tg(4, 'I');
  tg.addRound({{1, 2, '2'}, {3, 4, '1'}});
  tg.addRound({{1, 3, '1'}, {2, 4, '2'}});
  return tg;
}

// The tournament ".T1" of tournament_fixture.h with `tg` as its group in
// slot 1 ("TMAES"): the category record at the group's rounds, the player
// and round files as `tg` holds them.
inline void install(platform::testing::TestWorld& w, const TestGroup& tg) {
  openTournament(w);
  const GroupRecords& g = tg.g;
  w.writeRecord(
      "DATI.T1", 65, 2,
      tournament_files::buildCategoryRecord(
          tournament_files::newCategorySlotRecord(1), "TMAES", g.n,
          g.odd ? '1' : '0', g.system, static_cast<char>('0' + g.totalRounds),
          static_cast<char>('0' + g.t)));
  for (int i = 1; i <= g.n; ++i) {
    w.writeRecord("TMAES.T1", 64, i, g.players[static_cast<size_t>(i)]);
  }
  for (size_t k = 1; k < g.rounds.size(); ++k) {
    w.writeRecord("TMAESSCA.T1", 9, static_cast<int>(k), g.rounds[k]);
  }
}

// The tournament's heading as the prints give it: its name, its town and
// its date, centred and wide, bold from here on.
inline const std::string kPrintedHeading =
    "\x1b"
    "E" +
    std::string(25, ' ') + "\x0eTORNEO DI PROVA\x14\r\n" +
    std::string(36, ' ') + "\x0eROMA\x14\r\n" + std::string(17, ' ') +
    "\x0e*DATA G/M/A 01/02/1996*\x14\r\n";

// CALMIRET on group 1 of the tournament a test installs: the keys typed at
// its main menu, what it printed, the screen's rows.
class GroupPrintsRun : public CalmiretRun {
 protected:
  // Chooses group 1 and types `keys` at its main menu.
  void runGroup(const std::string& keys) {
    w.typeKeys(choose(1) + keys);
    runUntilKeysEnd();
  }
  std::string printed() { return w.printer.bytes(); }
  std::string row(int r) { return platform::toUtf8(w.row(r)); }
};

}  // namespace rounds::testing

#endif  // SORVENTI_ROUNDS_TESTING_GROUP_FIXTURE_H_
