// FENDOLIS's frame: start-up, the group choice, the entry into a group with
// the all-play-all schedule at round 1, the group menu and the "MODIFICHE
// VARIE" menu, the hand-overs, the arbiters view and the menu painter.
#include "corrections/fendolis.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"
#include "screen_input/style.h"
#include "tournament_files/arbiters_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_file_check.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/tournament_code.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::cp437;
using platform::intOf;

namespace tf = tournament_files;

namespace {

// clearCategoryMenuItems puts this filler in items 1 to 10 before a menu sets its own texts.
constexpr std::string_view kStars = "************************";

// The program's own group table: menu texts and the names it shows.
constexpr std::string_view kGroupItems[11] = {
    "FINE LAVORO",          "CATEGORIA MAESTRI",       "CATEGORIA CANDIDATI",
    "CATEGORIA NAZIONALI",  "CATEGORIA REGIONALI",     "CATEGORIA PROVINCIALI",
    "CATEGORIA ESORDIENTI", "GRUPPO ELO ASSOLUTO",     "GRUPPO ELO ELIT",
    "GRUPPO ELO ESPERTI",   "GRUPPO ELO DISTINTI    ",
};
// Indexed by the group choice, 1 to 10. The names are padded to 11 characters, so a short one
// painted over a longer one leaves no letters behind. Entry 0 is empty, which is how the group
// choice shows a header without a group.
constexpr std::string_view kGroupNames[11] = {
    "",
    "MAESTRI    ",
    "CANDIDATI  ",
    "NAZIONALI  ",
    "REGIONALI  ",
    "PROVINCIALI",
    "ESORDIENTI ",
    "ASSOLUTO   ",
    "ELITE      ",
    "ESPERTI    ",
    "DISTINTI   ",
};
// The index is the number typed, so the order here must match the cases of runMainMenuChoice.
constexpr std::string_view kMainItems[11] = {
    "TORNA AL MENU CATEGORIE ",      "CONTROLLO TURNI/APERTURE ",
    "SITUAZIONE GIOCATORE     ",     "CONTROLLO LISTA GIOCATORI",
    "VIDEO/STAMPA TURNI PRECEDENTI", "CAMBIA ELO del GIOCATORE ",
    "MODIFICHE VARIE          ",     "CARICA DUDOZODI.EXE",
    "CARICA BORVENTA.EXE",           "CARICA CALMIRET.EXE",
    "LETTURA NOMI ARBITRI",
};
// The index must match the cases of runMiscChangesMenu. Entry 0 has no text, but 0 still leads
// back to the group menu.
constexpr std::string_view kMiscItems[7] = {
    "",
    "DUDOZODI POSIZIONE GIOCATORI",
    "MOD/ABBIN/PUNT/COL/",
    "AGGIORNA APERTURE",
    "RITIRO DI UN GIOCATORE",
    "ABBINAMENTO MANUALE",
    "MOD.ELOTARVEN/CONT.ABBINAMENTI",
};

// Each entry starts with its item number, then row and column: 1 to 5 stand at column 6, 6 to 10
// at column 45, on rows 8 to 16. Item 0 shares row 18 with the program line, between that line's
// two texts, so moving either can overwrite the other.
constexpr screen_input::MenuItemPlace kItemPlaces[] = {
    {1, 8, 6, 10, screen_input::kKeep, " 1 - "},
    {2, 10, 6, 12, screen_input::kKeep, " 2 - "},
    {3, 12, 6, 14, screen_input::kKeep, " 3 - "},
    {6, 8, 45, 11, screen_input::kKeep, " 6 - "},
    {7, 10, 45, 13, screen_input::kKeep, " 7 - "},
    {8, 12, 45, 15, screen_input::kKeep, " 8 - "},
    {4, 14, 6, 11, screen_input::kKeep, " 4 - "},
    {9, 14, 45, 14, screen_input::kKeep, " 9 - "},
    {5, 16, 6, 2, screen_input::kKeep, " 5 - "},
    {10, 16, 45, 12, screen_input::kKeep, "10 - "},
    {0, 18, 34, 15, screen_input::kKeep, " 0 - "},
};

}  // namespace

Fendolis::Fendolis(platform::Platform& p)
    : ProgramFrame(p, screen_input::kFendolisStyle) {}

Fendolis::~Fendolis() = default;

// Returns 0 both when the user leaves the group choice and when there is no tournament to correct.
int runFendolis(platform::Platform& platform) {
  Fendolis fendolis(platform);
  fendolis.startCorrectionsProgram();
  return 0;
}

std::string Fendolis::typedLine() { return screen.prompts.readTypedLine(); }

void Fendolis::printBlankGap() { put(" ", 10, 8); }

void Fendolis::showClockClearQuestion() { screen.showClock(); }

void Fendolis::askChangeTarvenValue() {
  screen.prompts.askYesNo("Vuoi cambiare ELOTARVEN al giocatore");
}

void Fendolis::clearWorkArea() {
  screen.clearLines7To22();
  screen.clearLines20To22();
}

void Fendolis::clearPromptLines() { screen.clearLines20To22(); }

// Works on a copy of the entry, so turning NULs into blanks does not alter what the tournament
// object holds. The fallback is a full-length blank record, so it splits into fields of the usual
// widths.
tf::PlayerEntry Fendolis::entryOfCurrentPlayer() {
  // No "NOMI" record 0 or above 200: the player shows without names.
  tf::PlayerEntry e =
      tournament.readPlayerEntry(intOf(currentPlayer.record.entryRecord))
          ? tournament.entry()
          : tf::splitPlayerEntry(std::string(tf::kEntryRecordLength, ' '));
  for (std::string* field : {&e.surname, &e.firstName, &e.club, &e.cardNumber,
                             &e.rating, &e.categoryCode}) {
    *field = blanksForNuls(std::move(*field));
  }
  return e;
}

// Stores one character for each value, the first of its text, with a blank for an empty text: "5"
// and "" store '5' and ' '. Nothing is written when the data file is closed or the record number
// lies outside the category records.
void Fendolis::writeRoundsDigits(const std::string& rounds,
                                 const std::string& current) {
  if (!tournament.isDataFileOpen() ||
      tournament.categoryRecordNumber() < tf::kFirstCategoryRecord ||
      tournament.categoryRecordNumber() > tf::kLastCategoryRecord) {
    return;
  }
  const char r = rounds.empty() ? ' ' : rounds[0];
  const char c = current.empty() ? ' ' : current[0];
  tournament.setGroupRounds(tournament.categoryRecordNumber(), r, c);
}

// Leaving the group choice, or finding nothing to correct, ends the loop by return. Only
// FullRestart leads to another pass; any other exception goes on to the caller.
void Fendolis::startCorrectionsProgram() {
  for (;;) {
    try {
      startScreenAndConstants();
      if (!openTournamentToCorrect()) {
        screen.endScreen();
        tournament.closeAll();
        return;
      }
      chooseGroups();
      screen.endScreen();
      group.closeCategoryFiles();
      tournament.closeAll();
      return;
    } catch (const FullRestart&) {
      // Begin again: screen, constants, files and the group choice afresh.
    }
  }
}

// Runs at the start of every pass. After a FullRestart the files of the abandoned pass may still
// be open, so both sets are closed before anything is opened again.
void Fendolis::startScreenAndConstants() {
  platform.console.cls();
  tournament.closeAll();
  group.closeCategoryFiles();
  platform.console.setCursorVisible(false);
  screen.showClock();
  screen.initCommonConstants();
  for (int i = 0; i <= 10; ++i) groupMenuNames[i] = kGroupNames[i];
  screen.showBanner();
}

// True only if a current tournament is recorded and at least one of the ten group records, 2 to
// 11, is built. On false the entry and data files may already be open; the caller closes them.
bool Fendolis::openTournamentToCorrect() {
  tournament.openAppoggio();
  const bool open = tournament.readCurrentTournament();
  tournament.closeAppoggio();
  // Blanks (or anything that is no code) mean no open tournament.
  if (!open) return false;
  tournament.openEntryFile();
  tournament.openDataFile();
  bool anyBuilt = false;
  for (int record = 2; record <= 11; ++record) {
    if (tournament.isGroupBuilt(record)) {
      anyBuilt = true;
    }
  }
  return anyBuilt;
}

// Loops until choice 0 or Esc. A group whose category record cannot be read gives a message and
// the menu again. The files of the group before are closed before the next group is entered.
void Fendolis::chooseGroups() {
  for (;;) {
    // The group choice's header names no group (its digits stay those
    // of the group last entered).
    k = 0;
    fillCategoryMenu();
    screen.clearLines7To22();
    const int choice = paintCategoryMenuAndChoose(10);
    if (choice == 0) return;
    screen.clearLines7To22();
    if (!tournament.readCategoryChoice(choice)) {
      showError("* TORNEO (" + std::string(kGroupNames[choice]) +
                ") NON APERTO - CONTROLLARE!! *");
      continue;
    }
    k = choice;
    group.closeCategoryFiles();
    runCategoryMenu();
  }
}

// Replaces the group's whole round file with the schedule table, marks round 1 as copied and posts
// its pairings. False means that it stopped early, after a message. The checks on the table come
// before the files are closed, so a refused table leaves the group open and its round file as it
// was.
bool Fendolis::copyRoundRobinSchedule() {
  // No question here: the schedules of 2 and 4 players hold their return
  // games after the whole cycle, so every pair meets once first.
  const std::string table = tf::correctionsScheduleName(
      tf::roundRobinSize(group.playerCount(), group.odd()));
  const std::string roundFile = tf::roundFileName(
      tournament.category().CategoryPrefix, tournament.tournamentCode());
  const int rounds = intOf(tournament.category().totalRounds);
  // The schedule must exist and hold every round the group plays: a missing
  // or short table would leave the group marked as copied with no later
  // rounds, so nothing is copied or marked then.
  auto bytes = platform.files.readTable(table);
  // Each round takes one header record and one record per board. With 3 boards and 5 rounds that
  // is 5 * (3 + 1) = 20 records. A total below 1 still asks for one full round, so an empty table
  // cannot pass.
  const size_t needed = static_cast<size_t>(rounds < 1 ? 1 : rounds) *
                        static_cast<size_t>(group.boards() + 1) *
                        tf::kRoundRecordLength;
  if (!bytes || group.playerCount() < 2 || bytes->size() < needed) {
    showError("* CALENDARIO " + table +
              " MANCANTE o INCOMPLETO - CONTROLLARE !! *");
    return false;
  }
  // The round the group was entered at, worked on again once round 1 is
  // posted.
  const int entered = group.currentRound();
  // The copy replaces the round file, so the group's files are closed around it and opened again
  // afterwards. The group size is then set once more from the group's own count.
  group.closeCategoryFiles();
  platform.console.locate(22, 3);
  const bool copied = platform.files.copy(table, roundFile);
  // Repaints row 22, where the cursor was left for the copy, with the frame's left edge and
  // blanks.
  putAt(22, 2, cp437("│") + platform::spaces(76));
  if (!group.openCategoryFiles(tournament.category().CategoryPrefix,
                               tournament.tournamentCode())) {
    screen.prompts.showErrorLine(tf::missingGroupFileMessage(group));
    return false;
  }
  group.setGroupSize(group.playerCount(), group.odd());
  group.setCurrentRound(1);
  if (!copied) {
    showError("* COPIA DEL CALENDARIO " + table + " NON RIUSCITA !! *");
    return false;
  }
  // Must follow the copy, which would overwrite the mark along with the rest of the file.
  // copyScheduleUnlessDone reads this state to avoid copying a second time.
  group.setRoundState(1, tf::kScheduleCopied);
  // Round 1 posted into the players' records, as the round program does.
  for (int b = 1; b <= group.boards(); ++b) {
    // These calls take only a board number, so the current round has to be 1 during the loop. The
    // round of entry is put back after it.
    group.setWhiteEntry(b);
    group.setBlackEntry(b);
  }
  group.setCurrentRound(entered);
  return true;
}

// Only a group with system letter "I" that stands at round 1 can get the schedule here. The result
// of the copy is not used: the menu opens either way, and a group left unmarked is tried again at
// its next entry.
void Fendolis::runCategoryMenu() {
  if (!enterChosenGroup()) return;
  announceChosenGroup();
  if (tournament.category().systemLetter == "I" && group.currentRound() == 1)
    copyScheduleUnlessDone();
  for (;;) {
    fillMainMenu();
    clearWorkArea();
    const int choice = paintCategoryMenuAndChoose(10);
    if (choice == 0) {
      group.closeCategoryFiles();
      return;
    }
    runMainMenuChoice(choice);
  }
}

// On false a message has been shown and runCategoryMenu returns to the group choice. An empty
// missing-file text means that the cause is something other than a missing file.
bool Fendolis::enterChosenGroup() {
  if (!group.openChosenGroup(tournament)) {
    // A missing file is named, before what else keeps the group shut.
    const std::string missing = tf::missingGroupFileMessage(group);
    if (!missing.empty()) {
      screen.prompts.showErrorLine(missing);
    } else {
      showError("* TORNEO (" + std::string(kGroupNames[k]) +
                ") NON APERTO - CONTROLLARE!! *");
    }
    return false;
  }
  // A round without a number of its own shows the opening of an earlier
  // round of this group, never one of the group seen before.
  openingNumber = 0;
  return true;
}

void Fendolis::announceChosenGroup() {
  screen.setColours(15, 0);
  screen.prompts.showCentredMessage(
      "Categoria :" + tournament.category().groupName +
          " - Turno : " + tournament.category().currentRound,
      21);
  screen.setColours(7, 0);
}

// A copy overwrites all rounds, so a round 1 already marked as copied or closed is left alone;
// otherwise its pairings and results would be lost. A header that cannot be read counts as state 0
// and leads to a copy.
void Fendolis::copyScheduleUnlessDone() {
  const std::optional<tf::RoundHeaderRecord> first = group.readHeader(1);
  const char state = first ? first->state : 0;
  if (state != tf::kScheduleCopied && state != tf::kRoundClosed) {
    copyRoundRobinSchedule();
  }
}

void Fendolis::runMainMenuChoice(int choice) {
  switch (choice) {
    case 1:
      checkTurnsAndOpenings();
      break;
    case 2:
      showPlayerSituation();
      break;
    case 3:
      checkPlayerList();
      break;
    case 4:
      changeTournamentTurns();
      break;
    case 5:
      changePlayerRating();
      break;
    case 6:
      runMiscChangesMenu();
      break;
    case 7:
      loadArchiveProgram();
    case 8:
      loadSetupProgram();
    case 9:
      loadRoundProgram();
    case 10:
      showArbiters();
      break;
    default:
      break;
  }
}

// Runs one choice and returns, so the group menu is painted again after each change. Esc and 0
// change nothing.
void Fendolis::runMiscChangesMenu() {
  screen.clearLines7To22();
  screen.showBanner();
  fillMiscChangesMenu();
  clearWorkArea();
  switch (paintCategoryMenuAndChoose(6)) {
    case 1:
      changePlayerPositionsOption();
      break;
    case 2:
      editPlayerRows();
      break;
    case 3:
      updateOpenings();
      break;
    case 4:
      withdrawPlayer();
      break;
    case 5:
      manualPairing();
      break;
    case 6:
      changeTarvenValues();
      break;
    default:
      break;
  }
}

// Item 0 is not reset here, so each fill function has to set it. A menu with fewer texts keeps the
// stars in the rest: the "MODIFICHE VARIE" menu sets 0 to 6, and 7 to 10 no longer hold the texts
// of the group menu.
void Fendolis::clearCategoryMenuItems() {
  screen.clearLines7To22();
  putAt(5, 10, " FENDOLIS.EXE ", 10, 6);
  screen.setColours(10, 8);
  for (int i = 1; i <= 10; ++i) screen.menus.setItem(i, kStars);
}

void Fendolis::fillCategoryMenu() {
  clearCategoryMenuItems();
  for (int i = 0; i <= 10; ++i) screen.menus.setItem(i, cp437(kGroupItems[i]));
  screen.menus.setItemCount("10");
}

void Fendolis::fillMainMenu() {
  clearCategoryMenuItems();
  for (int i = 0; i <= 10; ++i) screen.menus.setItem(i, cp437(kMainItems[i]));
  screen.menus.setItemCount("10");
}

void Fendolis::fillMiscChangesMenu() {
  clearCategoryMenuItems();
  for (int i = 0; i <= 6; ++i) screen.menus.setItem(i, cp437(kMiscItems[i]));
  screen.menus.setItemCount("6");
}

int Fendolis::paintCategoryMenuAndChoose(int limit) {
  std::string systemText;
  if (tournament.category().systemLetter == "M") systemText = "  MISTO  ";
  if (tournament.category().systemLetter == "I") systemText = " ITALIANO";
  if (tournament.category().systemLetter == "S") systemText = " SVIZZERO";
  if (!systemText.empty()) putAt(5, 71, systemText, 14, 6);
  putAt(5, 36, cp437("TUR.N°"), 10, 6);
  printBlankGap();
  put(tournament.category().currentRound, 14, 12);
  put(" DI ", 10, 8);
  put(tournament.category().totalRounds, 14, 13);
  printBlankGap();
  put(" CATEG.", 10, 14);
  printBlankGap();
  put(" " + groupMenuNames[k], 14, 6);
  screen.setColours(10, 8);
  screen.menus.paintItems(kItemPlaces);
  showProgramLine(18);
  putAt(20, 8, platform::spaces(72), 10, 8);
  screen_input::readNumberedChoice(screen, 2032, limit, -2);
  if (screen.editor.escFlag() != 0) return 0;
  return intOf(screen.editor.resultText());
}

void Fendolis::loadArchiveProgram() { handOver("dudozodi"); }

void Fendolis::loadSetupProgram() { handOver("borventa"); }

void Fendolis::loadRoundProgram() { handOver("calmiret"); }

// Parses an empty text when the file cannot be read, so one painting path serves both cases. The
// result of the read is kept to decide on the error line, which is painted last, before the wait
// for a key.
void Fendolis::showArbiters() {
  const std::string name = tf::arbitersFileName(tournament.tournamentCode());
  // A tournament whose officials' file was lost is still corrected: the
  // view shows them empty and says why.
  auto text = platform.files.readFile(name);
  const tf::TournamentArbiters officials = tf::parseArbiters(text.value_or(""));
  const auto& referees = officials.arbReferees;
  screen.showBanner();
  putAt(5, 45, "LETTURA NOMINATIVI ARBITRI", 10);
  putAt(8, 3, "LOCALITA' DEL TORNEO.. ", 14, 9);
  printBlankGap();
  put(officials.arbPlace, 14, 9);
  putAt(9, 3, "IL DIRETTORE DI GARA.. ", 14, 6);
  printBlankGap();
  put(officials.arbDirector, 14, 6);
  putAt(10, 3, "ARBITRI  ", 15, 14);
  printBlankGap();
  put(referees[0], 9, 14);
  putAt(11, 3, "ARBITRI " + referees[1], 14, 9);
  putAt(12, 3, "ARBITRI  ", 15, 14);
  printBlankGap();
  put(referees[2] + " ** " + referees[3], 10, 8);
  if (!text) {
    screen.printCentred(24, 2, 76, tf::missingArbitersText(name),
                        screen.style().errorFg, screen.style().errorBg);
  }
  screen.waitKey();
}

void Fendolis::showProgramLine(int row) {
  putAt(row, 2, "FENDOLIS DUDOZODI DAMA ITALIANA", 15, 6);
  putAt(row, 63, "NOME TORNEO ", 15, 6);
  printBlankGap();
  // Keeps the code three characters wide and right-aligned: "T1" becomes " T1".
  put(platform::rightStr("   " + tournament.tournamentCode(), 3), 15, 9);
}

// Replaces characters one for one, so the length and the column alignment stay the same.
std::string blanksForNuls(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

// The accepted range is passed as text, from 0 to the category's player count: a count of "12"
// gives "0,12".
void Fendolis::askPlayerCode(int position, std::string_view prompt, int width) {
  screen_input::editFieldWith(screen,
                              {position, width, 6, prompt, "",
                               "0," + tournament.category().playerCount, 0});
}

void Fendolis::showNotice(const std::string& text) {
  screen.prompts.showCentredMessage(text, 24, true);
}

void Fendolis::writePlayerSummary(int c, const std::string& summary) {
  group.writeSummary(c, summary);
}

// Unpacks the stored summary, changes only the rating, padded to its fixed width, and writes it
// back, so the other fields are kept. If the player cannot be loaded, nothing is written. A
// successful call leaves that player as the current one.
void Fendolis::writeSummaryRating(int c, int rating) {
  if (!loadPlayer(c)) return;
  tf::PlayerSummary summary =
      tf::splitPlayerSummary(currentPlayer.record.summary);
  summary.rating =
      platform::padLeft(std::to_string(rating), tf::kSummaryRatingWidth);
  writePlayerSummary(c, tf::packPlayerSummary(summary));
}

// Any key other than Enter is read and dropped.
void Fendolis::waitForEnter() {
  do {
    screen.waitKey();
  } while (screen.lastKey() != "\r");
}

}  // namespace corrections
