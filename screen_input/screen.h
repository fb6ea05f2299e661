// A program's screen: its frame (the console in the program's style) with
// the field editor, the prompts and the menus that stand in it, each a part
// of its own with its state kept inside it.
//
// A program owns one Screen, built on its Platform and its ProgramStyle,
// and draws through the frame's routines (printAt, showBanner, the clears)
// and the parts: `screen.editor.editField(...)` then
// `screen.editor.resultText()`, `screen.prompts.askYesNo("Confermi")`,
// `screen.menus.setItem(1, ...)` and `screen.menus.paintMenuAndChoose()`.
// The shared values keep the names the programs always gave them.
//
// The Screen holds references to the Platform and the style: both must
// outlive it. Nothing here touches a file; the routines never throw except
// what the console throws (the test console's KeyScriptExhausted).
#ifndef SORVENTI_SCREEN_INPUT_SCREEN_H_
#define SORVENTI_SCREEN_INPUT_SCREEN_H_

#include <string>

#include "platform/platform.h"
#include "screen_input/field_editor.h"
#include "screen_input/frame.h"
#include "screen_input/menus.h"
#include "screen_input/prompts.h"
#include "screen_input/style.h"

namespace screen_input {

class Screen : public Frame {
 public:
  Screen(platform::Platform& platform, const ProgramStyle& style);

  // Once at program start: today's date and time taken, the next list to
  // the screen.
  void initCommonConstants();
  // Today at initCommonConstants: dd/mm/yy (dd/mm/yyyy in the set-up), and
  // hh:mm.
  const std::string& dateText() const { return dateText_; }
  const std::string& timeText() const { return timeText_; }

  Prompts prompts;
  FieldEditor editor;
  Menus menus;

 private:
  std::string dateText_;
  std::string timeText_;
};

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_SCREEN_H_
