// A built group's PlayerFile and RoundFile as every program opens, reads and
// writes them, with the shared values of the routines that pack and unpack a
// player's round entries.
//
// Use: openCategoryFiles(prefix, code); setGroupSize(n, odd); t := round;
// computeRoundRecords(); then read and write players and boards. Every
// program that changes a player's slot goes through writePlayerRecord().
//
// Bounds: a player id or record number taken from a file is checked before it
// is used. Players are 1..n (the bye id n + 1 has no record), board records
// 1..9 + 9 * B. A routine given anything else reads and writes nothing and
// returns false; nothing ever reads or writes record 0, a negative record or
// a player record above n.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_FILES_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_FILES_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "tournament_files/group_format.h"

namespace tournament_files {

class TournamentFiles;

class GroupFiles {
 public:
  explicit GroupFiles(platform::WorkDir& dir);
  ~GroupFiles();
  GroupFiles(const GroupFiles&) = delete;
  GroupFiles& operator=(const GroupFiles&) = delete;

  // Opens (creating empty when missing) prefix + code (record length 64) and
  // prefix + "SCA" + code (9), closing those open before. False, nothing
  // opened, when the prefix or the code is not valid.
  bool openCategoryFiles(std::string_view prefix, std::string_view code);
  void closeCategoryFiles();
  bool isOpen() const { return playerFile && roundFile; }

  // n, odd, B and the bye id. False (values untouched) when n is outside
  // 1..200.
  bool setGroupSize(int group_size, bool odd);
  // Opens the group just read by tf.readCategoryRecord(): its files, n from
  // the count, odd when the flag is not "0", t from the current round digit,
  // and the round records. False when the group is not open or its values
  // are out of range (files closed then).
  bool openChosenGroup(const TournamentFiles& tf);

  // From t and B: headerRecord = t + (t - 1) * B, firstBoardRecord, and
  // roundText = t with its leading blank (" 3"). False when t is outside
  // 1..9 (values untouched).
  bool computeRoundRecords();

  // --- player records ---
  // Reads player `id`'s record (1..n) as the current record: playerRecord
  // Number, playerBody, entryRecordText, slotsField, summaryField,
  // newRatingField. False outside 1..n.
  bool loadPlayerRecord(int id);
  // loadPlayerRecord(id), then splits round t's slot and the summary:
  // opponentText, colourText, pointsText and the summary texts, and the
  // numbers entryRecord, opponentId ("RIT" 0), roundPoints ("-" 0),
  // whiteGames, lastNonWhiteRound, roundsCounted, totalPoints, rating.
  bool readPlayerRecord(int id);
  // The split of the current record at round t (no read).
  void splitCurrentPlayerRecord();
  // Cuts the current record's slots field at round t: slotsBefore,
  // slotText, slotsAfter (slotPosition = 5t - 4, slotLength 5 stay set);
  // workSummary := summaryField; workResult := "-".
  void splitResultsAtRound();
  // The same cut at slotPosition and slotLength as last set, without
  // touching workResult.
  void splitPlayerRecordAtRound();
  // slots := before + workOpponent + workColour + workResult + after
  // (45 characters), summary := workSummary; writes the current record
  // (playerRecordNumber). False when no record is current or it is outside
  // 1..n.
  bool writePlayerRecord();

  // Posting a prepared round (board k = 1..B of round t): the player on that
  // side (record = the board's own id field) gets the other side's id field
  // as stored, "B" or "N", "-"; the Entry forms also set the summary's first
  // two characters to "10" (white) or "01" (black), the Opponent forms keep
  // it. False, nothing written, when k is outside 1..B or the side's id is
  // not a player (the bye id, blank, 0 or above n).
  bool setWhiteEntry(int k);
  bool setBlackEntry(int k);
  bool setWhiteOpponent(int k);
  bool setBlackOpponent(int k);

  // Searches boards 1..B of round t for the first whose white or black id is
  // `id`: foundBoard (0 when none), lastBoardRecord (the last board read)
  // and foundResult (its result character).
  int findPlayerBoard(int id);

  // --- round records ---
  // True for 1..9 + 9 * B.
  bool isRoundRecord(int record) const;
  // Reads round record `record` into boardWhite/boardBlack/boardResult (as
  // text) and boardWhiteId/boardBlackId (numbers). False outside the file's
  // records (values untouched).
  bool readBoardRecord(int record);
  // Record `record` as stored; "" outside the file's records.
  std::string readRoundRecord(int record) const;
  // Writes a whole 9-byte record. False outside the file's records.
  bool writeRoundRecord(int record, std::string_view bytes);
  // True when `id` is a player of the group (1..n).
  bool isPlayerId(int id) const { return id >= 1 && id <= n; }
  // True when `id` may stand on a board: a player or the bye id (1..n + 1).
  bool isBoardId(int id) const { return id >= 1 && id <= byeId; }

  std::unique_ptr<platform::RecordFile> playerFile;
  std::unique_ptr<platform::RecordFile> roundFile;

  // Group values.
  int n = 0;
  bool odd = false;
  int B = 0;
  int byeId = 0;          // n + 1
  std::string byeIdText;  // n + 1 right-justified in 3
  int t = 1;              // current round
  int headerRecord = 0;
  int firstBoardRecord = 0;
  std::string roundText;  // " 3"

  // Current player record.
  int playerRecordNumber = 0;  // 0: none
  std::string playerBody;      // positions 1-62
  std::string entryRecordText, slotsField, summaryField, newRatingField;
  // readPlayerRecord's split.
  std::string opponentText, colourText, pointsText;
  std::string whiteGamesText, lastNonWhiteText, roundsCountedText;
  std::string totalPointsText, ratingText;
  int entryRecord = 0, opponentId = 0, roundPoints = 0, whiteGames = 0;
  int lastNonWhiteRound = 0, roundsCounted = 0, totalPoints = 0, rating = 0;

  // Work strings of the split and the write.
  int slotPosition = 1;
  int slotLength = kSlotWidth;
  std::string slotsBefore, slotText, slotsAfter;
  std::string workOpponent, workColour, workResult, workSummary;

  // findPlayerBoard.
  int foundBoard = 0;
  int lastBoardRecord = 0;
  char foundResult = 0;

  // readBoardRecord.
  std::string boardWhite, boardBlack, boardResult;
  int boardWhiteId = 0, boardBlackId = 0;

 private:
  bool postSide(int k, bool white_side, bool set_summary);
  platform::WorkDir& dir_;
};

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_FILES_H_
