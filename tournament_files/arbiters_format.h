// The officials' file "ARBITRI" + code, written by the set-up program and
// read by the round and corrections programs.
//
// One line: place, competition number, director and four arbiters, the
// seven items joined by "," and ended by CR LF:
//   "VALLEROSSA,123,ROSSI,BIANCHI,VERDI,,\r\n"
// No item holds a comma (it would split the item in two). A file that is
// missing or holds fewer items reads as empty items; a CR or LF ends the
// line, items past the seventh are not read.
#ifndef SORVENTI_TOURNAMENT_FILES_ARBITERS_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_ARBITERS_FORMAT_H_

#include <array>
#include <string>
#include <string_view>

namespace tournament_files {

// The officials: place, competition number, director and four arbiters.
struct TournamentArbiters {
  std::string arbPlace;
  std::string arbMatchNumber;
  std::string arbDirector;
  std::array<std::string, 4> arbReferees;
};

// The officials' line as the file holds it.
std::string arbitersLine(const TournamentArbiters& arbiters);
// The items of a file's first line (a missing file given as "").
TournamentArbiters parseArbiters(std::string_view fileBytes);
// "ARBITRI" + the tournament code (without trailing blanks).
std::string arbitersFileName(std::string_view tournamentCode);
// The message-line text (code page 437) when the file is missing and the
// officials are shown empty.
std::string missingArbitersText(std::string_view fileName);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_ARBITERS_FORMAT_H_
