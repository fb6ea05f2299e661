// The world of the screen routines' tests: a Screen of a chosen program on a
// test console that remembers what the arbiter saw each time the program
// waited for a key (the error line is blanked again once a key is pressed).
#ifndef SORVENTI_SCREEN_INPUT_TESTING_SCREEN_FIXTURE_H_
#define SORVENTI_SCREEN_INPUT_TESTING_SCREEN_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/test_world.h"
#include "screen_input/screen.h"

namespace screen_input {

// The tests' view of the field editor's values: what a field before left
// behind, and what the field's end leaves of its prompt, default, width
// and range. The programs see only the editor's results.
class FieldEditorPeer {
 public:
  static void leaveBehind(FieldEditor& e, int width, int keyClass,
                          std::string range, int index, std::string prompt,
                          std::string defaultText) {
    e.NBY_ = width;
    e.TIPO_ = keyClass;
    e.rangeText_ = std::move(range);
    e.fieldIndex_ = index;
    e.promptText_ = std::move(prompt);
    e.defaultText_ = std::move(defaultText);
  }
  static void setResults(FieldEditor& e, std::string result, int direction) {
    e.resultText_ = std::move(result);
    e.moveDirection_ = direction;
  }
  static int width(const FieldEditor& e) { return e.NBY_; }
  static const std::string& rangeText(const FieldEditor& e) {
    return e.rangeText_;
  }
  static const std::string& promptText(const FieldEditor& e) {
    return e.promptText_;
  }
  static const std::string& defaultText(const FieldEditor& e) {
    return e.defaultText_;
  }
};

}  // namespace screen_input

namespace screen_input::testing {

using Grid = std::array<std::array<platform::Cell, platform::kScreenCols>,
                        platform::kScreenRows>;

class WatchingConsole : public platform::ScriptedConsole {
 public:
  std::string waitKey() override {
    seen.push_back(grid_);
    cursorSeen.push_back(cursorVisible());
    return ScriptedConsole::waitKey();
  }
  // Row r of a screen seen at a wait, as code page 437 bytes.
  static std::string rowOf(const Grid& g, int r) {
    std::string out;
    for (const platform::Cell& c : g[r - 1]) out += static_cast<char>(c.ch);
    return out;
  }
  // The non-blank texts of row r at every wait, trailing blanks removed.
  std::vector<std::string> rowsSeen(int r) const {
    std::vector<std::string> out;
    for (const Grid& g : seen) {
      std::string t = platform::trim(rowOf(g, r));
      if (!t.empty()) out.push_back(t);
    }
    return out;
  }
  std::vector<Grid> seen;        // the screen at every wait
  std::vector<bool> cursorSeen;  // the cursor's visibility at every wait
};

class ScreenTest : public ::testing::Test {
 protected:
  // A fresh Screen of the given program with its constants set.
  Screen& use(const ProgramStyle& style) {
    screen_ = std::make_unique<Screen>(platform_, style);
    screen_->initCommonConstants();
    return *screen_;
  }
  void keys(std::string_view k) { console_.typeKeys(k); }
  void key(std::string k) { console_.pushKey(std::move(k)); }
  std::string row(int r) const { return console_.rowText(r); }
  // The error lines the arbiter saw.
  std::vector<std::string> errors() const { return console_.rowsSeen(24); }
  const platform::Cell& cell(int r, int c) const { return console_.cell(r, c); }

  platform::testing::TestWorld world_;
  WatchingConsole console_;
  platform::Platform platform_{console_,        world_.printer, world_.files,
                               world_.registry, world_.clock,   world_.random,
                               "TEST"};
  std::unique_ptr<Screen> screen_;
};

}  // namespace screen_input::testing

#endif  // SORVENTI_SCREEN_INPUT_TESTING_SCREEN_FIXTURE_H_
