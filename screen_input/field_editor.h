// The field editor: one fixed-width field typed, checked and given back, as
// every program's forms and choices take their input.
//
// editField(field) shows the prompt at the field's position and the field
// ("_" where empty) in the reversed colours with the cursor visible; takes
// only the keys of its key class (a wrong key is reported on the error
// line); Enter, Down and Up end it with moveDirection 0, +1, -1, Esc with
// escFlag -1; the end checks (range and signs, yes/no, date) send a failed
// field back to editing. The results stay in the editor until the next
// field: resultText the text up to its first "_" ("0" for an empty numeric
// field, blanks in front in class 6), printed in the normal colours;
// fieldPosition the field's first position. Class 1 is 6 wide, class 2 one.
// A field with no width, or placed where the frame refuses it, is reported
// and skipped with every result as it was (Esc, too, leaves moveDirection).
//
// Keys are the console's: one character, or NUL + scan code for an extended
// key; platform::kForeignKey (a typed character with no code page 437 form)
// lies outside every key set. The editor draws through its Frame and shows
// its messages through its Prompts; both must outlive it.
#ifndef SORVENTI_SCREEN_INPUT_FIELD_EDITOR_H_
#define SORVENTI_SCREEN_INPUT_FIELD_EDITOR_H_

#include <string>
#include <string_view>

#include "screen_input/frame.h"
#include "screen_input/prompts.h"

namespace screen_input {

// One field as the editor takes it. The views need only live for the call.
struct FieldSpec {
  int position = 0;  // fieldPosition: the prompt's position, row * 100 + col
  int width = 0;     // NBY; negative for a right-aligned numeric field
  int keyClass = 0;  // TIPO, 0-8
  std::string_view prompt;
  std::string_view defaultValue;
  std::string_view range;  // "min,max" or "min/max"; "" for none
  int index = 0;           // fieldIndex: chooses the prompt colour
};

class FieldEditor {
 public:
  FieldEditor(Frame& frame, Prompts& prompts);
  FieldEditor(const FieldEditor&) = delete;
  FieldEditor& operator=(const FieldEditor&) = delete;

  void editField(const FieldSpec& field);

  // The results of the last field edited (see above).
  const std::string& resultText() const { return resultText_; }
  int escFlag() const { return escFlag_; }  // -1 after Esc
  int moveDirection() const { return moveDirection_; }
  int fieldPosition() const { return fieldPosition_; }
  // The number of the form field: the last field's, or where a form walk
  // left it (walkForm).
  int fieldIndex() const { return fieldIndex_; }
  void setFieldIndex(int k) { fieldIndex_ = k; }

  // Range and sign checks of a numeric field text against `range` ("min,max"
  // or "min/max", "" for none); on failure the message goes into `message`
  // and false is returned (nothing is shown).
  bool checkNumericField(std::string_view text, std::string_view range,
                         std::string& message) const;
  // DDMMYY date check; false (message in `message`) when invalid.
  static bool checkDateField(std::string_view text, std::string& message);

  // The style's key classes 5 and 7 (class 7 empty where it does not exist).
  const std::string& class5Keys() const { return class5Keys_; }
  const std::string& class7Keys() const { return class7Keys_; }

 private:
  friend class FieldEditorPeer;  // the tests' view of the field's values

  // The field being edited: its key set, the message for a rejected key,
  // its start position (row * 100 + column), width, cursor and the count of
  // characters typed or taken from the default.
  struct FieldEdit {
    std::string keys, message;
    bool numeric = false;
    int width = 0;
    int start = 0;
    int cursor = 0;
    int typed = 0;
  };
  // The key set and the message for a rejected key of the current field.
  void chooseKeySet(std::string& keys, std::string& message) const;
  int promptColour() const;
  // Splits a position code, applies the position checks and moves the
  // cursor there; false when the checks refuse it (the cursor moves anyway).
  bool placeFieldCursor(int position);
  // Cursor to the row and column last computed by placeFieldCursor.
  void locateFieldCursor();
  // editField's steps: the clock, checks, prompt and field shown (false
  // when the field cannot be edited); one key applied (true when it ends
  // the field, whose text then passed its checks); the result given back.
  bool startField(FieldEdit& edit);
  bool applyFieldKey(const std::string& key, FieldEdit& edit);
  bool applyControlKey(size_t control, FieldEdit& edit);
  void finishField(const FieldEdit& edit);
  // The end checks of the current field text (with its "_" fill); true when
  // they pass. On failure the message has been shown on the error line.
  bool validateField();

  Frame& frame_;
  Prompts& prompts_;
  const std::string class5Keys_, class7Keys_;

  // The field's values, as editField took them.
  int fieldPosition_ = 0;  // the prompt's position; after it the field's
  int NBY_ = 0;            // width; negative: right-aligned numeric field
  int TIPO_ = 0;           // key class 0-8
  int fieldIndex_ = 0;
  std::string promptText_;   // emptied when the field ends
  std::string defaultText_;  // emptied when the field ends
  std::string rangeText_;
  // The results.
  std::string resultText_;
  int escFlag_ = 0;
  int moveDirection_ = 0;

  int placements_ = 0;      // cursor placements since the program started
  std::string field_text_;  // the field being edited, "_" where empty
  int cursor_row_ = 1, cursor_col_ = 1;
};

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_FIELD_EDITOR_H_
