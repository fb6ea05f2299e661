// The prints of the round program that stand on the standings: the prints
// menu and the closing of the tournament (the rating run is in
// rating_run.h).
#ifndef SORVENTI_ROUNDS_PRINTS_H_
#define SORVENTI_ROUNDS_PRINTS_H_

namespace rounds {

class Calmiret;

// Main-menu item 6 "STAMPA TAB/CLAS/PUNTEGGI ": standings, crosstable,
// progressive scores and pairings report.
void runPrintsMenu(Calmiret& calmiret);
// After the last round is closed: the offer of the rating run, then of the
// closing prints (standings, progressive scores, pairings report) on the
// printer.
void runTournamentEnd(Calmiret& calmiret);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_PRINTS_H_
