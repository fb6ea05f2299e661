// The group-size table "DOVEZAR.ELO" shipped with the installation.
//
// When the arbiter divides the rated players of a tournament into rating
// groups, the set-up shows the row of this table for the number of rated
// players m and proposes, for the number of rounds chosen, the sizes of the
// groups ASSOLUTO, 1^SERIE and 2^SERIE; the arbiter may correct them. The
// layout of the record (51 bytes, record m = the row for m players, slices
// by rounds) is in tournament_files/group_size_format.h.
//
// Rows are made for 1 to 200 rated players (the most a tournament enters).
// Each row holds, for 5, 6, 7 and 8 rounds, three two-digit sizes in the
// slice of those rounds, separated by a blank ("12 12 11"); positions 1-3 of
// the record hold m, the rest of the row is blank. For 3 and 4 rounds the
// set-up puts every player into ASSOLUTO and takes no size from the row.
#ifndef SORVENTI_TOOLS_GROUP_SIZES_H_
#define SORVENTI_TOOLS_GROUP_SIZES_H_

#include <array>
#include <string>

namespace tools {

// The fewest players a group needs to play `rounds` rounds by the Swiss
// system well: twice the rounds.
int fewestPlayersFor(int rounds);

// The proposed sizes of ASSOLUTO, 1^SERIE and 2^SERIE for m players and
// `rounds` (5 to 8). See the rule in group_sizes.cc.
std::array<int, 3> proposedSizes(int m, int rounds);

// The 46-character row for m players.
std::string groupSizeRowFor(int m);

// The whole table: records 1 to 200 of 51 bytes, each ending in CR LF.
std::string buildGroupSizeTable();

}  // namespace tools

#endif  // SORVENTI_TOOLS_GROUP_SIZES_H_
