// BORVENTA: the set-up program.
#include "platform/platform.h"
#include "setup/borventa.h"

int main(int argc, char** argv) {
  return platform::programMain("BORVENTA", argc, argv, setup::runBorventa);
}
