#include "screen_input/screen.h"

namespace screen_input {

int centredOffset(int width, int length) {
  return platform::roundHalfEven((width - length) / 2.0);
}

Screen::Screen(platform::Platform& platform, const ProgramStyle& style)
    : platform_(platform), style_(style) {}

void Screen::initCommonConstants() {}
void Screen::editField() {}
bool Screen::validateField() { return true; }
bool Screen::checkNumericField(std::string_view) { return true; }
bool Screen::checkDateField(std::string_view) { return true; }
void Screen::showErrorLine() {}
void Screen::waitKeyWithClock() {}
void Screen::waitKey() {}
void Screen::setFieldColours() {}
void Screen::setHighlightColours() {}
void Screen::setNormalColours() {}
void Screen::setReverseColours() {}
void Screen::setBlinkColours() {}
void Screen::showCursor() {}
void Screen::hideCursor() {}
bool Screen::placeFieldCursor(int) { return true; }
void Screen::locateFieldCursor() {}
void Screen::showBanner() {}
void Screen::paintMenuAndChoose() {}
void Screen::clearMenuItems() {}
void Screen::clearLines8To18Sub() {}
void Screen::clearLines20To22() {}
void Screen::clearLines7To22() {}
void Screen::askYesNo() {}
void Screen::askConfirm() {}
void Screen::askReorder() {}
void Screen::showCentredMessage() {}
void Screen::askPaperReady() {}
void Screen::showWaitEnd() {}
void Screen::askVideoOrPrinter() {}
void Screen::showStatusLine() {}
void Screen::printAt(int, int, std::string_view, int, int) {}
void Screen::setColours(int, int) {}
void Screen::printCentred(int, int, int, std::string_view) {}
void Screen::paintItems(std::span<const MenuItemPlace>) {}
void Screen::readMenuChoice(int, std::string_view, std::string_view, int,
                            std::string_view) {}
void Screen::showClock() {}
std::string Screen::readTypedLine(bool) { return {}; }
void Screen::endScreen() {}
void Screen::chooseKeySet(std::string&, std::string&) const {}
int Screen::promptColour() const { return 15; }

}  // namespace screen_input
