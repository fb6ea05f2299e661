/*
 * Compares the record counts of a group's open files with the counts the caller expects, and words
 * the warning for a short file.
 */
#include "tournament_files/group_file_check.h"

#include "platform/text.h"

namespace tournament_files {

std::string shortGroupFile(const GroupFiles& gf, int players,
                           int round_records) {
  // A closed file is skipped.
  if (gf.playerFile && gf.playerFile->recordCount() < players) {
    return gf.playerFile->name();
  }
  if (gf.roundFile && gf.roundFile->recordCount() < round_records) {
    return gf.roundFile->name();
  }
  return "";
}

std::string shortGroupFileMessage(const std::string& file_name) {
  return "* FILE " + platform::upper(file_name) +
         " INCOMPLETO - CONTROLLARE !!! *";
}

}  // namespace tournament_files
