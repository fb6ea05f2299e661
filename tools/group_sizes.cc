#include "tools/group_sizes.h"

#include <algorithm>

#include "platform/text.h"
#include "tournament_files/group_size_format.h"

namespace tools {

// The rule of the proposals.
//
// A group of the Swiss system plays well when it has at least twice as many
// players as rounds: the leaders then still find opponents they have not met
// in their score group in the last rounds, and a group never needs more
// rounds than it has opponents. So for m rated players and r rounds:
//   - the number of groups g is the largest of 1, 2 or 3 for which every
//     group can have at least 2r players (g = m / 2r, whole part, kept
//     between 1 and 3); fewer than 2r players make one group of all of them;
//   - the m players are shared out as evenly as possible among the g groups:
//     every group has m / g or m / g + 1 players, the larger groups first
//     (the stronger groups take the players left over);
//   - the groups not used get the size 0.
// The three sizes therefore always add up to m, no proposed group is
// smaller than the one below it, and two groups never differ by more than
// one player. With at most 200 players and three groups no size exceeds 67,
// well inside two digits and the hundred players the pairing programs take.
int fewestPlayersFor(int rounds) { return 2 * rounds; }

std::array<int, 3> proposedSizes(int m, int rounds) {
  std::array<int, 3> sizes{};
  if (m <= 0) return sizes;
  const int groups = std::clamp(m / fewestPlayersFor(rounds), 1, 3);
  for (int k = 0; k < groups; ++k)
    sizes[static_cast<size_t>(k)] = m / groups + (k < m % groups ? 1 : 0);
  return sizes;
}

std::string groupSizeRowFor(int m) {
  std::string row(static_cast<size_t>(tournament_files::kGroupSizeRowWidth),
                  ' ');
  for (int rounds = tournament_files::kFirstSizedRounds;
       rounds <= tournament_files::kMostEloRounds; ++rounds) {
    const std::array<int, 3> sizes = proposedSizes(m, rounds);
    const size_t start =
        static_cast<size_t>(tournament_files::sliceStart(rounds) - 1);
    for (size_t k = 0; k < sizes.size(); ++k) {
      const std::string digits = platform::padLeft(
          std::to_string(sizes[k]), tournament_files::kSliceSizeWidth, '0');
      row.replace(
          start + static_cast<size_t>(tournament_files::kSliceSizeOffsets[k]),
          digits.size(), digits);
    }
  }
  return row;
}

std::string buildGroupSizeTable() {
  std::string table;
  for (int m = 1; m <= tournament_files::kGroupSizeRows; ++m)
    table += platform::intField(m, tournament_files::kGroupSizeCountWidth) +
             groupSizeRowFor(m) + "\r\n";
  return table;
}

}  // namespace tools
