// The hand-over from a program that has a tournament and a group open to
// another program of the suite: the group's files and the tournament's files
// are closed (so the next program opens them afresh and sees every record
// written), then the other program starts in place of this one.
#ifndef SORVENTI_TOURNAMENT_FILES_HAND_OVER_H_
#define SORVENTI_TOURNAMENT_FILES_HAND_OVER_H_

#include <string_view>

#include "platform/platform.h"
#include "tournament_files/group_files.h"
#include "tournament_files/tournament_files.h"

namespace tournament_files {

// Closes `group`'s files, then every file of `tournament`, then replaces the
// running program with `program` (lower case). Nothing comes back: the
// replacement throws platform::ProgramReplaced, and a program that does not
// exist is the "File non trovato" run-time failure, raised with the files
// already closed.
[[noreturn]] void handOver(platform::Platform& platform,
                           TournamentFiles& tournament, GroupFiles& group,
                           std::string_view program);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_HAND_OVER_H_
