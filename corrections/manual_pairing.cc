// The manual pairing of the current round: the board sheet, the walk through
// every board with a new white, black and result, and the posting of all the
// round's boards into the players' slots of that round.
#include <optional>
#include <string>
#include <vector>

#include "corrections/fendolis.h"
#include "platform/text.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"
#include "tournament_files/board_results.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/player_numbers.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::intOf;
using platform::numText;
using platform::padLeft;
using platform::rightStr;

namespace tf = tournament_files;

void Fendolis::manualPairing() {
  // The walk works on a copy of the round's boards: the file keeps the
  // round as it was until the new boards hold every player once.
  pairingBoards = roundBoards();
  for (;;) {
    clearWorkArea();
    sheetRow = 7;
    showBoardSheet();
    putAt(20, 10, "Digitare Numero Damiera PER DUDOZODIRE (0=ESCE):", 10);
    screen_input::editFieldWith(
        screen, {2057, -2, 6, "", "",
                 "0," + rightStr("  " + numText(group.boards()), 3), 0});
    const int board = intOf(screen.editor.resultText());
    if (screen.editor.escFlag() != 0 || board == 0) return;
    editBoardPairing();
    const std::string refusal = pairingRefusal();
    if (refusal.empty()) break;
    showError(refusal);
  }
  for (int b = 1; b <= group.boards(); ++b) {
    const int record = group.boardRecordOfRound(b);
    const std::string& board = pairingBoards[static_cast<size_t>(b - 1)];
    if (board != group.readRoundRecord(record)) {
      group.writeRoundRecord(record, board);
    }
  }
  // The summaries the closings counted must keep agreeing with the slots
  // the new boards change: after the last round no closing follows.
  const std::vector<std::string> before = group.playerRecords();
  postBoardResults();
  group.recountCorrectedSummaries(before, group.currentRound());
}

std::string Fendolis::pairingRefusal() {
  std::vector<int> boardsOf(static_cast<size_t>(group.playerCount()) + 1, 0);
  for (const std::string& record : pairingBoards) {
    const tf::BoardRecord board = tf::splitBoardRecord(record);
    for (const int player : {board.white, board.black}) {
      if (group.isPlayerId(player)) ++boardsOf[static_cast<size_t>(player)];
    }
  }
  auto named = [&](int id) {
    loadPlayer(id);
    return "* GIOCATORE " + std::to_string(id) + " " +
           platform::trimRight(entryOfCurrentPlayer().surname);
  };
  for (int id = 1; id <= group.playerCount(); ++id) {
    if (boardsOf[static_cast<size_t>(id)] > 1) {
      return named(id) + " ABBINATO PIU' VOLTE - CONTROLLARE!! *";
    }
  }
  for (int id = 1; id <= group.playerCount(); ++id) {
    if (boardsOf[static_cast<size_t>(id)] != 0) continue;
    if (restsOffTheBoards(id, pairingBoards)) continue;
    return named(id) + " SENZA DAMIERA - CONTROLLARE!! *";
  }
  return "";
}

bool Fendolis::restsOffTheBoards(int id,
                                 const std::vector<std::string>& boards) {
  // The first round of a mixed group leaves its resting players on no
  // board ("=" boards), their slots naming the bye id.
  bool noGame = false;
  for (const std::string& record : boards) {
    if (tf::splitBoardRecord(record).result == tf::kNoGame) noGame = true;
  }
  return noGame && loadPlayer(id) &&
         tf::slotOpponentId(tf::splitRoundSlot(tf::slotOfRound(
             currentPlayer.record.slots, group.currentRound()))) ==
             group.byeId();
}

std::vector<std::string> Fendolis::roundBoards() {
  std::vector<std::string> boards;
  for (int b = 1; b <= group.boards(); ++b) {
    boards.push_back(group.readRoundRecord(group.boardRecordOfRound(b)));
  }
  return boards;
}

void Fendolis::readBoardForSheet(int b) {
  boardText.clear();
  whiteIdText.clear();
  blackIdText.clear();
  whiteSurname.clear();
  whiteName.clear();
  blackSurname.clear();
  blackName.clear();
  resultCode.clear();
  resultText.clear();
  sheetWhiteId = 0;
  sheetBlackId = 0;
  if (b < 1 || b > static_cast<int>(pairingBoards.size())) return;
  const tf::BoardRecord board =
      tf::splitBoardRecord(pairingBoards[static_cast<size_t>(b - 1)]);
  sheetWhiteId = tf::numberOrZero(board.white);
  sheetBlackId = tf::numberOrZero(board.black);
  resultCode = std::string(1, board.result);
  if (resultCode == "1") {
    resultText = "2---0";
  } else if (resultCode == "X") {
    resultText = "1---1";
  } else if (resultCode == "2") {
    resultText = "0---2";
  } else {
    resultText = resultCode;
  }
  whiteIdText = tf::playerNumberText(sheetWhiteId) + " ";
  blackIdText = tf::playerNumberText(sheetBlackId) + " ";
  auto names = [&](int id, std::string& surname, std::string& name) {
    if (id == group.byeId()) {
      surname = " R I P O S A  ";
      name = "........";
    } else if (group.isPlayerId(id) && loadPlayer(id)) {
      const tf::PlayerEntry e = entryOfCurrentPlayer();
      surname = e.surname;
      name = e.firstName;
    }
  };
  names(sheetWhiteId, whiteSurname, whiteName);
  names(sheetBlackId, blackSurname, blackName);
  if (sheetBlackId != group.byeId()) {
    blackSurname += " ";
    blackName += " ";
  }
}

void Fendolis::showResultKeys(std::string_view unassigned) {
  putAt(22, 4, "PER IL RISULTATO AL BIANCO SCRIVERE 1", 14, 9);
  printBlankGap();
  put("AL NERO 2", 14, 6);
  printBlankGap();
  put("PARI X", 10, 14);
  printBlankGap();
  put(unassigned, 10, 9);
}

void Fendolis::showBoardSheet() {
  showResultKeys("SE NON ASSEGNATO -");
  screen.setColours(10, 8);
  showProgramLine(21);
  screen.setColours(10, 8);
  putAt(7, 2,
        "DAM.POS.  COGNOME DEL BIANCO     RISULTATO POS.   COGNOME DEL NERO"
        "       RIS.");
  for (int b = 1; b <= group.boards(); ++b) {
    if (sheetRow > 18) {
      waitForEnter();
      sheetRow = 7;
    }
    readBoardForSheet(b);
    boardText = rightStr(numText(b), 2) + ")";
    const int row = sheetRow + 1;
    putAt(row, 1, platform::cp437("║"), 15);
    put(boardText, 14);
    put(whiteIdText, 12);
    // An id of three digits (player 100, the bye of a group of 99) takes
    // its third column from the blanks after the white names, or from the
    // blank after the black surname.
    put(whiteSurname + whiteName + tf::afterPlayerNumber(sheetWhiteId, "    "),
        15);
    put(rightStr(platform::spaces(6) + resultText, 6) + " ", 11);
    put(blackIdText, 12);
    put(tf::narrowedForPlayerNumber(sheetBlackId, blackSurname) + blackName,
        10);
    put(resultCode, 11);
    ++sheetRow;
  }
}

std::string Fendolis::inputBoardField(int x) {
  const int row = sheetRow + 1;
  for (;;) {
    putAt(row, x, "  ", 12, 14);
    screen.setColours(10, 8);
    platform.console.locate(row, x);
    const std::string line = screen.prompts.readTypedLine(false);
    if (x == 64) {
      if (!line.empty() && std::string("1X2-").find(line) != std::string::npos)
        return line;
    } else {
      // A whole id of the group; decimals would be cut to another player.
      const double value = platform::valOf(line);
      if (value >= 0 && value <= group.playerCount() &&
          value == static_cast<int>(value))
        return line;
    }
  }
}

void Fendolis::editBoardPairing() {
  clearWorkArea();
  sheetRow = 7;
  for (int b = 1; b <= group.boards(); ++b) {
    if (sheetRow > 18) {
      waitForEnter();
      sheetRow = 7;
    }
    readBoardForSheet(b);
    boardText = rightStr(numText(b), 2) + ") ";
    putAt(sheetRow, 3,
          boardText + "B. " + whiteIdText +
              tf::afterPlayerNumber(sheetWhiteId, "  N. ") + blackIdText +
              tf::afterPlayerNumber(sheetBlackId, " R. ") + resultCode);
    showProgramLine(21);
    screen.setColours(10, 8);
    // This copy of the legend has always ended with a blank.
    showResultKeys("SE NON ASSEGNATO - ");
    screen.setColours(10, 8);
    screen.prompts.askConfirm();
    if (screen.prompts.yesAnswer() != 0) {
      putAt(sheetRow, 38, "NUOVO ABBINAMENTO", 15, 9);
      screen.setColours(10, 8);
      putAt(sheetRow, 56, whiteIdText);
      putAt(sheetRow, 60, blackIdText);
      putAt(sheetRow, 64, resultCode);
      int white = sheetWhiteId;
      int black = sheetBlackId;
      const int newWhite = intOf(inputBoardField(56));
      if (newWhite != 0) white = newWhite;
      const int newBlack = intOf(inputBoardField(60));
      if (newBlack != 0) black = newBlack;
      const std::string result = inputBoardField(64);
      screen.prompts.askConfirm();
      if (screen.prompts.yesAnswer() != 0) {
        pairingBoards[static_cast<size_t>(b - 1)] = tf::buildBoardRecord(
            {white, black, result.empty() ? tf::kNoResult : result[0]});
      }
    }
    ++sheetRow;
  }
  clearWorkArea();
  sheetRow = 7;
  showBoardSheet();
  waitForEnter();
}

void Fendolis::postBoardResults() {
  for (int b = 1; b <= group.boards(); ++b) {
    std::optional<tf::BoardRecord> board = group.readBoardOfRound(b);
    if (!board) continue;
    // "=" (no game) and any code the boards should not hold: the board is
    // not posted, so no slot takes a result nobody entered.
    if (!tf::isGameResult(board->result) && board->result != tf::kNoResult)
      continue;
    const tf::PostedSlots slots = tf::postedSlots(*board);
    auto post = [&](int id, const tf::RoundSlot& slot) {
      if (!group.isPlayerId(id) || !loadPlayer(id)) return;
      group.writeSlot(id, group.currentRound(), slot);
    };
    post(board->white, slots.white);
    post(board->black, slots.black);
  }
}

}  // namespace corrections
