// The openings tables shipped with the installation: invented openings of
// Italian draughts, written in the layout the corrections program reads
// (tournament_files/openings_format.h), so that the openings views have
// something to show until a federation supplies its own tables.
#ifndef SORVENTI_TOOLS_OPENINGS_TABLES_H_
#define SORVENTI_TOOLS_OPENINGS_TABLES_H_

#include <map>
#include <string>
#include <vector>

namespace tools {

// One opening: White's first move, Black's reply, White's second move (each
// from square and to square, 1 to 32) and its advantage value (0 to 99).
struct Opening {
  int whiteFrom, whiteTo;
  int blackFrom, blackTo;
  int secondFrom, secondTo;
  int advantage;
};

// The 14-byte records of a table, one per opening, no line ends.
std::string buildOpeningsTable(const std::vector<Opening>& openings);

// The shipped tables by file name ("DAMAAPE1.TAB", "DAMAAPE2.TAB").
std::map<std::string, std::string> shippedOpeningsTables();

}  // namespace tools

#endif  // SORVENTI_TOOLS_OPENINGS_TABLES_H_
