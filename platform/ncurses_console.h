// The console on a real terminal, drawn with ncursesw.
//
// The grid of CellConsole is drawn on the terminal before every wait for a
// key (only the cells that changed), and while a program prints for a long
// time without asking anything. Code page 437 is shown as Unicode; typed
// UTF-8 characters arrive as their code page 437 byte, or as kForeignKey
// when they have none. Waiting for a key blocks in the terminal driver.
//
// A terminal shrunk below 80x25 while the program runs shows a line that
// says so instead of the screen, and a line that says that keys typed
// meanwhile do not count: they are dropped. A hang-up, quit or termination
// signal gives the terminal back before the program ends.
#ifndef SORVENTI_PLATFORM_NCURSES_CONSOLE_H_
#define SORVENTI_PLATFORM_NCURSES_CONSOLE_H_

#include <chrono>
#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

class NcursesConsole : public CellConsole {
 public:
  // Takes over the terminal. Empty, with `error` set to a plain message,
  // when there is no terminal, its TERM is unknown or cannot address the
  // cursor, or it is smaller than 80x25.
  static std::unique_ptr<NcursesConsole> start(std::string& error);
  ~NcursesConsole() override;
  NcursesConsole(const NcursesConsole&) = delete;
  NcursesConsole& operator=(const NcursesConsole&) = delete;

  void print(std::string_view text) override;
  void cls() override;
  void setCursorVisible(bool visible) override;
  void beep() override;
  std::string pollKey() override;
  std::string waitKey() override;
  void suspend() override;
  void resume() override;

  // Draws what changed and places the cursor.
  void draw();
  // Hands the terminal back for good (idempotent); nothing is drawn after.
  void end();

  // The key in the old form for what the terminal gave: `is_code` for a
  // curses key code, else a character. Empty for nothing to report.
  static std::string keyFrom(bool is_code, unsigned value);

 private:
  NcursesConsole() = default;
  void setUpColours();
  std::string readKey(bool wait);
  void maybeDraw();
  static bool tooSmall();
  void showTooSmall();

  std::array<std::array<Cell, kScreenCols>, kScreenRows> drawn_;
  bool redraw_all_ = true;
  bool ended_ = false;
  bool suspended_ = false;
  int colours_ = 8;
  std::chrono::steady_clock::time_point last_draw_;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_NCURSES_CONSOLE_H_
