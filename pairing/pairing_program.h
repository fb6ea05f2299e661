// The road shared by the two pairing programs, GRISALVE (Swiss groups) and
// PELVITRA (mixed groups), which the round program runs as children after it
// has closed a round and written the hand-off record.
//
// Both read which group to pair from "APPOGGIO" record 1, pair the group's
// next round (its current round + 1) with the engine, write the round's
// boards, both players' slots of every board and the score groups into
// "APPOGGIO" records 1 to 24, show the new round page by page, ask
// "Confermi ? (Ss/nN) " and end. They differ as a PairingVariant says: the
// engine's mixed variant, the bye board's sides, the rows and colours of the
// display, and what the answer moves on (GRISALVE advances the group's
// current round only on "yes"; PELVITRA always, and puts a hand-off naming
// the new round into "APPOGGIO" record 1, the old one back on "no").
//
// Exit status: 0 the round was confirmed, 1 declined, 2 nothing was paired
// (no open tournament, a hand-off naming no built group or a group of the
// other program's system, a missing tournament or group file, a player or
// round file shorter than the group and the new round need or a damaged
// player record, a group or round the engine refuses, or a round that
// cannot be paired); a run-time failure ends
// the program with platform::kRuntimeFailureStatus. With status 2 nothing is
// written, except that a round that cannot be paired is left cleared; a
// message stands on row 24 and a key was awaited first. A player resting a
// second time (only when nobody who never rested can) is named on row 24,
// a key awaited, before the round is shown.
#ifndef SORVENTI_PAIRING_PAIRING_PROGRAM_H_
#define SORVENTI_PAIRING_PAIRING_PROGRAM_H_

#include <string>
#include <string_view>

#include "pairing/swiss_engine.h"
#include "platform/platform.h"
#include "program_frame/program_frame.h"
#include "screen_input/style.h"
#include "tournament_files/pairing_status.h"

namespace pairing {

// What the two programs do differently; each program holds its own.
struct PairingVariant {
  bool mixed = false;
  const screen_input::ProgramStyle* style = nullptr;
  int headerRow = 23, headerCol = 5;       // the header line of each page
  int separatorFg = -1, separatorBg = -1;  // row 2's rule (-1: as it stands)
  int whitePointsFg = 1, whitePointsBg = 15;
  std::string_view afterWhitePoints;  // printed after the white points
  int gapWidth = 4;                   // blanks before the black position
};

// The program in the program frame: the screen in the variant's style, the
// tournament's files and the files of the group being paired.
class PairingProgram : public program_frame::ProgramFrame {
 public:
  PairingProgram(platform::Platform& platform, const PairingVariant& variant);

  // Clears the screen and runs the whole road; gives the exit status.
  int startPairingProgram();

  // The road, GRISALVE's and PELVITRA's.
  int runSwissPairing();
  int runMixedPairing();

  // The display of the new round: a header per page, 20 boards a page,
  // Enter between pages.
  void showRoundPairings();
  void showRoundHeader();
  // Board b's line from the black player (the white one when the black id
  // is the bye id), printed at the cursor row.
  void formatPairingLine(int b);

 private:
  int runPairing();
  // After the arbiter's answer: the round moved on or left open, the files
  // closed; the exit status that tells the round program which.
  int closeRound(bool yes);
  bool readHandOff();
  std::string openGroup();
  void loadGroup();
  void writeNewRound(const PairingOutcome& out);
  int nothingToPair(std::string_view message);
  void setRoundState(char state);
  void moveCurrentRound();
  std::string playerName(int id, bool in_column = true);

  const PairingVariant& variant_;

  // The round being paired (the group's size, odd flag, boards and bye id
  // are the group files' own: `group.playerCount()`, `group.odd()`,
  // `group.boards()`, `group.byeId()`).
  std::string handOffText_;  // "APPOGGIO" record 1 as the round program left it
  int groupRecord_ = 0;
  int t_ = 0;  // the round being paired, the group's current round + 1
  int H_ = 0;  // its header record
  PairingGroup pairingGroup_;
  int lineCounter_ = 1;
};

}  // namespace pairing

#endif  // SORVENTI_PAIRING_PAIRING_PROGRAM_H_
