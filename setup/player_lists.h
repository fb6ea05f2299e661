// The lists of the players entered in the tournament, on the screen (paged,
// twenty lines under the heading) or on the printer: in entry order, in
// alphabetical order by surname and first name, or by club. The category and
// rating-group items list through the same routines in the order of their
// own work files, by giving the player record of each list line.
//
// The alphabetical order and the work file "sortnom" + code, rebuilt as 200
// blank records at every alphabetical list, are the tournament files' own
// (tournament_files/name_sort.h).
#ifndef SORVENTI_SETUP_PLAYER_LISTS_H_
#define SORVENTI_SETUP_PLAYER_LISTS_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tournament_files/entry_format.h"
#include "tournament_files/name_sort.h"

namespace setup {

class Borventa;

// Rebuild "sortnom" + code as 200 records of 3 blanks and CR LF, then fill
// and sort the tables from players 1 to the player count. A record whose
// surname begins with "*" is left out.
std::vector<tournament_files::NameSortEntry> sortPlayersByName(
    Borventa& borventa);
std::vector<tournament_files::NameSortEntry> sortPlayersByClub(
    Borventa& borventa);

// The 79-character list line of a player entry: entry number and list line
// number (each right-justified in 3 and a blank), card (5), surname (12),
// first name (11), club (20), category name (11) and rating (4). The printed
// list in entry order leaves out its first 4 characters.
std::string formatListLine(const Borventa& borventa,
                           const tournament_files::PlayerEntry& entry,
                           int line);

// The player record number of list line i (1-based).
using ListRecordSelector = std::function<int(int line)>;
// The list of `lineCount` lines in the order the selector gives, on the
// screen (heading "LISTA GIOCATORI IMMESSI NEL TORNEO", twenty lines a page,
// a key between pages, a line ended by Enter at the end, then the frame) or
// on the printer (paper prompt, the tournament heading, one 75-character
// line per player, no page breaks).
void showPlayerListOf(Borventa& borventa, int lineCount,
                      const ListRecordSelector& select);
void printPlayerListOf(Borventa& borventa, int lineCount,
                       const ListRecordSelector& select);

}  // namespace setup

#endif  // SORVENTI_SETUP_PLAYER_LISTS_H_
