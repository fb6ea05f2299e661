/*
 * Exercises the screen grid and the key script in memory, with no terminal. The tests use a new
 * ScriptedConsole each, move and colour its cursor, print, and then read the cells, the cursor or
 * the text back. Positions count from 1, as in locate. The last two tests turn to the key queue,
 * which hands keys out in the order they were added.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace platform {
namespace {

TEST(CellConsoleTest, PrintsAtTheCursorInTheCurrentColours) {
  ScriptedConsole c;
  c.locate(3, 10);
  c.color(14, 1);
  c.print("AB");
  EXPECT_EQ(c.cell(3, 10), (Cell{'A', 14, 1}));
  EXPECT_EQ(c.cell(3, 11), (Cell{'B', 14, 1}));
  EXPECT_EQ(c.cell(3, 12), (Cell{' ', 7, 0}));
  EXPECT_EQ(c.cursorRow(), 3);
  EXPECT_EQ(c.cursorCol(), 12);
}

TEST(CellConsoleTest, ColourRules) {
  struct Case {
    int fg, bg;
    Cell shown;
  } cases[] = {
      {30, 9, {'x', 30, 1}},   // blinking yellow on blue as the error line
      {23, 0, {'x', 23, 0}},   // blinking light grey
      {7, 8, {'x', 7, 0}},     // 8 is black
      {15, 15, {'x', 15, 7}},  // 15 shows as 7
      {-1, 4, {'x', 15, 4}},   // a negative foreground keeps the last one
      {2, -1, {'x', 2, 4}},    // a negative background keeps the last one
  };
  // The cases share one console and depend on their order: {-1, 4} expects the 15 left by the case
  // before it, and {2, -1} the 4 left by {-1, 4}.
  ScriptedConsole c;
  c.color(15, 0);
  for (const Case& k : cases) {
    c.color(k.fg, k.bg);
    c.locate(1, 1);
    c.print("x");
    EXPECT_EQ(c.cell(1, 1), k.shown) << k.fg << " on " << k.bg;
  }
}

TEST(CellConsoleTest, WrapsToTheNextRowAndDrawsNothingBelowTheLast) {
  ScriptedConsole c;
  c.locate(1, 79);
  c.print("abc");
  EXPECT_EQ(c.cell(1, 79).ch, 'a');
  EXPECT_EQ(c.cell(1, 80).ch, 'b');
  EXPECT_EQ(c.cell(2, 1).ch, 'c');
  EXPECT_EQ(c.cursorRow(), 2);
  EXPECT_EQ(c.cursorCol(), 2);

  c.locate(25, 79);
  c.print("xyz");
  EXPECT_EQ(c.cell(25, 79).ch, 'x');
  EXPECT_EQ(c.cell(25, 80).ch, 'y');
  EXPECT_EQ(c.cell(1, 1).ch, ' ');  // nothing wrapped back to the top
  EXPECT_EQ(c.cursorRow(), 25);
  // The z found no cell and was dropped; only a new locate lets printing resume.
  c.locate(25, 1);
  c.print("w");
  EXPECT_EQ(c.cell(25, 1).ch, 'w');
}

TEST(CellConsoleTest, LocateClampsToTheScreen) {
  ScriptedConsole c;
  c.locate(0, 0);
  EXPECT_EQ(c.cursorRow(), 1);
  EXPECT_EQ(c.cursorCol(), 1);
  c.locate(40, 200);
  EXPECT_EQ(c.cursorRow(), 25);
  EXPECT_EQ(c.cursorCol(), 80);
  EXPECT_EQ(c.cell(0, 5), Cell{});  // outside the grid: a plain blank
}

TEST(CellConsoleTest, ClsBlanksInTheCurrentColoursAndHomesTheCursor) {
  ScriptedConsole c;
  c.locate(10, 10);
  c.print("text");
  c.color(0, 3);
  c.cls();
  for (int r = 1; r <= kScreenRows; ++r)
    for (int col = 1; col <= kScreenCols; ++col)
      ASSERT_EQ(c.cell(r, col), (Cell{' ', 0, 3}));
  EXPECT_EQ(c.cursorRow(), 1);
  EXPECT_EQ(c.cursorCol(), 1);
}

TEST(CellConsoleTest, RowAndScreenText) {
  ScriptedConsole c;
  c.locate(2, 1);
  c.print(cp437("╔═ città"));
  // The text is 8 characters, so 72 blanks fill the row; cp437 makes each character one byte.
  EXPECT_EQ(c.rowText(2), cp437("╔═ città") + std::string(72, ' '));
  std::string screen = c.screenText();
  std::string expected =
      std::string(80, ' ') + "\n" + "╔═ città" + std::string(72, ' ') + "\n";
  for (int r = 3; r <= 25; ++r) expected += std::string(80, ' ') + "\n";
  EXPECT_EQ(screen, expected);
}

TEST(ScriptedConsoleTest, KeyScript) {
  ScriptedConsole c;
  // The length is given because the literal holds NULs. Its 6 bytes make four keys: A, NUL+H (72,
  // Up), return and NUL+; (59, F1).
  c.typeKeys(std::string("A\0H\r\0;", 6));
  c.pushKey(kForeignKey);
  EXPECT_EQ(c.keysLeft(), 5u);
  EXPECT_EQ(c.waitKey(), "A");
  EXPECT_EQ(c.pollKey(), extendedKey(kKeyUp));
  EXPECT_EQ(c.waitKey(), "\r");
  EXPECT_EQ(c.waitKey(), extendedKey(kKeyF1));
  EXPECT_EQ(c.waitKey(), kForeignKey);
  EXPECT_EQ(c.pollKey(), "");
  // The two pollKey calls are not counted.
  EXPECT_EQ(c.keyWaits(), 4);
}

TEST(ScriptedConsoleTest, AnEmptyScriptFailsTheWaitWithTheScreen) {
  ScriptedConsole c;
  c.locate(5, 1);
  c.print("Scegli");
  try {
    c.waitKey();
    FAIL() << "waitKey returned on an empty script";
  } catch (const KeyScriptExhausted& e) {
    EXPECT_NE(e.screen.find("Scegli"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
