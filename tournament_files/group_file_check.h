// Group files the programs cannot trust: a player file or round file cut
// short (a copy stopped half-way, a damaged disk), or a player record of
// the right length whose numbers are not numbers (NULs, a file changed by
// hand).
//
// A record past a file's end reads as NULs, so a short player file would be
// paired or posted as if its missing records were players, and the file
// would grow again when they are written; a damaged record would be paired
// or posted as a player too. The pairing programs and the round program's
// closing check the group's two files first and, when one cannot be
// trusted, write nothing and say which file it is.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_FILE_CHECK_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_FILE_CHECK_H_

#include <string>
#include <vector>

#include "platform/files.h"
#include "tournament_files/group_files.h"

namespace tournament_files {

// The name of the first of the open group's files that is short: the player
// file with fewer than `players` records, or the round file with fewer than
// `round_records`; "" when both are whole (or not open).
std::string shortGroupFile(const tournament_files::GroupFiles& gf, int players,
                           int round_records);

// The message-line text (code page 437) for a short file.
std::string shortGroupFileMessage(const std::string& file_name);

// The name of the open player file when one of its records 1 to `players`
// is damaged: a NUL among its entry, slots and summary, or other than a
// number where they hold numbers (the entry number; a slot's opponent,
// which may also be "RIT" or blank, and its points, also "-" or blank; the
// summary's counts, points and rating). "" when every record is sound.
std::string damagedPlayerFile(const tournament_files::GroupFiles& gf,
                              int players);

// The message-line text (code page 437) for a damaged file.
std::string damagedGroupFileMessage(const std::string& file_name);

// The message-line text (code page 437) for the first of `names` missing
// from the working directory, "" when all are there: the pairing programs
// open the files they pair from without making them.
std::string missingFileMessage(const platform::WorkDir& dir,
                               const std::vector<std::string>& names);

// The message-line text (code page 437) for the group file that the last
// gf.openCategoryFiles() found missing, "" when it found both.
std::string missingGroupFileMessage(const tournament_files::GroupFiles& gf);

// Both checks, the short file first: the message-line text, "" when the
// group's files can be trusted.
std::string untrustedGroupFileMessage(const tournament_files::GroupFiles& gf,
                                      int players, int round_records);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_FILE_CHECK_H_
