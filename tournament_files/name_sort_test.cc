#include "tournament_files/name_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace tournament_files {
namespace {

TEST(NameSortTest, KeysCompareByCodePageValue) {
  // The blank before digits, digits before capitals, capitals before
  // lower-case letters, and those before accented letters (code page 437
  // values above 127).
  const std::string ordered[] = {" ",
                                 "1",
                                 "9",
                                 "A",
                                 "ROS",
                                 "ROS A",
                                 "ROSA",
                                 "Z",
                                 "a",
                                 "z",
                                 platform::cp437("è"),
                                 platform::cp437("ò")};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_TRUE(keyBefore(ordered[i], ordered[i + 1])) << i;
    EXPECT_FALSE(keyBefore(ordered[i + 1], ordered[i])) << i;
  }
  EXPECT_FALSE(keyBefore("ROSA", "ROSA"));
}

TEST(NameSortTest, EqualKeysKeepTheOrderTheExchangesGive) {
  std::vector<NameSortEntry> entries = {{1, "B"}, {2, "B"}, {3, "A"}, {4, "C"}};
  exchangeSort(entries);
  std::vector<int> records;
  for (const NameSortEntry& e : entries) records.push_back(e.record);
  // Record 3 goes first by exchanging with record 1, which leaves record 2
  // ahead of record 1.
  EXPECT_EQ(records, (std::vector<int>{3, 2, 1, 4}));
}

TEST(NameSortTest, BlankFileIsTwoHundredRecordsOfBlanks) {
  std::string blank;
  for (int r = 0; r < 200; ++r) blank += "   \r\n";
  EXPECT_EQ(blankNameSortFile(), blank);
  EXPECT_EQ(nameSortFileName(".AB "), "sortnom.AB");
}

}  // namespace
}  // namespace tournament_files
