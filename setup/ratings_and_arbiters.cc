// Placeholder until this item is written.
#include "setup/setup_menus.h"

namespace setup {

void registerRatingsAfterTournament(Borventa&) {}
void editTournamentArbiters(Borventa&) {}

}  // namespace setup
