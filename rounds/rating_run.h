// The round program's rating run: the new rating of every player of the
// group computed from the standings, written into his player and entry
// records and listed on the screen or the printer; and main-menu item 8
// that leads to it.
#ifndef SORVENTI_ROUNDS_RATING_RUN_H_
#define SORVENTI_ROUNDS_RATING_RUN_H_

namespace rounds {

class Calmiret;

// Main-menu item 8 "REGISTRA RISULTATI PER ELO": the optional registration
// of the current round's results, then the offer of the rating run.
void runRatingMenu(Calmiret& calmiret);
// The rating run: the variant question, the new rating of every player of
// the group written into his player record and his entry record, and the
// list on the screen or the printer. Refused, with a message and nothing
// written, when the rating table "elotar" is missing or not sound.
void runRatingCalculation(Calmiret& calmiret);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_RATING_RUN_H_
