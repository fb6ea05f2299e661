/*
 * Throws failures with their own copy of the text and words the closing line.
 */
#include "platform/failure.h"

namespace platform {

void fail(std::string_view text) { throw RuntimeFailure{std::string(text)}; }

std::string failureLine(std::string_view text, std::string_view program) {
  std::string line(text);
  line += " in ";
  line += program;
  return line;
}

}  // namespace platform
