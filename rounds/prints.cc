// Placeholder bodies until the standings and rating prints are written.
#include "rounds/prints.h"

namespace rounds {

void runPrintsMenu(Calmiret&) {}
void runRatingMenu(Calmiret&) {}
void runTournamentEnd(Calmiret&) {}

}  // namespace rounds
