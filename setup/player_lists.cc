#include "setup/player_lists.h"

#include <algorithm>

#include "platform/text.h"
#include "screen_input/printer_codes.h"
#include "setup/borventa.h"
#include "setup/setup_menus.h"
#include "tournament_files/name_sort.h"
#include "tournament_files/tournament_code.h"

namespace setup {
namespace {

using platform::leftStr;
using platform::padLeft;
using platform::padRight;
using platform::trim;
using platform::trimRight;
using tournament_files::NameSortEntry;
using tournament_files::PlayerEntry;

constexpr int kPageLines = 20;  // list lines under the screen heading
constexpr int kFirstListRow = 4;

// The colours of the eight parts of a screen list line.
struct LineColours {
  int entry, line;
};
constexpr LineColours kEnteredColours{13, 12};
constexpr LineColours kSortedColours{12, 11};

// Player entry record k as stored; NULs when the file is not open.
std::string entryRecord(Borventa& b, int k) {
  return b.tournament.entryRecord(k);
}

// The player count of record 1, kept within the file's 200 records so that
// a damaged count never sends a list past them.
int readCount(Borventa& b) {
  PlayerEntry first = tournament_files::splitPlayerEntry(entryRecord(b, 1));
  b.playerCount =
      std::clamp(platform::intOf(first.playerCount), 0, kMaxPlayers);
  return b.playerCount;
}

// Takes a player record into form values 6-13, as the list routines always
// read a player, and returns its fields.
PlayerEntry readListPlayer(Borventa& b, int record) {
  PlayerEntry e = tournament_files::splitPlayerEntry(entryRecord(b, record));
  b.formValues[6] = e.surname;
  b.formValues[7] = e.firstName;
  b.formValues[8] = e.club;
  b.formValues[9] = e.cardNumber;
  b.formValues[10] = e.rating;
  b.formValues[11] = e.categoryCode;
  b.formValues[12] = e.shortCode;
  b.formValues[13] = e.entryNumber;
  return e;
}

std::string tournamentCode(const Borventa& b) {
  return trimRight(b.tournament.tournamentCode());
}

void printListLine(Borventa& b, int row, const std::string& text,
                   const LineColours& colours) {
  screen_input::Screen& s = b.screen;
  s.console().locate(row, 2);
  struct Piece {
    int from, width, fg;
  } const pieces[] = {{0, 4, colours.entry}, {4, 4, colours.line}, {8, 5, 10},
                      {13, 13, 15},          {26, 12, 14},         {38, 21, 15},
                      {59, 13, 13},          {72, 7, 11}};
  for (const Piece& p : pieces) {
    s.setColours(p.fg);
    s.console().print(text.substr(p.from, p.width));
  }
}

void showColumnTitles(screen_input::Screen& s, bool withCategoryAndRating) {
  s.printAt(2, 2, "IM. ", 13);
  s.printAt(2, 6, "NU.", 12);
  s.console().color(10);
  s.console().print(" TES.");
  s.console().color(15);
  s.console().print("  COGNOME");
  s.console().color(14);
  s.console().print("      NOME");
  s.console().color(15);
  s.console().print("        CIRCOLO");
  if (withCategoryAndRating) {
    s.console().color(13);
    s.console().print("              CATEGORIA");
    s.console().color(3);
    s.console().print("     ELO");
  }
  s.printAt(3, 2, std::string(78, '='), 2);
}

void clearForList(Borventa& b) {
  b.screen.setColours(10, 8);
  b.screen.console().cls();
  b.screen.showClock();
}

void showEnteredListHeading(Borventa& b) {
  clearForList(b);
  b.screen.printAt(1, 40, "LISTA GIOCATORI IMMESSI NEL TORNEO", 10);
  showColumnTitles(b.screen, true);
}

void showAlphabeticalListHeading(Borventa& b) {
  clearForList(b);
  b.screen.printAt(1, 2, "LISTA GIOCATORI IN ORDINE", 10);
  b.screen.printAt(1, 46, "ALFABETICO IMMESSI NEL TORNEO", 10);
  showColumnTitles(b.screen, false);
}

// The paged screen list shared by the entry-order and sorted lists.
void showList(Borventa& b, int lineCount, const ListRecordSelector& select,
              void (*heading)(Borventa&), const LineColours& colours) {
  heading(b);
  int shown = 0;
  for (int i = 1; i <= lineCount; ++i) {
    if (shown >= kPageLines) {
      b.screen.waitKey();
      heading(b);
      shown = 0;
    }
    PlayerEntry e = readListPlayer(b, select(i));
    printListLine(b, kFirstListRow + shown, formatListLine(b, e, i), colours);
    ++shown;
  }
  b.screen.console().locate(std::min(kFirstListRow + shown, 24), 2);
  b.screen.prompts.readTypedLine(false);
  b.screen.showBanner();
}

// The heading of both printed lists, from the tournament record.
void printListHeading(Borventa& b, bool alphabetical) {
  platform::Printer& p = b.platform.printer;
  b.tournament.readTournamentRecord();
  b.printListTournamentLines(true);
  p.printLine(alphabetical ? "  " + screen_input::kPrinterWideOn +
                                 "LISTA GIOCATORI IN ORDINE ALFABETICO :" +
                                 screen_input::kPrinterWideOff
                           : "    " + screen_input::kPrinterWideOn +
                                 "LISTA GIOCATORI INSERITI NEL TORNEO: " +
                                 screen_input::kPrinterWideOff);
  p.printLine(std::string(79, '*'));
  p.printLine(screen_input::kPrinterBoldOn +
              (alphabetical
                   ? "IMM  NU. TESS.  COGNOME       NOME        CIRCOLO"
                     "            CATEGORIA     ELO"
                   : "NU. TESS.  COGNOME       NOME        CIRCOLO"
                     "               CATEGORIA    ELO") +
              screen_input::kPrinterBoldOff);
  p.printLine(std::string(79, '='));
}

// The start of every list: screen or printer, the work area cleared and the
// tournament's record read for the headings.
void askListDestination(Borventa& b) {
  screen_input::Screen& s = b.screen;
  s.setColours(10, 14);
  s.prompts.askVideoOrPrinter();
  s.setColours(10, 8);
  s.clearLines7To22();
  b.tournament.readTournamentRecord();
}

std::vector<NameSortEntry> sortPlayers(Borventa& b, bool byName) {
  const int count = readCount(b);
  // The work file is made anew: 200 blank records, replacing the old one
  // whole, in place of the old delete-and-create.
  const std::string code = tournamentCode(b);
  if (tournament_files::isValidTournamentCode(code)) {
    if (!b.platform.files.writeFileAtomic(
            tournament_files::nameSortFileName(code),
            tournament_files::blankNameSortFile()))
      platform::failWith(b.platform.files.lastError());
  }
  std::vector<NameSortEntry> entries;
  for (int r = 1; r <= count; ++r) {
    PlayerEntry e = tournament_files::splitPlayerEntry(entryRecord(b, r));
    if (e.surname.starts_with('*')) continue;
    entries.push_back({r, byName ? e.surname + e.firstName : e.club});
  }
  tournament_files::exchangeSort(entries);
  return entries;
}

void listAlphabetically(Borventa& b) {
  screen_input::Screen& s = b.screen;
  askListDestination(b);
  s.printAt(22, 30, " PER COGNOME O PER CIRCOLO ?");
  s.prompts.askYesNo();
  std::vector<NameSortEntry> sorted =
      s.prompts.yesAnswer() != 0 ? sortPlayersByName(b) : sortPlayersByClub(b);
  readCount(b);
  // Only the sorted players are listed: a record left out of the sort has
  // no line of its own.
  const int lines = static_cast<int>(sorted.size());
  auto select = [&](int i) { return sorted[i - 1].record; };
  if (s.prompts.printerFlag() != 0) {
    printListHeading(b, true);
    for (int i = 1; i <= lines; ++i) {
      b.platform.printer.printLine(
          formatListLine(b, readListPlayer(b, select(i)), i));
    }
    s.showBanner();
  } else {
    showList(b, lines, select, showAlphabeticalListHeading, kSortedColours);
  }
}

}  // namespace

std::vector<NameSortEntry> sortPlayersByName(Borventa& borventa) {
  return sortPlayers(borventa, true);
}

std::vector<NameSortEntry> sortPlayersByClub(Borventa& borventa) {
  return sortPlayers(borventa, false);
}

std::string formatListLine(const Borventa& b, const PlayerEntry& e, int line) {
  const int code = platform::intOf(e.categoryCode);
  std::string category;
  if (code >= 0 && code < static_cast<int>(b.categoryNames.size())) {
    category = b.categoryNames[code];
  }
  std::string text = padLeft(trim(e.entryNumber), 3) + " " +
                     padLeft(std::to_string(line), 3) + " " +
                     padRight(e.cardNumber, 5) + " " +
                     leftStr(padRight(e.surname, 13), 12) + " " +
                     leftStr(padRight(e.firstName, 13), 11) + " " +
                     leftStr(padRight(e.club, 25), 20) + "  " +
                     padRight(category, 11) + "   " + padRight(e.rating, 4);
  // A record never written holds NULs; they go to the screen and the
  // printer as blanks.
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

void showPlayerListOf(Borventa& borventa, int lineCount,
                      const ListRecordSelector& select) {
  showList(borventa, lineCount, select, showEnteredListHeading,
           kEnteredColours);
}

void printPlayerListOf(Borventa& b, int lineCount,
                       const ListRecordSelector& select) {
  screen_input::Screen& s = b.screen;
  s.setColours(10, 14);
  s.prompts.askPaperReady(22, true);
  s.setColours(10, 8);
  printListHeading(b, false);
  for (int i = 1; i <= lineCount; ++i) {
    std::string line = formatListLine(b, readListPlayer(b, select(i)), i);
    b.platform.printer.printLine(line.substr(4));
  }
}

// Data menu item 5: the players in entry order.
void showPlayerList(Borventa& b) {
  screen_input::Screen& s = b.screen;
  askListDestination(b);
  const int count = readCount(b);
  auto inEntryOrder = [](int i) { return i; };
  if (s.prompts.printerFlag() != 0) {
    printPlayerListOf(b, count, inEntryOrder);
  } else {
    showPlayerListOf(b, count, inEntryOrder);
  }
}

// Data menu item 6: by surname and first name, or by club.
void showAlphabeticalList(Borventa& b) { listAlphabetically(b); }

}  // namespace setup
