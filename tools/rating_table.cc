/*
 * Converts the published text of expected scores into the fixed-width rating table in two steps.
 * The parser accepts only ranges that start at 0 and join without gap or overlap, and keeps scores
 * as whole hundredths, so no rounding enters. The builder then writes one record per range with
 * doubled scores and fills the remaining records. Both steps report failure through an empty
 * result and a text in `error`, which they leave untouched on success.
 */
#include "tools/rating_table.h"

#include <cstdlib>
#include <sstream>

#include "platform/text.h"

namespace tools {

namespace {

// "0.51" -> 51; -1 when the text is not a score with at most two decimals.
int hundredthsOf(const std::string& text) {
  int whole = 0, frac = 0, frac_digits = 0;
  size_t i = 0;
  bool any = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i] - '0');
    ++i;
    any = true;
    // Stopping here also keeps a long run of digits from overflowing.
    if (whole > 1) return -1;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (++frac_digits > 2) return -1;
      frac = frac * 10 + (text[i] - '0');
      ++i;
      any = true;
    }
  }
  // Refuses text without a digit, such as ".", and anything left over after the number.
  if (!any || i != text.size()) return -1;
  // A single decimal counts tenths: "0.5" gives 5 here and must become 50.
  if (frac_digits == 1) frac *= 10;
  int value = whole * 100 + frac;
  return value > 100 ? -1 : value;
}

bool wholeNumber(const std::string& text, int* value) {
  // Six digits at most always fit an int. Signs are refused too, so a written "-1" cannot pass for
  // the open end.
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  *value = std::atoi(text.c_str());
  return true;
}

}  // namespace

std::optional<std::vector<PublishedRange>> parsePublishedTable(
    std::string_view text, std::string* error) {
  std::vector<PublishedRange> ranges;
  std::istringstream in{std::string(text)};
  std::string line;
  int line_number = 0;
  int next_low = 0;
  bool open_end = false;
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = platform::trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::istringstream fields(trimmed);
    std::string low, high, h, l, extra;
    fields >> low >> high >> h >> l;
    PublishedRange range;
    // The line must have exactly four fields: `l` stays empty when one is missing, and a fifth one
    // is refused.
    bool ok = !l.empty() && !(fields >> extra) && wholeNumber(low, &range.low);
    if (ok) {
      if (high == "inf") {
        range.high = -1;
      } else {
        ok = wholeNumber(high, &range.high) && range.high >= range.low;
      }
    }
    if (ok) {
      range.higherHundredths = hundredthsOf(h);
      range.lowerHundredths = hundredthsOf(l);
      ok = range.higherHundredths >= 0 && range.lowerHundredths >= 0;
    }
    if (!ok) {
      *error = "line " + std::to_string(line_number) + " does not read";
      return std::nullopt;
    }
    // After "0 3" the next range must start at 4. The open range has high -1, which would make 0
    // the next start, so `open_end` is needed to refuse a range after it.
    if (open_end || range.low != next_low) {
      *error = "line " + std::to_string(line_number) +
               " does not follow the range before it";
      return std::nullopt;
    }
    open_end = range.high < 0;
    next_low = range.high + 1;
    ranges.push_back(range);
  }
  if (ranges.empty()) {
    *error = "no ranges";
    return std::nullopt;
  }
  return ranges;
}

std::string scoreField(int doubled_hundredths) {
  return std::to_string(doubled_hundredths / 100) + "." +
         platform::padLeft(std::to_string(doubled_hundredths % 100), 2, '0');
}

std::optional<std::string> buildRatingTable(
    const std::vector<PublishedRange>& ranges, std::string* error) {
  const int count = static_cast<int>(ranges.size());
  // The empty case must be tested first, because front() and back() need an element. The last test
  // leaves at least one point of difference for each filling record, so that their thresholds can
  // rise strictly.
  if (count == 0 || count > kRatingTableRecords || ranges.front().low != 0 ||
      ranges.back().low >
          kLargestRatingDifference - (kRatingTableRecords - count)) {
    *error = "the ranges do not fit into the table";
    return std::nullopt;
  }
  auto record = [](int threshold, int higher, int lower) {
    return platform::padLeft(std::to_string(threshold), kRatingFieldWidth) +
           scoreField(2 * higher) + scoreField(2 * lower);
  };
  std::string table;
  for (const PublishedRange& range : ranges) {
    table += record(range.low, range.higherHundredths, range.lowerHundredths);
  }
  // The records after the published ranges repeat the last range's scores
  // at thresholds spread evenly up to the largest difference, so the search
  // of the rating run always finds its record.
  const PublishedRange& last = ranges.back();
  const int fill = kRatingTableRecords - count;
  // With 51 ranges and a last low of 736, 50 records remain, with thresholds 921, 1106 and so on
  // up to 9999. With no records left over the loop does not run, so nothing is divided by zero.
  for (int k = 1; k <= fill; ++k) {
    int threshold =
        last.low +
        static_cast<int>(
            static_cast<long>(kLargestRatingDifference - last.low) * k / fill);
    table += record(threshold, last.higherHundredths, last.lowerHundredths);
  }
  return table;
}

}  // namespace tools
