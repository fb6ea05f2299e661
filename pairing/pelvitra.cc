#include "pairing/pelvitra.h"

#include "pairing/pairing_program.h"

namespace pairing {

int runPelvitra(platform::Platform& platform) {
  PairingProgram program(platform, kMixedVariant);
  return program.startPairingProgram();
}

}  // namespace pairing
