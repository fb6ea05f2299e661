// Fields and forms on top of the field editor: one call that runs the editor
// on a field (editFieldWith), the walk over a table of form fields with Enter
// and the arrows, the yes/no confirmation field asked after a form, the
// confirmation loop around a form, and the numbered choice field of the
// programs' own menu painters.
//
// Every routine here only runs the Screen's editor, as the programs did by
// hand: the outputs (`resultText`, `escFlag`, `moveDirection`, `fieldIndex`)
// are left in the editor exactly as editField() and the hand-written
// sequence left them. Texts are code page 437; nothing here touches a file.
#ifndef SORVENTI_SCREEN_INPUT_FIELD_FORM_H_
#define SORVENTI_SCREEN_INPUT_FIELD_FORM_H_

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen_input/screen.h"

namespace screen_input {

// Runs the screen's editor on `field` (screen.editor.editField).
void editFieldWith(Screen& screen, const FieldSpec& field);

// One line of a form table: where the prompt goes, the editor's width and key
// class, the prompt, the default and the range.
struct FormField {
  int position = 0;
  int width = 0;     // the editor's NBY
  int keyClass = 0;  // the editor's TIPO
  std::string prompt;
  std::string defaultValue;
  std::string range;
};

// One line of a form table as a program writes it in its source: the field
// number, then the values of its FormField, the prompt in UTF-8.
struct FormLine {
  int field = 0;
  int position = 0;
  int width = 0;
  int keyClass = 0;
  std::string_view prompt;
  std::string_view defaultValue;
  std::string_view range;
};

// Sets table[line.field] from each line, the prompt converted to code page
// 437. Entries no line names are left as they are; every line's field must
// be an index of `table`.
void loadFormLines(std::span<const FormLine> lines, std::span<FormField> table);

// The text field k offers when the walk reaches it; called right before the
// field is edited, so `moveDirection` still tells how the arbiter came there.
using FieldDefault = std::function<std::string(int k)>;

// Walks fields first..last of `table` (indexed by field number): each is
// edited with its line and fieldIndex k, its result goes into values[k].
// Enter and Down go on to the next field, Up back to the one before (a beep
// at the first, which is edited again). The walk ends after the last field,
// with fieldIndex last + 1, or at Esc, with escFlag -1, fieldIndex last + 2
// and the field's value left as it was. `table` and `values` must hold index
// `last`.
void walkForm(Screen& screen, std::span<const FormField> table, int first,
              int last, const FieldDefault& defaultFor,
              std::span<std::string> values);

// The confirmation field asked after a form: key class 2, width 1, default
// "S", `prompt` at `position`. `answer` takes the typed letter; after Esc it
// is "-" and false is returned.
bool askConfirmationField(Screen& screen, std::string_view prompt, int position,
                          std::string& answer);

// The loop around a form: `answer` "-", then `walkOnce` (which shows and walks
// the form) and the confirmation field, again while the answer holds N or n.
// False, with `answer` "-", when Esc left the form or the confirmation field;
// true once the arbiter confirmed.
bool runConfirmedForm(Screen& screen, std::string_view prompt, int position,
                      std::string& answer,
                      const std::function<void()>& walkOnce);

// True when an answer holds N or n: the arbiter asked to change the form.
bool answersNo(std::string_view answer);

// The choice field of a numbered menu painter: "Scegli ( 0 - <highest>) " at
// `position`, default "  ", `width` digits, range " 0,<highest>", key class 6
// and fieldIndex 0. The choice is left in resultText and escFlag.
void readNumberedChoice(Screen& screen, int position, int highest, int width);

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_FIELD_FORM_H_
