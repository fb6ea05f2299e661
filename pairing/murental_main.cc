/*
 * Lets programMain start runMurental and exits with the status programMain returns.
 */
#include "pairing/murental.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return platform::programMain("MURENTAL", argc, argv, pairing::runMurental);
}
