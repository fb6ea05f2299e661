#include "tournament_files/group_files.h"

#include "platform/text.h"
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
  playerRecordNumber = 0;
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
  if (tf.groupNotOpen ||
      !openCategoryFiles(tf.CategoryPrefix, tf.TournamentCode))
    return false;
  int round = platform::intOf(tf.currentRoundText);
  if (!setGroupSize(platform::intOf(tf.playerCountText), tf.oddFlag != "0") ||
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

bool GroupFiles::loadPlayerRecord(int id) {
  if (!playerFile || !isPlayerId(id)) return false;
  std::string r = playerFile->read(id);
  TournamentPlayerRecord p = splitTournamentPlayerRecord(r);
  playerRecordNumber = id;
  playerBody = fieldAt(r, 0, kPlayerBodyWidth);
  entryRecordText = p.entryRecord;
  slotsField = p.slots;
  summaryField = p.summary;
  newRatingField = p.newRating;
  return true;
}

bool GroupFiles::readPlayerRecord(int id) {
  if (!loadPlayerRecord(id)) return false;
  splitCurrentPlayerRecord();
  return true;
}

void GroupFiles::splitCurrentPlayerRecord() {
  RoundSlot s = splitRoundSlot(slotOfRound(slotsField, t));
  PlayerSummary m = splitPlayerSummary(summaryField);
  opponentText = s.opponent;
  colourText = s.colour;
  pointsText = s.points;
  whiteGamesText = m.whiteGames;
  lastNonWhiteText = m.lastNonWhite;
  roundsCountedText = m.roundsCounted;
  totalPointsText = m.points;
  ratingText = m.rating;
  entryRecord = platform::intOf(entryRecordText);
  opponentId = platform::intOf(opponentText);
  roundPoints = platform::intOf(pointsText);
  whiteGames = platform::intOf(whiteGamesText);
  lastNonWhiteRound = platform::intOf(lastNonWhiteText);
  roundsCounted = platform::intOf(roundsCountedText);
  totalPoints = platform::intOf(totalPointsText);
  rating = platform::intOf(ratingText);
}

void GroupFiles::splitResultsAtRound() {
  slotPosition = roundEntryPosition(t);
  slotLength = kSlotWidth;
  splitPlayerRecordAtRound();
  workSummary = summaryField;
  workResult = "-";
}

void GroupFiles::splitPlayerRecordAtRound() {
  std::string slots = fitted(slotsField, kPlayerSlotsWidth);
  int start = slotPosition - 1;
  if (start < 0) start = 0;
  if (start > kPlayerSlotsWidth) start = kPlayerSlotsWidth;
  int length = slotLength < 0 ? 0 : slotLength;
  if (start + length > kPlayerSlotsWidth) length = kPlayerSlotsWidth - start;
  slotsBefore = slots.substr(0, static_cast<size_t>(start));
  slotText =
      slots.substr(static_cast<size_t>(start), static_cast<size_t>(length));
  slotsAfter = slots.substr(static_cast<size_t>(start + length));
}

bool GroupFiles::writePlayerRecord() {
  if (!playerFile || !isPlayerId(playerRecordNumber)) return false;
  std::string slots =
      fitted(slotsBefore + workOpponent + workColour + workResult + slotsAfter,
             kPlayerSlotsWidth);
  slotsField = slots;
  summaryField = fitted(workSummary, kPlayerSummaryWidth);
  std::string r = buildTournamentPlayerRecord(
      {entryRecordText, slotsField, summaryField, newRatingField});
  playerFile->write(playerRecordNumber, r);
  playerBody = r.substr(0, kPlayerBodyWidth);
  return true;
}

bool GroupFiles::postSide(int k, bool white_side, bool set_summary) {
  if (k < 1 || k > B || !readBoardRecord(firstBoardRecord + k - 1))
    return false;
  int id = white_side ? boardWhiteId : boardBlackId;
  // Only the board's own id field names the record: the bye id, a blank or
  // a damaged id never reaches the player file.
  std::string own = white_side ? boardWhite : boardBlack;
  if (!isPlayerId(id) || platform::trim(own).empty()) return false;
  std::string other = white_side ? boardBlack : boardWhite;
  if (!loadPlayerRecord(id)) return false;
  splitResultsAtRound();
  workOpponent = other;
  workColour = white_side ? "B" : "N";
  workResult = "-";
  if (set_summary) {
    workSummary = fitted(workSummary, kPlayerSummaryWidth);
    workSummary.replace(0, 2, white_side ? "10" : "01");
  }
  return writePlayerRecord();
}

bool GroupFiles::setWhiteEntry(int k) { return postSide(k, true, true); }
bool GroupFiles::setBlackEntry(int k) { return postSide(k, false, true); }
bool GroupFiles::setWhiteOpponent(int k) { return postSide(k, true, false); }
bool GroupFiles::setBlackOpponent(int k) { return postSide(k, false, false); }

int GroupFiles::findPlayerBoard(int id) {
  foundBoard = 0;
  lastBoardRecord = 0;
  foundResult = 0;
  for (int b = 1; b <= B; ++b) {
    int record = firstBoardRecord + b - 1;
    if (!readBoardRecord(record)) break;
    lastBoardRecord = record;
    foundResult = boardResult.empty() ? '\0' : boardResult[0];
    if (boardWhiteId == id || boardBlackId == id) {
      foundBoard = b;
      break;
    }
  }
  return foundBoard;
}

bool GroupFiles::isRoundRecord(int record) const {
  return record >= 1 && record <= roundFileRecords(B);
}

bool GroupFiles::readBoardRecord(int record) {
  std::string r = readRoundRecord(record);
  if (r.empty()) return false;
  BoardRecord b = splitBoardRecord(r);
  boardWhite = b.white;
  boardBlack = b.black;
  boardResult = b.result;
  boardWhiteId = platform::intOf(boardWhite);
  boardBlackId = platform::intOf(boardBlack);
  return true;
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
