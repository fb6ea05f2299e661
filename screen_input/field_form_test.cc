/*
 * Plays scripted keys into the test console and checks what the form routines leave in the editor,
 * in the values and on the screen. Keys are queued before the call that reads them, so the order
 * of the keys() and key() lines is the order of the typing. The closing keysLeft() checks show
 * that the routine read exactly the keys meant for it. FieldEditorPeer sets and reads editor state
 * that the tests need before or after an edit.
 */
#include "screen_input/field_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "screen_input/testing/screen_fixture.h"

namespace screen_input::testing {
namespace {

using platform::testing::down;
using platform::testing::end;
using platform::testing::up;

const std::string kEsc = "\x1b";
const std::string kBs = "\b";

using FieldFormTest = ScreenTest;

TEST_F(FieldFormTest, EditFieldWithSetsEveryInputOfTheEditor) {
  // The field index decides the prompt's colour in this style, which is why the spec carries index
  // 3 and the cell check further down depends on it.
  Screen& s = use(kBorventaStyle);
  // Values a field before left behind must not leak into this one.
  FieldEditorPeer::leaveBehind(s.editor, 13, 2, "0,6", 9, "old ", "old");
  // The default 5 typed over with 0 is outside the range: refused, then 7.
  keys("0\r");
  keys(" ");
  keys("7\r");
  editFieldWith(s, {.position = 2030,
                    .width = -2,
                    .keyClass = 6,
                    .prompt = "Giri ",
                    .defaultValue = "5",
                    .range = "1,9",
                    .index = 3});
  EXPECT_EQ(errors(), std::vector<std::string>{
                          "ERRORE : DARE UN VALORE COMPRESO TRA 1,9"});
  // Width -2 gives a two-character result with the digit at the right, hence the blank before the
  // 7.
  EXPECT_EQ(s.editor.resultText(), " 7");
  EXPECT_EQ(s.editor.escFlag(), 0);
  // Position 2030 is row 20, column 30, and the row text counts from 0, so the prompt starts at
  // offset 29.
  EXPECT_EQ(row(20).substr(29, 7), "Giri  7");
  // Field index 3 of the set-up program has its prompt in colour 13.
  EXPECT_EQ(cell(20, 30).fg, 13);
  EXPECT_EQ(s.editor.fieldIndex(), 3);
  // The range is still there after the edit, while the prompt and the default are found empty. A
  // caller must therefore hand over both texts for each edit.
  EXPECT_EQ(FieldEditorPeer::rangeText(s.editor), "1,9");
  EXPECT_EQ(FieldEditorPeer::promptText(s.editor), "");
  EXPECT_EQ(FieldEditorPeer::defaultText(s.editor), "");
  EXPECT_EQ(console_.keysLeft(), 0u);
}

// Fields 1-3 of a small form; entry 0 is not part of it.
const std::array<FormField, 4> kForm = {{
    {},
    {803, 4, 0, "A:", "", ""},
    {903, -2, 6, "B:", "", "0,50"},
    {1003, 3, 0, "C:", "", ""},
}};

TEST_F(FieldFormTest, WalkGoesBothWaysAndOffersEachDefaultAsItArrives) {
  Screen& s = use(kDudozodiStyle);
  std::array<std::string, 4> values;
  std::vector<std::pair<int, int>> asked;  // field, moveDirection
  // Records every call, so the list shows both the order of the fields and the direction that was
  // visible when each default was asked for.
  auto defaultFor = [&](int k) {
    asked.emplace_back(k, s.editor.moveDirection());
    // The value typed before comes back when the arbiter moved with the
    // arrows, as the forms offer it.
    return s.editor.moveDirection() != 0 ? values[k] : std::string();
  };
  key(up());  // Up on the first field: a beep, the first field again
  keys("AB");
  key(down());
  keys("12");
  // Up stores the 12 in values[2] before it goes back. Field 2 is later reached with Enter,
  // direction 0, so it offers a blank and the 7 replaces the 12.
  key(up());
  keys("\r");  // field 1 keeps AB
  keys("7\r");
  keys("Z\r");
  // defaultFor looks at moveDirection before the first field has been edited, so the editor's
  // results are set beforehand. The first recorded pair, {1, 0}, relies on it.
  FieldEditorPeer::setResults(s.editor, "", 0);
  walkForm(s, kForm, 1, 3, defaultFor, values);
  EXPECT_EQ(values, (std::array<std::string, 4>{"", "AB", " 7", "Z"}));
  // Field 1 appears three times: at the start, after the beep, and when Up comes back from field
  // 2.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{
                       {1, 0}, {1, -1}, {2, 1}, {1, -1}, {2, 0}, {3, 0}}));
  EXPECT_EQ(console_.beeps(), 1);
  EXPECT_EQ(s.editor.escFlag(), 0);
  EXPECT_EQ(s.editor.fieldIndex(), 4);
  // Each field's prompt where its line puts it.
  EXPECT_EQ(row(8).substr(2, 4), "A:AB");
  // Position 903 is row 9, column 3, which is offset 2 of the row text.
  EXPECT_EQ(row(9).substr(2, 4), "B: 7");
  EXPECT_EQ(row(10).substr(2, 3), "C:Z");
  EXPECT_EQ(console_.keysLeft(), 0u);
}

TEST_F(FieldFormTest, EscLeavesTheWalkWithTheFieldAsItWas) {
  Screen& s = use(kDudozodiStyle);
  std::array<std::string, 4> values = {"", "AB", "12", "Z"};
  auto defaultFor = [&](int k) { return values[k]; };
  keys("CD\r");
  keys("3");  // typed over, then dropped by Esc
  keys(kEsc);
  walkForm(s, kForm, 1, 3, defaultFor, values);
  // Field 1 was finished with Enter and holds CD. Field 2 keeps 12 because Esc returns before the
  // store, and field 3 is not reached.
  EXPECT_EQ(values, (std::array<std::string, 4>{"", "CD", "12", "Z"}));
  EXPECT_EQ(s.editor.escFlag(), -1);
  EXPECT_EQ(s.editor.fieldIndex(), 5);
  EXPECT_EQ(console_.keysLeft(), 0u);
}

TEST_F(FieldFormTest, ConfirmationFieldGivesTheLetterOrDashAfterEsc) {
  Screen& s = use(kDudozodiStyle);
  // Starts with a value that no outcome produces, so the check on N proves that the call wrote it.
  std::string answer = "?";
  keys("N\r");
  EXPECT_TRUE(askConfirmationField(s, "Confermi (S/N) ", 2020, answer));
  EXPECT_EQ(answer, "N");
  EXPECT_EQ(row(20).substr(19, 16), "Confermi (S/N) N");

  keys("\r");  // the default S
  EXPECT_TRUE(askConfirmationField(s, "Confermi (S/N) ", 2020, answer));
  EXPECT_EQ(answer, "S");

  keys(kEsc);
  EXPECT_FALSE(askConfirmationField(s, "Confermi (S/N) ", 2020, answer));
  EXPECT_EQ(answer, "-");
  EXPECT_EQ(console_.keysLeft(), 0u);
}

TEST_F(FieldFormTest, ConfirmedFormRunsAgainOnNoAndStopsOnEsc) {
  Screen& s = use(kDudozodiStyle);
  int walks = 0;
  // Counts before it edits, so a pass that ends with Esc is counted too. In the third case the
  // keys A, n, Esc make two walks.
  auto walkOnce = [&] {
    ++walks;
    editFieldWith(s, {803, 4, 0, "A:", "", "", 0});
  };
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool confirmed;
    std::string answer;
    int walks;
  } const cases[] = {
      {"yes at once", {"A\r", "\r"}, true, "S", 1},
      {"no, then yes", {"A\r", "N\r", "B\r", "s\r"}, true, "s", 2},
      {"Esc on the form after a no", {"A\r", "n\r", kEsc}, false, "-", 2},
      {"Esc on the confirmation", {"A\r", kEsc}, false, "-", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    walks = 0;
    for (const std::string& k : c.keys) keys(k);
    // Starts as N so that the dash expected after Esc cannot be a leftover, and to show that an
    // old N does not influence the loop.
    std::string answer = "N";
    EXPECT_EQ(runConfirmedForm(s, "Confermi (S/N) ", 2020, answer, walkOnce),
              c.confirmed);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(walks, c.walks);
    EXPECT_EQ(console_.keysLeft(), 0u);
  }
}

TEST_F(FieldFormTest, NumberedChoiceAsksWithinTheMenuItems) {
  Screen& s = use(kFendolisStyle);
  // Both digits of the refused 11 have to go before the 7 is typed, hence End and two backspaces.
  keys("11\r");  // above the highest item: refused
  keys(" ");
  key(end());
  keys(kBs);
  keys(kBs);
  keys("7\r");
  readNumberedChoice(s, 2032, 10, -2);
  // ASSERT ends the test when there is no message, so the next line does not index an empty
  // vector.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find(" 0,10"), std::string::npos);
  EXPECT_EQ(row(20).substr(31, 19), "Scegli ( 0 - 10)  7");
  EXPECT_EQ(s.editor.resultText(), " 7");
  EXPECT_EQ(s.editor.escFlag(), 0);

  keys(kEsc);
  // A second call with other numbers: highest 4 shortens the prompt to 16 characters, and position
  // 2030 starts it at offset 29.
  readNumberedChoice(s, 2030, 4, -1);
  EXPECT_EQ(s.editor.escFlag(), -1);
  EXPECT_EQ(row(20).substr(29, 16), "Scegli ( 0 - 4) ");
  EXPECT_EQ(console_.keysLeft(), 0u);
}

TEST(FormLinesTest, LinesFillTheirOwnEntriesWithThePromptInCodePage437) {
  // Field 3 stands before field 1 to show that the field number picks the entry, not the place in
  // the list.
  constexpr FormLine kLines[] = {
      {3, 1603, -3, 6, "N° GIOCATORE :", "1", "1,999"},
      {1, 915, 26, 3, "NOME ", "", ""},
  };
  std::array<FormField, 4> table;
  table[2].prompt = "kept";
  loadFormLines(kLines, table);
  EXPECT_EQ(table[3].position, 1603);
  EXPECT_EQ(table[3].width, -3);
  EXPECT_EQ(table[3].keyClass, 6);
  // The degree sign takes two bytes in UTF-8 and becomes the single byte F8. The blank after it
  // also ends the hex escape.
  EXPECT_EQ(table[3].prompt, "N\xF8 GIOCATORE :");
  EXPECT_EQ(table[3].defaultValue, "1");
  EXPECT_EQ(table[3].range, "1,999");
  EXPECT_EQ(table[1].prompt, "NOME ");
  EXPECT_EQ(table[1].width, 26);
  EXPECT_EQ(table[2].prompt, "kept");
  EXPECT_EQ(table[0].position, 0);
}

TEST(AnswersNoTest, AnyNOrLowerNInTheAnswer) {
  EXPECT_TRUE(answersNo("N"));
  EXPECT_TRUE(answersNo("n"));
  EXPECT_FALSE(answersNo("S"));
  EXPECT_FALSE(answersNo("-"));
  // An empty answer is not a no, so runConfirmedForm would take it as confirmed.
  EXPECT_FALSE(answersNo(""));
}

}  // namespace
}  // namespace screen_input::testing
