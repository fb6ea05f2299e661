// The set-up program's start, its tournament code, the opening and creation
// of the tournament's files, the main menu and its sub-menu tables.
#include "setup/borventa.h"

#include "archive_files/archive_files.h"
#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/setup_menus.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/record_text.h"

namespace setup {

namespace archive_record = tournament_files::archive_record;

namespace {

using platform::cp437;
using platform::intOf;
using platform::spaces;
using tournament_files::fieldAt;
using tournament_files::putField;

// "Scelta 6" is the main menu's item 6, openNewTournament. The number must follow if the items are
// ever renumbered in fillMainMenu and runMainMenuItem.
constexpr std::string_view kNotOpenMessage =
    "*File TORNEO NON APERTO. Eseguire scelta 6 !!*";

}  // namespace

Borventa::Borventa(platform::Platform& platform)
    : ProgramFrame(platform,
                   screen_input::styleFor(screen_input::Program::kBorventa)) {
  initCategoryTables();
  initFormDefinitions();
}

Borventa::~Borventa() = default;

int runBorventa(platform::Platform& platform) {
  // The composition of the rating groups starts the program again from its
  // beginning with all its state cleared: a fresh Borventa each time.
  while (true) {
    // Built inside the loop, so the old object is destroyed before the next one is made, and only
    // what the platform holds passes from one run to the next.
    Borventa borventa(platform);
    borventa.startSetupProgram();
    if (!borventa.restartRequested) break;
  }
  return 0;
}

void Borventa::startSetupProgram() {
  platform.console.cls();
  closeAllFiles();
  showClock();
  runSetupMain();
}

// Slot 0 gets its own texts and is never looked up in the tournament tables; slots 1 to
// kGroupSlots are copied from them. openTournamentFiles later writes these slots into a new
// "DATI".
void Borventa::initCategoryTables() {
  for (int k = 0; k <= tournament_files::kGroupSlots; ++k) {
    categoryCodes[k] =
        k == 0 ? "----" : std::string(tournament_files::kCategoryCodes[k]);
    categoryNames[k] =
        k == 0 ? "" : std::string(tournament_files::kCategoryNames[k]);
  }
}

// Also called when nothing has been opened, and twice in a row before the first open, so closeAll
// has to accept files that are already closed.
void Borventa::closeAllFiles() { tournament.closeAll(); }

void Borventa::showClock() { screen.showClock(); }

void Borventa::clearLowerArea() {
  screen.setColours(10, 8);
  screen.clearLines20To22();
}

void Borventa::askAutomaticDraw() {
  screen.prompts.askYesNo("Vuoi SORTEGGIO Automatico");
}

bool Borventa::requireOpenTournament() {
  if (tournamentOpen) return true;
  screen.showBanner();
  screen.prompts.showErrorLine(kNotOpenMessage);
  return false;
}

void Borventa::showEndScreen() {
  closeAllFiles();
  screen.endScreen();
}

void Borventa::runSetupMain() {
  screen.initCommonConstants();
  initCategoryTables();
  screen.showBanner();
  tournamentOpen = false;
  modifyMode = false;
  tournament.chooseTournament("   ");

  closeAllFiles();
  tournament.openAppoggio();
  tournament.readCurrentTournament();

  askTournamentExtension();
  if (screen.editor.escFlag() == -1) {
    showEndScreen();
    return;
  }
  writeCurrentTournament();
  openTournamentFiles();

  // The main menu.
  while (true) {
    fillMainMenu();
    screen.clearLines7To22();
    paintMenuAndChoose();
    if (screen.editor.escFlag() == -1) break;
    if (menuChoice == 0) {
      platform.console.cls();
      break;
    }
    screen.menus.clearMenuItems();
    screen.clearLines7To22();
    runMainMenuItem(menuChoice);
    if (restartRequested) {
      closeAllFiles();
      return;
    }
  }
  showEndScreen();
}

void Borventa::runMainMenuItem(int item) {
  switch (item) {
    case 1:
      runDataMenu();
      break;
    // The category and rating-group menus say themselves, in their own
    // words, that no tournament is open.
    case 2:
      runCategoryMenu(*this);
      break;
    case 3:
      runEloGroupMenu(*this);
      break;
    case 4:
      loadRoundProgram();
    case 5:
      closeTournament();
      break;
    case 6:
      openNewTournament();
      break;
    case 7:
      if (requireOpenTournament()) registerRatingsAfterTournament(*this);
      break;
    case 8:
      if (requireOpenTournament()) editTournamentArbiters(*this);
      break;
    case 9:
      createSurnameFile();
      break;
    default:
      break;
  }
}

void Borventa::writeCurrentTournament() {
  tournament.writeCurrentTournament(
      tournament_files::storedTournamentCode(tournament.tournamentCode()));
}

void Borventa::askTournamentExtension() {
  while (true) {
    tournamentOpen = false;
    screen.clearLines7To22();
    screen.printAt(5, 5, "ELABORAZIONE TORNEI DAMA ", 15, 6);
    screen.printAt(5, 40, "PROGRAMMA ARBITRO DAMA INTERNAZIONALE", 15, 9);
    screen.printAt(
        22, 6,
        "IMMETTERE IL NOME DELLA CITTA' E GLI ARBITRI ALTRIMENTI NON "
        "FUNZIONA",
        15, 9);
    screen.printAt(9, 10, "IMMETTERE L'ESTENSIONE DEL TORNEO", 14, 6);
    screen.setColours(10, 8);
    platform.console.print(" ");
    screen.setColours(14, 9);
    platform.console.print(" (3 NUMERI O CARATTERI) ");
    screen.setColours(10, 8);

    // A code read from "APPOGGIO" is offered only when it is a real code
    // (a new file holds NULs there, a closed tournament blanks).
    std::string offered;
    if (tournament_files::isValidTournamentCode(tournament.tournamentCode()))
      offered = platform::trimRight(tournament.tournamentCode().substr(1));
    screen_input::editFieldWith(screen, {969, 3, 3, "", offered, "", 0});
    if (screen.editor.escFlag() == -1) return;

    std::string typed = platform::trimRight(screen.editor.resultText());
    if (typed.size() < 2) {
      screen.prompts.showErrorLine("* Digitare almeno 2 caratteri !!!! *");
      continue;
    }
    std::string code = "." + platform::upper(typed);
    // The code becomes part of every file name of the tournament: only
    // capitals and digits are taken.
    if (!tournament_files::isValidTournamentCode(code)) {
      screen.prompts.showErrorLine(
          "* Solo LETTERE MAIUSCOLE e NUMERI nel codice !!!! *");
      continue;
    }
    tournament.chooseTournament(code);
    return;
  }
}

void Borventa::openTournamentFiles() {
  if (!tournament_files::isValidTournamentCode(tournament.tournamentCode()))
    return;
  if (!tournament.openEntryFile() || !tournament.openDataFile()) {
    tournament.closeEntryFile();
    tournament.closeDataFile();
    return;
  }

  // "NOMI": new when the count field is neither "0  " nor a number.
  std::string first = readEntry(1);
  std::string count = fieldAt(first, tournament_files::kEntryCountOffset,
                              tournament_files::kEntryCountWidth);
  if (count != "0  " && intOf(count) == 0) {
    // Record 1 keeps what was read in the positions not written (NULs in a
    // new file).
    putField(first, tournament_files::kEntrySurnameOffset,
             platform::padRight("*", tournament_files::kEntrySurnameWidth));
    putField(first, tournament_files::kEntryCountOffset, "0  ");
    putField(first, tournament_files::kEntryBlankOffset, spaces(7));
    putField(first, tournament_files::kEntryRecordLength - 2, "\r\n");
    writeEntry(1, first);
    for (int k = 2; k <= kMaxPlayers; ++k)
      writeEntry(k, tournament_files::newEntryRecord(k));
  }

  tournament.startNewDataFile();
  tournamentOpen = true;
}

// ---------------------------------------------------------------------------
// Menus

void Borventa::fillMainMenu() {
  screen.menus.setTitle("INSERIMENTO GIOCATORI");
  screen.menus.setSubtitle(" MENU' di INIZIO      ");
  screen.menus.setItem(0, "FINE LAVORO. ");
  screen.menus.setItems({"GESTIONE DATI           ", "ELABORAZIONE CATEGORIE  ",
                         "ELABORAZIONE GRUPPI ELO ", "CARICA CALMIRET.EXE     ",
                         "CHIUSURA TORNEO      ", "APERTURA NUOVO TORNEO   ",
                         "REGISTRA ELO DOPO TORNEO", "ARBITRI DEL TORNEO      ",
                         "CREA FILE PER LETTURA COGNOME"});
}

void Borventa::fillDataMenu() {
  screen.menus.setTitle("TORNEI DAMA " + tournament.tournamentCode());
  screen.menus.setSubtitle(" GESTIONE DATI   ");
  screen.menus.setItems({"INSERIMENTO DATI TORNEO ", "INSERIM. DATI GIOCATORI ",
                         "DUDOZODI DATI TORNEO    ", "DUDOZODI DATI GIOCATORI ",
                         "VIDEO E STAMPA GIOCATORI",
                         "VIDEO STAMPA IN OR.ALFABET.",
                         "CARICA DUDOZODI.EXE     ", "CARICA FENDOLIS.EXE     ",
                         "CANCELLA GIOCATORE      "});
}

void Borventa::fillCategoryProcessingMenu() {
  screen.menus.clearMenuItems();
  screen.menus.setSubtitle("ELABORAZIONE CATEGORIE");
  screen.menus.setItems({"ORDINAMENTO  CATEGORIE", "COMPOSIZIONE CATEGORIE",
                         "VIDEO E STAMPA CATEGORIE",
                         "COPIA DEL TORNEO IN CORSO"});
}

void Borventa::fillEloGroupMenu() {
  screen.menus.clearMenuItems();
  screen.menus.setSubtitle("ELAB. GRUPPI CON ELO  ");
  screen.menus.setItems({"ORDINAMENTO  GRUPPI ELO ", "COMPOSIZIONE GRUPPI ELO ",
                         "VIDEO E STAMPA PER ELO "});
}

void Borventa::paintMenuAndChoose() {
  static constexpr screen_input::MenuItemPlace kPlaces[] = {
      {1, 9, 4, 10, screen_input::kKeep, " 1 - "},
      {6, 9, 42, 11, screen_input::kKeep, " 6 - "},
      {2, 11, 4, 12, screen_input::kKeep, " 2 - "},
      {7, 11, 42, 13, screen_input::kKeep, " 7 - "},
      {3, 13, 4, 14, screen_input::kKeep, " 3 - "},
      {8, 13, 42, 15, screen_input::kKeep, " 8 - "},
      {4, 15, 4, 11, screen_input::kKeep, " 4 - "},
      {9, 15, 42, 14, screen_input::kKeep, " 9 - "},
      {5, 17, 4, 2, screen_input::kKeep, " 5 - "},
      {0, 17, 42, 10, screen_input::kKeep, " 0 - "},
  };
  screen.showBanner();
  screen.printAt(5, 5, screen.menus.title(), 14, 9);
  screen.printAt(5, 41, screen.menus.subtitle(), 11, 6);
  screen.setColours(10, 8);
  screen.menus.paintItems(kPlaces);
  screen.printAt(20, 6, spaces(72));
  screen.editor.setFieldIndex(0);
  screen.menus.readMenuChoice(2030,
                              "Scegli (0 - " + screen.menus.itemCount() + ") ",
                              "0", -1, "0," + screen.menus.itemCount());
  menuChoice = intOf(screen.editor.resultText());
}

// ---------------------------------------------------------------------------
// Main-menu items

void Borventa::closeTournament() {
  tournament.closeAppoggio();
  tournament.openAppoggio();
  tournament.closeCurrentTournament();
  tournamentOpen = false;
  closeAllFiles();
}

void Borventa::openNewTournament() {
  closeAllFiles();
  tournament.openAppoggio();
  const std::string before = tournament.tournamentCode();
  while (true) {
    askTournamentExtension();
    // Esc keeps the code as it was: that tournament is opened again.
    if (screen.editor.escFlag() == -1) {
      tournament.chooseTournament(before);
      break;
    }
    // A code already used is taken on only when the arbiter says so: a
    // tournament of the same code would otherwise be carried on, and its
    // groups built again, by mistake.
    if (confirmExistingTournament()) break;
  }
  if (!tournament_files::isValidTournamentCode(tournament.tournamentCode()))
    return;
  writeCurrentTournament();
  openTournamentFiles();
}

bool Borventa::confirmExistingTournament() {
  const std::string& code = tournament.tournamentCode();
  const std::optional<tournament_files::StoredTournament> stored =
      tournament_files::storedTournament(platform.files, code);
  if (!stored) return true;
  std::string groups;
  for (int slot : stored->builtSlots)
    groups += " " + platform::trimRight(categoryNames[slot]);
  return askDefaultNo(
      "TORNEO " + platform::trimRight(code) + " GIA' ESISTENTE: GIOCATORI " +
          platform::numText(stored->players).substr(1),
      groups.empty() ? "NESSUN GRUPPO COSTRUITO" : "GRUPPI:" + groups,
      "Continuare con questo torneo (S/N) ");
}

void Borventa::loadRoundProgram() { handOver("calmiret"); }

void Borventa::createSurnameFile() {
  screen.clearLines7To22();
  screen.printAt(22, 23, "crea file per lettura cognomi ", 10, 9);
  screen.setColours(10, 8);
  // "COPY dmcono.db dmcono.naz", done in-process from the working
  // directory's own source: a missing source leaves the old copy in place,
  // and the arbiter is told.
  if (archive_files::copyArchiveFile(platform.files,
                                     archive_record::kSurnameSource,
                                     archive_record::kSurnameArchive) ==
      archive_files::CopyOutcome::kSourceMissing) {
    screen.prompts.showErrorLine(archive_files::missingSourceText(
        archive_record::kSurnameSource, archive_record::kSurnameArchive));
  }
}

// Stands in for the sort by category until the category tournaments define
// it (a definition there takes its place).
[[gnu::weak]] void sortByCategory(Borventa&) {}

}  // namespace setup
