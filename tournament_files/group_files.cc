/*
 * Reads and changes the player and round files of one built group, addressing both by record
 * number. Opening the files, then setting the group size, then the round fixes the shared values
 * (n, boards per round, bye id, header and first board record) by which the other calls turn ids
 * and board numbers into records. Slot and summary changes read the player's record, replace a
 * field and write the whole record back through writePlayer(), while new ratings and restored
 * records go in as raw bytes. Round records pass through readRoundRecord() and writeRoundRecord(),
 * which hold the bounds check, except in roundRecords(), which checks for itself.
 */
#include "tournament_files/group_files.h"

#include <algorithm>

#include "platform/text.h"
#include "tournament_files/board_results.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"
#include "tournament_files/tournament_files.h"

namespace tournament_files {

// The count and the odd flag decide where the header is looked for: 5 players, odd, make 3 boards
// and put round 2's header in record 5, while 7 players make 4 boards and put it in record 6.
BuiltGroupState readBuiltGroupState(platform::WorkDir& dir,
                                    std::string_view prefix,
                                    std::string_view code, int n, bool odd,
                                    int round) {
  // Only read: a group's files that may not be written (a protected disk)
  // still tell how far it has come, and a missing one is not created.
  std::unique_ptr<platform::RecordFile> players =
      platform::RecordFile::openToRead(dir, playerFileName(prefix, code),
                                       kPlayerRecordLength);
  std::unique_ptr<platform::RecordFile> rounds =
      platform::RecordFile::openToRead(dir, roundFileName(prefix, code),
                                       kRoundRecordLength);
  // A file that did not open is replaced by one record's worth of NULs, so the splitting below
  // needs no separate case and each entry comes out as 0.
  auto read = [](const std::unique_ptr<platform::RecordFile>& file, int k,
                 int length) {
    return file ? file->read(k)
                : std::string(static_cast<size_t>(length), '\0');
  };
  BuiltGroupState progress;
  progress.lastHeader = splitRoundHeader(
      read(rounds, roundHeaderRecord(round, boardsPerRound(n, odd)),
           kRoundRecordLength));
  for (int id = 1; id <= n; ++id) {
    progress.entries.push_back(platform::intOf(
        splitTournamentPlayerRecord(read(players, id, kPlayerRecordLength))
            .entryRecord));
  }
  return progress;
}

// Only a reference to the directory is kept, so it must outlive this object.
GroupFiles::GroupFiles(platform::WorkDir& dir) : dir_(dir) {}

GroupFiles::~GroupFiles() = default;

bool GroupFiles::openCategoryFiles(std::string_view prefix,
                                   std::string_view code) {
  closeCategoryFiles();
  // Cleared before the prefix and code are checked, so that a refused prefix does not leave the
  // name found missing by an earlier call.
  missingFile_.clear();
  if (!isValidCategoryPrefix(prefix) || !isValidTournamentCode(code))
    return false;
  const std::string players = playerFileName(prefix, code);
  const std::string rounds = roundFileName(prefix, code);
  playerFile_ =
      platform::RecordFile::openExisting(dir_, players, kPlayerRecordLength);
  // The round file is tried only once the player file is open; with both missing, it is therefore
  // the player file that gets named.
  if (playerFile_) {
    roundFile_ =
        platform::RecordFile::openExisting(dir_, rounds, kRoundRecordLength);
  }
  if (!isOpen()) {
    missingFile_ = playerFile_ ? rounds : players;
    // Drops the player file when only the round file was missing, so the group is never left half
    // open. The name just stored survives, since closing resets the two files only.
    closeCategoryFiles();
    return false;
  }
  return true;
}

void GroupFiles::closeCategoryFiles() {
  playerFile_.reset();
  roundFile_.reset();
}

// The header and board record numbers are not worked out again here, so setCurrentRound() has to
// follow a change of size. For 5 players, odd: 3 boards, bye id 6, bye text "  6". The bye id is n
// + 1 for an even group too.
bool GroupFiles::setGroupSize(int group_size, bool is_odd) {
  if (group_size < 1 || group_size > kMaxGroupPlayers) return false;
  n_ = group_size;
  odd_ = is_odd;
  B_ = boardsPerRound(n_, odd_);
  byeId_ = n_ + 1;
  byeIdText_ = tournament_files::byeIdText(n_);
  return true;
}

bool GroupFiles::openChosenGroup(const TournamentFiles& tf) {
  // Needed here as well as in openCategoryFiles(), which is not reached when no group is open.
  missingFile_.clear();
  if (!tf.isGroupOpen() ||
      !openCategoryFiles(tf.category().CategoryPrefix, tf.tournamentCode()))
    return false;
  int round = platform::intOf(tf.category().currentRound);
  // The size is set before the round is tested, so when only the round is refused the files are
  // closed but n, odd and the boards already hold the new group's values. A blank round digit
  // reads as 0 and is refused.
  if (!setGroupSize(platform::intOf(tf.category().playerCount),
                    tf.category().oddFlag != "0") ||
      round < 1 || round > kMaxRounds) {
    closeCategoryFiles();
    return false;
  }
  return setCurrentRound(round);
}

// Uses the boards per round, so the group size must be set first. With 3 boards, round 3 has its
// header at 3 + 2 * 3 = 9 and its boards in records 10 to 12.
bool GroupFiles::setCurrentRound(int round) {
  if (round < 1 || round > kMaxRounds) return false;
  t_ = round;
  headerRecord_ = roundHeaderRecord(t_, B_);
  firstBoardRecord_ = headerRecord_ + 1;
  roundText_ = platform::numText(t_);
  return true;
}

// Record 0 serves as the mark for "none": isRoundRecord() refuses it and boardRecordOfRound()
// tests for it.
void GroupFiles::setRoundWithoutRecords(int round) {
  t_ = round;
  headerRecord_ = 0;
  firstBoardRecord_ = 0;
  roundText_ = platform::numText(t_);
}

std::optional<TournamentPlayerRecord> GroupFiles::readPlayer(int id) const {
  if (!playerFile_ || !isPlayerId(id)) return std::nullopt;
  return splitTournamentPlayerRecord(playerFile_->read(id));
}

std::optional<PlayerAtRound> GroupFiles::readPlayerAtRound(int id,
                                                           int round) const {
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return std::nullopt;
  return splitPlayerAtRound(*record, round);
}

// The split fields are kept beside their numbers because a blank and a written 0 differ in the
// file but both count as 0 here. Summary "011001500" gives 0 white games, last non-white round 1,
// 1 round counted, 0 points and rating 1500.
PlayerAtRound splitPlayerAtRound(const TournamentPlayerRecord& record,
                                 int round) {
  PlayerAtRound p;
  p.record = record;
  p.slot = splitRoundSlot(slotOfRound(p.record.slots, round));
  p.summary = splitPlayerSummary(p.record.summary);
  p.entryRecord = platform::intOf(p.record.entryRecord);
  p.opponentId = slotOpponentId(p.slot);
  p.roundPoints = slotPoints(p.slot);
  p.whiteGames = numberOrZero(p.summary.whiteGames);
  p.lastNonWhiteRound = numberOrZero(p.summary.lastNonWhite);
  p.roundsCounted = numberOrZero(p.summary.roundsCounted);
  p.totalPoints = numberOrZero(p.summary.points);
  p.rating = platform::intOf(p.summary.rating);
  return p;
}

bool GroupFiles::writePlayer(int id, const TournamentPlayerRecord& record) {
  if (!playerFile_ || !isPlayerId(id)) return false;
  playerFile_->write(id, buildTournamentPlayerRecord(record));
  return true;
}

// Hands the stored summary on unchanged, so the longer form does the writing for both.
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
  // Slots are five characters each, so round 2 replaces characters 6 to 10 of the 45 and leaves
  // the other rounds alone.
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
  if (!playerFile_) return records;
  for (int id = 1; id <= n_; ++id) records.push_back(playerFile_->read(id));
  return records;
}

std::string GroupFiles::playerRecordAsStored(int id) const {
  if (!playerFile_ || !isPlayerId(id)) return "";
  return playerFile_->read(id);
}

bool GroupFiles::putBackPlayerRecord(int id, std::string_view stored) {
  if (!playerFile_ || !isPlayerId(id)) return false;
  // Written without buildTournamentPlayerRecord(), which would fit each field to its width and so
  // alter a damaged record that has to return byte for byte.
  playerFile_->write(id, stored);
  return true;
}

bool GroupFiles::writeNewRating(int id, std::string_view rating_text) {
  std::string record = playerRecordAsStored(id);
  if (record.empty()) return false;
  // The blank and four digits fill the five places exactly. In record 1 they replace the player
  // count and odd flag kept there until the first rating, such as "  51 " for 5 players, odd.
  putField(record, kPlayerNewRatingOffset, " " + std::string(rating_text));
  return putBackPlayerRecord(id, record);
}

// The header is found from `current`, not from the round worked on, which may differ. Only that
// one header is read: earlier rounds are taken as closed, so round 3 still open gives 2 and round
// 1 still open gives 0. A header that cannot be read counts as open.
int GroupFiles::lastClosedRound(int current) const {
  if (current < 1 || current > kMaxRounds) return 0;
  const std::optional<RoundHeaderRecord> header =
      readHeader(roundHeaderRecord(current, B_));
  const bool closed = header && header->state == kRoundClosed;
  return closed ? current : current - 1;
}

void GroupFiles::recountCorrectedSummaries(
    const std::vector<std::string>& before, int current) {
  if (!playerFile_) return;
  const int last_closed = lastClosedRound(current);
  // `before` starts at index 0 for player 1; the second bound keeps a shorter list from being read
  // past its end.
  for (int id = 1; id <= n_ && id <= static_cast<int>(before.size()); ++id) {
    const std::string now = playerFile_->read(id);
    if (now == before[static_cast<size_t>(id - 1)]) continue;
    TournamentPlayerRecord record = splitTournamentPlayerRecord(now);
    const int counted =
        numberOrZero(splitPlayerSummary(record.summary).roundsCounted);
    // A blank count has become 0 by now, so a summary without any counted round is skipped here.
    if (counted < 1 || counted > kMaxRounds) continue;
    // The set-up counts round 1 in the summary before it is played: the
    // colours go on counting the rounds the summary names, the points only
    // the rounds closed, so a correction of a round still open waits for
    // its closing as the entry of its results does.
    record.summary =
        recountedSummary(record, counted, std::min(counted, last_closed));
    writePlayer(id, record);
  }
}

// In a group of 5, board "  6  51" skips white, the bye id, and gives player 5 the slot "  6N0".
// Blank or out-of-range ids are turned away by writeSlot(). A "-" result is posted too, putting a
// slot's points back to "-", whereas "=" leaves the earlier points standing.
void GroupFiles::postResult(int round, const BoardRecord& board) {
  if (board.result == kNoGame) return;
  const PostedSlots slots = postedSlots(board);
  if (board.white != byeId_) writeSlot(board.white, round, slots.white);
  if (board.black != byeId_) writeSlot(board.black, round, slots.black);
}

// Shared by the four set functions below. In round 2, board "  2  5-" posted with the summary
// gives player 2 the slot "  5B-" and a summary starting "10", and player 5 the slot "  2N-" and
// "01".
bool GroupFiles::postSide(int k, bool white_side, bool set_summary) {
  std::optional<BoardRecord> board = readBoardOfRound(k);
  if (!board) return false;
  // Only the board's own id field names the record: the bye id, a blank or
  // a damaged id never reaches the player file.
  const int id = white_side ? board->white : board->black;
  if (!isPlayerId(id)) return false;
  std::optional<TournamentPlayerRecord> record = readPlayer(id);
  if (!record) return false;
  std::string summary = record->summary;
  if (set_summary) {
    // Brought to full width first, so that the two leading characters exist to be replaced: white
    // games, then last non-white round.
    summary = fitted(summary, kPlayerSummaryWidth);
    summary.replace(0, 2, white_side ? "10" : "01");
  }
  const RoundSlot slot{white_side ? board->black : board->white,
                       white_side ? kWhite : kBlack, kUnknownPoints};
  return writeSlot(id, t_, slot, summary);
}

bool GroupFiles::setWhiteEntry(int k) { return postSide(k, true, true); }
bool GroupFiles::setBlackEntry(int k) { return postSide(k, false, true); }
bool GroupFiles::setWhiteOpponent(int k) { return postSide(k, true, false); }
bool GroupFiles::setBlackOpponent(int k) { return postSide(k, false, false); }

BoardSearch GroupFiles::findPlayerBoard(int id) const {
  BoardSearch found;
  for (int b = 1; b <= B_; ++b) {
    int record = firstBoardRecord_ + b - 1;
    std::optional<BoardRecord> board = readBoard(record);
    // Stopping at the first unreadable record matters for a round without records: board 1 then
    // falls on record 0, and going on would reach record 1, which belongs to round 1.
    if (!board) break;
    // Stored before the ids are compared, so a search that finds nobody still reports the last
    // board: with boards in records 2 to 4, id 9 gives board 0, record 4. A blank side compares as
    // 0.
    found.lastRecord = record;
    found.result = board->result;
    if (numberOrZero(board->white) == id || numberOrZero(board->black) == id) {
      found.board = b;
      break;
    }
  }
  return found;
}

// The bound follows the group size, not the file's length: 3 boards per round allow records 1 to
// 36.
bool GroupFiles::isRoundRecord(int record) const {
  return record >= 1 && record <= roundFileRecords(B_);
}

// Nothing in a record tells a board from a header, so the caller must pass a board's number; with
// 3 boards, record 5 is round 2's header and would be split as a board all the same.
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

int GroupFiles::boardRecordOfRound(int k) const {
  // A round no records belong to (setRoundWithoutRecords) has no boards.
  if (k < 1 || k > B_ || firstBoardRecord_ == 0) return 0;
  // Round 2 with 3 boards starts at record 6, so its board 3 is record 8.
  return firstBoardRecord_ + k - 1;
}

std::optional<BoardRecord> GroupFiles::readBoardOfRound(int k) const {
  const int record = boardRecordOfRound(k);
  if (record == 0) return std::nullopt;
  return readBoard(record);
}

bool GroupFiles::writeBoard(int record, const BoardRecord& board) {
  return writeRoundRecord(record, buildBoardRecord(board));
}

bool GroupFiles::writeHeader(int record, const RoundHeaderRecord& header) {
  return writeRoundRecord(record, buildRoundHeader(header));
}

bool GroupFiles::setRoundState(int record, char state) {
  if (!isRoundRecord(record)) return false;
  // The state is set by index, which needs a full-length record. With the round file closed the
  // read gives "", and it is the write below that then returns false.
  std::string header = wholeRecord(readRoundRecord(record), kRoundRecordLength);
  header[kHeaderStateOffset] = state;
  return writeRoundRecord(record, header);
}

std::string GroupFiles::readRoundRecord(int record) const {
  if (!roundFile_ || !isRoundRecord(record)) return "";
  return roundFile_->read(record);
}

bool GroupFiles::writeRoundRecord(int record, std::string_view bytes) {
  if (!roundFile_ || !isRoundRecord(record)) return false;
  roundFile_->write(record, bytes);
  return true;
}

std::vector<std::string> GroupFiles::roundRecords(int last) const {
  std::vector<std::string> records;
  if (!roundFile_) return records;
  // A `last` beyond the file is cut off rather than refused: asking for 100 records with 3 boards
  // per round gives 36.
  for (int r = 1; r <= last && isRoundRecord(r); ++r)
    records.push_back(roundFile_->read(r));
  return records;
}

bool GroupFiles::writeRoundRecords(int first, int last,
                                   const std::vector<std::string>& records) {
  for (int r = first; r <= last; ++r) {
    // The list's bounds are tested before it is indexed. Records already written stay written: 8
    // to 10 from a list of 8 stores record 8, then fails at 9. An empty range, `first` above
    // `last`, succeeds.
    if (r < 1 || r > static_cast<int>(records.size()) ||
        !writeRoundRecord(r, records[static_cast<size_t>(r - 1)]))
      return false;
  }
  return true;
}

}  // namespace tournament_files
