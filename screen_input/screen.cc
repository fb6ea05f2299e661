/*
 * Wires the screen's parts together and snapshots date and time, unchanged until
 * initCommonConstants runs again.
 */
#include "screen_input/screen.h"

namespace screen_input {

// The class's declaration order, not this list, builds prompts before editor and editor before
// menus.
Screen::Screen(platform::Platform& platform, const ProgramStyle& style)
    : Frame(platform, style),
      prompts(*this),
      editor(*this, prompts),
      menus(*this, editor) {}

void Screen::initCommonConstants() {
  prompts.setPrinterFlag(0);
  const platform::Clock& clock = platform().clock;
  dateText_ = style().longDate ? clock.dateText() : clock.shortDateText();
  timeText_ = clock.shortTimeText();
}

}  // namespace screen_input
