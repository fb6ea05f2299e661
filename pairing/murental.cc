#include "pairing/murental.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text.h"
#include "screen_input/style.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_file_check.h"
#include "tournament_files/group_format.h"
#include "tournament_files/tournament_code.h"

namespace pairing {
namespace tf_ns = tournament_files;

int runMurental(platform::Platform& platform) {
  Murental program(platform);
  return program.startFirstRoundProgram();
}

Murental::Murental(platform::Platform& platform)
    : program_frame::ProgramFrame(platform, screen_input::kMurentalStyle) {}

int Murental::startFirstRoundProgram() {
  platform.console.cls();
  runMixedFirstRound();
  return faultMessage_.empty() ? 0 : 2;
}

void Murental::runMixedFirstRound() {
  screen.initCommonConstants();
  group.closeCategoryFiles();
  tournament.closeAll();
  tournament.openAppoggio();
  scanMixedCategories();
  group.closeCategoryFiles();
  tournament.closeAll();
  if (!faultMessage_.empty()) {
    // The round program redraws its screen at once: the arbiter must have
    // read which file is short before it does.
    screen.prompts.showCentredMessage(faultMessage_, 24, true);
  }
}

void Murental::scanMixedCategories() {
  // No open tournament (blanks, or the NULs of a new "APPOGGIO"): nothing is
  // opened or written.
  if (!tournament.readCurrentTournament()) return;
  tournament.closeAppoggio();
  // The data file and a group's files are opened, never made.
  faultMessage_ = tf_ns::missingFileMessage(
      platform.files, {tf_ns::tournamentFileName(tf_ns::kDataFilePrefix,
                                                 tournament.tournamentCode())});
  if (!faultMessage_.empty() || !tournament.openDataFile()) return;
  for (int record = tf_ns::kFirstCategoryRecord;
       record <= tf_ns::kLastCategoryRecord; ++record) {
    if (!tournament.readCategoryRecord(record))
      continue;  // free slot or damaged prefix
    if (tournament.category().systemLetter != "M") continue;
    prepareMixedCategory();
  }
}

bool Murental::prepareMixedCategory() {
  if (!group.openCategoryFiles(tournament.category().CategoryPrefix,
                               tournament.tournamentCode())) {
    if (faultMessage_.empty())
      faultMessage_ = tf_ns::missingGroupFileMessage(group);
    return false;
  }
  bool odd = tournament.category().oddFlag == "1";
  if (!group.setGroupSize(platform::intOf(tournament.category().playerCount),
                          odd))
    return false;
  // Only a group still at its first round is prepared: the count goes into
  // record 1, which is round 1's header only then.
  if (platform::intOf(tournament.category().currentRound) != 1 ||
      !group.setCurrentRound(1))
    return false;
  // A count and odd flag that leave no board at all (one player marked
  // even) describe no first round: nothing of it may be rewritten.
  if (group.boards() < 1) return false;
  // Every player's record, sound, and round 1 whole, or nothing of the
  // group is touched.
  const std::string fault = tournament_files::untrustedGroupFileMessage(
      group, group.playerCount(), group.headerRecord() + group.boards());
  if (!fault.empty()) {
    if (faultMessage_.empty()) faultMessage_ = fault;
    return false;
  }
  // An even rounds digit keeps the whole part; the bye board is never kept.
  const int R = platform::intOf(tournament.category().totalRounds);
  K = std::clamp((R - 1) / 2, 0, group.boards() - 1);

  std::optional<tf_ns::RoundHeaderRecord> header = group.readHeader(1);
  if (!header || header->state == tf_ns::kMixedPrepared ||
      header->state == tf_ns::kRoundClosed)
    return false;
  if (!firstRoundIdsValid()) return false;
  // The mark goes on the file before any board or player changes, so a
  // preparation stopped half-way is never run a second time.
  group.setRoundState(1, tf_ns::kMixedPrepared);
  splitFirstRoundBoards();
  return true;
}

bool Murental::firstRoundIdsValid() {
  for (int b = 1; b <= group.boards(); ++b) {
    std::optional<tf_ns::BoardRecord> board = group.readBoardOfRound(b);
    if (!board || !tf_ns::hasWrittenIds(
                      group.readRoundRecord(group.boardRecordOfRound(b))))
      return false;
    if (!group.isBoardId(board->white) || !group.isBoardId(board->black))
      return false;
  }
  return true;
}

void Murental::splitFirstRoundBoards() {
  for (int b = 1; b <= K; ++b) {
    group.setWhiteEntry(b);
    group.setBlackEntry(b);
  }
  int rested = 0;
  for (int b = K + 1; b <= group.boards(); ++b) {
    int record = group.boardRecordOfRound(b);
    std::optional<tf_ns::BoardRecord> board_record = group.readBoard(record);
    if (!board_record) continue;
    const int white = board_record->white;
    const int black = board_record->black;
    if (white != group.byeId()) setRestSlot(white);
    if (black != group.byeId()) setRestSlot(black);
    group.writeBoard(record,
                     {tf_ns::kBlankField, tf_ns::kBlankField, tf_ns::kNoGame});
    ++rested;
  }
  if (std::optional<tf_ns::RoundHeaderRecord> header =
          group.readHeader(group.headerRecord())) {
    header->counter = rested;
    group.writeHeader(group.headerRecord(), *header);
  }
}

bool Murental::setRestSlot(int id) {
  std::optional<tf_ns::TournamentPlayerRecord> player = group.readPlayer(id);
  if (!player) return false;
  tf_ns::PlayerSummary summary = tf_ns::splitPlayerSummary(player->summary);
  summary.whiteGames = 1;
  summary.lastNonWhite = 0;
  return group.writeSlot(id, group.currentRound(),
                         {group.byeId(), tf_ns::kBlack, '0'},
                         tf_ns::packPlayerSummary(summary));
}

}  // namespace pairing
