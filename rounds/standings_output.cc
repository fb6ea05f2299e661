/*
 * Turns a group's records into ranked standings and sends them to the printer or the screen.
 * runStandings asks where the output goes; computeStandings then loads the records, runs the
 * ranking steps for the group's system and fills one Standings object that the output functions
 * read. The functions ending in Bytes build printer text without touching a device, and print
 * writes it. The screen functions draw straight to the console and wait for keys between pages.
 * The messagesShown flag lives in computeStandings and links two showings of the same standings,
 * so that tie messages already viewed are not offered again.
 */
#include "rounds/standings_output.h"

#include <algorithm>

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "rounds/rating.h"
#include "screen_input/printer_codes.h"
#include "screen_input/screen.h"
#include "tournament_files/group_files.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

using platform::cp437;
using platform::intField;
using platform::leftStr;
using platform::repeatChar;
using platform::spaces;

using screen_input::kPrinterBoldOff;
using screen_input::kPrinterBoldOn;
using screen_input::kPrinterCondensedOff;
using screen_input::kPrinterWideOff;
using screen_input::kPrinterWideOn;
using screen_input::lastDigit;
using screen_input::printerLine;

std::string tournamentHeadingBytes(const std::string& name,
                                   const std::string& city,
                                   const std::string& dateLine) {
  // Bold is switched on once for all three lines and is still on when the text ends; the category
  // line of standingsBytes carries the code that ends it.
  std::string out = kPrinterBoldOn;
  for (const std::string& text : {name, city, dateLine}) {
    // A double-width character takes two columns, so n of them centred in 80 leave (80 - 2n) / 2 =
    // 40 - n blanks: "CITY" gets 36. The blanks go before the wide code and so print at normal
    // width. Text of 40 characters or more gets none.
    const int gap = std::max(0, 40 - static_cast<int>(text.size()));
    out += printerLine(spaces(gap) + kPrinterWideOn + text + kPrinterWideOff);
  }
  return out;
}

std::string standingsBytes(const GroupRecords& g, const Standings& st,
                           const std::array<std::string, 12>& names) {
  // Until the last round is closed the standings are those after the
  // last closed round, the round the points and the tie details count.
  const bool last = tournamentOver(g);
  // The round number goes on this line only when the tournament is over. Before that the title
  // carries the round instead, taken from countedRounds and not from currentRound, so with round 3
  // still open it reads 2.
  std::string category = kPrinterBoldOn + "CATEG.: " + kPrinterWideOn + g.name;
  if (last) category += cp437("  TURNO N°") + platform::numText(g.currentRound);
  category += kPrinterWideOff + kPrinterBoldOff;
  std::string title =
      last ? kPrinterWideOn + kPrinterBoldOn + "CLASSIFICA FINALE  " +
                 kPrinterWideOff + kPrinterBoldOff
           : kPrinterBoldOn + "CLASSIFICA dopo il " + kPrinterWideOn +
                 cp437("TURNO N° ") + lastDigit(countedRounds(g)) +
                 kPrinterWideOff + kPrinterBoldOff;
  std::string out;
  out += printerLine(kPrinterCondensedOff + category);
  // title.size() counts the printer control bytes as well as the visible text. The final title is
  // 19 characters plus 6 control bytes, so the indent is (88 - 50) / 2 = 19; the title during the
  // tournament has 35 bytes and gets 9. Changing a code or the wording moves the title.
  out += printerLine(
      spaces(std::max(0, (88 - 2 * static_cast<int>(title.size())) / 2)) +
      title);
  out += printerLine(std::string("PO.TESS.  CIRCOLO        ELO NUOVO CATEG.") +
                     "    COGNOME NOME        CL. PU. BU.");
  out += printerLine(repeatChar('=', 79));
  // Rows count from 1, so entry 0 of st.rows is skipped and k is the printed place. Entry number 4
  // in second place prints 4 at the left of the line and 2 after the name.
  for (int k = 1; k < static_cast<int>(st.rows.size()); ++k) {
    PlayerLineFields f =
        fillPlayerLineFields(g, k, LineEntry::kStandings, names, &st);
    out += printerLine(kPrinterCondensedOff + f.numberText + f.card + " " +
                       f.club + f.rating + f.newRating + f.categoryName +
                       f.surname + f.firstName + playerNumberText(k) +
                       afterPlayerNumber(k, "| ") + f.standingsKey);
  }
  out += printerLine(kPrinterCondensedOff + repeatChar('*', 79));
  return out;
}

namespace {

// Builds one half of a compared pair. `second` selects the ending: the first half closes with 78
// dashes, the second with 79 stars, so a line of stars marks the end of each comparison.
std::string detailBlock(const GroupRecords& g, int row, const StandingsRow& r,
                        bool second) {
  std::string out;
  out += printerLine("CLASSIFICA " + playerNumberText(row) + " IMMISS." +
                     r.numberText + " " + "COGNOME " + kPrinterBoldOn +
                     kPrinterWideOn + g.surname(r.player) + kPrinterBoldOff +
                     kPrinterWideOff + g.firstName(r.player));
  out += printerLine(
      std::string("COD.G.            ABBINAMENTI                 ScDir "
                  "N.Vit  VitStG  PiuAlCl ") +
      (second ? "    " : ""));
  out += printerLine(r.numberText + afterPlayerNumber(r.player, "       ") +
                     r.opponentsColumn);
  out += printerLine("PUNTEGGI " + r.resultsColumn);
  out += printerLine(second ? repeatChar('*', 79) : repeatChar('-', 78));
  return out;
}

}  // namespace

std::string tieDetailsBytes(const GroupRecords& g, const Standings& st) {
  std::string out;
  // The row data come from the comparison itself (atI, atJ) and are not looked up in st.rows; rowI
  // and rowJ supply just the places to print.
  for (const TieComparison& c : st.comparisons) {
    for (const TieMessage& m : c.messages) out += printerLine(m.printed);
    out += detailBlock(g, c.rowI, c.atI, false);
    out += detailBlock(g, c.rowJ, c.atJ, true);
  }
  return out;
}

std::string roundRobinTieMessagesBytes(const Standings& st) {
  std::string out;
  for (const RoundRobinTieMessage& m : st.roundRobinMessages) {
    // Bold is opened and closed for each message. The closing code follows the line end of the "="
    // rule, so it sits at the start of the next printed line.
    out += kPrinterBoldOn;
    for (const std::string& l : m.lines) out += printerLine(l);
    out += printerLine(repeatChar('=', 79)) + kPrinterBoldOff;
  }
  return out;
}

// ---- The program's side ----------------------------------------------------

GroupRecords loadChosenGroup(Calmiret& c) {
  // An empty system letter counts as 'S', which also keeps [0] from being read on an empty string.
  // computeStandings compares the letter with 'I' alone, so 'S' takes the Buchholz branch.
  return loadGroupRecords(c.group, c.tournament, c.group.currentRound(),
                          platform::intOf(c.currentRoundDigit()),
                          c.totalRounds(),
                          c.tournament.category().systemLetter.empty()
                              ? 'S'
                              : c.tournament.category().systemLetter[0],
                          c.tournament.category().groupName);
}

namespace {

void print(Calmiret& c, const std::string& bytes) {
  if (!bytes.empty()) c.platform.printer.write(bytes);
}

// Row 7: each message replaces the one before.
void showRowSevenMessages(Calmiret& c, const TieComparison& cmp) {
  for (const TieMessage& m : cmp.messages) {
    for (const auto& form : m.screen) {
      // The row is blanked first because a shorter text would leave the tail of the longer one
      // before it. Blanking moves the cursor, hence the locate back to column 2 before the pieces
      // are put one after another. There is no key wait here, so the last form is the one that
      // stays.
      c.putAt(7, 2, spaces(78));
      c.platform.console.locate(7, 2);
      for (const ScreenPiece& piece : form) c.put(piece.text, piece.fg);
    }
  }
}

// Draws one comparison as two blocks, place rowI on rows 8 to 11 and place rowJ on rows 13 to 16,
// and returns after a key. Row 7 is left alone, so the messages put there beforehand stay visible
// above the blocks.
void showTieDetail(Calmiret& c, const GroupRecords& g,
                   const TieComparison& cmp) {
  for (int r = 8; r <= 13; ++r) c.putAt(r, 2, spaces(78));
  auto heads = [&](int row) {
    c.putAt(row, 3, "COD.G.", 10);
    c.put("           ABBINAMENTI", 13);
    c.put("                 ScDir", 14);
    c.put(" N.Vit", 15);
    c.put("  VitStG", 11);
    c.put("  PiuAlCl", 12);
  };
  const StandingsRow& a = cmp.atI;
  const StandingsRow& b = cmp.atJ;
  c.putAt(8, 3, "CLASSIFICA " + playerNumberText(cmp.rowI) + " ", 15);
  c.put("IMMISS." + a.numberText + " ", 11);
  c.put(" COGNOME ", 14);
  c.put(" ", 10);
  c.put(g.surname(a.player) + " " + " " + g.firstName(a.player), 15);
  heads(9);
  c.putAt(
      10, 3,
      a.numberText + afterPlayerNumber(a.player, "       ") + a.opponentsColumn,
      10);
  c.putAt(11, 3, "PUNTEGGI " + a.resultsColumn, 15);
  c.putAt(12, 2, repeatChar('-', 78));
  heads(14);
  c.putAt(13, 3, "CLASSIFICA " + playerNumberText(cmp.rowJ) + " ", 15);
  c.put("IMMISS." + b.numberText + " ", 11);
  c.put(" COGNOME  ", 14);
  c.put(g.surname(b.player) + " " + " " + g.firstName(b.player), 15);
  c.putAt(15, 2, spaces(76));
  c.putAt(
      15, 3,
      b.numberText + afterPlayerNumber(b.player, "       ") + b.opponentsColumn,
      13);
  c.putAt(16, 3, "PUNTEGGI " + b.resultsColumn, 14);
  // The legend of the columns.
  c.putAt(20, 6, "ScDir           ", 14);
  c.put(" N.Vit        ", 15);
  c.put("     VitStG         ", 11);
  c.put("         PiuAlCl", 12);
  c.putAt(21, 2, "SCONTRO DIRETTO", 14);
  c.put(cp437("N° DI VITTORIE"), 15);
  c.put("VITTORIE STESSO GIOCATORE", 10);
  c.put("INCONTRO CON GIOCATORE", 15);
  c.putAt(22, 56, "PIU' ALTO IN CLASSIFICA", 15);
  c.screen.waitKey();
}

void showStandingsHeading(Calmiret& c) {
  c.screen.setColours(10, 8);
  c.platform.console.cls();
  c.putAt(1, 2, "PO.", 10);
  c.put("TESS.", 11);
  c.put(" CIRCOLO", 12);
  c.put("         ELO", 10);
  c.put("*NUOVO ", 13);
  c.put("CATEGORIA", 2);
  c.put("  COGNOME ", 14);
  c.put("   NOME", 15);
  c.put("    CLAS.", 12);
  c.put("  PU.BU.", 2);
  c.putAt(2, 1, repeatChar('=', 80), 14, 9);
  c.screen.setColours(10, 8);
}

void showRoundRobinTieMessages(Calmiret& c, const GroupRecords& g,
                               const Standings& st, bool& messagesShown) {
  if (!tournamentOver(g)) {
    c.putAt(20, 30, " IL TORNEO NON E' TERMINATO");
  } else {
    // Each message needs at least four lines, which go to rows 20 to 23, and waits for its own
    // key. One more key is awaited after the loop.
    for (const RoundRobinTieMessage& m : st.roundRobinMessages) {
      c.screen.clearLines20To22();
      c.putAt(20, 5, m.lines[0], 15, 9);
      c.putAt(21, 5, m.lines[1], 15, 10);
      c.putAt(22, 5, m.lines[2], 15, 12);
      c.putAt(23, 5, m.lines[3], 15, 10);
      c.screen.setColours(10, 8);
      c.screen.waitKey();
    }
    // Set only when the tournament is over. After the "not finished" notice the flag stays false,
    // and a second showing of the standings asks the question again.
    messagesShown = true;
  }
  c.screen.waitKey();
}

void showStandings(Calmiret& c, const GroupRecords& g, const Standings& st,
                   bool& messagesShown) {
  showStandingsHeading(c);
  int shown = 0;
  for (int k = 1; k < static_cast<int>(st.rows.size()); ++k) {
    // A page holds 20 lines, on screen rows 3 to 22. Testing before a line is drawn means a page
    // turns only if another player follows: 20 players give one page, while the 21st waits for a
    // key and lands on row 3 under a new heading.
    if (shown == 20) {
      c.screen.waitKey();
      showStandingsHeading(c);
      shown = 0;
    }
    const int row = 3 + shown;
    // The same fields feed the printed line in standingsBytes, so a change to them alters both
    // outputs. Here the surname, place and key are put at fixed columns, whatever the length of
    // the text before them.
    PlayerLineFields f =
        fillPlayerLineFields(g, k, LineEntry::kStandings, c.categoryNames, &st);
    c.putAt(row, 1, f.numberText, 10);
    c.put(f.card + " ", 11);
    c.put(f.club, 12);
    c.put(f.rating, 10);
    c.put(f.newRating, 13);
    c.put(f.categoryName, 2);
    c.putAt(row, 48, f.surname, 14);
    c.put(f.firstName, 15);
    c.putAt(row, 70, playerNumberText(k) + afterPlayerNumber(k, "| "), 15, 6);
    c.putAt(row, 74, f.standingsKey, 10, 8);
    ++shown;
  }
  c.showCategoryHeader();
  const bool roundRobin = g.system == 'I';
  const bool hasMessages = roundRobin && !st.roundRobinMessages.empty();
  // The question below is written over rows 20 to 22, which may hold standings lines, so a key is
  // awaited before they are cleared. With round-robin messages this wait is skipped and the
  // question appears at once.
  if (!hasMessages) {
    c.screen.waitKey();
    c.screen.clearLines20To22();
  }
  // A round-robin group is judged by its messages, any other group by its kept comparisons. With
  // neither there is nothing to offer, and the key awaited above was the last one.
  const bool offer = roundRobin ? hasMessages : !st.comparisons.empty();
  if (!offer) return;
  if (messagesShown) {
    // The messages of this computation were seen already: the standings
    // stay on the screen until a key.
    c.screen.waitKey();
    return;
  }
  c.screen.clearLines20To22();
  c.putAt(23, 6, spaces(71));
  c.putAt(22, 20, " VUOI VISIONARE TUTTI I RISULTATI PARI ?", 14, 9);
  c.screen.setColours(10, 8);
  c.screen.prompts.askYesNo();
  // The prompt reports yes as -1; any other value ends the showing.
  if (c.screen.prompts.yesAnswer() != -1) return;
  if (roundRobin) {
    showRoundRobinTieMessages(c, g, st, messagesShown);
    return;
  }
  // The detail pass: the kept comparisons, one screen each.
  c.screen.showBanner();
  for (const TieComparison& cmp : st.comparisons) {
    showRowSevenMessages(c, cmp);
    c.showMenuHeader();
    showTieDetail(c, g, cmp);
  }
}

void printStandings(Calmiret& c, const GroupRecords& g, const Standings& st) {
  printTournamentHeading(c);
  // The standings are sent before the tie question is asked, so answering no leaves them printed
  // and drops just the details.
  print(c, standingsBytes(g, st, c.categoryNames));
  const bool roundRobin = g.system == 'I';
  const bool ask =
      roundRobin ? !st.roundRobinMessages.empty() : !st.comparisons.empty();
  if (!ask) return;
  // The closing prints come here with their own question still on row 22.
  c.screen.clearLines20To22();
  c.putAt(22, 20, " VUOI STAMPARE TUTTI I RISULTATI PARI ?", 14, 9);
  c.screen.setColours(10, 8);
  c.screen.prompts.askYesNo();
  const bool yes = c.screen.prompts.yesAnswer() == -1;
  // The banner is redrawn for groups that are not round robin whatever the answer, which is why
  // this comes before the early return.
  if (!roundRobin) c.screen.showBanner();
  if (!yes) return;
  print(c,
        roundRobin ? roundRobinTieMessagesBytes(st) : tieDetailsBytes(g, st));
}

}  // namespace

void printTournamentHeading(Calmiret& c) {
  // The record is read and its date formatted before heading() is used, so every printed heading
  // starts from a fresh read.
  c.tournament.readTournamentRecord();
  c.tournament.formatTournamentDate();
  print(c, tournamentHeadingBytes(c.tournament.heading().name,
                                  c.tournament.heading().city,
                                  c.tournament.heading().date));
}

void computeStandings(Calmiret& c) {
  const GroupRecords g = loadChosenGroup(c);
  // The output choice is taken once, before any question about ties is asked, and governs the rest
  // of the run.
  const bool printer = c.screen.prompts.printerFlag() == -1;
  Standings st;
  bool messagesShown = false;
  if (g.system == 'I') {
    computePointsWeighted(g, st);
    keySort(st);
    orderRoundRobin(g, st);
    // With three or more players on one key the standings appear on the screen first, even when
    // the printer was chosen; a tie of two does not trigger this. The order is then worked out
    // again on the same st before the final output. If the messages were viewed in this first
    // showing, the second one just waits for a key.
    if (st.largestTie >= 3) {
      showStandings(c, g, st, messagesShown);
      orderRoundRobin(g, st);
    }
  } else {
    computePointsBuchholz(g, st);
    sortStandings(g, st);
    if (!printer) {
      // These messages pass over row 7 without a key wait, and showStandings then clears the
      // screen. They can be read at leisure in the detail pass, if the user asks for it.
      for (const TieComparison& cmp : st.comparisons)
        showRowSevenMessages(c, cmp);
    }
  }
  if (printer) {
    printStandings(c, g, st);
  } else {
    showStandings(c, g, st, messagesShown);
  }
}

void runStandings(Calmiret& c) {
  c.screen.setColours(14);
  // This question must come before computeStandings, which reads the printer flag as soon as the
  // group is loaded.
  c.askVideoOrPrinterCompact();
  c.screen.clearLines7To22();
  c.screen.clearLines7To22();
  computeStandings(c);
}

}  // namespace rounds
