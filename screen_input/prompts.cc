// Questions, messages, the error line and the typed-line answers.
#include <algorithm>

#include "platform/text.h"
#include "screen_input/key_codes.h"
#include "screen_input/screen.h"

namespace screen_input {
namespace {

using platform::spaces;

}  // namespace

// Puts the prefix into errorText itself and leaves it there, so the caller sets the text anew
// before each call. A text of 20 characters becomes 29: offset 23.5 rounds to 24 and it starts at
// column 26.
void Screen::showErrorLine() {
  console().beep();
  errorText = "ERRORE : " + errorText;
  int offset = 0;
  if (errorText.size() < 76) {
    offset = centredOffset(76, static_cast<int>(errorText.size()));
  } else {
    errorText.resize(76);
  }
  printAt(24, 2, spaces(76));
  setColours(style_.errorFg, style_.errorBg);
  printAt(24, 2 + offset, errorText);
  if (style_.errorWaitClock) {
    waitKeyWithClock();
  } else {
    waitKey();
  }
  // Comes before the last blanking, so that the row is wiped in the normal colours; without
  // errorRestore the colours in force after the wait stay set for the caller.
  if (style_.errorRestore) setNormalColours();
  printAt(24, 2, spaces(76));
}

void Screen::askYesNo() {
  // A preset replaces whatever the caller put there, the texts of askConfirm and askReorder
  // included.
  if (!style_.questionPreset.empty()) questionText = style_.questionPreset;
  questionText += " ? (Ss/nN) ";
  printCentred(24, style_.questionCol, style_.questionWidth, questionText,
               style_.questionFg, style_.questionBg);
  // Set only after the question is printed, so that it keeps its own colours; the blanks that wipe
  // the row later take these.
  setColours(style_.waitFg, style_.waitBg);
  yesAnswer = 0;
  do {
    waitKey();
  } while (!plainKeyIn(lastKey, "SsNn"));
  yesAnswer = plainKeyIn(lastKey, "Ss") ? -1 : 0;
  printAt(24, style_.questionCol, spaces(style_.questionWidth));
  questionText.clear();
}

void Screen::askConfirm() {
  questionText = "Confermi";
  askYesNo();
}

void Screen::askReorder() {
  questionText = "ESEGUIRE Riordino Archivi";
  askYesNo();
}

void Screen::showCentredMessage() {
  if (style_.messageBlankFirst) {
    printCentred(messageRow, style_.messageCol, style_.messageWidth,
                 messageText, style_.messageFg, style_.messageBg);
  } else {
    // Without blanking, only the columns under the text change and the rest of the row stays as it
    // was.
    setColours(style_.messageFg, style_.messageBg);
    int offset = centredOffset(style_.messageWidth,
                               static_cast<int>(messageText.size()));
    printAt(messageRow, std::max(1, style_.messageCol + offset), messageText);
  }
  setColours(style_.messageAfterFg, style_.messageAfterBg);
  if (messageWait != 0) {
    waitKey();
    // The wait holds for one message: the next one returns at once unless the caller sets
    // messageWait again.
    messageWait = 0;
  }
}

void Screen::askPaperReady() {
  messageText = "Posizionare la carta e premere un tasto";
  showCentredMessage();
}

void Screen::showWaitEnd() {
  messageText = "Attendere FINE ELABORAZIONE .....";
  showCentredMessage();
}

// Leaves its prompt in statusText, so a caller sets that text anew before showStatusLine.
void Screen::askVideoOrPrinter() {
  statusText = "[V]ideo - [S]tampante ? (Vv/Ss) ";
  int offset =
      centredOffset(style_.statusWidth, static_cast<int>(statusText.size()));
  if (style_.videoBlankFirst)
    printAt(22, style_.statusCol, spaces(style_.statusWidth));
  printAt(22, std::max(1, style_.statusCol + offset), statusText);
  do {
    waitKey();
  } while (!plainKeyIn(lastKey, "VvSs"));
  printerFlag = plainKeyIn(lastKey, "Ss") ? -1 : 0;
}

void Screen::showStatusLine() {
  printCentred(22, style_.statusCol, style_.statusWidth, statusText);
}

std::string Screen::readTypedLine(bool questionMark) {
  platform::Console& con = console();
  if (questionMark) con.print("? ");
  // Taken after the question mark, so that Backspace and Esc wipe typed text only.
  const int row = con.cursorRow();
  const int col = con.cursorCol();
  // The echo stays on its row: the line ends at column 79.
  const size_t room = col < 80 ? static_cast<size_t>(80 - col) : 0;
  std::string line;
  showCursor();
  while (true) {
    std::string key = con.waitKey();
    if (key.size() != 1) continue;  // extended keys, foreign keys
    const char ch = key[0];
    if (ch == kEnterKey) break;
    if (ch == kBackspaceKey) {
      if (!line.empty()) {
        line.pop_back();
        // The last character is already off the line, so its size gives the place to blank: with
        // "ab" it is now 1, the column of the "b". The second locate undoes the blank's step to
        // the right.
        con.locate(row, col + static_cast<int>(line.size()));
        con.print(" ");
        con.locate(row, col + static_cast<int>(line.size()));
      }
    } else if (ch == kEscKey) {
      // The number of blanks comes from the line, which is therefore emptied last.
      con.locate(row, col);
      con.print(spaces(static_cast<int>(line.size())));
      con.locate(row, col);
      line.clear();
    } else if (static_cast<unsigned char>(ch) >= 32 && line.size() < room) {
      con.print(key);
      line += ch;
    }
  }
  hideCursor();
  return line;
}

}  // namespace screen_input
