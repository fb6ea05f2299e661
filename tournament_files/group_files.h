// A built group's PlayerFile and RoundFile as every program opens, reads and
// writes them, with the shared values of the routines that pack and unpack a
// player's round entries.
//
// Use: openCategoryFiles(prefix, code); setGroupSize(n, odd);
// setCurrentRound(t) (or openChosenGroup(tf) for all three); then read and
// write players and boards as values (TournamentPlayerRecord, RoundSlot,
// BoardRecord, RoundHeaderRecord) and ask the group's values of their
// accessors (playerCount(), odd(), boards(), byeId(), currentRound(),
// headerRecord(), ...), keeping no copy of them. Every program that changes
// a player's slot goes through writeSlot() or writePlayer().
//
// Bounds: a player id or record number taken from a file is checked before it
// is used. Players are 1..n (the bye id n + 1 has no record), board records
// 1..9 + 9 * B. A routine given anything else reads and writes nothing and
// returns false; nothing ever reads or writes record 0, a negative record or
// a player record above n.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_FILES_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_FILES_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tournament_files/group_format.h"

namespace tournament_files {

class TournamentFiles;

// A player's record split at one round: the slot of that round, the summary
// and their numbers as the programs read them (blanks, NULs, "RIT" and "-"
// give 0).
struct PlayerAtRound {
  TournamentPlayerRecord record;
  RoundSlot slot;
  PlayerSummary summary;
  int entryRecord = 0;  // the player's record in "NOMI"
  int opponentId = 0;
  int roundPoints = 0;
  int whiteGames = 0;
  int lastNonWhiteRound = 0;
  int roundsCounted = 0;
  int totalPoints = 0;
  int rating = 0;
};

// `record` split at round `round` (1..9; another round gives an empty
// slot).
PlayerAtRound splitPlayerAtRound(const TournamentPlayerRecord& record,
                                 int round);

// Where a player stands in a round: board 0 when he has none; the record
// of the last board read and that board's result character.
struct BoardSearch {
  int board = 0;
  int lastRecord = 0;
  char result = 0;
};

// How far a built group has come, as the set-up asks it of every built
// group before the ratings go back to the archive, without choosing it: the
// header of round `round` (its last) and the "NOMI" record of each of
// positions 1..n. The files are read as stored, with `n` and `odd` as its
// "DATI" record holds them: a count the group cannot have reads what the
// files hold there, records past their end as NULs. The files are only
// read (one that may not be written is read all the same); a missing one
// reads as NULs and is not created.
struct BuiltGroupState {
  RoundHeaderRecord lastHeader;
  std::vector<int> entries;  // entries[k - 1]: position k's "NOMI" record
};
BuiltGroupState readBuiltGroupState(platform::WorkDir& dir,
                                    std::string_view prefix,
                                    std::string_view code, int n, bool odd,
                                    int round);

class GroupFiles {
 public:
  explicit GroupFiles(platform::WorkDir& dir);
  ~GroupFiles();
  GroupFiles(const GroupFiles&) = delete;
  GroupFiles& operator=(const GroupFiles&) = delete;

  // Opens prefix + code (record length 64) and prefix + "SCA" + code (9),
  // closing those open before. Only the set-up makes a group's files: a
  // missing one is never made here, since an empty file would pass for a
  // group of blank players and an unpaired round. False, nothing opened or
  // made, when the prefix or the code is not valid or either file is
  // missing; missingFile() then names the first file missing.
  bool openCategoryFiles(std::string_view prefix, std::string_view code);
  void closeCategoryFiles();
  bool isOpen() const { return playerFile_ && roundFile_; }
  // The file the last openCategoryFiles() found missing, "" when it found
  // both (or was not called). missingGroupFileMessage() is its message.
  const std::string& missingFile() const { return missingFile_; }

  // n, odd, B and the bye id. False (values untouched) when n is outside
  // 1..200.
  bool setGroupSize(int group_size, bool odd);
  // Opens the group just read by tf.readCategoryRecord(): its files, n from
  // the count, odd when the flag is not "0", t from the current round digit,
  // and the round records. False when the group is not open, a file is
  // missing (missingFile() names it) or its values are out of range (files
  // closed then).
  bool openChosenGroup(const TournamentFiles& tf);

  // The round worked on moved to `round`, with its records from it and B:
  // headerRecord = t + (t - 1) * B, firstBoardRecord, and roundText = t with
  // its leading blank (" 3"). False when `round` is outside 1..9 (values
  // untouched).
  bool setCurrentRound(int round);
  // A round no records belong to (outside 1..9, as a damaged data record
  // holds it) kept as the round worked on, for its text: header and first
  // board record 0, so nothing is read or written by round.
  void setRoundWithoutRecords(int round);

  // --- the group's values ---
  int playerCount() const { return n_; }
  bool odd() const { return odd_; }
  int boards() const { return B_; }       // boards per round
  int byeId() const { return byeId_; }    // n + 1
  const std::string& byeIdText() const {  // n + 1 right-justified in 3
    return byeIdText_;
  }
  int currentRound() const { return t_; }  // the round worked on
  int headerRecord() const { return headerRecord_; }
  int firstBoardRecord() const { return firstBoardRecord_; }
  const std::string& roundText() const { return roundText_; }  // " 3"

  // --- player records ---
  // Player `id`'s record (1..n) as stored; nothing outside 1..n.
  std::optional<TournamentPlayerRecord> readPlayer(int id) const;
  // The record split at round `round` (1..9), with its numbers; nothing
  // outside 1..n. readPlayerRecord(id) is the same at round t.
  std::optional<PlayerAtRound> readPlayerAtRound(int id, int round) const;
  std::optional<PlayerAtRound> readPlayerRecord(int id) const {
    return readPlayerAtRound(id, t_);
  }
  // Writes player `id`'s record whole (each field fitted to its width, CR
  // LF). False outside 1..n. Every change of a slot or a summary comes
  // through here.
  bool writePlayer(int id, const TournamentPlayerRecord& record);
  // Round `round`'s slot of player `id` replaced, the rest of the record as
  // stored; with `summary` also the PlayerSummary. False outside 1..n or
  // when `round` is outside 1..9.
  bool writeSlot(int id, int round, const RoundSlot& slot);
  bool writeSlot(int id, int round, const RoundSlot& slot,
                 std::string_view summary);
  // Only the PlayerSummary of player `id` replaced.
  bool writeSummary(int id, std::string_view summary);
  // Player `id`'s summary counted again from his slots of rounds 1 to
  // `last` (recountedSummary) and written back, as the closing of round
  // `last` counts it. False outside 1..n.
  bool recountSummary(int id, int last);
  // Records 1..n as stored, to hold against the records after a correction
  // or to hand to a pairing engine.
  std::vector<std::string> playerRecords() const;
  // Player `id`'s record as stored; "" outside 1..n. With
  // putBackPlayerRecord(), a change of two records undone when the second
  // write fails.
  std::string playerRecordAsStored(int id) const;
  // Writes `stored` (a record as playerRecordAsStored() gave it) back as it
  // is. False outside 1..n.
  bool putBackPlayerRecord(int id, std::string_view stored);
  // Player `id`'s new rating after a blank (positions 58-62), `rating_text`
  // being its 4 characters as the entry stores it, the rest of the record
  // as stored. False outside 1..n.
  bool writeNewRating(int id, std::string_view rating_text);
  // The last round closed when the group stands at round `current` (1..9):
  // `current` when its header's state is closed, else the round before; 0
  // for a round no records belong to.
  int lastClosedRound(int current) const;
  // After a correction posted into the players' slots, the group standing
  // at round `current`: each player whose record differs from `before`
  // (playerRecords() taken before it) gets his summary counted again over
  // the rounds it already counts (its third character), as the closing
  // counted them, so that it agrees with his slots; the points only over
  // those of them already closed (lastClosedRound(current)), the rest
  // waiting for their closing. A later round is counted by its own closing;
  // a summary that counts no round 1..9 is left to the next closing.
  void recountCorrectedSummaries(const std::vector<std::string>& before,
                                 int current);
  // A board's result posted into round `round`'s slots of both its players
  // (postedSlots); a side with the bye id or no player is left alone, and
  // a board without a game ("=") posts nothing.
  void postResult(int round, const BoardRecord& board);

  // Posting a prepared round (board k = 1..B of round t): the player on that
  // side (record = the board's own id) gets the other side's id field as
  // the board writes it, "B" or "N", "-"; the Entry forms also set the
  // summary's first two characters to "10" (white) or "01" (black), the
  // Opponent forms keep it. False, nothing written, when k is outside 1..B or
  // the side's id is not a player (the bye id, blank, 0 or above n).
  bool setWhiteEntry(int k);
  bool setBlackEntry(int k);
  bool setWhiteOpponent(int k);
  bool setBlackOpponent(int k);

  // Searches boards 1..B of round t for the first whose white or black id
  // is `id`.
  BoardSearch findPlayerBoard(int id) const;

  // --- round records ---
  // True for 1..9 + 9 * B.
  bool isRoundRecord(int record) const;
  // Round record `record` as a board or a header; nothing outside the
  // file's records.
  std::optional<BoardRecord> readBoard(int record) const;
  std::optional<RoundHeaderRecord> readHeader(int record) const;
  // The record of board k (1..B) of round t; 0 (a record nothing reads or
  // writes) for another k or a round no records belong to.
  int boardRecordOfRound(int k) const;
  // Board k (1..B) of round t; nothing where boardRecordOfRound(k) is 0.
  std::optional<BoardRecord> readBoardOfRound(int k) const;
  bool writeBoard(int record, const BoardRecord& board);
  bool writeHeader(int record, const RoundHeaderRecord& header);
  // The state character of header record `record` set to `state`, every
  // other byte as stored. False, nothing written, outside the file's
  // records.
  bool setRoundState(int record, char state);
  // Record `record` as stored; "" outside the file's records.
  std::string readRoundRecord(int record) const;
  // Writes a whole 9-byte record. False outside the file's records.
  bool writeRoundRecord(int record, std::string_view bytes);
  // Records 1..last as stored (never past the file's records): the rounds
  // as a pairing engine or a standings list reads them.
  std::vector<std::string> roundRecords(int last) const;
  // Records first..last written in that order from `records` (records[r -
  // 1] is record r, as roundRecords() gives them). False, at the first
  // record outside the file's records or `records`, nothing more written.
  bool writeRoundRecords(int first, int last,
                         const std::vector<std::string>& records);
  // True when `id` is a player of the group (1..n).
  bool isPlayerId(int id) const { return id >= 1 && id <= n_; }
  // True when `id` may stand on a board: a player or the bye id (1..n + 1).
  bool isBoardId(int id) const { return id >= 1 && id <= byeId_; }

 private:
  // The checks of a group's files before a program trusts them read the
  // files' lengths, names and records as stored.
  friend std::string shortGroupFile(const GroupFiles& gf, int players,
                                    int round_records);
  friend std::string damagedPlayerFile(const GroupFiles& gf, int players);

  bool postSide(int k, bool white_side, bool set_summary);
  platform::WorkDir& dir_;

  std::unique_ptr<platform::RecordFile> playerFile_;
  std::unique_ptr<platform::RecordFile> roundFile_;
  std::string missingFile_;

  int n_ = 0;
  bool odd_ = false;
  int B_ = 0;
  int byeId_ = 0;
  std::string byeIdText_;
  int t_ = 1;
  int headerRecord_ = 0;
  int firstBoardRecord_ = 0;
  std::string roundText_;
};

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_FILES_H_
