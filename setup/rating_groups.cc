// Main-menu item 3: the sort by rating, the composition of the rating groups
// (rounds, sizes, equal ratings at the borders, building) and the lists in
// rating order.
#include "setup/rating_groups.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/borventa.h"
#include "setup/equal_ratings.h"
#include "setup/player_lists.h"
#include "setup/setup_menus.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_size_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"

namespace setup {
namespace {

using platform::cp437;
using platform::intField;
using platform::intOf;
using platform::numText;
using platform::spaces;
using tournament_files::fieldAt;

constexpr std::string_view kNoRatedPlayersMessage =
    "* NESSUN GIOCATORE CON ELO NEL TORNEO !! *";

// The size lines of the sizes screen, one per group.
struct SizeLine {
  int row, col;
  std::string_view label;
  int labelFg, labelBg, sizeFg, sizeBg;
};
// Entry k belongs to groupSizes[k] and slot kFirstEloSlot + k, so the order here must follow the
// slots. The same holds for kSizeFields.
constexpr SizeLine kSizeLines[kEloGroups] = {
    {16, 3, "GIOCATORI DEL GRUPPO ASSOLUTO", 2, 12, 8, 15},
    {16, 37, "GIOCATORI DEL GRUPPO 1 SERIE ", 15, 9, 10, 6},
    {17, 3, "GIOCATORI DEL GRUPPO 2 SERIE ", 11, 5, 4, 11},
    {17, 37, "GIOCATORI DEL GRUPPO 3 SERIE ", 10, 4, 14, 12},
    {18, 3, "GIOCATORI DEL GRUPPO 4 SERIE ", 10, 4, 14, 12},
    {18, 37, "GIOCATORI DEL GRUPPO 5 SERIE ", 10, 4, 14, 12},
};

// The size fields and their labels.
struct SizeField {
  // Row and column in one number, row * 100 + column: 852 is row 8, column 52. askGroupSizes
  // divides it by 100 to put the labels on the same row.
  int position;
  std::string_view first, second;
  int firstFg, firstBg, secondFg, secondBg;
};
constexpr SizeField kSizeFields[kEloGroups] = {
    {852, "DIMENSIONE GRUPPO ", "  <ASSOLUTO> : ", 10, 4, 10, 9},
    {952, "DIMENSIONE GRUPPO", "  <1 SERIE>:     ", 15, 10, 4, 15},
    {1052, "DIMENSIONE GRUPPO", "  <2 SERIE>:     ", 9, 15, 15, 6},
    {1152, "DIMENSIONE GRUPPO", "  <3 SERIE>:    ", 10, 9, 4, 10},
    {1252, "DIMENSIONE GRUPPO", "<4 SERIE> : ", 10, 4, 10, 9},
    {1352, "DIMENSIONE GRUPPO", "  <5 SERIE> : ", 10, 4, 10, 9},
};

// Where the chosen rounds' label and slice are shown (index = rounds - 3).
struct RoundsPlace {
  int labelCol, sliceCol;
};
// From 5 rounds on, the label falls on its own heading and the slice on its own part of the table
// row, so both are overprinted in other colours. For 6 rounds the slice starts at position 15 of a
// row printed from column 20, hence column 34. A change to either printed line in chooseEloRounds
// must be matched here.
constexpr RoundsPlace kRoundsPlaces[] = {{3, 3},   {3, 4},   {24, 23},
                                         {35, 34}, {46, 45}, {57, 56}};

// Holds the state of one visit to the rating-group menu. Composing runs in a fixed order: sort,
// choice of rounds, sizes, equal ratings at the borders, building; each step relies on the counts
// and sizes left by the one before.
class EloGroups {
 public:
  explicit EloGroups(Borventa& b) : b_(b), s_(b.screen) {}

  void runEloGroupMenu();
  void sortByElo();
  void composeEloGroups();
  void chooseEloRounds();
  void readEloRoundsTable();
  void processEloGroups();
  void listPlayersByElo();
  void openSortElo();

 private:
  void showSizeLine(int k);
  int sizeWidth() const;
  // The composition's title line with the tournament code.
  void showEloGroupsTitle();
  // The sizes screen: every group's size asked in turn, of the m rated
  // players; true when the last size was left with Esc.
  bool askGroupSizes(int m);
  // False, with the message shown, when the sizes do not add up to m.
  bool groupSizesAddUp(int m);
  void restart();

  Borventa& b_;
  screen_input::Screen& s_;
  // Null except while a method is working on the file; openSortElo sets it and its users reset it
  // when done.
  std::unique_ptr<platform::RecordFile> sortFile_;
  // Lines for the list by rating. It is 0 until a sort is made in this visit, even if an older
  // sort file exists.
  int ratedListCount = 0;
  // Number of players the sizes must add up to; also decides how many digits a size has.
  int ratedCount = 0;
  std::array<int, kEloGroups> groupSizes{};  // index 0 = ASSOLUTO
  // Table row for ratedCount players, kept as groupSizeRow returned it, because sliceSizes reads
  // the sizes from it.
  std::string roundsRow_;
  bool eloListFlag = false;
};

// Refuses to start without an open tournament. Otherwise it shows the menu again after each
// action, until Esc, choice 0 or a restart request ends the visit.
void EloGroups::runEloGroupMenu() {
  b_.modifyMode = false;
  ratedListCount = 0;
  if (!b_.tournamentOpen) {
    s_.prompts.showErrorLine(kGroupMenusNotOpenMessage);
    return;
  }
  while (true) {
    b_.fillEloGroupMenu();
    s_.clearLines7To22();
    b_.paintMenuAndChoose();
    if (s_.editor.escFlag() == -1 || b_.menuChoice == 0) return;
    switch (b_.menuChoice) {
      case 1:
        sortByElo();
        break;
      case 2:
        composeEloGroups();
        break;
      case 3:
        listPlayersByElo();
        break;
      default:
        break;
    }
    eloListFlag = false;
    // Checked right after the action, so that a finished or abandoned composition does not lead
    // back to this menu.
    if (b_.restartRequested) return;
  }
}

// Drops any earlier handle first. With an invalid tournament code sortFile_ stays null, so a
// caller must check either the code beforehand or the pointer afterwards.
void EloGroups::openSortElo() {
  sortFile_.reset();
  if (!tournament_files::isValidTournamentCode(b_.tournament.tournamentCode()))
    return;
  sortFile_ = platform::RecordFile::open(
      b_.platform.files, eloSortFileName(b_.tournament.tournamentCode()),
      kEloSortRecordLength);
}

// Rebuilds the sort file and b_.sortedPlayers from the entries whose rating is above 0. Ratings
// 1500, 1500, 1600 in records 1 to 3 come out as records 3, 2, 1: the best changes places with
// record 1, which lands behind its equal, record 2.
void EloGroups::sortByElo() {
  s_.clearLines20To22();
  s_.printAt(21, 24, "ATTENDERE ORDINAMENTO GRUPPI ELO", 15, 9);
  s_.setColours(10, 8);
  if (!tournament_files::isValidTournamentCode(b_.tournament.tournamentCode()))
    return;
  // Keeps the loop over the entries within 0 to kMaxPlayers, whatever count is read.
  const int n = std::clamp(b_.readPlayerCount(), 0, kMaxPlayers);
  // Deleted before it is opened, since a shorter sort written over a longer one would leave old
  // records at the end.
  b_.platform.files.del(eloSortFileName(b_.tournament.tournamentCode()));
  openSortElo();

  std::vector<SortedPlayer> rows;
  for (int k = 1; k <= n; ++k) {
    const int rating =
        intOf(fieldAt(b_.readEntry(k), tournament_files::kEntryRatingOffset,
                      tournament_files::kEntryRatingWidth));
    if (rating > 0) rows.push_back({k, rating});
  }
  ratedListCount = static_cast<int>(rows.size());
  // The arbiter's old exchange sort, best rating first: equal ratings are
  // never exchanged with each other, but an exchange may carry a player past
  // others of the same rating.
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j].value > rows[i].value) std::swap(rows[i], rows[j]);

  // One element more than the players, because index 0 is not used. The vector grows but is not
  // cut back here, so its size does not tell how many players were sorted; ratedCount does.
  if (b_.sortedPlayers.size() < rows.size() + 1)
    b_.sortedPlayers.resize(rows.size() + 1);
  // File record and vector index are both i + 1, so position p means the same player in either.
  for (size_t i = 0; i < rows.size(); ++i) {
    sortFile_->write(static_cast<int>(i) + 1,
                     eloSortRecord(rows[i].record, rows[i].value));
    b_.sortedPlayers[i + 1] = rows[i];
  }
  sortFile_.reset();
  ratedCount = ratedListCount;
}

// Only raises a flag: the caller must still return, and runEloGroupMenu then leaves its loop.
void EloGroups::restart() {
  sortFile_.reset();
  b_.restartRequested = true;
}

// Two digits as the sizes always showed, three where the rated players
// reach 100: a size cut to two digits would read 200 as "00" and store 0.
int EloGroups::sizeWidth() const { return ratedCount >= 100 ? 3 : 2; }

// The size is printed where the label ends, so it needs no column of its own. The usual colours
// 10, 8 are set again for whatever is printed next.
void EloGroups::showSizeLine(int k) {
  const SizeLine& line = kSizeLines[k];
  s_.printAt(line.row, line.col, line.label, line.labelFg, line.labelBg);
  s_.setColours(line.sizeFg, line.sizeBg);
  b_.platform.console.print(
      intField(groupSizes[static_cast<size_t>(k)], sizeWidth()));
  s_.setColours(10, 8);
}

// Ends in a restart on each path except when no player has a rating; that one returns to the menu
// with a message.
void EloGroups::composeEloGroups() {
  // The sort is made again first, so that the groups are cut from the
  // players entered now (a deletion since the last sort renumbers them).
  sortByElo();
  const int m = ratedCount;
  if (m == 0) {
    s_.prompts.showErrorLine(kNoRatedPlayersMessage);
    return;
  }
  platform::Console& con = b_.platform.console;
  showEloGroupsTitle();
  chooseEloRounds();

  // One turn asks all the sizes, then offers the way out. Sizes of 10, 8 and 5 for 24 players show
  // the totals message, and answering N to the question brings the fields back; the confirmation
  // is reached only when the total is right and the last field was not left with Esc.
  while (true) {
    const bool lastEsc = askGroupSizes(m);
    const bool totalsDiffer = !groupSizesAddUp(m);
    s_.printAt(22, 27, " VUOI TORNARE AL MENU ? S/N", 14, 9);
    s_.setColours(10, 8);
    con.pollKey();  // a key typed ahead is not taken as the answer
    s_.prompts.askYesNo();
    if (s_.prompts.yesAnswer() != 0) {
      restart();
      return;
    }
    if (lastEsc || totalsDiffer) continue;

    s_.clearLines20To22();
    s_.printAt(22, 17, "SONO GIUSTI I GIOCATORI INSERITI S/N ?", 10, 14);
    s_.waitKey();
    s_.setColours(10, 8);
    s_.printAt(22, 2, spaces(78));
    if (s_.lastKey() != "S" && s_.lastKey() != "s") continue;

    // sortByElo closed the file, so it is opened again here. Equal ratings at the borders are
    // dealt with before the groups are cut.
    openSortElo();
    if (sortFile_) askEqualEloList(b_, *sortFile_, m, groupSizes);
    processEloGroups();
    for (int r = 7; r <= 18; ++r) s_.printAt(r, 2, spaces(78));
    restart();
    return;
  }
}

void EloGroups::showEloGroupsTitle() {
  platform::Console& con = b_.platform.console;
  s_.clearLines7To22();
  s_.printAt(7, 15, "INSERIMENTO DATI PER I GRUPPI ELO DEL TORNEO --> ", 15,
             12);
  s_.setColours(10, 8);
  con.print(" ");
  s_.setColours(14, 15);
  con.print(b_.tournament.tournamentCode());
  s_.setColours(10, 8);
}

// Shows all six sizes, then edits them from the strongest group down. Each default is the current
// size, and what is typed goes straight into groupSizes.
bool EloGroups::askGroupSizes(int m) {
  platform::Console& con = b_.platform.console;
  b_.showClock();
  s_.printAt(15, 3, " GIOCATORI IMMESSI   ", 10, 14);
  s_.setColours(15, 12);
  con.print(intField(m, 3));
  s_.setColours(10, 8);
  for (int k = 0; k < kEloGroups; ++k) showSizeLine(k);

  bool lastEsc = false;
  for (int k = 0; k < kEloGroups; ++k) {
    if (k == 0) {
      s_.setColours(10, 8);
      s_.clearLines20To22();
    } else {
      showSizeLine(k - 1);
    }
    const SizeField& f = kSizeFields[k];
    s_.printAt(f.position / 100, 20, f.first, f.firstFg, f.firstBg);
    s_.setColours(f.secondFg, f.secondBg);
    con.print(f.second);
    s_.setColours(10, 8);
    // Counts only the groups above this one, so the limit follows what was just typed: with 24
    // players and 10 in the first group, the second takes 0 to 14. Proposals further down are not
    // deducted.
    const int placedBefore =
        std::accumulate(groupSizes.begin(), groupSizes.begin() + k, 0);
    screen_input::editFieldWith(
        s_, {f.position, -sizeWidth(), 6, "",
             intField(groupSizes[static_cast<size_t>(k)], sizeWidth()),
             "0," + numText(m - placedBefore), 0});
    // Overwritten at each field, so Esc counts only in the last one.
    lastEsc = s_.editor.escFlag() == -1;
    groupSizes[static_cast<size_t>(k)] = intOf(s_.editor.resultText());
    const int unplaced = m - placedBefore - groupSizes[static_cast<size_t>(k)];
    s_.printAt(20, 30, " RIMANENZA GIOCATORI ", 15, k == 0 ? 10 : 12);
    s_.setColours(15, 12);
    con.print(intField(unplaced, 3));
    s_.setColours(10, 8);
  }
  // Inside the loop a size line is refreshed when the next field begins; the last group has no
  // next field.
  showSizeLine(kEloGroups - 1);
  return lastEsc;
}

// The field ranges set a ceiling but do not force every player to be placed, so the sum is checked
// here.
bool EloGroups::groupSizesAddUp(int m) {
  const int total = std::accumulate(groupSizes.begin(), groupSizes.end(), 0);
  if (total == m) return true;
  s_.prompts.showErrorLine(
      "* Totali non corrispondono!! - (Gr1 +Gr2 +Gr3 +GR4 +Gr5 +Gr6 # " +
      numText(m) + ")");
  return false;
}

// Row M of the table serves M rated players: for 24, the copy starts after 23 records. If the
// table is absent or too short, the bytes not copied stay NUL, and NULs give sizes of 0.
// ratedCount must be at least 1, which composeEloGroups has already made sure of.
void EloGroups::readEloRoundsTable() {
  std::string record(
      static_cast<size_t>(tournament_files::kGroupSizeRecordLength), '\0');
  if (auto table =
          b_.platform.files.readTable(tournament_files::kGroupSizeTableName)) {
    const size_t from = static_cast<size_t>(ratedCount - 1) *
                        tournament_files::kGroupSizeRecordLength;
    for (size_t i = 0; i < record.size() && from + i < table->size(); ++i)
      record[i] = (*table)[from + i];
  }
  roundsRow_ = tournament_files::groupSizeRow(record);
}

void EloGroups::chooseEloRounds() {
  platform::Console& con = b_.platform.console;
  const int m = ratedCount;
  b_.showClock();
  s_.printAt(15, 40, " GIOCATORI IMMESSI   ", 10, 14);
  s_.setColours(15, 12);
  con.print(intField(m, 3));
  s_.printAt(22, 55, " (* DIMINUIRE UN TURNO)", 10, 8);
  s_.printAt(20, 13, "TURNI    ", 14);
  s_.setColours(15);
  con.print("  TURNI 5    TURNI 6    TURNI 7    TURNI 8");

  readEloRoundsTable();
  // Only this copy has its NULs turned into blanks for the screen; the sizes are taken from
  // roundsRow_ itself.
  std::string shown = roundsRow_;
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  s_.printAt(21, 2, cp437("N° GIOC.PER GIRONE"), 11);
  s_.printAt(21, 20, shown, 14);
  b_.showClock();

  b_.eloRoundsChoice = "-";
  int rounds = 0;
  while (true) {
    s_.printAt(22, 30, "QUANTI TURNI ", 12);
    s_.waitKey();
    // Other keys are passed over without a message: after 9, 2 and x the loop is still waiting,
    // and 4 ends it. The length test also rejects an empty key text.
    if (s_.lastKey().size() == 1 && s_.lastKey()[0] >= '3' &&
        s_.lastKey()[0] <= '8') {
      rounds = s_.lastKey()[0] - '0';
      break;
    }
  }
  b_.eloRoundsChoice = s_.lastKey();
  if (rounds <= 4) s_.clearLines20To22();
  s_.printAt(22, 10, spaces(43), 12);
  b_.showClock();

  const RoundsPlace& place =
      kRoundsPlaces[rounds - tournament_files::kFewestEloRounds];
  s_.printAt(20, place.labelCol, "TURNI " + b_.eloRoundsChoice, 10, 4);
  // sliceStart counts positions from 1 and substr from 0, hence the - 1.
  s_.printAt(21, place.sliceCol,
             shown.substr(
                 static_cast<size_t>(tournament_files::sliceStart(rounds) - 1),
                 tournament_files::kGroupSizeSliceWidth),
             10, 9);

  if (rounds < tournament_files::kFirstSizedRounds) {
    // The other five sizes are still 0: the object is new for each visit, and a composition that
    // gets this far ends the visit.
    groupSizes[0] = m;
  } else {
    // The table proposes sizes for the first three groups only. The rest start at 0 and can be
    // filled in by hand.
    const std::array<int, 3> sizes =
        tournament_files::sliceSizes(roundsRow_, rounds);
    for (int k = 0; k < kEloGroups; ++k)
      groupSizes[static_cast<size_t>(k)] =
          k < 3 ? sizes[static_cast<size_t>(k)] : 0;
  }
  b_.showClock();
  s_.setColours(10, 8);
}

// Cuts the rating order into consecutive stretches, one for each slot. Sizes 10, 8 and 6 give
// positions 1-10, 11-18 and 19-24. The sizes must already add up to the number of rated players.
void EloGroups::processEloGroups() {
  platform::Console& con = b_.platform.console;
  int last = 0;
  for (int slot = kFirstEloSlot; slot <= kLastEloSlot; ++slot) {
    const int n = groupSizes[static_cast<size_t>(slot - kFirstEloSlot)];
    s_.setColours(10, 8);
    s_.clearLines20To22();
    s_.printAt(22, 30, "GRUPPO ", 15, 9);
    s_.setColours(11, 5);
    con.print(b_.categoryNames[slot]);
    s_.setColours(15, 8);
    // Asked before the size is looked at, so an empty group takes an answer too.
    b_.askAutomaticDraw();
    b_.drawRequested = s_.prompts.yesAnswer() != 0;
    s_.setColours(10, 8);
    b_.showClock();
    if (n == 0) continue;
    if (b_.drawRequested) s_.printAt(22, 27, "ATTENDERE FINE ELABORAZIONE", 10);

    // loadGroupSlice and buildGroup are called without arguments, so the fields of b_ that
    // describe the group are filled in first.
    b_.groupSlot = slot;
    b_.CategoryPrefix = "T" + b_.categoryCodes[slot];
    b_.groupName = b_.categoryNames[slot];
    b_.groupSize = n;
    b_.groupFirst = last + 1;
    b_.groupLast = last + n;
    // Moved on before the arbiter decides about registering, so a refused group still uses up its
    // positions: with sizes 5 and 5, refusing the first leaves 6 to 10 for the second.
    last = b_.groupLast;
    if (b_.groupLast < static_cast<int>(b_.sortedPlayers.size()))
      b_.loadGroupSlice();
    s_.clearLines20To22();

    // Repeats until S or N is pressed in either case, so a stray key neither builds nor skips a
    // group.
    while (true) {
      s_.printAt(22, 20, "DESIDERI REGISTRARE IL TURNO S/N ", 10, 6);
      s_.setColours(10, 8);
      con.print(" ");
      s_.setColours(11, 4);
      con.print(" " + b_.categoryCodes[slot] + numText(n) + " ");
      s_.waitKey();
      s_.setColours(10, 8);
      const std::string& key = s_.lastKey();
      if (key == "S" || key == "s" || key == "N" || key == "n") break;
    }
    if (s_.lastKey() == "S" || s_.lastKey() == "s") b_.buildGroup();
  }
}

// Lists as many players as the last sort of this visit counted, hence none before a sort.
void EloGroups::listPlayersByElo() {
  openSortElo();
  if (!sortFile_) return;
  const int lines = ratedListCount;
  eloListFlag = true;
  s_.setColours(10, 14);
  s_.prompts.askVideoOrPrinter();
  s_.setColours(10, 8);
  s_.clearLines7To22();
  b_.tournament.readTournamentRecord();
  s_.prompts.showCentredMessage(
      "Lista GIOCATORI - Torneo -->" +
          platform::trimRight(b_.tournament.tournamentCode()),
      20);
  b_.playerCount = lines;
  // Turns a line of the list into the player's record number by reading the sort file, which must
  // therefore stay open until the list is finished.
  auto select = [this](int line) {
    return intOf(fieldAt(sortFile_->read(line), kEloSortRecordOffset,
                         kEloSortRecordWidth));
  };
  if (s_.prompts.printerFlag() != 0) {
    printPlayerListOf(b_, lines, select);
  } else {
    showPlayerListOf(b_, lines, select);
  }
  sortFile_.reset();
}

}  // namespace

std::string eloSortFileName(std::string_view tournamentCode) {
  return tournament_files::tournamentFileName(kEloSortPrefix, tournamentCode);
}

// Record 3 with rating 1600 becomes "  31600" and CR LF, nine characters with no gap between the
// two numbers.
std::string eloSortRecord(int record, int rating) {
  return intField(record, kEloSortRecordWidth) +
         intField(rating, kEloSortRatingWidth) + "\r\n";
}

// A new object for each visit makes the counts and sizes start from 0.
void runEloGroupMenu(Borventa& borventa) {
  EloGroups(borventa).runEloGroupMenu();
}

}  // namespace setup
