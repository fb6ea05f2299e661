// CALMIRET, the round program: the group menu, the chosen group's main menu,
// the round sheet and the score cards, the results of the round and their
// correction, the closing of a round and the making of the next one (by the
// pairing programs run as children, or from the all-play-all schedule copied
// over the group's round file), and the hand-over to the other programs.
//
// The program is one object: its shared values are the public members below,
// named as the program has always named them, and its routines are member
// functions with the same names. The prints of the standings (rounds/prints.h)
// work on the same object: they read the chosen group's values and call the
// shared output routines (showRoundList, askVideoOrPrinterCompact,
// printPageHeader, showCategoryHeader, postRoundResults, recomputeTotals,
// readArbiters).
//
// Lifetime: a Calmiret lives for one run of the program on one Platform. It
// owns its screen and its tournament file objects; the group's files are open
// from the choice of a group to the end of its main menu. A hand-over to
// another program (platform::ProgramReplaced) and a run-time failure leave
// through the entry runCalmiret() and close every file on the way out.
#ifndef SORVENTI_ROUNDS_CALMIRET_H_
#define SORVENTI_ROUNDS_CALMIRET_H_

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "program_frame/program_frame.h"
#include "tournament_files/group_format.h"

namespace rounds {

// One board of a round as the round sheet and the results entry show it:
// the eight columns of the board line and what the line says of the result.
struct BoardLine {
  // 1 board number, 2 white's id, 3 white's names, 4 white's points, 5
  // black's id, 6 black's names (or "R I P O S A...."), 7 black's points,
  // 8 unused.
  std::array<std::string, 9> column;  // index 1-8
};

// What a board line shows of a board, read from the files for one of its
// players: his record, colour, opponent and both names.
struct BoardLineSides {
  int board = 0;
  int playerId = 0;
  bool playerRead = false;  // false: the line stays blank
  // The board's own sides say who is white; only a board that names
  // neither side leaves it to the player's slot.
  bool playerIsBlack = false;
  std::string opponentText;    // the slot's opponent field as stored
  bool opponentRests = false;  // an opponent id above n
  std::string playerNames;     // surname 12, a blank, name 11
  std::string opponentNames;   // the same; blank when no record
};

// The board line of `sides` from white's side: `resultCharacter` stands for
// the board's result; `playerPoints` 0 to 2 (the points just typed for the
// player) stand instead of it. Only formats: nothing is read or decided.
BoardLine formatBoardLine(const BoardLineSides& sides, char resultCharacter,
                          int playerPoints = -1);

// One board of a round as the printed sheet and the score cards print it:
// the columns of the card line (index 1-11) and the new rating (index 12).
struct CardLine {
  std::array<std::string, 13> column;
  // The players' fields kept for the card itself.
  std::string whiteId, whiteSurname, whiteName, whiteRating, whiteNewRating;
  std::string blackId, blackSurname, blackName, blackRating, blackNewRating;
  std::string whiteSlots, blackSlots;  // round slots 1 to t as stored
  bool blackIsBye = false;
};

// One side of a score card line: the player's total with this board's
// points, names, points column, the ratings and his slots 1 to t; the bye's
// "==" and "RIPOSA" when the side has no record.
struct CardSide {
  std::string total, surname, name, points;
  std::string entryRating, summaryRating, newRating, slots;
};

// The platform, the screen, the tournament's and the group's files and the
// helpers put, putAt, showError and handOver are the program frame's.
class Calmiret : public program_frame::ProgramFrame {
 public:
  explicit Calmiret(platform::Platform& platform);
  ~Calmiret();

  // ---- The open tournament.
  bool tournamentOpen = false;
  std::string openCategoriesList;  // "Scelte : MAES; ..." (row 5)
  // The program's own short codes (entries 0-11, "----" first) and group
  // names (entries 1-11; entry 0 empty).
  std::array<std::string, 12> categoryCodes;
  std::array<std::string, 12> categoryNames;
  // Officials from readArbiters().
  std::string place, competitionNumber, director;
  std::array<std::string, 4> arbiters;

  // ---- The chosen group.
  int categoryChoice = 0;  // k, 1 to 11
  // Its slot record's values are the tournament's (tournament.category()).
  // R, the group's rounds digit as a number.
  int totalRounds() const;
  // The current round as this program shows it: the group's, except after
  // an earlier round was closed again (the round it stood at, until the
  // next round is made).
  std::string currentRoundDigit() const;
  // White and black ids of the boards of one round, sized by the group.
  std::vector<int> whiteIds, blackIds;

  // ---- Menus.
  int mainMenuChoice = 0;  // the last answer of the main menu
  std::array<std::string, 12> longMenuItems;  // items 0-11
  std::string longMenuTitle;

  // ---- Print options (reset each time the main menu is drawn; the compact
  // setting only when a group is chosen).
  std::string printSizeCode;  // character 15 (condensed) or 18
  bool cardsMode = false;     // score cards: plain page heading
  std::string blankResultMark = "____ ";

  // ---- Results entry.
  int resultsCounter = 0;
  bool modifyFlag = false;
  bool pendingFlag = false;
  char savedResult = 0;  // the board's result before a change
  int calledPlayer = 0;
  int listRow = 2;

  // ---- Closing a round.
  bool postingFlag = true;

  // ---- Start-up, group choice, menus, hand-over.
  void startRoundProgram();
  // The officials from "ARBITRI" + code; a missing file gives them empty
  // and a line on the message line.
  void readArbiters();
  void setUpCategory();
  void loadRoundPairings();
  void mainMenuLoop();
  void categoryMenuLoop();
  void programMenu();
  void fillCategoryMenu();
  void fillMainMenu();
  void fillProgramChoiceMenu();
  // Paints the menu (the group and program menus from the banner, the main
  // menu from its items) and reads the choice; gives the choice, -1 on Esc.
  int paintLongMenuAndChoose(int highest, bool fromBanner);
  void paintMenuItems();
  void showMenuHeader();
  void clearLongMenuItems();
  [[noreturn]] void loadCorrectionsProgram();
  [[noreturn]] void loadSetupProgram();
  [[noreturn]] void loadArchiveProgram();
  void restartProgram();
  // Sets n, odd, bye id, B, t and round t's record numbers from the group
  // values read from "DATI"; false when the count is no group's.
  bool computeGroupValues();
  // Moves the group's round worked on to `round`; a round outside 1..9
  // (a damaged data record's digit) is kept without records.
  void setRound(int round);
  // Copies the all-play-all schedule of an Italian group at round 1 and
  // posts round 1; false when the arbiter left or the table was refused.
  bool copyRoundRobinSchedule();

  // ---- Round sheet and score cards.
  void printRoundSheet();
  void printScoreCards();
  void printScoreCard(const CardLine& line);
  void markRoundPrinted();
  void setByeResultCounted();
  void askVideoOrPrinterCompact();
  void printPageHeader();
  void showCategoryHeader();
  void showRoundList();
  void showRoundListHeading();
  // The players of a mixed group's first round and those who rest, listed
  // from `row` in place of the boards without a game.
  void showRestingPlayers(int row);
  void printRoundSheetOnPrinter();
  // The sides of board `board` (1..B of round t) as `playerId` meets them.
  BoardLineSides readBoardLineSides(int board, int playerId);
  // Board k of round t as stored; an empty board (no ids, no result) when
  // it cannot be read.
  tournament_files::BoardRecord boardOfRound(int k);
  // Reads player `id`'s record and his entry into tournament.entry(); false,
  // nothing read, when `id` has no record.
  bool readEntryOfPlayer(int id);
  CardLine formatBoardLineCompact(int board);
  CardSide readCardSide(int id, bool has_result, int round_points);

  // ---- Results entry and correction.
  void enterResults();
  // The entry's start: false, with the message shown, when the round's
  // sheet was not printed, or when every board holds a result and the
  // arbiter changes none.
  bool startResultsEntry();
  // Shows the called player's board, and takes his result when the arbiter
  // confirms it; `same_player` shows the result typed last for him.
  void confirmCalledPlayerBoard(bool same_player);
  void listMissingResults();
  void showBoardListHeading();
  void showBoardLine(const BoardLine& line);
  void inputPlayerResult();
  // The player-code question of the results entry: false when the arbiter
  // left (Esc or 0), else calledPlayer is set.
  bool askCalledPlayer();
  // The called player's names on row 20.
  void showCalledPlayer();
  void storeBoardResult(int boardRecord, char result);
  // The boards of round t that hold a result (a game's result, or "=" for
  // a board without a game), as the results counter is to count them.
  int countBoardsWithResult();
  void correctPreviousRound();

  // ---- Closing a round and the next one.
  void elaborateNextRound();
  // False, with the message shown, when the group's files are cut short or
  // a board has no result; asks whether a round already elaborated is
  // posted again (postingFlag).
  bool roundReadyToClose();
  // True when the round after t may be made again: it holds no game's
  // result, or the arbiter answers "S" to losing them (anything else, Enter
  // too, leaves every record as it is).
  bool nextRoundMayBeMadeAgain();
  // Writes the round just closed into "APPOGGIO"'s hand-off record, taking
  // the group back to it first when it lies before the current round.
  void markHandOffRound();
  // Runs the group's pairing program and takes the round it left.
  void pairNextRound();
  void postRoundResults();
  // Recomputes every player's summary over rounds 1 to t; marks round t
  // elaborated unless `markElaborated` is false (the rating item's
  // registration without closing).
  void recomputeTotals(bool markElaborated = true);
  void nextItalianRound();

  // ---- Small helpers of the program's own screens.
  // The state character of a round header record (0 when unreadable).
  char roundState(int header_record);
  // The results counter of round t's header as a number.
  int readResultsCounter();
  // Writes the counter of round t's header (right-justified in 3).
  void writeResultsCounter(int counter);
  // The player read for a board's line: black, or white when black is the
  // bye; 0 when neither side is a player.
  int boardPlayer(int white, int black);
  // Writes `round` as the group's current round into its "DATI" record
  // (the rounds digit kept); the program shows it from then on.
  void writeCurrentRound(int round);

 private:
  bool restartRequested_ = false;
  std::string rememberedRound_;  // currentRoundDigit()
};

// The program's entry: runs CALMIRET on the platform until it ends or hands
// over; gives the exit status.
int runCalmiret(platform::Platform& platform);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_CALMIRET_H_
