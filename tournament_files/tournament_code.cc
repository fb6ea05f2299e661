/*
 * Checks and builds tournament codes and file names by string work alone, touching no file; the
 * name builder relies on its caller having checked the code.
 */
#include "tournament_files/tournament_code.h"

#include "platform/text.h"

namespace tournament_files {
namespace {

bool isCodeChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool isValidTournamentCode(std::string_view stored4) {
  // Padding makes indexes 0 to 3 exist even for empty input, which then fails on the full stop.
  std::string code = platform::padRight(stored4.substr(0, 4), 4);
  if (code[0] != '.' || !isCodeChar(code[1]) || !isCodeChar(code[2]))
    return false;
  return isCodeChar(code[3]) || code[3] == ' ';
}

std::string storedTournamentCode(std::string_view code) {
  return platform::padRight(code, kTournamentCodeWidth);
}

std::string tournamentFileName(std::string_view prefix, std::string_view code) {
  std::string name(prefix);
  std::string_view c = code;
  // NULs go as well as blanks; a code made up of them leaves the bare prefix.
  while (!c.empty() && (c.back() == ' ' || c.back() == '\0'))
    c.remove_suffix(1);
  name += c;
  return name;
}

bool isValidCategoryPrefix(std::string_view prefix) {
  if (prefix.size() != 5 || prefix[0] != 'T') return false;
  for (size_t i = 1; i < 5; ++i)
    if (!isCodeChar(prefix[i])) return false;
  return true;
}

}  // namespace tournament_files
