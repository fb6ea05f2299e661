/*
 * Edits one fixed-width field on the console, from its prompt to a checked result. editField
 * copies the spec into members, startField turns it into a key set, a width and a start position,
 * applyFieldKey takes one key at a time, and finishField cuts the result out of the field text.
 * The text with its "_" fill is in field_text_ while the cursor and the typed count are in
 * FieldEdit, so a change to one must keep the others in step. Places travel as row * 100 + column.
 * A key that would end the field goes through validateField first, and a failed check sends the
 * cursor back to the start.
 */
#include "screen_input/field_editor.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text.h"
#include "screen_input/common_text.h"
#include "screen_input/key_codes.h"

namespace screen_input {
namespace {

using platform::cp437;
using platform::numText;
using platform::repeatChar;
using platform::spaces;
using platform::valOf;

}  // namespace

// The blank is the 27th character of kCapitalKeys, so substr(0, 26) leaves the letters alone.
FieldEditor::FieldEditor(Frame& frame, Prompts& prompts)
    : frame_(frame),
      prompts_(prompts),
      class5Keys_((frame.style().class5Blank ? kCapitalKeys
                                             : kCapitalKeys.substr(0, 26)) +
                  kLowerKeys),
      class7Keys_(frame.style().hasClass7 ? kCapitalKeys : "") {}

// The same index means different colours by style: 7 gives 11 under kArchive, 14 under kSetup and
// 15 under kFixed.
int FieldEditor::promptColour() const {
  switch (frame_.style().promptColouring) {
    case PromptColouring::kArchive:
      switch (fieldIndex_) {
        case 7:
          return 11;
        case 8:
          return 12;
        case 9:
          return 13;
        case 10:
          return 14;
        case 12:
        case 13:
          return 10;
        default:
          return 15;
      }
    case PromptColouring::kSetup:
      switch (fieldIndex_) {
        case 2:
        case 7:
          return 14;
        case 3:
          return 13;
        case 4:
          return 12;
        case 5:
          return 11;
        case 6:
          return 10;
        default:
          return 15;
      }
    case PromptColouring::kFixed:
      return 15;
  }
  return 15;
}

void FieldEditor::chooseKeySet(std::string& keys, std::string& message) const {
  const std::string class0 =
      kNumericKeys + kCapitalKeys + kSignKeys + kLowerKeys;
  keys = class0;
  // A class the program does not know takes the keys of class 0; the arbiter
  // still gets a plain message for a key it refuses.
  message = "Tasto non ammesso !!!";
  switch (TIPO_) {
    case 0:
      break;
    case 1:
      keys = kDigitKeys;
      message = "Ammessi solo NUMERI x la DATA!!";
      break;
    case 2:
      keys = "SsNn";
      message = "Ammessi solo [SsNn] !!";
      break;
    case 3:
      keys = kDigitKeys + kCapitalKeys + kSignKeys;
      message = "Ammessi solo tasti maiuscoli+numeri+segni !!";
      break;
    case 4:
      keys = kCapitalKeys + kLowerKeys + kAccentedKeys + kAccentSignKeys;
      message = "Ammesse solo lettere Mm+segni !!";
      break;
    case 5:
      keys = class5Keys_;
      message = "Ammesse solo lettere Mm !!";
      break;
    case 6:
      keys = kDigitKeys;
      message = "Ammessi solo numeri !!";
      break;
    case 7:
      // Where the style has no class 7, the keys and message of class 0 set above stay in force.
      if (frame_.style().hasClass7) {
        keys = class7Keys_;
        message = "Ammessi solo MAIUSCOLI e spazi !!";
      }
      break;
    default:
      break;
  }
  // Comes after the switch so that it overrides the class: width -4 with class 0 takes digits,
  // signs and the point, but no letters. Class 6 keeps its plain digits.
  if (NBY_ < 0 && TIPO_ != 6) {
    keys = kNumericKeys;
    message = "Ammessi solo numeri e segni !!!";
  }
}

bool FieldEditor::placeFieldCursor(int position) {
  ++placements_;
  int row = position / 100;
  int col = position % 100;
  cursor_row_ = row;
  cursor_col_ = col;
  bool refused = row == 19 || row == 23 || row < 8 || col < 3 || col > 76;
  // placements_ also grows before every key, so this width test applies once in the editor's life.
  // With no prompt, column 70 and width 7 make 77, which a limit of 76 refuses.
  if (placements_ == 1 && static_cast<int>(promptText_.size()) + col + NBY_ >
                              frame_.style().firstPlacementLimit) {
    refused = true;
  }
  locateFieldCursor();
  return !refused;
}

void FieldEditor::locateFieldCursor() {
  frame_.console().locate(cursor_row_, cursor_col_);
}

void FieldEditor::editField(const FieldSpec& field) {
  fieldPosition_ = field.position;
  NBY_ = field.width;
  TIPO_ = field.keyClass;
  promptText_ = field.prompt;
  defaultText_ = field.defaultValue;
  rangeText_ = field.range;
  fieldIndex_ = field.index;
  FieldEdit edit;
  if (!startField(edit)) return;
  bool done = false;
  while (!done) {
    // The verdict is dropped here: startField has already judged the prompt's position, and this
    // call just puts the cursor back before the wait.
    placeFieldCursor(edit.cursor);
    const std::string key = frame_.console().waitKey();
    // applyFieldKey reads key[0] without a test, so an empty string must not reach it.
    if (!key.empty()) done = applyFieldKey(key, edit);
  }
  finishField(edit);
}

bool FieldEditor::startField(FieldEdit& edit) {
  platform::Console& con = frame_.console();
  // 1. Clock and prompt colour.
  if (frame_.style().entryClock) {
    frame_.printAt(1, 31, frame_.platform().clock.timeText(),
                   frame_.style().entryClockFg, frame_.style().entryClockBg);
  }
  if (frame_.style().afterClockFg != kKeep ||
      frame_.style().afterClockBg != kKeep) {
    frame_.setColours(frame_.style().afterClockFg, frame_.style().afterClockBg);
  }
  const int prompt_fg = promptColour();

  // 2. A field of no width is a fault of the calling form.
  if (NBY_ == 0 && TIPO_ != 1 && TIPO_ != 2) {
    prompts_.showErrorLine(cp437("incompatibilità TIPO e NBY ") +
                           numText(TIPO_) + numText(NBY_));
    return false;
  }

  // 3. Key set and width.
  if (TIPO_ == 1) NBY_ = 6;
  if (TIPO_ == 2) NBY_ = 1;
  chooseKeySet(edit.keys, edit.message);
  edit.numeric = NBY_ < 0;
  edit.width = std::abs(NBY_);

  // 4. Placement.
  escFlag_ = 0;
  frame_.showCursor();
  if (!placeFieldCursor(fieldPosition_)) {
    prompts_.showErrorLine("posizionamento cursore" + numText(fieldPosition_));
    // finishField is not reached on this way out, so the cursor shown above is hidden here.
    frame_.hideCursor();
    return false;
  }

  // 5. Prompt.
  frame_.setColours(prompt_fg);
  locateFieldCursor();
  con.print(promptText_);
  // The length is added to the column part of the code: 2030 and a prompt of 7 give 2037. The
  // column must stay below 100, or the sum would read as another row.
  fieldPosition_ += static_cast<int>(promptText_.size());
  edit.start = fieldPosition_;
  edit.cursor = edit.start;

  // 6. Field text.
  std::string cut = defaultText_.substr(0, static_cast<size_t>(edit.width));
  field_text_ = (cut + repeatChar('_', edit.width)).substr(0, edit.width);
  edit.typed = static_cast<int>(cut.size());
  frame_.setReverseColours();
  frame_.printAt(edit.start / 100, edit.start % 100, field_text_);
  return true;
}

// 7. One key of the loop; 8. the end checks when it ends the field.
bool FieldEditor::applyFieldKey(const std::string& key, FieldEdit& edit) {
  platform::Console& con = frame_.console();
  const bool extended = isExtended(key);
  const char ch = extended ? key[1] : key[0];
  const bool in_set = edit.keys.find(ch) != std::string::npos;
  const size_t control = kControlKeys.find(ch);
  const int start = edit.start;
  int& cursor = edit.cursor;
  const int offset = cursor - start;

  // Past the last cell a refused key is dropped without a message, as the A of "12A" in width 2.
  if (!in_set && control == std::string::npos) {
    if (offset < edit.width) {
      frame_.setNormalColours();
      prompts_.showErrorLine(edit.message);
      // The printAt for a typed character names no colours, so the reversed ones must be current
      // again.
      frame_.setReverseColours();
    }
    return false;
  }
  // The key set goes before the control keys: a plain M in class 0 is typed and is not taken for
  // Right.
  if (in_set && !extended) {
    if (offset >= edit.width) {
      con.beep();
    } else {
      frame_.printAt(cursor / 100, cursor % 100, std::string(1, ch));
      // Typing 7 over the 1 of "12__" gives "72__" and typed stays 2. No key set holds "_", so a
      // typed character cannot pass for fill.
      if (field_text_[offset] == '_') ++edit.typed;
      field_text_[offset] = ch;
      ++cursor;
    }
    return false;
  }
  // Arrows, Home and End act only as extended keys, so the plain letters
  // that share their codes never move the cursor.
  const bool acts =
      control != std::string::npos &&
      (extended || ch == kEnterKey || ch == kEscKey || ch == kBackspaceKey);
  if (!acts) return false;
  bool done = applyControlKey(control, edit);
  // A failed check keeps the text and the typed count. escFlag_ is kept too, so a refused Esc
  // still shows after a later Enter.
  if (done && !validateField()) {
    frame_.setReverseColours();
    frame_.printAt(start / 100, start % 100, field_text_);
    cursor = start;
    done = false;
  }
  return done;
}

// Enter, Esc, the arrows, Home, End and Backspace, by their place in the
// control keys: true when the key ends the field.
bool FieldEditor::applyControlKey(size_t control, FieldEdit& edit) {
  platform::Console& con = frame_.console();
  const int start = edit.start;
  int& cursor = edit.cursor;
  const int offset = cursor - start;
  bool done = false;
  // The cases follow the order of kControlKeys, counted from 1, and must change with it.
  switch (control + 1) {
    case 1:  // Enter
      done = true;
      moveDirection_ = 0;
      break;
    case 2:  // Esc
      done = true;
      escFlag_ = -1;
      break;
    case 3:  // Right
      if (offset < edit.typed)
        ++cursor;
      else
        con.beep();
      break;
    case 4:  // Left
      if (offset > 0)
        --cursor;
      else
        con.beep();
      break;
    case 5:  // Down
      done = true;
      moveDirection_ = 1;
      break;
    case 6:  // Up
      done = true;
      moveDirection_ = -1;
      break;
    case 7:  // Home
      cursor = start;
      break;
    case 8:  // End
      // The end of the width, not of the text: in width 3 holding "AB" the cursor goes to offset
      // 3, where a typed character beeps.
      cursor = start + edit.width;
      break;
    case 9:  // Backspace
      // Deletes at the end of the typed text alone, because no code shifts the characters after
      // the cursor. "ABC_" at offset 3 becomes "AB__" with typed 2.
      if (offset == edit.typed && cursor > start) {
        --cursor;
        field_text_[edit.typed - 1] = '_';
        frame_.printAt((start + edit.typed - 1) / 100,
                       (start + edit.typed - 1) % 100, "_");
        --edit.typed;
      } else {
        con.beep();
      }
      break;
    default:
      break;
  }
  return done;
}

// 9. Result.
void FieldEditor::finishField(const FieldEdit& edit) {
  const int start = edit.start;
  // In a full field find gives npos, and substr then takes the whole text.
  std::string result = field_text_.substr(0, field_text_.find('_'));
  if (edit.numeric) {
    if (result.empty()) result = "0";
    // "12" in width 4 becomes "  12"; an empty field is "0" by now and becomes "   0".
    if (TIPO_ == 6 && static_cast<int>(result.size()) < edit.width) {
      result = platform::padLeft(result, edit.width);
    }
  }
  resultText_ = result;
  defaultText_.clear();
  frame_.setNormalColours();
  // Wipes the fill and the reversed cells that a shorter result would leave standing.
  frame_.printAt(start / 100, start % 100, spaces(edit.width));
  frame_.printAt(start / 100, start % 100, resultText_);
  promptText_.clear();
  frame_.hideCursor();
}

bool FieldEditor::validateField() {
  bool ok = true;
  std::string message;
  if (NBY_ < 0) {
    ok = checkNumericField(field_text_, rangeText_, message);
  } else if (TIPO_ == 2) {
    // Esc leaves a yes/no field without an answer. The other branches do not look at escFlag_, so
    // there the text must pass even after Esc.
    if (escFlag_ == 0 &&
        (field_text_.empty() || std::string_view("SsNn").find(field_text_[0]) ==
                                    std::string_view::npos)) {
      message = "Tasti ammessi [S/N/s/n] !!!";
      ok = false;
    }
  } else if (TIPO_ == 1) {
    ok = checkDateField(field_text_, message);
  }
  if (!ok) {
    frame_.setNormalColours();
    prompts_.showErrorLine(message);
  }
  return ok;
}

bool FieldEditor::checkNumericField(std::string_view text,
                                    std::string_view range,
                                    std::string& message) const {
  if (!range.empty()) {
    size_t sep = range.find(',');
    if (sep == std::string::npos) sep = range.find('/');
    double low = valOf(range.substr(0, sep));
    double high = sep == std::string::npos ? 0 : valOf(range.substr(sep + 1));
    double value = valOf(text);
    // Both bounds belong to the range: with "-5,5" the text "5.0_" passes and "5.1_" fails. An
    // untouched field counts as 0, which "1,9" refuses.
    if (value < low || value > high) {
      message = std::string(frame_.style().rangeMessage) + std::string(range);
      return false;
    }
  }
  auto count = [&](char c) {
    int n = 0;
    for (char t : text) n += t == c;
    return n;
  };
  bool misplaced = count('.') >= 2 || count('+') >= 2 || count('-') >= 2;
  // The search starts at the second character, so "-1.5" passes while "1-2_" fails on the minus at
  // index 1.
  size_t sign = text.find_first_of("+-", 1);
  if (sign != std::string_view::npos) misplaced = true;
  if (misplaced) {
    message = "I segni + - . sono in posizione sbagliata " + std::string(text);
    return false;
  }
  return true;
}

bool FieldEditor::checkDateField(std::string_view text, std::string& message) {
  std::string t(text);
  int day = platform::intOf(platform::midStr(t, 1, 2));
  int month = platform::intOf(platform::midStr(t, 3, 2));
  int year = platform::intOf(platform::midStr(t, 5, 2));
  // Year 00 is refused along with a missing year, so "010100" is no date.
  bool invalid = year < 1 || month < 1 || month > 12 || day < 1 || day > 31;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
    invalid = true;
  if (month == 2 && day > 29) invalid = true;
  // 290224 passes because 24 divides by four; 290223 leaves 3 over and fails.
  if (month == 2 && day > 28 && year % 4 != 0) invalid = true;
  // Fill in the last cell means that the date was not typed to its end.
  if (t.empty() || t.back() == '_') invalid = true;
  if (invalid) {
    message = "DATA NON VALIDA !!! -->" + t;
    return false;
  }
  return true;
}

}  // namespace screen_input
