/*
 * Runs the screen's field editor on one field, on a table of fields or on a whole confirmed form,
 * and reads the outcome back from the editor. Every edit goes through editFieldWith, and the flags
 * read after it describe just that latest edit, so each loop tests them before it starts another.
 */
#include "screen_input/field_form.h"

#include "platform/text.h"

namespace screen_input {

void editFieldWith(Screen& screen, const FieldSpec& field) {
  screen.editor.editField(field);
}

void loadFormLines(std::span<const FormLine> lines,
                   std::span<FormField> table) {
  for (const FormLine& line : lines) {
    // When two lines name the same field, the later one wins, since it replaces all six values.
    FormField& f = table[static_cast<size_t>(line.field)];
    f.position = line.position;
    f.width = line.width;
    f.keyClass = line.keyClass;
    f.prompt = platform::cp437(line.prompt);
    f.defaultValue = std::string(line.defaultValue);
    f.range = std::string(line.range);
  }
}

void walkForm(Screen& screen, std::span<const FormField> table, int first,
              int last, const FieldDefault& defaultFor,
              std::span<std::string> values) {
  int k = first;
  while (true) {
    // With first = 1, Up on field 1 makes k 0. It is put back to 1 and defaultFor is asked again
    // while moveDirection is still -1.
    if (k < first) {
      // Up on the first field stays there, with a beep.
      k = first;
      screen.console().beep();
    }
    const FormField& line = table[static_cast<size_t>(k)];
    // The default is taken before the field's values are set, as the forms
    // always did: it may look at how the arbiter left the field before.
    const std::string offered = defaultFor(k);
    editFieldWith(screen, {line.position, line.width, line.keyClass,
                           line.prompt, offered, line.range, k});
    if (screen.editor.escFlag() == -1) {
      // With last = 3, Esc leaves 5 and a finished walk leaves 4, so fieldIndex alone tells the
      // two apart.
      screen.editor.setFieldIndex(last + 2);
      return;
    }
    values[static_cast<size_t>(k)] = screen.editor.resultText();
    // The value is stored before the direction is looked at, so moving up keeps what was typed.
    // Any direction other than -1 advances.
    if (screen.editor.moveDirection() == -1) {
      --k;
    } else if (++k > last) {
      screen.editor.setFieldIndex(k);
      return;
    }
  }
}

bool askConfirmationField(Screen& screen, std::string_view prompt, int position,
                          std::string& answer) {
  editFieldWith(screen, {position, 1, 2, prompt, "S", "", 0});
  if (screen.editor.escFlag() == -1) {
    answer = "-";
    return false;
  }
  answer = screen.editor.resultText();
  return true;
}

bool answersNo(std::string_view answer) {
  return answer.find_first_of("Nn") != std::string_view::npos;
}

bool runConfirmedForm(Screen& screen, std::string_view prompt, int position,
                      std::string& answer,
                      const std::function<void()>& walkOnce) {
  answer = "-";
  do {
    walkOnce();
    // The flag read here is that of the last edit inside walkOnce, so walkOnce must not run
    // another edit after an Esc.
    if (screen.editor.escFlag() == -1) {
      answer = "-";
      return false;
    }
    if (!askConfirmationField(screen, prompt, position, answer)) return false;
  } while (answersNo(answer));
  return true;
}

void readNumberedChoice(Screen& screen, int position, int highest, int width) {
  const std::string high = std::to_string(highest);
  const std::string prompt = "Scegli ( 0 - " + high + ") ";
  // The blank before the 0 belongs to the range text: highest = 10 gives " 0,10".
  const std::string range = " 0," + high;
  editFieldWith(screen, {position, width, 6, prompt, "  ", range, 0});
}

}  // namespace screen_input
