#include "pairing/grisalve.h"

#include "pairing/pairing_program.h"

namespace pairing {

int runGrisalve(platform::Platform& platform) {
  PairingProgram program(platform, kSwissVariant);
  return program.startPairingProgram();
}

}  // namespace pairing
