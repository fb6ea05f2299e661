// DUDOZODI: the national players archive program.
#include "archive/dudozodi.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return platform::programMain("DUDOZODI", argc, argv, archive::runDudozodi);
}
