// The prints of the round program that stand on the standings: the prints
// menu, the rating run and the closing of the tournament.
#ifndef SORVENTI_ROUNDS_PRINTS_H_
#define SORVENTI_ROUNDS_PRINTS_H_

namespace rounds {

class Calmiret;

// Main-menu item 6 "STAMPA TAB/CLAS/PUNTEGGI ": standings, crosstable,
// progressive scores and pairings report.
void runPrintsMenu(Calmiret& calmiret);
// Main-menu item 8 "REGISTRA RISULTATI PER ELO": the rating run.
void runRatingMenu(Calmiret& calmiret);
// After the last round is closed: the rating run and the closing prints,
// with the printer already chosen.
void runTournamentEnd(Calmiret& calmiret);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_PRINTS_H_
