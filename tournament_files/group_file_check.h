// Group files the programs cannot trust: a player file or round file cut
// short (a copy stopped half-way, a damaged disk).
//
// A record past a file's end reads as NULs, so a short player file would be
// paired or posted as if its missing records were players, and the file
// would grow again when they are written. The pairing programs and the
// round program's closing check the group's two files first and, when one
// is short, write nothing and say which file it is.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_FILE_CHECK_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_FILE_CHECK_H_

#include <string>

#include "tournament_files/group_files.h"

namespace tournament_files {

// The name of the first of the open group's files that is short: the player
// file with fewer than `players` records, or the round file with fewer than
// `round_records`; "" when both are whole (or not open).
std::string shortGroupFile(const tournament_files::GroupFiles& gf, int players,
                           int round_records);

// The message-line text (code page 437) for a short file.
std::string shortGroupFileMessage(const std::string& file_name);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_FILE_CHECK_H_
