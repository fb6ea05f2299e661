/*
 * Runs runCalmiret under the platform's programMain, whose result becomes the exit code.
 */
#include "platform/platform.h"
#include "rounds/calmiret.h"

int main(int argc, char** argv) {
  return platform::programMain("CALMIRET", argc, argv, rounds::runCalmiret);
}
