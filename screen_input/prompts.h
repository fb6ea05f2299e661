// The prompts of a program's screen: the error line, the yes/no questions,
// the centred messages, the screen-or-printer question, the status line and
// the typed-line answers. Each shows its text in the program's style (the
// columns a question is centred in, the colours, the waits) and reads the
// arbiter's answer.
//
// A Prompts keeps the two answers the programs look at later: yesAnswer
// (the last yes/no question) and printerFlag (screen or printer for the
// next list). It draws through its Frame, which must outlive it. Texts are
// code page 437.
#ifndef SORVENTI_SCREEN_INPUT_PROMPTS_H_
#define SORVENTI_SCREEN_INPUT_PROMPTS_H_

#include <string>
#include <string_view>

#include "screen_input/frame.h"

namespace screen_input {

class Prompts {
 public:
  explicit Prompts(Frame& frame) : frame_(frame) {}
  Prompts(const Prompts&) = delete;
  Prompts& operator=(const Prompts&) = delete;

  // Row 24: beep, "ERRORE : " + text centred in 76 columns from column 2
  // (cut to 76), the style's colours, a key, row 24 blanked again.
  void showErrorLine(std::string_view text);

  // Questions are centred in the style's columns (72 from column 4, or 78
  // from column 2) after the row is blanked there. askYesNo shows
  // `question` + " ? (Ss/nN) " on row 24 (the pairing programs put their own
  // question in its place), waits for S, s, N or n (every other key is
  // ignored), blanks the row again and returns true for yes; yesAnswer()
  // then holds -1 for yes, 0 for no until the next question.
  bool askYesNo(std::string_view question = {});
  bool askConfirm();  // "Confermi"
  bool askReorder();  // "ESEGUIRE Riordino Archivi"
  int yesAnswer() const { return yesAnswer_; }

  // `text` centred on `row`; waits for a key when `wait` is set.
  void showCentredMessage(std::string_view text, int row, bool wait = false);
  // The two fixed messages, shown as showCentredMessage shows them.
  void askPaperReady(int row, bool wait);
  void showWaitEnd(int row, bool wait);

  // "[V]ideo - [S]tampante ? (Vv/Ss) " on row 22 until V, v, S or s;
  // printerFlag -1 for the printer. The prompt stays on the row.
  void askVideoOrPrinter();
  // -1 printer, 0 screen: where the next list goes. The programs that ask
  // in their own words, or decide it, set it themselves.
  int printerFlag() const { return printerFlag_; }
  void setPrinterFlag(int flag) { printerFlag_ = flag; }

  // `text` centred on row 22, no wait.
  void showStatusLine(std::string_view text);

  // A whole typed line ended by Enter, read at the cursor: "? " first
  // (unless questionMark is false), then the typed text echoed in the
  // current colours. Backspace takes back the last character, Esc empties
  // the line; extended keys and keys with no code page 437 form are
  // ignored; the line stops at the end of the row. Returns it as typed.
  std::string readTypedLine(bool questionMark = true);

 private:
  Frame& frame_;
  int yesAnswer_ = 0;    // -1 yes, 0 no
  int printerFlag_ = 0;  // -1 printer, 0 screen
};

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_PROMPTS_H_
