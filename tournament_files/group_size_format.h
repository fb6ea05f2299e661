// Layout of the group-size table "DOVEZAR.ELO": outside data shipped with
// the installation (tools/group_sizes makes it), read by the set-up program
// to propose the sizes of its rating groups, written by no program.
//
// 200 records of 51 bytes, numbered from 1; record m is the row for m rated
// players:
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
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_SIZE_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_SIZE_FORMAT_H_

#include <array>
#include <string>
#include <string_view>

namespace tournament_files {

inline constexpr std::string_view kGroupSizeTableName = "DOVEZAR.ELO";
inline constexpr int kGroupSizeRecordLength = 51;
inline constexpr int kGroupSizeCountWidth = 3;  // positions 1-3, not read
inline constexpr int kGroupSizeRowOffset = 3;   // file positions 4-49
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

// 1-based row position where the slice of `rounds` (3..8) starts; 0 for
// another number.
inline constexpr int sliceStart(int rounds) {
  constexpr int kStarts[] = {3, 12, 4, 15, 26, 37};
  return rounds >= kFewestEloRounds && rounds <= kMostEloRounds
             ? kStarts[rounds - kFewestEloRounds]
             : 0;
}

// The 46-character row of a record (NULs past the end of `record`).
std::string groupSizeRow(std::string_view record);
// The three sizes of the slice of `rounds` (5..8) in a row; zeros for 3, 4
// or another number.
std::array<int, 3> sliceSizes(std::string_view row, int rounds);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_SIZE_FORMAT_H_
