/*
 * Ties one program's screen to its tournament and group files, and gives the program short ways to
 * print, show an error and start another program.
 */
#include "screen_input/program_frame.h"

#include "platform/text.h"

namespace screen_input {

ProgramFrame::ProgramFrame(platform::Platform& p, const ProgramStyle& style)
    : screen_(std::make_unique<Screen>(p, style)),
      tournament_(std::make_unique<tournament_files::TournamentFiles>(p.files)),
      group_(std::make_unique<tournament_files::GroupFiles>(p.files)),
      platform(p),
      screen(*screen_),
      tournament(*tournament_),
      group(*group_) {}

ProgramFrame::~ProgramFrame() = default;

void ProgramFrame::put(std::string_view text, int fg, int bg) {
  screen.setColours(fg, bg);
  platform.console.print(text);
}

void ProgramFrame::putAt(int row, int col, std::string_view text, int fg,
                         int bg) {
  screen.printAt(row, col, text, fg, bg);
}

void ProgramFrame::showError(std::string_view utf8_text) {
  // errorText is kept in code page 437, so the UTF-8 text is converted first.
  screen.errorText = platform::cp437(utf8_text);
  screen.showErrorLine();
}

void ProgramFrame::handOver(std::string_view program) {
  // The closes come before replaceWith, which leaves by an exception, so nothing placed after it
  // would run.
  closeOwnFiles();
  group.closeCategoryFiles();
  tournament.closeAll();
  platform.replaceWith(program);
}

}  // namespace screen_input
