// The tournament code and the names of the tournament's files.
//
// A tournament is known by its code: a full stop and 2 or 3 capitals or
// digits (".AB1", ".AB"), stored left-justified in 4 characters (".AB ").
// Every tournament file is a literal prefix and the code run together
// ("NOMI" + ".AB1" = "NOMI.AB1"). File names are made without the code's
// trailing blank ("NOMI.AB", not "NOMI.AB "), as the old file system did.
//
// A stored code is checked before it becomes part of a file name: anything
// else than "." + 2 or 3 of A-Z0-9 (then blanks up to 4) could name a path or
// a wildcard, and means that no tournament is open. Four blanks, and the NULs
// of a record never written, are the usual forms of "no tournament".
#ifndef SORVENTI_TOURNAMENT_FILES_TOURNAMENT_CODE_H_
#define SORVENTI_TOURNAMENT_FILES_TOURNAMENT_CODE_H_

#include <string>
#include <string_view>

namespace tournament_files {

// Stored width of a tournament code.
inline constexpr int kTournamentCodeWidth = 4;

// True when the first 4 characters of `stored4` are "." + 2 or 3 of A-Z0-9,
// followed by blanks up to 4 characters. A shorter text is padded with blanks
// first (so ".AB" is valid), a longer one is judged by its first 4.
bool isValidTournamentCode(std::string_view stored4);

// The code as stored: `code` left-justified into 4 characters.
std::string storedTournamentCode(std::string_view code);

// `prefix` + `code` without the code's trailing blanks: ("NOMI", ".AB ")
// gives "NOMI.AB". The caller checks the code first (isValidTournamentCode).
std::string tournamentFileName(std::string_view prefix, std::string_view code);

// True when `prefix` is a group's file prefix as the set-up writes it: "T"
// followed by 4 of A-Z0-9 ("TMAES", "T1SER"). Any other prefix read from a
// damaged data file never becomes a file name.
bool isValidCategoryPrefix(std::string_view prefix);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_TOURNAMENT_CODE_H_
