// The player lists of the corrections program: every entered player in
// alphabetical order (the set-up's sort, tournament_files/name_sort.h, with
// this program's heading and category names), or the chosen group's players
// by position on the screen or on paper; and the splits of a player record
// the other options use.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "corrections/fendolis.h"
#include "platform/text.h"
#include "screen_input/printer_codes.h"
#include "screen_input/screen.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/name_sort.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::cp437;
using platform::intOf;
using platform::leftStr;
using platform::padLeft;
using platform::padRight;
using platform::rightStr;

namespace tf = tournament_files;

namespace {

// Two questions decide the route: screen or paper, then all entered players or the chosen group.
// The alphabetical route sorts pairs of record number and name, then reads each entry again by its
// record number as its line is made. The group route walks the positions from 1 and loads each
// player into currentPlayer, from which his entry is then found. That player is shared state: a
// list leaves the last one loaded behind it.
constexpr int kAlphabeticalPageLines = 20;
constexpr int kGroupPageLines = 21;

}  // namespace

// Rebuilds the whole of currentPlayer from its own record and the group's current round, so the
// parts worked out from either match again after a change.
void Fendolis::splitPlayerSummary() {
  currentPlayer =
      tf::splitPlayerAtRound(currentPlayer.record, group.currentRound());
}

// On a failed read currentPlayer still holds the player before, so a caller must test the result
// before using it; the lists here skip that position.
bool Fendolis::loadPlayer(int id) {
  std::optional<tf::PlayerAtRound> player = group.readPlayerRecord(id);
  if (!player) return false;
  currentPlayer = *player;
  return true;
}

// Builds the full record text and keeps its first kPlayerBodyWidth characters, leaving out
// whatever follows the body.
std::string Fendolis::currentPlayerBody() const {
  return tf::buildTournamentPlayerRecord(currentPlayer.record)
      .substr(0, tf::kPlayerBodyWidth);
}

void Fendolis::checkPlayerList() {
  putAt(21, 20, " CONTROLLO GIOCATORI CATEGORIA", 14, 9);
  printBlankGap();
  put(" *  TUTTI", 12, 9);
  screen.setColours(10, 8);
  // This answer stays in printerFlag and is read after the next question too: V then N gives the
  // group on the screen, S then S the alphabetical list on paper.
  screen.prompts.askVideoOrPrinter();
  screen.clearLines20To22();
  putAt(22, 25, " [S] = IN ORDINE ALFABETICO TUTTI ? ", 15, 9);
  putAt(21, 30, " [N] = CATEGORIA " + groupMenuNames[k], 10, 12);
  screen.setColours(10, 8);
  screen.prompts.askYesNo();
  if (screen.prompts.yesAnswer() != 0) {
    listPlayersAlphabetically();
    return;
  }
  putAt(21, 22, " LISTA GIOCATORI CATEGORIA ", 15);
  put(groupMenuNames[k], 10);
  // Neither category list reads the tournament record itself, though the printed one takes the
  // name, the city and the group name from it.
  tournament.readTournamentRecord();
  screen.setColours(14);
  if (screen.prompts.printerFlag() != 0) {
    printCategoryList();
  } else {
    showCategoryList();
  }
}

void Fendolis::listPlayersAlphabetically() {
  screen.clearLines7To22();
  tournament.readTournamentRecord();
  // The sort is finished before anything is shown or printed, and both outputs take the same order
  // from it.
  const std::vector<tf::NameSortEntry> sorted = sortEntriesByName();
  if (screen.prompts.printerFlag() != 0) {
    printAlphabeticalList(sorted);
    screen.showBanner();
    return;
  }
  showAlphabeticalList(sorted);
  // The list on the screen stands until a line is typed; the banner would otherwise replace it at
  // once. The paper branch has no list on the screen to hold.
  screen.prompts.readTypedLine(false);
  screen.showBanner();
}

// A record that can't be read comes back as an entry split from blanks, so callers get a value in
// every case. The entry is returned by value and stays as it was when another record is read.
tf::PlayerEntry Fendolis::entryAtRecord(int record) {
  if (!tournament.readPlayerEntry(record)) {
    return tf::splitPlayerEntry(std::string(tf::kEntryRecordLength, ' '));
  }
  return tournament.entry();
}

std::vector<tf::NameSortEntry> Fendolis::sortEntriesByName() {
  // The alphabetical sort of the tournament files over the entry file; its
  // blank work file "sortnom" + code is made anew as the set-up makes it.
  const std::string code = platform::trimRight(tournament.tournamentCode());
  // The code becomes part of a file name, so an invalid one makes no work file. The sort below
  // works on the vector and doesn't depend on this file.
  if (tf::isValidTournamentCode(code)) {
    if (!platform.files.writeFileAtomic(tf::nameSortFileName(code),
                                        tf::blankNameSortFile()))
      platform::failWith(platform.files.lastError());
  }
  // Record 1 carries the number of entries as text. The clamp turns a negative count into 0 and
  // cuts one that is too large to kMaxEntries, which bounds the reads below.
  const int count =
      std::clamp(intOf(entryAtRecord(1).playerCount), 0, tf::kMaxEntries);
  std::vector<tf::NameSortEntry> sorted;
  for (int r = 1; r <= count; ++r) {
    const tf::PlayerEntry e = entryAtRecord(r);
    // Entries whose surname starts with a star are left out, so the result can be shorter than
    // count. The record number r is kept because the place in the vector no longer tells it.
    if (e.surname.starts_with('*')) continue;
    sorted.push_back({r, e.surname + e.firstName});
  }
  tf::exchangeSort(sorted);
  return sorted;
}

// Every field is padded, and the long ones cut, to make a line of 79 characters. The screen list
// cuts it again by fixed offsets, so a changed width here needs the same change in that table.
std::string Fendolis::alphabeticalLine(const tf::PlayerEntry& e, int line) {
  const int c = intOf(e.categoryCode);
  // Codes 1 to 6 pick a name; any other, such as 0, leaves the column blank and keeps the index
  // within the names.
  const std::string category =
      c >= 1 && c <= 6 ? groupMenuNames[c] : std::string();
  return blanksForNuls(padLeft(platform::trim(e.entryNumber), 3) + " " +
                       padLeft(std::to_string(line), 3) + " " +
                       padRight(e.cardNumber, 5) + " " +
                       leftStr(padRight(e.surname, 13), 12) + " " +
                       leftStr(padRight(e.firstName, 13), 11) + " " +
                       leftStr(padRight(e.club, 25), 20) + "  " +
                       padRight(category, 11) + "   " + padRight(e.rating, 4));
}

void Fendolis::printAlphabeticalList(
    const std::vector<tf::NameSortEntry>& sorted) {
  platform::Printer& p = platform.printer;
  printListTournamentLines(false);
  p.printLine(
      "  " + screen_input::kPrinterWideOn +
      "LISTA GIOCATORI IN ORDINE ALFABETICO :" + screen_input::kPrinterWideOff);
  p.printLine(std::string(79, '*'));
  p.printLine(screen_input::kPrinterBoldOn +
              "IMM  NU. TESS.  COGNOME       NOME        CIRCOLO"
              "            CATEGORIA     ELO" +
              screen_input::kPrinterBoldOff);
  p.printLine(std::string(79, '='));
  const int lines = static_cast<int>(sorted.size());
  for (int i = 1; i <= lines; ++i) {
    p.printLine(alphabeticalLine(
        entryAtRecord(sorted[static_cast<size_t>(i - 1)].record), i));
  }
}

// Clears the whole screen and fills rows 1 to 3, so it must come before the lines of each page,
// which start at row 4.
void Fendolis::showAlphabeticalHeading() {
  screen.setColours(10, 8);
  platform.console.cls();
  showClockClearQuestion();
  putAt(1, 2, "LISTA GIOCATORI IN ORDINE", 10);
  putAt(1, 46, "ALFABETICO IMMESSI NEL TORNEO", 10);
  putAt(2, 2, "IM. ", 13);
  put(cp437("N°"), 10);
  put("  COGNOME", 15);
  put("      NOME", 14);
  put("        CIRCOLO", 15);
  putAt(3, 2, std::string(78, '='), 2);
}

void Fendolis::showAlphabeticalList(
    const std::vector<tf::NameSortEntry>& sorted) {
  showAlphabeticalHeading();
  const int lines = static_cast<int>(sorted.size());
  int shown = 0;
  for (int i = 1; i <= lines; ++i) {
    // Tested before a line is drawn, not after: 20 players fill rows 4 to 23 with no stop, and the
    // 21st waits for a key and opens a new page.
    if (shown >= kAlphabeticalPageLines) {
      screen.waitKey();
      showAlphabeticalHeading();
      shown = 0;
    }
    const std::string text = alphabeticalLine(
        entryAtRecord(sorted[static_cast<size_t>(i - 1)].record), i);
    platform.console.locate(4 + shown, 2);
    struct Piece {
      int from, width, fg;
    } const parts[] = {{0, 4, 12},   {4, 4, 11},   {8, 5, 10},   {13, 13, 15},
                       {26, 12, 14}, {38, 21, 15}, {59, 13, 13}, {72, 7, 11}};
    // Each piece starts where the one before ends, from 0 to 72 + 7 = 79. substr throws when its
    // start lies past the end of the text, so the line must keep its full padding.
    for (const Piece& part : parts) {
      put(text.substr(static_cast<size_t>(part.from),
                      static_cast<size_t>(part.width)),
          part.fg);
    }
    ++shown;
  }
  // The cursor goes below the last line for the typed line that follows; a full page gives 4 + 20
  // = 24.
  platform.console.locate(std::min(4 + shown, 24), 2);
}

void Fendolis::printCategoryList() {
  platform::Printer& p = platform.printer;
  const std::string lead(12, ' ');
  p.printLine(lead + screen_input::kPrinterBoldOn +
              screen_input::kPrinterWideOn +
              padRight(tournament.header().name, 26) +
              screen_input::kPrinterWideOff + screen_input::kPrinterBoldOff);
  p.printLine(lead + screen_input::kPrinterBoldOn +
              screen_input::kPrinterWideOn +
              padRight(tournament.header().city, 26) +
              screen_input::kPrinterWideOff + screen_input::kPrinterBoldOff);
  p.printLine(screen_input::kPrinterBoldOn + "  LISTA GIOCATORI CATEGORIA :" +
              screen_input::kPrinterWideOn + tournament.category().groupName +
              screen_input::kPrinterWideOff + screen_input::kPrinterBoldOff);
  p.printLine(
      " NU  TESS. COGNOME    NOME           CIRCOLO             CATEGORIA   "
      "ELO NUOVO");
  p.printLine(std::string(79, '='));
  for (int i = 1; i <= group.playerCount(); ++i) {
    // A position that can't be loaded prints nothing, and those after it keep their own numbers.
    if (!loadPlayer(i)) continue;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    const int c = intOf(e.categoryCode);
    const std::string category = c >= 1 && c <= 6 ? groupMenuNames[c] : "";
    // Blanks put before the card number and then cut from the right align it: 42 becomes three
    // blanks and 42. The new rating passes through shownNewRating because record 1 can hold the
    // group's count in that field.
    p.printLine(blanksForNuls(
        padLeft(std::to_string(i), 3) + " " +
        rightStr("     " + e.cardNumber, 5) + " " +
        leftStr(padRight(e.surname, 13), 13) +
        leftStr(padRight(e.firstName, 13), 12) +
        leftStr(padRight(e.club, 25), 21) + "  " + padRight(category, 11) +
        " " + rightStr(e.rating, 4) + "  " +
        rightStr(tf::shownNewRating(currentPlayer.record.newRating), 4)));
  }
  screen.showBanner();
}

void Fendolis::showCategoryList() {
  auto heading = [&] {
    platform.console.cls();
    putAt(1, 2, "IM.", 10);
    put(cp437("  N°"), 11);
    put("  TESS.", 15);
    put("   COGNOME   NOME        ", 10);
    put("   CIRCOLO ", 12);
    put("           CATEGORIA ", 13);
    put("  ELO", 2);
    platform.console.locate(2, 1);
    put(std::string(80, '='), 14);
  };
  heading();
  int shown = 0;
  for (int i = 1; i <= group.playerCount(); ++i) {
    // Counts lines drawn, not positions, so a skipped player leaves no empty row. The 21 lines
    // take rows 3 to 23.
    if (shown >= kGroupPageLines) {
      screen.waitKey();
      heading();
      shown = 0;
    }
    if (!loadPlayer(i)) continue;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    const int c = intOf(e.categoryCode);
    const std::string category = c >= 1 && c <= 6 ? groupMenuNames[c] : "";
    const int row = 3 + shown;
    putAt(row, 2, blanksForNuls(rightStr("   " + e.entryNumber, 3)), 15);
    put(padLeft(std::to_string(i), 3) + " ", 10);
    put(blanksForNuls(rightStr(e.cardNumber, 5)) + " ", 11);
    put(leftStr(padRight(e.surname, 13), 13) + " ", 15);
    put(leftStr(padRight(e.firstName, 13), 11) + " ", 14);
    put(leftStr(padRight(e.club, 25), 21) + "  ", 12);
    put(padRight(category, 11) + " ", 13);
    // The fields before it add up to 74 columns from column 2, which is column 76. Setting the
    // place outright keeps the ratings in line even after a short card number.
    putAt(row, 76, padLeft(platform::trim(e.rating), 4) + " ", 2);
    ++shown;
  }
  // The last page needs its own wait, since the loop stops just between pages.
  screen.waitKey();
  screen.showBanner();
}

}  // namespace corrections
