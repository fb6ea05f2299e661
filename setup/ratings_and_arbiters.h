// Two main-menu items of the set-up program that deal with the people around
// a tournament: the return of the players' new ratings into the national
// archive "dmgioc.naz", and the officials' file "ARBITRI" + code.
//
// The ratings return finds each player of "NOMI" + code who has a card
// number and a new rating by card number, reading the archive to its end,
// changes only bytes 61-64 of the member's record, and replaces the archive
// whole through a temporary file, so an interruption leaves it as it was.
// The archive's previous state is kept as its newest backup generation, and
// an open work copy of the archive program gets the same ratings.
//
// The officials' file's line is laid out in tournament_files/arbiters_format.h.
#ifndef SORVENTI_SETUP_RATINGS_AND_ARBITERS_H_
#define SORVENTI_SETUP_RATINGS_AND_ARBITERS_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "archive_files/archive_files.h"
#include "tournament_files/arbiters_format.h"

namespace setup {

class Borventa;

// The officials of "ARBITRI" + code; empty items when the file is missing.
// Every save writes all seven items, so the file always holds the officials
// last entered: an entry that ends early keeps the file's other items.
tournament_files::TournamentArbiters readArbitersFile(Borventa& borventa);
// Replaces "ARBITRI" + code with `arbiters` (through a temporary file). A
// disk that refuses it ends the program with its failure line.
void writeArbiters(Borventa& borventa,
                   const tournament_files::TournamentArbiters& arbiters);
// The officials' dialogue: enter all, or read the file and correct one item.
void editArbiters(Borventa& borventa);

// Main-menu item 7: asks first (N the default), showing the groups whose
// last round is not closed or that had no rating run ("TORNEO NON
// CONCLUSO"); on S every player of "NOMI" + code with a card number and a
// new rating (both not 0) goes into "dmgioc.naz" (a card not found shows
// "numero di tessera >" + card + "<non trovato!" on the error line), the old
// archive kept as the newest of its backups when a rating changes, and into
// the archive program's work copy when there is one; how many ratings were
// written is shown at the end.
void registerEloAfterTournament(Borventa& borventa);

}  // namespace setup

#endif  // SORVENTI_SETUP_RATINGS_AND_ARBITERS_H_
