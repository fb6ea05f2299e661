// Two main-menu items of the set-up program that deal with the people around
// a tournament: the return of the players' new ratings into the national
// archive "dmgioc.naz", and the officials' file "ARBITRI" + code.
//
// The ratings return finds each player of "NOMI" + code who has a card
// number and a new rating by card number, reading the archive to its end,
// changes only bytes 61-64 of the member's record, and replaces the archive
// whole through a temporary file, so an interruption leaves it as it was.
//
// The officials' file's line is laid out in tournament_files/arbiters_format.h.
#ifndef SORVENTI_SETUP_RATINGS_AND_ARBITERS_H_
#define SORVENTI_SETUP_RATINGS_AND_ARBITERS_H_

#include <array>
#include <string>
#include <string_view>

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

// Main-menu item 7: every player of "NOMI" + code with a card number and a
// new rating (both not 0) goes into "dmgioc.naz"; a card not found shows
// "numero di tessera >" + card + "<non trovato!" on the error line.
void registerEloAfterTournament(Borventa& borventa);
// One player: finds `cardText` (as stored, compared by numeric value) in
// the archive image and puts `ratingText` into bytes 61-64; false (the
// error line shown) when the card is not there.
bool writeArchiveElo(Borventa& borventa, archive_files::ArchiveImage& image,
                     std::string_view cardText, std::string_view ratingText);

}  // namespace setup

#endif  // SORVENTI_SETUP_RATINGS_AND_ARBITERS_H_
