// The rating groups of the set-up program: the players who have a rating
// are sorted by it into the work file "sortelo" + code and divided into up
// to six groups of decreasing strength, "ASSOLUTO" and "1^SERIE" to
// "5^SERIE" (group slots 6 to 11), with sizes proposed by the group-size
// table "DOVEZAR.ELO" and corrected by the arbiter; equal ratings at the
// group borders are settled by a draw (equal_ratings.h); each group is then
// built with its round 1 and the program starts again from its beginning.
// Main-menu item 3, "ELABORAZIONE GRUPPI ELO".
//
// Work file "sortelo" + TournamentCode, record length 9 (EloSortRecord):
//   1-3  the player's record number in "NOMI" + code, right-justified
//   4-7  the player's rating at entry, right-justified
//   8-9  CR LF
// Records 1 to M hold the M players whose rating is above 0, best first.
// The file is deleted and written anew by every sort; the draw at the group
// borders rewrites records in place.
//
// The group-size table "DOVEZAR.ELO" that proposes the sizes is one of the
// tournament files (tournament_files/group_size_format.h).
//
// This header holds only the layouts and the small pure routines.
#ifndef SORVENTI_SETUP_RATING_GROUPS_H_
#define SORVENTI_SETUP_RATING_GROUPS_H_

#include <array>
#include <string>
#include <string_view>

#include "tournament_files/group_size_format.h"

namespace setup {

inline constexpr std::string_view kEloSortPrefix = "sortelo";
inline constexpr int kEloSortRecordLength = 9;
inline constexpr int kEloSortRecordOffset = 0;  // positions 1-3
inline constexpr int kEloSortRecordWidth = 3;
inline constexpr int kEloSortRatingOffset = 3;  // positions 4-7
inline constexpr int kEloSortRatingWidth = 4;

// Rating groups: slots 6 (ASSOLUTO) to 11 (5^SERIE).
inline constexpr int kFirstEloSlot = 6;
inline constexpr int kLastEloSlot = 11;
inline constexpr int kEloGroups = kLastEloSlot - kFirstEloSlot + 1;

// "sortelo" + the tournament code (without its trailing blank).
std::string eloSortFileName(std::string_view tournamentCode);
// An EloSortRecord: the record number in 3, the rating in 4, CR LF.
std::string eloSortRecord(int record, int rating);

}  // namespace setup

#endif  // SORVENTI_SETUP_RATING_GROUPS_H_
