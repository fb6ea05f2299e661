// Writes the sample national archive into a folder (default: data).
//
//   sample_archive [FOLDER]
#include <iostream>
#include <string>

#include "platform/files.h"
#include "tools/sample_archive.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "data";
  platform::WorkDir dir(folder, "");
  for (const auto& [name, bytes] : tools::sampleArchiveFiles()) {
    if (!dir.writeFileAtomic(name, bytes)) {
      std::cerr << "sample_archive: cannot write " << name << " in " << folder
                << "\n";
      return 1;
    }
  }
  return 0;
}
