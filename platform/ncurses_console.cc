#include "platform/ncurses_console.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

// The curses colour of each of the eight colours of the PC screen.
constexpr short kCursesColour[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                    COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                    COLOR_YELLOW, COLOR_WHITE};

// How long a print may keep the terminal waiting before it is drawn.
constexpr auto kDrawInterval = std::chrono::milliseconds(40);

// What a hang-up, quit or termination signal needs to give the terminal
// back before the program ends: the terminal's modes from before the
// program took it and the bytes that leave the full screen (attributes off,
// cursor shown, keypad and alternate screen left), made ready at start so
// that the handler only writes them. Records are written whole by single
// writes, so ending between two of them leaves every file whole.
struct TerminalRestore {
  termios modes{};
  bool haveModes = false;
  char leave[512] = {};
  size_t leaveLength = 0;
};
TerminalRestore gRestore;
// 1 while the console holds the terminal (not suspended for a child, not
// ended).
volatile sig_atomic_t gTerminalHeld = 0;

// The capabilities' bytes, without their padding delays ("$<5>").
void prepareLeaveBytes() {
  gRestore.leaveLength = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(cap);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
    for (const char* p = text; *p != '\0'; ++p) {
      if (p[0] == '$' && p[1] == '<') {
        const char* close = std::strchr(p, '>');
        if (close != nullptr) {
          p = close;
          continue;
        }
      }
      if (gRestore.leaveLength < sizeof gRestore.leave)
        gRestore.leave[gRestore.leaveLength++] = *p;
    }
  }
}

extern "C" void endOnSignal(int sig) {
  if (gTerminalHeld) {
    ssize_t ignored =
        ::write(STDOUT_FILENO, gRestore.leave, gRestore.leaveLength);
    (void)ignored;
    if (gRestore.haveModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.modes);
  }
  ::_exit(128 + sig);
}

void catchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGHUP, SIGQUIT, SIGTERM}) sigaddset(&action.sa_mask, sig);
  for (int sig : {SIGHUP, SIGQUIT, SIGTERM}) ::sigaction(sig, &action, nullptr);
}

bool canAddressTheCursor() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

}  // namespace

// A straight sequence of terminal set-up steps, kept whole to read in order.
std::unique_ptr<NcursesConsole> NcursesConsole::start(std::string& error) {
  std::setlocale(LC_ALL, "");
  // The screen's characters are drawn as Unicode: without a UTF-8 locale
  // they would come out as question marks.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error = "Questo programma va avviato da un terminale.";
    return nullptr;
  }
  set_escdelay(25);
  gRestore.haveModes = ::tcgetattr(STDIN_FILENO, &gRestore.modes) == 0;
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    error = "Terminale sconosciuto: controllare la variabile TERM.";
    return nullptr;
  }
  // Without cursor addressing the screens cannot be drawn, and a program
  // that cannot be seen must not take keys that change files.
  if (!canAddressTheCursor()) {
    endwin();
    error =
        "Il terminale non sa posizionare il cursore: controllare la variabile "
        "TERM.";
    return nullptr;
  }
  if (LINES < kScreenRows || COLS < kScreenCols) {
    int lines = LINES, cols = COLS;
    endwin();
    error = "Il terminale deve avere almeno 80 colonne e 25 righe (ora " +
            std::to_string(cols) + "x" + std::to_string(lines) + ").";
    return nullptr;
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // Home and End come in several forms depending on the terminal, whatever
  // its description says; an unknown one would arrive as Esc and leave the
  // field being edited.
  static const struct {
    const char* sequence;
    int key;
  } kAlternatives[] = {
      {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME},
      {"\033OH", KEY_HOME},  {"\033[4~", KEY_END},  {"\033[8~", KEY_END},
      {"\033[F", KEY_END},   {"\033OF", KEY_END},
  };
  for (const auto& a : kAlternatives) {
    if (key_defined(a.sequence) == 0) define_key(a.sequence, a.key);
  }
  intrflush(stdscr, FALSE);
  // Every screen is drawn whole even while keys are waiting: a quick typist
  // must not get ahead of what the screen shows.
  typeahead(-1);
  leaveok(stdscr, FALSE);
  std::unique_ptr<NcursesConsole> c(new NcursesConsole());
  c->setUpColours();
  curs_set(0);
  prepareLeaveBytes();
  catchEndingSignals();
  gTerminalHeld = 1;
  c->draw();
  return c;
}

NcursesConsole::~NcursesConsole() { end(); }

void NcursesConsole::setUpColours() {
  if (!has_colors()) {
    colours_ = 0;
    return;
  }
  start_color();
  colours_ = COLORS >= 16 ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < colours_; ++fg) {
      int pair = 1 + bg * colours_ + fg;
      if (pair >= COLOR_PAIRS) continue;
      short f = static_cast<short>(fg < 8 ? kCursesColour[fg]
                                          : 8 + kCursesColour[fg - 8]);
      init_pair(static_cast<short>(pair), f, kCursesColour[bg]);
    }
  }
}

bool NcursesConsole::tooSmall() {
  return LINES < kScreenRows || COLS < kScreenCols;
}

void NcursesConsole::showTooSmall() {
  std::string line = "Terminale troppo piccolo (" + std::to_string(COLS) + "x" +
                     std::to_string(LINES) + "): almeno 80x25";
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, line.c_str(), COLS);
  if (LINES > 1)
    mvwaddnstr(stdscr, 1, 0, "I tasti premuti ora non contano", COLS);
  curs_set(0);
  wrefresh(stdscr);
  // Everything is drawn again once the size comes back.
  redraw_all_ = true;
}

void NcursesConsole::draw() {
  if (ended_ || suspended_) return;
  if (tooSmall()) {
    showTooSmall();
    last_draw_ = std::chrono::steady_clock::now();
    return;
  }
  for (int r = 0; r < kScreenRows; ++r) {
    for (int col = 0; col < kScreenCols; ++col) {
      const Cell& c = grid_[r][col];
      if (!redraw_all_ && c == drawn_[r][col]) continue;
      drawn_[r][col] = c;
      int fg = c.fg & 15;
      attr_t attrs = (c.fg & 16) ? A_BLINK : A_NORMAL;
      short pair = 0;
      if (colours_ == 0) {
        if (c.bg != 0) attrs |= A_REVERSE;
        if (fg >= 8) attrs |= A_BOLD;
      } else {
        if (colours_ == 8 && fg >= 8) {
          attrs |= A_BOLD;
          fg -= 8;
        }
        int p = 1 + (c.bg & 7) * colours_ + fg;
        if (p < COLOR_PAIRS) pair = static_cast<short>(p);
      }
      wchar_t wc[2] = {static_cast<wchar_t>(unicodeFromCp437(c.ch)), L'\0'};
      cchar_t cc;
      setcchar(&cc, wc, attrs, pair, nullptr);
      mvwadd_wch(stdscr, r, col, &cc);
    }
  }
  redraw_all_ = false;
  wmove(stdscr, row_ - 1, col_ - 1);
  curs_set(cursor_visible_ ? 1 : 0);
  wrefresh(stdscr);
  last_draw_ = std::chrono::steady_clock::now();
}

void NcursesConsole::maybeDraw() {
  if (std::chrono::steady_clock::now() - last_draw_ >= kDrawInterval) draw();
}

void NcursesConsole::print(std::string_view text) {
  CellConsole::print(text);
  maybeDraw();
}

void NcursesConsole::cls() {
  CellConsole::cls();
  maybeDraw();
}

void NcursesConsole::setCursorVisible(bool visible) {
  CellConsole::setCursorVisible(visible);
}

void NcursesConsole::beep() {
  CellConsole::beep();
  if (!ended_ && !suspended_) ::beep();
}

std::string NcursesConsole::keyFrom(bool is_code, unsigned value) {
  if (is_code) {
    switch (value) {
      case KEY_UP:
        return extendedKey(kKeyUp);
      case KEY_DOWN:
        return extendedKey(kKeyDown);
      case KEY_LEFT:
        return extendedKey(kKeyLeft);
      case KEY_RIGHT:
        return extendedKey(kKeyRight);
      case KEY_HOME:
        return extendedKey(kKeyHome);
      case KEY_END:
        return extendedKey(kKeyEnd);
      case KEY_PPAGE:
        return extendedKey(73);
      case KEY_NPAGE:
        return extendedKey(81);
      case KEY_IC:
        return extendedKey(82);
      case KEY_DC:
        return extendedKey(83);
      case KEY_BACKSPACE:
        return "\b";
      case KEY_ENTER:
        return "\r";
      case KEY_RESIZE:
        return "";
      default:
        break;
    }
    if (value >= static_cast<unsigned>(KEY_F(1)) &&
        value <= static_cast<unsigned>(KEY_F(10)))
      return extendedKey(static_cast<char>(kKeyF1 + (value - KEY_F(1))));
    return kForeignKey;
  }
  switch (value) {
    case '\n':
    case '\r':
      return "\r";
    case 127:  // the Backspace of most terminals
    case 8:
      return "\b";
    case 0:  // a lone NUL would read as half an extended key
      return kForeignKey;
    default:
      break;
  }
  int b = cp437FromUnicode(static_cast<char32_t>(value));
  if (b < 0) return kForeignKey;
  return std::string(1, static_cast<char>(b));
}

std::string NcursesConsole::readKey(bool wait) {
  if (ended_) return "";
  draw();
  nodelay(stdscr, wait ? FALSE : TRUE);
  for (;;) {
    wint_t wch = 0;
    int r = wget_wch(stdscr, &wch);
    if (r == ERR) {
      if (!wait) return "";
      // An interrupted wait waits again; a terminal that is gone ends the
      // program instead of spinning.
      if (errno == EINTR) continue;
      fail(kDeviceError);
    }
    if (r == KEY_CODE_YES && wch == KEY_RESIZE) {
      redraw_all_ = true;
      clearok(curscr, TRUE);
      draw();
      if (!wait) return "";
      continue;
    }
    // A key typed while the terminal is too small is dropped: acted on
    // later, it would pass through screens the arbiter never saw.
    if (tooSmall()) continue;
    std::string key = keyFrom(r == KEY_CODE_YES, static_cast<unsigned>(wch));
    if (!key.empty()) {
      // While the arbiter typed, another program may have written the
      // files.
      noteFilesMayHaveChanged();
      return key;
    }
    if (!wait) return "";
  }
}

std::string NcursesConsole::pollKey() { return readKey(false); }

std::string NcursesConsole::waitKey() { return readKey(true); }

void NcursesConsole::suspend() {
  if (ended_ || suspended_) return;
  draw();
  def_prog_mode();
  gTerminalHeld = 0;
  endwin();
  suspended_ = true;
}

void NcursesConsole::resume() {
  if (ended_ || !suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  gTerminalHeld = 1;
  redraw_all_ = true;
  clearok(curscr, TRUE);
  draw();
}

void NcursesConsole::end() {
  if (ended_) return;
  if (!suspended_) draw();
  ended_ = true;
  gTerminalHeld = 0;
  curs_set(1);
  endwin();
}

}  // namespace platform
