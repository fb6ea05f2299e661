// FENDOLIS, the corrections and openings program: the group choice, the
// chosen group's menu and its "MODIFICHE VARIE" menu, the hand-overs to the
// other interactive programs, the arbiters view; the views of the rounds and
// of their openings, the openings update, the player situation, the player
// lists, the rating changes, the player positions, the row-by-row correction
// of a player's summary, the withdrawal and the manual pairing.
//
// The program is one object: its shared values are the public members below,
// named as the program has always named them, and its routines are member
// functions with the same names, one source file per group of options.
//
// Lifetime: a Fendolis lives for one run of the program on one Platform. It
// owns its screen and its tournament file objects; the group's two files are
// open while the group's menu runs. The full restarts (after the openings
// update and the rating list) begin the program again inside the same
// object, so the positions list counter lives as long as the run; the
// opening number last read starts afresh each time a group is entered. A
// hand-over (platform::ProgramReplaced) and a run-time failure leave through
// runFendolis() and close every file.
//
// Safety: every id and record number read from a file is checked before it
// is used (players 1..n, "NOMI" records 1..200, round records of the file);
// the codes and numbers the arbiter types are checked against their ranges;
// the only file command, the copy of the all-play-all schedule, is done in
// process.
#ifndef SORVENTI_CORRECTIONS_FENDOLIS_H_
#define SORVENTI_CORRECTIONS_FENDOLIS_H_

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "program_frame/program_frame.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/name_sort.h"

namespace corrections {

// Thrown by the options that start the program afresh; caught by
// startCorrectionsProgram, which begins again from its start.
struct FullRestart {};

// The platform, the screen, the tournament's and the group's files and the
// helpers put, putAt, showError and handOver are the program frame's.
class Fendolis : public program_frame::ProgramFrame {
 public:
  explicit Fendolis(platform::Platform& platform);
  ~Fendolis();

  // ---- The open tournament (its code is tournament.tournamentCode()).
  // The program's own group table, index = menu choice 1..10 (0 empty).
  std::array<std::string, 11> groupMenuNames;

  // ---- The chosen group (set on entry); its slot record's values are the
  // tournament's (tournament.category(), tournament.categoryRecordNumber()).
  int k = 0;  // menu choice 1..10; 0 before any entry
  // The player record last read (loadPlayer), split at the group's round.
  tournament_files::PlayerAtRound currentPlayer;

  // ---- Openings.
  int openingNumber = 0;  // the last one read, kept while the group runs
  std::string openingsTableName;
  std::string formattedOpening;  // 22 characters

  // ---- Player positions: lists shown since the title was last asked.
  int listCounter = 0;
  // The player code shared by the typed-line loops of the rating changes
  // and the positions prompt.
  int playerCode = 0;

  // ---- Start-up, menus, hand-overs, arbiters.
  void startCorrectionsProgram();
  // A clean screen, the files closed, the common constants and the banner.
  void startScreenAndConstants();
  // Reads the open tournament from "APPOGGIO" and opens its files; false
  // when there is none, or none of its groups is built yet.
  bool openTournamentToCorrect();
  // The group choice, each chosen group's menu in turn, until Esc.
  void chooseGroups();
  void runCategoryMenu();
  // Takes the chosen group k's values from its "DATI" record and opens its
  // files; false, with the message shown, when the group cannot be opened.
  bool enterChosenGroup();
  void announceChosenGroup();
  // An all-play-all group at round 1 gets its schedule copied once.
  void copyScheduleUnlessDone();
  // Runs main menu item `choice` (1-10); items 7-9 hand over.
  void runMainMenuChoice(int choice);
  void runMiscChangesMenu();
  void fillCategoryMenu();
  void fillMainMenu();
  void fillMiscChangesMenu();
  // Paints the menu and reads the choice; gives it, 0 for Esc or empty.
  int paintCategoryMenuAndChoose(int limit);
  void clearCategoryMenuItems();
  void clearWorkArea();
  void clearPromptLines();
  [[noreturn]] void loadArchiveProgram();
  [[noreturn]] void loadSetupProgram();
  [[noreturn]] void loadRoundProgram();
  void showArbiters();
  void askChangeTarvenValue();
  void printBlankGap();
  void showClockClearQuestion();
  // The program's line on `row`: its name at column 2, "NOME TORNEO " at
  // column 63 and the tournament code's last three characters.
  void showProgramLine(int row);
  // Copies the all-play-all schedule over the group's round file and posts
  // round 1; false (nothing copied or marked) when the table is missing or
  // too short for the group's rounds.
  bool copyRoundRobinSchedule();

  // ---- Round and opening views, openings update.
  void checkTurnsAndOpenings();
  void showCategoryOpenings();
  void printTurnOpenings();
  void prepareOpeningTable(int headerRecord);
  void readOpeningRecord();
  void changeTournamentTurns();
  void changeTurnToView();
  // The highest round whose slots name an opponent (0 when none).
  int lastMadeRound();
  void updateOpenings();
  // False when nothing was written (0, nothing typed, no header).
  bool inputNewOpening();
  // The header field 1 of round r as stored (3 characters).
  std::string openingField(int r);

  // ---- Player situation.
  void showPlayerSituation();
  void askPlayerForSituation();
  void printPlayerSituation(int from, int to);
  void printSituationHeading();
  void showSituationPlayer(int p, const tournament_files::PlayerEntry& me,
                           const std::string& newRating, bool paper);
  void showSituationRound(int r, const tournament_files::RoundSlot& slot,
                          int& total, bool paper);

  // ---- Player lists.
  void checkPlayerList();
  void listPlayersAlphabetically();
  // The entered players' records in alphabetical order (withdrawn entries,
  // their surname starting "*", left out); makes the blank "sortnom" file.
  std::vector<tournament_files::NameSortEntry> sortEntriesByName();
  // The "NOMI" entry at `record` (blank fields when it cannot be read).
  tournament_files::PlayerEntry entryAtRecord(int record);
  // The alphabetical list's line `line` for entry `e`, screen and paper alike.
  std::string alphabeticalLine(const tournament_files::PlayerEntry& e,
                               int line);
  void printAlphabeticalList(
      const std::vector<tournament_files::NameSortEntry>& sorted);
  void showAlphabeticalList(
      const std::vector<tournament_files::NameSortEntry>& sorted);
  void showAlphabeticalHeading();
  void printCategoryList();
  void showCategoryList();
  // currentPlayer split again at the group's round.
  void splitPlayerSummary();
  // Reads player `id` (1..n) into currentPlayer, split at the group's
  // round; false (currentPlayer kept) outside 1..n.
  bool loadPlayer(int id);
  // Positions 1-62 of currentPlayer's record as stored.
  std::string currentPlayerBody() const;

  // ---- Rating changes and the pairings dump.
  void changePlayerRating();
  void inputPlayerRating(const std::string& line);
  void changeTarvenValues();
  // The screen list; at each page end and at the end `pageEnd` runs (the
  // rating question, or the positions prompt).
  enum class PageEnd { kRatingQuestion, kPositionPrompt };
  void showPlayersByPosition(int pageSize, PageEnd pageEnd);
  void showPlayersHeading();
  void printPlayersByPosition();
  void askChangeRatings();
  void inputPlayerTarvenValue();
  // Row 23: player c (currentPlayer, entry `e`) with his rating.
  void showPlayerRating(int c, const tournament_files::PlayerEntry& e);
  // Asks player c's new rating until it is 0 to 9999 and writes it (an
  // empty line or 0 keeps the rating).
  void inputNewRating(int c, const tournament_files::PlayerEntry& e);

  // ---- Player positions.
  void changePlayerPositionsOption();
  void changePlayerPositions();
  void choosePlayerPosition();
  void inputPlayerPosition();
  // What typing "NOMI" entry `value` at position c does: refused (the words
  // why: outside 1 to the entry file's count, a free record, a position of
  // another group), an exchange with the position of this group that holds
  // the entry, or a plain change (neither).
  struct PositionChange {
    std::string refusal;
    int exchangeWith = 0;
  };
  PositionChange positionChange(int c, int value);
  // Position c takes entry `value` with that entry's rating at entry; with
  // `other`, position other takes c's entry the same way, both records
  // written or neither. Says so on the message line.
  void writePositionChange(int c, int value, int other);

  // ---- Row-by-row correction.
  void editPlayerRows();
  void showPlayerRows(bool reading);
  void editPlayerRow(int row);
  void savePlayerRows();
  std::array<std::string, 6> rowValues;  // rows 1..5
  std::string keptRounds, keptPoints, keptRating;

  // ---- Withdrawal.
  void withdrawPlayer();
  // False, nothing written, when the current round has no round after it.
  bool markPlayerWithdrawn(int c);

  // ---- Manual pairing.
  void manualPairing();
  void showBoardSheet();
  void editBoardPairing();
  // One input of the walk at column x; gives the accepted line.
  std::string inputBoardField(int x);
  void readBoardForSheet(int b);
  void postBoardResults();
  // Why the walked boards cannot be the round ("" when they can): a player
  // of the group on more than one board, or on none (the resting players
  // of a mixed group's first round, with their rest slots, apart).
  std::string pairingRefusal();
  // True when player `id` rests in the current round on no board, as the first
  // round of a mixed group leaves its resting players: a board without a game
  // ("=") among `boards` (the round's records) and his slot naming the bye
  // id. Such a player counts as placed, and may withdraw.
  bool restsOffTheBoards(int id, const std::vector<std::string>& boards);
  // The current round's board records as stored, board 1 first.
  std::vector<std::string> roundBoards();
  // The round's boards as the walk has them (record bytes, board 1 first).
  std::vector<std::string> pairingBoards;
  int sheetRow = 7;
  // Row 22's legend of the result keys, ending with `unassigned`.
  void showResultKeys(std::string_view unassigned);
  // readBoardForSheet's line texts.
  std::string boardText, whiteIdText, blackIdText, whiteSurname, whiteName,
      blackSurname, blackName, resultCode, resultText;
  int sheetWhiteId = 0, sheetBlackId = 0;

  // ---- Small helpers.
  // `text` (code page 437) on the message line until a key.
  void showNotice(const std::string& text);
  // The "NOMI" entry of the player record just read (blank fields when its
  // number is outside 1..200).
  tournament_files::PlayerEntry entryOfCurrentPlayer();
  // A typed line at the cursor after "? ".
  std::string typedLine();
  // Rewrites the group's "DATI" record positions 61-62.
  void writeRoundsDigits(const std::string& rounds, const std::string& current);
  void waitForEnter();
  // The player-code field: `prompt` at `position`, `width` digits (negative,
  // right-aligned), 0 to the group's player count, empty at the start. The
  // code is left in the screen's resultText and escFlag.
  void askPlayerCode(int position, std::string_view prompt, int width);
  // Rewrites player c's record with its round entries as they stand and
  // `summary` as its summary.
  void writePlayerSummary(int c, const std::string& summary);
  // Player c's rating at entry (the summary's last four places) set to
  // `rating`, the rest of the summary kept; nothing when c is no player.
  void writeSummaryRating(int c, int rating);
};

// A field read from a file with its NULs (a damaged or unwritten record)
// shown as blanks.
std::string blanksForNuls(std::string text);

// The program's entry: runs FENDOLIS until it ends or hands over.
int runFendolis(platform::Platform& platform);

}  // namespace corrections

#endif  // SORVENTI_CORRECTIONS_FENDOLIS_H_
