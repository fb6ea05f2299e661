#include "pairing/grisalve.h"

#include "pairing/pairing_program.h"
#include "screen_input/style.h"

namespace pairing {
namespace {

constexpr PairingVariant kSwissVariant = {
    /*mixed=*/false,         &screen_input::kGrisalveStyle,
    /*headerRow=*/23,        /*headerCol=*/5,
    /*separatorFg=*/-1,      /*separatorBg=*/-1,
    /*whitePointsFg=*/1,     /*whitePointsBg=*/15,
    /*afterWhitePoints=*/"",
    /*gapWidth=*/4};

}  // namespace

int runGrisalve(platform::Platform& platform) {
  PairingProgram program(platform, kSwissVariant);
  return program.startPairingProgram();
}

}  // namespace pairing
