// The rating at entry of the group's players, changed player by player
// through fields or through typed lines under the raw list of the group's
// player records (the pairings as stored); and the player positions, the
// "NOMI" record number a position names, corrected under the same list.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "corrections/fendolis.h"
#include "platform/failure.h"
#include "platform/text.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/group_positions.h"
#include "tournament_files/player_numbers.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::intOf;
using platform::leftStr;
using platform::numText;
using platform::padLeft;
using platform::padRight;
using platform::rightStr;

namespace tf = tournament_files;

namespace {

// List rows start at row 3, so 20 players fill rows 3 to 22 and leave row 23 for the rating
// question.
constexpr int kRatingPage = 20;
// Two rows fewer than the rating list: players end at row 20, because the position prompt writes
// on rows 22 and 23.
constexpr int kPositionsPage = 18;

// A whole number typed as a line: digits only (blanks around allowed), at
// most `digits` of them; -1 for anything else.
int wholeNumber(const std::string& line, int digits) {
  const std::string t = platform::trim(line);
  // The length test also keeps std::stoi below within the range of int, as long as callers pass a
  // small `digits`.
  if (t.empty() || static_cast<int>(t.size()) > digits) return -1;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
  }
  return std::stoi(t);
}

}  // namespace

// ---------------------------------------------------------------------------
// Group-menu item 5: rating by fields.

void Fendolis::changePlayerRating() {
  for (;;) {
    clearWorkArea();
    askPlayerCode(2118, "Digitare Codice Giocatore (0=ESCE):",
                  -tf::playerNumberWidth(group.playerCount()));
    const int c = intOf(screen.editor.resultText());
    if (screen.editor.escFlag() != 0 || c == 0) break;
    playerCode = c;
    if (!loadPlayer(c)) continue;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    const std::string line = "Giocatore: " + numText(c) + " " + e.surname +
                             " " + e.firstName + " Elo = ";
    putAt(21, 10, line + currentPlayer.summary.rating, 14);
    askChangeTarvenValue();
    if (screen.prompts.yesAnswer() != 0) inputPlayerRating(line);
  }
  screen.showBanner();
}

void Fendolis::inputPlayerRating(const std::string& line) {
  const int c = playerCode;
  screen_input::editFieldWith(
      screen, {2110, -4, 6, line, blanksForNuls(currentPlayer.summary.rating),
               "0,9999", 0});
  const int value = intOf(screen.editor.resultText());
  if (value == 0 || screen.editor.escFlag() != 0) return;
  writeSummaryRating(c, value);
}

// ---------------------------------------------------------------------------
// The raw list of the group's player records.

void Fendolis::showPlayersHeading() {
  platform.console.cls();
  putAt(1, 2, "LISTA GIOCATORI ", 15, 9);
  printBlankGap();
  put("CATEGEGORIA", 15, 10);
  printBlankGap();
  put(groupMenuNames[k], 15, 13);
  printBlankGap();
  put("TURNI " + tournament.category().totalRounds, 14, 11);
  printBlankGap();
  put(" SISTEMA ", 14, 9);
  printBlankGap();
  put(std::string(tf::systemNameOf(tournament.category().systemLetter)), 15, 9);
  printBlankGap();
  put("NOME", 10, 9);
  printBlankGap();
  put(rightStr("   " + tournament.tournamentCode(), 3), 15, 12);
  putAt(2, 1, std::string(79, '='), 10, 8);
}

void Fendolis::showPlayersByPosition(int pageSize, PageEnd pageEnd) {
  auto atPageEnd = [&] {
    if (pageEnd == PageEnd::kRatingQuestion) {
      askChangeRatings();
    } else {
      // A change made here shows the list again inside this one; the
      // interrupted list goes on once those lists are left with 0.
      choosePlayerPosition();
      while (playerCode != 0) {
        changePlayerPositions();
        choosePlayerPosition();
      }
    }
  };
  showPlayersHeading();
  int counter = 0;
  for (int i = 1; i <= group.playerCount(); ++i) {
    ++counter;
    if (counter == pageSize + 1) atPageEnd();
    if (counter >= pageSize + 1) {
      counter = 1;
      screen.waitKey();
      showPlayersHeading();
    }
    if (!loadPlayer(i)) continue;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    const int row = counter + 2;
    putAt(row, 1,
          blanksForNuls(currentPlayerBody().substr(0, tf::kPlayerBodyWidth)),
          14);
    // Player 100's number runs one column on: his surname, covered by the
    // first name, shows one letter less.
    putAt(row, 59, tf::playerNumberText(i), 15);
    put(" ", 10);
    put(padRight(e.surname, 13), 10);
    putAt(row, 73, leftStr(padRight(e.firstName, 13), 8), 12);
  }
  if (pageEnd == PageEnd::kRatingQuestion) atPageEnd();
}

void Fendolis::printPlayersByPosition() {
  platform::Printer& p = platform.printer;
  p.printLine(
      "LISTA GIOCATORI  CATEGEGORIA " + groupMenuNames[k] + " TURNI " +
      tournament.category().totalRounds + " SISTEMA " +
      std::string(tf::systemNameOf(tournament.category().systemLetter)) +
      " NOME " + rightStr("   " + tournament.tournamentCode(), 3));
  p.printLine(std::string(79, '='));
  for (int i = 1; i <= group.playerCount(); ++i) {
    if (!loadPlayer(i)) continue;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    p.printLine(
        blanksForNuls(currentPlayerBody().substr(0, 59)) +
        tf::playerNumberText(i) + " " +
        tf::narrowedForPlayerNumber(i, leftStr(padRight(e.surname, 13), 8)) +
        " " + leftStr(padRight(e.firstName, 13), 8));
  }
}

void Fendolis::changeTarvenValues() {
  putAt(21, 25, " DUDOZODI ELOTARVEN GIOCATORE ", 15, 9);
  screen.setColours(10, 8);
  screen.prompts.askVideoOrPrinter();
  if (screen.prompts.printerFlag() != 0) printPlayersByPosition();
  showPlayersByPosition(kRatingPage, PageEnd::kRatingQuestion);
  screen.showBanner();
}

void Fendolis::askChangeRatings() {
  putAt(23, 2, platform::spaces(73));
  putAt(23, 20, "DESIDERI DUDOZODIRE L'ELO ?  S/N ", 15, 9);
  screen.setColours(10, 8);
  screen.prompts.askConfirm();
  if (screen.prompts.yesAnswer() == 0) throw FullRestart{};
  inputPlayerTarvenValue();
}

void Fendolis::inputPlayerTarvenValue() {
  for (;;) {
    putAt(23, 2, platform::spaces(73));
    putAt(23, 5, "DIGITARE CODICE GIOCATORE (0=ESCE):", 15, 12);
    screen.setColours(10, 8);
    const std::string line = typedLine();
    const double value = platform::valOf(line);
    if (value == 0) {
      playerCode = 0;
      screen.showBanner();
      return;
    }
    // Only a player of the group has a record to change: a code with
    // decimals, below 1 or above n is refused on the message line.
    if (value < 1 || value > group.playerCount() ||
        value != std::floor(value)) {
      showError("* CODICE GIOCATORE NON IN CATEGORIA *");
      continue;
    }
    const int c = static_cast<int>(value);
    playerCode = c;
    if (!loadPlayer(c)) continue;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    showPlayerRating(c, e);
    askChangeTarvenValue();
    if (screen.prompts.yesAnswer() != 0) inputNewRating(c, e);
    // The whole list again from its first player, with its own questions;
    // a 0 typed inside it ends this loop too.
    showPlayersByPosition(kRatingPage, PageEnd::kRatingQuestion);
    if (playerCode == 0) return;
  }
}

// Shows the rating held in currentPlayer, so player c must have been loaded by splitRoundSlot
// first; `c` and `e` supply just the number and the names.
void Fendolis::showPlayerRating(int c, const tf::PlayerEntry& e) {
  putAt(23, 2, platform::spaces(73));
  putAt(23, 5, "GIOCATORE ", 15, 12);
  printBlankGap();
  put(numText(c), 15, 9);
  printBlankGap();
  put(e.surname, 15, 11);
  printBlankGap();
  put(e.firstName, 15, 9);
  printBlankGap();
  put(" Elo = ", 10, 12);
  printBlankGap();
  put(blanksForNuls(currentPlayer.summary.rating), 14, 9);
  screen.setColours(10, 8);
}

void Fendolis::inputNewRating(int c, const tf::PlayerEntry& e) {
  for (;;) {
    putAt(23, 2, platform::spaces(73));
    putAt(23, 5, "GIOCATORE ", 11, 14);
    printBlankGap();
    put(numText(c), 15, 9);
    printBlankGap();
    put(e.surname, 12, 15);
    printBlankGap();
    put(e.firstName + " Elo = ", 14, 12);
    put(blanksForNuls(currentPlayer.summary.rating), 14, 12);
    screen.setColours(10, 8);
    const std::string typed = typedLine();
    // A rating is 0 to 9999: anything longer or not a number is refused
    // rather than cut.
    const int rating =
        platform::trim(typed).empty() ? 0 : wholeNumber(typed, 4);
    // An empty line was already turned into 0, so a negative value means refused text: 12345 has
    // five digits and 1a has a letter. The same player is then asked again.
    if (rating < 0) {
      showError("dare un valore compreso tra 0 e 9999");
      continue;
    }
    if (rating != 0) writeSummaryRating(c, rating);
    return;
  }
}

// ---------------------------------------------------------------------------
// "MODIFICHE VARIE" item 1: player positions.

void Fendolis::changePlayerPositionsOption() {
  // Any value but 0 would do: it lets the loop show the list a first time, before a code has been
  // typed.
  playerCode = 1;
  while (playerCode != 0) {
    changePlayerPositions();
    choosePlayerPosition();
  }
  screen.showBanner();
}

void Fendolis::changePlayerPositions() {
  ++listCounter;
  if (listCounter == 1) {
    putAt(19, 1, platform::spaces(64));
    putAt(21, 25, " DUDOZODI POSIZIONE GIOCATORI ", 15, 9);
    screen.setColours(10, 8);
    screen.prompts.askVideoOrPrinter();
    if (screen.prompts.printerFlag() != 0) printPlayersByPosition();
  }
  showPlayersByPosition(kPositionsPage, PageEnd::kPositionPrompt);
}

void Fendolis::choosePlayerPosition() {
  putAt(22, 18, "DIGITARE CODICE GIOCATORE", 14, 9);
  printBlankGap();
  put("(0=ESCE):", 15, 6);
  screen.setColours(10, 8);
  putAt(23, 21, "DUDOZODI POSIZIONE GIOCATORE ", 14, 9);
  screen.setColours(10, 8);
  askPlayerCode(2254, "", -3);
  const int c = intOf(screen.editor.resultText());
  if (screen.editor.escFlag() != 0 || c == 0) {
    playerCode = 0;
    listCounter = 0;
    screen.showBanner();
    return;
  }
  playerCode = c;
  if (!loadPlayer(c)) {
    playerCode = 0;
    listCounter = 0;
    screen.showBanner();
    return;
  }
  const tf::PlayerEntry e = entryOfCurrentPlayer();
  putAt(23, 10, "GIOCATORE ", 14, 9);
  printBlankGap();
  put(numText(c) + " ", 9, 15);
  printBlankGap();
  put(e.surname, 15, 6);
  printBlankGap();
  put(e.firstName, 11, 13);
  printBlankGap();
  put(blanksForNuls(currentPlayer.record.entryRecord), 14, 9);
  screen.setColours(10, 8);
  putAt(23, 70, tournament.category().groupName, 14, 9);
  screen.setColours(10, 8);
  screen.prompts.askConfirm();
  if (screen.prompts.yesAnswer() != 0) {
    inputPlayerPosition();
  } else {
    playerCode = 0;
    listCounter = 0;
    screen.showBanner();
  }
}

void Fendolis::inputPlayerPosition() {
  const int c = playerCode;
  putAt(22, 58, blanksForNuls(currentPlayer.record.entryRecord), 10, 9);
  screen.setColours(10, 8);
  for (;;) {
    screen_input::editFieldWith(screen, {2254, -3, 6, "", "", "0,9999", 0});
    const int value = intOf(screen.editor.resultText());
    if (value == 0 || screen.editor.escFlag() != 0) return;
    if (value == currentPlayer.entryRecord) return;  // nothing changes
    // Every other program finds the position's player through this number:
    // it must name an entered player that no other position of the
    // tournament names, or two positions would share one person's results
    // and rating. One of this group's own positions can only give its
    // player in exchange.
    const PositionChange change = positionChange(c, value);
    if (!change.refusal.empty()) {
      showError(change.refusal);
      continue;
    }
    if (change.exchangeWith != 0) {
      screen.prompts.askYesNo("SCAMBIARE CON LA POSIZIONE " +
                              std::to_string(change.exchangeWith));
      if (screen.prompts.yesAnswer() == 0) continue;
    }
    writePositionChange(c, value, change.exchangeWith);
    return;
  }
}

Fendolis::PositionChange Fendolis::positionChange(int c, int value) {
  const int count = tournament.readPlayerEntry(1)
                        ? std::clamp(intOf(tournament.entry().playerCount), 0,
                                     tf::kMaxEntries)
                        : 0;
  if (value < 1 || value > count) {
    return {"dare un valore compreso tra 1 e " + std::to_string(count), 0};
  }
  const std::string number = std::to_string(value);
  if (!tournament.readPlayerEntry(value) ||
      tournament.entry().surname.starts_with(tf::kFreeEntryMark)) {
    return {"* GIOCATORE " + number + " NON ISCRITTO - CONTROLLARE!! *", 0};
  }
  const std::optional<tf::GroupPositions> positions =
      tournament.groupPositions();
  if (!positions) return {"", 0};  // no group to look through
  int exchangeWith = 0;
  for (const tf::EntryPlace& place : positions->placesOf(value)) {
    if (place.slot != k) {
      return {tf::entryInGroupMessage(value, place), 0};
    }
    if (place.position != c && exchangeWith == 0) {
      exchangeWith = place.position;
    }
  }
  // A position naming no entry has none to give in exchange.
  if (exchangeWith != 0 && (currentPlayer.entryRecord < 1 ||
                            currentPlayer.entryRecord > tf::kMaxEntries)) {
    return {"* GIOCATORE " + number + " GIA' IN POSIZIONE " +
                std::to_string(exchangeWith) + " - CONTROLLARE!! *",
            0};
  }
  return {"", exchangeWith};
}

void Fendolis::writePositionChange(int c, int value, int other) {
  std::optional<tf::TournamentPlayerRecord> position = group.readPlayer(c);
  if (!position) return;
  const int given = intOf(position->entryRecord);
  // A position names a person, and the rating at entry is that person's;
  // the points, colours and games stay with the position.
  auto take = [&](tf::TournamentPlayerRecord& record, int entry) {
    record.entryRecord = padLeft(std::to_string(entry), 3);
    record.summary = tf::summaryWithRating(record.summary,
                                           tournament.entryRatingText(entry));
  };
  const std::string oldRating =
      blanksForNuls(tf::splitPlayerSummary(position->summary).rating);
  take(*position, value);
  if (other == 0) {
    group.writePlayer(c, *position);
    showNotice("POSIZIONE " + std::to_string(c) + " = GIOCATORE " +
               std::to_string(value) + " - ELO DI INGRESSO " +
               tournament.entryRatingText(value) + " (ERA " + oldRating + ")");
    return;
  }
  std::optional<tf::TournamentPlayerRecord> partner = group.readPlayer(other);
  if (!partner) return;
  take(*partner, given);
  // The two positions are written together: when the second write fails,
  // the first is put back before the failure ends the program.
  const std::string before = group.playerRecordAsStored(c);
  group.writePlayer(c, *position);
  try {
    group.writePlayer(other, *partner);
  } catch (const platform::RuntimeFailure&) {
    group.putBackPlayerRecord(c, before);
    throw;
  }
  showNotice("POSIZIONI " + std::to_string(c) + " E " + std::to_string(other) +
             " SCAMBIATE - ELO DI INGRESSO " +
             tournament.entryRatingText(value) + " E " +
             tournament.entryRatingText(given));
}

}  // namespace corrections
