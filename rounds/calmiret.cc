// CALMIRET's frame: start-up, group menu, main menu, program menu.
#include "rounds/calmiret.h"

namespace rounds {

// The routines are filled in as the layers below them arrive; until then the
// entry ends at once.
int runCalmiret(platform::Platform&) { return 0; }

}  // namespace rounds
