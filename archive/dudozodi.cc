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

std::string countText(long value, int width) {
  int digits = value < 0 ? 2 : 1;
  for (long rest = value < 0 ? -value : value; rest >= 10; rest /= 10)
    ++digits;
  return platform::intField(value, std::max(width, digits));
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
  } else if (failure == platform::kAccessRefused) {
    scr.errorText = "* DISCO PROTETTO !!! (controllare) *";
  } else if (failure == platform::kDiskFull) {
    // A record that could not be written is data the arbiter believes kept.
    scr.errorText = std::string(platform::kDiskFull);
  }
  if (scr.errorText != "-") scr.showErrorLine();
}

void Dudozodi::copyFile(std::string_view source, std::string_view target) {
  trap([&] {
    if (!plat.files.copy(source, target))
      platform::failWith(plat.files.lastError());
  });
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
  // A work copy made empty at this start holds no change of the master's:
  // a rebuild from it asks once more.
  const bool hadWorkCopy = plat.files.exists(kWorkCopy);
  bool copied = false;
  if (scr.yesAnswer == -1) {
    copied = takeMasterIntoWorkCopy();
    plat.console.cls();
    scr.showBanner();
  }
  workCopyFromMaster = copied || hadWorkCopy;
}

bool Dudozodi::takeMasterIntoWorkCopy() {
  // A new series of changes starts from the master archive of this working
  // directory. When it is missing the work copy stays as it was, and the
  // arbiter is told.
  if (!plat.files.exists(kMasterArchive))
    return reportCopy(CopyOutcome::kSourceMissing, kMasterArchive, kWorkCopy);
  if (workCopyDiffersFromMaster(plat.files)) {
    // Changes never rebuilt into the master would go on one key: asked
    // once more, and kept apart before they are written over.
    scr.clearLines7To22();
    scr.printAt(20, 10,
                "IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE IN "
                "dmgioc.naz",
                12);
    scr.printAt(21, 10, "SE SI SOVRASCRIVE, LA COPIA ATTUALE RESTA IN "
                "dmgioc.lbk", 14);
    scr.questionText = "MODIFICHE NON RICOSTRUITE: SOVRASCRIVERE";
    scr.askYesNo();
    if (scr.yesAnswer != -1) return false;
    if (!reportCopy(copyArchiveFile(plat.files, kWorkCopy, kWorkCopyBackup),
                    kWorkCopy, kWorkCopyBackup))
      return false;
  }
  return reportCopy(copyArchiveFile(plat.files, kMasterArchive, kWorkCopy),
                    kMasterArchive, kWorkCopy);
}

bool Dudozodi::reportCopy(CopyOutcome outcome, std::string_view source,
                          std::string_view target, platform::FileError error) {
  if (error == platform::FileError::kNone) error = plat.files.lastError();
  switch (outcome) {
    case CopyOutcome::kCopied:
      return true;
    case CopyOutcome::kSourceMissing:
      scr.errorText = missingSourceText(source, target);
      scr.showErrorLine();
      return false;
    case CopyOutcome::kWriteFailed:
      // The old target stays whole; the arbiter must not take it as
      // copied.
      handleDiskError(platform::failureText(error));
      return false;
  }
  return false;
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

bool Dudozodi::writeMember(int r, const std::string& record) {
  if (writeArchiveRecord(r, record)) return true;
  scr.errorText = "* dmgioc.lav NON SCRITTO: GIOCATORE NON REGISTRATO *";
  scr.showErrorLine();
  return false;
}

bool Dudozodi::workCopyOpen(std::string_view consequence) {
  if (file10_) return true;
  scr.errorText = "* dmgioc.lav NON APERTO: " + std::string(consequence) + " *";
  scr.showErrorLine();
  return false;
}

void Dudozodi::reportCodeMismatch(const std::string& record) {
  // On the message line, so the note stays readable whatever the screen
  // holds; the arbiter takes note and goes on with Enter.
  scr.printAt(24, 1, platform::spaces(79), 7, 0);
  scr.printAt(24, 1, "Prendere appunto !!: ");
  plat.console.print("Il tesserato n." + cardText(record) +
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
  if (!workCopyOpen("dmgioc.naz NON RICREATO")) return false;
  int workMembers = memberCount;
  int masterMembers = 0;
  trap([&] {
    workMembers = rebuildCount(*file10_, memberCount);
    masterMembers =
        ArchiveImage::load(plat.files, kMasterArchive).memberCount();
  });
  if (!confirmRebuildOver(workMembers, masterMembers)) return false;
  plat.console.cls();
  RebuildResult result;
  trap([&] {
    result = archive::rebuildNationalArchive(plat.files, *file10_, memberCount);
  });
  if (result.backupFailed) {
    // Without the copy of the old master nothing is replaced.
    scr.showBanner();
    scr.errorText = "* dmgioc.bak NON SCRITTO: dmgioc.naz NON RICREATO *";
    scr.showErrorLine();
    return false;
  }
  memberCount = result.memberCount;
  // The old "dmgioc.naz" stays whole when the new one cannot be written;
  // the arbiter is told instead of seeing the program start again as if it
  // had worked.
  if (!result.written) handleDiskError(platform::failureText(result.error));
  return true;
}

bool Dudozodi::confirmRebuildOver(int workMembers, int masterMembers) {
  // A work copy shorter than the master, or one that did not come from it,
  // would write other members over the master's: the arbiter sees both
  // counts and answers once more.
  const bool shorter = workMembers < masterMembers;
  if (masterMembers == 0 || (!shorter && workCopyFromMaster)) return true;
  scr.clearLines7To22();
  scr.printAt(9, 10, "ATTENZIONE !!!", 12);
  scr.printAt(11, 10, "TESSERATI IN dmgioc.lav (ARCHIVIO DI LAVORO) : " +
                          countText(workMembers, 5),
              14);
  scr.printAt(12, 10, "TESSERATI IN dmgioc.naz (ARCHIVIO NAZIONALE) : " +
                          countText(masterMembers, 5),
              14);
  scr.printAt(14, 10,
              shorter ? "dmgioc.lav HA MENO TESSERATI DI dmgioc.naz"
                      : "dmgioc.lav NON E' STATO PRESO DA dmgioc.naz "
                        "ALL'INIZIO",
              15);
  scr.printAt(15, 10, "LA COPIA ATTUALE DI dmgioc.naz RESTA IN dmgioc.bak",
              10);
  plat.console.color(14);
  scr.questionText = "SOSTITUIRE COMUNQUE dmgioc.naz";
  scr.askYesNo();
  return scr.yesAnswer == -1;
}

void Dudozodi::updateNationalFromDb() {
  plat.console.cls();
  scr.printAt(13, 25, " attendere elaborazione dati:", 30, 9);
  scr.printAt(14, 29, " travaso da db a naz:", 31, 12);
  plat.console.color(10, 8);
  closeAllFiles();
  // A missing source leaves its target as it was; the other pairs go on.
  // Each pair that was not refreshed is told before the program ends,
  // instead of being taken as refreshed.
  std::vector<CopyOutcome> outcomes;
  platform::FileError error = platform::FileError::kNone;
  trap([&] { outcomes = archive::updateNationalFromDb(plat.files, &error); });
  for (size_t i = 0; i < outcomes.size() && i < kRefreshPairs.size(); ++i)
    reportCopy(outcomes[i], kRefreshPairs[i].source, kRefreshPairs[i].target,
               error);
  programEnded = true;
}

}  // namespace archive
