/*
 * Runs runPelvitra through the platform's programMain, whose result becomes the exit status.
 */
#include "pairing/pelvitra.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return platform::programMain("PELVITRA", argc, argv, pairing::runPelvitra);
}
