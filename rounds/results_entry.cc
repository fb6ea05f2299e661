// The results of a round, player by player, their change, and the
// correction of an earlier round.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "screen_input/common_text.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"
#include "tournament_files/board_results.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

using platform::cp437;
using platform::intOf;
using platform::spaces;

namespace tf = tournament_files;

// Refreshes resultsCounter from the round header as well as drawing the row; enterResults()
// compares the counter right after this call to decide whether the round is complete. The
// comparison uses the stored counter, while the pairs listed come from the boards' own results.
void Calmiret::listMissingResults() {
  resultsCounter = readResultsCounter();
  std::string line;
  if (resultsCounter != group.boards()) {
    line = "GIOC.:";
    for (int b = 1; b <= group.boards(); ++b) {
      std::optional<tf::BoardRecord> board = group.readBoardOfRound(b);
      if (board && board->result == tf::kNoResult) {
        line += tf::boardIdText(board->white) + tf::boardIdText(board->black) +
                cp437("■");
      }
    }
  } else {
    line = "Tutti i risultati SONO ASSEGNATI !!";
  }
  // Blanked first, so that a list grown shorter leaves no pairs of the longer one behind.
  putAt(21, 2, spaces(78));
  // The list stays on its row: a longer one is cut at the screen's edge.
  putAt(21, 1, line.substr(0, 80), 15);
  screen.setColours(7, 0);
}

void Calmiret::showBoardListHeading() {
  // listRow is the last row used, and showBoardLine() raises it before drawing, so the first board
  // lands on row 3.
  listRow = 2;
  putAt(1, 2, "SCAC.", 10);
  put(" Po.", 14);
  put("   GIOCATORE  BIANCO ", 15);
  put("  Ris.        ", 12);
  put("Pos.", 11);
  put("    GIOCATORE  NERO  ", 12);
  put("    Ris. ", 11);
  putAt(2, 2, screen_input::kRule79, 15, 12);
  screen.setColours(7, 0);
}

void Calmiret::showBoardLine(const BoardLine& line) {
  ++listRow;
  // The lines use rows 3 to 18. Clearing the screen also wipes the list of missing results on row
  // 21, so it is drawn again with the heading. The heading sets listRow to 2, hence the 3 for the
  // line about to be shown.
  if (listRow > 18) {
    screen.setColours(7, 0);
    platform.console.cls();
    showBoardListHeading();
    listMissingResults();
    listRow = 3;
  }
  putAt(listRow, 4, line.column[1] + " ", 15);
  put(line.column[2] + " ", 14, 6);
  put(" " + line.column[3], 15);
  put(line.column[4], 14, 9);
  put(spaces(8), 10, 8);
  put(line.column[5] + " ", 14, 6);
  put(" ", 10, 8);
  put(line.column[6] + line.column[7] + " ", 15, 9);
  screen.setColours(7, 0);
}

// Each pass handles one player. Replacing a result takes two: with 5 boards complete, the first
// pass clears the called player's board (counter 4) and leaves modifyFlag and pendingFlag set; the
// second keeps calledPlayer without asking, takes the new points (counter 5), and the next check
// ends the loop. A 0 or Esc at the player question ends it earlier, with boards still open.
void Calmiret::enterResults() {
  if (!startResultsEntry()) return;
  for (;;) {
    listMissingResults();
    if (resultsCounter == group.boards() && !modifyFlag) return;
    const bool same_player = modifyFlag && pendingFlag;
    if (same_player) {
      pendingFlag = false;
    } else {
      savedResult = 0;
      if (!askCalledPlayer()) return;
    }
    confirmCalledPlayerBoard(same_player);
  }
}

bool Calmiret::startResultsEntry() {
  const tf::RoundHeaderRecord header =
      group.readHeader(group.headerRecord()).value_or(tf::RoundHeaderRecord{});
  resultsCounter = tf::numberOrZero(header.counter);
  // The mark is set by markRoundPrinted(); while it reads as 0 no result can be entered.
  if (intOf(header.mark) == 0) {
    showError("* NON e'stata eseguita la STAMPA TURNO!! *");
    return false;
  }
  modifyFlag = false;
  pendingFlag = false;
  savedResult = 0;
  screen.setColours(7, 0);
  platform.console.cls();
  showBoardListHeading();
  listMissingResults();
  if (resultsCounter == group.boards()) {
    putAt(22, 25, "VUOI DUDOZODIRE QUALCHE RISULTATO ?", 12);
    screen.prompts.askYesNo();
    if (screen.prompts.yesAnswer() != -1) return false;
    // Without this flag enterResults() would return at once, since the counter already equals the
    // number of boards.
    modifyFlag = true;
  }
  return true;
}

void Calmiret::confirmCalledPlayerBoard(bool same_player) {
  // The called player must have a game on a board of this round.
  const tf::BoardSearch found = group.findPlayerBoard(calledPlayer);
  const bool playable = found.board != 0 && group.isPlayerId(calledPlayer) &&
                        found.result != tf::kNoGame;
  // A board marked as no game counts as having a result but cannot be called up here. Resetting
  // the flags means that a complete round ends after the message, while an incomplete one asks for
  // another player.
  if (!playable) {
    pendingFlag = false;
    modifyFlag = false;
    savedResult = 0;
    showError("* IL GIOCATORE N°" + platform::numText(calledPlayer) +
              " NON HA DAMIERA IN QUESTO TURNO *");
    return;
  }
  const int board = found.board;
  const char stored = found.result;
  showCalledPlayer();

  // On the second pass of a change the board has already been cleared, so the line shows the
  // result kept in savedResult; 0 there means none is kept.
  const char shown = (same_player && savedResult != 0) ? savedResult : stored;
  // Used up here; inputPlayerResult() sets it again when it clears a result. Declining the player
  // of a complete round therefore ends the entry.
  modifyFlag = false;
  BoardLine line =
      formatBoardLine(readBoardLineSides(board, calledPlayer), shown);
  showBoardLine(line);
  screen.prompts.askConfirm();
  // The next line of the list takes the place of this one.
  --listRow;
  if (screen.prompts.yesAnswer() == -1) {
    inputPlayerResult();
  } else {
    screen.clearLines20To22();
  }
}

bool Calmiret::askCalledPlayer() {
  putAt(20, 2, spaces(78));
  putAt(20, 2, cp437("TURNO N° "), 14, 9);
  put(" ", 10, 8);
  put(currentRoundDigit() + " DI " + tournament.category().totalRounds, 15, 13);
  putAt(20, 59, "CATEGORIA " + tournament.category().groupName, 15, 12);
  putAt(20, 20, "DIGITARE CODICE GIOCATORE (0=ESCE):", 15, 9);
  screen.setColours(7, 0);
  // Two digits as always; a group of a hundred players or more needs a
  // third to call its last players.
  screen_input::editFieldWith(
      screen, {2056, group.playerCount() >= 100 ? -3 : -2, 6, "", "",
               "0," + platform::trim(tournament.category().playerCount), 0});
  // Tells enterResults() that a player has been called, so that he can be kept for a second pass
  // if his result is cleared.
  pendingFlag = true;
  if (screen.editor.escFlag() == -1 || intOf(screen.editor.resultText()) == 0)
    return false;
  calledPlayer = intOf(screen.editor.resultText());
  return true;
}

void Calmiret::showCalledPlayer() {
  readEntryOfPlayer(calledPlayer);
  putAt(20, 2, spaces(78));
  putAt(20, 5, " GIOCATORE CHIAMATO ", 15, 9);
  put(" ", 10, 8);
  put(tournament.entry().surname + "  ", 15, 14);
  put(" ", 10, 8);
  put(tournament.entry().firstName, 15, 12);
  screen.setColours(7, 0);
}

// Works in one of two ways, by the state of the board: without a game result it takes the player's
// points and stores them; with one it offers to clear it and leaves the new entry to the next pass
// of enterResults().
void Calmiret::inputPlayerResult() {
  const tf::BoardSearch found = group.findPlayerBoard(calledPlayer);
  const int board = found.board;
  const int board_record = found.lastRecord;
  const char result = found.result;
  if (board == 0) return;
  if (!tf::isGameResult(result)) {
    std::optional<tf::PlayerAtRound> player =
        group.readPlayerRecord(calledPlayer);
    const int opponent = player ? player->opponentId : 0;
    // Stays -1 when Esc is pressed or no opponent is found, and the range check below then stores
    // nothing.
    int points = -1;
    if (group.isPlayerId(opponent)) {
      readEntryOfPlayer(calledPlayer);
      putAt(20, 2, spaces(78));
      putAt(20, 6, "IMMETTERE IL RISULTATO ", 10, 12);
      put(" del GIOCATORE ", 14, 9);
      put(" ", 10, 8);
      put(platform::numText(calledPlayer), 15, 10);
      put(" ", 10, 8);
      put(tournament.entry().surname + tournament.entry().firstName, 15, 9);
      screen.setColours(7, 0);
      screen_input::editFieldWith(screen, {2075, -1, 6, "", "", "0,2", 0});
      if (screen.editor.escFlag() != -1)
        points = intOf(screen.editor.resultText());
    } else if (opponent > group.playerCount()) {
      // A rest: the Swiss bye is a win, the other systems' rest scores 0.
      points = tournament.category().systemLetter == "S" ? 2 : 0;
    }
    if (points >= 0 && points <= 2) {
      const BoardLineSides sides = readBoardLineSides(board, calledPlayer);
      // Shows the typed points for confirmation before anything is written. It reuses the row that
      // confirmCalledPlayerBoard() gave back, and a refusal gives it back once more.
      showBoardLine(formatBoardLine(sides, '-', points));
      screen.prompts.askConfirm();
      if (screen.prompts.yesAnswer() == -1) {
        savedResult = 0;
        // The points belong to the called player but the board holds one result for both sides, so
        // his colour decides: 2 points are a win for White or for Black. If he could not be read,
        // the board stays without a result.
        storeBoardResult(board_record, sides.playerRead
                                           ? tf::resultFromPlayerPoints(
                                                 points, sides.playerIsBlack)
                                           : tf::kNoResult);
      } else {
        --listRow;
      }
    }
    screen.clearLines20To22();
    return;
  }
  showError("RISULTATO GIA' ASSEGNATO !!");
  screen.prompts.askYesNo(
      cp437("VUOI DUDOZODIRE IL RISULTATO DEL GIOCATORE N°") +
      platform::numText(calledPlayer) + " !!");
  if (screen.prompts.yesAnswer() != -1) return;
  // Must be kept before the board is cleared, because the next pass shows it. The clearing is
  // written at once: if no new result follows, the board is listed as missing.
  savedResult = result;
  if (std::optional<tf::BoardRecord> cleared = group.readBoard(board_record)) {
    cleared->result = tf::kNoResult;
    group.writeBoard(board_record, *cleared);
  }
  modifyFlag = true;
  writeResultsCounter(countBoardsWithResult());
}

void Calmiret::storeBoardResult(int boardRecord, char result) {
  std::optional<tf::BoardRecord> board = group.readBoard(boardRecord);
  if (!board) return;
  board->result = result;
  group.writeBoard(boardRecord, *board);
  // The counter counts the boards that hold a result: a board that already
  // had one is not counted twice, and boards changed by hand in the
  // corrections program (which leaves the counter alone) are counted as
  // they stand, so the round can be closed once every board has its result.
  writeResultsCounter(countBoardsWithResult());
}

void Calmiret::correctPreviousRound() {
  screen.clearLines7To22();
  putAt(22, 30, "C", 15);
  put(" = CORREZIONE", 10);
  put(" ");
  put("0 ", 14);
  put("=MENU", 15);
  screen.setColours(7, 0);
  if (screen.prompts.readTypedLine() == "0") return;

  screen.clearLines7To22();
  putAt(21, 10, "I TURNI SONO " + tournament.category().totalRounds + " ", 14);
  put(" DISPUTATI " + currentRoundDigit() + " ", 14);
  put(" CHE TURNO SI DEVE DUDOZODIRE", 15);
  screen.setColours(7, 0);
  const std::string typed = screen.prompts.readTypedLine();
  const int current = intOf(currentRoundDigit());
  const int round = intOf(typed);
  // Text that gives no number reads as 0 and is refused with the rest. This return comes before
  // setRound(), so the group is still on its current round.
  if (round < 1 || round > current || round > tf::kMaxRounds) {
    showError("* TURNO " + platform::toUtf8(platform::trim(typed)) +
              " NON VALIDO: DA 1 A " + std::to_string(current) + " !! *");
    return;
  }
  // From here until the last line the entry and the posting work on the chosen round.
  setRound(round);

  screen.clearLines20To22();
  putAt(22, 30, "VUOI CONTROLLARE I PUNTEGGI ", 14);
  screen.setColours(7, 0);
  screen.prompts.askYesNo();
  if (screen.prompts.yesAnswer() == -1) printRoundSheet();

  enterResults();
  // The summaries the closings counted must keep agreeing with the slots
  // the correction changes: after the last round no closing follows.
  const std::vector<std::string> before = group.playerRecords();
  // The copy in `before` has to be taken ahead of this posting, which changes the players' slots;
  // the recount compares the two states to find what the correction altered.
  postRoundResults();
  group.recountCorrectedSummaries(before, current);

  // Back to the group's current round for every other item.
  setRound(current);
}

}  // namespace rounds
