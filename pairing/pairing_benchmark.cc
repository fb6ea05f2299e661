// How fast a round is paired: the engine on round 9 of a 100-player group,
// the engine on the slowest round met over many random tournaments, the
// slowest round that only the last resort pairs or gives up, rounds whose
// slots contradict each other (23 to 100 players), and a whole GRISALVE run
// over a 100-player group's files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

#include "pairing/grisalve.h"
#include "pairing/swiss_engine.h"
#include "pairing/testing/random_tournament_fixture.h"
#include "platform/testing/test_world.h"
#include "rounds/calmiret.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"

namespace pairing {
namespace {

namespace tf = tournament_files;

// A 100-player Swiss group of 9 rounds with rounds 1 to 8 played.
PairingGroup groupBeforeRoundNine(unsigned seed) {
  std::mt19937 rng(seed);
  PairingGroup g = testing::newGroup(100, 9, false);
  testing::playAndCloseRound(g, false, 1, rng);
  for (int t = 2; t <= 8; ++t) {
    if (testing::pairNextRound(g, false).status != PairingStatus::kPaired) {
      break;
    }
    testing::playAndCloseRound(g, false, t, rng);
  }
  g.t = 8;
  return g;
}

void pairOnce(PairingGroup& g, bool mixed) {
  PairingOutcome out = mixed ? pairMixedRound(g) : pairSwissRound(g);
  if (out.status == PairingStatus::kPaired) allocateColours(g);
  benchmark::DoNotOptimize(out);
}

void BM_EnginePairsRoundNineOfOneHundred(benchmark::State& state) {
  PairingGroup g = groupBeforeRoundNine(1996);
  g.t = 9;
  for (auto _ : state) pairOnce(g, false);
}
BENCHMARK(BM_EnginePairsRoundNineOfOneHundred)->Unit(benchmark::kMicrosecond);

// The slowest single round over many random tournaments, found once, then
// paired again and again.
struct WorstRound {
  PairingGroup group;
  bool mixed = false;
  int backtracks = 0;
};

// Which tournaments are played and which rounds count.
struct RoundSearch {
  unsigned seed;
  int mixedEvery;    // every mixedEvery-th tournament is mixed
  int maxMixedHalf;  // mixed groups of 3 to 2 * maxMixedHalf + 1 players
  int minSwiss, maxSwiss;
  bool lastResortOnly;  // only rounds the rule alone cannot pair
};

// The fastest of three pairings of the round, so that one slow moment of
// the machine does not make a round look hard.
double fastestPairing(const PairingGroup& candidate, bool mixed) {
  double took = 1e9;
  for (int i = 0; i < 3; ++i) {
    PairingGroup trial = candidate;
    const auto start = std::chrono::steady_clock::now();
    pairOnce(trial, mixed);
    took = std::min(took, std::chrono::duration<double>(
                              std::chrono::steady_clock::now() - start)
                              .count());
  }
  return took;
}

bool ruleAlonePairs(const PairingGroup& candidate, bool mixed) {
  PairingGroup by_rule = candidate;
  return (mixed ? pairMixedRound(by_rule, LastResort::kNone)
                : pairSwissRound(by_rule, LastResort::kNone))
             .status == PairingStatus::kPaired;
}

WorstRound findWorstRound(const RoundSearch& search) {
  std::mt19937 rng(search.seed);
  WorstRound worst;
  double worst_time = -1;
  for (int tour = 0; tour < 3000; ++tour) {
    const bool mixed = tour % search.mixedEvery == search.mixedEvery - 1;
    int n, R;
    if (mixed) {
      n = 2 * std::uniform_int_distribution<int>(1, search.maxMixedHalf)(rng) +
          1;
      const int top = std::min(9, n);
      R = 2 * std::uniform_int_distribution<int>(1, (top - 1) / 2)(rng) + 1;
    } else {
      n = std::uniform_int_distribution<int>(search.minSwiss,
                                             search.maxSwiss)(rng);
      R = std::uniform_int_distribution<int>(3, 9)(rng);
    }
    PairingGroup g = testing::newGroup(n, R, mixed);
    if (mixed) testing::prepareMixedFirstRound(g);
    testing::playAndCloseRound(g, mixed, 1, rng);
    for (int t = 2; t <= R; ++t) {
      PairingGroup candidate = g;
      candidate.t = t;
      const bool counts =
          !search.lastResortOnly || !ruleAlonePairs(candidate, mixed);
      const double took = counts ? fastestPairing(candidate, mixed) : -1;
      PairingOutcome out = testing::pairNextRound(g, mixed);
      if (counts && took > worst_time) {
        worst_time = took;
        worst.group = candidate;
        worst.mixed = mixed;
        worst.backtracks = out.backtracks;
      }
      if (out.status != PairingStatus::kPaired) break;
      testing::playAndCloseRound(g, mixed, t, rng);
    }
  }
  return worst;
}

// Swiss and mixed, 2 to 100 players, up to 9 rounds.
void BM_EnginePairsTheWorstRoundSeen(benchmark::State& state) {
  static const WorstRound worst =
      findWorstRound({20261227, 3, 49, 2, 100, /*lastResortOnly=*/false});
  PairingGroup g = worst.group;
  for (auto _ : state) pairOnce(g, worst.mixed);
  state.counters["players"] = g.n;
  state.counters["round"] = g.t;
  state.counters["backtracks"] = worst.backtracks;
}
BENCHMARK(BM_EnginePairsTheWorstRoundSeen)->Unit(benchmark::kMicrosecond);

// Small groups, where the rule gives up most often: the slowest round that
// the rule alone cannot pair, on which the other byes and the search run
// (and pair it or give it up).
void BM_EnginePairsTheWorstRoundOfTheLastResort(benchmark::State& state) {
  static const WorstRound worst =
      findWorstRound({20261228, 4, 12, 3, 24, /*lastResortOnly=*/true});
  PairingGroup g = worst.group;
  PairingOutcome out;
  for (auto _ : state) {
    PairingGroup trial = g;
    out = worst.mixed ? pairMixedRound(trial) : pairSwissRound(trial);
    benchmark::DoNotOptimize(out);
  }
  state.counters["players"] = g.n;
  state.counters["round"] = g.t;
  state.counters["paired"] = out.status == PairingStatus::kPaired ? 1 : 0;
}
BENCHMARK(BM_EnginePairsTheWorstRoundOfTheLastResort)
    ->Unit(benchmark::kMicrosecond);

// Every player's slot naming player 1, whose own does not (a file changed
// by hand): an even group has no pairing, an odd one only with 1 resting.
// The rule's search is cut by its budget; the matching decides.
void BM_EngineDecidesRoundsWithContradictorySlots(benchmark::State& state) {
  const PairingGroup g =
      testing::oneSidedHistories(static_cast<int>(state.range(0)));
  PairingOutcome out;
  for (auto _ : state) {
    PairingGroup trial = g;
    out = pairSwissRound(trial);
    benchmark::DoNotOptimize(out);
  }
  state.counters["paired"] = out.status == PairingStatus::kPaired ? 1 : 0;
  state.counters["rule_steps"] = out.ruleSteps;
}
BENCHMARK(BM_EngineDecidesRoundsWithContradictorySlots)
    ->DenseRange(23, 28)
    ->Arg(49)
    ->Arg(50)
    ->Arg(99)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

void rewriteGroup(platform::testing::TestWorld& w, const PairingGroup& g,
                  bool closing);

// The files of a 100-player group before round 9, as the round program
// hands it to GRISALVE; `closing` leaves round 8 with its results entered
// and its sheet printed, not yet closed, for the round program to close.
void writeGroupBeforeRoundNine(platform::testing::TestWorld& w,
                               const PairingGroup& g, bool closing) {
  w.writeRecord("APPOGGIO", 92, 25, tf::buildCurrentTournamentRecord(".AB1"));
  w.writeRecord("DATI.AB1", 65, 1, tf::newTournamentHeaderRecord());
  w.writeRecord("ARBITRI.AB1", 29, 1, "ROMA,1,DIRETTORE,ARBITRO,,,\r\n");
  for (int k = 1; k <= g.n; ++k) {
    tf::PlayerEntry e;
    e.surname = "GIOCATORE" + std::to_string(k);
    e.firstName = "NOME" + std::to_string(k);
    w.writeRecord("NOMI.AB1", 80, k, tf::buildPlayerEntry(e));
  }
  rewriteGroup(w, g, closing);
}

void rewriteGroup(platform::testing::TestWorld& w, const PairingGroup& g,
                  bool closing) {
  w.writeRecord("APPOGGIO", 92, 1, tf::buildHandOffRecord(2, 8));
  w.writeRecord("DATI.AB1", 65, 2,
                tf::buildCategoryRecord(tf::newCategorySlotRecord(1), "TMAES",
                                        g.n, '0', 'S', '9', '8'));
  // Record by record, as the programs write them: no file is replaced, so
  // no start has a directory to look through.
  auto players = platform::RecordFile::open(w.files, "TMAES.AB1", 64);
  for (int k = 1; k <= g.n; ++k) players->write(k, g.players[k - 1]);
  auto rounds = platform::RecordFile::open(w.files, "TMAESSCA.AB1", 9);
  const int header = testing::headerOf(g, false, 8);
  for (int r = 1; r <= static_cast<int>(g.rounds.size()); ++r)
    rounds->write(r, closing && r == header ? std::string("100 50-\r\n")
                                            : g.rounds[r - 1]);
}

// GRISALVE from its start to its end: hand-off, files read, round 9 paired
// and written with every slot and the score groups, three pages shown, the
// round confirmed; in a working directory that holds the group's files
// alone, or 10,000 other files besides. On the disk, which is part of what
// they measure, as in the arbiter's runs.
void BM_GrisalvePairsAOneHundredPlayerGroup(benchmark::State& state) {
  platform::testing::TestWorld w("GRISALVE", platform::testing::kDisk);
  w.registry.add("grisalve", runGrisalve);
  const PairingGroup g = groupBeforeRoundNine(1996);
  writeGroupBeforeRoundNine(w, g, false);
  for (int k = 1; k <= state.range(0); ++k)
    w.writeRecord("ALTRO" + std::to_string(k) + ".TXT", 1, 1, "");
  for (auto _ : state) {
    state.PauseTiming();
    rewriteGroup(w, g, false);
    w.typeKeys("\r\rS");
    state.ResumeTiming();
    const int status = w.run("grisalve");
    if (status != 0) state.SkipWithError("GRISALVE did not confirm the round");
  }
}
BENCHMARK(BM_GrisalvePairsAOneHundredPlayerGroup)
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The round program closing round 8 of the same group to GRISALVE's pages
// and back: results posted, totals recounted, the hand-off written,
// GRISALVE run as its child, the program menu left.
void BM_CalmiretClosesARoundThroughGrisalve(benchmark::State& state) {
  platform::testing::TestWorld w("CALMIRET", platform::testing::kDisk);
  w.registry.add("calmiret", rounds::runCalmiret);
  w.registry.add("grisalve", runGrisalve);
  const PairingGroup g = groupBeforeRoundNine(1996);
  writeGroupBeforeRoundNine(w, g, true);
  for (auto _ : state) {
    state.PauseTiming();
    rewriteGroup(w, g, true);
    w.typeKeys("1\r5\rS\r\rS10\r0\r");
    state.ResumeTiming();
    if (w.run("calmiret") != 0) state.SkipWithError("CALMIRET did not end");
  }
}
BENCHMARK(BM_CalmiretClosesARoundThroughGrisalve)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pairing
