/*
 * Passes runGrisalve to programMain, whose return value becomes the process exit status.
 */
#include "pairing/grisalve.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return platform::programMain("GRISALVE", argc, argv, pairing::runGrisalve);
}
