#include "tournament_files/group_files.h"

#include "platform/text.h"
#include "tournament_files/board_results.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"
#include "tournament_files/tournament_files.h"

namespace tournament_files {

GroupFiles::GroupFiles(platform::WorkDir& dir) : dir_(dir) {}

GroupFiles::~GroupFiles() = default;

bool GroupFiles::openCategoryFiles(std::string_view prefix,
                                   std::string_view code) {
  closeCategoryFiles();
  if (!isValidCategoryPrefix(prefix) || !isValidTournamentCode(code))
    return false;
  playerFile = platform::RecordFile::open(dir_, playerFileName(prefix, code),
                                          kPlayerRecordLength);
  roundFile = platform::RecordFile::open(dir_, roundFileName(prefix, code),
                                         kRoundRecordLength);
  return true;
}

void GroupFiles::closeCategoryFiles() {
  playerFile.reset();
  roundFile.reset();
}

bool GroupFiles::setGroupSize(int group_size, bool is_odd) {
  if (group_size < 1 || group_size > kMaxGroupPlayers) return false;
  n = group_size;
  odd = is_odd;
  B = boardsPerRound(n, odd);
  byeId = n + 1;
  byeIdText = tournament_files::byeIdText(n);
  return true;
}

bool GroupFiles::openChosenGroup(const TournamentFiles& tf) {
  if (!tf.isGroupOpen() ||
      !openCategoryFiles(tf.category().CategoryPrefix, tf.tournamentCode()))
    return false;
  int round = platform::intOf(tf.category().currentRound);
  if (!setGroupSize(platform::intOf(tf.category().playerCount),
                    tf.category().oddFlag != "0") ||
      round < 1 || round > kMaxRounds) {
    closeCategoryFiles();
    return false;
  }
  t = round;
  return computeRoundRecords();
}

bool GroupFiles::computeRoundRecords() {
  if (t < 1 || t > kMaxRounds) return false;
  headerRecord = roundHeaderRecord(t, B);
  firstBoardRecord = headerRecord + 1;
  roundText = platform::numText(t);
  return true;
}

std::optional<TournamentPlayerRecord> GroupFiles::readPlayer(int id) const {
  if (!playerFile || !isPlayerId(id)) return std::nullopt;
  return splitTournamentPlayerRecord(playerFile->read(id));
}

std::optional<PlayerAtRound> GroupFiles::readPlayerAtRound(int id,
                                                           int round) const {
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return std::nullopt;
  return splitPlayerAtRound(*record, round);
}

PlayerAtRound splitPlayerAtRound(const TournamentPlayerRecord& record,
                                 int round) {
  PlayerAtRound p;
  p.record = record;
  p.slot = splitRoundSlot(slotOfRound(p.record.slots, round));
  p.summary = splitPlayerSummary(p.record.summary);
  p.entryRecord = platform::intOf(p.record.entryRecord);
  p.opponentId = platform::intOf(p.slot.opponent);
  p.roundPoints = platform::intOf(p.slot.points);
  p.whiteGames = platform::intOf(p.summary.whiteGames);
  p.lastNonWhiteRound = platform::intOf(p.summary.lastNonWhite);
  p.roundsCounted = platform::intOf(p.summary.roundsCounted);
  p.totalPoints = platform::intOf(p.summary.points);
  p.rating = platform::intOf(p.summary.rating);
  return p;
}

bool GroupFiles::writePlayer(int id, const TournamentPlayerRecord& record) {
  if (!playerFile || !isPlayerId(id)) return false;
  playerFile->write(id, buildTournamentPlayerRecord(record));
  return true;
}

bool GroupFiles::writeSlot(int id, int round, const RoundSlot& slot) {
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return false;
  return writeSlot(id, round, slot, record->summary);
}

bool GroupFiles::writeSlot(int id, int round, const RoundSlot& slot,
                           std::string_view summary) {
  if (round < 1 || round > kMaxRounds) return false;
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return false;
  record->slots = replaceSlotOfRound(record->slots, round, packRoundSlot(slot));
  record->summary = std::string(summary);
  return writePlayer(id, *record);
}

bool GroupFiles::writeSummary(int id, std::string_view summary) {
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return false;
  record->summary = std::string(summary);
  return writePlayer(id, *record);
}

bool GroupFiles::recountSummary(int id, int last) {
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return false;
  record->summary = recountedSummary(*record, last);
  return writePlayer(id, *record);
}

std::vector<std::string> GroupFiles::playerRecords() const {
  std::vector<std::string> records;
  if (!playerFile) return records;
  for (int id = 1; id <= n; ++id) records.push_back(playerFile->read(id));
  return records;
}

void GroupFiles::recountCorrectedSummaries(
    const std::vector<std::string>& before) {
  if (!playerFile) return;
  for (int id = 1; id <= n && id <= static_cast<int>(before.size()); ++id) {
    const std::string now = playerFile->read(id);
    if (now == before[static_cast<size_t>(id - 1)]) continue;
    TournamentPlayerRecord record = splitTournamentPlayerRecord(now);
    const int counted =
        platform::intOf(splitPlayerSummary(record.summary).roundsCounted);
    if (counted < 1 || counted > kMaxRounds) continue;
    record.summary = recountedSummary(record, counted);
    writePlayer(id, record);
  }
}

void GroupFiles::postResult(int round, const BoardRecord& board) {
  if (resultOf(board) == kNoGame) return;
  const PostedSlots slots = postedSlots(board);
  const int white = platform::intOf(board.white);
  const int black = platform::intOf(board.black);
  if (white != byeId) writeSlot(white, round, slots.white);
  if (black != byeId) writeSlot(black, round, slots.black);
}

bool GroupFiles::postSide(int k, bool white_side, bool set_summary) {
  std::optional<BoardRecord> board = readBoardOfRound(k);
  if (!board) return false;
  // Only the board's own id field names the record: the bye id, a blank or
  // a damaged id never reaches the player file.
  const std::string& own = white_side ? board->white : board->black;
  const int id = platform::intOf(own);
  if (!isPlayerId(id) || platform::trim(own).empty()) return false;
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return false;
  std::string summary = record->summary;
  if (set_summary) {
    summary = fitted(summary, kPlayerSummaryWidth);
    summary.replace(0, 2, white_side ? "10" : "01");
  }
  const RoundSlot slot{white_side ? board->black : board->white,
                       white_side ? "B" : "N", "-"};
  return writeSlot(id, t, slot, summary);
}

bool GroupFiles::setWhiteEntry(int k) { return postSide(k, true, true); }
bool GroupFiles::setBlackEntry(int k) { return postSide(k, false, true); }
bool GroupFiles::setWhiteOpponent(int k) { return postSide(k, true, false); }
bool GroupFiles::setBlackOpponent(int k) { return postSide(k, false, false); }

BoardSearch GroupFiles::findPlayerBoard(int id) const {
  BoardSearch found;
  for (int b = 1; b <= B; ++b) {
    int record = firstBoardRecord + b - 1;
    std::optional<BoardRecord> board = readBoard(record);
    if (!board) break;
    found.lastRecord = record;
    found.result = board->result.empty() ? '\0' : board->result[0];
    if (platform::intOf(board->white) == id ||
        platform::intOf(board->black) == id) {
      found.board = b;
      break;
    }
  }
  return found;
}

bool GroupFiles::isRoundRecord(int record) const {
  return record >= 1 && record <= roundFileRecords(B);
}

std::optional<BoardRecord> GroupFiles::readBoard(int record) const {
  std::string r = readRoundRecord(record);
  if (r.empty()) return std::nullopt;
  return splitBoardRecord(r);
}

std::optional<RoundHeaderRecord> GroupFiles::readHeader(int record) const {
  std::string r = readRoundRecord(record);
  if (r.empty()) return std::nullopt;
  return splitRoundHeader(r);
}

std::optional<BoardRecord> GroupFiles::readBoardOfRound(int k) const {
  if (k < 1 || k > B) return std::nullopt;
  return readBoard(firstBoardRecord + k - 1);
}

bool GroupFiles::writeBoard(int record, const BoardRecord& board) {
  return writeRoundRecord(record, buildBoardRecord(board));
}

bool GroupFiles::writeHeader(int record, const RoundHeaderRecord& header) {
  return writeRoundRecord(record, buildRoundHeader(header));
}

std::string GroupFiles::readRoundRecord(int record) const {
  if (!roundFile || !isRoundRecord(record)) return "";
  return roundFile->read(record);
}

bool GroupFiles::writeRoundRecord(int record, std::string_view bytes) {
  if (!roundFile || !isRoundRecord(record)) return false;
  roundFile->write(record, bytes);
  return true;
}

}  // namespace tournament_files
