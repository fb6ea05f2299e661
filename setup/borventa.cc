// The set-up program's start, its tournament code, the opening and creation
// of the tournament's files, the main menu and its sub-menu tables.
#include "setup/borventa.h"

#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/setup_menus.h"
#include "tournament_files/record_text.h"

namespace setup {

namespace {

using platform::cp437;
using platform::intOf;
using platform::spaces;
using tournament_files::fieldAt;
using tournament_files::putField;

constexpr std::string_view kNotOpenMessage =
    "*File TORNEO NON APERTO. Eseguire scelta 6 !!*";

}  // namespace

Borventa::Borventa(platform::Platform& platform)
    : plat(platform),
      scr(platform, screen_input::styleFor(screen_input::Program::kBorventa)),
      tf(platform.files) {
  initCategoryTables();
  initFormDefinitions();
}

Borventa::~Borventa() = default;

int runBorventa(platform::Platform& platform) {
  // The composition of the rating groups starts the program again from its
  // beginning with all its state cleared: a fresh Borventa each time.
  while (true) {
    Borventa borventa(platform);
    borventa.startSetupProgram();
    if (!borventa.restartRequested) break;
  }
  return 0;
}

void Borventa::startSetupProgram() {
  plat.console.cls();
  closeAllFiles();
  showClock();
  runSetupMain();
}

void Borventa::initCategoryTables() {
  for (int k = 0; k <= tournament_files::kGroupSlots; ++k) {
    categoryCodes[k] = k == 0 ? "----"
                              : std::string(tournament_files::kCategoryCodes[k]);
    categoryNames[k] =
        k == 0 ? "" : std::string(tournament_files::kCategoryNames[k]);
  }
}

void Borventa::closeAllFiles() { tf.closeAll(); }

void Borventa::showClock() { scr.showClock(); }

void Borventa::clearLowerArea() {
  scr.setColours(10, 8);
  scr.clearLines20To22();
}

void Borventa::askAutomaticDraw() {
  scr.questionText = "Vuoi SORTEGGIO Automatico";
  scr.askYesNo();
}

bool Borventa::requireOpenTournament() {
  if (tournamentOpen) return true;
  scr.showBanner();
  scr.errorText = kNotOpenMessage;
  scr.showErrorLine();
  return false;
}

void Borventa::showEndScreen() {
  closeAllFiles();
  scr.endScreen();
}

void Borventa::runSetupMain() {
  scr.initCommonConstants();
  initCategoryTables();
  scr.showBanner();
  tournamentOpen = false;
  modifyMode = false;
  TournamentCode = "   ";

  closeAllFiles();
  tf.openAppoggio();
  std::string record25 =
      tf.appoggio->read(tournament_files::kCurrentTournamentRecord);
  TournamentCode = tournament_files::currentTournamentCode(record25);

  askTournamentExtension();
  if (scr.escFlag == -1) {
    showEndScreen();
    return;
  }
  writeCurrentTournament();
  openTournamentFiles();

  // The main menu.
  while (true) {
    fillMainMenu();
    scr.clearLines7To22();
    paintMenuAndChoose();
    if (scr.escFlag == -1) break;
    if (menuChoice == 0) {
      plat.console.cls();
      break;
    }
    scr.clearMenuItems();
    scr.clearLines7To22();
    switch (menuChoice) {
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
    if (restartRequested) {
      closeAllFiles();
      return;
    }
  }
  showEndScreen();
}

void Borventa::writeCurrentTournament() {
  if (!tf.appoggio) tf.openAppoggio();
  const int k = tournament_files::kCurrentTournamentRecord;
  std::string old = tf.appoggio->read(k);
  tf.appoggio->write(
      k, tournament_files::buildCurrentTournamentRecord(
             tournament_files::storedTournamentCode(TournamentCode), old));
}

void Borventa::askTournamentExtension() {
  while (true) {
    tournamentOpen = false;
    scr.clearLines7To22();
    scr.printAt(5, 5, "ELABORAZIONE TORNEI DAMA ", 15, 6);
    scr.printAt(5, 40, "PROGRAMMA ARBITRO DAMA INTERNAZIONALE", 15, 9);
    scr.printAt(22, 6,
                "IMMETTERE IL NOME DELLA CITTA' E GLI ARBITRI ALTRIMENTI NON "
                "FUNZIONA",
                15, 9);
    scr.printAt(9, 10, "IMMETTERE L'ESTENSIONE DEL TORNEO", 14, 6);
    scr.setColours(10, 8);
    plat.console.print(" ");
    scr.setColours(14, 9);
    plat.console.print(" (3 NUMERI O CARATTERI) ");
    scr.setColours(10, 8);

    // A code read from "APPOGGIO" is offered only when it is a real code
    // (a new file holds NULs there, a closed tournament blanks).
    std::string offered;
    if (tournament_files::isValidTournamentCode(TournamentCode))
      offered = platform::trimRight(TournamentCode.substr(1));
    screen_input::editFieldWith(scr, {969, 3, 3, "", offered, "", 0});
    if (scr.escFlag == -1) return;

    std::string typed = platform::trimRight(scr.resultText);
    if (typed.size() < 2) {
      scr.errorText = "* Digitare almeno 2 caratteri !!!! *";
      scr.showErrorLine();
      continue;
    }
    std::string code = "." + platform::upper(typed);
    // The code becomes part of every file name of the tournament: only
    // capitals and digits are taken.
    if (!tournament_files::isValidTournamentCode(code)) {
      scr.errorText = "* Solo LETTERE MAIUSCOLE e NUMERI nel codice !!!! *";
      scr.showErrorLine();
      continue;
    }
    TournamentCode = code;
    return;
  }
}

void Borventa::openTournamentFiles() {
  if (!tournament_files::isValidTournamentCode(TournamentCode)) return;
  tf.TournamentCode = tournament_files::storedTournamentCode(TournamentCode);
  if (!tf.openEntryFile() || !tf.openDataFile()) {
    tf.closeEntryFile();
    tf.closeDataFile();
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
      writeEntry(k, "*" + spaces(77) + "\r\n");
  }

  // "DATI": new when position 61 of record 1 was never written.
  std::string header = tf.dataFile->read(tournament_files::kTournamentHeaderRecord);
  if (header[tournament_files::kHeaderNewFileDigitOffset] == '\0') {
    putField(header, tournament_files::kHeaderDateOffset, spaces(8));
    putField(header, tournament_files::kDataField4Offset, "00");
    putField(header, tournament_files::kDataField5Offset, " \r\n");
    tf.dataFile->write(tournament_files::kTournamentHeaderRecord, header);
    for (int k = 1; k <= tournament_files::kGroupSlots; ++k) {
      std::string slot = platform::padRight("-" + categoryCodes[k], 26) +
                         platform::padRight(categoryNames[k], 26) + spaces(8) +
                         "00" + " \r\n";
      tf.dataFile->write(k + 1, slot);
    }
  }
  tournamentOpen = true;
}

// ---------------------------------------------------------------------------
// Menus

void Borventa::fillMainMenu() {
  scr.menuTitle = "INSERIMENTO GIOCATORI";
  scr.menuSubtitle = " MENU' di INIZIO      ";
  scr.menuItems[0] = "FINE LAVORO. ";
  scr.menuItems[1] = "GESTIONE DATI           ";
  scr.menuItems[2] = "ELABORAZIONE CATEGORIE  ";
  scr.menuItems[3] = "ELABORAZIONE GRUPPI ELO ";
  scr.menuItems[4] = "CARICA CALMIRET.EXE     ";
  scr.menuItems[5] = "CHIUSURA TORNEO      ";
  scr.menuItems[6] = "APERTURA NUOVO TORNEO   ";
  scr.menuItems[7] = "REGISTRA ELO DOPO TORNEO";
  scr.menuItems[8] = "ARBITRI DEL TORNEO      ";
  scr.menuItems[9] = "CREA FILE PER LETTURA COGNOME";
  scr.menuItemCount = "9";
}

void Borventa::fillDataMenu() {
  scr.menuTitle = "TORNEI DAMA " + TournamentCode;
  scr.menuSubtitle = " GESTIONE DATI   ";
  scr.menuItems[1] = "INSERIMENTO DATI TORNEO ";
  scr.menuItems[2] = "INSERIM. DATI GIOCATORI ";
  scr.menuItems[3] = "DUDOZODI DATI TORNEO    ";
  scr.menuItems[4] = "DUDOZODI DATI GIOCATORI ";
  scr.menuItems[5] = "VIDEO E STAMPA GIOCATORI";
  scr.menuItems[6] = "VIDEO STAMPA IN OR.ALFABET.";
  scr.menuItems[7] = "CARICA DUDOZODI.EXE     ";
  scr.menuItems[8] = "CARICA FENDOLIS.EXE     ";
  scr.menuItems[9] = "CANCELLA GIOCATORE      ";
  scr.menuItemCount = "9";
}

void Borventa::fillCategoryProcessingMenu() {
  scr.clearMenuItems();
  scr.menuSubtitle = "ELABORAZIONE CATEGORIE";
  scr.menuItems[1] = "ORDINAMENTO  CATEGORIE";
  scr.menuItems[2] = "COMPOSIZIONE CATEGORIE";
  scr.menuItems[3] = "VIDEO E STAMPA CATEGORIE";
  scr.menuItems[4] = "COPIA DEL TORNEO IN CORSO";
  scr.menuItemCount = "4";
}

void Borventa::fillEloGroupMenu() {
  scr.clearMenuItems();
  scr.menuSubtitle = "ELAB. GRUPPI CON ELO  ";
  scr.menuItems[1] = "ORDINAMENTO  GRUPPI ELO ";
  scr.menuItems[2] = "COMPOSIZIONE GRUPPI ELO ";
  scr.menuItems[3] = "VIDEO E STAMPA PER ELO ";
  scr.menuItemCount = "3";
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
  scr.showBanner();
  scr.printAt(5, 5, scr.menuTitle, 14, 9);
  scr.printAt(5, 41, scr.menuSubtitle, 11, 6);
  scr.setColours(10, 8);
  scr.paintItems(kPlaces);
  scr.printAt(20, 6, spaces(72));
  scr.fieldIndex = 0;
  scr.readMenuChoice(2030, "Scegli (0 - " + scr.menuItemCount + ") ", "0", -1,
                     "0," + scr.menuItemCount);
  menuChoice = intOf(scr.resultText);
}

// ---------------------------------------------------------------------------
// Main-menu items

void Borventa::closeTournament() {
  tf.closeAppoggio();
  tf.openAppoggio();
  const int k = tournament_files::kCurrentTournamentRecord;
  std::string old = tf.appoggio->read(k);
  tf.appoggio->write(k, tournament_files::buildClosedTournamentRecord(old));
  tournamentOpen = false;
  closeAllFiles();
}

void Borventa::openNewTournament() {
  closeAllFiles();
  tf.openAppoggio();
  askTournamentExtension();
  // Esc keeps the code as it was: that tournament is opened again.
  if (!tournament_files::isValidTournamentCode(TournamentCode)) return;
  writeCurrentTournament();
  openTournamentFiles();
}

void Borventa::loadRoundProgram() { handOver("calmiret"); }

void Borventa::handOver(std::string_view program) {
  // The other program opens the tournament's files afresh and sees every
  // record written here.
  closeAllFiles();
  plat.replaceWith(program);
}

void Borventa::createSurnameFile() {
  scr.clearLines7To22();
  scr.printAt(22, 23, "crea file per lettura cognomi ", 10, 9);
  scr.setColours(10, 8);
  // "COPY dmcono.db dmcono.naz", done in-process; a missing source leaves
  // the old copy in place.
  plat.files.copy("dmcono.db", "dmcono.naz");
}

// Stands in for the sort by category until the category tournaments define
// it (a definition there takes its place).
[[gnu::weak]] void sortByCategory(Borventa&) {}

}  // namespace setup
