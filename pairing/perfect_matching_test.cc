#include "pairing/perfect_matching.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace pairing {
namespace {

using Graph = std::vector<std::vector<bool>>;

// Whether the vertices in `left` can all be paired, by trying every choice.
bool pairsByHand(const Graph& g, unsigned left) {
  if (left == 0) return true;
  int a = 0;
  while (!(left & (1u << a))) ++a;
  for (int b = a + 1; b < static_cast<int>(g.size()); ++b) {
    if ((left & (1u << b)) && g[a][b] &&
        pairsByHand(g, left & ~(1u << a) & ~(1u << b))) {
      return true;
    }
  }
  return false;
}

PerfectMatching matchingOf(const Graph& g) {
  PerfectMatching m(static_cast<int>(g.size()));
  for (size_t a = 0; a < g.size(); ++a) {
    for (size_t b = a + 1; b < g.size(); ++b) {
      if (g[a][b]) m.allow(static_cast<int>(a), static_cast<int>(b));
    }
  }
  return m;
}

TEST(PerfectMatchingTest, AgreesWithEveryChoiceTriedOnRandomGraphs) {
  // Perfect or not as a search over every choice says; a pair seated only
  // when some perfect matching holds it, the others still all matched.
  // Graphs of up to 12 vertices, sparse to dense, hold odd cycles of every
  // kind that the path searches must shrink.
  std::mt19937 rng(1227);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 2 * std::uniform_int_distribution<int>(1, 6)(rng);
    const double density =
        std::uniform_real_distribution<double>(0.1, 0.7)(rng);
    Graph g(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        g[a][b] = g[b][a] =
            std::uniform_real_distribution<double>(0, 1)(rng) < density;
      }
    }
    const unsigned all = (1u << n) - 1;
    PerfectMatching m = matchingOf(g);
    const bool perfect = m.maximize();
    ASSERT_EQ(perfect, pairsByHand(g, all)) << trial;
    if (!perfect) continue;
    unsigned left = all;
    while (left != 0) {
      int a = 0;
      while (!(left & (1u << a))) ++a;
      for (int b = a + 1; b < n; ++b) {
        if (!(left & (1u << b)) || !g[a][b]) continue;
        const unsigned rest = left & ~(1u << a) & ~(1u << b);
        const bool can = pairsByHand(g, rest);
        ASSERT_EQ(m.seat(a, b), can) << trial << " " << a << "-" << b;
        if (can) {
          left = rest;
          break;
        }
      }
      for (int v = 0; v < n; ++v) {
        if (left & (1u << v)) {
          ASSERT_GE(m.mate(v), 0) << trial;
          ASSERT_TRUE(g[v][m.mate(v)]) << trial;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pairing
