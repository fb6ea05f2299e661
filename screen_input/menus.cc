/*
 * Paints a numbered menu in the program's style and reads the choice made from it. The texts are
 * set first; paintMenuAndChoose then joins them with a fixed layout into MenuItemPlace entries,
 * which paintItems draws through the Frame, and readMenuChoice hands the choice field to the
 * FieldEditor. The answer stays in the editor and is not returned.
 */
#include "screen_input/menus.h"

#include <iterator>

#include "platform/text.h"

namespace screen_input {
namespace {

using platform::repeatChar;
using platform::spaces;

// Positions of the common menu painter's items: item, row, left or right
// column, colour.
struct ItemLayout {
  int item;
  int row;
  bool right;
  int fg;
};
constexpr ItemLayout kMenuLayout[] = {
    {1, 9, false, 10},  {6, 9, true, 11},   {2, 11, false, 12},
    {7, 11, true, 13},  {3, 13, false, 14}, {8, 13, true, 15},
    {4, 15, false, 11}, {9, 15, true, 14},  {5, 17, false, 2},
    {0, 17, true, 10},
};
// Indexed by item number, so the layout above may only name items 0-9.
constexpr std::string_view kItemLabels[] = {" 0 - ", " 1 - ", " 2 - ", " 3 - ",
                                            " 4 - ", " 5 - ", " 6 - ", " 7 - ",
                                            " 8 - ", " 9 - "};

}  // namespace

void Menus::setItem(int k, std::string_view text) {
  if (k >= 0 && k < kItems) menuItems_[static_cast<size_t>(k)] = text;
}

// Item 0 is not touched: three texts fill items 1 to 3 and make the count "3".
void Menus::setItems(std::initializer_list<std::string_view> texts) {
  int k = 0;
  for (std::string_view text : texts) setItem(++k, text);
  menuItemCount_ = std::to_string(k);
}

const std::string& Menus::item(int k) const {
  // item() returns a reference, so an out-of-range k needs an empty string that outlives the call.
  static const std::string kNone;
  return k >= 0 && k < kItems ? menuItems_[static_cast<size_t>(k)] : kNone;
}

void Menus::paintMenuAndChoose() {
  const MenuStyle& m = frame_.style().menu;
  if (m.redrawFrame) frame_.showBanner();
  frame_.printAt(m.titleRow, m.titleCol, menuTitle_, m.titleFg, m.titleBg);
  frame_.printAt(m.subtitleRow, m.subtitleCol, menuSubtitle_, m.subtitleFg,
                 m.subtitleBg);
  // Set before the items are painted, because their places carry kKeep as background and so take
  // the one set here.
  if (m.itemsFg != kKeep || m.itemsBg != kKeep)
    frame_.setColours(m.itemsFg, m.itemsBg);
  MenuItemPlace places[std::size(kMenuLayout)];
  for (size_t i = 0; i < std::size(kMenuLayout); ++i) {
    const ItemLayout& l = kMenuLayout[i];
    places[i] = MenuItemPlace{l.item, l.row, l.right ? m.rightCol : m.leftCol,
                              l.fg,   kKeep, kItemLabels[l.item]};
  }
  paintItems(places);
  frame_.printAt(20, 6, spaces(72));
  // With a count of "8" the prompt reads "Scegli (0 - 8) " and the range is "0,8".
  readMenuChoice(2030, "Scegli (0 - " + menuItemCount_ + ") ", "0", -1,
                 "0," + menuItemCount_);
}

void Menus::clearMenuItems() {
  const MenuStyle& m = frame_.style().menu;
  if (m.clearShowsClock) frame_.showClock();
  // Items 10 and 11 also keep their texts.
  for (int i = 1; i <= 9; ++i) menuItems_[i] = repeatChar('*', m.starCount);
}

void Menus::paintItems(std::span<const MenuItemPlace> places) {
  for (const MenuItemPlace& p : places) {
    frame_.printAt(p.row, p.col, std::string(p.label) + item(p.item), p.fg,
                   p.bg);
  }
}

void Menus::readMenuChoice(int position, std::string_view prompt,
                           std::string_view defaultValue, int width,
                           std::string_view range) {
  editor_.editField(
      {position, width, 6, prompt, defaultValue, range, editor_.fieldIndex()});
}

}  // namespace screen_input
