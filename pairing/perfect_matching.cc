#include "pairing/perfect_matching.h"

#include <algorithm>

namespace pairing {

PerfectMatching::PerfectMatching(int vertices)
    : vertices_(vertices),
      allowed_(static_cast<size_t>(vertices) * static_cast<size_t>(vertices),
               0),
      active_(static_cast<size_t>(vertices), 1),
      mate_(static_cast<size_t>(vertices), -1),
      parent_(static_cast<size_t>(vertices)),
      base_(static_cast<size_t>(vertices)),
      used_(static_cast<size_t>(vertices)),
      blossom_(static_cast<size_t>(vertices)),
      onPath_(static_cast<size_t>(vertices)) {
  queue_.reserve(static_cast<size_t>(vertices));
}

void PerfectMatching::allow(int a, int b) {
  if (a == b) return;
  allowed_[index(a, b)] = 1;
  allowed_[index(b, a)] = 1;
}

void PerfectMatching::remove(int v) {
  const size_t i = static_cast<size_t>(v);
  active_[i] = 0;
  if (mate_[i] >= 0) mate_[static_cast<size_t>(mate_[i])] = -1;
  mate_[i] = -1;
}

bool PerfectMatching::maximize() {
  // A greedy start leaves few vertices for the path searches.
  for (int v = 0; v < vertices_; ++v) {
    if (!active_[static_cast<size_t>(v)] || mate(v) >= 0) continue;
    for (int u = v + 1; u < vertices_; ++u) {
      if (active_[static_cast<size_t>(u)] && mate(u) < 0 && allowed(v, u)) {
        mate_[static_cast<size_t>(v)] = u;
        mate_[static_cast<size_t>(u)] = v;
        break;
      }
    }
  }
  bool perfect = true;
  for (int v = 0; v < vertices_; ++v) {
    if (active_[static_cast<size_t>(v)] && mate(v) < 0 && !augmentFrom(v)) {
      perfect = false;
    }
  }
  return perfect;
}

bool PerfectMatching::seat(int a, int b) {
  if (!allowed(a, b)) return false;
  const int ma = mate(a), mb = mate(b);
  if (ma == b) {
    remove(a);
    remove(b);
    return true;
  }
  const std::vector<int> kept = mate_;
  remove(a);
  remove(b);
  // The two former partners are the only unmatched vertices: a perfect
  // matching over the rest exists exactly when a path joins them.
  if (ma >= 0 && mb >= 0 && augmentFrom(ma)) return true;
  mate_ = kept;
  active_[static_cast<size_t>(a)] = 1;
  active_[static_cast<size_t>(b)] = 1;
  return false;
}

bool PerfectMatching::augmentFrom(int root) {
  int v = findPath(root);
  if (v < 0) return false;
  // Flip the path from its free end back to the root.
  while (v >= 0) {
    const int pv = parent_[static_cast<size_t>(v)];
    const int next = mate(pv);
    mate_[static_cast<size_t>(v)] = pv;
    mate_[static_cast<size_t>(pv)] = v;
    v = next;
  }
  return true;
}

// The base of the innermost blossom holding both a and b on their way to
// the root of the search tree.
int PerfectMatching::commonBase(int a, int b) {
  std::fill(onPath_.begin(), onPath_.end(), 0);
  while (true) {
    a = base_[static_cast<size_t>(a)];
    onPath_[static_cast<size_t>(a)] = 1;
    if (mate(a) < 0) break;
    a = parent_[static_cast<size_t>(mate(a))];
  }
  while (true) {
    b = base_[static_cast<size_t>(b)];
    if (onPath_[static_cast<size_t>(b)]) return b;
    b = parent_[static_cast<size_t>(mate(b))];
  }
}

// Marks the blossom's vertices from v down to its base b, and links them
// so that a path through the blossom can later be walked either way.
void PerfectMatching::markBlossom(int v, int b, int child) {
  while (base_[static_cast<size_t>(v)] != b) {
    blossom_[static_cast<size_t>(base_[static_cast<size_t>(v)])] = 1;
    blossom_[static_cast<size_t>(base_[static_cast<size_t>(mate(v))])] = 1;
    parent_[static_cast<size_t>(v)] = child;
    child = mate(v);
    v = parent_[static_cast<size_t>(mate(v))];
  }
}

// A breadth-first search for an alternating path from the unmatched root to
// another unmatched vertex, each odd cycle met being shrunk to its base.
// Gives the path's free end, or -1.
int PerfectMatching::findPath(int root) {
  std::fill(used_.begin(), used_.end(), 0);
  std::fill(parent_.begin(), parent_.end(), -1);
  for (int i = 0; i < vertices_; ++i) base_[static_cast<size_t>(i)] = i;
  queue_.clear();
  used_[static_cast<size_t>(root)] = 1;
  queue_.push_back(root);
  for (size_t head = 0; head < queue_.size(); ++head) {
    const int v = queue_[head];
    for (int to = 0; to < vertices_; ++to) {
      if (!active_[static_cast<size_t>(to)] || !allowed(v, to)) continue;
      if (base_[static_cast<size_t>(v)] == base_[static_cast<size_t>(to)] ||
          mate(v) == to) {
        continue;
      }
      if (to == root ||
          (mate(to) >= 0 && parent_[static_cast<size_t>(mate(to))] >= 0)) {
        const int b = commonBase(v, to);
        std::fill(blossom_.begin(), blossom_.end(), 0);
        markBlossom(v, b, to);
        markBlossom(to, b, v);
        for (int i = 0; i < vertices_; ++i) {
          if (!blossom_[static_cast<size_t>(base_[static_cast<size_t>(i)])]) {
            continue;
          }
          base_[static_cast<size_t>(i)] = b;
          if (!used_[static_cast<size_t>(i)]) {
            used_[static_cast<size_t>(i)] = 1;
            queue_.push_back(i);
          }
        }
      } else if (parent_[static_cast<size_t>(to)] < 0) {
        parent_[static_cast<size_t>(to)] = v;
        if (mate(to) < 0) return to;
        used_[static_cast<size_t>(mate(to))] = 1;
        queue_.push_back(mate(to));
      }
    }
  }
  return -1;
}

}  // namespace pairing
