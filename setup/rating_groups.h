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
// Group-size table "DOVEZAR.ELO", record length 51 (GroupSizeRecord),
// outside data shipped with the installation (tools/group_sizes.h makes it);
// record m is the row for m rated players:
//   1-3    not read (the generator writes m there)
//   4-49   the row, 46 characters, shown whole under the heading
//          "  TURNI 5    TURNI 6    TURNI 7    TURNI 8"
//   50-51  CR LF
// The row is cut into slices of 9 characters by the rounds chosen: 3 rounds
// from row position 3, 4 from 12 (both only shown: all players form
// ASSOLUTO), 5 from 4, 6 from 15, 7 from 26, 8 from 37. In the slices of 5
// to 8 rounds, positions 1-2, 4-5 and 7-8 are the sizes of ASSOLUTO, 1^SERIE
// and 2^SERIE, two digits each (a blank counts as 0); they add up to m. A
// record beyond the end of the table reads as NULs: sizes 0.
//
// This header holds only the layouts and the small pure routines, so that
// the table's generator can share them.
#ifndef SORVENTI_SETUP_RATING_GROUPS_H_
#define SORVENTI_SETUP_RATING_GROUPS_H_

#include <array>
#include <string>
#include <string_view>

namespace setup {

inline constexpr std::string_view kEloSortPrefix = "sortelo";
inline constexpr int kEloSortRecordLength = 9;
inline constexpr int kEloSortRecordOffset = 0;  // positions 1-3
inline constexpr int kEloSortRecordWidth = 3;
inline constexpr int kEloSortRatingOffset = 3;  // positions 4-7
inline constexpr int kEloSortRatingWidth = 4;

inline constexpr std::string_view kGroupSizeTableName = "DOVEZAR.ELO";
inline constexpr int kGroupSizeRecordLength = 51;
inline constexpr int kGroupSizeCountWidth = 3;  // positions 1-3, not read
inline constexpr int kGroupSizeRowOffset = 3;  // file positions 4-49
inline constexpr int kGroupSizeRowWidth = 46;
inline constexpr int kGroupSizeSliceWidth = 9;
// Sizes inside a slice: 0-based offsets 0, 3 and 6, two digits each.
inline constexpr std::array<int, 3> kSliceSizeOffsets = {0, 3, 6};
inline constexpr int kSliceSizeWidth = 2;
// The table's rows: one for each number of rated players from 1 to 200.
inline constexpr int kGroupSizeRows = 200;
// Rounds keys "3" to "8".
inline constexpr int kFewestEloRounds = 3;
inline constexpr int kMostEloRounds = 8;
// The first rounds whose slice proposes three sizes.
inline constexpr int kFirstSizedRounds = 5;

// Rating groups: slots 6 (ASSOLUTO) to 11 (5^SERIE).
inline constexpr int kFirstEloSlot = 6;
inline constexpr int kLastEloSlot = 11;
inline constexpr int kEloGroups = kLastEloSlot - kFirstEloSlot + 1;

// 1-based row position where the slice of `rounds` (3..8) starts; 0 for
// another number.
inline constexpr int sliceStart(int rounds) {
  constexpr int kStarts[] = {3, 12, 4, 15, 26, 37};
  return rounds >= kFewestEloRounds && rounds <= kMostEloRounds
             ? kStarts[rounds - kFewestEloRounds]
             : 0;
}

// "sortelo" + the tournament code (without its trailing blank).
std::string eloSortFileName(std::string_view tournamentCode);
// An EloSortRecord: the record number in 3, the rating in 4, CR LF.
std::string eloSortRecord(int record, int rating);

// The 46-character row of a GroupSizeRecord (NULs past the end of `record`).
std::string groupSizeRow(std::string_view record);
// The three sizes of the slice of `rounds` (5..8) in a row; zeros for 3, 4
// or another number.
std::array<int, 3> sliceSizes(std::string_view row, int rounds);

}  // namespace setup

#endif  // SORVENTI_SETUP_RATING_GROUPS_H_
