// The prints of the round program that stand on the standings: the prints
// menu, the rating run and the closing of the tournament.
#ifndef SORVENTI_ROUNDS_PRINTS_H_
#define SORVENTI_ROUNDS_PRINTS_H_

namespace rounds {

class Calmiret;

// Main-menu item 6 "STAMPA TAB/CLAS/PUNTEGGI ": standings, crosstable,
// progressive scores and pairings report.
void runPrintsMenu(Calmiret& calmiret);
// Main-menu item 8 "REGISTRA RISULTATI PER ELO": the optional registration
// of the current round's results, then the offer of the rating run.
void runRatingMenu(Calmiret& calmiret);
// After the last round is closed: the offer of the rating run, then of the
// closing prints (standings, progressive scores, pairings report) on the
// printer.
void runTournamentEnd(Calmiret& calmiret);

// The rating run: the variant question, the new rating of every player of
// the group written into his player record and his entry record, and the
// list on the screen or the printer. Refused, with a message and nothing
// written, when the rating table "elotar" is missing or not sound.
void runRatingCalculation(Calmiret& calmiret);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_PRINTS_H_
