// Placeholder until this item is written.
#include "setup/setup_menus.h"

namespace setup {

void showPlayerList(Borventa&) {}
void showAlphabeticalList(Borventa&) {}

}  // namespace setup
