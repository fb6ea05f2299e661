// The screen and input routines every program of the suite shares: the
// fixed-width field editor, the error line, the frame, the numbered menus,
// the area clears, the single-key questions, the centred messages and the
// common constants.
//
// A program owns one Screen (or derives from it), built on its Platform and
// its ProgramStyle. As the programs always did, a routine takes its inputs
// from the Screen's shared values and leaves its results there: the caller
// sets, say, `fieldPosition`, `NBY`, `TIPO`, `promptText`, `defaultText` and
// `rangeText`, calls editField(), then reads `resultText`, `escFlag` and
// `moveDirection`. The shared values keep the names the programs give them.
//
// Every text is code page 437. Position codes are row * 100 + column.
// Keys are the console's: one character, or NUL + scan code for an extended
// key; platform::kForeignKey (a typed character with no code page 437 form)
// lies outside every key set.
//
// The Screen holds references to the Platform and the style: both must
// outlive it. Nothing here touches a file; the routines never throw except
// what the console throws (the test console's KeyScriptExhausted).
#ifndef SORVENTI_SCREEN_INPUT_SCREEN_H_
#define SORVENTI_SCREEN_INPUT_SCREEN_H_

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen_input/style.h"

namespace screen_input {

// One item of a menu painter: `label` + menuItems[item] at (row, col) in
// colour fg (bg kKeep keeps the background).
struct MenuItemPlace {
  int item = 0;
  int row = 0;
  int col = 0;
  int fg = kKeep;
  int bg = kKeep;
  std::string_view label;  // " 1 - "
};

// Offset of a centred text: (width - length) / 2 rounded to the nearest whole
// number, halves to the even one. Negative when the text is longer.
int centredOffset(int width, int length);

class Screen {
 public:
  Screen(platform::Platform& platform, const ProgramStyle& style);
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  platform::Platform& platform() { return platform_; }
  platform::Console& console() { return platform_.console; }
  const ProgramStyle& style() const { return style_; }

  // ---------------- shared values ----------------
  // Field editor inputs.
  int fieldPosition = 0;    // the prompt's position; on return the field's
  int NBY = 0;              // width; negative: right-aligned numeric field
  int TIPO = 0;             // key class 0-8
  int fieldIndex = 0;       // number of the form field; chooses prompt colour
  std::string promptText;   // emptied when the field ends
  std::string defaultText;  // emptied when the field ends
  std::string rangeText;    // "min,max" or "min/max"; never emptied here
  // Field editor outputs.
  std::string resultText;
  int escFlag = 0;        // -1 after Esc
  int moveDirection = 0;  // 0 Enter, +1 Down, -1 Up; Esc leaves it
  // showErrorLine's text ("ERRORE : " is put before it).
  std::string errorText;
  // The key last read by waitKey / waitKeyWithClock.
  std::string lastKey;
  // askYesNo
  std::string questionText;
  int yesAnswer = 0;  // -1 yes, 0 no
  // showCentredMessage
  std::string messageText;
  int messageRow = 22;
  int messageWait = 0;
  // showStatusLine (also the screen-or-printer prompt)
  std::string statusText;
  int printerFlag = 0;  // -1 printer, 0 screen
  // Menus: items 0-11 (the common painter uses 0-9).
  std::string menuTitle;
  std::string menuSubtitle;
  std::array<std::string, 12> menuItems;
  std::string menuItemCount;  // highest item number as text, "8"

  // ---------------- common constants (initCommonConstants) ----------------
  // (The printer's codes stand in printer_codes.h.)
  std::string rule80;      // 80 "="
  std::string rule79;      // 79 "="
  std::string rule50;      // the first 50 of rule79
  std::string rule72;      // the first 72 of rule80
  std::string dashRule80;  // 80 "-"
  std::string starRule80;  // 80 "*"
  std::string blanks15;
  std::string blanks79;
  std::string messageRowBlank;  // 76 blanks: row 24 from column 2
  std::string promptRowBlank;   // 72 blanks: a row from column 4
  std::string blanks12;
  std::string blanks77;     // the set-up program's
  std::string blanks78;     // the set-up program's
  std::string comma;        // ","
  std::string emptyText;    // ""
  std::string videoLetter;  // "V"
  std::string zeros3;       // "000"
  // Key sets (code page 437).
  std::string digitKeys;       // "1234567890"
  std::string numericKeys;     // "0123456789+-."
  std::string capitalKeys;     // 26 capitals and the blank
  std::string lowerKeys;       // 26 lower-case letters
  std::string signKeys;        // 27 signs, with £ and °
  std::string accentedKeys;    // è é ì ù à ò
  std::string accentSignKeys;  // "!&?'`-.,/*"
  std::string class5Keys;      // key class 5 of this program
  std::string class7Keys;      // key class 7 (empty where it does not exist)
  std::string controlKeys;     // 13 27 77 75 80 72 71 79 8
  int fieldForeground = 7;
  int fieldBackground = 0;
  std::string dateText;  // today, dd/mm/yy (dd/mm/yyyy in the set-up)
  std::string timeText;  // hh:mm at initCommonConstants

  // ---------------- routines ----------------
  // Sets the constants above and printerFlag 0. Once at program start.
  void initCommonConstants();

  // The field editor: inputs and outputs in the shared values above. Shows
  // the prompt at fieldPosition and the field ("_" where empty) in the
  // reversed colours with the cursor visible; takes only the keys of TIPO
  // (a wrong key is reported on the error line); Enter, Down and Up end it
  // with moveDirection 0, +1, -1, Esc with escFlag -1; the end checks
  // (range and signs, yes/no, date) send a failed field back to editing.
  // On return fieldPosition is the field's first position, resultText the
  // text up to its first "_" ("0" for an empty numeric field, blanks in
  // front in class 6), printed in the normal colours; promptText and
  // defaultText are emptied and the cursor is hidden. Class 1 sets NBY to 6,
  // class 2 to 1. A field with no width, or placed where the frame refuses
  // it, is reported and skipped with the outputs as they were.
  void editField();
  // The end checks of the current field text (with its "_" fill); true when
  // they pass. On failure the message has been shown on the error line.
  bool validateField();
  // Range and sign checks of a numeric field text; on failure the message
  // goes into errorText and false is returned (nothing is shown).
  bool checkNumericField(std::string_view text);
  // DDMMYY date check; false (message in errorText) when invalid.
  bool checkDateField(std::string_view text);

  // Row 24: beep, "ERRORE : " + errorText centred in 76 columns from column
  // 2 (cut to 76), the style's colours, a key, row 24 blanked again.
  void showErrorLine();
  // Time at row 1, column 31 in colour 15, then a key into lastKey.
  void waitKeyWithClock();
  // A key into lastKey (no echo, no clock).
  void waitKey();

  void setFieldColours();
  void setHighlightColours();
  void setNormalColours();
  void setReverseColours();
  void setBlinkColours();
  void showCursor();
  void hideCursor();
  // Splits a position code, applies the position checks and moves the
  // cursor there; false when the checks refuse it (the cursor moves anyway).
  bool placeFieldCursor(int position);
  // Cursor to the row and column last computed by placeFieldCursor.
  void locateFieldCursor();

  // Clears the screen and draws the program's frame.
  void showBanner();
  // Paints menuTitle, menuSubtitle and items 1-9 and 0, then reads the
  // choice "Scegli (0 - n) " at 2030 (choice in resultText, escFlag).
  void paintMenuAndChoose();
  // Items 1-9 become the style's run of stars; item 0 is left alone.
  void clearMenuItems();
  void clearLines8To18Sub();
  void clearLines20To22();
  void clearLines7To22();  // except the separator on row 19

  // Questions and messages. Questions are centred in the style's columns
  // (72 from column 4, or 78 from column 2) after the row is blanked there.
  // askYesNo appends " ? (Ss/nN) " to questionText (the pairing programs set
  // "Confermi" first), shows it on row 24, waits for S, s, N or n (every
  // other key is ignored), sets yesAnswer (-1 yes) and blanks the row and
  // questionText.
  void askYesNo();
  void askConfirm();  // "Confermi"
  void askReorder();  // "ESEGUIRE Riordino Archivi"
  // messageText centred on messageRow; waits for a key when messageWait is
  // not 0 and sets it back to 0.
  void showCentredMessage();
  // Both set messageText and call showCentredMessage: the row, the colour
  // and messageWait are the caller's.
  void askPaperReady();
  void showWaitEnd();
  // "[V]ideo - [S]tampante ? (Vv/Ss) " on row 22 until V, v, S or s;
  // printerFlag -1 for the printer. The prompt stays on the row.
  void askVideoOrPrinter();
  // statusText centred on row 22, no wait.
  void showStatusLine();

  // ---------------- helpers for the programs' own screens ----------------
  // Prints at (row, col) in fg on bg (kKeep keeps that part).
  void printAt(int row, int col, std::string_view text, int fg = kKeep,
               int bg = kKeep);
  // Sets the colours (kKeep keeps that part).
  void setColours(int fg, int bg = kKeep);
  // Blanks `width` columns of `row` from `col` in the current colours, then
  // prints `text` centred there in fg on bg (kKeep keeps that part); the
  // column is never below 1 and a longer text is not cut.
  void printCentred(int row, int col, int width, std::string_view text,
                    int fg = kKeep, int bg = kKeep);
  // Prints each place's label and menuItems[item] (own menu painters).
  void paintItems(std::span<const MenuItemPlace> places);
  // Sets the choice field and runs editField (own menu painters).
  void readMenuChoice(int position, std::string_view prompt,
                      std::string_view defaultValue, int width,
                      std::string_view range);
  // The time of day (hh:mm:ss) at row 1, column 31 in colour 15.
  void showClock();
  // A whole typed line ended by Enter, read at the cursor: "? " first
  // (unless questionMark is false), then the typed text echoed in the
  // current colours. Backspace takes back the last character, Esc empties
  // the line; extended keys and keys with no code page 437 form are
  // ignored; the line stops at the end of the row. Returns it as typed.
  std::string readTypedLine(bool questionMark = true);
  // The end screen: cleared, the time at (10, 38) unless the style has
  // none, "FINE PROGRAMMA" at (11, 35). The caller then ends the program.
  void endScreen();

 private:
  // The field being edited: its key set, the message for a rejected key,
  // its start position (row * 100 + column), width, cursor and the count of
  // characters typed or taken from the default.
  struct FieldEdit {
    std::string keys, message;
    bool numeric = false;
    int width = 0;
    int start = 0;
    int cursor = 0;
    int typed = 0;
  };
  // The key set and the message for a rejected key of the current field.
  void chooseKeySet(std::string& keys, std::string& message) const;
  int promptColour() const;
  // editField's steps: the clock, checks, prompt and field shown (false
  // when the field cannot be edited); one key applied (true when it ends
  // the field, whose text then passed its checks); the result given back.
  bool startField(FieldEdit& edit);
  void paintBannerTop(const BannerStyle& b);
  bool applyFieldKey(const std::string& key, FieldEdit& edit);
  bool applyControlKey(size_t control, FieldEdit& edit);
  void finishField(const FieldEdit& edit);

  platform::Platform& platform_;
  const ProgramStyle& style_;
  int placements_ = 0;      // cursor placements since the program started
  std::string field_text_;  // the field being edited, "_" where empty
  int cursor_row_ = 1, cursor_col_ = 1;
};

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_SCREEN_H_
