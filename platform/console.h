// The 80x25 colour text screen and the keyboard.
//
// CellConsole keeps the screen as a grid of cells in memory and does what the
// old screen statements did (locate, colour, print, clear); the real console
// (ncursesw on a terminal) and the test console (a key script) derive from it
// and differ only in where keys come from and whether the grid is drawn.
//
// Keys are in the old form: one character, or for an extended key the zero
// character followed by the scan code (72 Up, 80 Down, 75 Left, 77 Right,
// 71 Home, 79 End, 59-68 F1-F10). A typed character with no code page 437 form
// arrives as kForeignKey, which lies outside every key set.
#ifndef SORVENTI_PLATFORM_CONSOLE_H_
#define SORVENTI_PLATFORM_CONSOLE_H_

#include <array>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// Extended key codes (the second character of an extended key).
inline constexpr char kKeyUp = 72, kKeyDown = 80, kKeyLeft = 75, kKeyRight = 77,
                      kKeyHome = 71, kKeyEnd = 79, kKeyF1 = 59;
// An extended key with a code no key set holds.
inline const std::string kForeignKey = std::string("\0\xff", 2);
// Builds an extended key from its scan code.
inline std::string extendedKey(char code) { return std::string{'\0', code}; }

struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // 0-15, +16 blinking
  unsigned char bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  virtual ~Console() = default;

  // Cursor to row 1-25, column 1-80 (values outside are clamped).
  virtual void locate(int row, int col) = 0;
  // Foreground 0-31 (16 adds blinking); background 0-15 (8-15 show as the
  // value less 8). A negative value keeps that part as it is.
  virtual void color(int fg, int bg = -1) = 0;
  // Prints code page 437 bytes at the cursor in the current colours; the
  // cursor moves right, past column 80 to the start of the next row; nothing
  // is drawn below row 25.
  virtual void print(std::string_view text) = 0;
  // Blanks every cell in the current colours; cursor to row 1, column 1.
  virtual void cls() = 0;
  virtual void setCursorVisible(bool visible) = 0;
  virtual void beep() = 0;
  // A key if one is waiting, else the empty string. Never blocks.
  virtual std::string pollKey() = 0;
  // Waits for a key without using the processor.
  virtual std::string waitKey() = 0;

  virtual int cursorRow() const = 0;
  virtual int cursorCol() const = 0;
  virtual const Cell& cell(int row, int col) const = 0;

  // Around a child program that draws on the same terminal: suspend hands the
  // terminal over, resume takes it back and draws the whole grid again.
  virtual void suspend() {}
  virtual void resume() {}
};

// The screen grid and the screen statements, shared by both consoles.
class CellConsole : public Console {
 public:
  CellConsole();
  void locate(int row, int col) override;
  void color(int fg, int bg = -1) override;
  void print(std::string_view text) override;
  void cls() override;
  void setCursorVisible(bool visible) override { cursor_visible_ = visible; }
  void beep() override { ++beeps_; }

  int cursorRow() const override { return row_; }
  int cursorCol() const override { return col_; }
  const Cell& cell(int row, int col) const override;
  bool cursorVisible() const { return cursor_visible_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int beeps() const { return beeps_; }

  // Row r (1-25) as 80 code page 437 bytes.
  std::string rowText(int row) const;
  // The whole screen as 25 UTF-8 lines, trailing blanks kept.
  std::string screenText() const;

 protected:
  // A blank or a character in the current colours, as print() puts it.
  Cell currentCell(unsigned char ch) const;

  std::array<std::array<Cell, kScreenCols>, kScreenRows> grid_;
  int row_ = 1, col_ = 1;
  int fg_ = 7, bg_ = 0;
  bool cursor_visible_ = false;
  int beeps_ = 0;
  // Set when text ran past the last cell of row 25: nothing more is drawn
  // until the cursor is placed again.
  bool past_end_ = false;
};

// Thrown by the test console when a program waits for a key and the script
// has none left: the test fails instead of hanging.
struct KeyScriptExhausted {
  std::string screen;  // the screen at that moment, for the failure message
};

// The test console: keys come from a script, the grid stays in memory.
class ScriptedConsole : public CellConsole {
 public:
  ScriptedConsole() = default;
  // Appends keys: every byte is one key, except that a NUL and the byte after
  // it make one extended key ("\0H" is Up).
  void typeKeys(std::string_view keys);
  // Appends one key exactly as given (one character, or NUL + code).
  void pushKey(std::string key);
  std::string pollKey() override;
  std::string waitKey() override;
  size_t keysLeft() const { return keys_.size(); }
  // Drops the keys not yet taken (a program stopped dead left them).
  void clearKeys() { keys_.clear(); }
  // Number of waitKey() calls so far.
  int keyWaits() const { return waits_; }

 private:
  std::deque<std::string> keys_;
  int waits_ = 0;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_CONSOLE_H_
