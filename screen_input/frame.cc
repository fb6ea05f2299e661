/*
 * Paints the 80-column frame and all texts by setting colours, moving the cursor and printing on
 * the platform's console. The console's current colours are carried from one call to the next,
 * because kKeep leaves that part as the previous call set it. The order of the colour calls is
 * therefore part of the result, and the style supplies most of the values that differ between
 * programs.
 */
#include "screen_input/frame.h"

#include <algorithm>

#include "platform/text.h"

namespace screen_input {
namespace {

using platform::repeatChar;
using platform::spaces;

// The frame's line characters in code page 437.
constexpr char kDoubleH = '\xCD';         // ═
constexpr char kDoubleV = '\xBA';         // ║
constexpr char kSingleH = '\xC4';         // ─
constexpr char kTopLeft = '\xC9';         // ╔
constexpr char kTopRight = '\xBB';        // ╗
constexpr char kBottomLeft = '\xC8';      // ╚
constexpr char kBottomRight = '\xBC';     // ╝
constexpr char kTeeLeft = '\xC7';         // ╟
constexpr char kTeeRight = '\xB6';        // ╢
constexpr char kDoubleTeeLeft = '\xCC';   // ╠
constexpr char kDoubleTeeRight = '\xB9';  // ╣

}  // namespace

int centredOffset(int width, int length) {
  // Dividing by 2.0 keeps the half for the rounding: width 10 with length 5 gives 2.5 and so 2,
  // with length 3 it gives 3.5 and so 4.
  return platform::roundHalfEven((width - length) / 2.0);
}

Frame::Frame(platform::Platform& platform, const ProgramStyle& style)
    : platform_(platform), style_(style) {}

void Frame::paintBannerTop(const BannerStyle& b) {
  platform::Console& con = console();
  // Row 1: the border with the time and the date.
  setColours(b.frameFg);
  con.locate(1, 1);
  // The corner and 29 lines fill columns 1 to 30, so the time starts at column 31, where showClock
  // later overwrites it. With 8 characters of time, 3 lines, 10 of date and 28 lines, the right
  // corner lands in column 80.
  con.print(std::string(1, kTopLeft) + repeatChar(kDoubleH, 29));
  setColours(b.timeFg);
  con.print(platform_.clock.timeText());
  setColours(b.frameFg);
  con.print(repeatChar(kDoubleH, 3));
  setColours(b.dateFg, b.dateBg);
  con.print(platform_.clock.borderDateText());
  // A background set here stays for the rest of the border and for row 2, since the calls that
  // follow name just a foreground.
  if (b.afterDateFg != kKeep || b.afterDateBg != kKeep)
    setColours(b.afterDateFg, b.afterDateBg);
  setColours(b.frameFg);
  con.print(repeatChar(kDoubleH, 28) + std::string(1, kTopRight));
  // Row 2: the titles.
  con.locate(2, 1);
  con.print(std::string(1, kDoubleV));
  if (!b.lead.empty()) {
    setColours(b.leadFg);
    con.print(b.lead);
  }
  setColours(b.frameFg);
  // col is the next free column after the lead. A lead of 5 characters gives 7, so a titleCol of
  // 34 is reached with 27 blanks.
  int col = 2 + static_cast<int>(b.lead.size());
  if (col < b.titleCol) con.print(spaces(b.titleCol - col));
  setColours(b.titleFg);
  con.print(b.title);
  setColours(b.frameFg);
  // When the lead runs past titleCol the title follows it directly, and max takes the column
  // really reached.
  col = std::max(col, b.titleCol) + static_cast<int>(b.title.size());
  if (col < 80) con.print(spaces(80 - col));
  con.print(std::string(1, kDoubleV));
}

void Frame::showBanner() {
  platform::Console& con = console();
  con.cls();
  const BannerStyle& b = style_.banner;
  // The screen is cleared before this test, so a style without a frame still gets an empty screen.
  if (!b.present) return;
  const std::string inner(78, ' ');
  auto frameRow = [&](int row, char left, char fill, char right) {
    setColours(b.frameFg);
    con.locate(row, 1);
    con.print(std::string(1, left) + std::string(78, fill) +
              std::string(1, right));
  };
  paintBannerTop(b);
  frameRow(3, kDoubleV, ' ', kDoubleV);
  frameRow(4, kTeeLeft, kSingleH, kTeeRight);
  // Row 5: the program label and the work label.
  con.locate(5, 1);
  con.print(std::string(1, kDoubleV));
  setColours(13);
  con.print(b.label);
  setColours(15);
  con.print(b.work);
  setColours(b.frameFg);
  const int col = 2 + static_cast<int>(b.label.size() + b.work.size());
  if (col < 80) con.print(spaces(80 - col));
  con.print(std::string(1, kDoubleV));
  frameRow(6, kDoubleTeeLeft, kDoubleH, kDoubleTeeRight);
  for (int row = 7; row <= 18; ++row) frameRow(row, kDoubleV, ' ', kDoubleV);
  frameRow(19, kTeeLeft, kSingleH, kTeeRight);
  for (int row = 20; row <= 22; ++row) frameRow(row, kDoubleV, ' ', kDoubleV);
  frameRow(23, kBottomLeft, kDoubleH, kBottomRight);
  // Printed after the frame rows, because drawing row 18 would blank it.
  if (!b.footer.empty()) printAt(18, 3, b.footer, b.footerFg, b.footerBg);
  if (b.endFg != kKeep || b.endBg != kKeep) setColours(b.endFg, b.endBg);
}

void Frame::clearLines8To18Sub() {
  for (int row = style_.clearUpperFirstRow; row <= 18; ++row)
    printAt(row, 2, spaces(style_.clearUpperWidth));
}

void Frame::clearLines20To22() {
  // These colours stay set after the clearing and apply to later texts that keep the colours.
  if (style_.clearPromptSetsColours) setColours(10, 8);
  // 78 blanks from column 2 end at column 79 and spare the border in columns 1 and 80.
  for (int row = 20; row <= 22; ++row) printAt(row, 2, spaces(78));
}

void Frame::clearLines7To22() {
  for (int row = 7; row <= 22; ++row) {
    if (row != 19) printAt(row, 2, spaces(78));
  }
}

void Frame::endScreen() {
  console().cls();
  if (style_.endTime)
    printAt(10, 38, platform_.clock.timeText(), style_.endTimeFg);
  printAt(11, 35, "FINE PROGRAMMA", style_.endTextFg);
}

void Frame::showClock() { printAt(1, 31, platform_.clock.timeText(), 15); }

void Frame::setColours(int fg, int bg) {
  if (fg != kKeep || bg != kKeep) console().color(fg, bg);
}

void Frame::printAt(int row, int col, std::string_view text, int fg, int bg) {
  setColours(fg, bg);
  console().locate(row, col);
  console().print(text);
}

void Frame::printCentred(int row, int col, int width, std::string_view text,
                         int fg, int bg) {
  printAt(row, col, spaces(width));
  int offset = centredOffset(width, static_cast<int>(text.size()));
  // A text of 14 in a width of 10 has offset -2: from column 5 it starts at 3, from column 1 it is
  // held at 1.
  printAt(row, std::max(1, col + offset), text, fg, bg);
}

void Frame::setFieldColours() {
  setColours(style_.fieldForeground, style_.fieldBackground);
}

void Frame::setHighlightColours() {
  // Foreground 2 becomes 10, the bright shade of the same colour.
  setColours(style_.fieldForeground + 8, style_.fieldBackground);
}

void Frame::setNormalColours() {
  setColours(style_.fieldForeground, style_.fieldBackground);
}

void Frame::setReverseColours() {
  setColours(style_.fieldBackground, style_.fieldForeground);
}

void Frame::setBlinkColours() {
  // Text-mode foregrounds from 16 up blink, so 2 becomes 18.
  setColours(style_.fieldForeground + 16, style_.fieldBackground);
}

void Frame::showCursor() { console().setCursorVisible(true); }

void Frame::hideCursor() { console().setCursorVisible(false); }

void Frame::waitKeyWithClock() {
  // The time is drawn once, before the wait, so it stands still until a key comes. Colour 15
  // remains set afterwards.
  printAt(1, 31, platform_.clock.timeText(), 15);
  lastKey_ = console().waitKey();
}

void Frame::waitKey() { lastKey_ = console().waitKey(); }

}  // namespace screen_input
