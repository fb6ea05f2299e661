/*
 * Drives the prompts with queued keys and checks what stood on the screen while they waited. A
 * test picks a program style with use, queues keys, calls a prompt and compares text, columns and
 * colours. WatchingConsole keeps a picture of the screen for each wait, in seen, because questions
 * and error lines are blanked again before the call returns; what a prompt leaves behind is read
 * with row and cell. The last tests cover the closing screen, shared constants and colour
 * routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "screen_input/common_text.h"
#include "screen_input/printer_codes.h"
#include "screen_input/screen.h"
#include "screen_input/testing/screen_fixture.h"

namespace screen_input::testing {
namespace {

using platform::cp437;
using platform::kForeignKey;
using platform::testing::up;

class PromptTest : public ScreenTest {
 protected:
  // Column (1-based) where `text` starts in row r of the screen seen at the
  // wait number `wait`, or 0.
  int columnSeen(size_t wait, int r, const std::string& text) const {
    // A wait that never came gives 0, which cannot be mistaken for a column since columns start at
    // 1.
    if (wait >= console_.seen.size()) return 0;
    size_t at = WatchingConsole::rowOf(console_.seen[wait], r).find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  }
  const platform::Cell& cellSeen(size_t wait, int r, int c) const {
    // Rows and columns count from 1 here and from 0 in the picture; at() throws when there was no
    // such wait.
    return console_.seen.at(wait)[r - 1][c - 1];
  }
};

TEST_F(PromptTest, YesNoTakesOnlyItsFourLetters) {
  Screen& s = use(kDudozodiStyle);
  keys(
      "\r\x1b"
      "x");
  key(std::string("\0S", 2));  // an extended key with the code of "S"
  key(kForeignKey);
  keys("s");
  s.prompts.askYesNo("Confermi");
  EXPECT_EQ(s.prompts.yesAnswer(), -1);
  // All six keys were used up, so the first five were refused and only the "s" ended the question.
  EXPECT_EQ(console_.keysLeft(), 0u);
  // 19 characters centred in 72 from column 4: offset 26.5 -> 26.
  EXPECT_EQ(columnSeen(0, 24, "Confermi ? (Ss/nN) "), 30);
  EXPECT_EQ(platform::trim(row(24)), "");

  keys("N");
  s.prompts.askYesNo();  // no text of its own: the question mark alone
  EXPECT_EQ(s.prompts.yesAnswer(), 0);
  // The first question took waits 0 to 5, so this one is wait 6. Its 11 characters leave 61 of 72
  // columns: offset 30.5 -> 30, column 34.
  EXPECT_EQ(columnSeen(6, 24, " ? (Ss/nN) "), 34);
  EXPECT_EQ(platform::trim(WatchingConsole::rowOf(console_.seen[6], 24)),
            "? (Ss/nN)");
}

TEST_F(PromptTest, QuestionsOfTheRoundAndPairingPrograms) {
  {
    Screen& s = use(kCalmiretStyle);
    s.printAt(24, 1, std::string(80, 'X'));
    keys("S");
    s.prompts.askConfirm();
    // 78 columns from column 2: offset 29.5 -> 30.
    EXPECT_EQ(columnSeen(0, 24, "Confermi ? (Ss/nN) "), 32);
    EXPECT_EQ(WatchingConsole::rowOf(console_.seen[0], 24)[1], ' ');
    EXPECT_EQ(cellSeen(0, 24, 32).fg, 14);
    EXPECT_EQ(s.prompts.yesAnswer(), -1);
    // Columns 1 and 80 lie outside the 78 blanked ones and keep their X.
    EXPECT_EQ(row(24), "X" + std::string(78, ' ') + "X");
  }
  // Wait numbers start from 0 again for the next style.
  console_.seen.clear();
  {
    Screen& s = use(kGrisalveStyle);
    keys("n");
    s.prompts.askYesNo("Confermi ");  // the pairing programs set their own
    // The text passed ends in a blank, so it would show two blanks before the question mark;
    // finding only one proves that the style's preset was used.
    EXPECT_EQ(columnSeen(0, 24, "Confermi ? (Ss/nN) "), 32);
    EXPECT_EQ(cellSeen(0, 24, 32).fg, 15);
    EXPECT_EQ(cellSeen(0, 24, 32).bg, 6);
    EXPECT_EQ(console_.foreground(), 10);
    EXPECT_EQ(console_.background(), 8);
    EXPECT_EQ(s.prompts.yesAnswer(), 0);
  }
}

TEST_F(PromptTest, QuestionWrappers) {
  Screen& s = use(kDudozodiStyle);
  keys("S");
  s.prompts.askReorder();
  EXPECT_EQ(platform::trim(WatchingConsole::rowOf(console_.seen[0], 24)),
            "ESEGUIRE Riordino Archivi ? (Ss/nN)");
}

TEST_F(PromptTest, VideoOrPrinter) {
  Screen& s = use(kDudozodiStyle);
  s.printAt(22, 1, std::string(80, 'X'));
  keys("x\rS");
  s.prompts.askVideoOrPrinter();
  EXPECT_EQ(s.prompts.printerFlag(), -1);
  // 32 characters centred in 72 from column 4; the prompt stays.
  EXPECT_EQ(row(22), "XXX" + std::string(20, ' ') +
                         "[V]ideo - [S]tampante ? (Vv/Ss) " +
                         std::string(20, ' ') + "XXXXX");
  keys("v");
  s.prompts.askVideoOrPrinter();
  EXPECT_EQ(s.prompts.printerFlag(), 0);

  Screen& b = use(kBorventaStyle);  // the set-up does not blank the row
  b.printAt(22, 1, std::string(80, 'X'));
  keys("s");
  b.prompts.askVideoOrPrinter();
  // 23 + 32 + 25 = 80: only the prompt's own cells have changed, from column 24 on.
  EXPECT_EQ(row(22), std::string(23, 'X') + "[V]ideo - [S]tampante ? (Vv/Ss) " +
                         std::string(25, 'X'));
}

TEST_F(PromptTest, CentredMessages) {
  Screen& s = use(kDudozodiStyle);
  s.printAt(10, 1, std::string(80, 'X'));
  // No wait: a key would be left over.
  s.prompts.showCentredMessage(std::string(11, 'a'), 10);
  // 72 - 11 = 61 columns are left: offset 30.5 -> 30, so 30 blanks before the text and 31 after
  // it.
  EXPECT_EQ(row(10), "XXX" + std::string(30, ' ') + std::string(11, 'a') +
                         std::string(31, ' ') + "XXXXX");
  keys("z");
  s.prompts.showCentredMessage(std::string(33, 'b'), 10, true);
  EXPECT_EQ(row(10).find('b'), 23u);  // column 24
  EXPECT_EQ(s.lastKey(), "z");
  // A text longer than the row is not cut and starts at column 1.
  s.prompts.showCentredMessage(std::string(80, 'c'), 10);
  EXPECT_EQ(row(10), std::string(80, 'c'));

  Screen& b = use(kBorventaStyle);
  b.printAt(22, 1, std::string(80, 'X'));
  b.prompts.showWaitEnd(22, false);
  // The message is 33 characters long, so it starts at column 24 like the b text above; the X on
  // both sides stay, as this style does not blank first.
  EXPECT_EQ(row(22), std::string(23, 'X') +
                         "Attendere FINE ELABORAZIONE ....." +
                         std::string(24, 'X'));

  Screen& g = use(kPelvitraStyle);
  g.prompts.askPaperReady(22, false);
  // 39 characters in 78 from column 2: offset 19.5 -> 20.
  EXPECT_EQ(row(22).find("Posizionare la carta e premere un tasto"), 21u);
  EXPECT_EQ(cell(22, 22).fg, 14);
  EXPECT_EQ(cell(22, 22).bg, 1);
  // The text keeps colour 14; 10 is what the style sets after a message.
  EXPECT_EQ(console_.foreground(), 10);
}

TEST_F(PromptTest, StatusLine) {
  Screen& d = use(kDudozodiStyle);
  d.prompts.showStatusLine("AB");
  EXPECT_EQ(row(22).find("AB"), 38u);  // 4 + 35
  Screen& c = use(kCalmiretStyle);
  c.prompts.showStatusLine("ABC");
  EXPECT_EQ(row(22).find("ABC"), 39u);  // 2 + (37.5 -> 38): column 40
}

struct ErrorCase {
  const ProgramStyle* style;
  int fg, bg;   // the text's cell
  bool clock;   // the time shown during the wait
  int afterFg;  // colour left set afterwards
};
// Calmiret is the case that keeps its error colour, 10, after the key; the others go back to 7.
const ErrorCase kErrorCases[] = {
    {&kDudozodiStyle, 23, 0, true, 7},
    {&kBorventaStyle, 30, 1, false, 7},
    {&kCalmiretStyle, 10, 0, false, 10},
    {&kFendolisStyle, 10, 0, false, 7},
};

TEST_F(PromptTest, ErrorLineByProgram) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.style->name);
    console_.color(7, 0);
    console_.cls();
    console_.seen.clear();
    // The console is shared by all styles of the loop, so the beep is checked as a difference.
    int beeps = console_.beeps();
    Screen& s = use(*c.style);
    keys(" ");
    s.prompts.showErrorLine("X");
    // "ERRORE : X" is 10 characters: offset 33, column 35.
    EXPECT_EQ(columnSeen(0, 24, "ERRORE : X"), 35);
    EXPECT_EQ(cellSeen(0, 24, 35).fg, c.fg);
    EXPECT_EQ(cellSeen(0, 24, 35).bg, c.bg);
    // Checked both ways: the time must stand at column 31 when clock is set and must not stand
    // there when it is not.
    EXPECT_EQ(columnSeen(0, 1, "10:00:00") == 31, c.clock);
    EXPECT_EQ(console_.beeps(), beeps + 1);
    EXPECT_EQ(platform::trim(row(24)), "");
    EXPECT_EQ(console_.foreground(), c.afterFg);
  }
}

TEST_F(PromptTest, ErrorLineCentringAndCut) {
  Screen& s = use(kDudozodiStyle);
  keys("  ");
  s.prompts.showErrorLine("XY");  // 11 characters: offset 32.5 -> 32, col 34
  EXPECT_EQ(columnSeen(0, 24, "ERRORE : XY"), 34);
  // 79 after the prefix: cut to 76.
  s.prompts.showErrorLine(std::string(70, 'L'));
  // A blank in column 1, then the 9-character prefix and 67 of the 70 letters, which fill columns
  // 2 to 77; three blanks end the row.
  EXPECT_EQ(WatchingConsole::rowOf(console_.seen[1], 24),
            " ERRORE : " + std::string(67, 'L') + "   ");
}

TEST_F(PromptTest, TypedLine) {
  Screen& s = use(kFendolisStyle);
  s.printAt(22, 30, "SCEGLI ");
  // The Backspace takes back the b; the up arrow and the foreign key below add nothing.
  keys("ab\bc");
  key(up());
  key(kForeignKey);
  keys("\r");
  EXPECT_EQ(s.prompts.readTypedLine(), "ac");
  EXPECT_EQ(row(22).substr(29, 11), "SCEGLI ? ac");

  s.printAt(23, 5, "");
  keys("xyz\x1bR\r");  // Esc takes the whole line back
  EXPECT_EQ(s.prompts.readTypedLine(false), "R");
  // The blanks after R show that y and z were wiped from the screen too, not just from the line.
  EXPECT_EQ(row(23).substr(4, 4), "R   ");

  // The echo stops at the end of the row.
  s.printAt(21, 70, "");
  // The "? " takes columns 70 and 71, which leaves 72 to 79: 8 of the 15 letters are kept and
  // column 80 stays blank.
  keys(std::string(15, 'k') + "\r");
  EXPECT_EQ(s.prompts.readTypedLine(), std::string(8, 'k'));
  EXPECT_EQ(row(21).substr(69), "? " + std::string(8, 'k') + " ");
}

TEST_F(PromptTest, EndScreen) {
  Screen& d = use(kDudozodiStyle);
  d.printAt(3, 3, "X");
  d.endScreen();
  EXPECT_EQ(platform::trim(row(3)), "");
  EXPECT_EQ(platform::trim(row(10)), "");  // the archive shows no time
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  EXPECT_EQ(cell(11, 35).fg, 10);
  Screen& b = use(kBorventaStyle);
  b.endScreen();
  EXPECT_EQ(row(10).substr(37, 8), "10:00:00");
  EXPECT_EQ(cell(10, 38).fg, 15);
  EXPECT_EQ(cell(11, 35).fg, 10);
  Screen& c = use(kCalmiretStyle);
  c.endScreen();
  EXPECT_EQ(cell(11, 35).fg, 15);
}

TEST_F(PromptTest, CommonConstants) {
  Screen& d = use(kDudozodiStyle);
  EXPECT_EQ(kSignKeys.size(), 27u);
  EXPECT_NE(kSignKeys.find('\x9c'), std::string::npos);  // £
  EXPECT_NE(kSignKeys.find('\xf8'), std::string::npos);  // °
  EXPECT_NE(kSignKeys.find('\\'), std::string::npos);
  EXPECT_EQ(kAccentedKeys, "\x8a\x82\x8d\x97\x85\x95");
  EXPECT_EQ(kControlKeys, std::string("\r\x1bMKPHGO\b"));
  EXPECT_EQ(screen_input::kPrinterBoldOn, std::string("\x1b") + "E");
  EXPECT_EQ(screen_input::kPrinterLineEnd, "\r\n");
  EXPECT_EQ(kRule50, std::string(50, '='));
  // The date has a two-digit year in this style and a four-digit one in the next.
  EXPECT_EQ(d.dateText(), "01/01/96");
  EXPECT_EQ(d.timeText(), "10:00");
  EXPECT_EQ(d.prompts.printerFlag(), 0);
  EXPECT_EQ(d.editor.class5Keys().find(' ') != std::string::npos, true);
  Screen& b = use(kBorventaStyle);
  EXPECT_EQ(b.dateText(), "01/01/1996");
  EXPECT_EQ(b.editor.class5Keys().find(' '), std::string::npos);
  EXPECT_EQ(b.editor.class7Keys(), "");
}

// The routines change the console's current colours, so each is checked before the next one
// replaces them.
TEST_F(PromptTest, ColourRoutines) {
  Screen& s = use(kDudozodiStyle);
  s.setReverseColours();
  EXPECT_EQ(console_.foreground(), 0);
  EXPECT_EQ(console_.background(), 7);
  s.setHighlightColours();
  EXPECT_EQ(console_.foreground(), 15);
  s.setBlinkColours();
  EXPECT_EQ(console_.foreground(), 23);
  EXPECT_EQ(console_.background(), 0);
  s.setFieldColours();
  EXPECT_EQ(console_.foreground(), 7);
}

}  // namespace
}  // namespace screen_input::testing
