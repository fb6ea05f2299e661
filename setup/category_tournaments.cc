// Main-menu item 2: the sort by category, the composition of the category
// tournaments and their building, the lists by category and the back-up copy
// of the open tournament.
#include "setup/category_tournaments.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/borventa.h"
#include "setup/player_lists.h"
#include "setup/setup_menus.h"
#include "tournament_files/arbiters_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_format.h"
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

// The value of one character of a composite entry: a digit's value, 0 for
// anything else (the blank among them).
int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The digits of a composite entry wherever they stand in its two
// characters: the numeric field pads a single digit typed after erasing the
// default to " 4", which is the same entry as "4 " and "4".
std::string compositeEntryDigits(std::string_view entry) {
  return platform::trim(entry);
}

// The count is text in the player file and may hold anything. Holding it to 0..200 keeps the loops
// over entries, and the record numbers counted from it, within the file's range.
int entryCount(Borventa& b) {
  return std::clamp(b.readPlayerCount(), 0, kMaxPlayers);
}

// Null when the code is not fit to be part of a file name; callers must test for it before
// reading. The file must have been made by sortByCategory first, since nothing is filled in here.
std::unique_ptr<platform::RecordFile> openCategorySort(Borventa& b) {
  if (!tournament_files::isValidTournamentCode(b.tournament.tournamentCode()))
    return {};
  return platform::RecordFile::open(
      b.platform.files, categorySortFileName(b.tournament.tournamentCode()),
      kCategorySortRecordLength);
}

// The state of one visit of the category menu.
class CategoryTournaments {
 public:
  explicit CategoryTournaments(Borventa& b) : b_(b), s_(b.screen) {}

  void runCategoryProcessing();
  void composeCategories();
  // False after Esc, with nothing written.
  bool enterCompositeTournaments();
  void applyCompositeTournaments();
  void processCategories();
  void listPlayersByCategory();
  void backUpTournamentFiles();

 private:
  void showSlotHeader(int slot);
  // Whether category tournament `slot` is built: "S"/"s", "N"/"n", or
  // "M"/"m" back to the menu, asked until one of them is typed.
  std::string askProcessSlot(int slot);
  // The automatic-draw question for `slot` (Borventa::drawRequested).
  void askSlotDraw(int slot);
  // Takes `slot`'s players as the group; builds it when `build` and it has
  // players.
  void buildSlotGroup(int slot, bool build);
  void showComposedTournaments();
  // The rows of the sort file whose category is one of `categories`, in the
  // order of the file.
  std::vector<SortedPlayer> rowsOf(unsigned categories);

  Borventa& b_;
  screen_input::Screen& s_;
  // With n players and six categories, records 1..n are the sorted rows, n+1..n+6 the players per
  // single category, and n+7..n+12 the composition: first the entries as typed, then the counts
  // per tournament. For 11 players these are 1-11, 12-17 and 18-23.
  std::unique_ptr<platform::RecordFile> sortFile_;
  // Every record number past the rows is counted from this, so it must be set from the same player
  // count as the sort that made the file.
  int n_ = 0;  // players entered
  // Players per single category. Composing leaves these alone, while Borventa::categoryCounts is
  // overwritten with the totals per tournament.
  std::array<int, kCategoryTournaments + 1> codeCounts_{};
  // Bit k of slots_[s] set means that category k plays in tournament s. At first each tournament
  // holds its own category alone.
  SlotCategories slots_ = singleCategories();
  bool categoryListFlag_ = false;
};

void CategoryTournaments::runCategoryProcessing() {
  b_.modifyMode = false;
  if (!b_.tournamentOpen) {
    s_.prompts.showErrorLine(kGroupMenusNotOpenMessage);
    return;
  }
  while (true) {
    // paintMenuAndChoose draws whatever texts were filled last and is shared by all the menus, so
    // they are filled again on each turn.
    b_.fillCategoryProcessingMenu();
    s_.clearLines7To22();
    b_.paintMenuAndChoose();
    // Esc is told by the editor's flag and not by the number, so both ways out have to be tested.
    if (s_.editor.escFlag() == -1 || b_.menuChoice == 0) return;
    switch (b_.menuChoice) {
      case 1:
        sortByCategory(b_);
        break;
      case 2:
        composeCategories();
        break;
      case 3:
        listPlayersByCategory();
        break;
      case 4:
        backUpTournamentFiles();
        break;
      default:
        break;
    }
    categoryListFlag_ = false;
  }
}

// Composing may be repeated until the arbiter confirms; groups are built after S alone. Esc at the
// confirmation leaves with no group built, though entries already accepted stay in the sort file
// until the next sort.
void CategoryTournaments::composeCategories() {
  // The sort is made again first: the counts and the rows then stand for
  // the players entered now, not for those of an older sort.
  sortByCategory(b_);
  n_ = entryCount(b_);
  sortFile_ = openCategorySort(b_);
  if (!sortFile_) return;
  for (int k = 1; k <= kCategoryTournaments; ++k) {
    // For 11 players the count of category 3 is read from record 14.
    codeCounts_[k] =
        intOf(fieldAt(sortFile_->read(n_ + k), kCategorySortNumberOffset,
                      kCategorySortNumberWidth));
    b_.categoryCounts[k] = codeCounts_[k];
  }
  // The object lives as long as the menu, so joins made in an earlier choice of this item would
  // still be here without this.
  slots_ = singleCategories();

  b_.confirmAnswer = "-";
  do {
    s_.clearLines7To22();
    b_.showCategoryCounters();
    s_.printAt(20, 4,
               "Scegliere [S] per fare un Torneo composto  da  due  categorie "
               "CONSECUTIVE",
               14);
    s_.printAt(21, 4,
               "che hanno pochi giocatori Es.: 12 = Maes.+Cand.; 23 = Cand.+ "
               "Naz.; ecc...",
               15);
    s_.setColours(11);
    s_.prompts.askYesNo("Formazione TORNEI COMPOSTI");
    if (s_.prompts.yesAnswer() != 0) {
      if (enterCompositeTournaments()) applyCompositeTournaments();
      // Shown after Esc in the form too; the totals on the screen are then those from before it.
      showComposedTournaments();
    }
    // The confirmation goes to row 20, where the explanation of the composed tournaments still
    // stands if the arbiter answered no.
    s_.printAt(20, 3, spaces(77));
    s_.printAt(21, 3, spaces(77));
    s_.setColours(10, 8);
    screen_input::editFieldWith(
        s_, {2030, 1, 2, "Confermi (S/N) [ESC] = USCITA ", "S", "", 0});
    // Esc gives "-", which is not S, so the loop ends through the flag and the building below is
    // skipped. N satisfies neither test and starts the round again.
    b_.confirmAnswer = s_.editor.escFlag() == -1
                           ? "-"
                           : platform::upper(s_.editor.resultText());
  } while (b_.confirmAnswer != "S" && s_.editor.escFlag() != -1);

  if (b_.confirmAnswer == "S") {
    // These records held the entries as typed; from here on they hold the number of players in
    // each tournament.
    for (int k = 1; k <= kCategoryTournaments; ++k)
      sortFile_->write(n_ + kCategoryTournaments + k,
                       categorySortRecord(b_.categoryCounts[k], k));
    processCategories();
  }
  // The file is let go before the menu returns, because the next sort deletes it and makes it
  // anew.
  sortFile_.reset();
}

void CategoryTournaments::showComposedTournaments() {
  s_.clearLines7To22();
  s_.setColours(14);
  s_.prompts.showCentredMessage(cp437("TORNEI già formati e n. GIOCATORI"), 8);
  s_.setColours(15);
  s_.prompts.showCentredMessage(
      "(N.B.: Sono VALIDI i TORNEI con giocatori > 0)", 9);
  for (int slot = 1; slot <= kCategoryTournaments; ++slot) {
    // Two rows of three, 20 columns apart: slot 5 falls on row 12, column 12 + 20 * 1 = 32.
    const int row = slot <= 3 ? 10 : 12;
    const int col = 12 + 20 * ((slot - 1) % 3);
    s_.printAt(row, col, b_.categoryNames[slot] + " n.", 13);
    s_.setColours(0, 7);
    b_.platform.console.print(numText(b_.categoryCounts[slot]));
    s_.setColours(7, 0);
  }
}

// Runs the composite fields through the common form routines, which take their range from
// firstField and lastField and leave the text in formValues. The entries are copied to the sort
// file here; their effect on the tournaments is left to applyCompositeTournaments.
bool CategoryTournaments::enterCompositeTournaments() {
  for (int r = 7; r <= 18; ++r) s_.printAt(r, 2, spaces(78));
  b_.showRecordToEnter();
  b_.firstField = kFirstCompositeField;
  b_.lastField = kFirstCompositeField + kCompositeEntries - 1;
  s_.setColours(10);
  s_.prompts.showCentredMessage("TORNEI da formare e n. GIOCATORI", 8);
  s_.setColours(14);
  s_.prompts.showCentredMessage(
      "(N.B.: Sono VALIDI i TORNEI con giocatori > 0)", 9);
  s_.setColours(10);
  s_.prompts.showCentredMessage(
      "Inserimento Composizione dei TORNEI Txxxx" +
          platform::trimRight(b_.tournament.tournamentCode()),
      22);

  b_.runConfirmationLoop("Confermi (S/N) ", false, Borventa::FormEngine::kPlain,
                         1830);
  // Nothing written after Esc: the counts stay as they were.
  if (b_.confirmAnswer == "-") return false;
  // All the places are blanked before the entries go in, so nothing from an earlier composition is
  // left behind.
  for (int j = 1; j <= kCategoryTournaments; ++j)
    sortFile_->write(n_ + kCategoryTournaments + j, blankCategorySortRecord());
  for (int j = 1; j <= kCompositeEntries; ++j) {
    const std::string entry =
        compositeEntryDigits(b_.formValues[kFirstCompositeField + j - 1]);
    // Keeps the shape of the other records, three characters, one digit and the line ending: "12"
    // is stored as "12 1", an empty entry as four blanks.
    sortFile_->write(
        n_ + kCategoryTournaments + j,
        platform::padRight(entry, 3) +
            (entry.empty() ? std::string(" ") : entry.substr(0, 1)) + "\r\n");
  }
  return s_.editor.escFlag() != -1;
}

// The totals are summed from codeCounts_ because a bit in slots_ stands for a single category;
// categoryCounts may already hold joined totals from an earlier turn. With 4 and 7 players, the
// entry "12" gives tournament 1 eleven players and tournament 2 none.
void CategoryTournaments::applyCompositeTournaments() {
  std::array<std::string, kCompositeEntries> entries;
  for (int j = 0; j < kCompositeEntries; ++j)
    entries[j] = b_.formValues[kFirstCompositeField + j];
  slots_ = applyCompositeEntries(slots_, entries);
  const auto counts = slotCounts(slots_, codeCounts_);
  for (int k = 1; k <= kCategoryTournaments; ++k)
    b_.categoryCounts[k] = counts[k];
}

// `categories` is a bit mask as in slots_: for the entry "12" it is 2 + 4 = 6 and rows with digit
// 1 or 2 pass. Each result pairs the player's entry number with his category.
std::vector<SortedPlayer> CategoryTournaments::rowsOf(unsigned categories) {
  std::vector<SortedPlayer> rows;
  for (int r = 1; r <= n_; ++r) {
    const std::string rec = sortFile_->read(r);
    const int record = intOf(
        fieldAt(rec, kCategorySortNumberOffset, kCategorySortNumberWidth));
    const char digit = rec[kCategorySortDigitOffset];
    // Blank rows and players of code 0 belong to no tournament. The digit must be checked before
    // the shift below, where a blank would give a negative shift count.
    if (record < 1 || digit < '1' || digit > '6') continue;
    if (categories & (1u << (digit - '0')))
      rows.push_back({record, digit - '0'});
  }
  return rows;
}

void CategoryTournaments::showSlotHeader(int slot) {
  s_.showBanner();
  s_.printAt(5, 5, " INSERIMENTO CATEGORIE ", 10, 14);
  s_.printAt(5, 41, "ELABORAZIONE CATEGORIE", 14, 9);
  platform::Console& con = b_.platform.console;
  b_.put(" ", 10, 8);
  b_.put(" ", 10, 6);
  con.print(b_.categoryNames[slot]);
  s_.setColours(10, 8);
  b_.showCategoryCounters();
}

// Goes through all the slots, those without players included. M stops at once and leaves the
// groups already built as they are.
void CategoryTournaments::processCategories() {
  s_.setColours(10, 8);
  for (int slot = 1; slot <= kCategoryTournaments; ++slot) {
    const std::string answer = askProcessSlot(slot);
    if (answer == "M" || answer == "m") return;
    const bool build = answer == "S" || answer == "s";
    if (build) askSlotDraw(slot);
    // Called after N as well: the group values are then set for the slot, but nothing is built.
    buildSlotGroup(slot, build);
  }
  s_.clearLines20To22();
  s_.showBanner();
}

// The letter comes back in the case it was typed, so the caller has to test both. Anything else
// redraws the header and asks again.
std::string CategoryTournaments::askProcessSlot(int slot) {
  while (true) {
    showSlotHeader(slot);
    s_.printAt(22, 5, "DESIDERI ELABORARE LA CATEGORIA ", 15, 6);
    b_.put(" ", 10, 8);
    b_.put(b_.categoryNames[slot], 15, 9);
    b_.put(" ", 10, 8);
    b_.showClock();
    s_.printAt(22, 50, " * S/N * M * ", 15, 6);
    b_.put(" ", 10, 8);
    b_.put(" M = MENU' ", 14, 10);
    b_.put(" ", 10, 8);
    s_.setColours(10, 9);
    const std::string answer = s_.prompts.readTypedLine(true);
    s_.setColours(10, 8);
    s_.showBanner();
    if (answer == "M" || answer == "m" || answer == "S" || answer == "s" ||
        answer == "N" || answer == "n")
      return answer;
  }
}

void CategoryTournaments::askSlotDraw(int slot) {
  showSlotHeader(slot);
  s_.printAt(20, 10,
             " CON LE CATEGORIE VUOTE IL GRUPPO SCORRE FINO AD ESAURIMENTO", 14,
             12);
  s_.printAt(22, 10, "VUOI SORTEGGIO AUTOMATICO della CATEGORIA  ", 14, 9);
  s_.printAt(22, 55, b_.categoryNames[slot], 14, 6);
  s_.setColours(10, 8);
  b_.showClock();
  s_.prompts.askYesNo();
  // The answer stays in the shared state for buildGroup. It is asked anew before each slot that is
  // to be built, so one slot's choice does not carry over to the next.
  b_.drawRequested = s_.prompts.yesAnswer() != 0;
}

// Sets the shared values that buildGroup reads instead of taking arguments. Since just this
// tournament's rows are handed over, closed up from row 1, the slice is always the whole list, 1
// to groupSize.
void CategoryTournaments::buildSlotGroup(int slot, bool build) {
  // The tournament takes the rows of its own categories, wherever they
  // stand in the file.
  std::vector<SortedPlayer> rows = rowsOf(slots_[slot]);
  b_.groupSlot = slot;
  b_.CategoryPrefix = "T" + b_.categoryCodes[slot];
  b_.groupName = b_.categoryNames[slot];
  b_.groupSize = static_cast<int>(rows.size());
  b_.groupFirst = 1;
  b_.groupLast = b_.groupSize;
  s_.clearLines20To22();
  s_.printAt(22, 20, "ATTENDERE FINE ELABORAZIONE", 10, 8);
  // An empty tournament has the range 1 to 0 and is passed over without a message.
  if (build && b_.groupSize > 0) {
    // Row 0 is unused, hence the extra element, and the table never gets smaller than its usual
    // 201 rows. Assigning also wipes the rows of the slot before.
    b_.sortedPlayers.assign(std::max<size_t>(rows.size() + 1, kMaxPlayers + 1),
                            SortedPlayer{});
    for (size_t i = 0; i < rows.size(); ++i) b_.sortedPlayers[i + 1] = rows[i];
    if (b_.drawRequested) b_.showCategoryCounters();
    // A refusal has already shown its own message, so the result is not looked at and the next
    // slot is asked.
    b_.buildGroup();
  }
}

void CategoryTournaments::listPlayersByCategory() {
  // The list follows the players entered now: the sort is made first.
  sortByCategory(b_);
  n_ = entryCount(b_);
  categoryListFlag_ = true;
  sortFile_ = openCategorySort(b_);
  if (!sortFile_) return;
  for (int k = 1; k <= kCategoryTournaments; ++k)
    b_.categoryCounts[k] =
        intOf(fieldAt(sortFile_->read(n_ + k), kCategorySortNumberOffset,
                      kCategorySortNumberWidth));
  s_.setColours(10, 14);
  s_.prompts.askVideoOrPrinter();
  s_.setColours(10, 8);
  s_.clearLines7To22();
  b_.tournament.readTournamentRecord();
  s_.setColours(15);
  s_.prompts.showCentredMessage(
      "Lista GIOCATORI - Torneo -->" +
          platform::trimRight(b_.tournament.tournamentCode()) +
          " PER CATEGORIA",
      20);
  s_.setColours(10, 8);
  b_.playerCount = n_;
  // Turns a line of the list into a player's entry number, which lets the general list routines
  // print in category order. It reads sortFile_ on each call, so the file must stay open until
  // they return.
  auto select = [this](int line) {
    return intOf(fieldAt(sortFile_->read(line), kCategorySortNumberOffset,
                         kCategorySortNumberWidth));
  };
  if (s_.prompts.printerFlag() != 0) {
    printPlayerListOf(b_, n_, select);
  } else {
    showPlayerListOf(b_, n_, select);
  }
  sortFile_.reset();
}

void CategoryTournaments::backUpTournamentFiles() {
  // The open tournament alone, whole: each of its files copied under its
  // own name followed by ".sic", so that two tournaments' copies never
  // meet and a copy can be put back by dropping the ending.
  const std::string code = b_.tournament.tournamentCode();
  std::vector<std::string> copied;
  for (const std::string& name :
       tournamentBackUpNames(b_.platform.files, b_.tournament, code)) {
    // The first failure stops the copying with the system's error; copies made before it remain on
    // disk.
    if (!b_.platform.files.copy(name, backUpFileName(name)))
      platform::failWith(b_.platform.files.lastError());
    copied.push_back(name);
  }
  s_.clearLines7To22();
  s_.printAt(8, 10,
             "COPIA DEL TORNEO " + platform::trimRight(code) + " : " +
                 std::to_string(copied.size()) +
                 " FILE, OGNUNO COME NOME + .sic",
             14);
  // Three names to a row, 24 columns apart: the fifth (i = 4) goes to row 11, column 30. Two
  // general files, the arbiters' file and two for each of 11 groups make 25 names at most, which
  // end on row 18.
  for (size_t i = 0; i < copied.size(); ++i)
    s_.printAt(10 + static_cast<int>(i / 3), 6 + 24 * static_cast<int>(i % 3),
               backUpFileName(copied[i]), 15);
  s_.setColours(10, 8);
  s_.prompts.showCentredMessage("COPIA ESEGUITA - UN TASTO PER CONTINUARE", 22,
                                true);
}

}  // namespace

// Collects the names the tournament could have and then drops those with no file, so the caller
// copies just what exists. The order is kept: players, data, arbiters, then the groups by slot.
std::vector<std::string> tournamentBackUpNames(
    const platform::WorkDir& dir,
    const tournament_files::TournamentFiles& tournament,
    std::string_view code) {
  std::vector<std::string> names = {
      tournament_files::tournamentFileName(tournament_files::kEntryFilePrefix,
                                           code),
      tournament_files::tournamentFileName(tournament_files::kDataFilePrefix,
                                           code),
      tournament_files::arbitersFileName(code)};
  for (int slot = 1; slot <= tournament_files::kGroupSlots; ++slot) {
    // Record 1 holds the tournament itself, so slot 3 is read from record 4. A slot not built
    // yields no value and has no files to name.
    const std::optional<tournament_files::CategoryFields> built =
        tournament.builtCategory(slot + 1);
    if (!built) continue;
    const std::string prefix = built->CategoryPrefix;
    // The prefix comes from the data file and becomes part of a file name, so one that is not
    // valid is passed over.
    if (!tournament_files::isValidCategoryPrefix(prefix)) continue;
    names.push_back(tournament_files::playerFileName(prefix, code));
    names.push_back(tournament_files::roundFileName(prefix, code));
  }
  names.erase(std::remove_if(
                  names.begin(), names.end(),
                  [&](const std::string& name) { return !dir.exists(name); }),
              names.end());
  return names;
}

std::string backUpFileName(std::string_view name) {
  return std::string(name) + std::string(kBackUpEnding);
}

std::string categorySortFileName(std::string_view tournamentCode) {
  return tournament_files::tournamentFileName(kCategorySortPrefix,
                                              tournamentCode);
}

// Six bytes in all: three for the number, one for the digit, two for the line ending. The clamp
// keeps the digit a digit; 10 would otherwise be written as ":".
std::string categorySortRecord(int number, int digit) {
  return intField(number, kCategorySortNumberWidth) +
         static_cast<char>('0' + std::clamp(digit, 0, 9)) + "\r\n";
}

// Same length as a filled record; its blank digit is what makes rowsOf skip it.
std::string blankCategorySortRecord() { return spaces(4) + "\r\n"; }

SlotCategories singleCategories() {
  SlotCategories slots{};
  for (int k = 1; k <= kCategoryTournaments; ++k) slots[k] = 1u << k;
  return slots;
}

// Builds the new table from nothing, so a category that no entry names ends up with an empty
// tournament of its own. From single categories, "12" and "3" give slot 1 the mask 2 + 4 = 6, slot
// 3 the mask 8, and the rest 0.
SlotCategories applyCompositeEntries(
    const SlotCategories& inHand,
    const std::array<std::string, kCompositeEntries>& entries) {
  SlotCategories out{};
  for (const std::string& typed : entries) {
    const std::string entry = compositeEntryDigits(typed);
    if (entry.empty()) continue;
    const int a = digitValue(entry.front());
    // A one-character entry has the same front and back, so its second digit is taken as 0,
    // meaning no partner.
    const int b = entry.size() > 1 ? digitValue(entry.back()) : 0;
    // Without a valid first digit there is no slot to fill, so "72" is ignored. A bad second digit
    // drops only the partner: "17" leaves category 1 by itself.
    if (a < 1 || a > kCategoryTournaments) continue;
    // Read from the table in hand and not from the one being built, so an entry does not see the
    // joins of the entries before it. Of two entries with the same first digit, the later one
    // stands.
    unsigned joined = inHand[a];
    if (b >= 1 && b <= kCategoryTournaments) joined |= inHand[b];
    out[a] = joined;
  }
  return out;
}

std::array<int, kCategoryTournaments + 1> slotCounts(
    const SlotCategories& slots,
    const std::array<int, kCategoryTournaments + 1>& codeCounts) {
  std::array<int, kCategoryTournaments + 1> counts{};
  // A category is a bit, so it counts once in a tournament even if typed twice: "11" has the same
  // total as "1".
  for (int s = 1; s <= kCategoryTournaments; ++s)
    for (int k = 1; k <= kCategoryTournaments; ++k)
      if (slots[s] & (1u << k)) counts[s] += codeCounts[k];
  return counts;
}

// Within a category the players keep their entry order. Players 1 to 4 with codes 2, 0, 1, 2 give
// the rows 3, 1, 4, 2, and the counts 1 for category 1 and 2 for category 2 go into records 5 and
// 6.
void sortByCategory(Borventa& b) {
  if (!b.tournamentOpen ||
      !tournament_files::isValidTournamentCode(b.tournament.tournamentCode()))
    return;
  const int n = entryCount(b);
  const std::string name = categorySortFileName(b.tournament.tournamentCode());
  // The old file goes first, since one made for more players would leave its rows and counts
  // beyond the new ones.
  b.platform.files.del(name);
  auto file = platform::RecordFile::open(b.platform.files, name,
                                         kCategorySortRecordLength);
  // Rows that no later step fills are then proper blank records, which the readers know how to
  // skip.
  for (int r = 1; r <= kCategorySortBlankRecords; ++r)
    file->write(r, blankCategorySortRecord());

  // Each entry is read once here, so the passes over the categories below work from memory. Index
  // 0 keeps -1 and matches no code.
  std::vector<int> codes(static_cast<size_t>(n) + 1, -1);
  for (int k = 1; k <= n; ++k) {
    const std::string rec = b.readEntry(k);
    codes[static_cast<size_t>(k)] =
        intOf(fieldAt(rec, tournament_files::kEntryCategoryCodeOffset,
                      tournament_files::kEntryCategoryCodeWidth));
  }
  int p = 1;
  int total = 0;
  for (int code = 1; code <= kCategoryTournaments; ++code) {
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      if (codes[static_cast<size_t>(k)] != code) continue;
      file->write(p++, categorySortRecord(k, code));
      ++count;
    }
    b.categoryCounts[code] = count;
    total += count;
  }
  // The place depends on n and not on p, so readers find the counts even when some rows stay
  // blank. The loop after this stops at row n for the same reason: record n + 1 is already a
  // count.
  for (int code = 1; code <= kCategoryTournaments; ++code)
    file->write(n + code, categorySortRecord(b.categoryCounts[code], code));
  // The players of code 0 fill the records after the others; a code that is
  // none of 0 to 6 is in no pass and its record stays blank.
  for (int k = 1; k <= n && p <= n && total < n; ++k) {
    if (codes[static_cast<size_t>(k)] != 0) continue;
    file->write(p++, categorySortRecord(k, 0));
  }
}

// The object lasts for one visit to the menu, so a composition that was not built is forgotten on
// leaving.
void runCategoryMenu(Borventa& borventa) {
  CategoryTournaments(borventa).runCategoryProcessing();
}

}  // namespace setup
