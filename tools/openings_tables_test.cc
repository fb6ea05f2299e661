/*
 * Compares the openings files in the data folder with freshly built tables, then checks the record
 * layout on two handmade openings and the range of every shipped value. After a change to the
 * built-in openings the data files must be written again, or the first test fails.
 */
#include "tools/openings_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tournament_files/openings_format.h"

namespace tools {
namespace {

// A file that cannot be opened gives no bytes, so it shows up as a difference in the comparison.
std::string readShipped(const std::string& name) {
  std::ifstream in(std::string(SORVENTI_SOURCE_DIR) + "/data/" + name,
                   std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(OpeningsTablesTest, ShippedFilesAreTheGeneratedOnes) {
  const auto tables = shippedOpeningsTables();
  ASSERT_EQ(tables.size(), 2u);
  for (const auto& [name, bytes] : tables) {
    EXPECT_EQ(readShipped(name), bytes) << name;
  }
}

TEST(OpeningsTablesTest, RecordsHaveTheTableLayout) {
  const std::string bytes = buildOpeningsTable(
      {{21, 17, 10, 14, 17, 13, 3}, {9, 13, 1, 5, 32, 28, 12}});
  EXPECT_EQ(bytes,
            "211710141713 3"
            " 913 1 5322812");
  EXPECT_EQ(tournament_files::formatOpening(bytes.substr(14, 14)),
            " 9-13* 1- 5*32-28 V.12");
}

TEST(OpeningsTablesTest, EveryShippedOpeningUsesBoardSquares) {
  for (const auto& [name, bytes] : shippedOpeningsTables()) {
    ASSERT_EQ(bytes.size() % tournament_files::kOpeningRecordLength, 0u)
        << name;
    for (size_t at = 0; at < bytes.size(); at += 2) {
      // stoi skips the leading blank of a one-digit field, so " 9" reads as 9.
      const int value = std::stoi(bytes.substr(at, 2));
      const bool advantage = (at % 14) == 12;
      EXPECT_TRUE(advantage ? value <= 99 : value >= 1 && value <= 32)
          << name << " at " << at;
    }
  }
}

}  // namespace
}  // namespace tools
