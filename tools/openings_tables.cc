/*
 * Turns lists of draughts openings held in memory into fixed-width records and pairs the two
 * resulting byte strings with their file names. An opening starts as a blank record, and its seven
 * values are then written over the blanks at the offsets of the shared format. The records are
 * joined with nothing between them, so a reader finds an opening only by its position and all
 * records must have the same length.
 */
#include "tools/openings_tables.h"

#include "platform/text.h"
#include "tournament_files/openings_format.h"

namespace tools {
namespace {

// Invented for the shipped tables: plausible first moves on the 32 dark
// squares, not taken from any published collection.
const std::vector<Opening> kTable1 = {
    {21, 17, 10, 14, 17, 13, 3}, {22, 18, 12, 16, 18, 15, 2},
    {23, 19, 11, 15, 19, 14, 4}, {24, 20, 9, 13, 20, 16, 1},
    {21, 18, 10, 13, 18, 14, 5}, {22, 19, 12, 15, 19, 16, 2},
    {23, 20, 11, 14, 20, 15, 3}, {21, 17, 9, 14, 17, 12, 6},
    {22, 18, 11, 16, 24, 20, 0}, {23, 18, 10, 15, 18, 13, 4},
    {24, 19, 12, 16, 19, 14, 2}, {22, 17, 9, 13, 17, 14, 7},
};
const std::vector<Opening> kTable2 = {
    {21, 18, 12, 15, 18, 14, 2}, {22, 19, 10, 13, 19, 16, 3},
    {23, 20, 9, 14, 20, 16, 1},  {24, 20, 11, 15, 21, 17, 5},
    {22, 18, 9, 13, 23, 19, 4},  {23, 19, 12, 16, 22, 18, 2},
    {21, 17, 11, 14, 17, 13, 6}, {24, 19, 10, 15, 19, 14, 3},
};

// A one-digit value gets a blank in front, so 3 becomes " 3". Values must stay within 0 to 99,
// since a field has two columns.
std::string twoDigits(int value) {
  return platform::padLeft(std::to_string(value), 2);
}

}  // namespace

std::string buildOpeningsTable(const std::vector<Opening>& openings) {
  std::string bytes;
  for (const Opening& o : openings) {
    std::string record(tournament_files::kOpeningRecordLength, ' ');
    // Replaces as many columns as it inserts, so the record keeps its length.
    auto put = [&](int offset, int value) {
      record.replace(static_cast<size_t>(offset),
                     tournament_files::kOpeningFieldWidth, twoDigits(value));
    };
    put(tournament_files::kWhiteFromOffset, o.whiteFrom);
    put(tournament_files::kWhiteToOffset, o.whiteTo);
    put(tournament_files::kBlackFromOffset, o.blackFrom);
    put(tournament_files::kBlackToOffset, o.blackTo);
    put(tournament_files::kSecondFromOffset, o.secondFrom);
    put(tournament_files::kSecondToOffset, o.secondTo);
    put(tournament_files::kAdvantageOffset, o.advantage);
    bytes += record;
  }
  return bytes;
}

std::map<std::string, std::string> shippedOpeningsTables() {
  return {{tournament_files::openingsTableFileName("1"),
           buildOpeningsTable(kTable1)},
          {tournament_files::openingsTableFileName("2"),
           buildOpeningsTable(kTable2)}};
}

}  // namespace tools
