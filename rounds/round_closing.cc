// Closing a round: the results posted into the players' round entries, the
// summaries recomputed, the round marked elaborated; then the end of the
// tournament, or the next round from the pairing programs or from the
// all-play-all schedule.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/prints.h"
#include "screen_input/screen.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/board_results.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_file_check.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/pairing_status.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

using platform::cp437;
using platform::intOf;

namespace tf = tournament_files;

void Calmiret::elaborateNextRound() {
  postingFlag = true;
  if (!roundReadyToClose()) return;
  if (!nextRoundMayBeMadeAgain()) return;
  if (postingFlag) postRoundResults();
  recomputeTotals();

  if (group.currentRound() >= totalRounds()) {
    // "TORNEO CONCLUSO !!", the rating run and the closing prints on
    // request; no hand-off, the group's round stays.
    runTournamentEnd(*this);
    return;
  }
  markHandOffRound();
  if (tournament.category().systemLetter == "I") {
    nextItalianRound();
    return;
  }
  pairNextRound();
}

bool Calmiret::roundReadyToClose() {
  // A player or round file cut short would post its missing records as
  // players and grow again, a damaged player record would be posted as a
  // player: nothing is posted from either.
  const std::string fault = tournament_files::untrustedGroupFileMessage(
      group, group.playerCount(), group.headerRecord() + group.boards());
  if (!fault.empty()) {
    showError(platform::toUtf8(fault));
    return false;
  }
  tf::RoundHeaderRecord header =
      tf::splitRoundHeader(group.readRoundRecord(group.headerRecord()));
  const int counter = tf::numberOrZero(header.counter);
  if (header.state == tf::kRoundClosed) {
    putAt(22, 15, "IL TURNO E'GIA ELABORATO!!", 10);
    put(" ELABORARE di nuovo ? ", 15);
    screen.setColours(7, 0);
    screen.prompts.askYesNo();
    if (screen.prompts.yesAnswer() != -1) postingFlag = false;
  }
  // Every board must hold a result: the counter alone can be wrong after a
  // board was changed by hand.
  bool open_board = group.headerRecord() < 1;
  for (int b = 1; b <= group.boards() && !open_board; ++b) {
    std::optional<tf::BoardRecord> board = group.readBoardOfRound(b);
    if (!board || board->result == tf::kNoResult) open_board = true;
  }
  if (counter != group.boards() || open_board) {
    showError("COMPLETARE INSERIMENTO RISULTATI TURNO:" +
              platform::numText(group.currentRound()));
    return false;
  }
  return true;
}

bool Calmiret::nextRoundMayBeMadeAgain() {
  if (group.currentRound() < 1 || group.currentRound() >= totalRounds() ||
      group.currentRound() >= tf::kMaxRounds)
    return true;
  // A round closed again after the group was set back to it: the next round
  // may already be played, and pairing it again (or posting the schedule's
  // round into the players) would lose its results and the totals with
  // them. The bye board's preset is no game of the arbiter's.
  const int next_header =
      tf::roundHeaderRecord(group.currentRound() + 1, group.boards());
  bool played = false;
  for (int b = 1; b <= group.boards() && !played; ++b) {
    std::optional<tf::BoardRecord> board = group.readBoard(next_header + b);
    played = board && group.isPlayerId(board->white) &&
             group.isPlayerId(board->black) && tf::isGameResult(board->result);
  }
  if (!played) return true;
  const std::string next = std::to_string(group.currentRound() + 1);
  screen.clearLines20To22();
  putAt(21, 15, "IL TURNO " + next + " HA GIA' RISULTATI !!", 14);
  putAt(22, 15, "RIABBINARE IL TURNO " + next + " ? (risultati persi) S/N ",
        15);
  screen.setColours(10, 8);
  const std::string answer = screen.prompts.readTypedLine();
  screen.clearLines20To22();
  return answer == "S" || answer == "s";
}

void Calmiret::markHandOffRound() {
  tournament.closeAppoggio();
  tournament.openAppoggio();
  const std::string remembered = currentRoundDigit();
  if (group.currentRound() < intOf(remembered)) {
    // The round closed again lies before the group's current round: the
    // group goes back to it, and the pairing makes the round after it.
    screen.clearLines7To22();
    putAt(20, 26, "  DUDOZODI TURNI GIOCATORI", 10, 6);
    putAt(21, 27,
          " TURNO DISPUTATO " + remembered + " DI " +
              tournament.category().totalRounds,
          14, 9);
    screen.setColours(10, 8);
    screen.clearLines20To22();
    writeCurrentRound(group.currentRound());
    // The program goes on showing the round the group stood at until the
    // next round is made.
    rememberedRound_ = remembered;
  }
  tournament.writeHandOff(tournament.categoryRecordNumber(),
                          group.currentRound());
  tournament.closeAppoggio();
}

void Calmiret::pairNextRound() {
  const int status = platform.runChild(
      tournament.category().systemLetter == "M" ? "pelvitra" : "grisalve");
  tournament.openAppoggio();
  // The group's round is the one its data record holds after the pairing:
  // a declined or failed pairing leaves it where it was.
  if (tournament.readCategoryRecord(tournament.categoryRecordNumber()))
    rememberedRound_.clear();
  setRound(intOf(currentRoundDigit()));
  // 1 declined, 2 nothing paired (the program said why); anything else is
  // a pairing program that failed or could not start.
  if (status == tournament_files::pairing_status::kDeclined ||
      status == tournament_files::pairing_status::kNothingPaired) {
    showError("* TURNO SUCCESSIVO NON CONFERMATO - CONTROLLARE !! *");
  } else if (status != tournament_files::pairing_status::kConfirmed) {
    showError("* ABBINAMENTO NON ESEGUITO (ERRORE) - CONTROLLARE !! *");
  }
}

void Calmiret::writeCurrentRound(int round) {
  if (!tournament.isDataFileOpen() || round < 1 || round > tf::kMaxRounds)
    return;
  const std::string& rounds = tournament.category().totalRounds;
  const char rounds_digit = rounds.empty() ? ' ' : rounds[0];
  const char current = static_cast<char>('0' + round % 10);
  tournament.setGroupRounds(tournament.categoryRecordNumber(), rounds_digit,
                            current);
  rememberedRound_.clear();
}

void Calmiret::postRoundResults() {
  for (int b = 1; b <= group.boards(); ++b) {
    if (std::optional<tf::BoardRecord> board = group.readBoardOfRound(b))
      group.postResult(group.currentRound(), *board);
  }
}

void Calmiret::recomputeTotals(bool markElaborated) {
  const int last = std::min(std::max(group.currentRound(), 0), tf::kMaxRounds);
  for (int k = 1; k <= group.playerCount(); ++k) group.recountSummary(k, last);
  if (markElaborated)
    group.setRoundState(group.headerRecord(), tf::kRoundClosed);
}

void Calmiret::nextItalianRound() {
  setRound(group.currentRound() + 1);
  for (int b = 1; b <= group.boards(); ++b) {
    group.setWhiteOpponent(b);
    group.setBlackOpponent(b);
  }
  showRoundList();
  screen.prompts.askConfirm();
  if (screen.prompts.yesAnswer() == -1) {
    writeCurrentRound(group.currentRound());
  } else {
    group.setRoundState(group.headerRecord(), tf::kRoundOpen);
    setRound(group.currentRound() - 1);
  }
}

}  // namespace rounds
