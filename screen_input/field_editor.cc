// The field editor: one fixed-width field typed, checked and given back.
#include <algorithm>
#include <cstdlib>

#include "platform/text.h"
#include "screen_input/key_codes.h"
#include "screen_input/screen.h"

namespace screen_input {
namespace {

using platform::cp437;
using platform::numText;
using platform::repeatChar;
using platform::spaces;
using platform::valOf;

}  // namespace

// The colour depends on the program's colouring scheme and on fieldIndex, so one index can differ
// by program: 7 gives 11 in the archive scheme and 14 in the set-up scheme. An index without a
// case of its own, such as 11 in the archive scheme, gets 15.
int Screen::promptColour() const {
  switch (style_.promptColouring) {
    case PromptColouring::kArchive:
      switch (fieldIndex) {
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
      switch (fieldIndex) {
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

// Starts from class 0's keys and a general message, which the class may then replace. startField()
// calls this after it has fixed NBY for classes 1 and 2, because the sign of NBY is read at the
// end.
void Screen::chooseKeySet(std::string& keys, std::string& message) const {
  const std::string class0 = numericKeys + capitalKeys + signKeys + lowerKeys;
  keys = class0;
  // A class the program does not know takes the keys of class 0; the arbiter
  // still gets a plain message for a key it refuses.
  message = "Tasto non ammesso !!!";
  switch (TIPO) {
    case 0:
      break;
    case 1:
      keys = digitKeys;
      message = "Ammessi solo NUMERI x la DATA!!";
      break;
    case 2:
      keys = "SsNn";
      message = "Ammessi solo [SsNn] !!";
      break;
    case 3:
      keys = digitKeys + capitalKeys + signKeys;
      message = "Ammessi solo tasti maiuscoli+numeri+segni !!";
      break;
    case 4:
      keys = capitalKeys + lowerKeys + accentedKeys + accentSignKeys;
      message = "Ammesse solo lettere Mm+segni !!";
      break;
    case 5:
      keys = class5Keys;
      message = "Ammesse solo lettere Mm !!";
      break;
    case 6:
      keys = digitKeys;
      message = "Ammessi solo numeri !!";
      break;
    case 7:
      // Without hasClass7 nothing is replaced, so the field keeps class 0's keys.
      if (style_.hasClass7) {
        keys = class7Keys;
        message = "Ammessi solo MAIUSCOLI e spazi !!";
      }
      break;
    default:
      break;
  }
  // A negative NBY marks a numeric field and overrules the class chosen above: class 3 with NBY -4
  // takes numericKeys. Class 6 keeps its digits.
  if (NBY < 0 && TIPO != 6) {
    keys = numericKeys;
    message = "Ammessi solo numeri e segni !!!";
  }
}

// A position is row * 100 + column: 2030 is row 20, column 30. The cursor is moved even when the
// position is refused. startField() heeds the answer, while the loop in editField() ignores it.
bool Screen::placeFieldCursor(int position) {
  ++placements_;
  int row = position / 100;
  int col = position % 100;
  cursor_row_ = row;
  cursor_col_ = col;
  bool refused = row == 19 || row == 23 || row < 8 || col < 3 || col > 76;
  // The width counts at the first placement alone, and a refused call uses that placement up. With
  // no prompt, column 70 and NBY 7 make 77, which a limit of 76 refuses.
  if (placements_ == 1 && static_cast<int>(promptText.size()) + col + NBY >
                              style_.firstPlacementLimit) {
    refused = true;
  }
  locateFieldCursor();
  return !refused;
}

void Screen::locateFieldCursor() { console().locate(cursor_row_, cursor_col_); }

// startField() fills `edit` and field_text_, applyFieldKey() changes them key by key, and
// finishField() turns them into resultText. A refused start returns before finishField(), so
// resultText keeps its old value.
void Screen::editField() {
  FieldEdit edit;
  if (!startField(edit)) return;
  bool done = false;
  while (!done) {
    placeFieldCursor(edit.cursor);
    const std::string key = console().waitKey();
    // applyFieldKey() reads the first character, so an empty key must not reach it.
    if (!key.empty()) done = applyFieldKey(key, edit);
  }
  finishField(edit);
}

bool Screen::startField(FieldEdit& edit) {
  platform::Console& con = console();
  // 1. Clock and prompt colour.
  if (style_.entryClock) {
    printAt(1, 31, platform_.clock.timeText(), style_.entryClockFg,
            style_.entryClockBg);
  }
  if (style_.afterClockFg != kKeep || style_.afterClockBg != kKeep) {
    setColours(style_.afterClockFg, style_.afterClockBg);
  }
  const int prompt_fg = promptColour();

  // 2. A field of no width is a fault of the calling form.
  if (NBY == 0 && TIPO != 1 && TIPO != 2) {
    errorText =
        cp437("incompatibilità TIPO e NBY ") + numText(TIPO) + numText(NBY);
    showErrorLine();
    return false;
  }

  // 3. Key set and width.
  if (TIPO == 1) NBY = 6;
  // Classes 1 and 2 have fixed widths whatever the caller gave. NBY keeps the new value after the
  // field ends.
  if (TIPO == 2) NBY = 1;
  chooseKeySet(edit.keys, edit.message);
  // The sign of NBY says numeric and its magnitude is the width: -4 is a numeric field of four
  // places.
  edit.numeric = NBY < 0;
  edit.width = std::abs(NBY);

  // 4. Placement.
  escFlag = 0;
  showCursor();
  if (!placeFieldCursor(fieldPosition)) {
    errorText = "posizionamento cursore" + numText(fieldPosition);
    showErrorLine();
    hideCursor();
    return false;
  }

  // 5. Prompt.
  setColours(prompt_fg);
  locateFieldCursor();
  con.print(promptText);
  // The field begins right after the prompt: 2030 and a prompt of 7 characters give 2037.
  // fieldPosition keeps this value afterwards, so a caller must set it again for the next field.
  fieldPosition += static_cast<int>(promptText.size());
  edit.start = fieldPosition;
  edit.cursor = edit.start;

  // 6. Field text.
  std::string cut = defaultText.substr(0, static_cast<size_t>(edit.width));
  // The text is exactly as long as the field, with '_' in each place not yet filled: "12" in width
  // 4 gives "12__" and typed = 2. The checks and finishField() rely on this fill.
  field_text_ = (cut + repeatChar('_', edit.width)).substr(0, edit.width);
  edit.typed = static_cast<int>(cut.size());
  setReverseColours();
  printAt(edit.start / 100, edit.start % 100, field_text_);
  return true;
}

// 7. One key of the loop; 8. the end checks when it ends the field.
bool Screen::applyFieldKey(const std::string& key, FieldEdit& edit) {
  platform::Console& con = console();
  const bool extended = isExtended(key);
  const char ch = extended ? key[1] : key[0];
  const bool in_set = edit.keys.find(ch) != std::string::npos;
  const size_t control = controlKeys.find(ch);
  const int start = edit.start;
  int& cursor = edit.cursor;
  const int offset = cursor - start;

  if (!in_set && control == std::string::npos) {
    // Past the last place a wrong key is dropped without a message.
    if (offset < edit.width) {
      errorText = edit.message;
      setNormalColours();
      showErrorLine();
      setReverseColours();
    }
    return false;
  }
  // The key set comes before the control keys, so a plain M in a text field is typed as a letter
  // although it shares its code with an arrow.
  if (in_set && !extended) {
    if (offset >= edit.width) {
      con.beep();
    } else {
      printAt(cursor / 100, cursor % 100, std::string(1, ch));
      // Overtyping a character leaves the count alone: 7 over the 1 of "12__" still has typed = 2.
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
  // Each ending key is checked, Esc and the vertical arrows included. After a refusal the text
  // stays and the cursor returns to the start. escFlag is not cleared, so it is still -1 if Enter
  // ends the field later.
  if (done && !validateField()) {
    setReverseColours();
    printAt(start / 100, start % 100, field_text_);
    cursor = start;
    done = false;
  }
  return done;
}

// Enter, Esc, the arrows, Home, End and Backspace, by their place in the
// control keys: true when the key ends the field.
bool Screen::applyControlKey(size_t control, FieldEdit& edit) {
  platform::Console& con = console();
  const int start = edit.start;
  int& cursor = edit.cursor;
  const int offset = cursor - start;
  bool done = false;
  // The cases are places in controlKeys counted from 1, so that string and these cases must change
  // together.
  switch (control + 1) {
    case 1:  // Enter
      done = true;
      moveDirection = 0;
      break;
    case 2:  // Esc
      done = true;
      // moveDirection is left as it was, unlike with Enter, Up and Down.
      escFlag = -1;
      break;
    case 3:  // Right
      // The furthest stop is one place after the last typed character, where the next one goes.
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
      moveDirection = 1;
      break;
    case 6:  // Up
      done = true;
      moveDirection = -1;
      break;
    case 7:  // Home
      cursor = start;
      break;
    case 8:  // End
      // This is one past the last place even in a half-filled field, so a character typed here
      // beeps.
      cursor = start + edit.width;
      break;
    case 9:  // Backspace
      // Deleting works at the end of the typed text alone, so it opens no gap: "ABC" with the
      // cursor at offset 3 becomes "AB_".
      if (offset == edit.typed && cursor > start) {
        --cursor;
        field_text_[edit.typed - 1] = '_';
        printAt((start + edit.typed - 1) / 100, (start + edit.typed - 1) % 100,
                "_");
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
void Screen::finishField(const FieldEdit& edit) {
  const int start = edit.start;
  // The result ends at the first fill character. A full field has none, and the whole text is
  // taken.
  std::string result = field_text_.substr(0, field_text_.find('_'));
  if (edit.numeric) {
    // An untouched numeric field gives 0. Class 6 is then right-aligned, "12" in width 4 becoming
    // "  12"; other numeric classes are not padded.
    if (result.empty()) result = "0";
    if (TIPO == 6 && static_cast<int>(result.size()) < edit.width) {
      result = platform::padLeft(result, edit.width);
    }
  }
  resultText = result;
  defaultText.clear();
  setNormalColours();
  // The result can be shorter than the field, so blanks first wipe the fill and the reversed
  // colours.
  printAt(start / 100, start % 100, spaces(edit.width));
  printAt(start / 100, start % 100, resultText);
  promptText.clear();
  hideCursor();
}

// The sign of NBY is tested before the class, so a numeric field of another class gets the numeric
// check too. Esc excuses the yes/no answer alone; numbers and dates must still pass.
bool Screen::validateField() {
  bool ok = true;
  if (NBY < 0) {
    ok = checkNumericField(field_text_);
  } else if (TIPO == 2) {
    if (escFlag == 0 &&
        (field_text_.empty() || std::string_view("SsNn").find(field_text_[0]) ==
                                    std::string_view::npos)) {
      errorText = "Tasti ammessi [S/N/s/n] !!!";
      ok = false;
    }
  } else if (TIPO == 1) {
    ok = checkDateField(field_text_);
  }
  if (!ok) {
    setNormalColours();
    showErrorLine();
  }
  return ok;
}

// The range is checked before the signs, and both bounds are allowed values. An untouched field
// counts as 0, so the range 1,9 refuses it.
bool Screen::checkNumericField(std::string_view text) {
  if (!rangeText.empty()) {
    size_t sep = rangeText.find(',');
    if (sep == std::string::npos) sep = rangeText.find('/');
    std::string_view range = rangeText;
    double low = valOf(range.substr(0, sep));
    double high = sep == std::string::npos ? 0 : valOf(range.substr(sep + 1));
    double value = valOf(text);
    if (value < low || value > high) {
      errorText = std::string(style_.rangeMessage) + rangeText;
      return false;
    }
  }
  auto count = [&](char c) {
    int n = 0;
    for (char t : text) n += t == c;
    return n;
  };
  bool misplaced = count('.') >= 2 || count('+') >= 2 || count('-') >= 2;
  // The search starts at index 1 because a sign may stand only in first place: "-3__" passes and
  // "1-2_" does not.
  size_t sign = text.find_first_of("+-", 1);
  if (sign != std::string_view::npos) misplaced = true;
  if (misplaced) {
    errorText =
        "I segni + - . sono in posizione sbagliata " + std::string(text);
    return false;
  }
  return true;
}

// Reads the text as two digits each of day, month and year.
bool Screen::checkDateField(std::string_view text) {
  std::string t(text);
  int day = platform::intOf(platform::midStr(t, 1, 2));
  int month = platform::intOf(platform::midStr(t, 3, 2));
  int year = platform::intOf(platform::midStr(t, 5, 2));
  bool invalid = year < 1 || month < 1 || month > 12 || day < 1 || day > 31;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
    invalid = true;
  if (month == 2 && day > 29) invalid = true;
  // Year 00 is already refused above, so the remainder by 4 is enough: 29 February passes for 24
  // and fails for 23.
  if (month == 2 && day > 28 && year % 4 != 0) invalid = true;
  // A fill character in the last place means that fewer than six digits were typed.
  if (t.empty() || t.back() == '_') invalid = true;
  if (invalid) {
    errorText = "DATA NON VALIDA !!! -->" + t;
    return false;
  }
  return true;
}

// The time is printed once, before the wait, and does not advance while the program waits.
void Screen::waitKeyWithClock() {
  printAt(1, 31, platform_.clock.timeText(), 15);
  lastKey = console().waitKey();
}

void Screen::waitKey() { lastKey = console().waitKey(); }

void Screen::setFieldColours() { setColours(fieldForeground, fieldBackground); }

void Screen::setHighlightColours() {
  setColours(fieldForeground + 8, fieldBackground);
}

void Screen::setNormalColours() {
  setColours(fieldForeground, fieldBackground);
}

// Swaps the two field colours: 7 on 0 becomes 0 on 7.
void Screen::setReverseColours() {
  setColours(fieldBackground, fieldForeground);
}

void Screen::setBlinkColours() {
  setColours(fieldForeground + 16, fieldBackground);
}

void Screen::showCursor() { console().setCursorVisible(true); }

void Screen::hideCursor() { console().setCursorVisible(false); }

}  // namespace screen_input
