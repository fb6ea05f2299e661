// Writes the shipped openings tables into a folder (default: data).
//
//   openings_tables [FOLDER]
#include <iostream>
#include <string>

#include "platform/files.h"
#include "tools/openings_tables.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "data";
  platform::WorkDir dir(folder, "");
  for (const auto& [name, bytes] : tools::shippedOpeningsTables()) {
    if (!dir.writeFileAtomic(name, bytes)) {
      std::cerr << "openings_tables: cannot write " << name << " in " << folder
                << "\n";
      return 1;
    }
  }
  return 0;
}
