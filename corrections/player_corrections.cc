// A player's summary corrected row by row (white games, latest round not
// played with white, rounds counted, points, rating at entry), and the
// withdrawal of a player from the next round.
#include <string>
#include <string_view>

#include "corrections/fendolis.h"
#include "platform/text.h"
#include "screen_input/screen.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/player_numbers.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::intOf;
using platform::numText;
using platform::padLeft;
using platform::padRight;

namespace tf = tournament_files;

namespace {

constexpr std::string_view kSavedRowsNote =
    "* REGISTRATO - RIGHE 1-4 RICALCOLATE DAI TURNI ALLA PROSSIMA "
    "ELABORAZIONE *";

// The widths of rows 1 to 5 in the summary.
constexpr int kRowWidths[6] = {0, 1, 1, 1, 2, 4};

// A row value as the arbiter may type it: digits only, no more than the
// row's width. Points are zero-padded and the rating right-justified, as the
// other programs write them; false for anything else.
bool normaliseRow(int row, const std::string& typed, std::string& value) {
  const std::string t = platform::trim(typed);
  const int width = kRowWidths[row];
  // An empty answer is refused as well, so a row can be given a new value but not blanked.
  if (t.empty() || static_cast<int>(t.size()) > width) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  // The value leaves here at its full width: points "7" become "07", a rating "950" becomes "
  // 950".
  if (row == 4) {
    value = padLeft(t, width, '0');
  } else {
    value = padLeft(t, width);
  }
  return true;
}

}  // namespace

void Fendolis::editPlayerRows() {
  for (;;) {
    // First question: the rounds digits, then the player.
    std::string answer;
    for (;;) {
      screen.clearLines7To22();
      putAt(21, 15, " [G]=", 10, 12);
      put(" TURNO GIOCATORI      ", 10, 8);
      put(" [0]=", 15, 10);
      put(" TORNA AL MENU'", 12, 8);
      putAt(22, 30, "SCEGLI ", 10);
      answer = typedLine();
      if (answer == "0") return;
      if (answer == "G" || answer == "g") break;
    }
    writeRoundsDigits(tournament.category().totalRounds,
                      tournament.category().currentRound);
    screen.showBanner();
    clearWorkArea();
    askPlayerCode(2118, "Digitare Codice Giocatore (0=ESCE):",
                  -tf::playerNumberWidth(group.playerCount()));
    const int c = intOf(screen.editor.resultText());
    if (screen.editor.escFlag() != 0 || c == 0) return;
    playerCode = c;
    if (!loadPlayer(c)) return;
    keptRounds = tf::summaryCountText(currentPlayer.summary.roundsCounted);
    keptPoints = tf::summaryCountText(currentPlayer.summary.points,
                                      tf::kSummaryPointsWidth);
    keptRating = blanksForNuls(currentPlayer.summary.rating);
    entryOfCurrentPlayer();
    screen.showBanner();

    bool reading = true;
    bool saved = false;
    for (;;) {
      showPlayerRows(reading);
      if (saved) {
        // The round program counts rows 1-4 again from the round entries
        // each time it closes a round: a value typed here lasts until then.
        screen.printCentred(20, 2, 78, kSavedRowsNote, 14);
        screen.setColours(10, 8);
        saved = false;
      }
      putAt(21, 35, "SCEGLI", 4, 15);
      screen.setColours(10, 8);
      const std::string choice = typedLine();
      if (choice.size() == 1 && choice[0] >= '1' && choice[0] <= '5') {
        editPlayerRow(choice[0] - '0');
        reading = false;
      } else if (choice == "6") {
        savePlayerRows();
        reading = true;
        saved = true;
      } else if (choice == "7") {
        break;
      } else if (choice == "0") {
        return;
      } else {
        reading = true;
      }
    }
  }
}

void Fendolis::showPlayerRows(bool reading) {
  const int c = playerCode;
  if (reading && loadPlayer(c)) {
    const tf::PlayerSummary& m = currentPlayer.summary;
    rowValues[1] = tf::summaryCountText(m.whiteGames);
    rowValues[2] = tf::summaryCountText(m.lastNonWhite);
    rowValues[3] = tf::summaryCountText(m.roundsCounted);
    rowValues[4] = tf::summaryCountText(m.points, tf::kSummaryPointsWidth);
    rowValues[5] = blanksForNuls(m.rating);
  }
  const tf::PlayerEntry e = entryOfCurrentPlayer();
  platform.console.cls();
  screen.showBanner();
  putAt(7, 35, "BNCPU ELO");
  putAt(8, 35, rowValues[1], 15, 9);
  put(rowValues[2], 14, 10);
  put(rowValues[3], 10, 4);
  put(rowValues[4], 11, 14);
  put(rowValues[5], 9, 15);
  screen.setColours(10, 8);
  putAt(22, 25, "CHE RIGA VUOI DUDOZODIRE ?", 15, 9);
  screen.setColours(10, 8);
  putAt(9, 25, numText(c) + " ", 12, 11);
  printBlankGap();
  put(e.surname, 15, 9);
  printBlankGap();
  put(e.firstName, 15, 12);
  screen.setColours(10, 8);
  struct Line {
    int row;
    std::string text;
    int fg, bg;
  } const lines[] = {
      {10, "RIGA 1 = COLORE BIANCO        " + rowValues[1], 11, 5},
      {11, "RIGA 2 = COLORE NERO          " + rowValues[2], 15, 9},
      {12, "RIGA 3 = COLORI OTTENUTI      " + rowValues[3], 10, 14},
      {13, "RIGA 4 = PUNTI TOTALI        " + rowValues[4], 15, 12},
      {14,
       "RIGA 5 = ELOTARVEN         " +
           platform::rightStr("    " + rowValues[5], 4),
       15, 6},
      {15, "RIGA 6 = REGISTRA SU FILE      ", 14, 9},
      {16, "RIGA 7 CAMBIO DI GIOCATORE     ", 15, 5},
      {17, "       0  TORNA AL MENU        ", 15, 11},
  };
  for (const Line& l : lines) {
    putAt(l.row, 25, l.text, l.fg, l.bg);
    screen.setColours(10, 8);
  }
}

// Asks for one row's value until normaliseRow accepts it, and changes that element of rowValues
// alone; nothing is written to the file here.
void Fendolis::editPlayerRow(int row) {
  // Indexed by the row number 1 to 5, as kRowWidths is; element 0 is a filler.
  static constexpr int kScreenRows[6] = {0, 11, 12, 13, 14, 14};
  const tf::PlayerEntry e = entryOfCurrentPlayer();
  std::string shown;
  if (row == 1) shown = rowValues[1];
  if (row == 3) shown = keptRounds;
  if (row == 4) shown = keptPoints;
  if (row == 5) shown = keptRating;
  for (;;) {
    putAt(kScreenRows[row], 2,
          numText(playerCode) + " " + padRight(e.surname, 13) + shown, 14, 9);
    const std::string typed = typedLine();
    screen.setColours(10, 8);
    std::string value;
    // Each row keeps its own width in the summary: a longer or non-numeric
    // value would shift every later value, so it is refused.
    if (normaliseRow(row, typed, value)) {
      rowValues[static_cast<size_t>(row)] = value;
      return;
    }
    showError("dare un valore di " + std::to_string(kRowWidths[row]) +
              (kRowWidths[row] == 1 ? " cifra" : " cifre"));
    // Wipes the whole line before asking again, so that the refused text does not stay behind the
    // next answer.
    putAt(kScreenRows[row], 2, platform::spaces(78));
  }
}

// The summary has no separators: its values are told apart by position, which is why each row must
// have its exact width. White games 0, latest non-white round 1, rounds 1, points 00 and rating
// 1540 join as "011001540", 1+1+1+2+4 characters.
void Fendolis::savePlayerRows() {
  // Nothing is written for a player who cannot be loaded.
  if (!loadPlayer(playerCode)) return;
  writePlayerSummary(playerCode,
                     tf::fitted(rowValues[1] + rowValues[2] + rowValues[3] +
                                    rowValues[4] + rowValues[5],
                                tf::kPlayerSummaryWidth));
}

// ---------------------------------------------------------------------------
// "MODIFICHE VARIE" item 4: withdrawal.

void Fendolis::withdrawPlayer() {
  screen.clearLines7To22();
  changeTarvenValues();
  putAt(21, 15, "DUDOZODI DATI O RITIRO DI UN GIOCATORE ? M / R ", 14);
  const std::string answer = typedLine();
  if (answer != "R" && answer != "r") {
    screen.clearLines7To22();
    return;
  }
  screen.clearLines7To22();
  putAt(22, 18, "Ritiro di un giocatore (Ss/Altro tasto = ANNULLA) ?", 15, 9);
  screen.setColours(10, 8);
  const std::string sure = typedLine();
  if (sure != "S" && sure != "s") return;
  for (;;) {
    putAt(20, 2, platform::spaces(78));
    putAt(20, 20, "DIGITARE CODICE GIOCATORE (0=ESCE):");
    askPlayerCode(2056, "", -tf::playerNumberWidth(group.playerCount()));
    const int c = intOf(screen.editor.resultText());
    if (c == 0) return;
    if (!loadPlayer(c)) return;
    const tf::PlayerEntry e = entryOfCurrentPlayer();
    putAt(20, 2, platform::spaces(78));
    putAt(20, 18, " GIOCATORE CHIAMATO ", 15, 12);
    put(e.surname + "   ", 14, 9);
    put(e.firstName, 11, 6);
    screen.prompts.askConfirm();
    if (screen.prompts.yesAnswer() == 0) continue;
    // A player with no board in the round has no result to judge him by,
    // unless he rests there as a mixed group's first round rests him.
    const tf::BoardSearch found = group.findPlayerBoard(c);
    const bool resting =
        found.board == 0 && restsOffTheBoards(c, roundBoards());
    if (found.board == 0 && !resting) {
      showError("* GIOCATORE " + std::to_string(c) +
                " SENZA DAMIERA NEL TURNO " +
                std::to_string(group.currentRound()) + " - CONTROLLARE!! *");
      return;
    }
    if (!resting && found.result == '-') {
      putAt(20, 18, platform::spaces(78));
      putAt(20, 5, " Immettere risultato del giocatore " + numText(c), 15, 12);
      screen.waitKey();
      return;
    }
    if (!markPlayerWithdrawn(c)) {
      showError("* RITIRO NON REGISTRATO - NESSUN TURNO DOPO IL " +
                std::to_string(group.currentRound()) + " *");
    }
    return;
  }
}

bool Fendolis::markPlayerWithdrawn(int c) {
  const int next = group.currentRound() + 1;
  if (next > tf::kMaxRounds) return false;  // no slot after the ninth
  if (!loadPlayer(c)) return false;
  return group.writeSlot(
      c, next, {tf::kWithdrawnId, tf::kWithdrawnColour, tf::kUnknownPoints});
}

}  // namespace corrections
