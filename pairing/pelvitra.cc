#include "pairing/pelvitra.h"

#include "pairing/pairing_program.h"
#include "screen_input/style.h"

namespace pairing {
namespace {

constexpr PairingVariant kMixedVariant = {
    /*mixed=*/true,
    &screen_input::kPelvitraStyle,
    /*headerRow=*/22,
    /*headerCol=*/7,
    /*separatorFg=*/15,
    /*separatorBg=*/10,
    /*whitePointsFg=*/8,
    /*whitePointsBg=*/15,
    /*afterWhitePoints=*/" ",
    /*gapWidth=*/2};

}  // namespace

int runPelvitra(platform::Platform& platform) {
  PairingProgram program(platform, kMixedVariant);
  return program.startPairingProgram();
}

}  // namespace pairing
