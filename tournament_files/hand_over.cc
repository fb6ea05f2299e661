/*
 * Closes the group's and the tournament's files, then replaces the running program.
 */
#include "tournament_files/hand_over.h"

namespace tournament_files {

void handOver(platform::Platform& platform, TournamentFiles& tournament,
              GroupFiles& group, std::string_view program) {
  group.closeCategoryFiles();
  tournament.closeAll();
  // Control does not come back from here, so the closing must come first.
  platform.replaceWith(program);
}

}  // namespace tournament_files
