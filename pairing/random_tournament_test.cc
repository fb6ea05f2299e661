// Many whole random tournaments, Swiss and mixed, played through the engine;
// every round is checked against the rules the arbiter relies on.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pairing/swiss_engine.h"
#include "pairing/testing/random_tournament_fixture.h"

namespace pairing {
namespace {

using namespace pairing::testing;

struct Player {
  int score = 0;
  std::vector<int> opponent;  // rounds 1..9
};

Player playerOf(const PairingGroup& g, int id) {
  const std::string& rec = g.players[static_cast<size_t>(id - 1)];
  Player p;
  p.opponent.assign(10, 0);
  for (int r = 1; r <= 9; ++r) {
    const std::string slot = slotOf(rec, r);
    p.opponent[r] = platform::intOf(slot.substr(0, 3));
  }
  p.score = platform::intOf(rec.substr(51, 2));
  return p;
}

bool met(const Player& p, int other, int t) {
  for (int r = 1; r < t; ++r) {
    if (p.opponent[r] == other) return true;
  }
  return false;
}

// The resting player the rules settle before any board is paired, or 0.
int settledRest(const PairingGroup& g, bool mixed, int t) {
  std::vector<Player> ps;
  for (int id = 1; id <= g.n; ++id) ps.push_back(playerOf(g, id));
  auto rested = [&](int id) { return met(ps[id - 1], g.n + 1, t); };
  if (mixed) {
    int best = -1, chosen = 0, last = 0;
    for (int id = 1; id <= g.n; ++id) {
      if (rested(id)) continue;
      last = id;
      if (ps[id - 1].score > best && ps[id - 1].score > 0) {
        best = ps[id - 1].score;
        chosen = id;
      }
    }
    return chosen ? chosen : last;
  }
  if (!g.odd) return 0;
  int low = 100, high = 0;
  for (const Player& p : ps) {
    low = std::min(low, p.score);
    high = std::max(high, p.score);
  }
  for (int s = low; s < high; ++s) {
    std::vector<int> unrested;
    for (int id = 1; id <= g.n; ++id) {
      if (ps[id - 1].score == s && !rested(id)) unrested.push_back(id);
    }
    if (unrested.size() == 1) return unrested[0];
    if (unrested.size() > 1) return 0;
  }
  return 0;
}

// Whether round t can be paired at all: every player on one board with
// somebody he has not met, and in an odd group one player resting who has
// never rested (anybody, when all have, or with `rest_again`). A search of
// its own, over every choice, for the small groups where it is quick.
bool pairingExists(const PairingGroup& g, bool mixed, int t,
                   bool rest_again = false) {
  std::vector<Player> ps;
  for (int id = 1; id <= g.n; ++id) ps.push_back(playerOf(g, id));
  auto can_play = [&](int a, int b) {
    return !met(ps[a - 1], b, t) && !met(ps[b - 1], a, t);
  };
  std::set<unsigned> dead;
  std::function<bool(unsigned)> pairs = [&](unsigned left) {
    if (left == 0) return true;
    if (dead.count(left)) return false;
    int a = 1;
    while (!(left & (1u << (a - 1)))) ++a;
    for (int b = a + 1; b <= g.n; ++b) {
      const unsigned bit = 1u << (b - 1);
      if ((left & bit) && can_play(a, b) &&
          pairs(left & ~(1u << (a - 1)) & ~bit)) {
        return true;
      }
    }
    dead.insert(left);
    return false;
  };
  const unsigned all = (1u << g.n) - 1;
  if (!mixed && !g.odd) return pairs(all);
  std::vector<int> rests;
  for (int id = 1; id <= g.n; ++id) {
    if (!met(ps[id - 1], g.n + 1, t)) rests.push_back(id);
  }
  if ((rests.empty() && !mixed) || rest_again) {
    rests.clear();
    for (int id = 1; id <= g.n; ++id) rests.push_back(id);
  }
  for (int id : rests) {
    if (pairs(all & ~(1u << (id - 1)))) return true;
  }
  return false;
}

// Round t as `after` holds it: every player on one board, no game played
// before, the bye (when the group has one) on the last board to a player who
// never rested, while one has not (unless `rests_again`).
bool isSoundRound(const PairingGroup& before, const PairingGroup& after,
                  bool mixed, int t, bool rests_again = false) {
  const int B = boardsOf(before, mixed);
  const int H = headerOf(before, mixed, t);
  const bool has_bye = mixed || before.odd;
  std::multiset<int> seen;
  bool unrested_exists = false;
  for (int id = 1; id <= before.n; ++id) {
    unrested_exists |= !met(playerOf(before, id), before.n + 1, t);
  }
  for (int b = 1; b <= B; ++b) {
    const std::string& board = after.rounds[H + b - 1];
    const int w = idAt(board, 0), k = idAt(board, 3);
    seen.insert(w);
    seen.insert(k);
    if (has_bye && b == B) {
      const int resting = mixed ? k : w;
      if ((mixed ? w : k) != before.n + 1) return false;
      if (resting < 1 || resting > before.n) return false;
      if (unrested_exists && !rests_again &&
          met(playerOf(before, resting), before.n + 1, t)) {
        return false;
      }
      continue;
    }
    if (w < 1 || w > before.n || k < 1 || k > before.n) return false;
    if (met(playerOf(before, w), k, t) || met(playerOf(before, k), w, t)) {
      return false;
    }
  }
  for (int id = 1; id <= before.n; ++id) {
    if (seen.count(id) != 1) return false;
  }
  return true;
}

// Whether the rounds after t can all be paired once round t stands in the
// slots of `after`: one pairing after the other, no game repeated, anybody
// resting (again, if need be). Every choice is tried.
bool laterRoundsExist(const PairingGroup& after, bool mixed, int t) {
  const int n = after.n;
  const bool has_bye = mixed || after.odd;
  std::vector<std::vector<bool>> played(n + 2, std::vector<bool>(n + 2));
  for (int id = 1; id <= n; ++id) {
    const Player p = playerOf(after, id);
    for (int r = 1; r <= t; ++r) {
      const int o = p.opponent[r];
      if (o >= 1 && o <= n) played[id][o] = played[o][id] = true;
    }
  }
  const int bye = n + 1;
  std::function<bool(unsigned, int)> rounds = [&](unsigned left, int to_go) {
    if (left == 0) {
      if (to_go == 1) return true;
      return rounds((1u << (has_bye ? n + 1 : n)) - 1, to_go - 1);
    }
    int a = 1;
    while (!(left & (1u << (a - 1)))) ++a;
    for (int b = a + 1; b <= (has_bye ? bye : n); ++b) {
      const unsigned bit = 1u << (b - 1);
      if (!(left & bit) || (b != bye && played[a][b])) continue;
      if (b != bye) played[a][b] = played[b][a] = true;
      const bool ok = rounds(left & ~(1u << (a - 1)) & ~bit, to_go);
      if (b != bye) played[a][b] = played[b][a] = false;
      if (ok) return true;
    }
    return false;
  };
  const int later = std::min(after.roundsDigit, 9) - t;
  return later <= 0 || rounds((1u << (has_bye ? n + 1 : n)) - 1, later);
}

struct Tally {
  int rounds = 0, impossible = 0, tournaments = 0, maxBacktracks = 0;
  int lastResort = 0;
  int secondRest = 0;        // rounds paired only with a player resting again
  int lookAhead = 0;         // rounds paired otherwise, for the later rounds
  int maxRuleSteps = 0;      // the most steps of a round the rule pairs
  bool restedAgain = false;  // in the tournament being played
};

// Pairs round g.t + 1 and checks it; false when the round was impossible.
bool pairAndCheck(PairingGroup& g, bool mixed, Tally& tally,
                  const std::string& where) {
  SCOPED_TRACE(where);
  const PairingGroup before = g;
  const int t = g.t + 1;
  const int B = boardsOf(g, mixed);
  const int H = headerOf(g, mixed, t);
  const int expected_rest = settledRest(g, mixed, t);

  PairingOutcome out = pairNextRound(g, mixed);
  // The same input gives the same output.
  PairingGroup again = before;
  PairingOutcome out2 = pairNextRound(again, mixed);
  EXPECT_EQ(again.rounds, g.rounds);
  EXPECT_EQ(again.players, g.players);
  EXPECT_EQ(out2.status, out.status);
  EXPECT_EQ(out2.scoreGroups, out.scoreGroups);
  // A round the rule pairs is paired exactly as the rule pairs it; the last
  // resort only ever pairs a round the rule gives up.
  PairingGroup by_rule = before;
  ++by_rule.t;
  const PairingOutcome rule = mixed
                                  ? pairMixedRound(by_rule, LastResort::kNone)
                                  : pairSwissRound(by_rule, LastResort::kNone);
  if (out.pairedBy == PairedBy::kLookAhead) {
    // Another pairing, so that the later rounds stay possible, where the
    // rule's would not have let them.
    ++tally.lookAhead;
    if (g.n <= 9) {
      EXPECT_TRUE(laterRoundsExist(g, mixed, t));
      if (rule.status == PairingStatus::kPaired) {
        PairingGroup ruled = by_rule;
        allocateColours(ruled);
        writeRoundSlots(ruled, mixed);
        EXPECT_FALSE(laterRoundsExist(ruled, mixed, t));
      }
    }
  } else if (rule.status == PairingStatus::kPaired) {
    tally.maxRuleSteps = std::max(tally.maxRuleSteps, rule.ruleSteps);
    EXPECT_EQ(out.pairedBy, PairedBy::kRule);
    EXPECT_EQ(g.rounds[H - 1], by_rule.rounds[H - 1]);
    allocateColours(by_rule);
    for (int r = H; r <= H + B; ++r) {
      EXPECT_EQ(g.rounds[r - 1], by_rule.rounds[r - 1]) << "record " << r;
    }
  } else if (out.status == PairingStatus::kPaired) {
    EXPECT_NE(out.pairedBy, PairedBy::kRule);
    ++tally.lastResort;
  }

  ++tally.rounds;
  tally.maxBacktracks = std::max(tally.maxBacktracks, out.backtracks);
  // Nothing outside round t changes.
  for (int r = 1; r <= static_cast<int>(g.rounds.size()); ++r) {
    if (r < H || r > H + B) {
      EXPECT_EQ(g.rounds[r - 1], before.rounds[r - 1]) << "record " << r;
    }
  }
  if (g.n <= 12 && rule.status != PairingStatus::kPaired) {
    // The search alone, straight after the rule gave up: it pairs exactly
    // the rounds that can be paired, each with every player once, no game
    // repeated and the bye to one who never rested while there is one.
    PairingGroup searched = before;
    ++searched.t;
    const PairingOutcome by_search =
        mixed ? pairMixedRound(searched, LastResort::kSearchOnly)
              : pairSwissRound(searched, LastResort::kSearchOnly);
    // A player rests again only when nobody who never rested can.
    const bool exists = pairingExists(before, mixed, t, /*rest_again=*/true);
    EXPECT_EQ(by_search.status == PairingStatus::kPaired, exists);
    if (by_search.status == PairingStatus::kPaired) {
      EXPECT_TRUE(
          isSoundRound(before, searched, mixed, t, by_search.secondRest));
      EXPECT_EQ(by_search.secondRest, !pairingExists(before, mixed, t));
    }
  }
  if (out.secondRest) {
    ++tally.secondRest;
    tally.restedAgain = true;
    if (g.n <= 12) {
      EXPECT_FALSE(pairingExists(before, mixed, t));
    }
  }
  if (out.status == PairingStatus::kImpossible) {
    ++tally.impossible;
    if (g.n <= 12) {
      EXPECT_FALSE(pairingExists(before, mixed, t, /*rest_again=*/true))
          << "a round that can be paired was given up";
    }
    for (int r = H; r <= H + B; ++r) {
      EXPECT_EQ(g.rounds[r - 1], "      -\r\n") << "record " << r;
    }
    EXPECT_EQ(g.players, before.players);
    return false;
  }
  EXPECT_EQ(out.status, PairingStatus::kPaired);
  if (out.status != PairingStatus::kPaired) return false;

  const bool has_bye = mixed || g.odd;
  EXPECT_EQ(g.rounds[H - 1], has_bye ? "     1-\r\n" : "      -\r\n");
  std::multiset<int> seen;
  int resting = 0;
  for (int b = 1; b <= B; ++b) {
    const std::string& board = g.rounds[H + b - 1];
    const int w = idAt(board, 0), k = idAt(board, 3);
    seen.insert(w);
    seen.insert(k);
    const bool bye_board = has_bye && b == B;
    if (bye_board) {
      // The bye id stands on the last board only: black in a Swiss group,
      // white in a mixed one.
      EXPECT_EQ(mixed ? w : k, g.n + 1) << "board " << b;
      resting = mixed ? k : w;
      EXPECT_EQ(board[6], '1');
      continue;
    }
    EXPECT_EQ(board[6], '-');
    if (w < 1 || w > g.n || k < 1 || k > g.n) {
      ADD_FAILURE() << "board " << b << " names no player: " << board;
      return false;
    }
    EXPECT_FALSE(met(playerOf(before, w), k, t))
        << w << " and " << k << " met before";
  }
  // Every player on exactly one board.
  for (int id = 1; id <= g.n; ++id) EXPECT_EQ(seen.count(id), 1u) << id;
  EXPECT_EQ(seen.count(g.n + 1), has_bye ? 1u : 0u);
  EXPECT_EQ(out.byePlayer, resting);
  if (expected_rest != 0 && out.pairedBy == PairedBy::kRule) {
    EXPECT_EQ(resting, expected_rest);
  }
  if (has_bye && out.pairedBy != PairedBy::kRule) {
    // The last resort rests only a player who never rested, while there is
    // one.
    bool anybody_unrested = false;
    for (int id = 1; id <= g.n; ++id) {
      anybody_unrested |= !met(playerOf(before, id), g.n + 1, t);
    }
    if (anybody_unrested && !out.secondRest) {
      EXPECT_FALSE(met(playerOf(before, resting), g.n + 1, t)) << resting;
    }
  }
  return true;
}

// What kind of tournaments a run plays.
struct Draw {
  unsigned seed;
  int tournaments;
  int minPlayers, maxPlayers;  // Swiss groups
  bool withMixed;
};

Tally playTournaments(const Draw& draw) {
  std::mt19937 rng(draw.seed);
  Tally tally;
  for (int tour = 0; tour < draw.tournaments; ++tour) {
    const bool mixed = draw.withMixed && tour % 3 == 2;
    int n, R;
    if (mixed) {
      // The set-up makes mixed groups odd, with an odd number of rounds not
      // above the number of players.
      const int top_n = (draw.maxPlayers - 1) / 2;
      n = 2 * std::uniform_int_distribution<int>(1, top_n)(rng) + 1;
      const int top = std::min(9, n % 2 ? n : n - 1);
      R = 2 * std::uniform_int_distribution<int>(1, (top - 1) / 2)(rng) + 1;
    } else {
      n = std::uniform_int_distribution<int>(draw.minPlayers,
                                             draw.maxPlayers)(rng);
      if (draw.withMixed && tour % 5 == 0) {
        n = std::uniform_int_distribution<int>(2, 12)(rng);
      }
      R = std::uniform_int_distribution<int>(3, 9)(rng);
    }
    PairingGroup g = newGroup(n, R, mixed);
    if (mixed) prepareMixedFirstRound(g);
    playAndCloseRound(g, mixed, 1, rng);
    bool complete = true;
    tally.restedAgain = false;
    for (int t = 2; t <= R; ++t) {
      const std::string where = (mixed ? "mixed n=" : "swiss n=") +
                                std::to_string(n) + " R=" + std::to_string(R) +
                                " round " + std::to_string(t) + " tournament " +
                                std::to_string(tour);
      if (!pairAndCheck(g, mixed, tally, where)) {
        complete = false;
        break;
      }
      playAndCloseRound(g, mixed, t, rng);
    }
    ++tally.tournaments;
    if (mixed && complete && !tally.restedAgain) {
      // Every player of a mixed group rests exactly once.
      for (int id = 1; id <= n; ++id) {
        const Player p = playerOf(g, id);
        int rests = 0;
        for (int r = 1; r <= R; ++r) rests += p.opponent[r] == n + 1 ? 1 : 0;
        EXPECT_EQ(rests, 1)
            << "mixed n=" << n << " R=" << R << " player " << id;
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
  return tally;
}

// What the rounds and the last steps did, beside the test's result.
void recordTally(const Tally& tally) {
  ::testing::Test::RecordProperty("rounds", tally.rounds);
  ::testing::Test::RecordProperty("impossible", tally.impossible);
  ::testing::Test::RecordProperty("second_rest", tally.secondRest);
  ::testing::Test::RecordProperty("look_ahead", tally.lookAhead);
  ::testing::Test::RecordProperty("max_rule_steps", tally.maxRuleSteps);
  std::cout << "rounds " << tally.rounds << ", impossible " << tally.impossible
            << ", last resort " << tally.lastResort << ", second rest "
            << tally.secondRest << ", look-ahead " << tally.lookAhead
            << ", most rule steps " << tally.maxRuleSteps << "\n";
}

TEST(RandomTournamentTest, EveryRoundOfManyTournamentsKeepsThePairingRules) {
  const Tally tally = playTournaments({19961227, 600, 2, 100, true});
  RecordProperty("max_backtracks", tally.maxBacktracks);
  recordTally(tally);
  EXPECT_GT(tally.rounds, tally.tournaments);
}

TEST(RandomTournamentTest, NoRoundOfASmallGroupThatCanBePairedIsGivenUp) {
  // Small groups late in the event are where the rule alone gives up rounds
  // that can be paired; every round given up here is searched through.
  const Tally tally = playTournaments({20261227, 2500, 3, 12, false});
  RecordProperty("last_resort", tally.lastResort);
  recordTally(tally);
  EXPECT_GT(tally.rounds, 5000);
  EXPECT_GT(tally.lastResort, 0);
}

}  // namespace
}  // namespace pairing
