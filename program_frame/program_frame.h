// The program frame: above the screen routines and the tournament files, the
// frame every interactive program of the suite stands in: the platform it
// runs on, its screen in the program's style, the tournament's files and the
// chosen group's files, the two printing helpers of the old screens, the
// error line, and the hand-over to another program of the suite.
//
// A program's class derives from ProgramFrame and works through the public
// parts below, named as every program names them (`platform`, `screen`,
// `tournament`, `group`).
//
// Lifetime: the frame lives as long as the program object on one Platform;
// it owns the screen and the file objects, and closes every file it holds
// when it dies. The hand-over closes them first, the program's own files
// (closeOwnFiles) before the frame's: the next program opens them afresh and
// sees every record written.
#ifndef SORVENTI_PROGRAM_FRAME_PROGRAM_FRAME_H_
#define SORVENTI_PROGRAM_FRAME_PROGRAM_FRAME_H_

#include <memory>
#include <string_view>

#include "platform/platform.h"
#include "screen_input/screen.h"
#include "screen_input/style.h"
#include "tournament_files/group_files.h"
#include "tournament_files/tournament_files.h"

namespace program_frame {

class ProgramFrame {
  // The owned parts come first so that they exist before the public
  // references to them are bound.
  std::unique_ptr<screen_input::Screen> screen_;
  std::unique_ptr<tournament_files::TournamentFiles> tournament_;
  std::unique_ptr<tournament_files::GroupFiles> group_;

 public:
  ProgramFrame(platform::Platform& platform,
               const screen_input::ProgramStyle& style);
  virtual ~ProgramFrame();
  ProgramFrame(const ProgramFrame&) = delete;
  ProgramFrame& operator=(const ProgramFrame&) = delete;

  platform::Platform& platform;
  screen_input::Screen& screen;
  tournament_files::TournamentFiles& tournament;
  tournament_files::GroupFiles& group;

  // Prints at the cursor in the given colours (-1 keeps the colour as it
  // is), as the old screens did with a colour change before each piece.
  void put(std::string_view text, int fg = -1, int bg = -1);
  // The same at row, col.
  void putAt(int row, int col, std::string_view text, int fg = -1, int bg = -1);
  // "ERRORE : " + the text (UTF-8, converted) on the message line.
  void showError(std::string_view utf8_text);
  // The three lines that open a printed player list, from the tournament
  // record last read: the name (bold from here on) and the town wide, then
  // "DATA GG/MM/AAAA - dd/mm/yyyy" (or with a two-digit year), each text
  // ending at column 40.
  void printListTournamentLines(bool fourDigitYear);

  // Closes the program's own files (closeOwnFiles), the group's files, then
  // every file of the tournament, then replaces the running program with
  // `program` (lower case). Nothing comes back: the replacement throws
  // platform::ProgramReplaced, and a program that does not exist is the
  // "File non trovato" run-time failure, raised with the files already
  // closed.
  [[noreturn]] void handOver(std::string_view program);

 protected:
  // The files a program holds besides the frame's (the archive program's
  // work copies, say), closed by the hand-over before the frame's own. A
  // program that holds none keeps this default, which closes nothing.
  virtual void closeOwnFiles() {}
};

}  // namespace program_frame

#endif  // SORVENTI_PROGRAM_FRAME_PROGRAM_FRAME_H_
