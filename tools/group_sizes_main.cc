// group_sizes: writes the shipped group-size table "DOVEZAR.ELO" into a
// folder (default: data).
//
//   group_sizes [FOLDER]
#include <iostream>
#include <string>

#include "platform/files.h"
#include "tools/group_sizes.h"
#include "tournament_files/group_size_format.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "data";
  platform::WorkDir target(folder, "");
  if (!target.writeFileAtomic(
          std::string(tournament_files::kGroupSizeTableName),
          tools::buildGroupSizeTable())) {
    std::cerr << "group_sizes: cannot write DOVEZAR.ELO in " << folder << "\n";
    return 1;
  }
  return 0;
}
