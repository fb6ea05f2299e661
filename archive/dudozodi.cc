// DUDOZODI's frame: the error trap, the start question, the main menu, the
// rebuild and refresh of the archive files and the hand-overs.
#include "archive/dudozodi.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace archive {

int runDudozodi(platform::Platform& platform) {
  // A confirmed rebuild starts the program again from its beginning, its
  // state cleared: a fresh Dudozodi each time. What lasts for the whole run
  // is taken over: the per-category counts and the copies the orders took.
  bool restart = false;
  std::array<int, 7> counts{};
  int total = 0;
  std::array<int, 8> visits{};
  do {
    Dudozodi program(platform);
    if (restart) {
      program.categoryCounts = counts;
      program.categoryTotal = total;
      program.orderVisits = visits;
      program.restartProgram();
    } else {
      program.startArchiveProgram();
    }
    counts = program.categoryCounts;
    total = program.categoryTotal;
    visits = program.orderVisits;
    restart = program.restartRequested;
  } while (restart);
  return 0;
}

Dudozodi::Dudozodi(platform::Platform& platform)
    : plat(platform), scr(platform, screen_input::kDudozodiStyle) {
  initFormDefinitions();
}

Dudozodi::~Dudozodi() = default;

void Dudozodi::startArchiveProgram() {
  plat.console.cls();
  closeAllFiles();
  runArchiveMain();
}

void Dudozodi::restartProgram() {
  plat.console.cls();
  closeAllFiles();
  runArchiveMain();
}

void Dudozodi::handleDiskError(std::string_view failure) {
  scr.errorText = "-";
  if (failure == platform::kDeviceError) {
    scr.errorText = "* DISCO NON PRONTO !!! (controllare) *";
  } else if (failure == platform::kBadFileName) {
    scr.errorText = "* DISCO PROTETTO !!! (controllare) *";
  } else if (failure == platform::kDiskFull) {
    // A record that could not be written is data the arbiter believes kept.
    scr.errorText = std::string(platform::kDiskFull);
  }
  if (scr.errorText != "-") scr.showErrorLine();
}

void Dudozodi::closeAllFiles() {
  file10_.reset();
  file8_.reset();
}

void Dudozodi::runArchiveMain() {
  scr.initCommonConstants();
  rule78 = platform::repeatChar('=', 78);
  blanks78 = platform::spaces(78);
  // The printer line width of 255: the printer layer never breaks a line.
  menuChoice = 0;
  memberCount = 0;
  lastRecordNumber = 0;
  closeAllFiles();
  scr.showBanner();
  askStartMode();
  openPlayerArchive();
  lastRecordNumber = memberCount;

  while (true) {
    scr.clearLines7To22();
    fillMainMenu();
    scr.paintMenuAndChoose();
    menuChoice = platform::intOf(scr.resultText);
    if (scr.escFlag == -1) {
      scr.clearLines7To22();
      break;
    }
    if (menuChoice == 0) {
      plat.console.cls();
      break;
    }
    scr.clearLines7To22();
    switch (menuChoice) {
      case 1:
        insertNewPlayers();
        break;
      case 2:
        searchPlayersMenu();
        break;
      case 3:
        runOrdersMenu();
        if (programEnded) return;
        break;
      case 4:
        if (rebuildNationalArchive()) {
          restartRequested = true;
          closeAllFiles();
          return;
        }
        break;
      case 5:
        loadSetupProgram();
      case 6:
        loadRoundProgram();
      case 7:
        loadCorrectionsProgram();
      case 8:
        updateNationalFromDb();
        return;
      default:
        break;
    }
  }
  scr.endScreen();
  closeAllFiles();
}

void Dudozodi::askStartMode() {
  scr.clearLines7To22();
  scr.printAt(20, 25, "MODIFICHE ED INSERIMENTO GIOCATORI", 10);
  scr.printAt(21, 13, "PER INIZIO MODIFICHE", 14);
  plat.console.color(12);
  plat.console.print(" [S]");
  plat.console.color(14);
  plat.console.print(" PER MODIFICHE GIA INIZIATE");
  plat.console.color(15);
  plat.console.print(" [N]");
  plat.console.color(14);
  scr.questionText = "";
  scr.askYesNo();
  if (scr.yesAnswer == -1) {
    // A new series of changes starts from the master archive of this
    // working directory. The master is this program's own file, not an
    // outside table: when it is missing, the installation's sample archive
    // must not take the place of the arbiter's work copy, which stays as it
    // was (as a failed copy leaves it).
    if (plat.files.exists(kMasterArchive))
      trap([&] { plat.files.copy(kMasterArchive, kWorkCopy); });
    plat.console.cls();
    scr.showBanner();
  }
}

void Dudozodi::fillMainMenu() {
  scr.menuTitle = "ARCHIVIO  NAZIONALE";
  scr.menuSubtitle = "     DUDOZODI  ELO               ";
  scr.clearMenuItems();
  scr.menuItems[1] = "INSERIMENTO.NUOVI TESSERATI";
  scr.menuItems[2] = "LETT/MOD. DATI TESSERATI";
  scr.menuItems[3] = "STAMPE E ORDINAMENTI";
  scr.menuItems[4] = "CREA ARCHIVIO DMGIOC.NAZ";
  scr.menuItems[5] = "CARICA BORVENTA.EXE";
  scr.menuItems[6] = "CARICA CALMIRET.EXE";
  scr.menuItems[7] = "CARICA FENDOLIS.EXE";
  scr.menuItems[8] = "AGGIORNA DA VORDANEX DB A NAZ";
  scr.menuItems[0] = "FINE LAVORO.            ";
  scr.menuItemCount = "8";
}

void Dudozodi::loadSetupProgram() { handOver("borventa"); }
void Dudozodi::loadRoundProgram() { handOver("calmiret"); }
void Dudozodi::loadCorrectionsProgram() { handOver("fendolis"); }

void Dudozodi::handOver(std::string_view program) {
  // Every file closed before the other program starts. A program that
  // cannot be started ends this one with its failure line.
  closeAllFiles();
  plat.replaceWith(program);
}

// --- The archive files ------------------------------------------------------

std::string Dudozodi::readArchiveRecord(int r) {
  if (!file10_) return std::string(kRecordLength, '\0');
  return file10_->read(r);
}

std::string Dudozodi::readSurnameRecord(int r) {
  if (!file8_) return std::string(kRecordLength, '\0');
  return file8_->read(r);
}

bool Dudozodi::writeArchiveRecord(int r, const std::string& record) {
  if (!file10_) return false;
  return trap([&] { file10_->write(r, record); });
}

void Dudozodi::reportCodeMismatch(const std::string& record) {
  // On the message line, so the note stays readable whatever the screen
  // holds; the arbiter takes note and goes on with Enter.
  std::string card = splitRecord(record).card;
  for (char& c : card)
    if (c == '\0') c = ' ';
  scr.printAt(24, 1, platform::spaces(79), 7, 0);
  scr.printAt(24, 1, "Prendere appunto !!: ");
  plat.console.print("Il tesserato n." + card +
                     " ha cod. e ctg NON CORRISPONDENTI");
  scr.readTypedLine(false);
  scr.printAt(24, 1, platform::spaces(79));
}

void Dudozodi::openPlayerArchive() {
  // Opened first and counted apart: a count that cannot write its end
  // marker still leaves the work copy open for the members.
  file10_.reset();
  trap([&] { file10_ = openArchiveFile(plat.files, kWorkCopy); });
  if (!file10_ || memberCount != 0) return;
  trap([&] {
    memberCount = countMembers(*file10_, [this](const std::string& record) {
      reportCodeMismatch(record);
    });
  });
}

bool Dudozodi::rebuildNationalArchive() {
  scr.printAt(8, 3,
              "IL PRESENTE TASTO VA USATO SOLAMENTE DOPO AVER DUDOZODITO "
              "ARCHIVIO GIOCATORI",
              15);
  scr.printAt(9, 8, " SE SI E' TERMINATO LE MODIFICHE ", 14);
  plat.console.color(12);
  plat.console.print(" S ");
  plat.console.color(14);
  plat.console.print(" ALTRIMENTI ");
  plat.console.color(13);
  plat.console.print(" N ");
  plat.console.color(14);
  plat.console.print(" PER IL MENU'");
  scr.printAt(7, 30, "PER RICREARE DMGIOC.NAZ", 10);
  scr.questionText = "";
  scr.askYesNo();
  if (scr.yesAnswer != -1) return false;
  plat.console.cls();
  if (file10_) {
    RebuildResult result;
    trap([&] {
      result =
          archive::rebuildNationalArchive(plat.files, *file10_, memberCount);
    });
    memberCount = result.memberCount;
    // The old "dmgioc.naz" stays whole when the new one cannot be written;
    // the arbiter is told instead of seeing the program start again as if
    // it had worked.
    if (!result.written) handleDiskError(platform::kDiskFull);
  }
  return true;
}

void Dudozodi::updateNationalFromDb() {
  plat.console.cls();
  scr.printAt(13, 25, " attendere elaborazione dati:", 30, 9);
  scr.printAt(14, 29, " travaso da db a naz:", 31, 12);
  plat.console.color(10, 8);
  closeAllFiles();
  // A missing source leaves its target as it was; the other pairs go on.
  std::vector<CopyOutcome> outcomes;
  trap([&] { outcomes = archive::updateNationalFromDb(plat.files); });
  // A target that could not be written keeps its old records: the arbiter
  // is told before the program ends, instead of taking it as refreshed.
  if (std::find(outcomes.begin(), outcomes.end(), CopyOutcome::kWriteFailed) !=
      outcomes.end())
    handleDiskError(platform::kDiskFull);
  programEnded = true;
}

}  // namespace archive
