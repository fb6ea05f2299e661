/*
 * Checks the shipped rating table from three sides: it must equal the table built from the
 * published text, have the form the rating run needs, and give the published scores doubled when
 * searched as that run searches it. The remaining tests feed the parser damaged texts and check
 * the score field. The published text and the shipped table are both read from the source tree, so
 * changing one without the other fails the first test.
 */
#include "tools/rating_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/text.h"

namespace tools {
namespace {

const char kPublishedDir[] = SORVENTI_SOURCE_DIR "/data/published";

// A missing file is reported here and then read as empty text, which the parser refuses with "no
// ranges".
std::string publishedText() {
  platform::WorkDir dir(kPublishedDir, "");
  auto text = dir.readFile("expected-score-table.txt");
  EXPECT_TRUE(text.has_value());
  return text.value_or("");
}

std::string shippedTable() {
  platform::WorkDir dir(SORVENTI_SOURCE_DIR "/data", "");
  auto bytes = dir.readFile("elotar");
  EXPECT_TRUE(bytes.has_value()) << "data/elotar is missing";
  return bytes.value_or("");
}

// The search of the rating run: the record of the largest threshold not
// above the difference; field 2 for the higher rated player, 3 for the lower.
struct Looked {
  // -1 is no possible score, so it marks a difference for which no record was found.
  double higher = -1, lower = -1;
};
Looked lookUp(const std::string& table, int difference) {
  Looked found;
  for (int k = 1; k <= kRatingTableRecords; ++k) {
    std::string rec = table.substr((k - 1) * kRatingTableRecordLength,
                                   kRatingTableRecordLength);
    int threshold = platform::intOf(rec.substr(kRatingThresholdOffset, 4));
    // Stops at the first threshold that reaches the difference. If record 2 has threshold 4, a
    // difference of 4 takes record 2, while 3 steps back to record 1.
    if (difference <= threshold) {
      int chosen = difference == threshold ? k : k - 1;
      // Only a difference below the first threshold gets here, since there is no record before the
      // first.
      if (chosen < 1) return found;
      std::string c = table.substr((chosen - 1) * kRatingTableRecordLength,
                                   kRatingTableRecordLength);
      found.higher = platform::valOf(c.substr(kRatingHigherOffset, 4));
      found.lower = platform::valOf(c.substr(kRatingLowerOffset, 4));
      return found;
    }
  }
  return found;
}

TEST(RatingTableTest, ShippedTableIsTheGeneratedOne) {
  std::string error;
  auto ranges = parsePublishedTable(publishedText(), &error);
  ASSERT_TRUE(ranges) << error;
  auto table = buildRatingTable(*ranges, &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(shippedTable(), *table)
      << "data/elotar differs from what rating_table makes; run "
         "build/tools/rating_table";
}

TEST(RatingTableTest, MeetsTheRequirementsOfTheRatingRun) {
  const std::string table = shippedTable();
  // Asserted before the loop, because the substr calls below rely on all records being there.
  ASSERT_EQ(table.size(), static_cast<size_t>(kRatingTableRecords *
                                              kRatingTableRecordLength));
  // Starts below 0 so that the first threshold, 0, counts as rising.
  int previous = -1;
  for (int k = 1; k <= kRatingTableRecords; ++k) {
    std::string rec = table.substr((k - 1) * kRatingTableRecordLength,
                                   kRatingTableRecordLength);
    EXPECT_EQ(rec.find('\r'), std::string::npos);
    int threshold = platform::intOf(rec.substr(0, 4));
    if (k == 1) {
      EXPECT_EQ(threshold, 0);
    }
    // Equal thresholds would leave the search with two records for one difference, of which it
    // could reach only the first.
    EXPECT_GT(threshold, previous) << "record " << k;
    previous = threshold;
    // Scores on the 2 / 1 / 0 scale: the two sides add up to one draw.
    EXPECT_NEAR(
        platform::valOf(rec.substr(4, 4)) + platform::valOf(rec.substr(8, 4)),
        2.0, 1e-6)
        << "record " << k;
  }
  EXPECT_EQ(previous, kLargestRatingDifference);
}

// Every border of every published range gives the published scores doubled.
TEST(RatingTableTest, EveryRangeBorderGivesThePublishedScoresDoubled) {
  std::string error;
  auto ranges = parsePublishedTable(publishedText(), &error);
  ASSERT_TRUE(ranges) << error;
  ASSERT_EQ(ranges->size(), 51u);
  const std::string table = shippedTable();
  for (const PublishedRange& range : *ranges) {
    // The open last range has no upper border, so the largest difference of the table takes its
    // place.
    int high = range.high < 0 ? kLargestRatingDifference : range.high;
    for (int d : {range.low, high}) {
      Looked found = lookUp(table, d);
      // A published 0.51 is held as 51 and must be found as 1.02.
      EXPECT_NEAR(found.higher, range.higherHundredths * 2 / 100.0, 1e-6)
          << "difference " << d;
      EXPECT_NEAR(found.lower, range.lowerHundredths * 2 / 100.0, 1e-6)
          << "difference " << d;
    }
  }
  // A few fixed points of the published table.
  EXPECT_NEAR(lookUp(table, 0).higher, 1.00, 1e-6);
  // Differences 3 and 4 lie on the two sides of a border, as do 735 and 736 below, so a search
  // that is off by one record fails here.
  EXPECT_NEAR(lookUp(table, 4).higher, 1.02, 1e-6);
  EXPECT_NEAR(lookUp(table, 3).lower, 1.00, 1e-6);
  EXPECT_NEAR(lookUp(table, 735).lower, 0.02, 1e-6);
  EXPECT_NEAR(lookUp(table, 736).higher, 2.00, 1e-6);
  EXPECT_NEAR(lookUp(table, 5000).lower, 0.00, 1e-6);
}

TEST(RatingTableTest, RefusesADamagedPublishedTable) {
  struct Case {
    const char* text;
  } cases[] = {
      {""},                                 // no ranges
      {"4 10 0.51 0.49\n"},                 // does not start at 0
      {"0 3 0.50 0.50\n5 10 0.51 0.49\n"},  // gap
      {"0 3 0.50 0.50\n3 10 0.51 0.49\n"},  // overlap
      {"0 3 0.50\n"},                       // a score missing
      {"0 3 1.50 0.50\n"},                  // a score above 1
      {"0 inf 0.50 0.50\n1 2 0.5 0.5\n"},   // a range after the open one
      {"0 x 0.50 0.50\n"},                  // not a number
  };
  for (const Case& c : cases) {
    // A new string for each case, so that a message from an earlier one cannot satisfy the second
    // check.
    std::string error;
    EXPECT_FALSE(parsePublishedTable(c.text, &error)) << c.text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(RatingTableTest, ScoreFields) {
  EXPECT_EQ(scoreField(102), "1.02");
  EXPECT_EQ(scoreField(98), "0.98");
  EXPECT_EQ(scoreField(200), "2.00");
  EXPECT_EQ(scoreField(0), "0.00");
}

}  // namespace
}  // namespace tools
