// Placeholder until this item is written.
#include "setup/setup_menus.h"

namespace setup {

void runCategoryMenu(Borventa&) {}

}  // namespace setup
