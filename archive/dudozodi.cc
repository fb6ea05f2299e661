// DUDOZODI's frame: the error trap, the start question, the main menu, the
// rebuild and refresh of the archive files and the hand-overs.
#include "archive/dudozodi.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace archive {

namespace archive_record = tournament_files::archive_record;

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
  for (long rest = value < 0 ? -value : value; rest >= 10; rest /= 10) ++digits;
  return platform::intField(value, std::max(width, digits));
}

Dudozodi::Dudozodi(platform::Platform& platform)
    : ProgramFrame(platform, screen_input::kDudozodiStyle) {
  initFormDefinitions();
}

Dudozodi::~Dudozodi() = default;

void Dudozodi::startArchiveProgram() {
  platform.console.cls();
  closeAllFiles();
  runArchiveMain();
}

void Dudozodi::restartProgram() {
  platform.console.cls();
  closeAllFiles();
  runArchiveMain();
}

void Dudozodi::handleDiskError(std::string_view failure) {
  std::string message;
  if (failure == platform::kDeviceError) {
    message = "* DISCO NON PRONTO !!! (controllare) *";
  } else if (failure == platform::kAccessRefused) {
    message = "* DISCO PROTETTO !!! (controllare) *";
  } else if (failure == platform::kDiskFull) {
    // A record that could not be written is data the arbiter believes kept.
    message = std::string(platform::kDiskFull);
  }
  if (!message.empty()) screen.prompts.showErrorLine(message);
}

void Dudozodi::closeAllFiles() {
  file10_.reset();
  file8_.reset();
}

void Dudozodi::closeOwnFiles() { closeAllFiles(); }

void Dudozodi::runArchiveMain() {
  beginArchiveWork();
  while (true) {
    screen.clearLines7To22();
    fillMainMenu();
    screen.menus.paintMenuAndChoose();
    menuChoice = platform::intOf(screen.editor.resultText());
    if (screen.editor.escFlag() == -1) {
      screen.clearLines7To22();
      break;
    }
    if (menuChoice == 0) {
      platform.console.cls();
      break;
    }
    screen.clearLines7To22();
    if (!runMainMenuItem(menuChoice)) return;
  }
  screen.endScreen();
  closeAllFiles();
}

void Dudozodi::beginArchiveWork() {
  screen.initCommonConstants();
  rule78 = platform::repeatChar('=', 78);
  blanks78 = platform::spaces(78);
  // The printer line width of 255: the printer layer never breaks a line.
  menuChoice = 0;
  memberCount = 0;
  lastRecordNumber = 0;
  closeAllFiles();
  screen.showBanner();
  askStartMode();
  openPlayerArchive();
  lastRecordNumber = memberCount;
}

bool Dudozodi::runMainMenuItem(int choice) {
  switch (choice) {
    case 1:
      insertNewPlayers();
      return true;
    case 2:
      searchPlayersMenu();
      return true;
    case 3:
      runOrdersMenu();
      return !programEnded;
    case 4:
      if (!rebuildNationalArchive()) return true;
      restartRequested = true;
      closeAllFiles();
      return false;
    case 5:
      loadSetupProgram();
    case 6:
      loadRoundProgram();
    case 7:
      loadCorrectionsProgram();
    case 8:
      updateNationalFromDb();
      return false;
    default:
      return true;
  }
}

void Dudozodi::askStartMode() {
  screen.clearLines7To22();
  screen.printAt(20, 25, "MODIFICHE ED INSERIMENTO GIOCATORI", 10);
  screen.printAt(21, 13, "PER INIZIO MODIFICHE", 14);
  put(" [S]", 12);
  put(" PER MODIFICHE GIA INIZIATE", 14);
  put(" [N]", 15);
  platform.console.color(14);
  screen.prompts.askYesNo("");
  // A work copy made empty at this start holds no change of the master's:
  // a rebuild from it asks once more.
  const bool hadWorkCopy = platform.files.exists(archive_record::kWorkCopy);
  bool copied = false;
  if (screen.prompts.yesAnswer() == -1) {
    copied = takeMasterIntoWorkCopy();
    platform.console.cls();
    screen.showBanner();
  }
  workCopyFromMaster = copied || hadWorkCopy;
}

bool Dudozodi::takeMasterIntoWorkCopy() {
  // A new series of changes starts from the master archive of this working
  // directory. When it is missing the work copy stays as it was, and the
  // arbiter is told.
  if (!platform.files.exists(archive_record::kMasterArchive))
    return reportCopy(archive_files::CopyOutcome::kSourceMissing,
                      archive_record::kMasterArchive,
                      archive_record::kWorkCopy);
  if (archive_files::workCopyDiffersFromMaster(platform.files)) {
    // Changes never rebuilt into the master would go on one key: asked
    // once more, and kept apart before they are written over.
    screen.clearLines7To22();
    screen.printAt(20, 10,
                   "IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE IN "
                   "dmgioc.naz",
                   12);
    screen.printAt(21, 10,
                   "SE SI SOVRASCRIVE, LA COPIA ATTUALE RESTA IN "
                   "dmgioc.lbk",
                   14);
    screen.prompts.askYesNo("MODIFICHE NON RICOSTRUITE: SOVRASCRIVERE");
    if (screen.prompts.yesAnswer() != -1) return false;
    if (!reportCopy(archive_files::copyArchiveFile(
                        platform.files, archive_record::kWorkCopy,
                        archive_record::kWorkCopyBackup),
                    archive_record::kWorkCopy, archive_record::kWorkCopyBackup))
      return false;
  }
  return reportCopy(archive_files::copyArchiveFile(
                        platform.files, archive_record::kMasterArchive,
                        archive_record::kWorkCopy),
                    archive_record::kMasterArchive, archive_record::kWorkCopy);
}

bool Dudozodi::reportCopy(archive_files::CopyOutcome outcome,
                          std::string_view source, std::string_view target,
                          platform::FileError error) {
  if (error == platform::FileError::kNone) error = platform.files.lastError();
  switch (outcome) {
    case archive_files::CopyOutcome::kCopied:
      return true;
    case archive_files::CopyOutcome::kSourceMissing:
      screen.prompts.showErrorLine(
          archive_files::missingSourceText(source, target));
      return false;
    case archive_files::CopyOutcome::kWriteFailed:
      // The old target stays whole; the arbiter must not take it as
      // copied.
      handleDiskError(platform::failureText(error));
      return false;
  }
  return false;
}

void Dudozodi::fillMainMenu() {
  screen.menus.setTitle("ARCHIVIO  NAZIONALE");
  screen.menus.setSubtitle("     DUDOZODI  ELO               ");
  screen.menus.clearMenuItems();
  screen.menus.setItem(1, "INSERIMENTO.NUOVI TESSERATI");
  screen.menus.setItem(2, "LETT/MOD. DATI TESSERATI");
  screen.menus.setItem(3, "STAMPE E ORDINAMENTI");
  screen.menus.setItem(4, "CREA ARCHIVIO DMGIOC.NAZ");
  screen.menus.setItem(5, "CARICA BORVENTA.EXE");
  screen.menus.setItem(6, "CARICA CALMIRET.EXE");
  screen.menus.setItem(7, "CARICA FENDOLIS.EXE");
  screen.menus.setItem(8, "AGGIORNA DA VORDANEX DB A NAZ");
  screen.menus.setItem(0, "FINE LAVORO.            ");
  screen.menus.setItemCount("8");
}

// Every file is closed before the other program starts (closeOwnFiles); a
// program that cannot be started ends this one with its failure line.
void Dudozodi::loadSetupProgram() { handOver("borventa"); }
void Dudozodi::loadRoundProgram() { handOver("calmiret"); }
void Dudozodi::loadCorrectionsProgram() { handOver("fendolis"); }

// --- The archive files ------------------------------------------------------

std::string Dudozodi::readArchiveRecord(int r) {
  if (!file10_) return std::string(archive_record::kRecordLength, '\0');
  return file10_->read(r);
}

std::string Dudozodi::readSurnameRecord(int r) {
  if (!file8_) return std::string(archive_record::kRecordLength, '\0');
  return file8_->read(r);
}

bool Dudozodi::writeArchiveRecord(int r, const std::string& record) {
  if (!file10_) return false;
  return trap([&] { file10_->write(r, record); });
}

bool Dudozodi::writeMember(int r, const std::string& record) {
  if (writeArchiveRecord(r, record)) return true;
  screen.prompts.showErrorLine(
      "* dmgioc.lav NON SCRITTO: GIOCATORE NON REGISTRATO *");
  return false;
}

bool Dudozodi::workCopyOpen(std::string_view consequence) {
  if (file10_) return true;
  screen.prompts.showErrorLine(
      "* dmgioc.lav NON APERTO: " + std::string(consequence) + " *");
  return false;
}

void Dudozodi::reportCodeMismatch(const std::string& record) {
  // On the message line, so the note stays readable whatever the screen
  // holds; the arbiter takes note and goes on with Enter.
  screen.printAt(24, 1, platform::spaces(79), 7, 0);
  screen.printAt(24, 1, "Prendere appunto !!: ");
  platform.console.print("Il tesserato n." + archive_files::cardText(record) +
                         " ha cod. e ctg NON CORRISPONDENTI");
  screen.prompts.readTypedLine(false);
  screen.printAt(24, 1, platform::spaces(79));
}

void Dudozodi::openPlayerArchive() {
  // Opened first and counted apart: a count that cannot write its end
  // marker still leaves the work copy open for the members.
  file10_.reset();
  trap([&] {
    file10_ = archive_files::openArchiveFile(platform.files,
                                             archive_record::kWorkCopy);
  });
  if (!file10_ || memberCount != 0) return;
  trap([&] {
    memberCount = archive_files::countMembers(
        *file10_,
        [this](const std::string& record) { reportCodeMismatch(record); });
  });
}

bool Dudozodi::rebuildNationalArchive() {
  screen.printAt(8, 3,
                 "IL PRESENTE TASTO VA USATO SOLAMENTE DOPO AVER DUDOZODITO "
                 "ARCHIVIO GIOCATORI",
                 15);
  screen.printAt(9, 8, " SE SI E' TERMINATO LE MODIFICHE ", 14);
  put(" S ", 12);
  put(" ALTRIMENTI ", 14);
  put(" N ", 13);
  put(" PER IL MENU'", 14);
  screen.printAt(7, 30, "PER RICREARE DMGIOC.NAZ", 10);
  screen.prompts.askYesNo("");
  if (screen.prompts.yesAnswer() != -1) return false;
  if (!workCopyOpen("dmgioc.naz NON RICREATO")) return false;
  int workMembers = memberCount;
  int masterMembers = 0;
  trap([&] {
    workMembers = archive_files::rebuildCount(*file10_, memberCount);
    masterMembers = archive_files::ArchiveImage::load(
                        platform.files, archive_record::kMasterArchive)
                        .memberCount();
  });
  if (!confirmRebuildOver(workMembers, masterMembers)) return false;
  platform.console.cls();
  archive_files::RebuildResult result;
  trap([&] {
    result = archive_files::rebuildNationalArchive(platform.files, *file10_,
                                                   memberCount);
  });
  if (result.backupFailed) {
    // Without the copy of the old master nothing is replaced.
    screen.showBanner();
    screen.prompts.showErrorLine(
        "* dmgioc.bak NON SCRITTO: dmgioc.naz NON RICREATO *");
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
  screen.clearLines7To22();
  screen.printAt(9, 10, "ATTENZIONE !!!", 12);
  screen.printAt(11, 10,
                 "TESSERATI IN dmgioc.lav (ARCHIVIO DI LAVORO) : " +
                     countText(workMembers, 5),
                 14);
  screen.printAt(12, 10,
                 "TESSERATI IN dmgioc.naz (ARCHIVIO NAZIONALE) : " +
                     countText(masterMembers, 5),
                 14);
  screen.printAt(14, 10,
                 shorter ? "dmgioc.lav HA MENO TESSERATI DI dmgioc.naz"
                         : "dmgioc.lav NON E' STATO PRESO DA dmgioc.naz "
                           "ALL'INIZIO",
                 15);
  screen.printAt(15, 10, "LA COPIA ATTUALE DI dmgioc.naz RESTA IN dmgioc.bak",
                 10);
  platform.console.color(14);
  screen.prompts.askYesNo("SOSTITUIRE COMUNQUE dmgioc.naz");
  return screen.prompts.yesAnswer() == -1;
}

void Dudozodi::updateNationalFromDb() {
  platform.console.cls();
  screen.printAt(13, 25, " attendere elaborazione dati:", 30, 9);
  screen.printAt(14, 29, " travaso da db a naz:", 31, 12);
  platform.console.color(10, 8);
  closeAllFiles();
  // A missing source leaves its target as it was; the other pairs go on.
  // Each pair that was not refreshed is told before the program ends,
  // instead of being taken as refreshed.
  std::vector<archive_files::CopyOutcome> outcomes;
  platform::FileError error = platform::FileError::kNone;
  trap([&] {
    outcomes = archive_files::updateNationalFromDb(platform.files, &error);
  });
  for (size_t i = 0;
       i < outcomes.size() && i < archive_record::kRefreshPairs.size(); ++i)
    reportCopy(outcomes[i], archive_record::kRefreshPairs[i].source,
               archive_record::kRefreshPairs[i].target, error);
  programEnded = true;
}

}  // namespace archive
