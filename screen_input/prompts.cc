/*
 * Shows the prompts of a screen and reads the keys that answer them. Texts are centred in columns,
 * mostly those the ProgramStyle gives, and drawn through the Frame. The single-key questions loop
 * on the Frame's waitKey and lastKey until an accepted letter comes, then keep the answer as -1 or
 * 0 for later callers; readTypedLine reads the console itself and echoes the characters it takes.
 */
#include "screen_input/prompts.h"

#include <algorithm>

#include "platform/text.h"
#include "screen_input/key_codes.h"

namespace screen_input {
namespace {

using platform::spaces;

}  // namespace

void Prompts::showErrorLine(std::string_view text) {
  const ProgramStyle& style = frame_.style();
  frame_.console().beep();
  std::string line = "ERRORE : " + std::string(text);
  int offset = 0;
  // The prefix takes 9 of the 76 columns: "X" makes 10 characters, offset 33 and column 35, while
  // a text of more than 67 characters loses its end.
  if (line.size() < 76) {
    offset = centredOffset(76, static_cast<int>(line.size()));
  } else {
    line.resize(76);
  }
  frame_.printAt(24, 2, spaces(76));
  frame_.setColours(style.errorFg, style.errorBg);
  frame_.printAt(24, 2 + offset, line);
  if (style.errorWaitClock) {
    frame_.waitKeyWithClock();
  } else {
    frame_.waitKey();
  }
  // Without errorRestore the error colours stay in force for whatever is printed next.
  if (style.errorRestore) frame_.setNormalColours();
  frame_.printAt(24, 2, spaces(76));
}

bool Prompts::askYesNo(std::string_view question) {
  const ProgramStyle& style = frame_.style();
  // A preset in the style replaces the caller's question altogether.
  std::string text(style.questionPreset.empty() ? question
                                                : style.questionPreset);
  text += " ? (Ss/nN) ";
  frame_.printCentred(24, style.questionCol, style.questionWidth, text,
                      style.questionFg, style.questionBg);
  frame_.setColours(style.waitFg, style.waitBg);
  yesAnswer_ = 0;
  do {
    frame_.waitKey();
  } while (!plainKeyIn(frame_.lastKey(), "SsNn"));
  // An extended key ending in "S" is two characters long, so it cannot have ended the loop as a
  // yes.
  yesAnswer_ = plainKeyIn(frame_.lastKey(), "Ss") ? -1 : 0;
  frame_.printAt(24, style.questionCol, spaces(style.questionWidth));
  return yesAnswer_ == -1;
}

bool Prompts::askConfirm() { return askYesNo("Confermi"); }

bool Prompts::askReorder() { return askYesNo("ESEGUIRE Riordino Archivi"); }

void Prompts::showCentredMessage(std::string_view text, int row, bool wait) {
  const ProgramStyle& style = frame_.style();
  if (style.messageBlankFirst) {
    frame_.printCentred(row, style.messageCol, style.messageWidth, text,
                        style.messageFg, style.messageBg);
  } else {
    frame_.setColours(style.messageFg, style.messageBg);
    int offset =
        centredOffset(style.messageWidth, static_cast<int>(text.size()));
    // A text wider than the style's columns could start left of column 1, hence the lower limit.
    frame_.printAt(row, std::max(1, style.messageCol + offset), text);
  }
  frame_.setColours(style.messageAfterFg, style.messageAfterBg);
  if (wait) frame_.waitKey();
}

void Prompts::askPaperReady(int row, bool wait) {
  showCentredMessage("Posizionare la carta e premere un tasto", row, wait);
}

void Prompts::showWaitEnd(int row, bool wait) {
  showCentredMessage("Attendere FINE ELABORAZIONE .....", row, wait);
}

void Prompts::askVideoOrPrinter() {
  const ProgramStyle& style = frame_.style();
  const std::string_view text = "[V]ideo - [S]tampante ? (Vv/Ss) ";
  int offset = centredOffset(style.statusWidth, static_cast<int>(text.size()));
  if (style.videoBlankFirst)
    frame_.printAt(22, style.statusCol, spaces(style.statusWidth));
  frame_.printAt(22, std::max(1, style.statusCol + offset), text);
  do {
    frame_.waitKey();
  } while (!plainKeyIn(frame_.lastKey(), "VvSs"));
  // S is the printer here, not a yes; V gives 0.
  printerFlag_ = plainKeyIn(frame_.lastKey(), "Ss") ? -1 : 0;
}

void Prompts::showStatusLine(std::string_view text) {
  const ProgramStyle& style = frame_.style();
  frame_.printCentred(22, style.statusCol, style.statusWidth, text);
}

std::string Prompts::readTypedLine(bool questionMark) {
  platform::Console& con = frame_.console();
  if (questionMark) con.print("? ");
  // Taken after the "? ", so Backspace and Esc never erase it.
  const int row = con.cursorRow();
  const int col = con.cursorCol();
  // The echo stays on its row: the line ends at column 79.
  const size_t room = col < 80 ? static_cast<size_t>(80 - col) : 0;
  // From column 72 the line holds at most 8 characters, in columns 72 to 79; further ones are
  // dropped.
  std::string line;
  frame_.showCursor();
  while (true) {
    std::string key = con.waitKey();
    if (key.size() != 1) continue;  // extended keys, foreign keys
    // Where char is signed, codes from 128 up are negative here, so the printable test below
    // compares them as unsigned.
    const char ch = key[0];
    if (ch == kEnterKey) break;
    if (ch == kBackspaceKey) {
      if (!line.empty()) {
        line.pop_back();
        // Blank the character's cell, then step back, since printing the blank moved the cursor
        // on.
        con.locate(row, col + static_cast<int>(line.size()));
        con.print(" ");
        con.locate(row, col + static_cast<int>(line.size()));
      }
    } else if (ch == kEscKey) {
      con.locate(row, col);
      con.print(spaces(static_cast<int>(line.size())));
      con.locate(row, col);
      line.clear();
    } else if (static_cast<unsigned char>(ch) >= 32 && line.size() < room) {
      con.print(key);
      line += ch;
    }
  }
  frame_.hideCursor();
  return line;
}

}  // namespace screen_input
