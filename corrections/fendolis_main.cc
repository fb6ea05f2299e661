/*
 * Runs the corrections program through the platform and returns its status.
 */
#include "corrections/fendolis.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return platform::programMain("FENDOLIS", argc, argv,
                               corrections::runFendolis);
}
