// MURENTAL: the first round of every mixed group of the open tournament that
// is not prepared yet.
//
// The round program runs it as a child when a mixed group is chosen at round
// 1. Round 1 as the set-up wrote it pairs players 2b - 1 and 2b on board b;
// of it only the first K = (R - 1) / 2 boards are kept (R the group's rounds
// digit; the whole part for an even digit, and never the bye board: K is at
// most B - 1). Every other player rests in round 1: his slot becomes the bye
// id, "N", "0", the rested boards are blanked with the result "=", round 1's
// results counter is preset to the number of rested boards and record 1 of
// the round file is marked "M" before any other record changes, so a group
// is never prepared twice. The program shows nothing, asks nothing, prints
// nothing and ends with status 0, except that a group whose player file or
// round file is shorter than its players and round 1 need, or whose player
// file holds a damaged record, or that is missing (it is not made), is left
// untouched and named on row 24 (a key awaited) before the program ends
// with status 2; so is a missing data file.
//
// A group is left unmarked and untouched when its current round is not 1,
// when its round file is already marked "M" or closed "E", when its player
// count and odd flag leave no board, or when any id of its round 1 is blank,
// 0 or beyond n + 1 (a damaged file): nothing is read or written outside the
// group's own records.
#ifndef SORVENTI_PAIRING_MURENTAL_H_
#define SORVENTI_PAIRING_MURENTAL_H_

#include <string>

#include "platform/platform.h"
#include "program_frame/program_frame.h"

namespace pairing {

// The program's entry.
int runMurental(platform::Platform& platform);

// The program's state and routines, named as the program names them, in the
// program frame (its screen in MURENTAL's style, the tournament's files and
// the files of the group being prepared).
class Murental : public program_frame::ProgramFrame {
 public:
  explicit Murental(platform::Platform& platform);

  // Program start: the screen cleared, then runMixedFirstRound().
  int startFirstRoundProgram();
  // Common constants, all files closed, "APPOGGIO" opened, the scan, files
  // closed at the end.
  void runMixedFirstRound();
  // Reads "APPOGGIO" record 25 and every group slot; prepares each mixed
  // group.
  void scanMixedCategories();
  // One group whose values `tournament` holds: opens its files, checks it, sets
  // the mark, splits its first round. False when the group was left untouched.
  bool prepareMixedCategory();
  // Rewrites round t of the open group: kept boards posted, the others
  // rested and blanked, the results counter preset.
  void splitFirstRoundBoards();
  // Gives player `id` (1..n) the rest slot of round t: bye id, "N", "0",
  // and the summary's first two characters "10".
  bool setRestSlot(int id);

  // Group values of the group being prepared.
  int K = 0;  // boards kept

 private:
  // True when every id of boards 1..B of round t is a number 1..n + 1.
  bool firstRoundIdsValid();
  // The message for the first group file met that cannot be trusted (short
  // or damaged), "" when none.
  std::string faultMessage_;
};

}  // namespace pairing

#endif  // SORVENTI_PAIRING_MURENTAL_H_
