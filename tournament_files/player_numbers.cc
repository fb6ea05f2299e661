#include "tournament_files/player_numbers.h"

#include <algorithm>

#include "platform/text.h"

namespace tournament_files {

std::string playerNumberText(int i) {
  // Two characters hold players 1 to 99; player 100 keeps all his digits.
  return i < 100 ? platform::intField(i, 2) : std::to_string(i);
}

namespace {

// The columns a player number takes beyond the 2 of its column.
size_t extraDigits(int i) {
  const size_t digits = playerNumberText(i).size();
  return digits > 2 ? digits - 2 : 0;
}

}  // namespace

std::string afterPlayerNumber(int i, std::string_view after) {
  std::string text(after);
  for (size_t extra = extraDigits(i); extra > 0; --extra) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) break;
    text.erase(blank, 1);
  }
  return text;
}

std::string narrowedForPlayerNumber(int i, std::string_view text) {
  const size_t extra = std::min(extraDigits(i), text.size());
  return std::string(text.substr(0, text.size() - extra));
}

int playerNumberWidth(int n) {
  return std::max<int>(2, static_cast<int>(std::to_string(n).size()));
}

}  // namespace tournament_files
