// The per-program style table of the shared screen routines.
//
// The seven programs always carried their own copies of the field editor,
// the frame, the menu painter and the prompts, and the copies differ in
// small, documented ways: colours, the clock at the start of a field, the
// prompt colours, the key classes 5 and 7, the width limit of the first
// placement, the range message, the error line's colours and wait, the
// banner, the area clears, where questions are centred, the pairing
// programs' own yes/no question and the end screen. A ProgramStyle holds all
// of those differences as data; the screen's parts (screen.h) are written once
// and read the style of the program that owns the Screen.
//
// Colours are foreground 0-31 (16 adds blinking) and background 0-15 (8-15
// show as the value less 8); kKeep (-1) leaves that part as it is.
#ifndef SORVENTI_SCREEN_INPUT_STYLE_H_
#define SORVENTI_SCREEN_INPUT_STYLE_H_

#include <string_view>

namespace screen_input {

inline constexpr int kKeep = -1;

enum class Program {
  kBorventa,
  kCalmiret,
  kFendolis,
  kDudozodi,
  kGrisalve,
  kPelvitra,
  kMurental,
};

// How the prompt colour of a field is chosen from `fieldIndex`.
enum class PromptColouring {
  kArchive,  // 6 -> 15, 7 -> 11, 8 -> 12, 9 -> 13, 10 -> 14, 11 -> 15,
             // 12 and 13 -> 10, any other 15
  kSetup,    // 2 or 7 -> 14, 3 -> 13, 4 -> 12, 5 -> 11, 6 -> 10, else 15
  kFixed,    // always 15
};

// The frame drawn by showBanner. Rows 1 and 4-23 are the same double-line
// frame in every program that has one; the pieces below are what differs.
struct BannerStyle {
  bool present = true;  // false: showBanner only clears the screen
  int frameFg = 12;     // the frame's lines
  int timeFg = 2;       // the time, row 1 columns 31-38
  int dateFg = 14;      // the date mm-dd-yyyy, row 1 columns 42-51
  int dateBg = kKeep;
  int afterDateFg = kKeep;  // colour set right after the date (then the
  int afterDateBg = kKeep;  // rest of the frame is drawn in frameFg)
  // Row 2: `lead` at column 2 in leadFg, then `title` at titleCol in titleFg.
  std::string_view lead;
  int leadFg = 11;
  std::string_view title = " SORVENTI QUADRIS";
  int titleCol = 33;
  int titleFg = 12;
  // Row 5 from column 2: `label` in 13, then `work` in 15, blanks to 79.
  std::string_view label = "  Progr.:";
  std::string_view work = "                      Lavoro :";
  // A line written at row 18, column 3 after the frame (empty: none).
  std::string_view footer;
  int footerFg = 15;
  int footerBg = 9;
  // Colour left set when the banner ends (kKeep: the frame colour stays).
  int endFg = kKeep;
  int endBg = kKeep;
};

// Where and in which colours the common menu painter puts its texts.
struct MenuStyle {
  bool redrawFrame = false;  // showBanner first
  int titleRow = 5, titleCol = 13, titleFg = 14, titleBg = kKeep;
  int subtitleRow = 5, subtitleCol = 43, subtitleFg = 10, subtitleBg = kKeep;
  int itemsFg = kKeep, itemsBg = kKeep;  // colour set before the items
  int leftCol = 6;                       // items 1-5
  int rightCol = 45;                     // items 6-9 and 0
  int starCount = 24;            // clearMenuItems fills items 1-9 with stars
  bool clearShowsClock = false;  // clearMenuItems shows the clock first
};

struct ProgramStyle {
  Program program = Program::kDudozodi;
  std::string_view name;  // "DUDOZODI"

  // --- field editor ---
  // At the start of each field: the time at row 1, column 31 in
  // entryClockFg on entryClockBg (when entryClock), then the colour
  // afterClockFg on afterClockBg (when not kKeep).
  bool entryClock = true;
  int entryClockFg = 15, entryClockBg = kKeep;
  int afterClockFg = kKeep, afterClockBg = kKeep;
  PromptColouring promptColouring = PromptColouring::kArchive;
  bool class5Blank = true;  // key class 5 takes the blank with the capitals
  bool hasClass7 = true;    // key class 7 (capitals and the blank) exists
  int firstPlacementLimit = 76;
  std::string_view rangeMessage = "dare un valore compreso tra ";
  // The error line's text colours; errorBg kKeep keeps the background.
  int errorFg = 23, errorBg = 0;
  bool errorRestore = true;    // normal colours again after the wait
  bool errorWaitClock = true;  // waitKeyWithClock, else the plain waitKey
  int fieldForeground = 7, fieldBackground = 0;

  // --- frame and menus ---
  BannerStyle banner;
  MenuStyle menu;
  int clearUpperFirstRow = 8;  // clearLines8To18Sub covers this row to 18
  int clearUpperWidth = 78;    // blanks it writes from column 2
  bool clearPromptSetsColours = false;  // clearLines20To22: 10 on 8 first

  // --- prompts and messages ---
  // askYesNo: centred in questionWidth columns from questionCol on row 24
  // (the row blanked there first); the question in questionFg on questionBg,
  // then waitFg on waitBg while the key is awaited.
  int questionCol = 4, questionWidth = 72;
  int questionFg = kKeep, questionBg = kKeep;
  int waitFg = kKeep, waitBg = kKeep;
  std::string_view questionPreset;  // set as the question inside askYesNo
  // showCentredMessage
  bool messageBlankFirst = true;
  int messageCol = 4, messageWidth = 72;
  int messageFg = kKeep, messageBg = kKeep;
  int messageAfterFg = kKeep, messageAfterBg = kKeep;
  // askVideoOrPrinter and showStatusLine on row 22
  bool videoBlankFirst = true;
  int statusCol = 4, statusWidth = 72;

  // --- common constants ---
  bool longDate = false;  // dateText dd/mm/yyyy instead of dd/mm/yy

  // --- end screen ---
  bool endTime = true;  // the time at row 10, column 38
  int endTimeFg = 15;
  int endTextFg = 10;  // "FINE PROGRAMMA" at row 11, column 35
};

const ProgramStyle& styleFor(Program program);

// The seven tables are constant-initialised: they may be used from any
// other static initialiser.
extern const ProgramStyle kBorventaStyle;
extern const ProgramStyle kCalmiretStyle;
extern const ProgramStyle kFendolisStyle;
extern const ProgramStyle kDudozodiStyle;
extern const ProgramStyle kGrisalveStyle;
extern const ProgramStyle kPelvitraStyle;
extern const ProgramStyle kMurentalStyle;

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_STYLE_H_
