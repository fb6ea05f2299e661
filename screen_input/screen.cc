#include "screen_input/screen.h"

#include <algorithm>

#include "platform/text.h"

// The screen's construction, its common constants and the small printing
// helpers every routine uses; the editor, the frame, the menus and the
// prompts stand in their own files.
namespace screen_input {

using platform::cp437;
using platform::repeatChar;
using platform::spaces;

int centredOffset(int width, int length) {
  return platform::roundHalfEven((width - length) / 2.0);
}

Screen::Screen(platform::Platform& platform, const ProgramStyle& style)
    : platform_(platform), style_(style) {
  fieldForeground = style.fieldForeground;
  fieldBackground = style.fieldBackground;
}

// ---------------------------------------------------------------------------
// Common constants

void Screen::initCommonConstants() {
  rule80 = repeatChar('=', 80);
  rule79 = repeatChar('=', 79);
  rule50 = rule79.substr(0, 50);
  rule72 = rule80.substr(0, 72);
  dashRule80 = repeatChar('-', 80);
  starRule80 = repeatChar('*', 80);
  blanks15 = spaces(15);
  blanks79 = spaces(79);
  messageRowBlank = spaces(76);
  promptRowBlank = spaces(72);
  blanks12 = spaces(12);
  blanks77 = spaces(77);
  blanks78 = spaces(78);
  comma = ",";
  emptyText.clear();
  videoLetter = "V";
  zeros3 = "000";

  digitKeys = "1234567890";
  numericKeys = "0123456789+-.";
  capitalKeys = "QWERTYUIOPASDFGHJKLZXCVBNM ";
  lowerKeys = "qwertyuiopasdfghjklzxcvbnm";
  signKeys = cp437("!£&/()=?'^[]+-.:,;<>\\|°*{}`");
  accentedKeys = cp437("èéìùàò");
  accentSignKeys = "!&?'`-.,/*";
  std::string capitals_only = capitalKeys.substr(0, 26);
  class5Keys = (style_.class5Blank ? capitalKeys : capitals_only) + lowerKeys;
  class7Keys = style_.hasClass7 ? capitalKeys : "";
  // The control keys come from one data line, as they always did.
  controlKeys.clear();
  std::string_view data = "13,27,77,75,80,72,71,79,8";
  size_t start = 0;
  while (start <= data.size()) {
    size_t comma_at = data.find(',', start);
    if (comma_at == std::string_view::npos) comma_at = data.size();
    controlKeys += static_cast<char>(
        platform::intOf(data.substr(start, comma_at - start)));
    start = comma_at + 1;
  }

  fieldForeground = style_.fieldForeground;
  fieldBackground = style_.fieldBackground;
  printerFlag = 0;
  const platform::Clock& clock = platform_.clock;
  dateText = style_.longDate ? clock.dateText() : clock.shortDateText();
  timeText = clock.shortTimeText();
}

// ---------------------------------------------------------------------------
// Helpers

void Screen::setColours(int fg, int bg) {
  if (fg != kKeep || bg != kKeep) console().color(fg, bg);
}

void Screen::printAt(int row, int col, std::string_view text, int fg, int bg) {
  setColours(fg, bg);
  console().locate(row, col);
  console().print(text);
}

void Screen::printCentred(int row, int col, int width, std::string_view text,
                          int fg, int bg) {
  printAt(row, col, spaces(width));
  int offset = centredOffset(width, static_cast<int>(text.size()));
  printAt(row, std::max(1, col + offset), text, fg, bg);
}

void Screen::showClock() { printAt(1, 31, platform_.clock.timeText(), 15); }

void Screen::endScreen() {
  console().cls();
  if (style_.endTime)
    printAt(10, 38, platform_.clock.timeText(), style_.endTimeFg);
  printAt(11, 35, "FINE PROGRAMMA", style_.endTextFg);
}

}  // namespace screen_input
