// GRISALVE: pairs the next round of the Swiss group named by the hand-off
// record, shows it and asks for confirmation (see pairing_program.h).
#ifndef SORVENTI_PAIRING_GRISALVE_H_
#define SORVENTI_PAIRING_GRISALVE_H_

#include "platform/platform.h"

namespace pairing {

// The program's entry: 0 confirmed, 1 declined, 2 nothing paired.
int runGrisalve(platform::Platform& platform);

}  // namespace pairing

#endif  // SORVENTI_PAIRING_GRISALVE_H_
