#include "screen_input/style.h"

namespace screen_input {
namespace {

// The archive program's copies are the reference; the others are described
// by what they change.
constexpr ProgramStyle dudozodi() {
  ProgramStyle s;
  s.program = Program::kDudozodi;
  s.name = "DUDOZODI";
  s.endTime = false;  // the archive program ends without the time
  return s;
}

// Row 2 of the frame in the set-up, round and corrections programs.
constexpr void setUpTitleRow(BannerStyle& b) {
  // The lead is 32 characters long and starts at column 2, so it fills columns 2 to 33 and the
  // title follows at once at column 34. A lead of another length needs titleCol moved with it.
  b.lead = " *ELABORAZIONE FILE PROGRAMMA*  ";
  b.leadFg = 11;
  b.title = "SORVENTI QUADRIS";
  b.titleCol = 34;
  b.titleFg = 13;
}

constexpr ProgramStyle borventa() {
  ProgramStyle s;
  s.program = Program::kBorventa;
  s.name = "BORVENTA";
  s.entryClockFg = 15;
  s.entryClockBg = 12;
  s.afterClockFg = 14;
  s.afterClockBg = 8;
  s.promptColouring = PromptColouring::kSetup;
  s.class5Blank = false;
  s.hasClass7 = false;
  s.firstPlacementLimit = 77;
  s.rangeMessage = "DARE UN VALORE COMPRESO TRA ";
  s.errorFg = 30;  // blinking yellow on blue
  s.errorBg = 9;
  s.errorWaitClock = false;
  BannerStyle& b = s.banner;
  b.frameFg = 11;
  b.timeFg = 2;
  b.dateFg = 14;
  b.dateBg = 10;
  b.afterDateFg = 11;
  b.afterDateBg = 8;
  setUpTitleRow(b);
  b.label = "Pr.";
  b.work = "                            Lavoro :";
  // The one footer among the tables: the other builders leave it empty, which means no line at row
  // 18.
  b.footer = "ELABORAZIONE CATEGORIE DAMA INTERNAZIONALE";
  b.footerFg = 15;
  b.footerBg = 9;
  b.endFg = 10;
  b.endBg = 8;
  MenuStyle& m = s.menu;
  // Borventa::paintMenuAndChoose repeats these places and colours as literals (title at 5,5 in 14
  // on 9, subtitle at 5,41 in 11 on 6, item columns 4 and 42), so a change made here alone does
  // not move the main menu.
  m.redrawFrame = true;
  m.titleRow = 5;
  m.titleCol = 5;
  m.titleFg = 14;
  m.titleBg = 9;
  m.subtitleRow = 5;
  m.subtitleCol = 41;
  m.subtitleFg = 11;
  m.subtitleBg = 6;
  m.itemsFg = 10;
  m.itemsBg = 8;
  m.leftCol = 4;
  m.rightCol = 42;
  m.starCount = 27;
  m.clearShowsClock = true;
  // The clear covers rows 7 to 18 and columns 2 to 78: one row more at the top and one column less
  // at the right than the default.
  s.clearUpperFirstRow = 7;
  s.clearUpperWidth = 77;
  s.clearPromptSetsColours = true;
  s.messageBlankFirst = false;
  s.videoBlankFirst = false;
  s.longDate = true;
  return s;
}

constexpr ProgramStyle calmiret() {
  ProgramStyle s;
  s.program = Program::kCalmiret;
  s.name = "CALMIRET";
  s.entryClock = false;  // the round program shows no clock in its fields
  s.afterClockFg = 15;
  s.afterClockBg = 8;
  s.promptColouring = PromptColouring::kFixed;
  s.class5Blank = false;
  s.hasClass7 = false;
  s.errorFg = 10;
  s.errorBg = kKeep;
  // Colour 10 stays in force after the error's wait, so text written next without a colour of its
  // own comes out in it.
  s.errorRestore = false;
  s.errorWaitClock = false;
  BannerStyle& b = s.banner;
  b.frameFg = 12;
  b.timeFg = 15;
  b.dateFg = 10;
  setUpTitleRow(b);
  // Row 5 carries only the label: the main menu writes its own header
  // there, and a work label would show cut under it.
  b.label = "PR.";
  b.work = "";
  s.questionCol = 2;
  s.questionWidth = 78;
  s.questionFg = 14;
  s.statusCol = 2;
  s.statusWidth = 78;
  s.endTimeFg = 15;
  s.endTextFg = 15;
  return s;
}

constexpr ProgramStyle fendolis() {
  ProgramStyle s;
  s.program = Program::kFendolis;
  s.name = "FENDOLIS";
  s.promptColouring = PromptColouring::kFixed;
  s.class5Blank = false;
  s.hasClass7 = false;
  s.errorFg = 10;
  s.errorBg = kKeep;
  s.errorWaitClock = false;
  BannerStyle& b = s.banner;
  b.frameFg = 15;
  b.timeFg = 15;
  b.dateFg = 14;
  setUpTitleRow(b);
  // Row 5 carries only the label: the menus write their own header there,
  // and a work label would show cut under it.
  b.label = "  PROGR.:";
  b.work = "";
  b.endFg = 10;
  b.endBg = 8;
  return s;
}

// The batch pairing programs: no frame, no field editor; their yes/no
// question always asks "Confermi".
constexpr ProgramStyle pairing(Program program, std::string_view name) {
  // The style holds only a view of the name, so the argument must outlive the table; the three
  // calls below pass string literals.
  ProgramStyle s;
  s.program = program;
  s.name = name;
  s.promptColouring = PromptColouring::kFixed;
  s.class5Blank = false;
  s.hasClass7 = false;
  s.errorFg = 10;
  s.errorBg = kKeep;
  s.errorWaitClock = false;
  s.banner.present = false;
  s.questionCol = 2;
  s.questionWidth = 78;
  s.questionFg = 15;
  s.questionBg = 14;
  s.waitFg = 10;
  s.waitBg = 8;
  // askYesNo takes this text as its question, whatever the caller had put there.
  s.questionPreset = "Confermi";
  s.messageCol = 2;
  s.messageWidth = 78;
  s.messageFg = 14;
  s.messageBg = 9;
  s.messageAfterFg = 10;
  s.messageAfterBg = 8;
  s.endTime = false;
  return s;
}

}  // namespace

// A constexpr variable at namespace scope is normally private to its file. The extern declarations
// in style.h, seen first, give these seven external linkage, so other files can link to them.
constexpr ProgramStyle kBorventaStyle = borventa();
constexpr ProgramStyle kCalmiretStyle = calmiret();
constexpr ProgramStyle kFendolisStyle = fendolis();
constexpr ProgramStyle kDudozodiStyle = dudozodi();
constexpr ProgramStyle kGrisalveStyle = pairing(Program::kGrisalve, "GRISALVE");
constexpr ProgramStyle kPelvitraStyle = pairing(Program::kPelvitra, "PELVITRA");
constexpr ProgramStyle kMurentalStyle = pairing(Program::kMurental, "MURENTAL");

const ProgramStyle& styleFor(Program program) {
  switch (program) {
    case Program::kBorventa:
      return kBorventaStyle;
    case Program::kCalmiret:
      return kCalmiretStyle;
    case Program::kFendolis:
      return kFendolisStyle;
    case Program::kDudozodi:
      return kDudozodiStyle;
    case Program::kGrisalve:
      return kGrisalveStyle;
    case Program::kPelvitra:
      return kPelvitraStyle;
    case Program::kMurental:
      return kMurentalStyle;
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer; it gets the
  // archive program's style.
  return kDudozodiStyle;
}

}  // namespace screen_input
