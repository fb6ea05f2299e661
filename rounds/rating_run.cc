/*
 * Takes the arbiter from the menu question to the finished rating list. runRatingMenu() may first
 * post the current round, so that the run which follows reads the posted points.
 * runRatingCalculation() settles the table, the variant and the output device before it touches a
 * record, then loads the group once and handles the players in a single pass of computing, storing
 * and showing. PlayerLineFields brings the player's texts and RatingComputation the figures just
 * computed, while Calmiret carries the screen, printer and files that the helpers share.
 */
#include "rounds/rating_run.h"

#include <optional>
#include <string>

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/rating.h"
#include "rounds/standings.h"
#include "rounds/standings_output.h"
#include "screen_input/screen.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

namespace tf = tournament_files;
using platform::leftStr;
using platform::numText;
using platform::padRight;
using platform::rightStr;
using platform::spaces;

namespace {

// Takes rows 1 and 2, which is why the player lines begin on row 3.
void showRatingListHeading(Calmiret& c) {
  c.platform.console.cls();
  c.putAt(1, 2, "NU.", 12);
  c.put("TESS.", 13);
  c.put("  NOME COGNOME ", 14);
  c.put(spaces(6) + "CIRCOLO ", 11);
  c.put(spaces(5) + "CATEGORIA", 14);
  c.put("  P.FA.  P.ATT. P. ELO", 12);
  c.put(" NUOVO", 10);
  c.putAt(2, 1, " " + platform::repeatChar('=', 79), 10);
}

// `row` is the caller's counter and is changed here: past 22 it returns to 3, the first row under
// the heading. From the surname on, the texts are cut and padded to their width and set at fixed
// columns, so a long name cannot push the next field.
void showRatingListLine(Calmiret& c, int& row, const PlayerLineFields& f,
                        const RatingComputation& r) {
  if (row > 22) row = 3;
  c.putAt(row, 1, f.positionText, 12);
  // The card follows the position: after a position of 100 it stands one
  // column over, its blank under the surname's first letter.
  c.put(f.card + " ", 13);
  c.putAt(row, 9, padRight(leftStr(f.surname, 9), 9), 15);
  c.putAt(row, 18, padRight(leftStr(f.firstName, 9), 9), 14);
  c.putAt(row, 27, padRight(leftStr(f.club, 16), 16) + " ", 11);
  c.putAt(row, 44, padRight(leftStr(f.categoryName, 8), 8) + " ", 14);
  // Cut to 6 characters because the next column starts right behind. With S = 5 and E = 3 the row
  // shows 2, 3 and 5, and a regional rating of 1500 moves by 2 x 120 to 1740.
  c.putAt(row, 53, padRight(leftStr(numText(r.S - r.E), 6), 6) + " ", 13);
  c.putAt(row, 60, padRight(leftStr(numText(r.E), 6), 6) + " ", 15);
  c.putAt(row, 67, rightStr("   " + numText(r.S), 3) + " ", 10);
  c.putAt(row, 71, f.rating.substr(0, 4) + "  ", 12);
  c.putAt(row, 77, r.newRatingText, 10);
}

void printRatingListHeading(Calmiret& c) {
  c.printPageHeader();
  c.platform.printer.printLine("NU. TES.    CIRCOLO" + spaces(15) +
                               "CATEGORIA    COGNOME NOME  ELO  ELO N.");
  c.platform.printer.printLine(platform::repeatChar('=', 79));
}

// The printed line takes the longer club and first name from the entry.
void printRatingListLine(Calmiret& c, const GroupRecords& g, int i,
                         const PlayerLineFields& f,
                         const RatingComputation& r) {
  c.platform.printer.printLine(
      f.positionText + f.card + " " +
      narrowedForPlayerNumber(i, leftStr(g.club(i), 25)) + " " +
      f.categoryName + f.surname + leftStr(g.firstName(i), 11) + " " +
      f.rating + r.newRatingText);
}

// Writes the new rating into positions 58-62 of the player record and
// 73-78 of his entry record.
void storeNewRating(Calmiret& c, int i, const std::string& text) {
  // Read for entryRecord, which leads from the group's player to his entry in the tournament's
  // files. When the record cannot be read neither copy is written, so this case leaves the two in
  // step.
  std::optional<tf::PlayerAtRound> player = c.group.readPlayerRecord(i);
  if (!player) return;
  c.group.writeNewRating(i, text);
  c.tournament.setEntryNewRating(player->entryRecord, text);
}

// The regional or national band of the run; nothing when the arbiter goes
// back to the menu (0).
std::optional<RatingVariant> askRatingVariant(Calmiret& c) {
  for (;;) {
    c.screen.clearLines20To22();
    c.putAt(22, 6, " VUOI L'ELOTARVEN", 15, 9);
    c.put(" ", 10, 8);
    c.put("REGIONALE", 15, 12);
    c.put(" ", 10, 8);
    c.put(" R ", 15, 12);
    c.put(" ", 10, 8);
    c.put(" N ", 15, 9);
    c.put(" ", 10, 8);
    c.put("NAZIONALE", 15, 9);
    c.put(" ", 10, 8);
    c.put(" 0 ", 10, 12);
    c.put(" ", 10, 8);
    c.put(" TORNA AL MENU", 10, 12);
    const std::string answer = c.screen.prompts.readTypedLine();
    c.screen.setColours(10, 8);
    if (answer == "0") return std::nullopt;
    if (answer == "N" || answer == "n") return RatingVariant::kNational;
    if (answer == "R" || answer == "r") return RatingVariant::kRegional;
    // Any other answer asks again: no band was chosen.
  }
}

}  // namespace

void runRatingCalculation(Calmiret& c) {
  // The run needs a sound table: without one every rating would be changed
  // by figures that mean nothing.
  std::string why;
  // Stays empty both when the file cannot be read and when check() rejects its bytes, so one test
  // covers the two cases.
  std::optional<RatingTable> table;
  if (auto bytes = c.platform.files.readTable(tf::kRatingTableName)) {
    table = RatingTable::check(*bytes, &why);
  }
  if (!table) {
    c.showError("* TABELLA ELOTAR MANCANTE o NON VALIDA - CONTROLLARE !! *");
    return;
  }
  const std::optional<RatingVariant> variant = askRatingVariant(c);
  if (!variant) return;
  c.tournament.readTournamentRecord();
  c.screen.setColours(14);
  c.askVideoOrPrinterCompact();
  const bool printer = c.screen.prompts.printerFlag() == -1;
  if (printer) {
    printRatingListHeading(c);
  } else {
    showRatingListHeading(c);
  }
  // The last row used. On the screen it is raised before each line: players 1 to 20 fill rows 3 to
  // 22, and player 21 makes it 23, which waits for a key, redraws the heading and starts again at
  // row 3. When printing it stays at 2.
  int row = 2;
  // Loaded before the first write, so each player is computed from the records as they stood at
  // the start, whatever the loop has already stored.
  const GroupRecords g = loadChosenGroup(c);
  for (int i = 1; i <= g.n; ++i) {
    const RatingComputation r = computeNewRating(g, i, *variant, *table);
    storeNewRating(c, i, r.newRatingText);
    PlayerLineFields f = fillPlayerLineFields(
        g, i, printer ? LineEntry::kPrinter : LineEntry::kScreen,
        c.categoryNames);
    if (printer) {
      printRatingListLine(c, g, i, f, r);
      // The screen line of the player being printed stands on row 2.
      f = fillPlayerLineFields(g, i, LineEntry::kScreen, c.categoryNames);
    } else {
      ++row;
    }
    if (row > 22) {
      c.screen.waitKey();
      c.platform.console.cls();
      showRatingListHeading(c);
    }
    showRatingListLine(c, row, f, r);
  }
  c.screen.waitKey();
  c.screen.showBanner();
}

void runRatingMenu(Calmiret& c) {
  c.screen.clearLines20To22();
  c.putAt(22, 25, "VUOI REGISTRARE I RISULTATI SOLO ", 15, 9);
  c.screen.setColours(10, 8);
  const std::string answer = c.screen.prompts.readTypedLine();
  // N leaves without offering the run. S posts the round and then comes to the offer; any other
  // answer skips the posting but still comes to it.
  if (answer == "N" || answer == "n") return;
  if (answer == "S" || answer == "s") {
    c.setRound(c.group.currentRound());
    c.postRoundResults();
    c.recomputeTotals(false);
  }
  c.screen.clearLines20To22();
  c.putAt(22, 30, "VUOI L'ELOTARVEN ? ", 15, 6);
  c.screen.setColours(10, 8);
  c.screen.prompts.askYesNo();
  if (c.screen.prompts.yesAnswer() == -1) runRatingCalculation(c);
}

}  // namespace rounds
