// The frame of a program's screen: the console in the program's style. It
// draws the banner frame and clears its areas, prints and centres texts in
// the program's colours, sets the field colours, shows the clock and the
// end screen, and reads a key.
//
// Every other part of the screen (the field editor, the prompts, the menus)
// draws through a Frame. Position codes elsewhere are row * 100 + column;
// here rows and columns are given apart. Every text is code page 437.
//
// The Frame holds references to the Platform and the style: both must
// outlive it. It never throws except what the console throws (the test
// console's KeyScriptExhausted).
#ifndef SORVENTI_SCREEN_INPUT_FRAME_H_
#define SORVENTI_SCREEN_INPUT_FRAME_H_

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen_input/style.h"

namespace screen_input {

// Offset of a centred text: (width - length) / 2 rounded to the nearest whole
// number, halves to the even one. Negative when the text is longer.
int centredOffset(int width, int length);

class Frame {
 public:
  Frame(platform::Platform& platform, const ProgramStyle& style);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  platform::Platform& platform() { return platform_; }
  platform::Console& console() { return platform_.console; }
  const ProgramStyle& style() const { return style_; }

  // Clears the screen and draws the program's frame.
  void showBanner();
  void clearLines8To18Sub();
  void clearLines20To22();
  void clearLines7To22();  // except the separator on row 19
  // The end screen: cleared, the time at (10, 38) unless the style has
  // none, "FINE PROGRAMMA" at (11, 35). The caller then ends the program.
  void endScreen();
  // The time of day (hh:mm:ss) at row 1, column 31 in colour 15.
  void showClock();

  // Prints at (row, col) in fg on bg (kKeep keeps that part).
  void printAt(int row, int col, std::string_view text, int fg = kKeep,
               int bg = kKeep);
  // Sets the colours (kKeep keeps that part).
  void setColours(int fg, int bg = kKeep);
  // Blanks `width` columns of `row` from `col` in the current colours, then
  // prints `text` centred there in fg on bg (kKeep keeps that part); the
  // column is never below 1 and a longer text is not cut.
  void printCentred(int row, int col, int width, std::string_view text,
                    int fg = kKeep, int bg = kKeep);

  // The field colours of the style: normal, highlighted (+8), reversed and
  // blinking (+16).
  void setFieldColours();
  void setHighlightColours();
  void setNormalColours();
  void setReverseColours();
  void setBlinkColours();
  void showCursor();
  void hideCursor();

  // A key into lastKey (no echo, no clock).
  void waitKey();
  // Time at row 1, column 31 in colour 15, then a key into lastKey.
  void waitKeyWithClock();
  // The key last read by waitKey / waitKeyWithClock.
  const std::string& lastKey() const { return lastKey_; }

 private:
  // Rows 1 and 2 of the frame: the border with the time and the date, and
  // the titles.
  void paintBannerTop(const BannerStyle& b);

  platform::Platform& platform_;
  const ProgramStyle& style_;
  std::string lastKey_;
};

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_FRAME_H_
