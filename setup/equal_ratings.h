// Equal ratings at the borders of the rating groups. When the last player of
// a group and the first of the next have the same rating, the sort alone
// would decide who goes up: the arbiter settles it by a draw. All players of
// that rating on both sides of the border are collected and shown, the
// arbiter names the player of each place, the new order is written back
// into "sortelo" + code and the set-up's sorted list is reloaded from it, so
// that the groups built afterwards follow the draw. The players concerned
// can also be printed.
//
// The borders handled: ASSOLUTO / 1^SERIE and 1^SERIE / 2^SERIE always,
// 2^SERIE / 3^SERIE only when 3^SERIE has players. A border at position 0
// (an empty first group) or at the last rated player has nobody on one side
// and is passed over. Any number of players may share the rating at a
// border; their list is shown ten lines at a time.
#ifndef SORVENTI_SETUP_EQUAL_RATINGS_H_
#define SORVENTI_SETUP_EQUAL_RATINGS_H_

#include <array>
#include <vector>

#include "platform/files.h"
#include "setup/borventa.h"
#include "setup/rating_groups.h"

namespace setup {

// A row of the draw: the position in the sort file, the player's "NOMI"
// record number and the rating.
struct TiedPlayer {
  int position = 0;
  int record = 0;
  int rating = 0;
};

// The players of one tied border: rows in increasing position; the first
// `above` are at or above the border (upper group), the rest below it.
struct TiedBorder {
  std::vector<TiedPlayer> rows;
  int above = 0;
  int below = 0;
};

// A border between two rating groups: `last` is the position of the last
// player of the upper group (slot `upperSlot`); the lower group is the next
// slot.
struct GroupBorder {
  int last = 0;
  int upperSlot = 0;
};

// The borders examined for the group sizes (index 0 = ASSOLUTO), in order.
// A border whose position is 0 or not below `ratedCount` is left out.
std::vector<GroupBorder> examinedBorders(
    const std::array<int, kEloGroups>& sizes, int ratedCount);

// The tie at the border after position `last` of the rows 1..ratedCount of
// `list` (index = position): empty rows when the player after it has another
// rating (or there is none).
TiedBorder collectTies(const std::vector<SortedPlayer>& list, int ratedCount,
                       int last);

// The print question, then every examined border settled with the arbiter;
// the draws are written into `sortFile` (rows 1..ratedCount) and
// borventa.sortedPlayers is reloaded from it.
void askEqualEloList(Borventa& borventa, platform::RecordFile& sortFile,
                     int ratedCount, const std::array<int, kEloGroups>& sizes);

}  // namespace setup

#endif  // SORVENTI_SETUP_EQUAL_RATINGS_H_
