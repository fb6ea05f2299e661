// DUDOZODI, the national players archive program: the arbiter enters and
// corrects members in the work copy "dmgioc.lav", lists them in the orders
// kept outside the suite, rebuilds "dmgioc.naz" (which the set-up program
// reads) from the work copy, and refreshes the .naz files from the .db
// sources.
//
// Dudozodi owns the program's whole state. It stands in the program frame
// (the platform, the screen in DUDOZODI's style, the hand-over); the frame's
// tournament and group files stay closed, as DUDOZODI reads no tournament
// file. As the program always worked, the routines take their inputs from,
// and leave their results in, the shared values below, which keep the
// program's own names. The member screens are in member_entry.cc, the orders
// and lists in archive_lists.cc.
//
// Run-time failures: the program traps its own. Every step that can fail (a
// record write, a file opened, a printed line) runs through trap(), which
// shows the drive and protection failures on the error line, the full disk
// too (a member the arbiter confirmed must not vanish in silence), passes
// over every other failure and goes on with the next step. A copy or
// refresh step says on the error line when its source is missing or its
// target could not be written (reportCopy). Only the hand-overs let their
// failure end the program (a missing program file).
//
// Files: file10_ is the work copy "dmgioc.lav", or the file of the order
// being listed while the orders menu runs; file8_ is the surname copy
// "dmcono.lav". Either may be null when it could not be opened: every read
// then gives a record of NULs, and no member is taken or corrected (the
// error line says why). Both are closed by closeAllFiles, and so before
// every hand-over.
#ifndef SORVENTI_ARCHIVE_DUDOZODI_H_
#define SORVENTI_ARCHIVE_DUDOZODI_H_

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archive_files/archive_files.h"
#include "platform/platform.h"
#include "program_frame/program_frame.h"
#include "screen_input/field_form.h"
#include "screen_input/screen.h"

namespace archive {

// The program's entry, for programMain and the in-process registry.
int runDudozodi(platform::Platform& platform);

// One field line of the member form.
using MemberFieldDefinition = screen_input::FormField;

// Field numbers of the member form and the longest run of one insertion.
inline constexpr int kFirstMemberField = 6;
inline constexpr int kLastMemberField = 12;
inline constexpr int kInsertionRun = 200;

// The orders of the orders menu.
inline constexpr int kOrderByCard = 1;
inline constexpr int kOrderBySurname = 2;
inline constexpr int kOrderByRating = 3;
inline constexpr int kOrderByCategory = 4;
inline constexpr int kOrderCardArchive = 5;
inline constexpr int kOrderClubArchive = 6;
inline constexpr int kOrderRefresh = 7;

// The category filter meaning every member (print item 1).
inline constexpr std::string_view kAllMembers = "-";

// A count or a record number right-justified in `width` columns; a number
// with more digits keeps them all and takes the columns it needs.
std::string countText(long value, int width);

class Dudozodi : public program_frame::ProgramFrame {
 public:
  explicit Dudozodi(platform::Platform& platform);
  ~Dudozodi() override;
  Dudozodi(const Dudozodi&) = delete;
  Dudozodi& operator=(const Dudozodi&) = delete;

  // ---------------- program-wide state ----------------
  std::string rule78;        // 78 "=", the record screens' rule
  std::string blanks78;      // 78 blanks, the work-area clears
  int memberCount = 0;       // members of the work copy (0: count them)
  int lastRecordNumber = 0;  // the last member's record number
  int menuChoice = 0;
  bool modifyMode = false;  // true while a member is searched and edited
  std::string confirmAnswer = "-";
  int recordInHand = 0;  // record of the work copy being entered or edited
  int foundRecord = 0;   // the surname search's record in "dmcono.lav"
  // Members per category code 1-6 (index 0 unused) and their total, as the
  // last count left them.
  std::array<int, 7> categoryCounts{};
  int categoryTotal = 0;
  // Set when a confirmed rebuild asks the program to start again from its
  // beginning (start question included).
  bool restartRequested = false;
  // Set when the refresh from the sources has ended the program.
  bool programEnded = false;
  // False while the work copy's end marker could not be written: members
  // inserted then would stand past a marker the disk does not hold.
  bool endMarkOnDisk = true;
  // Set while a member the work copy refused is offered again in the form.
  bool offerValuesInHand = false;

  // ---------------- the member form ----------------
  int firstField = kFirstMemberField;
  int lastField = kLastMemberField;
  std::array<MemberFieldDefinition, kLastMemberField + 1> fieldDefinitions;
  // formValues 6 to 12: surname, name, club, card, rating, code, short code.
  std::array<std::string, kLastMemberField + 1> formValues;
  std::array<int, kLastMemberField + 1> displayWidths{};

  // ---------------- orders and lists ----------------
  int orderChoice = 0;  // the order whose file is file 10
  // How often orders 2 to 6 were chosen; 2-4 are cleared on every visit,
  // 5 and 6 last for the program's run.
  std::array<int, 8> orderVisits{};
  int reorderAnswer = 0;         // the reorder question's yesAnswer
  bool categoryCounted = false;  // counted since the category order was chosen
  std::string categoryFilter = std::string(kAllMembers);
  int printChoice = 0;
  int lineCounter = 0;
  int lineNumber = 0;
  // The list columns of one member, formatListColumns' output.
  std::array<std::string, 7> listColumns;

  // ---------------- files ----------------
  std::unique_ptr<platform::RecordFile> file10_;
  std::unique_ptr<platform::RecordFile> file8_;

  // ---------------- start-up, menu, hand-over ----------------
  // The program from its start to its end (or a restart request).
  void startArchiveProgram();
  // The start after a rebuild: as the program entry.
  void restartProgram();
  // The error trap: the failure's text decides the message shown.
  void handleDiskError(std::string_view failure);
  // Runs one step; a run-time failure goes to handleDiskError and false is
  // returned.
  template <typename Step>
  bool trap(Step&& step) {
    try {
      step();
      return true;
    } catch (const platform::RuntimeFailure& failure) {
      handleDiskError(failure.text);
      return false;
    }
  }
  // The main program's first steps: the constants, the start question, the
  // work copy opened and counted.
  void beginArchiveWork();
  // Runs main-menu item `choice`; false when the program ends or starts
  // again (its files left as the item left them).
  bool runMainMenuItem(int choice);
  void askStartMode();
  // The start's "copy dmgioc.naz dmgioc.lav", asking once more over changes
  // of the work copy's own never rebuilt and keeping the old work copy as
  // the newest "dmgioc.lbk"; true when the work copy now holds the master.
  bool takeMasterIntoWorkCopy();
  // The start-over question over such changes, saying which file changed
  // since the two were last in step; true to go on.
  bool confirmStartOver(
      const archive_files::WorkCopyComparison& c,
      const std::optional<archive_files::WorkCopyOrigin>& origin);
  // The work copy's first `workMembers` records against the master, read a
  // block at a time; nothing when a failure (shown by the trap) stopped it.
  std::optional<archive_files::WorkCopyComparison> compareWorkCopy(
      const platform::RecordFile& workCopy, int workMembers);
  void runArchiveMain();
  void fillMainMenu();
  void closeAllFiles();
  [[noreturn]] void loadSetupProgram();
  [[noreturn]] void loadRoundProgram();
  [[noreturn]] void loadCorrectionsProgram();

  // ---------------- the archive files ----------------
  // Opens the work copy as file 10; counts its members when the count is 0.
  void openPlayerArchive();
  // Main menu item 4; true when the arbiter confirmed and the rebuild ran.
  bool rebuildNationalArchive();
  // The refresh of the six .naz files; the program ends after it.
  void updateNationalFromDb();
  // The counting scan's report of a member whose codes do not match.
  void reportCodeMismatch(const std::string& record);
  // Record r of the open archive (file10_: the work copy or the order being
  // listed) / of the surname copy (file8_); NULs when the file is not open.
  std::string readArchiveRecord(int r);
  std::string readSurnameRecord(int r);
  // Writes record r of the open archive through the trap; false when it
  // failed.
  bool writeArchiveRecord(int r, const std::string& record);
  // A member's record written into the work copy; when it cannot be, the
  // error line says the member was not kept and false is returned.
  bool writeMember(int r, const std::string& record);
  // True when the work copy is open; otherwise the error line says so,
  // with what cannot be done.
  bool workCopyOpen(std::string_view consequence);
  // Tells the outcome of a copy or refresh step on the error line; true
  // when it copied. A write that failed is told by `error`, or by the
  // working directory's last error when none is given.
  bool reportCopy(archive_files::CopyOutcome outcome, std::string_view source,
                  std::string_view target,
                  platform::FileError error = platform::FileError::kNone);
  // The archive's copy of `source` over `target` through the trap; nothing
  // when a source that is there could not be read (the trap's message
  // shown).
  std::optional<archive_files::CopyOutcome> copyThroughTrap(
      std::string_view source, std::string_view target);
  // The rebuild's second question, when the rebuild would change the master
  // and the master changed since the work copy was taken from it, the work
  // copy's master is not known, or the work copy is the shorter; true to go
  // on.
  bool confirmRebuildOver(const archive_files::WorkCopyComparison& c);

  // ---------------- members (member_entry.cc) ----------------
  void insertNewPlayers();
  // One new member in record n: false when Esc ended it.
  bool enterNewPlayer(int n);
  void searchPlayersMenu();
  // One round of the search menu: false when its choice was 0.
  bool searchPlayersOnce();
  void findPlayerByCard(int card);
  // The work-copy record of the first member with this card, 0 when none;
  // record `except` is passed over.
  int findMemberByCard(int card, int except = 0);
  // The checks of a member's card before record `ownRecord` (0 for a new
  // member) is written: card 0 is refused, a card another member holds is
  // confirmed once more (the question ends with `action`); the card is
  // stored as every reader reads it.
  bool acceptCard(int ownRecord, std::string_view action);
  void editPlayerRecord(int r);
  void findPlayerBySurname(const std::string& surname);
  void showEntryHeader(int n);
  void showCategoryLegend();
  void showCategoryTotals();
  void showFormWithValues();
  // The prompts of fields 6 to 12 with their values, rows 11 to 17.
  void showFieldValues();
  void showRecordLine();
  // record <-> formValues 6-12 (NULs of a damaged record become blanks).
  void recordToWorkFields(std::string_view record);
  void lineToWorkFields(std::string_view line);
  std::string workFieldsToRecord() const;
  void initFormDefinitions();
  void initFormValues();
  void runForm();
  // The form with its confirmation field at 2020, `show` run before each
  // walk; false after Esc (confirmAnswer "-"), true once confirmed.
  bool runConfirmedMemberForm(const std::function<void()>& show);

  // ---------------- orders and lists (archive_lists.cc) ----------------
  void runOrdersMenu();
  void runPrintMenu();
  void countPlayersPerCategory();
  void addCategoryCount(std::string_view record);
  void showPlayerList();
  void showPlayerLine();
  void printPlayerList();
  void printListHeading();
  void printPlayerLine();
  // The list columns of formValues 6-12 with lineNumber.
  void formatListColumns();
  void copySurnameOrder();
  void copyRatingOrder();
  bool copyCategoryOrder();
  void saveCategoryOrder();
  void copyCardOrder();
  void copyClubOrder();
  void fillOrderMenu();
  void fillPrintMenu();
  // The records a list or the count reads from file 10, and whether one is
  // taken by categoryFilter.
  int listedRecords() const;
  bool takenByFilter(std::string_view record) const;
  // A copy step: its text, the wait message, the copy done in-process;
  // true when it copied.
  bool runCopyStep(std::string_view text, int column, int colour, int blink,
                   std::string_view source, std::string_view target);

 protected:
  // The archive's files, closed by every hand-over (closeAllFiles).
  void closeOwnFiles() override;
};

}  // namespace archive

#endif  // SORVENTI_ARCHIVE_DUDOZODI_H_
