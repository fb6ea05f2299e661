// Whether the players of a round can all be seated: a maximum matching over
// the pairs allowed (Edmonds' blossom algorithm), kept perfect while boards
// are fixed one at a time.
//
// The pairing rule backtracks board by board; on histories that contradict
// themselves (slots changed by hand on one side only) that search can grow
// beyond any arbiter's patience, while whether a pairing exists at all is a
// matching question answered in polynomial time. The engine asks it first,
// and lets it guide the search that follows the rule.
#ifndef SORVENTI_PAIRING_PERFECT_MATCHING_H_
#define SORVENTI_PAIRING_PERFECT_MATCHING_H_

#include <cstddef>
#include <vector>

namespace pairing {

class PerfectMatching {
 public:
  // Vertices 0 to vertices - 1, all taking part, no pair allowed yet.
  explicit PerfectMatching(int vertices);

  void allow(int a, int b);
  bool allowed(int a, int b) const { return allowed_[index(a, b)] != 0; }

  // Grows the matching to a maximum one over the vertices taking part; true
  // when it is perfect (every such vertex matched).
  bool maximize();

  // With the matching perfect: seats a and b together when some perfect
  // matching holds the pair, and takes both out; the matching stays perfect
  // over the others. False (nothing changed) when no perfect matching holds
  // it.
  bool seat(int a, int b);

  // Takes a vertex out (its partner, if any, becomes unmatched).
  void remove(int v);

  int mate(int v) const { return mate_[static_cast<size_t>(v)]; }

 private:
  std::size_t index(int a, int b) const {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(vertices_) +
           static_cast<std::size_t>(b);
  }
  bool augmentFrom(int root);
  int findPath(int root);
  int commonBase(int a, int b);
  void markBlossom(int v, int b, int child);

  int vertices_;
  std::vector<char> allowed_;
  std::vector<char> active_;
  std::vector<int> mate_;
  // Working tables of one search for an augmenting path.
  std::vector<int> parent_, base_, queue_;
  std::vector<char> used_, blossom_, onPath_;
};

}  // namespace pairing

#endif  // SORVENTI_PAIRING_PERFECT_MATCHING_H_
