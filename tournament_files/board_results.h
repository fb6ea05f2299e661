// What a board's result decides, apart from any screen or paper: which
// result character stands, which points each side takes and which round
// slots the closing of a round posts. Every function here only computes.
#ifndef SORVENTI_TOURNAMENT_FILES_BOARD_RESULTS_H_
#define SORVENTI_TOURNAMENT_FILES_BOARD_RESULTS_H_

#include <string>

#include "tournament_files/group_format.h"

namespace tournament_files {

// "1", "X" or "2": a game's result ("-" and "=" are none).
bool isGameResult(char c);

// The result from white's side that white's points give: 2 "1", 1 "X",
// anything else "2".
char resultFromWhitePoints(int white_points);

// The result stored for a board when one of its players is given `points`
// (0 to 2): the points are turned to white's side first.
char resultFromPlayerPoints(int points, bool player_is_black);

// The slots a board posts into its two players' entries for the round:
// each side gets the other side's id field as the board writes it, its colour
// ("B" white, "N" black) and its points "0", "1" or "2"; "-" while the board
// has no game result.
struct PostedSlots {
  RoundSlot white;
  RoundSlot black;
};
PostedSlots postedSlots(const BoardRecord& board);

// A player's PlayerSummary counted again from his slots of rounds 1 to
// `last`: the rounds with white, the latest round without white ("0" when
// every round had white), `last`, the points (the digits of the slots'
// points, "-" counting nothing), zero-padded to 2; the rating at entry as
// stored.
std::string recountedSummary(const TournamentPlayerRecord& player, int last);
// The same with the points of rounds 1 to `points_last` only (at most
// `last`): a round posted but not yet closed gives its colour to the count
// and waits for its closing with its points.
std::string recountedSummary(const TournamentPlayerRecord& player, int last,
                             int points_last);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_BOARD_RESULTS_H_
