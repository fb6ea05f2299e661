// DUDOZODI's frame: the error trap, the start question, the main menu, the
// rebuild and refresh of the archive files and the hand-overs.
#include "archive/dudozodi.h"

#include <algorithm>
#include <optional>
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
  const bool hadWorkCopy = platform.files.exists(archive_record::kWorkCopy);
  bool copied = false;
  if (screen.prompts.yesAnswer() == -1) {
    copied = takeMasterIntoWorkCopy();
    platform.console.cls();
    screen.showBanner();
  }
  // A work copy made empty at this start has no master: a rebuild from it
  // asks once more.
  if (!hadWorkCopy && !copied) {
    trap([&] { archive_files::forgetWorkCopyOrigin(platform.files); });
  }
}

std::optional<archive_files::WorkCopyComparison> Dudozodi::compareWorkCopy(
    const platform::RecordFile& workCopy, int workMembers) {
  archive_files::WorkCopyComparison c;
  if (!trap([&] {
        c = archive_files::compareWithMaster(platform.files, workCopy,
                                             workMembers);
      }))
    return std::nullopt;
  return c;
}

bool Dudozodi::takeMasterIntoWorkCopy() {
  // A new series of changes starts from the master archive of this working
  // directory. When it is missing the work copy stays as it was, and the
  // arbiter is told.
  if (!platform.files.exists(archive_record::kMasterArchive))
    return reportCopy(archive_files::CopyOutcome::kSourceMissing,
                      archive_record::kMasterArchive,
                      archive_record::kWorkCopy);
  // A work copy or master that is there and cannot be read stops the start
  // over: what the work copy holds is not known, so it is not replaced.
  std::unique_ptr<platform::RecordFile> work;
  if (!trap([&] {
        work = archive_files::openArchiveToSearch(platform.files,
                                                  archive_record::kWorkCopy);
      }))
    return false;
  if (work) {
    int members = 0;
    if (!trap([&] { members = archive_files::scanMembers(*work, {}); }))
      return false;
    const std::optional<archive_files::WorkCopyComparison> compared =
        compareWorkCopy(*work, members);
    work.reset();
    if (!compared) return false;
    const archive_files::WorkCopyComparison& c = *compared;
    const std::optional<archive_files::WorkCopyOrigin> origin =
        archive_files::readWorkCopyOrigin(platform.files);
    // Only members of the work copy's own that the master lacks would be
    // lost: a work copy still as it was taken (the master being the newer)
    // is replaced without a question and without a backup.
    const bool ownChanges = !origin || origin->members != c.members;
    if (c.differing > 0 && ownChanges) {
      if (!confirmStartOver(c, origin)) return false;
      bool kept = false;
      trap([&] {
        kept = archive_files::keepBackup(
            platform.files, archive_record::kWorkCopyBackups,
            archive_files::readArchiveBytes(platform.files,
                                            archive_record::kWorkCopy)
                .value_or(""),
            archive_record::kWorkCopy);
      });
      if (!kept) {
        handleDiskError(platform::failureText(platform.files.lastError()));
        return false;
      }
    }
  }
  archive_files::CopyOutcome outcome = archive_files::CopyOutcome::kWriteFailed;
  if (!trap([&] {
        outcome = archive_files::takeMasterIntoWorkCopy(platform.files);
      }))
    return false;
  return reportCopy(outcome, archive_record::kMasterArchive,
                    archive_record::kWorkCopy);
}

bool Dudozodi::confirmStartOver(
    const archive_files::WorkCopyComparison& c,
    const std::optional<archive_files::WorkCopyOrigin>& origin) {
  // The words say which file changed since the two were last in step, so
  // the master's newer records are never taken for the arbiter's changes.
  const bool masterChanged = origin && origin->master != c.master;
  screen.clearLines7To22();
  if (!origin) {
    screen.printAt(20, 10,
                   "dmgioc.lav DIVERSO DA dmgioc.naz: NON SI SA QUALE E' PIU' "
                   "RECENTE",
                   12);
  } else if (masterChanged) {
    screen.printAt(20, 10,
                   "IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE, E ANCHE "
                   "dmgioc.naz",
                   12);
    screen.printAt(21, 10, "E' STATO MODIFICATO DOPO L'INIZIO DELLE MODIFICHE",
                   12);
  } else {
    screen.printAt(20, 10,
                   "IN dmgioc.lav CI SONO MODIFICHE NON RICOSTRUITE IN "
                   "dmgioc.naz",
                   12);
  }
  screen.printAt(origin && masterChanged ? 22 : 21, 10,
                 "TESSERATI DIVERSI: " + countText(c.differing, 1) +
                     " - LA COPIA ATTUALE RESTERA' IN dmgioc.lbk",
                 14);
  screen.prompts.askYesNo(origin ? "MODIFICHE NON RICOSTRUITE: SOVRASCRIVERE"
                                 : "dmgioc.lav DIVERSO: SOVRASCRIVERE");
  return screen.prompts.yesAnswer() == -1;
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

std::optional<archive_files::CopyOutcome> Dudozodi::copyThroughTrap(
    std::string_view source, std::string_view target) {
  archive_files::CopyOutcome outcome = archive_files::CopyOutcome::kWriteFailed;
  if (!trap([&] {
        outcome =
            archive_files::copyArchiveFile(platform.files, source, target);
      }))
    return std::nullopt;
  return outcome;
}

void Dudozodi::fillMainMenu() {
  screen.menus.setTitle("ARCHIVIO  NAZIONALE");
  screen.menus.setSubtitle("     DUDOZODI  ELO               ");
  screen.menus.clearMenuItems();
  screen.menus.setItem(0, "FINE LAVORO.            ");
  screen.menus.setItems({"INSERIMENTO.NUOVI TESSERATI",
                         "LETT/MOD. DATI TESSERATI", "STAMPE E ORDINAMENTI",
                         "CREA ARCHIVIO DMGIOC.NAZ", "CARICA BORVENTA.EXE",
                         "CARICA CALMIRET.EXE", "CARICA FENDOLIS.EXE",
                         "AGGIORNA DA VORDANEX DB A NAZ"});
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
  // marker still leaves the work copy open for the members, and the count
  // known.
  file10_.reset();
  trap([&] {
    file10_ = archive_files::openArchiveFile(platform.files,
                                             archive_record::kWorkCopy);
  });
  if (!file10_ || memberCount != 0) return;
  trap([&] {
    memberCount = archive_files::scanMembers(
        *file10_,
        [this](const std::string& record) { reportCodeMismatch(record); });
  });
  endMarkOnDisk =
      writeArchiveRecord(memberCount + 1, archive_files::endMarkerRecord());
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
  trap([&] {
    workMembers = archive_files::rebuildCount(*file10_, memberCount);
  });
  // A master that cannot be read is not rebuilt over: its records are not
  // known.
  const std::optional<archive_files::WorkCopyComparison> c =
      compareWorkCopy(*file10_, workMembers);
  if (!c || !confirmRebuildOver(*c)) return false;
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
  if (!result.written && !result.unchanged)
    handleDiskError(platform::failureText(result.error));
  return true;
}

bool Dudozodi::confirmRebuildOver(const archive_files::WorkCopyComparison& c) {
  // Nothing of the master would change: nothing to ask.
  if (!c.masterExists || c.masterMembers == 0 || c.differing == 0) return true;
  // A master changed since the work copy was taken from it, a work copy
  // whose master is not known, or one shorter than the master would write
  // other records over the master's: the arbiter sees why, both counts and
  // how many members differ, and answers once more.
  const std::optional<archive_files::WorkCopyOrigin> origin =
      archive_files::readWorkCopyOrigin(platform.files);
  std::vector<std::string> reasons;
  if (origin && origin->master != c.master)
    reasons.push_back("dmgioc.naz MODIFICATO DOPO L'INIZIO DELLE MODIFICHE");
  if (!origin)
    reasons.push_back("dmgioc.lav NON E' STATO PRESO DA dmgioc.naz ALL'INIZIO");
  if (c.workMembers < c.masterMembers)
    reasons.push_back("dmgioc.lav HA MENO TESSERATI DI dmgioc.naz");
  if (reasons.empty()) return true;
  screen.clearLines7To22();
  screen.printAt(9, 10, "ATTENZIONE !!!", 12);
  screen.printAt(11, 10,
                 "TESSERATI IN dmgioc.lav (ARCHIVIO DI LAVORO) : " +
                     countText(c.workMembers, 5),
                 14);
  screen.printAt(12, 10,
                 "TESSERATI IN dmgioc.naz (ARCHIVIO NAZIONALE) : " +
                     countText(c.masterMembers, 5),
                 14);
  screen.printAt(13, 10,
                 "TESSERATI CHE CAMBIEREBBERO IN dmgioc.naz    : " +
                     countText(c.differing, 5),
                 14);
  int row = 14;
  for (const std::string& reason : reasons)
    screen.printAt(row++, 10, reason, 15);
  screen.printAt(row, 10, "LA COPIA ATTUALE DI dmgioc.naz RESTA IN dmgioc.bak",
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
