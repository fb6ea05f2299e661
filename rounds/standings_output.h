// The standings as the arbiter gets them: computed for the chosen group,
// shown on the screen or printed, with the questions that offer the tie
// messages and tie details and the views that show them; and the printed
// tournament heading that the printed tables share.
//
// The printed forms are built as bytes first (so they can be checked byte
// for byte) and then sent to the printer. The tie details printed or shown
// are the comparisons kept by the ranking engine, so they always describe
// the order that was printed or shown.
#ifndef SORVENTI_ROUNDS_STANDINGS_OUTPUT_H_
#define SORVENTI_ROUNDS_STANDINGS_OUTPUT_H_

#include <array>
#include <string>

#include "rounds/standings.h"

namespace rounds {

class Calmiret;

// ESC "E", then the tournament name, the town and "*DATA G/M/A d/m/y*",
// each centred in double width in 80 columns.
std::string tournamentHeadingBytes(const std::string& name,
                                   const std::string& city,
                                   const std::string& dateLine);

// The printed standings (after the tournament heading): category line,
// title, column heads, one line per row, the closing line of "*".
// `names` is the program's table of group names (entries 1-11).
std::string standingsBytes(const GroupRecords& g, const Standings& st,
                           const std::array<std::string, 12>& names);
// The printed tie details of a Swiss or mixed group: the kept comparisons
// with their messages and the two blocks of each pair.
std::string tieDetailsBytes(const GroupRecords& g, const Standings& st);
// The printed all-play-all tie messages.
std::string roundRobinTieMessagesBytes(const Standings& st);

// The records of the group the round program has chosen, for its round t.
GroupRecords loadChosenGroup(Calmiret& c);

// Print sub-menu option "C": screen or printer, then computeStandings.
void runStandings(Calmiret& c);
// Computes, orders and outputs the standings of the chosen group to the
// screen or printer as the last screen/printer answer says.
void computeStandings(Calmiret& c);
// Reads the tournament record and prints its heading.
void printTournamentHeading(Calmiret& c);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_STANDINGS_OUTPUT_H_
