/*
 * Reads the group-size table in two steps: groupSizeRow cuts the row out of a record, then
 * sliceSizes takes three numbers from it.
 */
#include "tournament_files/group_size_format.h"

#include "platform/text.h"
#include "tournament_files/record_text.h"

namespace tournament_files {

std::string groupSizeRow(std::string_view record) {
  return fieldAt(record, kGroupSizeRowOffset, kGroupSizeRowWidth);
}

std::array<int, 3> sliceSizes(std::string_view row, int rounds) {
  std::array<int, 3> sizes{};
  if (rounds < kFirstSizedRounds || rounds > kMostEloRounds) return sizes;
  // For 7 rounds the slice starts at offset 25, with sizes at 25, 28 and 31.
  const int start = sliceStart(rounds) - 1;
  for (size_t k = 0; k < sizes.size(); ++k)
    sizes[k] = platform::intOf(
        fieldAt(row, start + kSliceSizeOffsets[k], kSliceSizeWidth));
  return sizes;
}

}  // namespace tournament_files
