// rating_table: writes the shipped rating table "elotar" into a folder
// (default: data) from the published expected-score table (default:
// data/published/expected-score-table.txt).
//
//   rating_table [PUBLISHED_TABLE [FOLDER]]
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "tools/rating_table.h"

// Reads the published text, parses it, builds the table and only then writes it, so an input that
// fails on the way leaves the existing "elotar" as it was. Each failure ends with a message and
// exit code 1. The default paths are relative, so they depend on the folder the program is started
// from.
int main(int argc, char** argv) {
  const std::filesystem::path published =
      argc > 1 ? argv[1] : "data/published/expected-score-table.txt";
  const std::string folder = argc > 2 ? argv[2] : "data";
  // A bare file name has an empty parent path, so the current folder stands in for it.
  platform::WorkDir source(published.parent_path().empty()
                               ? std::filesystem::path(".")
                               : published.parent_path(),
                           "");
  auto text = source.readFile(published.filename().string());
  if (!text) {
    std::cerr << "rating_table: cannot read " << published << "\n";
    return 1;
  }
  std::string error;
  auto ranges = tools::parsePublishedTable(*text, &error);
  if (!ranges) {
    std::cerr << "rating_table: " << published << ": " << error << "\n";
    return 1;
  }
  auto table = tools::buildRatingTable(*ranges, &error);
  if (!table) {
    std::cerr << "rating_table: " << error << "\n";
    return 1;
  }
  platform::WorkDir target(folder, "");
  if (!target.writeFileAtomic("elotar", *table)) {
    std::cerr << "rating_table: cannot write elotar in " << folder << "\n";
    return 1;
  }
  return 0;
}
