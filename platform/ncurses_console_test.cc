/*
 * Checks the translation of terminal keys with a table of inputs and expected strings; keyFrom()
 * is static, so no terminal has to be started.
 */
#include "platform/ncurses_console.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// The flag matters because key codes and characters are separate sets of numbers. F1 and F10 check
// both ends of a run: 59 + 9 = 68. KEY_B2 has no old form and becomes kForeignKey, while
// KEY_RESIZE is no key and gives an empty string.
TEST(NcursesConsoleTest, TerminalKeysInTheOldForm) {
  struct Case {
    bool is_code;
    unsigned value;
    std::string key;
  } cases[] = {
      {true, KEY_UP, extendedKey(kKeyUp)},
      {true, KEY_DOWN, extendedKey(kKeyDown)},
      {true, KEY_LEFT, extendedKey(kKeyLeft)},
      {true, KEY_RIGHT, extendedKey(kKeyRight)},
      {true, KEY_HOME, extendedKey(kKeyHome)},
      {true, KEY_END, extendedKey(kKeyEnd)},
      {true, static_cast<unsigned>(KEY_F(1)), extendedKey(59)},
      {true, static_cast<unsigned>(KEY_F(10)), extendedKey(68)},
      {true, KEY_BACKSPACE, "\b"},
      {true, KEY_ENTER, "\r"},
      {true, KEY_RESIZE, ""},
      {true, KEY_B2, kForeignKey},
      {false, '\n', "\r"},
      {false, '\r', "\r"},
      {false, 127, "\b"},
      {false, 8, "\b"},
      {false, 27, "\x1b"},
      {false, 0, kForeignKey},
      {false, 'a', "a"},
      {false, 0xE8, "\x8A"},         // è
      {false, 0xA3, "\x9C"},         // £
      {false, 0x20AC, kForeignKey},  // € has no code page 437 form
  };
  for (const Case& c : cases)
    EXPECT_EQ(NcursesConsole::keyFrom(c.is_code, c.value), c.key)
        << c.is_code << " " << c.value;
}

}  // namespace
}  // namespace platform
