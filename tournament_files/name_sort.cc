/*
 * Orders player entries in memory by the raw bytes of their keys, and supplies the name and blank
 * contents of the work file.
 */
#include "tournament_files/name_sort.h"

#include <algorithm>
#include <utility>

#include "tournament_files/tournament_code.h"

namespace tournament_files {

bool keyBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Where char is signed, accented letters above 127 would otherwise compare as negative and
        // sort before the blank.
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
}

void exchangeSort(std::vector<NameSortEntry>& entries) {
  const size_t n = entries.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Equal keys are not exchanged directly, but a smaller key can carry one past another: B1,
      // B2, A3 becomes A3, B2, B1. A stable sort would list them differently.
      if (keyBefore(entries[j].key, entries[i].key)) {
        std::swap(entries[i], entries[j]);
      }
    }
  }
}

std::string nameSortFileName(std::string_view tournamentCode) {
  return tournamentFileName(kNameSortPrefix, tournamentCode);
}

std::string blankNameSortFile() {
  std::string blank;
  for (int r = 0; r < kNameSortRecords; ++r) blank += kBlankNameSortRecord;
  return blank;
}

}  // namespace tournament_files
