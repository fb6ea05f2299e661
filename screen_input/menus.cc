// The common menu painter and the menu choice.
#include <iterator>

#include "platform/text.h"
#include "screen_input/screen.h"

namespace screen_input {
namespace {

using platform::repeatChar;
using platform::spaces;

// Positions of the common menu painter's items: item, row, left or right
// column, colour.
struct ItemLayout {
  int item;
  int row;
  // Chooses the style's rightCol when true and its leftCol when false.
  bool right;
  int fg;
};
// Items 1 to 5 run down the left column and 6 to 9 down the right, with 0 below 9.
constexpr ItemLayout kMenuLayout[] = {
    {1, 9, false, 10},  {6, 9, true, 11},   {2, 11, false, 12},
    {7, 11, true, 13},  {3, 13, false, 14}, {8, 13, true, 15},
    {4, 15, false, 11}, {9, 15, true, 14},  {5, 17, false, 2},
    {0, 17, true, 10},
};
// Indexed by item number, so the order must stay 0 to 9.
constexpr std::string_view kItemLabels[] = {" 0 - ", " 1 - ", " 2 - ", " 3 - ",
                                            " 4 - ", " 5 - ", " 6 - ", " 7 - ",
                                            " 8 - ", " 9 - "};

}  // namespace

void Screen::paintMenuAndChoose() {
  const MenuStyle& m = style_.menu;
  // Has to come first, since showBanner() clears the screen.
  if (m.redrawFrame) showBanner();
  printAt(m.titleRow, m.titleCol, menuTitle, m.titleFg, m.titleBg);
  printAt(m.subtitleRow, m.subtitleCol, menuSubtitle, m.subtitleFg,
          m.subtitleBg);
  // The items pass kKeep as background, so one set here shows behind them.
  if (m.itemsFg != kKeep || m.itemsBg != kKeep)
    setColours(m.itemsFg, m.itemsBg);
  MenuItemPlace places[std::size(kMenuLayout)];
  for (size_t i = 0; i < std::size(kMenuLayout); ++i) {
    const ItemLayout& l = kMenuLayout[i];
    places[i] = MenuItemPlace{l.item, l.row, l.right ? m.rightCol : m.leftCol,
                              l.fg,   kKeep, kItemLabels[l.item]};
  }
  paintItems(places);
  // Blanks columns 6 to 77, removing an earlier prompt or answer.
  printAt(20, 6, spaces(72));
  // A count of "7" gives the prompt "Scegli (0 - 7) " and the range "0,7".
  readMenuChoice(2030, "Scegli (0 - " + menuItemCount + ") ", "0", -1,
                 "0," + menuItemCount);
}

void Screen::clearMenuItems() {
  if (style_.menu.clearShowsClock) showClock();
  // Item 0 and items above 9 keep their texts.
  for (int i = 1; i <= 9; ++i)
    menuItems[i] = repeatChar('*', style_.menu.starCount);
}

void Screen::paintItems(std::span<const MenuItemPlace> places) {
  for (const MenuItemPlace& p : places) {
    std::string text(p.label);
    // An item number outside the array prints its label alone.
    if (p.item >= 0 && p.item < static_cast<int>(menuItems.size()))
      text += menuItems[p.item];
    printAt(p.row, p.col, text, p.fg, p.bg);
  }
}

void Screen::readMenuChoice(int position, std::string_view prompt,
                            std::string_view defaultValue, int width,
                            std::string_view range) {
  // fieldIndex is not set here, so the editor sees the value it already had.
  fieldPosition = position;
  promptText = prompt;
  defaultText = defaultValue;
  NBY = width;
  TIPO = 6;
  rangeText = range;
  editField();
}

}  // namespace screen_input
