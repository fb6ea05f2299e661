// How the lists of every program show a player's number in a group. The
// lists were drawn for groups of up to 99 players, with two columns for the
// number; a group may hold 100, and the bye of a group of 99 is 100.
#ifndef SORVENTI_TOURNAMENT_FILES_PLAYER_NUMBERS_H_
#define SORVENTI_TOURNAMENT_FILES_PLAYER_NUMBERS_H_

#include <string>
#include <string_view>

namespace tournament_files {

// A player number, or a rank, as the lists show it: right-justified in
// the 2 columns that hold 1 to 99; 100 and above keep every digit.
std::string playerNumberText(int i);

// A player number wider than its 2 columns (100 and above) takes the
// room it needs from a text of its own line, so that the line keeps the
// columns of every other line:
//   - afterPlayerNumber: from the separator after it, its first blanks
//     ("| " becomes "|");
//   - narrowedForPlayerNumber: from a text column of the line that is cut
//     to its width anyway (a club, a first name, the blank before the
//     number), its last characters.
// Numbers of 2 digits leave both texts as they are.
std::string afterPlayerNumber(int i, std::string_view after);
std::string narrowedForPlayerNumber(int i, std::string_view text);

// The width of a field that takes a player number of a group of n players:
// the 2 columns of the lists, 3 once the group reaches 100.
int playerNumberWidth(int n);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_PLAYER_NUMBERS_H_
