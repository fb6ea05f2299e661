// Writes the all-play-all schedules into a folder (default: data) from the
// published round-robin tables.
//
//   round_robin_schedules [TABLES [FOLDER]]
//
// TABLES defaults to data/published/berger-tables.txt (the copy of the
// published tables kept with the shipped data).
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "tools/round_robin_schedules.h"

int main(int argc, char** argv) {
  const std::filesystem::path tables_path =
      argc > 1 ? argv[1] : "data/published/berger-tables.txt";
  const std::string folder = argc > 2 ? argv[2] : "data";
  platform::WorkDir source(tables_path.parent_path().empty()
                               ? std::filesystem::path(".")
                               : tables_path.parent_path(),
                           "");
  auto text = source.readFile(tables_path.filename().string());
  if (!text) {
    std::cerr << "round_robin_schedules: cannot read " << tables_path << "\n";
    return 1;
  }
  auto tables = tools::parseBergerTables(*text);
  auto files = tables ? tools::shippedSchedules(*tables) : std::nullopt;
  if (!files) {
    std::cerr << "round_robin_schedules: " << tables_path
              << " does not hold the round-robin tables of 4 to 10 players\n";
    return 1;
  }
  platform::WorkDir dir(folder, "");
  for (const auto& [name, bytes] : *files) {
    if (!dir.writeFileAtomic(name, bytes)) {
      std::cerr << "round_robin_schedules: cannot write " << name << " in "
                << folder << "\n";
      return 1;
    }
  }
  return 0;
}
