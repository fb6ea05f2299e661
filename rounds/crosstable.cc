/*
 * Builds a group's two tables, the running totals and the opponents met round by round, and shows
 * them on the screen or sends them to the printer. The functions that take a GroupRecords only
 * turn it into text; those that take a Calmiret ask the arbiter, load the chosen group and pass
 * the text on. Screen and paper share the same cell builders, so a change of cell width moves the
 * columns of both. Two settings on Calmiret steer the output, the printer flag and printSizeCode,
 * and the compact pairings report changes the second one after use, which makes the order of calls
 * matter.
 */
#include "rounds/crosstable.h"

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/standings_output.h"
#include "screen_input/printer_codes.h"
#include "screen_input/screen.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"

namespace rounds {

namespace tf = tournament_files;
using platform::cp437;
using platform::intField;
using platform::intOf;
using platform::leftStr;
using platform::repeatChar;
using platform::rightStr;
using platform::spaces;

using screen_input::kPrinterBoldOff;
using screen_input::kPrinterBoldOn;
using screen_input::kPrinterCondensedOff;
using screen_input::kPrinterCondensedOn;
using screen_input::kPrinterWideOff;
using screen_input::kPrinterWideOn;
using screen_input::lastDigit;
using screen_input::printerLine;

namespace {

// One raw code page 437 byte, so the mark takes one column. The same sign in UTF-8 is three bytes
// long and would shift the columns after it.
const std::string kBlackMark = "\xfe";  // "■"

// The heading round of the scores: the last closed round, the one whose
// totals the cells show.
int headingRound(const GroupRecords& g) { return countedRounds(g); }

// Round r sits at index r - 1, and a round beyond the list marks nobody. The test on i keeps the 0
// stored for "no player" from ever matching.
bool markedAt(const std::vector<int>& ids, int r, int i) {
  const size_t at = static_cast<size_t>(r - 1);
  return at < ids.size() && ids[at] == i && i > 0;
}

std::string tableHeading(const GroupRecords& g, const std::string& title) {
  std::string out;
  out += printerLine(kPrinterBoldOn + "CATEG.: " + kPrinterWideOn + g.name +
                     kPrinterWideOff + kPrinterBoldOff);
  out += printerLine(repeatChar('=', 79));
  out += printerLine(kPrinterBoldOn + kPrinterWideOn + cp437("TURNO N° ") +
                     lastDigit(headingRound(g)) + kPrinterWideOff + spaces(26) +
                     title + kPrinterBoldOff + "  T U R N I");
  out += printerLine("TES.  CIRCOLO          COGNOME NOME      ");
  out += printerLine(repeatChar('=', 79));
  return out;
}

}  // namespace

// Finds for rounds 1 to t who had black on the last board really played and who rested. Both lists
// get one entry per round, even when there is nobody to note, because markedAt looks a round up by
// its position.
LastBoardIds collectLastBoardPlayers(const GroupRecords& g) {
  LastBoardIds ids;
  // A mixed group is treated as having a rest board whatever its number of players.
  const bool restBoard = g.odd || g.system == 'M';
  for (int r = 1; r <= g.t; ++r) {
    // The boards follow the round's header record. With three players and two boards a round,
    // round 2 has its header at record 4: last is 6, the rest board, and realLast is 5.
    const int last = g.headerRecordOf(r) + g.B;
    const int realLast = restBoard ? last - 1 : last;
    ids.black.push_back(
        tf::numberOrZero(tf::splitBoardRecord(g.roundRecord(realLast)).black));
    ids.white.push_back(
        restBoard
            ? tf::numberOrZero(tf::splitBoardRecord(g.roundRecord(last)).white)
            : 0);
  }
  return ids;
}

bool isCurrentRoundClosed(const GroupRecords& g) { return g.roundClosed(g.t); }

// Gives one cell per round with the player's total up to that round: results 2, 0, 1 show as 2, 2,
// 3. A cell is three characters, four when spaced, and the last character is the mark.
std::string buildProgressiveCells(const GroupRecords& g, int i,
                                  const LastBoardIds& ids, bool closed,
                                  bool spaced, bool report) {
  std::string cells;
  int total = 0;
  for (int r = 1; r <= g.t; ++r) {
    total += intOf(std::string(1, g.resultChar(i, r)));
    std::string cell = intField(total, 2);
    std::string mark = " ";
    if (markedAt(ids.black, r, i)) mark = kBlackMark;
    // Tested after the black mark, so "R" wins if both apply. With report set, only the black mark
    // can appear.
    if (!report && markedAt(ids.white, r, i)) mark = "R";
    cell += mark;
    // Round t's results reach the players' slots only when it is closed:
    // until then its total would add nothing, so its cell stays blank.
    if (r == g.t && !closed) cell = spaces(3);
    cells += (spaced ? " " : "") + cell;
  }
  return cells;
}

// Runs through round t even while it is open, since an opponent is known before the result. The
// mark is blank for colour 'N' and the block for any other value.
std::string pairingCells(const GroupRecords& g, int i) {
  std::string cells;
  for (int r = 1; r <= g.t; ++r) {
    // "RIT" shows as its last two letters; an opponent of 100 or the bye
    // 101 keeps every digit.
    const int o = g.opponent(i, r);
    cells +=
        (o >= 100 ? playerNumberText(o) : rightStr(g.opponentText(i, r), 2)) +
        (g.colour(i, r) == 'N' ? " " : kBlackMark) + afterPlayerNumber(o, " ");
  }
  return cells;
}

// The result is meant for the printer in either case; printerChoice only sets the cells one column
// further apart.
std::string progressiveScoresBytes(const GroupRecords& g, bool printerChoice) {
  const LastBoardIds ids = collectLastBoardPlayers(g);
  const bool closed = isCurrentRoundClosed(g);
  std::string out = tableHeading(g, "PUNTEGGI PROGRESSIVI");
  for (int i = 1; i <= g.n; ++i) {
    out += printerLine(g.card(i) + " " + leftStr(g.club(i), 13) + " " +
                       leftStr(g.surname(i), 11) +
                       narrowedForPlayerNumber(i, leftStr(g.firstName(i), 9)) +
                       playerNumberText(i) + "|" +
                       buildProgressiveCells(g, i, ids, closed, printerChoice));
  }
  out += printerLine(repeatChar('*', 79));
  return out;
}

// The full layout holds the pairings alone and returns early. The compact one puts pairings and
// running totals on the same line, so it needs no separate scores report beside it.
std::string pairingsReportBytes(const GroupRecords& g, bool compact,
                                bool printerChoice) {
  std::string out;
  if (!compact) {
    out += tableHeading(g, "A B B I N A M E N T I");
    for (int i = 1; i <= g.n; ++i) {
      out += printerLine(rightStr(g.card(i), 4) + " " + leftStr(g.club(i), 15) +
                         " " + leftStr(g.surname(i), 10) +
                         leftStr(g.firstName(i), 9) +
                         narrowedForPlayerNumber(i, " ") + playerNumberText(i) +
                         "|" + pairingCells(g, i));
    }
    out += printerLine(repeatChar('*', 79));
    return out;
  }
  // The two round numbers can differ: with round 4 still open, the pairings go up to 4 and the
  // scores up to 3.
  out += printerLine(kPrinterBoldOn + " CATEG." + kPrinterWideOn + g.name +
                     kPrinterWideOff + cp437("   ABBINAMENTI TURNI N°") +
                     lastDigit(g.t) + cp437("    PUNTEGGI TURNI N° ") +
                     lastDigit(headingRound(g)));
  out += printerLine(kPrinterCondensedOn +
                     "TES.  CIRCOLO         C O G N O M E   N O M E         " +
                     "   " + kPrinterCondensedOff);
  out += printerLine(repeatChar('=', 79));
  const bool closed = isCurrentRoundClosed(g);
  for (int i = 1; i <= g.n; ++i) {
    const LastBoardIds ids = collectLastBoardPlayers(g);
    // Card, club and cells print condensed, the names at normal width. Each line ends with the
    // condensed-off code, so the next starts from a known state.
    std::string l = kPrinterCondensedOn + rightStr(g.card(i), 4) + " " +
                    leftStr(g.club(i), 15) + " " + kPrinterCondensedOff +
                    leftStr(g.surname(i), 10) +
                    narrowedForPlayerNumber(i, leftStr(g.firstName(i), 9)) +
                    kPrinterCondensedOn + playerNumberText(i) + "|" +
                    pairingCells(g, i);
    // The length includes the printer codes inside the line, so changing those codes also changes
    // the padding. Longer lines are not cut.
    if (l.size() < 80) l += spaces(80 - static_cast<int>(l.size()));
    l += narrowedForPlayerNumber(i, " \xb3 ") + playerNumberText(i) + "|";
    if (printerChoice)
      l += buildProgressiveCells(g, i, ids, closed, true, true);
    out += printerLine(l + kPrinterCondensedOff);
  }
  out += printerLine(kPrinterCondensedOff + repeatChar('*', 79));
  return out;
}

std::string arbitersBlockBytes(const Officials& o, char currentRoundDigit) {
  // Only '8' selects the first wording; the blank passed when there is no round digit selects the
  // second.
  const std::string level =
      currentRoundDigit == '8' ? "NAZIONALE " : "INTERREGIONALE ";
  std::string out;
  out += printerLine(cp437("  N° GARA ") + o.competitionNumber + " " + level +
                     "LOCALITA' " + o.place);
  out += printerLine("");
  out += printerLine(kPrinterBoldOn + "IL DIRETTORE DI GARA.. SIGNOR " +
                     o.director + kPrinterBoldOff);
  out += printerLine(" ARBITRI.. SIGNOR " + o.arbiters[0] + " * SIGNOR " +
                     o.arbiters[1]);
  out += printerLine(" SIGNOR " + o.arbiters[2] + " * SIGNOR " + o.arbiters[3]);
  out += printerLine("");
  out += printerLine("Il DIRETTORE DI GARA.. SIGNOR  " + repeatChar('.', 44));
  out += printerLine("");
  out += printerLine("GLI ARBITRI.. SIGNOR " + repeatChar('.', 67));
  out += printerLine("");
  return out;
}

// ---- The program's side ----------------------------------------------------

namespace {

// Compact has no flag of its own: it lasts as long as printSizeCode holds the condensed-on code.
bool compactSetting(const Calmiret& c) {
  return c.printSizeCode == kPrinterCondensedOn;
}
bool printerChoice(const Calmiret& c) {
  return c.screen.prompts.printerFlag() == -1;
}

void printArbitersBlock(Calmiret& c) {
  c.screen.clearLines20To22();
  c.putAt(22, 30, " GLI ARBITRI ?  S/N", 14);
  c.screen.prompts.askYesNo("*");
  // As with the printer flag, -1 stands for yes; anything else leaves without printing.
  if (c.screen.prompts.yesAnswer() != -1) return;
  // Must come before the Officials value is built, which takes its contents from the fields of c.
  c.readArbiters();
  Officials o{c.place, c.competitionNumber, c.director, c.arbiters};
  const char digit =
      c.currentRoundDigit().empty() ? ' ' : c.currentRoundDigit()[0];
  c.platform.printer.write(arbitersBlockBytes(o, digit));
}

// Screen tables: 21 lines a screen, then the category line, a key and the
// banner again.
template <typename Heading, typename Line>
void showTable(Calmiret& c, int n, Heading heading, Line showLine) {
  heading();
  int shown = 0;
  for (int i = 1; i <= n; ++i) {
    // Tested before a line is drawn, so a key is asked for only when another player follows: 21
    // players fit on one screen, the 22nd waits for a key and starts again at row 3.
    if (shown == 21) {
      c.screen.waitKey();
      heading();
      shown = 0;
    }
    showLine(3 + shown, i);
    ++shown;
  }
  c.showCategoryHeader();
  c.screen.waitKey();
  c.screen.showBanner();
}

void showProgressiveScores(Calmiret& c) {
  const GroupRecords g = loadChosenGroup(c);
  const LastBoardIds ids = collectLastBoardPlayers(g);
  const bool closed = isCurrentRoundClosed(g);
  // The heading clears the screen itself, which is why showTable can call it again for each
  // further page.
  auto heading = [&] {
    c.screen.setColours(10, 8);
    c.platform.console.cls();
    c.putAt(1, 1, "TESS.", 12);
    c.put("  CIRCOLO", 10);
    c.put(spaces(11) + "COGNOME", 13);
    c.put("     NOME ", 3);
    c.put("       PO ", 9);
    c.put(spaces(4) + "TURNI PROGRESSIVI", 15);
    c.putAt(2, 1, repeatChar('=', 49) + cp437(" N° 1  2  3  4  5  6  7  8  9"),
            15, 11);
    c.screen.setColours(10, 8);
  };
  showTable(c, g.n, heading, [&](int row, int i) {
    c.putAt(row, 1, g.card(i) + " ", 12);
    c.put(leftStr(g.club(i), 17) + "  ", 10);
    c.put(leftStr(g.surname(i), 12), 15);
    c.put(narrowedForPlayerNumber(i, leftStr(g.firstName(i), 11) + " "), 14);
    c.put(playerNumberText(i) + " ", 14, 9);
    c.put(buildProgressiveCells(g, i, ids, closed, false), 15, 8);
  });
}

void showCrosstable(Calmiret& c) {
  const GroupRecords g = loadChosenGroup(c);
  auto heading = [&] {
    c.screen.setColours(10, 8);
    c.platform.console.cls();
    c.putAt(1, 1, "TES.", 10);
    c.put("  CIRCOLO ", 11);
    c.put(spaces(8) + "COGNOME    NOME    PO.", 14);
    c.put("T U R N I  P R O G R E S S I V I", 15, 6);
    c.putAt(2, 1, repeatChar('=', 43), 15, 11);
    // The numbers stand four columns apart, the width of a pairing cell for an opponent below 100.
    c.put("  1   2   3   4   5   6   7   8   9", 15);
    c.screen.setColours(10, 8);
  };
  showTable(c, g.n, heading, [&](int row, int i) {
    c.putAt(row, 1, rightStr(g.card(i), 4) + " ", 10);
    c.put(leftStr(g.club(i), 15) + " ", 12);
    c.put(leftStr(g.surname(i), 11), 15);
    c.put(narrowedForPlayerNumber(i, leftStr(g.firstName(i), 9)), 14);
    c.put(playerNumberText(i), 14, 9);
    c.put(" " + pairingCells(g, i), 15, 8);
  });
}

void runCrosstable(Calmiret& c) {
  c.screen.setColours(14);
  // Asked first, because the branch below and the report read the answers.
  c.askVideoOrPrinterCompact();
  if (printerChoice(c)) {
    printPairingsReport(c);
  } else {
    showCrosstable(c);
  }
}

void runProgressiveScores(Calmiret& c) {
  c.screen.setColours(14);
  c.askVideoOrPrinterCompact();
  if (printerChoice(c)) {
    printTournamentHeading(c);
    printProgressiveScores(c);
  } else {
    showProgressiveScores(c);
  }
}

}  // namespace

// Writes to the printer without looking at the choice of screen or printer, so the caller decides
// whether it should run.
void printProgressiveScores(Calmiret& c) {
  c.platform.printer.write(
      progressiveScoresBytes(loadChosenGroup(c), printerChoice(c)));
}

void printPairingsReport(Calmiret& c) {
  // Kept in a local because the setting is needed both for the report and for the reset after it.
  const bool compact = compactSetting(c);
  c.platform.printer.write(
      pairingsReportBytes(loadChosenGroup(c), compact, printerChoice(c)));
  if (compact) {
    // Compact holds for one report only; a later call prints the full layout unless the setting is
    // made again.
    c.printSizeCode = kPrinterCondensedOff;
    c.screen.clearLines20To22();
  }
  printArbitersBlock(c);
}

void printTablesMenu(Calmiret& c) {
  c.putAt(20, 22, "[C]", 14);
  c.put(" LASSIFICA ", 11);
  c.put("[T]", 10);
  c.put(" ABELLONE ", 12);
  c.put("[P]", 15);
  c.put(" UNTEGGI", 13);
  c.putAt(21, 5, "[X] ", 11);
  c.put(" STAMPA COMPLETO ", 10);
  c.put("   [K] ", 11);
  c.put("STAMPA TABELLONE e PUNTEGGI ", 14);
  c.put(" [0]", 15);
  c.put(cp437(" AL MENU'"), 10);
  c.putAt(22, 33, "FAI UNA SCELTA ", 14);
  const std::string keys = "CcTtPp0XxKk";
  std::string key;
  for (;;) {
    c.screen.waitKey();
    key = c.screen.lastKey();
    // Empty and longer key strings are passed over, and the loop goes on until a listed key
    // arrives.
    if (key.size() == 1 && keys.find(key[0]) != std::string::npos) break;
  }
  c.putAt(22, 2, spaces(78));
  switch (key[0]) {
    case 'C':
    case 'c':
      runStandings(c);
      break;
    case 'T':
    case 't':
      runCrosstable(c);
      break;
    case 'P':
    case 'p':
      runProgressiveScores(c);
      break;
    case 'X':
    case 'x':
      runStandings(c);
      // The compact report already has room for the scores on its lines. The test has to stand
      // before printPairingsReport, which resets the setting.
      if (!compactSetting(c)) printProgressiveScores(c);
      printPairingsReport(c);
      break;
    case 'K':
    case 'k':
      // Looks at the setting left from before this menu, as nothing has been asked yet on this
      // path; runCrosstable then puts the question itself.
      if (compactSetting(c)) {
        runCrosstable(c);
      } else {
        printTournamentHeading(c);
        printProgressiveScores(c);
        printPairingsReport(c);
      }
      break;
    // Only '0' arrives here, and the menu ends without output.
    default:
      break;
  }
}

}  // namespace rounds
