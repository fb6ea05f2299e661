// Group building: a run of the sorted players becomes a group with its
// player file, its round file with round 1 paired, and its slot in "DATI".
#include <algorithm>

#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/borventa.h"
#include "setup/group_rules.h"
#include "tournament_files/group_format.h"
#include "tournament_files/group_positions.h"
#include "tournament_files/group_rebuild.h"
#include "tournament_files/record_text.h"

namespace setup {

namespace {

using platform::intField;
using platform::numText;
using platform::spaces;
using tournament_files::fieldAt;
using tournament_files::putField;

}  // namespace

// Runs before anything is asked or changed. The first condition that fails shows its message and
// ends the check.
bool Borventa::checkGroupInputs() {
  auto refuse = [&](std::string_view message) {
    screen.prompts.showErrorLine(message);
    return false;
  };
  if (!tournamentOpen || !tournament.isEntryFileOpen() ||
      !tournament.isDataFileOpen())
    return refuse("*File TORNEO NON APERTO. Eseguire scelta 6 !!*");
  // Rows count from 1, so groupLast must stay below the list's size: a last row of 5 needs six
  // elements. The size must also agree with the borders, as rows 4 to 5 do with a size of 2.
  if (groupSlot < 1 || groupSlot > tournament_files::kGroupSlots ||
      groupSize < 1 || groupFirst < 1 ||
      groupLast >= static_cast<int>(sortedPlayers.size()) ||
      groupLast - groupFirst + 1 != groupSize ||
      groupSize > tournament_files::kMaxGroupPlayers)
    return refuse("* GRUPPO NON VALIDO - CONTROLLARE L'ORDINAMENTO !!! *");
  // The pairing programs pair at most 100 players, and an all-play-all
  // group never has more than 10: a larger group could not be played.
  if (groupSize > kMaxPairedGroup)
    return refuse("* GRUPPO CON PIU' DI 100 GIOCATORI NON AMMESSO !!! *");
  // One entry plays in one group: a player already standing in another
  // built group (a category corrected since it was built) would share one
  // person's results and rating between the two.
  const std::optional<tournament_files::GroupPositions> positions =
      tournament.groupPositions();
  for (int row = groupFirst; row <= groupLast; ++row) {
    const int entry = sortedPlayers[static_cast<size_t>(row)].record;
    for (const tournament_files::EntryPlace& place :
         positions->placesOf(entry)) {
      // A place in the slot being built is no obstacle, since that group is about to be replaced.
      if (place.slot != groupSlot)
        return refuse(tournament_files::entryInGroupMessage(entry, place));
    }
  }
  return true;
}

// The steps depend on their order: the slice fills the table, the draw or the sorted order gives
// positions in it, and the files are made from those positions. The disk is written only at the
// end of the last step. False comes only from a failed check or a refused rebuild.
bool Borventa::buildGroup() {
  if (!checkGroupInputs()) return false;
  if (!confirmRebuild()) return false;
  loadGroupSlice();
  if (drawRequested) {
    drawPlayerOrder();
  } else {
    keepPlayerOrder();
  }
  createTournamentFiles();
  askRoundsAndSystem();
  return true;
}

bool Borventa::confirmRebuild() {
  // Cleared first, so a yes given for an earlier group cannot carry over to this one.
  keepOldGroup = false;
  const std::string code =
      tournament_files::storedTournamentCode(tournament.tournamentCode());
  const std::optional<tournament_files::GroupProgress> progress =
      tournament_files::groupProgress(tournament.storedGroupImage(groupSlot));
  // With no stored progress, or a group not yet under way, there is no play to lose and no
  // question is asked.
  if (!progress || !progress->underWay()) return true;
  // Building again over play would lose it: the arbiter says so first, and
  // the group as it stands is kept aside.
  const std::string oldPrefix = tournament_files::splitCategoryRecord(
                                    tournament.categorySlot(groupSlot + 1))
                                    .CategoryPrefix;
  const std::string kept = tournament_files::oldGroupFileName(oldPrefix, code);
  const std::string question =
      "GRUPPO " + platform::trimRight(categoryNames[groupSlot]) +
      " IN CORSO: TURNO " + numText(progress->round).substr(1) +
      (progress->closed ? " (TURNI CHIUSI)" : "") + ", RISULTATI " +
      numText(progress->results).substr(1) + " - RICOSTRUIRE ?";
  // A refusal leaves keepOldGroup false and makes buildGroup stop before it has prepared anything.
  if (!askDefaultNo(question, "IL GRUPPO ATTUALE RESTERA' IN " + kept,
                    "Ricostruire (S/N) "))
    return false;
  keepOldGroup = true;
  return true;
}

void Borventa::putGroupInPlace(const std::string& record) {
  const std::string code =
      tournament_files::storedTournamentCode(tournament.tournamentCode());
  // No files were prepared for this slot: a slot record marked built over
  // the old group's files would mix two groups, so nothing is written.
  if (preparedGroup.slot != groupSlot) return;
  // The old image must be read and saved before replaceGroup runs. If saving raises a failure, the
  // replacement is not reached and the old group still stands.
  if (keepOldGroup) {
    const tournament_files::GroupImage old =
        tournament.storedGroupImage(groupSlot);
    // The name is taken from the old group's own record, because CategoryPrefix already belongs to
    // the new group by now.
    tournament_files::saveGroupImage(
        platform.files,
        tournament_files::oldGroupFileName(
            tournament_files::splitCategoryRecord(old.categoryRecord)
                .CategoryPrefix,
            code),
        old);
    keepOldGroup = false;
  }
  // The slot record is added last because it holds the rounds and the system, which are known only
  // after the arbiter's answers.
  preparedGroup.categoryRecord = record;
  tournament.replaceGroup(preparedGroup);
  preparedGroup = {};
}

// N is the proposed answer, so Enter alone refuses. The question, the note and the answer use rows
// 20 to 22, which are cleared before and after.
bool Borventa::askDefaultNo(std::string_view question, std::string_view note,
                            std::string_view prompt) {
  screen.clearLines20To22();
  screen.setColours(14);
  screen.prompts.showCentredMessage(question, 20);
  screen.setColours(15);
  screen.prompts.showCentredMessage(note, 21);
  screen.setColours(10, 8);
  screen_input::editFieldWith(screen, {2230, 1, 2, prompt, "N", "", 0});
  // Esc is tested besides the text, so leaving the field counts as no whatever it holds.
  const bool yes =
      screen.editor.escFlag() != -1 &&
      (screen.editor.resultText() == "S" || screen.editor.resultText() == "s");
  screen.clearLines20To22();
  return yes;
}

// Copies rows groupFirst to groupLast into groupPlayers, renumbered from 1: with groupFirst 4 and
// size 2, rows 4 and 5 become players 1 and 2. The positions stay 0 until the order is drawn or
// kept.
void Borventa::loadGroupSlice() {
  if (groupSlot >= 1 && groupSlot <= tournament_files::kGroupSlots) {
    // The prefix is the letter T and the category code, so MAES gives TMAES, the name of the
    // group's player file.
    CategoryPrefix = "T" + categoryCodes[groupSlot];
    groupName = categoryNames[groupSlot];
  }
  const bool rowsInList =
      groupSize >= 1 && groupSize <= tournament_files::kMaxGroupPlayers &&
      groupFirst >= 1 && groupLast - groupFirst + 1 == groupSize &&
      groupLast < static_cast<int>(sortedPlayers.size());
  // Element 0 is unused. When the rows do not fit the list, the table shrinks to that one element,
  // which groupTableReady recognises as not ready.
  groupPlayers.assign(rowsInList ? static_cast<size_t>(groupSize) + 1 : 1,
                      GroupPlayer{});
  if (!rowsInList) return;
  for (int j = 1; j <= groupSize; ++j) {
    const SortedPlayer& row =
        sortedPlayers[static_cast<size_t>(groupFirst + j - 1)];
    groupPlayers[static_cast<size_t>(j)] = {row.record, row.value, 0};
  }
}

bool Borventa::groupTableReady() const {
  return groupSize >= 1 &&
         groupPlayers.size() == static_cast<size_t>(groupSize) + 1;
}

// Gives each player a different position from 1 to groupSize; createTournamentFiles relies on no
// position being given twice.
void Borventa::drawPlayerOrder() {
  if (!groupTableReady()) return;
  screen.printAt(18, 18, "GIOCATORI CAT. ", 10);
  screen.setColours(15);
  platform.console.print(groupName);
  screen.setColours(14);
  platform.console.print(" IN SORTEGGIO");
  // Without the flag the generator simply goes on from its present state.
  if (seedDrawFromClock) platform.random.randomizeFromTimer(platform.clock);
  const int n = groupSize;
  std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
  for (int i = 1; i <= n; ++i) {
    int x;
    // A position already taken is drawn again. The loop can end because at least one of the n
    // positions is still free for each of the n players.
    do {
      // Scales the fraction to 1..n: with n = 5, 0.5 gives 2.5, cut to 2, plus 1 is 3. The clamp
      // holds the index inside taken at both ends.
      x = static_cast<int>(platform.random.next() * n) + 1;
      x = std::clamp(x, 1, n);
    } while (taken[static_cast<size_t>(x)]);
    taken[static_cast<size_t>(x)] = true;
    groupPlayers[static_cast<size_t>(i)].position = x;
  }
}

void Borventa::keepPlayerOrder() {
  if (!groupTableReady()) return;
  for (int j = 1; j <= groupSize; ++j)
    groupPlayers[static_cast<size_t>(j)].position = j;
}

void Borventa::createTournamentFiles() {
  // Emptied before the checks, so an early return cannot leave another group's files for
  // putGroupInPlace to write.
  preparedGroup = {};
  // Nothing is prepared unless the group can be written whole.
  if (!groupTableReady() || !tournament.isDataFileOpen() ||
      !tournament.isEntryFileOpen() ||
      !tournament_files::isValidCategoryPrefix(CategoryPrefix) ||
      !tournament_files::isValidTournamentCode(tournament.tournamentCode()))
    return;
  const int n = groupSize;
  // Read again so that roundsBefore below comes from the stored record.
  tournament.readTournamentRecord();
  // The group starts after the rounds already counted: 2 rounds before make this one 3. One
  // character is kept because the slot record takes only one.
  const int t0 = 1 + platform::intOf(tournament.header().roundsBefore);
  currentRoundText = platform::rightStr(platform::numText(t0), 1);

  // The group's two files are made whole in memory: the old group stays
  // whole on the disk until askRoundsAndSystem puts the new one in its place
  // with its slot record, all together. Position i holds the player drawn
  // (or sorted) i-th.
  std::vector<int> entryOf(static_cast<size_t>(n) + 1, 0);
  // Turns the table round, from the position of each player to the player at each position: record
  // 40 drawn to position 3 sets entryOf[3] to 40. Positions outside 1..n are skipped to keep the
  // index in range.
  for (int j = 1; j <= n; ++j) {
    const int pos = groupPlayers[static_cast<size_t>(j)].position;
    if (pos >= 1 && pos <= n)
      entryOf[static_cast<size_t>(pos)] =
          groupPlayers[static_cast<size_t>(j)].record;
  }
  std::vector<std::string> ratingOf(static_cast<size_t>(n) + 1);
  // Ratings are looked up through entryOf, so both lists handed to newGroupFiles follow the same
  // position order.
  for (int i = 1; i <= n; ++i) {
    ratingOf[static_cast<size_t>(i)] =
        tournament.entryRatingText(entryOf[static_cast<size_t>(i)]);
  }
  tournament_files::NewGroupFiles files =
      tournament_files::newGroupFiles(entryOf, ratingOf);
  // putGroupInPlace compares this slot with groupSlot before it writes.
  preparedGroup.slot = groupSlot;
  preparedGroup.playerFile = std::move(files.playerFile);
  preparedGroup.roundFile = std::move(files.roundFile);
}

std::string Borventa::askSystemLetter() {
  screen.printAt(17, 7, "SCELTA SISTEMA ", 10, 6);
  put(" ", 10, 8);
  put(" [S] ", 14, 10);
  put("= ITALO-SVIZZERO ", 15, 6);
  put(" ", 10, 8);
  put(" [I] ", 12, 15);
  put("= ITALIANO", 11, 6);
  put(" ", 10, 8);
  put(" [M] ", 13, 14);
  put(" = MISTO ", 15, 6);
  screen.setColours(10, 8);
  screen.setColours(15);
  while (true) {
    screen.waitKey();
    // Keys that do not arrive as a single character are ignored, and so is any letter but I, S or
    // M in either case. Esc does not leave this question.
    if (screen.lastKey().size() != 1) continue;
    std::string key = platform::upper(screen.lastKey());
    if (key == "I" || key == "S" || key == "M") return key;
  }
}

// Asks for the rounds, double play and the system until they agree, then hands the finished slot
// record to putGroupInPlace. Each refusal starts again from the first question.
void Borventa::askRoundsAndSystem() {
  if (!tournament.isDataFileOpen() || groupSlot < 1 ||
      groupSlot > tournament_files::kGroupSlots ||
      !tournament_files::isValidCategoryPrefix(CategoryPrefix))
    return;
  const int n = groupSize;
  while (true) {
    showClock();
    // Category records are numbered one ahead of the groups: group 1 has record 2.
    std::string category = tournament.categorySlot(groupSlot + 1);
    const std::string roundsText = askGroupRounds();
    const int rounds = platform::intOf(roundsText);
    // Double play is offered only to groups of up to four. It also lifts the limit below: two
    // players may have 5 rounds with it, but are refused without it.
    const bool doubleRound = n < 5 && askDoubleRound();
    if (!doubleRound && rounds > n) {
      screen.prompts.showErrorLine(
          "* HAI DATO I TURNI SUPERIORE AI GIOCATORI DEL GIRONE !!!");
      continue;
    }

    const std::string system = askSystemLetter();

    const char odd = n % 2 == 1 ? '1' : '0';
    // The answers are judged together here, since whether a number of rounds is allowed can depend
    // on the system and on double play. An empty text means they are accepted.
    const std::string error =
        roundsAndSystemError(n, rounds, system[0], doubleRound);
    if (!error.empty()) {
      screen.prompts.showErrorLine(error);
      continue;
    }

    // The record takes single characters. The fallbacks matter because index 0 of an empty string
    // yields a NUL, which would otherwise be passed on.
    std::string record = tournament_files::buildCategoryRecord(
        category, CategoryPrefix, n, odd, system[0],
        roundsText.empty() ? ' ' : roundsText[0],
        currentRoundText.empty() ? '1' : currentRoundText[0]);
    putGroupInPlace(record);
    screen.clearLines7To22();
    return;
  }
}

std::string Borventa::askGroupRounds() {
  screen.clearLines7To22();
  screen.printAt(9, 20, "CATEGORIA : " + groupName, 10, 14);
  screen.printAt(10, 20, "N.GIOCATORI :  " + intField(groupSize, 3), 15, 9);
  screen.printAt(12, 20, " IMMETTERE QUANTI TURNI :", 14, 9);
  screen.printAt(12, 49, "3/9", 14, 12);
  screen.setColours(10, 8);

  // Proposes the rounds already chosen in eloRoundsChoice, or 9 when there are none. The range 3
  // to 9 has one digit, so returning just the first character loses nothing.
  screen_input::editFieldWith(
      screen,
      {1246, -1, 5, "",
       eloRoundsChoice.empty() ? "9" : std::string_view(eloRoundsChoice), "3,9",
       0});
  return platform::leftStr(screen.editor.resultText(), 1);
}

bool Borventa::askDoubleRound() {
  screen.printAt(21, 10, "DOPPIO TURNO CON SISTEMA ITALIANO ?", 15, 9);
  screen.setColours(14, 12);
  platform.console.print(" D PER DOPPIO O ALTRO TASTO ");
  screen.setColours(10, 8);
  // Only a line that is exactly D or d means double play; an empty line or longer text counts as
  // no.
  const std::string answer = screen.prompts.readTypedLine(true);
  return answer == "D" || answer == "d";
}

}  // namespace setup
