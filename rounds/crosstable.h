// The crosstable of pairings, the progressive scores and the pairings
// report "A B B I N A M E N T I" with the arbiters' signature block, and the
// one-key print sub-menu of main-menu item 6 that offers them with the
// standings. Everything here only reads the tournament files.
//
// The printed forms are built as bytes (checked byte for byte in the tests)
// and then sent to the printer.
#ifndef SORVENTI_ROUNDS_CROSSTABLE_H_
#define SORVENTI_ROUNDS_CROSSTABLE_H_

#include <array>
#include <string>
#include <vector>

#include "rounds/standings.h"

namespace rounds {

class Calmiret;

// The ids of the last boards of rounds 1..t, one a round (0 for none): the
// black of the last real board, and (odd and mixed groups) the white of the
// last board, the bye board.
struct LastBoardIds {
  std::vector<int> black;
  std::vector<int> white;
};
LastBoardIds collectLastBoardPlayers(const GroupRecords& g);
// Round t is closed (its results posted into the players' slots).
bool isCurrentRoundClosed(const GroupRecords& g);

// Player i's progressive cells of rounds 1..t: the running total in 2 and
// a mark ("■" black of the last real board, "R" white of the bye board);
// round t's cell is blank while it is not `closed`. `spaced`: a blank
// before each cell (the printer). `report`: the pairings report's form (no
// "R").
std::string buildProgressiveCells(const GroupRecords& g, int i,
                                  const LastBoardIds& ids, bool closed,
                                  bool spaced, bool report = false);
// Player i's pairing cells of rounds 1..t: the last 2 characters of the
// opponent, "■" unless the colour is "N", a blank.
std::string pairingCells(const GroupRecords& g, int i);

// The printed progressive scores (without the tournament heading).
// `printerChoice`: the last screen/printer answer was the printer.
std::string progressiveScoresBytes(const GroupRecords& g, bool printerChoice);
// The printed pairings report up to the arbiters block, normal or compact.
std::string pairingsReportBytes(const GroupRecords& g, bool compact,
                                bool printerChoice);

struct Officials {
  std::string place, competitionNumber, director;
  std::array<std::string, 4> arbiters;
};
// The arbiters block; "NAZIONALE " when the current-round digit is "8".
std::string arbitersBlockBytes(const Officials& o, char currentRoundDigit);

// Main-menu item 6.
void printTablesMenu(Calmiret& c);
// Also used by the closing of the last round.
void printProgressiveScores(Calmiret& c);
void printPairingsReport(Calmiret& c);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_CROSSTABLE_H_
