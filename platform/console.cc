#include "platform/console.h"

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

CellConsole::CellConsole() { cls(); }

void CellConsole::locate(int row, int col) {
  row_ = row < 1 ? 1 : row > kScreenRows ? kScreenRows : row;
  col_ = col < 1 ? 1 : col > kScreenCols ? kScreenCols : col;
  past_end_ = false;
}

void CellConsole::color(int fg, int bg) {
  // Values beyond the old ranges wrap as the colour bits of a cell did.
  if (fg >= 0) fg_ = fg & 31;
  // A negative value keeps the current colour. A background of 9 is stored as 9 and shown as 1.
  if (bg >= 0) bg_ = bg & 15;
}

Cell CellConsole::currentCell(unsigned char ch) const {
  Cell c;
  c.ch = ch;
  c.fg = static_cast<unsigned char>(fg_);
  // A background of 8 to 15 shows as the same colour without its high bit.
  c.bg = static_cast<unsigned char>(bg_ & 7);
  return c;
}

void CellConsole::print(std::string_view text) {
  for (char ch : text) {
    // Nothing more is written until locate() or cls() places the cursor again.
    if (past_end_) return;
    grid_[row_ - 1][col_ - 1] = currentCell(static_cast<unsigned char>(ch));
    if (col_ < kScreenCols) {
      ++col_;
    } else if (row_ < kScreenRows) {
      col_ = 1;
      ++row_;
    } else {
      // The last cell of the screen: the rest of the text falls off it.
      past_end_ = true;
    }
  }
}

void CellConsole::cls() {
  // The blanks take the current colours, so a color() call before cls() colours the whole screen.
  Cell blank = currentCell(' ');
  for (auto& row : grid_) row.fill(blank);
  row_ = 1;
  col_ = 1;
  past_end_ = false;
}

const Cell& CellConsole::cell(int row, int col) const {
  // Static, so the reference returned for a position off the screen stays valid.
  static const Cell kOutside;
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols)
    return kOutside;
  return grid_[row - 1][col - 1];
}

std::string CellConsole::rowText(int row) const {
  std::string out;
  if (row < 1 || row > kScreenRows) return std::string(kScreenCols, ' ');
  out.reserve(kScreenCols);
  for (const Cell& c : grid_[row - 1]) out += static_cast<char>(c.ch);
  return out;
}

std::string CellConsole::screenText() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += toUtf8(rowText(r));
    out += '\n';
  }
  return out;
}

void ScriptedConsole::typeKeys(std::string_view keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    // A zero byte and the byte after it form one key, so three bytes 0, H, A give two keys. A zero
    // at the very end stands alone.
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      keys_.push_back(std::string{'\0', keys[i + 1]});
      ++i;
    } else {
      keys_.push_back(std::string(1, keys[i]));
    }
  }
}

void ScriptedConsole::pushKey(std::string key) {
  keys_.push_back(std::move(key));
}

std::string ScriptedConsole::pollKey() {
  if (keys_.empty()) return "";
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  // While the arbiter typed, another program may have written the files.
  noteFilesMayHaveChanged();
  return k;
}

std::string ScriptedConsole::waitKey() {
  ++waits_;
  // An empty queue can never fill during the wait, so the exception ends it and carries the screen
  // as it stood.
  if (keys_.empty()) throw KeyScriptExhausted{screenText()};
  return pollKey();
}

}  // namespace platform
