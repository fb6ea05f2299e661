// Placeholder bodies until the lists, the category and rating groups and the
// ratings return are written; each moves to its own file then.
#include "setup/setup_menus.h"

namespace setup {

void showPlayerList(Borventa&) {}
void showAlphabeticalList(Borventa&) {}
void runCategoryMenu(Borventa&) {}
void runEloGroupMenu(Borventa&) {}
void registerRatingsAfterTournament(Borventa&) {}
void editTournamentArbiters(Borventa&) {}

}  // namespace setup
