/*
 * Turns the seven officials' items into one comma-joined line and back. What arbitersLine writes,
 * parseArbiters reads unchanged, provided no item holds a comma, CR or LF.
 */
#include "tournament_files/arbiters_format.h"

#include "tournament_files/dati_format.h"
#include "tournament_files/tournament_code.h"

namespace tournament_files {

std::string arbitersLine(const TournamentArbiters& a) {
  std::string line = a.arbPlace + "," + a.arbMatchNumber + "," + a.arbDirector;
  for (const std::string& referee : a.arbReferees) line += "," + referee;
  return line + "\r\n";
}

TournamentArbiters parseArbiters(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find_first_of("\r\n"));
  std::array<std::string, kArbiterItems> items;
  size_t k = 0;
  size_t start = 0;
  while (k < items.size()) {
    const size_t comma = bytes.find(',', start);
    // After the last comma, find gives npos and the count becomes huge; substr cuts it to what is
    // left, so "ROMA,12" yields "12" as its second item and the other five stay empty.
    items[k++] = std::string(bytes.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return {
      items[0], items[1], items[2], {items[3], items[4], items[5], items[6]}};
}

std::string arbitersFileName(std::string_view tournamentCode) {
  return tournamentFileName(kArbitersFilePrefix, tournamentCode);
}

std::string missingArbitersText(std::string_view fileName) {
  return "* FILE " + std::string(fileName) +
         " MANCANTE - LOCALITA' E ARBITRI VUOTI *";
}

}  // namespace tournament_files
