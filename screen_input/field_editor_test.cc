/*
 * Runs the field editor on scripted keys and compares what it leaves behind: result, flags, error
 * lines, beeps and screen cells. The keys are queued before editField is called, because the call
 * returns only when the field has ended or been refused. In the scripts a blank follows each
 * expected error; the error line takes it, and the field does not see it. The table of single
 * fields runs through TEST_P, while the TEST_F tests cover colours, clock, first placement and the
 * check methods called directly.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "screen_input/screen.h"
#include "screen_input/testing/screen_fixture.h"

namespace screen_input::testing {
namespace {

using platform::cp437;
using platform::kForeignKey;
using platform::testing::down;
using platform::testing::end;
using platform::testing::home;
using platform::testing::left;
using platform::testing::right;
using platform::testing::up;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string kBs = "\b";
// The length 2 is needed: built from the literal alone, the string would end at the NUL and be
// empty.
const std::string kF1 = std::string("\0;", 2);  // code 59 is ";", a sign

// One field with its script and the state expected afterwards. For the range "1,9" and the keys
// Enter, blank, 5, Enter: the untouched field counts as 0 and is refused, the blank answers the
// message, 5 goes into the first cell, and the result is padded to "   5".
struct EditCase {
  const char* name;
  const ProgramStyle* style;
  int position;
  // Negative asks for a numeric field. 0 suits classes 1 and 2, which set their own width, and is
  // reported as an error for the others.
  int width;     // NBY
  int keyClass;  // TIPO
  std::string defaultValue;
  std::string range;
  // An entry of plain text is typed character by character; an extended key such as left() is an
  // entry of its own.
  std::vector<std::string> keys;
  // expected
  std::string result;
  // Stays -1 when Esc was refused by a check and Enter ended the field later.
  int esc;
  // 7 here means that no key set a direction: the field was refused at the start or left by Esc.
  int direction;
  // The whole line with "ERRORE : " in front, which the editor's own messages do not contain.
  std::vector<std::string> errors;  // error lines seen, in order
  int beeps;                        // beeps other than those of the error lines
};

// Every field starts with moveDirection 7 and resultText "old", so that a
// field that leaves them alone shows it.
// clang-format off
const EditCase kEditCases[] = {
    {"default kept and right-aligned", &kDudozodiStyle, 2030, -4, 6, "12",
     "", {kEnter}, "  12", 0, 0, {}, 0},
    {"untouched numeric field is 0", &kDudozodiStyle, 2030, -4, 6, "", "",
     {kEnter}, "   0", 0, 0, {}, 0},
    {"0 outside the range is refused, then edited again", &kDudozodiStyle,
     2030, -4, 6, "", "1,9", {kEnter, " ", "5", kEnter}, "   5", 0, 0,
     {"ERRORE : dare un valore compreso tra 1,9"}, 0},
    {"range with a slash", &kDudozodiStyle, 2030, -2, 6, "", "10/20",
     {"25", kEnter, " ", "15", kEnter}, "15", 0, 0,
     {"ERRORE : dare un valore compreso tra 10/20"}, 0},
    {"set-up program's range message", &kBorventaStyle, 2030, -1, 6, "0",
     "0,7", {"8", kEnter, " ", "0", kEnter}, "0", 0, 0,
     {"ERRORE : DARE UN VALORE COMPRESO TRA 0,7"}, 0},
    {"typing past the end beeps", &kDudozodiStyle, 2030, 2, 0, "", "",
     {"ABC", kEnter}, "AB", 0, 0, {}, 1},
    {"a wrong key past the end is dropped silently", &kDudozodiStyle, 2030,
     -2, 6, "", "", {"12A", kEnter}, "12", 0, 0, {}, 0},
    {"backspace away from the typed end, left at start, right at end beep",
     &kDudozodiStyle, 2030, 4, 0, "", "",
     {"AB", left(), kBs, left(), left(), right(), right(), right(), kEnter},
     "AB", 0, 0, {}, 3},
    {"backspace takes back the last typed character", &kDudozodiStyle, 2030,
     4, 0, "", "", {"ABC", kBs, kBs, "X", kEnter}, "AX", 0, 0, {}, 0},
    {"backspace at the field start beeps", &kDudozodiStyle, 2030, 4, 0, "",
     "", {kBs, "A", kEnter}, "A", 0, 0, {}, 1},
    {"plain M in a digits field does nothing; A is refused", &kDudozodiStyle,
     2030, 4, 6, "", "", {"1M", "A", " ", "2", kEnter}, "12", 0, 0,
     {"ERRORE : Ammessi solo numeri !!"}, 0},
    {"plain H, P, K, G, O are letters in a text field", &kDudozodiStyle, 2030,
     8, 0, "", "", {"HPKMGO", kEnter}, "HPKMGO", 0, 0, {}, 0},
    {"signs out of place after a range that passes", &kDudozodiStyle, 2030,
     -4, 3, "", "0,9",
     {"1-2", kEnter, " ", right(), right(), right(), kBs, kBs, kEnter}, "1",
     0, 0, {"ERRORE : I segni + - . sono in posizione sbagliata 1-2_"}, 0},
    {"two points are refused", &kDudozodiStyle, 2030, -5, 0, "", "",
     {"1.2.", kEnter, " ", end(), left(), kBs, kBs, kEnter}, "1.", 0, 0,
     {"ERRORE : I segni + - . sono in posizione sbagliata 1.2._"}, 0},
    {"a leading minus is fine", &kDudozodiStyle, 2030, -4, 3, "", "-5,5",
     {"-3", kEnter}, "-3", 0, 0, {}, 0},
    {"Esc on an out-of-range field: message, then Esc is kept",
     &kDudozodiStyle, 2030, -2, 6, "", "1,9", {kEsc, " ", "5", kEnter}, " 5",
     -1, 0, {"ERRORE : dare un valore compreso tra 1,9"}, 0},
    {"Esc on an empty yes/no field leaves at once", &kDudozodiStyle, 2030, 0,
     2, "", "", {kEsc}, "", -1, 7, {}, 0},
    {"yes/no refuses other letters and an empty answer", &kDudozodiStyle,
     2030, 0, 2, "", "", {"x", " ", kEnter, " ", "s", kEnter}, "s", 0, 0,
     {"ERRORE : Ammessi solo [SsNn] !!", "ERRORE : Tasti ammessi [S/N/s/n] !!!"},
     0},
    {"Down and Up end the field with their direction", &kDudozodiStyle, 2030,
     4, 0, "", "", {"AB", down()}, "AB", 0, 1, {}, 0},
    {"Up", &kDudozodiStyle, 2030, 4, 0, "AB", "", {up()}, "AB", 0, -1, {}, 0},
    {"Home and overwrite keep the rest of the default", &kDudozodiStyle, 2030,
     5, 0, "ABC", "", {home(), "X", kEnter}, "XBC", 0, 0, {}, 0},
    {"End goes past the last position", &kDudozodiStyle, 2030, 3, 0, "AB", "",
     {end(), "X", kEnter}, "AB", 0, 0, {}, 1},
    {"the default is cut to the width", &kDudozodiStyle, 2030, 3, 0, "ABCDE",
     "", {kEnter}, "ABC", 0, 0, {}, 0},
    {"an extended key whose code is in the set is ignored", &kDudozodiStyle,
     2030, 4, 0, "", "", {kF1, "A", kEnter}, "A", 0, 0, {}, 0},
    {"an extended key outside the set is refused", &kDudozodiStyle, 2030, 4,
     6, "", "", {kF1, " ", "1", kEnter}, "1", 0, 0,
     {"ERRORE : Ammessi solo numeri !!"}, 0},
    {"a key with no code page 437 form is outside every set",
     &kDudozodiStyle, 2030, 4, 4, "", "", {kForeignKey, " ", "a", kEnter},
     "a", 0, 0, {"ERRORE : Ammesse solo lettere Mm+segni !!"}, 0},
    {"accented letters and their signs in class 4", &kDudozodiStyle, 2030, 6,
     4, "", "", {cp437("è"), "'", "`", "A", kEnter}, cp437("è'`A"), 0, 0, {},
     0},
    {"class 0 takes the pound and degree signs, not accents",
     &kDudozodiStyle, 2030, 4, 0, "", "", {cp437("£°"), cp437("ì"), " ",
     kEnter}, cp437("£°"), 0, 0, {"ERRORE : Tasto non ammesso !!!"}, 0},
    {"class 3 refuses lower case", &kBorventaStyle, 969, 3, 3, "", "",
     {"a", " ", "AB", kEnter}, "AB", 0, 0,
     {"ERRORE : Ammessi solo tasti maiuscoli+numeri+segni !!"}, 0},
    {"class 5 takes the blank in the archive program", &kDudozodiStyle, 2030,
     5, 5, "", "", {"a B", kEnter}, "a B", 0, 0, {}, 0},
    {"class 5 refuses the blank elsewhere", &kBorventaStyle, 2030, 5, 5, "",
     "", {"a", " ", " ", "B", kEnter}, "aB", 0, 0,
     {"ERRORE : Ammesse solo lettere Mm !!"}, 0},
    {"class 7: capitals and blank", &kDudozodiStyle, 2030, 5, 7, "", "",
     {"A B", "c", " ", kEnter}, "A B", 0, 0,
     {"ERRORE : Ammessi solo MAIUSCOLI e spazi !!"}, 0},
    {"class 7 where it does not exist is class 0", &kFendolisStyle, 2030, 5,
     7, "", "", {"Ab1", kEnter}, "Ab1", 0, 0, {}, 0},
    {"an unknown class takes class 0's keys with a plain message",
     &kDudozodiStyle, 2030, 8, 8, "", "", {"ab1", cp437("é"), " ", kEnter},
     "ab1", 0, 0, {"ERRORE : Tasto non ammesso !!!"}, 0},
    {"a numeric field of another class takes numbers and signs",
     &kDudozodiStyle, 2030, -4, 0, "", "", {"A", " ", "+1", kEnter}, "+1", 0,
     0, {"ERRORE : Ammessi solo numeri e segni !!!"}, 0},
    {"row 19 is refused", &kDudozodiStyle, 1930, 4, 0, "", "", {" "}, "old",
     0, 7, {"ERRORE : posizionamento cursore 1930"}, 0},
    {"row 23 is refused", &kDudozodiStyle, 2310, 4, 0, "", "", {" "}, "old",
     0, 7, {"ERRORE : posizionamento cursore 2310"}, 0},
    {"column 2 is refused", &kDudozodiStyle, 2002, 4, 0, "", "", {" "}, "old",
     0, 7, {"ERRORE : posizionamento cursore 2002"}, 0},
    {"row 25 passes", &kDudozodiStyle, 2510, 2, 0, "", "", {"A", kEnter}, "A",
     0, 0, {}, 0},
    {"first placement wider than the screen allows", &kDudozodiStyle, 870, 7,
     0, "", "", {" "}, "old", 0, 7, {"ERRORE : posizionamento cursore 870"},
     0},
    {"the set-up program allows one column more", &kBorventaStyle, 870, 7, 0,
     "", "", {kEnter}, "", 0, 0, {}, 0},
    {"no width for a text class", &kDudozodiStyle, 2030, 0, 0, "", "", {" "},
     "old", 0, 7, {cp437("ERRORE : incompatibilità TIPO e NBY  0 0")}, 0},
};
// clang-format on

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// The TEST_F tests below share this class but run without a parameter, so they must not call
// GetParam.
class EditFieldTest : public ScreenTest,
                      public ::testing::WithParamInterface<EditCase> {};

// Queues the script, marks the old results, edits the field once and then compares. An empty
// prompt keeps the field at the position given in the case, and index 0 takes the default prompt
// colour.
TEST_P(EditFieldTest, KeysGiveResultFlagsAndMessages) {
  const EditCase& c = GetParam();
  Screen& s = use(*c.style);
  for (const std::string& k : c.keys) {
    // keys() gives one key per character, so an extended key, NUL and scan code together, has to
    // go through key() whole.
    if (k.size() == 2 && k[0] == '\0') {
      key(k);
    } else {
      keys(k);
    }
  }
  FieldEditorPeer::setResults(s.editor, "old", 7);
  // The range stays in the editor after the field, unlike the prompt and the default, which are
  // emptied when it ends.
  const std::string prior_range = c.range;
  s.editor.editField(
      {c.position, c.width, c.keyClass, "", c.defaultValue, c.range, 0});
  EXPECT_EQ(s.editor.resultText(), c.result);
  EXPECT_EQ(s.editor.escFlag(), c.esc);
  EXPECT_EQ(s.editor.moveDirection(), c.direction);
  EXPECT_EQ(errors(), c.errors);
  // An error line beeps once by itself, so the count expected is the case's own beeps plus one per
  // error.
  EXPECT_EQ(console_.beeps(), c.beeps + static_cast<int>(c.errors.size()));
  // Keys left over would mean that the field ended too early or that an expected error line did
  // not take its blank.
  EXPECT_EQ(console_.keysLeft(), 0u);
  EXPECT_EQ(FieldEditorPeer::rangeText(s.editor), prior_range);
  // Row 24 has to be blank again at the end, also in the cases that showed an error.
  EXPECT_EQ(platform::trim(row(24)), "");
}

// Makes one test per table entry. The test names carry the entry's index; the case's own name
// appears through PrintTo when a test fails.
INSTANTIATE_TEST_SUITE_P(Cases, EditFieldTest, ::testing::ValuesIn(kEditCases));

TEST_F(EditFieldTest, FieldIsShownReversedWithFillThenNormal) {
  Screen& s = use(kDudozodiStyle);
  // The 7 replaces the 1 of the default: "12__" becomes "72__" with two characters still counted.
  keys("7\r");
  s.editor.editField({2030, -4, 6, "Scelta ", "12", "", 0});
  // While the field waited for its first key: prompt, then "12__" in 0 on 7.
  ASSERT_FALSE(console_.seen.empty());
  const Grid& first = console_.seen.front();
  // Rows given to rowOf count from 1, the string from 0: index 29 is column 30. The prompt fills
  // columns 30 to 36 and the field 37 to 40.
  EXPECT_EQ(WatchingConsole::rowOf(first, 20).substr(29, 11), "Scelta 12__");
  // The raw grid counts from 0, so [19][36] is row 20, column 37, the first cell of the field.
  EXPECT_EQ(first[19][36].fg, 0);
  EXPECT_EQ(first[19][36].bg, 7);
  EXPECT_EQ(first[19][39].ch, '_');
  EXPECT_TRUE(console_.cursorSeen.front());
  // Typing over the default's first character keeps its second.
  EXPECT_EQ(s.editor.resultText(), "  72");
  // The same eleven cells after the end: the prompt still stands, and the padded result has
  // replaced text and fill.
  EXPECT_EQ(row(20).substr(29, 11), "Scelta   72");
  // Column 40 is the field's last cell, now back in 7 on 0.
  EXPECT_EQ(cell(20, 40).fg, 7);
  EXPECT_EQ(cell(20, 40).bg, 0);
  EXPECT_EQ(s.editor.fieldPosition(), 2037);  // the field's first character
  EXPECT_EQ(FieldEditorPeer::promptText(s.editor), "");
  EXPECT_EQ(FieldEditorPeer::defaultText(s.editor), "");
  // The cursor shows just while the field is being edited; it was visible at the first wait above.
  EXPECT_FALSE(console_.cursorVisible());
}

// The time at the start of a field and the prompt colour differ by program.
struct EntryCase {
  // What a style is expected to show at the start of a field. Where clock is false the two clock
  // colours are not compared, so their zeros mean nothing.
  const ProgramStyle* style;
  int fieldIndex;
  bool clock;
  int clockFg, clockBg;
  int promptFg, promptBg;
};
// Field 7 tells the three colourings apart: 11 by the archive table, 14 by the set-up table, 15
// where the colour is fixed.
const EntryCase kEntryCases[] = {
    {&kDudozodiStyle, 7, true, 15, 0, 11, 0},
    {&kDudozodiStyle, 12, true, 15, 0, 10, 0},
    {&kDudozodiStyle, 3, true, 15, 0, 15, 0},
    {&kBorventaStyle, 7, true, 15, 4, 14, 0},
    {&kBorventaStyle, 6, true, 15, 4, 10, 0},
    {&kCalmiretStyle, 7, false, 0, 0, 15, 0},
    {&kFendolisStyle, 7, true, 15, 0, 15, 0},
};

TEST_F(EditFieldTest, ClockAndPromptColourByProgram) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::string(c.style->name) + " field " +
                 std::to_string(c.fieldIndex));
    // The cases share one console. Without clearing it, the time printed for an earlier style
    // would still be in row 1 when a style without a clock expects it blank.
    console_.cls();
    Screen& s = use(*c.style);
    keys("\r");
    // An empty default and Enter end the field at once; by then the clock and the prompt have been
    // drawn.
    s.editor.editField({2010, 2, 0, "P ", "", "", c.fieldIndex});
    if (c.clock) {
      // Index 30 is column 31, where startField prints the time.
      EXPECT_EQ(row(1).substr(30, 8), "10:00:00");
      EXPECT_EQ(cell(1, 31).fg, c.clockFg);
      EXPECT_EQ(cell(1, 31).bg, c.clockBg);
    } else {
      EXPECT_EQ(platform::trim(row(1)), "");
    }
    // The prompt starts at the field's position, 2010, so its P is at row 20, column 10.
    EXPECT_EQ(cell(20, 10).ch, 'P');
    EXPECT_EQ(cell(20, 10).fg, c.promptFg);
    EXPECT_EQ(cell(20, 10).bg, c.promptBg);
  }
}

TEST_F(EditFieldTest, OnlyTheFirstPlacementChecksTheWidth) {
  Screen& s = use(kDudozodiStyle);
  // One queue serves both calls: the blank answers the refusal of the first, and AB with Enter
  // goes to the second.
  keys(" AB\r");
  s.editor.editField({870, 7, 0, "", "", "", 0});  // refused: 70 + 7 > 76
  // The same field a second time is edited.
  s.editor.editField({870, 7, 0, "", "", "", 0});
  // The count of placements had already passed one, so 70 + 7 was not tested again, and column 70
  // itself is within the limits.
  EXPECT_EQ(s.editor.resultText(), "AB");
}

TEST_F(EditFieldTest, DateFieldFlow) {
  Screen& s = use(kDudozodiStyle);
  // After each refusal the cursor is back on the first cell with the old text kept, so the next
  // six digits overwrite it: "2902__" becomes "290223", then "290224".
  keys("2902\r ");    // incomplete
  keys("290223\r ");  // not a leap year
  keys("290224\r");
  s.editor.editField({2030, 0, 1, "", "", "", 0});
  EXPECT_EQ(s.editor.resultText(), "290224");
  // The spec gave width 0; class 1 made it 6.
  EXPECT_EQ(FieldEditorPeer::width(s.editor), 6);
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "ERRORE : DATA NON VALIDA !!! -->2902__",
                          "ERRORE : DATA NON VALIDA !!! -->290223"}));
}

TEST_F(EditFieldTest, DateChecks) {
  use(kDudozodiStyle);
  // The cases go in pairs around each limit: 30 and 31 April, 31 and 32 January, 29 February in
  // years 24 and 23. The others cover a zero day, month or year, month 13 and texts that still
  // hold fill.
  const std::pair<const char*, bool> cases[] = {
      {"290224", true},  {"290223", false}, {"280223", true},
      {"300224", false}, {"310424", false}, {"300424", true},
      {"310124", true},  {"320124", false}, {"010100", false},
      {"000124", false}, {"011324", false}, {"010024", false},
      {"2902__", false}, {"______", false}, {"311299", true},
  };
  for (const auto& [text, valid] : cases) {
    std::string message;
    // Printing the text names the failing date, since the loop reports the same line for each.
    EXPECT_EQ(FieldEditor::checkDateField(text, message), valid) << text;
  }
}

TEST_F(EditFieldTest, NumericChecks) {
  Screen& s = use(kDudozodiStyle);
  std::string message;
  // The texts keep their "_" fill, as validateField passes them. A sign is accepted in the first
  // place and nowhere else, and an empty field passes when there is no range.
  const std::pair<const char*, bool> cases[] = {
      {"12__", true},  {"+1__", true},  {"-1.5", true},
      {"1+__", false}, {"--1_", false}, {"1..2", false},
      {"++__", false}, {"1-__", false}, {"____", true},
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(s.editor.checkNumericField(text, "", message), valid) << text;
  }
  EXPECT_TRUE(s.editor.checkNumericField("-5__", "-5,5", message));
  // The fill does not disturb the value: "-6__" counts as -6, one below the lower bound.
  EXPECT_FALSE(s.editor.checkNumericField("-6__", "-5,5", message));
  // The message is the style's wording followed by the range as it was given. Calling the check
  // directly shows no error line, so there is no "ERRORE : " in front.
  EXPECT_EQ(message, "dare un valore compreso tra -5,5");
  EXPECT_TRUE(s.editor.checkNumericField("5.0_", "-5,5", message));
  // With 5.0 accepted just before, this shows that the upper bound is included and that decimals
  // are compared, not cut off.
  EXPECT_FALSE(s.editor.checkNumericField("5.1_", "-5,5", message));
}

}  // namespace
}  // namespace screen_input::testing
