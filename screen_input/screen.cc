#include "screen_input/screen.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/text.h"

namespace screen_input {
namespace {

using platform::cp437;
using platform::numText;
using platform::repeatChar;
using platform::spaces;
using platform::valOf;

constexpr char kEnterKey = 13;
constexpr char kEscKey = 27;
constexpr char kBackspaceKey = 8;

// The frame's line characters in code page 437.
constexpr char kDoubleH = '\xCD';         // ═
constexpr char kDoubleV = '\xBA';         // ║
constexpr char kSingleH = '\xC4';         // ─
constexpr char kTopLeft = '\xC9';         // ╔
constexpr char kTopRight = '\xBB';        // ╗
constexpr char kBottomLeft = '\xC8';      // ╚
constexpr char kBottomRight = '\xBC';     // ╝
constexpr char kTeeLeft = '\xC7';         // ╟
constexpr char kTeeRight = '\xB6';        // ╢
constexpr char kDoubleTeeLeft = '\xCC';   // ╠
constexpr char kDoubleTeeRight = '\xB9';  // ╣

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
constexpr std::string_view kItemLabels[] = {" 0 - ", " 1 - ", " 2 - ", " 3 - ",
                                            " 4 - ", " 5 - ", " 6 - ", " 7 - ",
                                            " 8 - ", " 9 - "};

bool isExtended(const std::string& key) {
  return key.size() >= 2 && key[0] == '\0';
}

bool plainKeyIn(const std::string& key, std::string_view letters) {
  return key.size() == 1 && letters.find(key[0]) != std::string_view::npos;
}

}  // namespace

int centredOffset(int width, int length) {
  return platform::roundHalfEven((width - length) / 2.0);
}

Screen::Screen(platform::Platform& platform, const ProgramStyle& style)
    : platform_(platform), style_(style) {
  fieldForeground = style.fieldForeground;
  fieldBackground = style.fieldBackground;
}

// ---------------------------------------------------------------------------
// Common constants

void Screen::initCommonConstants() {
  printerWideOn = "\x0e";
  printerWideOff = "\x14";
  printerCondensedOn = "\x0f";
  printerCondensedOff = "\x12";
  printerBoldOn = {'\x1b', 'E'};
  printerBoldOff = {'\x1b', 'F'};
  printerDoubleStrikeOn = {'\x1b', 'G'};
  printerDoubleStrikeOff = {'\x1b', 'H'};
  lineEnd = "\r\n";
  rule80 = repeatChar('=', 80);
  rule79 = repeatChar('=', 79);
  rule50 = rule79.substr(0, 50);
  rule72 = rule80.substr(0, 72);
  dashRule80 = repeatChar('-', 80);
  starRule80 = repeatChar('*', 80);
  blanks15 = spaces(15);
  blanks79 = spaces(79);
  messageRowBlank = spaces(76);
  promptRowBlank = spaces(72);
  blanks12 = spaces(12);
  blanks77 = spaces(77);
  blanks78 = spaces(78);
  comma = ",";
  emptyText.clear();
  videoLetter = "V";
  zeros3 = "000";

  digitKeys = "1234567890";
  numericKeys = "0123456789+-.";
  capitalKeys = "QWERTYUIOPASDFGHJKLZXCVBNM ";
  lowerKeys = "qwertyuiopasdfghjklzxcvbnm";
  signKeys = cp437("!£&/()=?'^[]+-.:,;<>\\|°*{}`");
  accentedKeys = cp437("èéìùàò");
  accentSignKeys = "!&?'`-.,/*";
  std::string capitals_only = capitalKeys.substr(0, 26);
  class5Keys = (style_.class5Blank ? capitalKeys : capitals_only) + lowerKeys;
  class7Keys = style_.hasClass7 ? capitalKeys : "";
  // The control keys come from one data line, as they always did.
  controlKeys.clear();
  std::string_view data = "13,27,77,75,80,72,71,79,8";
  size_t start = 0;
  while (start <= data.size()) {
    size_t comma_at = data.find(',', start);
    if (comma_at == std::string_view::npos) comma_at = data.size();
    controlKeys += static_cast<char>(
        platform::intOf(data.substr(start, comma_at - start)));
    start = comma_at + 1;
  }

  fieldForeground = style_.fieldForeground;
  fieldBackground = style_.fieldBackground;
  printerFlag = 0;
  const platform::Clock& clock = platform_.clock;
  dateText = style_.longDate ? clock.dateText() : clock.shortDateText();
  timeText = clock.shortTimeText();
}

// ---------------------------------------------------------------------------
// Field editor

int Screen::promptColour() const {
  switch (style_.promptColouring) {
    case PromptColouring::kArchive:
      switch (fieldIndex) {
        case 7:
          return 11;
        case 8:
          return 12;
        case 9:
          return 13;
        case 10:
          return 14;
        case 12:
        case 13:
          return 10;
        default:
          return 15;
      }
    case PromptColouring::kSetup:
      switch (fieldIndex) {
        case 2:
        case 7:
          return 14;
        case 3:
          return 13;
        case 4:
          return 12;
        case 5:
          return 11;
        case 6:
          return 10;
        default:
          return 15;
      }
    case PromptColouring::kFixed:
      return 15;
  }
  return 15;
}

void Screen::chooseKeySet(std::string& keys, std::string& message) const {
  const std::string class0 = numericKeys + capitalKeys + signKeys + lowerKeys;
  keys = class0;
  // A class the program does not know takes the keys of class 0; the arbiter
  // still gets a plain message for a key it refuses.
  message = "Tasto non ammesso !!!";
  switch (TIPO) {
    case 0:
      break;
    case 1:
      keys = digitKeys;
      message = "Ammessi solo NUMERI x la DATA!!";
      break;
    case 2:
      keys = "SsNn";
      message = "Ammessi solo [SsNn] !!";
      break;
    case 3:
      keys = digitKeys + capitalKeys + signKeys;
      message = "Ammessi solo tasti maiuscoli+numeri+segni !!";
      break;
    case 4:
      keys = capitalKeys + lowerKeys + accentedKeys + accentSignKeys;
      message = "Ammesse solo lettere Mm+segni !!";
      break;
    case 5:
      keys = class5Keys;
      message = "Ammesse solo lettere Mm !!";
      break;
    case 6:
      keys = digitKeys;
      message = "Ammessi solo numeri !!";
      break;
    case 7:
      if (style_.hasClass7) {
        keys = class7Keys;
        message = "Ammessi solo MAIUSCOLI e spazi !!";
      }
      break;
    default:
      break;
  }
  if (NBY < 0 && TIPO != 6) {
    keys = numericKeys;
    message = "Ammessi solo numeri e segni !!!";
  }
}

bool Screen::placeFieldCursor(int position) {
  ++placements_;
  int row = position / 100;
  int col = position % 100;
  cursor_row_ = row;
  cursor_col_ = col;
  bool refused = row == 19 || row == 23 || row < 8 || col < 3 || col > 76;
  if (placements_ == 1 && static_cast<int>(promptText.size()) + col + NBY >
                              style_.firstPlacementLimit) {
    refused = true;
  }
  locateFieldCursor();
  return !refused;
}

void Screen::locateFieldCursor() { console().locate(cursor_row_, cursor_col_); }

void Screen::editField() {
  platform::Console& con = console();
  // 1. Clock and prompt colour.
  if (style_.entryClock) {
    printAt(1, 31, platform_.clock.timeText(), style_.entryClockFg,
            style_.entryClockBg);
  }
  if (style_.afterClockFg != kKeep || style_.afterClockBg != kKeep) {
    setColours(style_.afterClockFg, style_.afterClockBg);
  }
  const int prompt_fg = promptColour();

  // 2. A field of no width is a fault of the calling form.
  if (NBY == 0 && TIPO != 1 && TIPO != 2) {
    errorText =
        cp437("incompatibilità TIPO e NBY ") + numText(TIPO) + numText(NBY);
    showErrorLine();
    return;
  }

  // 3. Key set and width.
  std::string keys, message;
  if (TIPO == 1) NBY = 6;
  if (TIPO == 2) NBY = 1;
  chooseKeySet(keys, message);
  const bool numeric = NBY < 0;
  const int width = std::abs(NBY);

  // 4. Placement.
  escFlag = 0;
  showCursor();
  if (!placeFieldCursor(fieldPosition)) {
    errorText = "posizionamento cursore" + numText(fieldPosition);
    showErrorLine();
    hideCursor();
    return;
  }

  // 5. Prompt.
  setColours(prompt_fg);
  locateFieldCursor();
  con.print(promptText);
  fieldPosition += static_cast<int>(promptText.size());
  const int start = fieldPosition;
  int cursor = start;

  // 6. Field text.
  std::string cut = defaultText.substr(0, static_cast<size_t>(width));
  field_text_ = (cut + repeatChar('_', width)).substr(0, width);
  int typed = static_cast<int>(cut.size());
  setReverseColours();
  printAt(start / 100, start % 100, field_text_);

  // 7. Key loop; 8. end checks.
  bool done = false;
  while (!done) {
    placeFieldCursor(cursor);
    std::string key = con.waitKey();
    if (key.empty()) continue;
    const bool extended = isExtended(key);
    const char ch = extended ? key[1] : key[0];
    const bool in_set = keys.find(ch) != std::string::npos;
    const size_t control = controlKeys.find(ch);
    const int offset = cursor - start;

    if (!in_set && control == std::string::npos) {
      if (offset < width) {
        errorText = message;
        setNormalColours();
        showErrorLine();
        setReverseColours();
      }
      continue;
    }
    if (in_set && !extended) {
      if (offset >= width) {
        con.beep();
      } else {
        printAt(cursor / 100, cursor % 100, std::string(1, ch));
        if (field_text_[offset] == '_') ++typed;
        field_text_[offset] = ch;
        ++cursor;
      }
      continue;
    }
    // Arrows, Home and End act only as extended keys, so the plain letters
    // that share their codes never move the cursor.
    const bool acts =
        control != std::string::npos &&
        (extended || ch == kEnterKey || ch == kEscKey || ch == kBackspaceKey);
    if (!acts) continue;
    switch (control + 1) {
      case 1:  // Enter
        done = true;
        moveDirection = 0;
        break;
      case 2:  // Esc
        done = true;
        escFlag = -1;
        break;
      case 3:  // Right
        if (offset < typed)
          ++cursor;
        else
          con.beep();
        break;
      case 4:  // Left
        if (offset > 0)
          --cursor;
        else
          con.beep();
        break;
      case 5:  // Down
        done = true;
        moveDirection = 1;
        break;
      case 6:  // Up
        done = true;
        moveDirection = -1;
        break;
      case 7:  // Home
        cursor = start;
        break;
      case 8:  // End
        cursor = start + width;
        break;
      case 9:  // Backspace
        if (offset == typed && cursor > start) {
          --cursor;
          field_text_[typed - 1] = '_';
          printAt((start + typed - 1) / 100, (start + typed - 1) % 100, "_");
          --typed;
        } else {
          con.beep();
        }
        break;
      default:
        break;
    }
    if (done && !validateField()) {
      setReverseColours();
      printAt(start / 100, start % 100, field_text_);
      cursor = start;
      done = false;
    }
  }

  // 9. Result.
  std::string result = field_text_.substr(0, field_text_.find('_'));
  if (numeric) {
    if (result.empty()) result = "0";
    if (TIPO == 6 && static_cast<int>(result.size()) < width) {
      result = platform::padLeft(result, width);
    }
  }
  resultText = result;
  defaultText.clear();
  setNormalColours();
  printAt(start / 100, start % 100, spaces(width));
  printAt(start / 100, start % 100, resultText);
  promptText.clear();
  hideCursor();
}

bool Screen::validateField() {
  bool ok = true;
  if (NBY < 0) {
    ok = checkNumericField(field_text_);
  } else if (TIPO == 2) {
    if (escFlag == 0 &&
        (field_text_.empty() || std::string_view("SsNn").find(field_text_[0]) ==
                                    std::string_view::npos)) {
      errorText = "Tasti ammessi [S/N/s/n] !!!";
      ok = false;
    }
  } else if (TIPO == 1) {
    ok = checkDateField(field_text_);
  }
  if (!ok) {
    setNormalColours();
    showErrorLine();
  }
  return ok;
}

bool Screen::checkNumericField(std::string_view text) {
  if (!rangeText.empty()) {
    size_t sep = rangeText.find(',');
    if (sep == std::string::npos) sep = rangeText.find('/');
    std::string_view range = rangeText;
    double low = valOf(range.substr(0, sep));
    double high = sep == std::string::npos ? 0 : valOf(range.substr(sep + 1));
    double value = valOf(text);
    if (value < low || value > high) {
      errorText = std::string(style_.rangeMessage) + rangeText;
      return false;
    }
  }
  auto count = [&](char c) {
    int n = 0;
    for (char t : text) n += t == c;
    return n;
  };
  bool misplaced = count('.') >= 2 || count('+') >= 2 || count('-') >= 2;
  size_t sign = text.find_first_of("+-", 1);
  if (sign != std::string_view::npos) misplaced = true;
  if (misplaced) {
    errorText =
        "I segni + - . sono in posizione sbagliata " + std::string(text);
    return false;
  }
  return true;
}

bool Screen::checkDateField(std::string_view text) {
  std::string t(text);
  int day = platform::intOf(platform::midStr(t, 1, 2));
  int month = platform::intOf(platform::midStr(t, 3, 2));
  int year = platform::intOf(platform::midStr(t, 5, 2));
  bool invalid = year < 1 || month < 1 || month > 12 || day < 1 || day > 31;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
    invalid = true;
  if (month == 2 && day > 29) invalid = true;
  if (month == 2 && day > 28 && year % 4 != 0) invalid = true;
  if (t.empty() || t.back() == '_') invalid = true;
  if (invalid) {
    errorText = "DATA NON VALIDA !!! -->" + t;
    return false;
  }
  return true;
}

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
  if (style_.errorRestore) setNormalColours();
  printAt(24, 2, spaces(76));
}

void Screen::waitKeyWithClock() {
  printAt(1, 31, platform_.clock.timeText(), 15);
  lastKey = console().waitKey();
}

void Screen::waitKey() { lastKey = console().waitKey(); }

void Screen::setFieldColours() { setColours(fieldForeground, fieldBackground); }
void Screen::setHighlightColours() {
  setColours(fieldForeground + 8, fieldBackground);
}
void Screen::setNormalColours() {
  setColours(fieldForeground, fieldBackground);
}
void Screen::setReverseColours() {
  setColours(fieldBackground, fieldForeground);
}
void Screen::setBlinkColours() {
  setColours(fieldForeground + 16, fieldBackground);
}
void Screen::showCursor() { console().setCursorVisible(true); }
void Screen::hideCursor() { console().setCursorVisible(false); }

// ---------------------------------------------------------------------------
// Frame and menus

void Screen::showBanner() {
  platform::Console& con = console();
  con.cls();
  const BannerStyle& b = style_.banner;
  if (!b.present) return;
  const std::string inner(78, ' ');
  auto frameRow = [&](int row, char left, char fill, char right) {
    setColours(b.frameFg);
    con.locate(row, 1);
    con.print(std::string(1, left) + std::string(78, fill) +
              std::string(1, right));
  };
  // Row 1: the border with the time and the date.
  setColours(b.frameFg);
  con.locate(1, 1);
  con.print(std::string(1, kTopLeft) + repeatChar(kDoubleH, 29));
  setColours(b.timeFg);
  con.print(platform_.clock.timeText());
  setColours(b.frameFg);
  con.print(repeatChar(kDoubleH, 3));
  setColours(b.dateFg, b.dateBg);
  con.print(platform_.clock.borderDateText());
  if (b.afterDateFg != kKeep || b.afterDateBg != kKeep)
    setColours(b.afterDateFg, b.afterDateBg);
  setColours(b.frameFg);
  con.print(repeatChar(kDoubleH, 28) + std::string(1, kTopRight));
  // Row 2: the titles.
  con.locate(2, 1);
  con.print(std::string(1, kDoubleV));
  if (!b.lead.empty()) {
    setColours(b.leadFg);
    con.print(b.lead);
  }
  setColours(b.frameFg);
  int col = 2 + static_cast<int>(b.lead.size());
  if (col < b.titleCol) con.print(spaces(b.titleCol - col));
  setColours(b.titleFg);
  con.print(b.title);
  setColours(b.frameFg);
  col = std::max(col, b.titleCol) + static_cast<int>(b.title.size());
  if (col < 80) con.print(spaces(80 - col));
  con.print(std::string(1, kDoubleV));
  frameRow(3, kDoubleV, ' ', kDoubleV);
  frameRow(4, kTeeLeft, kSingleH, kTeeRight);
  // Row 5: the program label and the work label.
  con.locate(5, 1);
  con.print(std::string(1, kDoubleV));
  setColours(13);
  con.print(b.label);
  setColours(15);
  con.print(b.work);
  setColours(b.frameFg);
  col = 2 + static_cast<int>(b.label.size() + b.work.size());
  if (col < 80) con.print(spaces(80 - col));
  con.print(std::string(1, kDoubleV));
  frameRow(6, kDoubleTeeLeft, kDoubleH, kDoubleTeeRight);
  for (int row = 7; row <= 18; ++row) frameRow(row, kDoubleV, ' ', kDoubleV);
  frameRow(19, kTeeLeft, kSingleH, kTeeRight);
  for (int row = 20; row <= 22; ++row) frameRow(row, kDoubleV, ' ', kDoubleV);
  frameRow(23, kBottomLeft, kDoubleH, kBottomRight);
  if (!b.footer.empty()) printAt(18, 3, b.footer, b.footerFg, b.footerBg);
  if (b.endFg != kKeep || b.endBg != kKeep) setColours(b.endFg, b.endBg);
}

void Screen::paintMenuAndChoose() {
  const MenuStyle& m = style_.menu;
  if (m.redrawFrame) showBanner();
  printAt(m.titleRow, m.titleCol, menuTitle, m.titleFg, m.titleBg);
  printAt(m.subtitleRow, m.subtitleCol, menuSubtitle, m.subtitleFg,
          m.subtitleBg);
  if (m.itemsFg != kKeep || m.itemsBg != kKeep)
    setColours(m.itemsFg, m.itemsBg);
  MenuItemPlace places[std::size(kMenuLayout)];
  for (size_t i = 0; i < std::size(kMenuLayout); ++i) {
    const ItemLayout& l = kMenuLayout[i];
    places[i] = MenuItemPlace{l.item, l.row, l.right ? m.rightCol : m.leftCol,
                              l.fg,   kKeep, kItemLabels[l.item]};
  }
  paintItems(places);
  printAt(20, 6, spaces(72));
  readMenuChoice(2030, "Scegli (0 - " + menuItemCount + ") ", "0", -1,
                 "0," + menuItemCount);
}

void Screen::clearMenuItems() {
  if (style_.menu.clearShowsClock) showClock();
  for (int i = 1; i <= 9; ++i)
    menuItems[i] = repeatChar('*', style_.menu.starCount);
}

void Screen::clearLines8To18Sub() {
  for (int row = style_.clearUpperFirstRow; row <= 18; ++row)
    printAt(row, 2, spaces(style_.clearUpperWidth));
}

void Screen::clearLines20To22() {
  if (style_.clearPromptSetsColours) setColours(10, 8);
  for (int row = 20; row <= 22; ++row) printAt(row, 2, spaces(78));
}

void Screen::clearLines7To22() {
  for (int row = 7; row <= 22; ++row) {
    if (row != 19) printAt(row, 2, spaces(78));
  }
}

// ---------------------------------------------------------------------------
// Questions and messages

void Screen::askYesNo() {
  if (!style_.questionPreset.empty()) questionText = style_.questionPreset;
  questionText += " ? (Ss/nN) ";
  printCentred(24, style_.questionCol, style_.questionWidth, questionText,
               style_.questionFg, style_.questionBg);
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
    setColours(style_.messageFg, style_.messageBg);
    int offset = centredOffset(style_.messageWidth,
                               static_cast<int>(messageText.size()));
    printAt(messageRow, std::max(1, style_.messageCol + offset), messageText);
  }
  setColours(style_.messageAfterFg, style_.messageAfterBg);
  if (messageWait != 0) {
    waitKey();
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

// ---------------------------------------------------------------------------
// Helpers

void Screen::setColours(int fg, int bg) {
  if (fg != kKeep || bg != kKeep) console().color(fg, bg);
}

void Screen::printAt(int row, int col, std::string_view text, int fg, int bg) {
  setColours(fg, bg);
  console().locate(row, col);
  console().print(text);
}

void Screen::printCentred(int row, int col, int width, std::string_view text,
                          int fg, int bg) {
  printAt(row, col, spaces(width));
  int offset = centredOffset(width, static_cast<int>(text.size()));
  printAt(row, std::max(1, col + offset), text, fg, bg);
}

void Screen::paintItems(std::span<const MenuItemPlace> places) {
  for (const MenuItemPlace& p : places) {
    std::string text(p.label);
    if (p.item >= 0 && p.item < static_cast<int>(menuItems.size()))
      text += menuItems[p.item];
    printAt(p.row, p.col, text, p.fg, p.bg);
  }
}

void Screen::readMenuChoice(int position, std::string_view prompt,
                            std::string_view defaultValue, int width,
                            std::string_view range) {
  fieldPosition = position;
  promptText = prompt;
  defaultText = defaultValue;
  NBY = width;
  TIPO = 6;
  rangeText = range;
  editField();
}

void Screen::showClock() { printAt(1, 31, platform_.clock.timeText(), 15); }

std::string Screen::readTypedLine(bool questionMark) {
  platform::Console& con = console();
  if (questionMark) con.print("? ");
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
  hideCursor();
  return line;
}

void Screen::endScreen() {
  console().cls();
  if (style_.endTime)
    printAt(10, 38, platform_.clock.timeText(), style_.endTimeFg);
  printAt(11, 35, "FINE PROGRAMMA", style_.endTextFg);
}

}  // namespace screen_input
