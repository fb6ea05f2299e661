// DUDOZODI's orders and lists: the order menu (each order is an archive file
// kept in that order outside the suite, optionally copied fresh from its
// source), the print menu, the per-category count and the lists on the
// screen and on the printer.
#include <algorithm>

#include "archive/dudozodi.h"
#include "platform/text.h"
#include "screen_input/printer_codes.h"

namespace archive {

namespace archive_record = tournament_files::archive_record;

namespace {

struct OrderItem {
  std::string_view text;
  std::string_view file;   // the file listed
  std::string_view title;  // the order title on paper
};

// Index = order number 1-7.
constexpr OrderItem kOrders[] = {
    {"", "", ""},
    {"Ordine per n. di TESSERA", archive_record::kWorkCopy,
     "                 P E R  T E S S E R A "},
    {"Ordine ALFABETICO_______", archive_record::kSurnameWorkCopy,
     "                 A L F A B E T I C O"},
    {"Ordine per ELO__________", archive_record::kRatingWorkCopy,
     "              P E R   E L O T A R V E N"},
    {"Ordine per CATEGORIA____", archive_record::kCategoryWorkCopy,
     "              P E R   C A T E G O R I A"},
    {"CREA ARCHIVIO TESSERE", archive_record::kMasterArchive, ""},
    {"CREA ARCHIVIO CIRCOLI", archive_record::kClubArchive, ""},
    {"AGGIORNA DA VORDANEX DB A NAZ", "", ""},
};

struct PrintItem {
  std::string_view text;
  std::string_view title;  // the list title on paper
};

// Index = print item 1-7; item k > 1 lists category code k - 1.
constexpr PrintItem kPrintItems[] = {
    {"", ""},
    {"STAMPA TUTTI I TESSERATI", "     ELENCO  GIOCATORI Q.T.V."},
    {"STAMPA Ctg. MAESTRI_____", "          M A E S T R I"},
    {"STAMPA Ctg. CANDIDATI___", "      C A N D.  M A E S T R I"},
    {"STAMPA Ctg. NAZIONALI___", "  T E R Z A    N A Z I O N A L E"},
    {"STAMPA Ctg. REGIONALI___", "         R E G I O N A L I"},
    {"STAMPA Ctg. PROVINCIALI_", "       P R O V I N C I A L I"},
    {"STAMPA Ctg. ESORDIENTI__", "        E S O R D I E N T I  "},
};

// The list columns: line number, surname, name, club, card, rating, short
// code (the category code and a blank stand before the last).
constexpr int kColumnWidths[] = {5, 14, 14, 27, 5, 5, 5};

constexpr std::string_view kListHeading =
    " Num. COGNOME       NOME             PROVENIENZA - Ci"
    "rcolo. Tes. ELO.  Ctg.";

// The full list leaves out the end marker and the members whose surname
// begins with "XXXX": every surname whose first four characters occur in
// this text.
constexpr std::string_view kLeftOut = "**** XXXX";

}  // namespace

// --- The order menu
// ------------------------------------------------------------

void Dudozodi::fillOrderMenu() {
  screen.menus.setTitle("ARCHIVIO  NAZIONALE");
  screen.menus.setSubtitle(" SCELTA DI ORDINAMENTO");
  screen.menus.clearMenuItems();
  for (int k = 1; k <= kOrderRefresh; ++k)
    screen.menus.setItem(k, std::string(kOrders[k].text));
  screen.menus.setItem(0, "FINE LAVORO.            ");
  screen.menus.setItemCount("7");
}

void Dudozodi::fillPrintMenu() {
  screen.menus.setTitle("ARCHIVIO  NAZIONALE");
  screen.menus.setSubtitle("   STAMPE TESSERATI   ");
  screen.menus.clearMenuItems();
  for (int k = 1; k <= 7; ++k)
    screen.menus.setItem(k, std::string(kPrintItems[k].text));
  screen.menus.setItem(0, "FINE LAVORO.            ");
  screen.menus.setItemCount("7");
}

void Dudozodi::runOrdersMenu() {
  orderVisits[kOrderBySurname] = 0;
  orderVisits[kOrderByRating] = 0;
  orderVisits[kOrderByCategory] = 0;
  closeAllFiles();
  platform.console.color(14);
  screen.prompts.askReorder();
  reorderAnswer = screen.prompts.yesAnswer();
  while (true) {
    screen.clearLines7To22();
    fillOrderMenu();
    screen.menus.paintMenuAndChoose();
    const int choice = platform::intOf(screen.editor.resultText());
    if (screen.editor.escFlag() == -1 || choice == 0) break;
    if (choice == kOrderRefresh) {
      updateNationalFromDb();
      return;
    }
    if (choice < 1 || choice > kOrderRefresh) continue;
    orderChoice = choice;
    categoryCounted = false;
    if (choice >= kOrderBySurname) ++orderVisits[choice];
    if (reorderAnswer == -1 && orderVisits[choice] == 1) {
      switch (choice) {
        case kOrderBySurname:
          copySurnameOrder();
          break;
        case kOrderByRating:
          copyRatingOrder();
          break;
        case kOrderByCategory:
          // The category archive is saved only from a fresh copy.
          if (copyCategoryOrder()) saveCategoryOrder();
          break;
        case kOrderCardArchive:
          copyCardOrder();
          break;
        case kOrderClubArchive:
          copyClubOrder();
          break;
        default:
          break;
      }
    }
    // A missing order file lists nothing and is not created: an empty
    // "dmgioc.naz" left behind would be copied over the work copy at the
    // next start.
    file10_.reset();
    trap([&] {
      file10_ = archive_files::openArchiveToSearch(platform.files,
                                                   kOrders[choice].file);
    });
    runPrintMenu();
  }
  file10_.reset();
  openPlayerArchive();
}

bool Dudozodi::runCopyStep(std::string_view text, int column, int colour,
                           int blink, std::string_view source,
                           std::string_view target) {
  screen.printAt(21, column, text, colour);
  platform.console.color(blink);
  screen.prompts.showWaitEnd(22, false);
  // The copy is done in-process, from the working directory's own source;
  // a missing source leaves the target as it was, and the arbiter is told.
  const std::optional<archive_files::CopyOutcome> outcome =
      copyThroughTrap(source, target);
  screen.showBanner();
  return outcome && reportCopy(*outcome, source, target);
}

void Dudozodi::copySurnameOrder() {
  runCopyStep("SORT PER COGNOME E NOME", 26, 15, 31,
              archive_record::kSurnameSource, archive_record::kSurnameWorkCopy);
}

void Dudozodi::copyRatingOrder() {
  runCopyStep("SORT PER ELOTARVEN", 29, 13, 27, archive_record::kRatingSource,
              archive_record::kRatingWorkCopy);
}

bool Dudozodi::copyCategoryOrder() {
  return runCopyStep("SORT PER NUMERO DI CATEGORIA", 24, 14, 19,
                     archive_record::kCategorySource,
                     archive_record::kCategoryWorkCopy);
}

void Dudozodi::saveCategoryOrder() {
  if (const auto outcome = copyThroughTrap(archive_record::kCategoryWorkCopy,
                                           archive_record::kCategoryArchive))
    reportCopy(*outcome, archive_record::kCategoryWorkCopy,
               archive_record::kCategoryArchive);
}

void Dudozodi::copyCardOrder() {
  runCopyStep("SORT PER NUMERO DI TESSERA", 24, 14, 19,
              archive_record::kCardSource, archive_record::kCardWorkCopy);
}

void Dudozodi::copyClubOrder() {
  runCopyStep("SORT PER CIRCOLI", 24, 14, 19, archive_record::kClubSource,
              archive_record::kClubWorkCopy);
}

// --- The print menu
// ------------------------------------------------------------

void Dudozodi::runPrintMenu() {
  categoryFilter = std::string(kAllMembers);
  while (true) {
    screen.clearLines7To22();
    if (orderChoice == kOrderByCategory && !categoryCounted) {
      categoryFilter = std::string(kAllMembers);
      countPlayersPerCategory();
      categoryCounted = true;
    }
    fillPrintMenu();
    screen.menus.paintMenuAndChoose();
    printChoice = platform::intOf(screen.editor.resultText());
    if (screen.editor.escFlag() == -1 || printChoice == 0) break;
    if (printChoice < 1 || printChoice > 7) continue;
    categoryFilter = printChoice == 1 ? std::string(kAllMembers)
                                      : std::to_string(printChoice - 1);
    screen.clearLines7To22();
    platform.console.color(14);
    screen.prompts.askVideoOrPrinter();
    if (screen.prompts.printerFlag() == -1) {
      printPlayerList();
    } else {
      showPlayerList();
    }
  }
  orderVisits[kOrderBySurname] = 0;
  orderVisits[kOrderByRating] = 0;
  orderVisits[kOrderByCategory] = 0;
}

int Dudozodi::listedRecords() const {
  // Every whole record of the order's file: each order file holds its own
  // members, however many the work copy has. The work copy's members end at
  // its end marker: what stands after it is no member.
  if (!file10_) return 0;
  if (orderChoice == kOrderByCard) {
    const int marker = archive_files::findEndMarker(*file10_);
    if (marker > 0) return marker - 1;
  }
  return file10_->recordCount();
}

bool Dudozodi::takenByFilter(std::string_view record) const {
  if (categoryFilter == kAllMembers) {
    return kLeftOut.find(record.substr(0, 4)) == std::string_view::npos;
  }
  return record.substr(archive_record::kCategoryCodeOffset,
                       archive_record::kCategoryCodeWidth) == categoryFilter;
}

void Dudozodi::addCategoryCount(std::string_view record) {
  ++categoryTotal;
  lineNumber = categoryTotal;
  int code =
      platform::intOf(record.substr(archive_record::kCategoryCodeOffset, 1));
  if (code >= 1 && code <= 6) ++categoryCounts[code];
}

void Dudozodi::countPlayersPerCategory() {
  screen.printAt(22, 16, "LEGGO IL TOTALE DEI GIOCATORI PER OGNI CATEGORIA",
                 14);
  categoryTotal = 0;
  categoryCounts.fill(0);
  const int records = listedRecords();
  for (int r = 1; r <= records; ++r) {
    std::string record = readArchiveRecord(r);
    if (!takenByFilter(record)) continue;
    addCategoryCount(record);
    showCategoryLegend();
    showCategoryTotals();
    screen.printAt(7, 25, "AL TERMINE PREMERE UN", 12);
    put(" TASTO", 14);
  }
  // The counts stand until a key once the whole order file is read, however
  // many members the work copy has.
  screen.waitKeyWithClock();
  orderVisits[kOrderBySurname] = 0;
  orderVisits[kOrderByRating] = 0;
  orderVisits[kOrderByCategory] = 0;
  screen.showBanner();
}

// --- The lists
// -----------------------------------------------------------------

void Dudozodi::formatListColumns() {
  const std::string values[7] = {countText(lineNumber, 4) + " ",
                                 formValues[6],
                                 formValues[7],
                                 formValues[8],
                                 formValues[9],
                                 formValues[10],
                                 formValues[12]};
  for (int i = 0; i < 7; ++i)
    listColumns[i] = platform::padRight(values[i], kColumnWidths[i]);
  // A line number too long for its column keeps its digits; the rest of
  // the line moves along.
  if (values[0].size() > listColumns[0].size()) listColumns[0] = values[0];
}

void Dudozodi::showPlayerList() {
  platform::Console& con = platform.console;
  con.cls();
  lineCounter = 2;
  lineNumber = 0;
  auto heading = [&] {
    screen.printAt(2, 1, kListHeading, 14);
    screen.printAt(3, 1, rule78);
  };
  heading();
  bool stopped = false;
  const int records = listedRecords();
  for (int r = 1; r <= records; ++r) {
    std::string record = readArchiveRecord(r);
    if (!takenByFilter(record)) continue;
    if (lineCounter > 22) {
      screen.waitKeyWithClock();
      lineCounter = 2;
      con.cls();
      if (screen.lastKey() == "\x1b") {
        stopped = true;
        break;
      }
      heading();
    }
    recordToWorkFields(record);
    showPlayerLine();
    ++lineCounter;
  }
  if (!stopped) {
    con.locate(std::min(lineCounter + 2, platform::kScreenRows), 1);
    screen.prompts.readTypedLine(false);
  }
  screen.showBanner();
}

void Dudozodi::showPlayerLine() {
  ++lineNumber;
  formatListColumns();
  platform::Console& con = platform.console;
  con.locate(lineCounter + 2, 1);
  static constexpr int kColours[] = {11, 14, 10, 15, 14, 12};
  for (int i = 0; i < 6; ++i) {
    con.color(kColours[i]);
    con.print(listColumns[i]);
  }
  con.color(10);
  con.print(formValues[11] + " ");
  con.color(15);
  con.print(listColumns[6]);
}

void Dudozodi::printListHeading() {
  const std::string& bold = screen_input::kPrinterBoldOn;
  const std::string& boldOff = screen_input::kPrinterBoldOff;
  const std::string lines[] = {
      bold + screen_input::kPrinterWideOn +
          "           ELENCO GIOCATORI Q.T.V." + boldOff +
          screen_input::kPrinterWideOff,
      bold + std::string(kOrders[orderChoice].title) + " " +
          std::string(kPrintItems[printChoice].title) + boldOff,
      bold + std::string(kListHeading) + boldOff,
      rule78,
  };
  // A printer that fails loses the line, not the list.
  for (const std::string& line : lines)
    trap([&] { platform.printer.printLine(line); });
}

void Dudozodi::printPlayerList() {
  lineNumber = 0;
  printListHeading();
  const int records = listedRecords();
  for (int r = 1; r <= records; ++r) {
    std::string record = readArchiveRecord(r);
    if (!takenByFilter(record)) continue;
    recordToWorkFields(record);
    printPlayerLine();
  }
}

void Dudozodi::printPlayerLine() {
  ++lineNumber;
  formatListColumns();
  std::string line = "  ";
  for (int i = 0; i < 6; ++i) line += listColumns[i];
  line += formValues[11] + " " + listColumns[6];
  trap([&] { platform.printer.printLine(line); });
}

}  // namespace archive
