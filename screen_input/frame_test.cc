/*
 * Draws frames and menus in several program styles on the test console and compares rows, cell
 * colours and leftover colours with expected values. Rows and columns given to cell() count from
 * 1, while offsets into the text of row() count from 0, so column 31 is offset 30. FrameTest adds
 * the whole-screen comparison and MenuTest the filled menu. Console colours outlast a single call,
 * so tests that check them set a known pair first where it matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "screen_input/screen.h"
#include "screen_input/testing/screen_fixture.h"

namespace screen_input::testing {
namespace {

using platform::cp437;
using platform::testing::right;

class FrameTest : public ScreenTest {
 protected:
  // The screen as UTF-8 lines, the clock standing at 1996-01-01 10:00:00.
  std::vector<std::string> lines() const {
    // Converting each row to UTF-8 lets the expected frames be written with the box characters
    // themselves.
    std::vector<std::string> out;
    for (int r = 1; r <= 25; ++r) out.push_back(platform::toUtf8(row(r)));
    return out;
  }
};

// The frame every program with a frame shares; rows 2, 5 and 18 differ.
std::vector<std::string> frame(const std::string& row2, const std::string& row5,
                               const std::string& row18) {
  const std::string top =
      "╔═════════════════════════════10:00:00═══01-01-1996══════════════════"
      "══════════╗";
  const std::string sep =
      "╟──────────────────────────────────────────────────────────────────────"
      "────────╢";
  const std::string dbl =
      "╠══════════════════════════════════════════════════════════════════════"
      "════════╣";
  const std::string bottom =
      "╚══════════════════════════════════════════════════════════════════════"
      "════════╝";
  const std::string blank = "║" + std::string(78, ' ') + "║";
  // The list must come to 25 entries to match lines(): six here, rows 7 to 17, row 18, the
  // separator, rows 20 to 22, the bottom on row 23 and two empty rows.
  std::vector<std::string> s = {top, row2, blank, sep, row5, dbl};
  for (int r = 7; r <= 17; ++r) s.push_back(blank);
  s.push_back(row18);
  s.push_back(sep);
  for (int r = 20; r <= 22; ++r) s.push_back(blank);
  s.push_back(bottom);
  s.push_back(std::string(80, ' '));
  s.push_back(std::string(80, ' '));
  return s;
}

std::string framed(const std::string& inside) {
  // The text must be plain ASCII of at most 78 characters. size() counts bytes, and a longer text
  // would make the unsigned subtraction wrap round to a huge count.
  return "║" + inside + std::string(78 - inside.size(), ' ') + "║";
}

TEST_F(FrameTest, BannerOfEachProgram) {
  const std::string blank = framed("");
  // The left title takes 30 characters from column 2, and two blanks then bring the right one to
  // column 34. The 31 blanks and leading space of the first case reach the same column.
  const std::string setup_title =
      framed(" *ELABORAZIONE FILE PROGRAMMA*  SORVENTI QUADRIS");
  struct Case {
    const ProgramStyle* style;
    std::vector<std::string> expected;
  } cases[] = {
      {&kDudozodiStyle,
       frame(framed(std::string(31, ' ') + " SORVENTI QUADRIS"),
             framed("  Progr.:                      Lavoro :"), blank)},
      {&kBorventaStyle,
       frame(setup_title, framed("Pr.                            Lavoro :"),
             framed(" ELABORAZIONE CATEGORIE DAMA INTERNAZIONALE"))},
      {&kCalmiretStyle, frame(setup_title, framed("PR."), blank)},
      {&kFendolisStyle, frame(setup_title, framed("  PROGR.:"), blank)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style->name);
    // showBanner clears the screen first, so nothing of the previous style's frame can slip into
    // this comparison.
    use(*c.style).showBanner();
    EXPECT_EQ(lines(), c.expected);
  }
}

TEST_F(FrameTest, BannerColours) {
  struct Spot {
    int row, col, fg, bg;
  };
  // The spots sit where colours change. On row 1, column 31 starts the time, 39 the lines after
  // it, 42 the date and 52 the border after the date. A date on background 2 followed by 0 at
  // column 52 shows that the date's background is not carried on.
  struct Case {
    const ProgramStyle* style;
    std::vector<Spot> spots;
    int endFg, endBg;  // colours left set
  } cases[] = {
      {&kDudozodiStyle,
       {{1, 1, 12, 0},
        {1, 31, 2, 0},
        {1, 39, 12, 0},
        {1, 42, 14, 0},
        {1, 80, 12, 0},
        {2, 34, 12, 0},
        {5, 2, 13, 0},
        {5, 40, 15, 0},
        {5, 80, 12, 0},
        {23, 40, 12, 0}},
       12,
       0},
      {&kBorventaStyle,
       {{1, 1, 11, 0},
        {1, 31, 2, 0},
        {1, 42, 14, 2},
        {1, 52, 11, 0},
        {2, 2, 11, 0},
        {2, 34, 13, 0},
        {5, 2, 13, 0},
        {5, 40, 15, 0},
        {18, 3, 15, 1},
        {23, 40, 11, 0}},
       10,
       8},
      {&kCalmiretStyle,
       {{1, 1, 12, 0},
        {1, 31, 15, 0},
        {1, 42, 10, 0},
        {2, 2, 11, 0},
        {2, 34, 13, 0},
        {5, 2, 13, 0}},
       12,
       0},
      {&kFendolisStyle,
       {{1, 1, 15, 0},
        {1, 31, 15, 0},
        {1, 42, 14, 0},
        {2, 34, 13, 0},
        {5, 2, 13, 0},
        {5, 11, 15, 0},
        {23, 1, 15, 0}},
       10,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style->name);
    // The second style ends with background 8. Without this reset the third, which expects
    // background 0 throughout, would start from that 8.
    console_.color(7, 0);
    use(*c.style).showBanner();
    for (const Spot& p : c.spots) {
      EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
      EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
    }
    // Checks the console's current colours rather than a cell, since these are what the next text
    // printed with kKeep would get.
    EXPECT_EQ(console_.foreground(), c.endFg);
    EXPECT_EQ(console_.background(), c.endBg);
  }
}

TEST_F(FrameTest, PairingProgramsDrawNoFrame) {
  Screen& s = use(kGrisalveStyle);
  // The X gives the clearing something to remove; on a screen that was empty already, the loop
  // below would prove nothing.
  s.printAt(5, 5, "X");
  s.showBanner();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(platform::trim(row(r)), "");
}

class MenuTest : public FrameTest {
 protected:
  void fillMenu(Screen& s) {
    s.menus.setTitle("TITOLO");
    s.menus.setSubtitle("SOTTOTITOLO");
    // Clearing has to come before the items are set, because it fills them with asterisks. Items 2
    // to 6, 8 and 9 are left that way on purpose.
    s.menus.clearMenuItems();
    s.menus.setItem(1, "PRIMA");
    s.menus.setItem(7, "SETTIMA");
    s.menus.setItem(0, "FINE LAVORO.");
    s.menus.setItemCount("7");
  }
};

TEST_F(MenuTest, ChoiceOutsideTheCountIsRefusedAndAnEmptyChoiceIsZero) {
  Screen& s = use(kDudozodiStyle);
  s.showBanner();
  fillMenu(s);
  // The 8 is above the count of 7 and is refused. It is then deleted, and Enter on the emptied
  // field gives 0.
  keys("8\r ");
  key(right());
  keys("\b\r");
  s.menus.paintMenuAndChoose();
  // The range in the message, 0,7, comes from the item count set in fillMenu.
  EXPECT_EQ(errors(), std::vector<std::string>{
                          "ERRORE : dare un valore compreso tra 0,7"});
  EXPECT_EQ(s.editor.resultText(), "0");
  EXPECT_EQ(s.editor.escFlag(), 0);
  EXPECT_EQ(row(5).substr(12, 6), "TITOLO");
  EXPECT_EQ(row(5).substr(42, 11), "SOTTOTITOLO");
  EXPECT_EQ(row(9).substr(5, 10), " 1 - PRIMA");
  EXPECT_EQ(row(11).substr(44, 12), " 7 - SETTIMA");
  // Item 8 lies beyond the count but is painted all the same, with its 24 asterisks.
  EXPECT_EQ(row(13).substr(44, 29), " 8 - " + std::string(24, '*'));
  EXPECT_EQ(row(17).substr(44, 17), " 0 - FINE LAVORO.");
  EXPECT_EQ(row(20).substr(29, 16), "Scegli (0 - 7) 0");
  EXPECT_EQ(cell(9, 6).fg, 10);
  EXPECT_EQ(cell(11, 45).fg, 13);
  EXPECT_EQ(cell(17, 6).fg, 2);
  EXPECT_EQ(cell(5, 13).fg, 14);
  EXPECT_EQ(cell(5, 43).fg, 10);
}

TEST_F(MenuTest, EscLeavesWithTheFlag) {
  Screen& s = use(kDudozodiStyle);
  fillMenu(s);
  // The 3 is typed but not entered, so Esc has to end the choice with a value still in the field.
  keys("3\x1b");
  s.menus.paintMenuAndChoose();
  EXPECT_EQ(s.editor.escFlag(), -1);
}

TEST_F(MenuTest, SetUpProgramsLayout) {
  Screen& s = use(kBorventaStyle);
  fillMenu(s);
  keys("7\r");
  s.menus.paintMenuAndChoose();  // the frame is drawn by the painter itself
  EXPECT_EQ(s.editor.resultText(), "7");
  // The test itself never calls showBanner, so the corner in row 1 must come from the menu
  // painter.
  EXPECT_EQ(platform::toUtf8(row(1).substr(0, 1)), "╔");
  EXPECT_EQ(row(5).substr(4, 6), "TITOLO");
  EXPECT_EQ(cell(5, 5).bg, 1);
  EXPECT_EQ(row(5).substr(40, 11), "SOTTOTITOLO");
  EXPECT_EQ(cell(5, 41).bg, 6);
  EXPECT_EQ(row(9).substr(3, 10), " 1 - PRIMA");
  EXPECT_EQ(row(11).substr(41, 12), " 7 - SETTIMA");
  // In this style an unset item is 27 asterisks long, against 24 in the layout tested above.
  EXPECT_EQ(row(13).substr(41, 32), " 8 - " + std::string(27, '*'));
  EXPECT_EQ(cell(11, 42).fg, 13);
  EXPECT_EQ(row(20).substr(29, 16), "Scegli (0 - 7) 7");
}

TEST_F(MenuTest, ClearingTheItemsShowsTheClockInTheSetUpOnly) {
  Screen& d = use(kDudozodiStyle);
  d.menus.clearMenuItems();
  EXPECT_EQ(d.menus.item(9), std::string(24, '*'));
  // No banner has been drawn, so a clock on row 1 could come from nowhere but clearMenuItems.
  EXPECT_EQ(platform::trim(row(1)), "");
  Screen& b = use(kBorventaStyle);
  b.menus.setItem(0, "FINE");
  b.menus.clearMenuItems();
  EXPECT_EQ(b.menus.item(1), std::string(27, '*'));
  // Item 0 keeps its text through the clearing, unlike items 1 and up.
  EXPECT_EQ(b.menus.item(0), "FINE");
  EXPECT_EQ(row(1).substr(30, 8), "10:00:00");
}

// A painter of the programs' own, built from the shared pieces: eleven
// items and a two-digit choice with a blank default.
TEST_F(MenuTest, OwnPainterFromThePieces) {
  Screen& s = use(kCalmiretStyle);
  s.menus.clearMenuItems();
  s.menus.setItem(10, "DIECI");
  // The label of item 11 has no dash, so the text brings its own: " 11 " and "- UNDICI" join into
  // " 11 - UNDICI".
  s.menus.setItem(11, "- UNDICI");
  const MenuItemPlace places[] = {{10, 15, 44, 12, kKeep, " 10 - "},
                                  {11, 17, 44, 14, kKeep, " 11 "}};
  s.menus.paintItems(places);
  EXPECT_EQ(row(15).substr(43, 11), " 10 - DIECI");
  EXPECT_EQ(row(17).substr(43, 12), " 11 - UNDICI");
  EXPECT_EQ(cell(17, 45).fg, 14);
  keys("\r");
  s.menus.readMenuChoice(2030, "Scegli ( 0 - 11) ", "  ", -2, " 0,11");
  // readMenuChoice hands back the blank default as it is, whereas paintMenuAndChoose gave "0" for
  // an empty choice. Code that calls this piece directly has to treat blanks as 0 itself.
  EXPECT_EQ(s.editor.resultText(), "  ");  // an empty answer, read as 0
  keys("12\r ");
  key(right());
  keys("\b1\r");
  s.menus.readMenuChoice(2030, "Scegli ( 0 - 11) ", "  ", -2, " 0,11");
  EXPECT_EQ(s.editor.resultText(), "11");
  // The two blanks before the 0 are one from the message and one from the range text " 0,11".
  EXPECT_EQ(errors(), std::vector<std::string>{
                          "ERRORE : dare un valore compreso tra  0,11"});
}

TEST_F(FrameTest, AreaClears) {
  auto fill = [&](Screen& s) {
    // With X in every cell, any X still standing afterwards marks a place the clearing did not
    // touch.
    for (int r = 1; r <= 25; ++r) s.printAt(r, 1, std::string(80, 'X'));
  };
  // Takes columns counted from 1, both ends included: 2 to 79 compares 78 characters from offset
  // 1.
  auto blankFrom = [&](int r, int from, int to) {
    return row(r).substr(from - 1, to - from + 1) ==
           std::string(to - from + 1, ' ');
  };
  Screen& d = use(kDudozodiStyle);
  fill(d);
  d.clearLines7To22();
  for (int r = 7; r <= 22; ++r) {
    if (r == 19) {
      EXPECT_EQ(row(19), std::string(80, 'X'));
    } else {
      EXPECT_TRUE(blankFrom(r, 2, 79)) << r;
      // Offset 79 is column 80, the right border, which has to survive the clearing.
      EXPECT_EQ(row(r)[79], 'X');
    }
  }
  EXPECT_EQ(row(6), std::string(80, 'X'));
  EXPECT_EQ(row(23), std::string(80, 'X'));

  // Filled again, as the previous clearing already blanked rows 8 to 18 and would hide a call that
  // does nothing.
  fill(d);
  d.clearLines8To18Sub();
  EXPECT_EQ(row(7), std::string(80, 'X'));
  EXPECT_TRUE(blankFrom(8, 2, 79));
  EXPECT_TRUE(blankFrom(18, 2, 79));
  EXPECT_EQ(row(19), std::string(80, 'X'));

  Screen& b = use(kBorventaStyle);
  fill(b);
  b.clearLines8To18Sub();  // the set-up's covers row 7, with 77 blanks
  EXPECT_TRUE(blankFrom(7, 2, 78));
  // 77 blanks from column 2 end at column 78, so column 79, offset 78, still holds its X.
  EXPECT_EQ(row(7)[78], 'X');
  EXPECT_TRUE(blankFrom(18, 2, 78));
  // Starts from other colours, so the 10 and the 8 found below must have been set by the clearing
  // itself.
  console_.color(7, 0);
  b.clearLines20To22();  // and sets 10 on 8 first
  EXPECT_TRUE(blankFrom(20, 2, 79));
  EXPECT_TRUE(blankFrom(22, 2, 79));
  EXPECT_EQ(cell(20, 2).fg, 10);
  EXPECT_EQ(console_.background(), 8);
}

}  // namespace
}  // namespace screen_input::testing
