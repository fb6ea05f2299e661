/*
 * Builds and owns the screen and file objects that a derived program reaches through public
 * references, and carries out its printing and hand-over. Coloured text goes to the screen and
 * console, while the list heading goes straight to the platform's printer.
 */
#include "program_frame/program_frame.h"

#include <algorithm>

#include "platform/text.h"
#include "screen_input/printer_codes.h"

namespace program_frame {

ProgramFrame::ProgramFrame(platform::Platform& p,
                           const screen_input::ProgramStyle& style)
    : screen_(std::make_unique<screen_input::Screen>(p, style)),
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

void ProgramFrame::printListTournamentLines(bool fourDigitYear) {
  platform::Printer& p = platform.printer;
  const std::string name = platform::trimRight(tournament.header().name);
  const std::string city = platform::trimRight(tournament.header().city);
  const std::string dateText =
      " - " + tournament.tournamentDateText(fourDigitYear);
  auto lead = [](const std::string& text) {
    // The cast to int lets the difference go negative, and max() turns that into no blanks: 12
    // characters get 28, 40 or more get none. Printer codes are added outside, so they are not
    // counted.
    return platform::spaces(std::max(0, 40 - static_cast<int>(text.size())));
  };
  p.printLine(lead(name) + screen_input::kPrinterBoldOn +
              screen_input::kPrinterWideOn + name +
              screen_input::kPrinterWideOff);
  p.printLine(lead(city) + screen_input::kPrinterWideOn + city +
              screen_input::kPrinterWideOff);
  // The blanks are reckoned on the date text without its label: " - dd/mm/yyyy" is 13 characters,
  // so 27 blanks precede "DATA".
  p.printLine(lead(dateText) +
              (fourDigitYear ? "DATA GG/MM/AAAA" : "DATA GG/MM/AA") + dateText);
}

void ProgramFrame::putAt(int row, int col, std::string_view text, int fg,
                         int bg) {
  screen.printAt(row, col, text, fg, bg);
}

void ProgramFrame::showError(std::string_view utf8_text) {
  screen.prompts.showErrorLine(platform::cp437(utf8_text));
}

void ProgramFrame::handOver(std::string_view program) {
  // A virtual call, so the derived program's version runs; it needs the program object still
  // whole, and the destructor does not make it.
  closeOwnFiles();
  group.closeCategoryFiles();
  tournament.closeAll();
  platform.replaceWith(program);
}

}  // namespace program_frame
