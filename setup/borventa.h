// BORVENTA, the set-up program: the arbiter opens or creates a tournament,
// enters its data and its players, and builds its groups with their round 1.
//
// Borventa owns the program's whole state. As the program always worked, the
// routines take their inputs from, and leave their results in, the shared
// values below, which keep the program's own names; the items of the set-up
// written in other files (player lists, category tournaments, rating groups,
// ratings and arbiters: setup_menus.h) take a Borventa& and use them.
//
// Files: `tournament` holds "APPOGGIO", "NOMI" + code and "DATI" + code
// while the tournament is open (tournamentOpen), and reads and writes their
// records; they are closed by closeAllFiles(), by "CHIUSURA TORNEO" and when
// the object dies. The open tournament's code is the one value
// tournament.tournamentCode(), as the arbiter typed it (chooseTournament) or
// as "APPOGGIO" holds it.
//
// Group building, for the category and rating-group items: set groupSlot,
// groupSize, sortedPlayers, groupFirst, groupLast, drawRequested and
// eloRoundsChoice, then call buildGroup() (or its four steps in order:
// loadGroupSlice, drawPlayerOrder or keepPlayerOrder, createTournamentFiles,
// askRoundsAndSystem). loadGroupSlice sets CategoryPrefix and groupName from
// groupSlot. buildGroup() returns false, with a message shown and no file
// touched, when the group cannot be built (rows outside the sorted list, or
// more players than the pairing programs pair) or when the arbiter keeps a
// group under way in the slot; the steps called one by one do nothing on
// such values. createTournamentFiles makes the group's files in memory
// (preparedGroup); askRoundsAndSystem puts them in place with the slot
// record as one change (tournament_files/group_rebuild.h), so the old group
// stays whole until the new one is whole.
#ifndef SORVENTI_SETUP_BORVENTA_H_
#define SORVENTI_SETUP_BORVENTA_H_

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "program_frame/program_frame.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"
#include "tournament_files/group_rebuild.h"
#include "tournament_files/tournament_files.h"

namespace setup {

// The program's entry, for programMain and the in-process registry.
int runBorventa(platform::Platform& platform);

// One field line of a form: where the prompt goes, the editor's width and
// key class, the prompt, the default and the range.
using FormFieldDefinition = screen_input::FormField;

// A row of the callers' sorted list: the player's record number in "NOMI" +
// code and a second value (category code or rating).
struct SortedPlayer {
  int record = 0;
  int value = 0;
};

// A row of the group table: the sorted row and the drawn position 1..n.
struct GroupPlayer {
  int record = 0;
  int value = 0;
  int position = 0;
};

// Player file records and the form's field numbers.
inline constexpr int kMaxPlayers = 200;
inline constexpr int kFormFields = 18;  // formValues 1..18
// The largest group the pairing programs pair by the Swiss or mixed system.
inline constexpr int kMaxPairedGroup = 100;

// The program's parts (platform, screen, tournament; the group's files are
// not used here) and the hand-over are the program frame's.
class Borventa : public program_frame::ProgramFrame {
 public:
  explicit Borventa(platform::Platform& platform);
  ~Borventa();

  // ---------------- program-wide state ----------------
  bool tournamentOpen = false;
  bool modifyMode = false;
  std::string confirmAnswer = "-";
  int playerCount = 0;
  int nextEntryRecord = 0;
  std::array<int, 11> categoryCounts{};       // index 0-10 (1-6 shown)
  std::array<std::string, 12> categoryCodes;  // 0-11, 4 characters
  std::array<std::string, 12> categoryNames;  // 1-11, 11 characters
  bool deleteMode = false;
  int menuChoice = 0;  // the number chosen in the last menu
  // Set by an item (the composition of the rating groups) to have the
  // program close its files, clear all its state and start again from its
  // beginning once the item returns to the main menu.
  bool restartRequested = false;

  // ---------------- forms ----------------
  int firstField = 0;
  int lastField = 0;
  // Index = field number (1..18); row 0 unused.
  std::array<FormFieldDefinition, kFormFields + 1> fieldDefinitions;
  std::array<std::string, kFormFields + 1> formValues;
  // The display widths of the form header last taken (index = field).
  std::array<int, kFormFields + 1> displayWidths{};

  // ---------------- group building ----------------
  int groupSlot = 0;           // 1..11
  int groupSize = 0;           // n
  std::string CategoryPrefix;  // "T" + categoryCodes[groupSlot]
  std::string groupName;       // categoryNames[groupSlot]
  // Rows 1..200 (row 0 unused); a caller may grow it.
  std::vector<SortedPlayer> sortedPlayers =
      std::vector<SortedPlayer>(kMaxPlayers + 1);
  int groupFirst = 0;
  int groupLast = 0;
  bool drawRequested = false;
  std::string eloRoundsChoice;  // "3".."8", or empty
  // Rows 1..n (row 0 unused), sized to the group by loadGroupSlice.
  std::vector<GroupPlayer> groupPlayers;
  std::string currentRoundText;  // one digit
  // The new group made by createTournamentFiles, in memory until
  // askRoundsAndSystem puts it in place with its slot record.
  tournament_files::GroupImage preparedGroup;
  // Set when the arbiter agreed to build again over a group under way: its
  // state is kept aside (tournament_files::oldGroupFileName) before it is
  // replaced.
  bool keepOldGroup = false;
  // The draw seeds the random numbers from the time of day; a test that
  // seeds them itself sets this false.
  bool seedDrawFromClock = true;

  // ---------------- start-up and main menu ----------------
  // The program from its start to the end screen.
  void startSetupProgram();
  // Start sequence, main menu loop, end screen.
  void runSetupMain();
  // Runs main menu item `item` (1-9); item 4 hands over to the rounds.
  void runMainMenuItem(int item);
  void initCategoryTables();
  // The start prompt; result in TournamentCode, or screen.editor.escFlag() set.
  void askTournamentExtension();
  // Opens "NOMI" and "DATI" + TournamentCode, writing their contents when
  // new; sets tournamentOpen. Nothing is opened for a code that is not valid.
  void openTournamentFiles();
  // Closes every file the program holds.
  void closeAllFiles();
  void fillMainMenu();
  void fillDataMenu();
  void fillCategoryProcessingMenu();
  void fillEloGroupMenu();
  // The program's menu layout: the frame, the titles, the items, the choice.
  // The number is left in menuChoice; screen.editor.escFlag() is -1 after Esc.
  void paintMenuAndChoose();
  void closeTournament();
  void openNewTournament();
  // When TournamentCode already names a tournament (its "NOMI" or "DATI"
  // exists): its players and built groups are shown and true returned only
  // for S. True at once for a new code.
  bool confirmExistingTournament();
  [[noreturn]] void loadRoundProgram();
  void createSurnameFile();
  // "Vuoi SORTEGGIO Automatico" ? (Ss/nN); answer in
  // screen.prompts.yesAnswer().
  void askAutomaticDraw();
  void showClock();
  void clearLowerArea();
  // True when the tournament is open; otherwise the frame is redrawn, the
  // error line says the tournament is not open and false is returned.
  bool requireOpenTournament();
  // The end screen.
  void showEndScreen();

  // ---------------- the data menu ----------------
  void runDataMenu();
  void enterTournamentData();
  void modifyTournamentData();
  void modifyOrDeletePlayer();
  void modifyPlayer(int n);
  // A rating corrected for "NOMI" entry `entry` written also into the
  // rating at entry of every built group's position that names him, and
  // said so.
  void carryRatingIntoGroups(int entry, const std::string& rating);
  void compactPlayerRecords();
  [[noreturn]] void loadArchiveProgram();
  [[noreturn]] void loadCorrectionsProgram();
  // True when some group slot of "DATI" is built ("T").
  bool anyGroupBuilt();

  // ---------------- player entry ----------------
  void enterPlayers();
  // The entry choice on rows 20-22: "0" typed in, "1" by card, "2" by
  // surname.
  std::string askEntryChoice();
  // The form's player written into `record`, entry nextEntryRecord as it
  // stands, once the arbiter agrees to overwrite an entry already there.
  void storeEnteredPlayer(std::string record);
  void enterPlayerManually();
  void findPlayerByCard(int card);
  void findPlayerBySurname(const std::string& searched);
  // The archive player taken into the form values, with the two lines on
  // how the surname search goes on.
  void showSurnameMatch();
  // The archive file `name` opened for a search; null when it is missing,
  // after "* ARCHIVIO <name> MANCANTE - CONTROLLARE !! *" on the error line
  // (confirmAnswer "-", so the manual form follows). Nothing is created.
  std::unique_ptr<platform::RecordFile> openSearchedArchive(
      std::string_view name);
  // Takes archive record `record` (71 bytes) into form values 6-12 and asks
  // S, N or A (confirmAnswer).
  void showArchivePlayer(const std::string& record);
  void correctPlayerForm();
  void showRecordToEnter();
  void showCategoryCounters();
  void showPlayersEnteredCount();
  void showLastPlayerEntered();
  void showPlayerForm();
  // Player entry record k (1..200) as stored; 80 NULs outside or when the
  // file is not open. The last record read or written is shown by
  // showLastPlayerEntered.
  std::string readEntry(int k);
  void writeEntry(int k, const std::string& record);
  // Record 1's count field as a number.
  int readPlayerCount();
  // Rewrites record 1's count field with playerCount.
  void writePlayerCount();
  std::string lastEntryRecord;  // the player record last read or written

  // ---------------- forms ----------------
  // Takes firstField, lastField and the display widths of a form's header:
  // 1 the tournament form, 6 the player form.
  void readFormHeader(int first);
  void initFormValues();
  void runForm();
  void runFormPrefilled();
  // The confirmation loop around a form: `prompt` at 2030 (1830 for the
  // composite form), `show` run before each run of the form.
  enum class FormEngine { kPlain, kPrefilled };
  void runConfirmationLoop(std::string_view prompt, bool show_player_form,
                           FormEngine engine = FormEngine::kPlain,
                           int confirm_position = 2030);
  // The confirmation field alone (key class 2, default "S"): confirmAnswer
  // := its text; false, confirmAnswer "-", after Esc.
  bool askFormConfirmation(std::string_view prompt, int position = 2030);

  // ---------------- group building ----------------
  // The whole build of one group from the values set by the caller. False,
  // with its message shown and nothing written, when the group is refused.
  bool buildGroup();
  // The checks buildGroup makes before anything is written; false with the
  // message on the error line.
  bool checkGroupInputs();
  // A slot whose group is under way (a round closed, a result posted) is
  // built again only when the arbiter answers S to the question that says
  // so; N, the default, keeps it. True when the build may go on.
  bool confirmRebuild();
  // The slot record and the prepared group files put in place together
  // (nothing when no files were prepared for the slot).
  void putGroupInPlace(const std::string& record);
  // `question` and `note` on rows 20 and 21, `prompt` at 2230 with the
  // default "N": true only for S typed (not after Esc).
  bool askDefaultNo(std::string_view question, std::string_view note,
                    std::string_view prompt);
  void loadGroupSlice();
  void drawPlayerOrder();
  void keepPlayerOrder();
  void createTournamentFiles();
  void askRoundsAndSystem();
  // The system menu on row 17 and its key: "S", "I" or "M".
  std::string askSystemLetter();
  // The group's line and its rounds field (3 to 9); the digit typed.
  std::string askGroupRounds();
  // A group under five players may play a double all-play-all: true when
  // the arbiter answers "D".
  bool askDoubleRound();

 private:
  void writeCurrentTournament();
  void initFormDefinitions();
  static std::string editorValue(const std::string& value);
  // A form value as a record field: the blank value (underscores) empty,
  // then cut or padded with blanks to `width`.
  static std::string recordValue(const std::string& value, int width);
  // Form values 6-12 (surname to short code) into player entry `record`.
  void putPlayerFormFields(std::string& record) const;
  std::string formDefault(int k, bool prefilled);
  void walkForm(bool prefilled);
  // The message on the error line; the key that answered it (S or s lets
  // the record be written over).
  std::string askOverwrite(const std::string& message);
  void searchByCard();
  void searchBySurname();
  void takeArchiveFields(const std::string& record);
  void askArchiveChoice();

  bool groupTableReady() const;

  int deletedRecord_ = 0;  // the record a deletion just marked
};

// The sort of the players by category (its work file and categoryCounts),
// written with the category tournaments; the data menu runs it on entry.
void sortByCategory(Borventa& borventa);

}  // namespace setup

#endif  // SORVENTI_SETUP_BORVENTA_H_
