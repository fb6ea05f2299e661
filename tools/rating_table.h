// The rating table "elotar" shipped with the installation.
//
// The round program's rating run looks up the expected score of every rated
// game in "elotar" by the absolute rating difference of the two players. The
// table is made from the published conversion of a rating difference into an
// expected score (ranges of differences, each with the expected score of the
// higher and of the lower rated player on the 1 / 0.5 / 0 scale), doubled to
// the 2 / 1 / 0 points of draughts.
//
// The layout of "elotar" is in tournament_files/rating_table_format.h: the
// published ranges give the first records (one per range, threshold = the
// range's lowest difference); the records after them repeat the last range's
// scores at rising thresholds up to 9999.
#ifndef SORVENTI_TOOLS_RATING_TABLE_H_
#define SORVENTI_TOOLS_RATING_TABLE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tournament_files/rating_table_format.h"

namespace tools {

using tournament_files::kLargestRatingDifference;
using tournament_files::kRatingFieldWidth;
using tournament_files::kRatingHigherOffset;
using tournament_files::kRatingLowerOffset;
using tournament_files::kRatingTableRecordLength;
using tournament_files::kRatingTableRecords;
using tournament_files::kRatingThresholdOffset;

// One range of the published table, scores on the 1 / 0.5 / 0 scale in
// hundredths (0.51 is 51). `high` is -1 for the open last range ("inf").
struct PublishedRange {
  int low = 0;
  int high = 0;
  int higherHundredths = 0;
  int lowerHundredths = 0;
};

// Reads the published table's text: lines "low high H L", "#" comments and
// blank lines skipped. Empty with `error` set when a line does not read, the
// ranges do not start at 0, leave a gap or overlap, or a score is outside
// 0 to 1.
std::optional<std::vector<PublishedRange>> parsePublishedTable(
    std::string_view text, std::string* error);

// The 101 records of "elotar" (1212 bytes) for the published ranges. Empty
// with `error` set when the ranges are more than the table can hold.
std::optional<std::string> buildRatingTable(
    const std::vector<PublishedRange>& ranges, std::string* error);

// Doubled score in hundredths as the 4-character field: 102 -> "1.02",
// 98 -> "0.98", 200 -> "2.00".
std::string scoreField(int doubled_hundredths);

}  // namespace tools

#endif  // SORVENTI_TOOLS_RATING_TABLE_H_
