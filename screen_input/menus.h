// The menus of a program's screen: a title, a subtitle and numbered items,
// painted by the common painter in the program's style (or placed by a
// program's own painter) and the choice read with the field editor.
//
// The Menus hold the texts of the menu being shown (items 0-11; the common
// painter uses 0-9) until the program sets others. They draw through the
// Frame and read through the FieldEditor, which must outlive them. Texts
// are code page 437.
#ifndef SORVENTI_SCREEN_INPUT_MENUS_H_
#define SORVENTI_SCREEN_INPUT_MENUS_H_

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "screen_input/field_editor.h"
#include "screen_input/frame.h"

namespace screen_input {

// One item of a menu painter: `label` + the text of `item` at (row, col) in
// colour fg (bg kKeep keeps the background).
struct MenuItemPlace {
  int item = 0;
  int row = 0;
  int col = 0;
  int fg = kKeep;
  int bg = kKeep;
  std::string_view label;  // " 1 - "
};

class Menus {
 public:
  static constexpr int kItems = 12;

  Menus(Frame& frame, FieldEditor& editor) : frame_(frame), editor_(editor) {}
  Menus(const Menus&) = delete;
  Menus& operator=(const Menus&) = delete;

  void setTitle(std::string_view text) { menuTitle_ = text; }
  void setSubtitle(std::string_view text) { menuSubtitle_ = text; }
  // Item k (0-11); any other k is ignored (and reads as empty).
  void setItem(int k, std::string_view text);
  const std::string& item(int k) const;
  // Items 1 to n in their order, and n the highest item number.
  void setItems(std::initializer_list<std::string_view> texts);
  // The highest item number as text, "8".
  void setItemCount(std::string_view text) { menuItemCount_ = text; }
  const std::string& itemCount() const { return menuItemCount_; }
  const std::string& title() const { return menuTitle_; }
  const std::string& subtitle() const { return menuSubtitle_; }

  // Paints the title, the subtitle and items 1-9 and 0, then reads the
  // choice "Scegli (0 - n) " at 2030 (the editor's resultText and escFlag).
  void paintMenuAndChoose();
  // Items 1-9 become the style's run of stars; item 0 is left alone.
  void clearMenuItems();
  // Prints each place's label and item text (own menu painters).
  void paintItems(std::span<const MenuItemPlace> places);
  // Reads the choice field, key class 6, with the editor (own menu
  // painters).
  void readMenuChoice(int position, std::string_view prompt,
                      std::string_view defaultValue, int width,
                      std::string_view range);

 private:
  Frame& frame_;
  FieldEditor& editor_;
  std::string menuTitle_;
  std::string menuSubtitle_;
  std::array<std::string, kItems> menuItems_;
  std::string menuItemCount_;
};

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_MENUS_H_
