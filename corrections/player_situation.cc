// The player situation: a player's rounds so far, opponent by opponent with
// colour, result, running total and the opponent's rating, on the screen one
// player at a time, on paper all players or one at a time under the
// tournament heading, with the openings of the rounds on request.
#include <algorithm>
#include <string>

#include "corrections/fendolis.h"
#include "platform/text.h"
#include "screen_input/common_text.h"
#include "screen_input/field_form.h"
#include "screen_input/printer_codes.h"
#include "screen_input/screen.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/player_numbers.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::intOf;
using platform::leftStr;
using platform::numText;
using platform::padRight;
using platform::rightStr;

namespace tf = tournament_files;

namespace {

// The running total, in its two columns.
std::string lastTwo(int value) { return rightStr(numText(value), 2); }

}  // namespace

void Fendolis::showPlayerSituation() {
  screen.setColours(14);
  screen.prompts.askVideoOrPrinter();
  putAt(5, 43, " SITUAZIONE GIOCATORE        ", 10);
  screen.setColours(7, 0);
  screen.clearLines7To22();
  bool all = false;
  if (screen.prompts.printerFlag() != 0) {
    screen_input::editFieldWith(
        screen, {2010, 1, 2, "[Ss]=Situazione di tutti [Nn]=Uno alla volta ",
                 "", "", 0});
    all = screen.editor.escFlag() == 0 && (screen.editor.resultText() == "S" ||
                                           screen.editor.resultText() == "s");
  }
  screen.clearLines7To22();
  if (all) {
    printPlayerSituation(1, group.playerCount());
  } else {
    askPlayerForSituation();
  }
  platform.console.cls();
  screen.showBanner();
}

void Fendolis::askPlayerForSituation() {
  for (;;) {
    screen.clearLines20To22();
    putAt(20, 20, "Digitare Codice Giocatore (0=ESCE):", 10);
    askPlayerCode(2057, "", -tf::playerNumberWidth(group.playerCount()));
    const int p = intOf(screen.editor.resultText());
    if (screen.editor.escFlag() != 0 || p == 0) return;
    printPlayerSituation(p, p);
  }
}

void Fendolis::printPlayerSituation(int from, int to) {
  const bool paper = screen.prompts.printerFlag() != 0;
  if (paper) printSituationHeading();
  for (int p = from; p <= to; ++p) {
    if (!loadPlayer(p)) continue;
    const tf::PlayerEntry me = entryOfCurrentPlayer();
    const std::string slots = currentPlayer.record.slots;
    // Record 1 holds the group's count and odd flag there until the rating
    // run writes the first new rating.
    showSituationPlayer(
        p, me, rightStr(tf::shownNewRating(currentPlayer.record.newRating), 4),
        paper);
    int total = 0;
    for (int r = 1; r <= group.currentRound() && r <= tf::kMaxRounds; ++r) {
      showSituationRound(r, tf::splitRoundSlot(tf::slotOfRound(slots, r)),
                         total, paper);
    }
  }
  if (paper) {
    platform.printer.printLine("");
    screen.clearLines20To22();
    putAt(22, 30, " VUOI LE APERTURE  ?  S/N", 14);
    screen.prompts.askYesNo("*");
    const bool yes = screen.prompts.yesAnswer() != 0;
    showClockClearQuestion();
    if (yes) printTurnOpenings();
  }
}

// The printed heading: the tournament, its town and date, the group, the
// round and the time.
void Fendolis::printSituationHeading() {
  platform::Printer& pr = platform.printer;
  tournament.readTournamentRecord();
  const std::string name = platform::trimRight(tournament.header().name);
  const std::string city = platform::trimRight(tournament.header().city) +
                           " - " + tournament.tournamentDateText(false);
  auto lead = [](const std::string& text, int width) {
    return platform::spaces(std::max(0, width - static_cast<int>(text.size())));
  };
  pr.printLine(lead(name, 40) + screen_input::kPrinterBoldOn +
               screen_input::kPrinterWideOn + name +
               screen_input::kPrinterWideOff + screen_input::kPrinterBoldOff);
  pr.printLine(lead(city, 40) + screen_input::kPrinterWideOn + city +
               screen_input::kPrinterWideOff);
  pr.printLine(lead(tournament.category().groupName, 35) +
               "Categ.: " + screen_input::kPrinterWideOn +
               tournament.category().groupName + screen_input::kPrinterWideOff);
  pr.printLine("");
  pr.printLine(screen_input::kPrinterBoldOn + screen_input::kPrinterWideOn +
               "TURNO n. " + numText(group.currentRound()) +
               screen_input::kPrinterWideOff + " del " +
               platform.clock.shortDateText() + " ore " +
               platform.clock.shortTimeText() + screen_input::kPrinterBoldOff);
  pr.printLine("");
  pr.printLine(platform::spaces(16) + screen_input::kPrinterBoldOn +
               screen_input::kPrinterWideOn + " SITUAZIONE  GIOCATORE " +
               screen_input::kPrinterWideOff + screen_input::kPrinterBoldOff);
}

// The player's own line and the column titles, on paper or on the screen.
void Fendolis::showSituationPlayer(int p, const tf::PlayerEntry& me,
                                   const std::string& newRating, bool paper) {
  platform::Printer& pr = platform.printer;
  const std::string surname = leftStr(padRight(me.surname, 13), 11);
  const std::string first = leftStr(padRight(me.firstName, 13), 10);
  const std::string club = leftStr(padRight(me.club, 25), 24);
  if (paper) {
    pr.printLine(screen_input::kStarRule80);
    // Player 100's number takes its third column from his surname, which
    // the line cuts anyway.
    pr.printLine(tf::playerNumberText(p) + " " + screen_input::kPrinterBoldOn +
                 tf::narrowedForPlayerNumber(p, surname) + first + club + " T" +
                 me.cardNumber + " ELO " + me.rating + " E.NUOVO " + newRating +
                 screen_input::kPrinterBoldOff);
    pr.printLine(screen_input::kStarRule80);
    pr.printLine(
        " N   COGNOME NOME                  CIRCOLO"
        "                COL.P.PAR. P.TOT.ELO");
    pr.printLine(screen_input::kStarRule80);
  } else {
    screen.clearLines7To22();
    putAt(7, 3, tf::playerNumberText(p) + " ", 15);
    put(tf::narrowedForPlayerNumber(p, surname) + first, 14);
    put(club, 15);
    put(" T" + me.cardNumber, 12);
    put(" ELO " + me.rating, 10);
    put(" E.NUOVO " + newRating, 14);
    putAt(8, 2, std::string(78, '='), 10);
    putAt(9, 3, " N.", 15);
    put("COGNOME      NOME           ", 14);
    put("CIRCOLO                    ", 15);
    put("Col ", 13);
    put("Ris ", 10);
    put("PUNTI ", 14);
    put("ELO", 10);
    putAt(10, 2, std::string(78, '-'), 13);
    screen.setColours(14);
  }
}

// Round r's line: the opponent, the colour, the points and the running
// total (kept in `total`).
void Fendolis::showSituationRound(int r, const tf::RoundSlot& slot, int& total,
                                  bool paper) {
  platform::Printer& pr = platform.printer;
  const int opponent = tf::slotOpponentId(slot);
  std::string points(1, slot.points);
  std::string oSurname, oName, oClub, oRating;
  if (opponent > group.playerCount()) {
    oSurname = "R I P O S A  ";
    oName = "........";
    oClub = std::string(25, '_');
    oRating = "___0";
    if (tournament.category().systemLetter == "I") {
      points = "0";
    } else {
      total += intOf(points);
    }
  } else {
    // A slot never paired (opponent 0) has no record to read: the line
    // shows the slot as stored with no names.
    if (group.isPlayerId(opponent) && loadPlayer(opponent)) {
      const tf::PlayerEntry o = entryOfCurrentPlayer();
      oSurname = o.surname;
      oName = o.firstName;
      oClub = o.club;
      oRating = currentPlayer.summary.rating;
    }
    total += intOf(points);
  }
  for (char& c : points) {
    if (c == '\0') c = ' ';
  }
  const std::string totalText = lastTwo(total);
  if (paper) {
    // An opponent of 100 (the bye of a group of 99) takes the third column
    // of his number from the surname's 13.
    pr.printLine(tf::playerNumberText(opponent) + " " +
                 tf::narrowedForPlayerNumber(opponent, padRight(oSurname, 13)) +
                 " " + padRight(oName, 13) + " " + padRight(oClub, 25) +
                 "    " + std::string(1, slot.colour) + "    " + points +
                 "    " + totalText + "   " + padRight(oRating, 4));
  } else {
    putAt(10 + r, 3, tf::playerNumberText(opponent) + " ", 10);
    put(tf::narrowedForPlayerNumber(opponent,
                                    leftStr(padRight(oSurname, 13), 12)) +
            " " + leftStr(padRight(oName, 13), 12) + "   ",
        14);
    put(padRight(oClub, 25) + "   " + std::string(1, slot.colour) + "   " +
            points + "   " + totalText + "  " + padRight(oRating, 4),
        15);
  }
}

}  // namespace corrections
