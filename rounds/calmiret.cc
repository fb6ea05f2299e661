// CALMIRET's frame: start-up, the group menu, the set-up of a chosen group,
// the main menu, the program menu with the hand-overs, and its menu painter.
#include "rounds/calmiret.h"

#include <optional>
#include <string_view>

#include "platform/text.h"
#include "rounds/prints.h"
#include "rounds/rating_run.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"
#include "screen_input/style.h"
#include "tournament_files/arbiters_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_file_check.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/pairing_status.h"
#include "tournament_files/tournament_code.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

using platform::cp437;
using platform::intOf;

namespace tf = tournament_files;

namespace {

// The group menu's items, as the arbiter has always read them.
constexpr std::string_view kCategoryMenuItems[12] = {
    "CARICA PROGRAMMI",      "CATEGORIA MAESTRI    ", "CATEGORIA CANDIDATI  ",
    "CATEGORIA NAZIONALI  ", "CATEGORIA REGIONALE  ", "CATEGORIA PROVINCIALE",
    "CATEGORIA ASSOLUTO   ", "GRUPPO 1 SERIE     ",   "GRUPPO 2 SERIE  ",
    "GRUPPO 3 SERIE    ",    "GRUPPO 4 SERIE     ",   "- GRUPPO 5  SERIE     ",
};

// The index is the number the arbiter types, and mainMenuLoop() switches on it: a text moved here
// without its case would announce one action and run another.
constexpr std::string_view kMainMenuItems[12] = {
    // Item 0 leads back to the group menu, as item 11 does.
    "CARICA MENU CATEGORIE",      "STAMPA TURNO      ",
    "INSERIMENTO RISULTATI    ",  "SITUAZIONE GIOCATORE     ",
    "CONTR.GIOCATORI E APERTURE", "ELAB. TURNO SUCCESSIVO   ",
    "STAMPA TAB/CLAS/PUNTEGGI ",  "DUDOZODI RIS.TURNI PRECED.",
    "REGISTRA RISULTATI PER ELO", "STAMPA CARTELLINI",
    "CARICA PROGRAMMI",           "CARICA MENU CATEGORIE",
};

// The index is the answer programMenu() tests: 1 to 3 hand over, 4 starts this program again, 0
// ends it.
constexpr std::string_view kProgramMenuItems[5] = {
    "TORNA AL DOS",        "CARICA FENDOLIS.EXE", "CARICA BORVENTA.EXE",
    "CARICA DUDOZODI.EXE", "TORNA AL MENU ",
};

// Where the painter puts the numbered items: item, row, column, colour.
struct ItemPlace {
  int item, row, col, fg;
};
// Items n and n + 5 share a row. Item 10 starts one column further left because its number is a
// digit longer: " 9 - " from column 45 and " 10 - " from column 44 both put the dash in column 48.
// Items 0 and 11 have no place here; paintMenuItems() paints them apart.
constexpr ItemPlace kItemPlaces[] = {
    {1, 7, 6, 10},  {6, 7, 45, 11},   {2, 9, 6, 12},  {7, 9, 45, 13},
    {3, 11, 6, 14}, {8, 11, 45, 15},  {4, 13, 6, 11}, {9, 13, 45, 14},
    {5, 15, 6, 2},  {10, 15, 44, 12},
};

// Enough for menu numbers up to 99: a highest item of 11 gives 2, one of 4 gives 1.
int digitsOf(int value) { return value >= 10 ? 2 : 1; }

}  // namespace

Calmiret::Calmiret(platform::Platform& p)
    : ProgramFrame(p, screen_input::kCalmiretStyle) {}

Calmiret::~Calmiret() = default;

// The program object is local, so a hand-over or failure thrown out of the run destroys it on the
// way to whoever catches the exception. The status 0 is reached only when the arbiter ends the
// program from its menu.
int runCalmiret(platform::Platform& platform) {
  Calmiret calmiret(platform);
  calmiret.startRoundProgram();
  return 0;
}

// One pass of the loop is a whole start-up. A restart from the program menu runs another pass on
// the same object, so the values the menus rely on are reset here and not in the constructor.
void Calmiret::startRoundProgram() {
  do {
    restartRequested_ = false;
    platform.console.cls();
    // programMenu() returns from a restart without closing anything, so files of the previous pass
    // may still be open at this point.
    tournament.closeAll();
    group.closeCategoryFiles();
    platform.console.setCursorVisible(false);
    screen.initCommonConstants();
    for (int i = 0; i < 12; ++i) {
      categoryCodes[i] = std::string(tf::kRoundProgramCategoryCodes[i]);
      categoryNames[i] = std::string(tf::kRoundProgramCategoryNames[i]);
    }
    screen.showBanner();

    tournamentOpen = false;
    openCategoriesList.clear();
    categoryChoice = 0;
    mainMenuChoice = 0;

    tournament.openAppoggio();
    // The current tournament must be known before its entry and data files can be opened, which is
    // why "APPOGGIO" is read first and closed again.
    if (tournament.readCurrentTournament()) {
      tournament.closeAppoggio();
      tournament.openEntryFile();
      tournament.openDataFile();
      std::string list;
      for (int record = tf::kFirstCategoryRecord;
           record <= tf::kLastCategoryRecord; ++record) {
        // Only a built group is listed: a record never written (NULs) is no
        // group the arbiter could choose.
        if (tournament.isGroupBuilt(record)) {
          // The code of record r stands at index r - 1, because the list of codes begins with the
          // "----" entry. With only MAES built, row 5 later reads "Scelte : MAES; ".
          list += categoryCodes[record - 1] + "; ";
        }
      }
      // A tournament without a single built group counts as not open: the group menu would have
      // nothing to offer, so the error and the program menu follow instead.
      tournamentOpen = !list.empty();
      if (tournamentOpen) openCategoriesList = cp437("Scelte : ") + list;
    }

    if (tournamentOpen) {
      categoryMenuLoop();
    } else {
      showError("* TORNEO NON APERTO o CATEGORIE MANCANTI - CONTROLLARE !!! *");
    }
    if (!restartRequested_) programMenu();
  } while (restartRequested_);
}

// Returns to the group menu after each group. It is left by 0, by Esc (which arrives as -1) or by
// item 10 of the group's main menu; startRoundProgram() then shows the program menu.
void Calmiret::categoryMenuLoop() {
  for (;;) {
    fillCategoryMenu();
    int k = paintLongMenuAndChoose(11, true);
    if (k <= 0 || k > 11) return;
    if (!tournament.readCategoryChoice(k)) {
      showError("* TORNEO (" + platform::toUtf8(categoryNames[k]) +
                ") NON APERTO - CONTROLLARE!! *");
      continue;
    }
    categoryChoice = k;
    // The list is painted on row 5 by paintLongMenuAndChoose(), where the main menu has its own
    // header. It is emptied while a group is worked on, or it would overwrite that header, and put
    // back for the next group menu.
    std::string kept_list = openCategoriesList;
    openCategoriesList.clear();
    group.closeCategoryFiles();
    setUpCategory();
    // setUpCategory() zeroes this value first, so a group that could not be entered never looks
    // like an answer of 10 left over from the group before.
    if (mainMenuChoice == 10) return;
    openCategoriesList = kept_list;
  }
}

int Calmiret::totalRounds() const {
  return intOf(tournament.category().totalRounds);
}

std::string Calmiret::currentRoundDigit() const {
  return rememberedRound_.empty() ? tournament.category().currentRound
                                  : rememberedRound_;
}

// The order counts: boards() follows from the group size, the id lists are sized by boards(), and
// the round is set last.
bool Calmiret::computeGroupValues() {
  // A damaged data record can hold a count no group has (none, negative, or
  // more players than a group takes): there is no group to work on then.
  if (!group.setGroupSize(intOf(tournament.category().playerCount),
                          intOf(tournament.category().oddFlag) == 1))
    return false;
  // Boards are numbered from 1 and index 0 stays unused: 5 boards need 6 entries. The ids are 0
  // until loadRoundPairings() fills them.
  whiteIds.assign(static_cast<size_t>(group.boards() + 1), 0);
  blackIds.assign(static_cast<size_t>(group.boards() + 1), 0);
  setRound(intOf(currentRoundDigit()));
  return true;
}

void Calmiret::setRound(int round) {
  // A round outside 1..9 has no records: nothing is read or written.
  if (!group.setCurrentRound(round)) group.setRoundWithoutRecords(round);
}

// Opens the chosen group, makes sure round 1 has been prepared, then stays in the main menu until
// the arbiter leaves it. Each early return goes back to the group menu with mainMenuChoice still
// 0.
void Calmiret::setUpCategory() {
  mainMenuChoice = 0;
  // The compact answer of the last print stays across the options of one
  // group (it steers X and K); another group starts from the normal size.
  printSizeCode.clear();
  // Must be cleared before computeGroupValues(), which takes the round from currentRoundDigit(): a
  // round remembered for the previous group would otherwise be used for this one.
  rememberedRound_.clear();
  if (!group.openCategoryFiles(tournament.category().CategoryPrefix,
                               tournament.tournamentCode())) {
    // A missing file is named; the group is not entered.
    const std::string missing = tf::missingGroupFileMessage(group);
    if (!missing.empty()) screen.prompts.showErrorLine(missing);
    return;
  }
  if (!computeGroupValues()) {
    group.closeCategoryFiles();
    showError("* TORNEO (" + platform::toUtf8(categoryNames[categoryChoice]) +
              ") NON APERTO - CONTROLLARE!! *");
    return;
  }

  putAt(15, 10, cp437("CATEGORIA:  "), 14, 9);
  put(" ", 10, 8);
  put(tournament.category().groupName, 14, 12);
  put(" ");
  put(tournament.category().systemLetter, 10, 15);
  put(cp437("TURNO : N°") + group.roundText(), 14, 6);
  put(" ", 10, 8);

  // Only round 1 is prepared on entry. The state in its header tells whether that was done
  // already, so entering the group again does not copy the schedule or run the pairing a second
  // time.
  if (group.currentRound() == 1) {
    const char state = roundState(1);
    if (tournament.category().systemLetter == "I" &&
        state != tf::kRoundClosed && state != tf::kScheduleCopied) {
      if (!copyRoundRobinSchedule()) {
        group.closeCategoryFiles();
        return;
      }
    } else if (tournament.category().systemLetter == "M" &&
               state != tf::kMixedPrepared && state != tf::kRoundClosed) {
      // The child program uses the same screen, so colours and banner are restored whatever its
      // status. A failure is shown but does not bar the group: the main menu opens all the same.
      const int status = platform.runChild("murental");
      screen.setColours(7, 0);
      platform.console.cls();
      screen.showBanner();
      // The first-round program ends with 0, or 2 after naming a file it
      // left alone; anything else is a failure that must not pass unseen.
      if (status != tournament_files::pairing_status::kConfirmed &&
          status != tournament_files::pairing_status::kNothingPaired) {
        showError("* ABBINAMENTO NON ESEGUITO (ERRORE) - CONTROLLARE !! *");
      }
    }
  }
  mainMenuLoop();
}

char Calmiret::roundState(int header_record) {
  const std::optional<tf::RoundHeaderRecord> header =
      group.readHeader(header_record);
  return header ? header->state : 0;
}

// Refusals come before the copy, so an arbiter who leaves or a table that is too short costs the
// group nothing: its round file is still the old one. On false the caller closes the files and
// skips the main menu.
bool Calmiret::copyRoundRobinSchedule() {
  const int m = tf::roundRobinSize(group.playerCount(), group.odd());
  // Within one cycle the whole cycle comes first and nothing is asked:
  // where the return games stand matters only when they are played.
  tf::ReturnGames returns = tf::ReturnGames::kAfterCycle;
  if (tf::roundRobinHasReturnGames(m, totalRounds())) {
    putAt(21, 8,
          cp437("DESIDERI IL DOPPIO TURNO SUBITO OPPURE DOPO IL GIRONE "
                "COMPLETO ?"),
          15, 12);
    putAt(22, 13,
          cp437(" DOPPI TURNI SUBITO = S / SE DOPO = D * 0 PER USCIRE  "), 15,
          9);
    screen.setColours(10, 8);
    std::string answer = screen.prompts.readTypedLine();
    if (answer == "0") return false;
    // Only D or d puts the return games after the cycle; S, an empty line and any other answer but
    // 0 mean at once.
    returns = (answer == "D" || answer == "d") ? tf::ReturnGames::kAfterCycle
                                               : tf::ReturnGames::kAtOnce;
  }
  const std::string table = tf::roundProgramScheduleName(m, returns);
  const std::string round_file = tf::roundFileName(
      tournament.category().CategoryPrefix, tournament.tournamentCode());

  // The table must exist and hold every round the group plays, or the
  // later rounds would have no boards: then nothing is copied or marked.
  auto bytes = platform.files.readTable(table);
  // Each round takes one record more than it has boards: 5 rounds of 3 boards need 5 x 4 = 20
  // records.
  const size_t needed = static_cast<size_t>(totalRounds()) *
                        static_cast<size_t>(group.boards() + 1) *
                        tf::kRoundRecordLength;
  // The count of rounds has to be tested by itself. With 0 rounds `needed` is 0 and an empty table
  // would pass; a negative count turns into a huge unsigned number.
  if (!bytes || group.playerCount() < 2 || totalRounds() < 1 ||
      bytes->size() < needed) {
    screen.clearLines20To22();
    showError("* CALENDARIO " + table +
              " MANCANTE o INCOMPLETO - CONTROLLARE !! *");
    return false;
  }
  platform.console.locate(22, 1);
  if (!platform.files.copy(table, round_file)) {
    screen.clearLines20To22();
    showError("* COPIA DEL CALENDARIO " + table + " NON RIUSCITA !! *");
    return false;
  }
  putAt(22, 2, cp437("│"));
  // The round file on disk has just been replaced, so the group's files are opened anew, and size
  // and round are set again before a record is written or read through them.
  if (!group.openCategoryFiles(tournament.category().CategoryPrefix,
                               tournament.tournamentCode())) {
    screen.prompts.showErrorLine(tf::missingGroupFileMessage(group));
    return false;
  }
  group.setGroupSize(group.playerCount(), group.odd());
  setRound(group.currentRound());
  // This mark is what setUpCategory() looks for on the next entry; without it the schedule would
  // be copied again over results already entered.
  group.setRoundState(1, tf::kScheduleCopied);
  loadRoundPairings();
  return true;
}

// A board that cannot be read keeps the ids it had, which are 0 after computeGroupValues(). The
// entries are set in a second pass, once the ids of the whole round are known.
void Calmiret::loadRoundPairings() {
  for (int k = 1; k <= group.boards(); ++k) {
    std::optional<tf::BoardRecord> board = group.readBoardOfRound(k);
    if (!board) continue;
    whiteIds[static_cast<size_t>(k)] = tf::numberOrZero(board->white);
    blackIds[static_cast<size_t>(k)] = tf::numberOrZero(board->black);
  }
  for (int k = 1; k <= group.boards(); ++k) {
    // Each side's own id names its record; the bye id has none.
    group.setWhiteEntry(k);
    group.setBlackEntry(k);
  }
}

void Calmiret::readArbiters() {
  const std::string name = tf::arbitersFileName(tournament.tournamentCode());
  // A lost officials' file must not stop the rounds: the officials read as
  // empty and the message line says the file is missing.
  auto text = platform.files.readFile(name);
  if (!text) {
    screen.printCentred(24, 2, 76, tf::missingArbitersText(name),
                        screen.style().errorFg, screen.style().errorBg);
  }
  const tf::TournamentArbiters officials = tf::parseArbiters(text.value_or(""));
  place = officials.arbPlace;
  competitionNumber = officials.arbMatchNumber;
  director = officials.arbDirector;
  for (int i = 0; i < 4; ++i) arbiters[i] = officials.arbReferees[i];
}

// Runs while mainMenuChoice is 0 and leaves in it the answer that ended the menu, for
// categoryMenuLoop() to test.
void Calmiret::mainMenuLoop() {
  while (mainMenuChoice == 0) {
    cardsMode = false;
    blankResultMark = "____ ";
    screen.prompts.setPrinterFlag(0);
    screen.setColours(7, 0);
    screen.showBanner();
    showMenuHeader();
    fillMainMenu();
    int choice = paintLongMenuAndChoose(11, false);
    if (choice < 0 || choice == 0) {
      // Any value but 0 and 10 would do: 0 would keep the loop going and 10 would lead to the
      // program menu, while 1 brings back the group menu.
      mainMenuChoice = 1;
      break;
    }
    mainMenuChoice = choice;
    switch (choice) {
      case 1:
        printRoundSheet();
        break;
      case 2:
        enterResults();
        break;
      // No break is needed here or in the next case: the hand-over is declared [[noreturn]] and
      // leaves by an exception, so control cannot fall into the case below.
      case 3:
        loadCorrectionsProgram();
      case 4:
        loadCorrectionsProgram();
      case 5:
        elaborateNextRound();
        break;
      case 6:
        runPrintsMenu(*this);
        break;
      case 7:
        correctPreviousRound();
        break;
      case 8:
        runRatingMenu(*this);
        break;
      case 9:
        printScoreCards();
        break;
      default:
        break;  // 10 and 11 leave the main menu
    }
    // Items 1 to 9 come back to this menu. 10 and 11 keep their value, which ends the loop; the
    // caller then tells them apart.
    if (choice <= 9) mainMenuChoice = 0;
  }
  // A hand-over from the menu does not pass here; handOver() closes the files itself.
  group.closeCategoryFiles();
}

// Choices 1 to 3 do not return, so they have no break. Choice 4 only sets the flag that
// startRoundProgram() tests after this call; 0 and Esc fall to the default, which closes the files
// and ends the screen.
void Calmiret::programMenu() {
  for (;;) {
    fillProgramChoiceMenu();
    int choice = paintLongMenuAndChoose(4, true);
    switch (choice) {
      case 1:
        loadCorrectionsProgram();
      case 2:
        loadSetupProgram();
      case 3:
        loadArchiveProgram();
      case 4:
        restartProgram();
        return;
      default:
        group.closeCategoryFiles();
        tournament.closeAll();
        screen.setColours(7, 0);
        screen.endScreen();
        return;
    }
  }
}

// The program menu fills only items 0 to 4, so without this step items 5 to 11 would still show
// the texts of the menu drawn before.
void Calmiret::clearLongMenuItems() {
  for (int i = 1; i <= 11; ++i) longMenuItems[i] = "************************";
  longMenuItems[0].clear();
}

void Calmiret::fillCategoryMenu() {
  clearLongMenuItems();
  longMenuTitle.clear();
  for (int i = 0; i <= 11; ++i) longMenuItems[i] = cp437(kCategoryMenuItems[i]);
}

void Calmiret::fillMainMenu() {
  clearLongMenuItems();
  longMenuTitle.clear();
  for (int i = 0; i <= 11; ++i) longMenuItems[i] = cp437(kMainMenuItems[i]);
}

void Calmiret::fillProgramChoiceMenu() {
  clearLongMenuItems();
  longMenuTitle = cp437("* SCELTA PROGRAMMA *");
  for (int i = 0; i <= 4; ++i) longMenuItems[i] = cp437(kProgramMenuItems[i]);
}

// The officials are read first because the place shown on row 5 comes from them. This happens at
// each drawing of the main menu, so a missing file is reported each time.
void Calmiret::showMenuHeader() {
  readArbiters();
  putAt(5, 5, "CALMIRET", 14);
  putAt(5, 14, "CITTA'", 15, 9);
  put(" ", 10, 8);
  put(place, 15, 12);
  put(" ");
  putAt(5, 37, cp437("TUR.N°"), 10);
  put(" ");
  put(currentRoundDigit() + " ", 15, 9);
  put(" DI ", 10, 8);
  put(" " + tournament.category().totalRounds + " ", 15, 12);
  put(" ", 10, 8);
  put("CATEG.", 10);
  put(categoryNames[static_cast<size_t>(categoryChoice)], 15, 9);
  putAt(5, 72, platform::padLeft(tournament.systemName(), 8), 15, 6);
}

void Calmiret::paintMenuItems() {
  for (const ItemPlace& p : kItemPlaces) {
    std::string label =
        p.item == 10 ? " 10 - " : " " + std::to_string(p.item) + " - ";
    putAt(p.row, p.col, label + longMenuItems[static_cast<size_t>(p.item)],
          p.fg);
  }
  // This label has no dash of its own. In the group menu the text of item 11 begins with one,
  // which lands in column 48 under the dashes of the items above.
  putAt(17, 44, " 11 " + longMenuItems[11], 14);
  putAt(17, 7, "0 - *******************", 10);
  putAt(18, 30, " 0 - " + longMenuItems[0], 15);
}

// The main menu passes false for `fromBanner` because mainMenuLoop() has already drawn the banner
// and header, which painting here would cover.
int Calmiret::paintLongMenuAndChoose(int highest, bool fromBanner) {
  if (fromBanner) {
    putAt(5, 39, platform::spaces(41));
    screen.setColours(7, 0);
    screen.showBanner();
    putAt(5, 7, "CALMIRET", 14);
    putAt(5, 39, longMenuTitle, 10);
  }
  paintMenuItems();
  putAt(5, 2, openCategoriesList, 14);
  putAt(18, 2, "PROGRAM. DAMA INTERNAZIONALE", 15, 6);
  putAt(18, 64, "NOME TORNEO ", 15, 6);
  put(" ", 10, 8);
  // No tournament open: blanks.
  const std::string code =
      tournament.isTournamentOpen() ? tournament.tournamentCode() : "   ";
  // Drops the first character of the code, the dot of the file extension: ".AB1" is shown as
  // "AB1".
  put(code.size() > 1 ? code.substr(1) : code, 15, 9);
  screen.setColours(7, 0);

  screen_input::readNumberedChoice(screen, 2030, highest, -digitsOf(highest));
  // Esc is tested before the typed text is used, so a number left in the field is not taken as a
  // choice. The callers treat -1 like 0.
  if (screen.editor.escFlag() == -1) return -1;
  return intOf(screen.editor.resultText());
}

// The three hand-overs end in an exception whether or not the program is found, which is what lets
// them be declared [[noreturn]].
void Calmiret::loadCorrectionsProgram() { handOver("fendolis"); }

void Calmiret::loadSetupProgram() { handOver("borventa"); }

void Calmiret::loadArchiveProgram() { handOver("dudozodi"); }

// Only sets the flag: the new start happens in the loop of startRoundProgram() after the menus
// have returned, so restarts do not nest.
void Calmiret::restartProgram() { restartRequested_ = true; }

}  // namespace rounds
