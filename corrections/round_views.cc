// The rounds and openings of the chosen group: the turns view, the openings
// of rounds 1 to the current one on the screen and on paper, the rewrite of the
// group's rounds digits, and the entry of a round's opening number.
#include <algorithm>
#include <optional>
#include <string>

#include "corrections/fendolis.h"
#include "platform/text.h"
#include "screen_input/screen.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/openings_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_files.h"

namespace corrections {

using platform::cp437;
using platform::intOf;

namespace tf = tournament_files;

namespace {

bool isOneDigit(const std::string& s) {
  // A 0 is not accepted, so callers that need a round of at least 1 have no lower limit to test.
  return s.size() == 1 && s[0] >= '1' && s[0] <= '9';
}

// The most openings a table can number: the header field holds 3 digits.
constexpr int kMostOpenings = 999;

// An opening number as the arbiter may type it: a whole number of at most
// three digits.
bool isOpeningAnswer(const std::string& s) {
  // Three characters at most keep the later std::stoi in range. 0 and 000 pass here, and the
  // caller takes them as "leave it as it stands".
  if (s.empty() || s.size() > 3) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string Fendolis::openingField(int r) {
  std::string field = group.readHeader(tf::roundHeaderRecord(r, group.boards()))
                          .value_or(tf::RoundHeaderRecord{})
                          .mark;
  for (char& c : field) {
    if (c == '\0') c = ' ';
  }
  return field;
}

void Fendolis::prepareOpeningTable(int headerRecord) {
  const int number = intOf(
      group.readHeader(headerRecord).value_or(tf::RoundHeaderRecord{}).mark);
  if (number != 0) openingNumber = number;
  openingsTableName =
      tf::openingsTableFileName(tournament.category().openingsTable);
}

void Fendolis::readOpeningRecord() {
  // No opening met yet (the table has no record 0), a negative number or a
  // blank table id: the opening shows blank around its signs.
  formattedOpening = tf::formatOpening("");
  const std::string& table = tournament.category().openingsTable;
  if (openingNumber < 1 || table.empty() || table == " " || table[0] == '\0') {
    return;
  }
  auto bytes = platform.files.readTable(openingsTableName);
  if (!bytes) return;
  const size_t at =
      static_cast<size_t>(openingNumber - 1) * tf::kOpeningRecordLength;
  if (at >= bytes->size()) return;
  formattedOpening =
      tf::formatOpening(bytes->substr(at, tf::kOpeningRecordLength));
}

void Fendolis::checkTurnsAndOpenings() {
  for (;;) {
    screen.clearLines7To22();
    putAt(21, 37, " SCEGLI", 9, 15);
    putAt(22, 28, "T = TURNI ", 10, 12);
    printBlankGap();
    put(" A = APERTURE ", 14, 6);
    screen.setColours(10, 8);
    const std::string answer = typedLine();
    if (answer == "A" || answer == "a") {
      showCategoryOpenings();
      return;
    }
    if (answer == "M" || answer == "m") return;
    if (answer == "T" || answer == "t") break;
  }
  putAt(8, 5, " TURNI DA DISPUTARE DELLA CATEGORIA   ", 15);
  put(groupMenuNames[k], 14);
  put(cp437(" N° "), 10);
  put(tournament.category().totalRounds);
  putAt(9, 5, " TURNO IN CORSO DELLA CATEGORIA       ", 15);
  put(groupMenuNames[k], 10);
  put(cp437(" N° "), 13);
  put(tournament.category().currentRound);
  screen.waitKey();
}

void Fendolis::showCategoryOpenings() {
  screen.clearLines20To22();
  putAt(21, 25, "APERTURE CATEGORIA  ", 15);
  put(groupMenuNames[k], 10);
  screen.prompts.askVideoOrPrinter();
  showClockClearQuestion();
  if (screen.prompts.printerFlag() != 0) {
    printTurnOpenings();
    return;
  }
  putAt(7, 17, "A P E R T U R E   dei  T U R N I", 15);
  put("  TABELLA [" + tournament.category().openingsTable + "]", 12);
  putAt(8, 20, "   CATEGORIA               " + tournament.category().groupName,
        10);
  putAt(9, 1, cp437("║"), 15);
  putAt(9, 47, "BIANCO  NERO  BIANCO VANT.");
  for (int r = 1; r <= group.currentRound() && r <= tf::kMaxRounds; ++r) {
    prepareOpeningTable(tf::roundHeaderRecord(r, group.boards()));
    readOpeningRecord();
    putAt(9 + r, 1, cp437("║"), 15);
    put(" ");
    put(" TURNO " + platform::rightStr(std::to_string(r), 1) +
            " - Num. APERTURA :" + openingField(r) + " - Mosse ....",
        14);
    platform.console.locate(9 + r, 45);
    put("  ", 10, 8);
    put(formattedOpening.substr(0, 5), 15, 9);
    put("  ", 10, 8);
    put(formattedOpening.substr(6, 5), 15, 2);
    put("  ", 10, 8);
    put(formattedOpening.substr(12, 5), 10, 12);
    put("  ", 10, 8);
    put(formattedOpening.substr(18, 4), 14, 9);
    screen.setColours(10, 8);
  }
  screen.waitKey();
  screen.showBanner();
}

void Fendolis::printTurnOpenings() {
  platform::Printer& p = platform.printer;
  auto centred = [](const std::string& text) {
    const int lead = platform::roundHalfEven(
        (80.0 - static_cast<double>(text.size())) / 2.0);
    return platform::spaces(lead > 0 ? lead : 0) + text;
  };
  p.printLine("                 CATEGORIA               " +
              tournament.category().groupName);
  p.printLine(centred("A P E R T U R E   dei  T U R N I  Tab.[" +
                      tournament.category().openingsTable + "]"));
  p.printLine("");
  for (int r = 1; r <= group.currentRound() && r <= tf::kMaxRounds; ++r) {
    prepareOpeningTable(tf::roundHeaderRecord(r, group.boards()));
    readOpeningRecord();
    p.printLine(centred(" TURNO " + platform::rightStr(std::to_string(r), 1) +
                        " - NUN. APERTURA :" + openingField(r) +
                        " - MOSSE ...." + formattedOpening));
  }
}

void Fendolis::changeTournamentTurns() {
  screen.clearLines7To22();
  for (;;) {
    putAt(21, 5, "[T]=", 14, 6);
    put(" TURNI TORNEO       ", 11, 8);
    put(" [G]=", 10, 12);
    put(" TURNO GIOCATORI      ", 10, 8);
    put(" [0]=", 15, 10);
    put(" TORNA AL MENU'", 12, 8);
    putAt(22, 30, "SCEGLI", 10);
    const std::string answer = typedLine();
    if (answer == "G" || answer == "g") {
      changeTurnToView();
      return;
    }
    if (answer == "0") {
      screen.showBanner();
      return;
    }
    if (answer == "T" || answer == "t") break;
    putAt(22, 30, platform::spaces(49));
  }
  for (;;) {
    screen.clearLines20To22();
    putAt(21, 27, " DUDOZODI TURNI TORNEO ", 10, 6);
    putAt(22, 27, cp437(" TURNI ASSEGNATI N° "), 14, 12);
    put(tournament.category().totalRounds, 10, 6);
    std::string answer = typedLine();
    screen.setColours(10, 8);
    // Enter keeps the value shown.
    if (answer.empty()) answer = tournament.category().totalRounds;
    // The digit is one character of the group's record, and the group
    // cannot play fewer rounds than the one it is at, nor than a round
    // already made (the current round may have been moved back to look at
    // an earlier one).
    const int least = std::clamp(
        std::max(intOf(tournament.category().currentRound), lastMadeRound()), 1,
        tf::kMaxRounds);
    if (isOneDigit(answer) && intOf(answer) >= least) {
      writeRoundsDigits(answer, tournament.category().currentRound);
      break;
    }
    showError("dare un valore compreso tra " + std::to_string(least) + " e " +
              std::to_string(tf::kMaxRounds));
  }
  screen.showBanner();
}

int Fendolis::lastMadeRound() {
  // A round is made once its players' slots name their opponents (the
  // set-up, the pairing programs and the round program write them); the
  // boards alone do not tell, as an all-play-all schedule is copied whole.
  int last = 0;
  for (int id = 1; id <= group.playerCount(); ++id) {
    std::optional<tf::TournamentPlayerRecord> player = group.readPlayer(id);
    if (!player) continue;
    for (int r = tf::kMaxRounds; r > last; --r) {
      if (tf::slotOpponentId(
              tf::splitRoundSlot(tf::slotOfRound(player->slots, r))) != 0) {
        last = r;
        break;
      }
    }
  }
  return last;
}

void Fendolis::changeTurnToView() {
  // The round to view, offered as the round the group is worked at.
  std::string viewed =
      platform::rightStr(std::to_string(group.currentRound()), 1);
  for (;;) {
    screen.clearLines20To22();
    putAt(20, 26, "  DUDOZODI TURNI GIOCATORI", 10, 6);
    putAt(21, 30, " TURNI DISPUTATI ", 14, 10);
    printBlankGap();
    put(viewed);
    putAt(22, 26, "TURNO DA VISIONARE ", 10, 6);
    std::string answer = typedLine();
    screen.setColours(10, 8);
    if (answer.empty()) answer = viewed;  // Enter keeps the value shown
    // A round the group plays: 1 to its rounds digit.
    const int rounds = intOf(tournament.category().totalRounds);
    const int most =
        rounds >= 1 && rounds <= tf::kMaxRounds ? rounds : tf::kMaxRounds;
    if (isOneDigit(answer) && intOf(answer) <= most) {
      viewed = answer;
      break;
    }
    showError("dare un valore compreso tra 1 e " + std::to_string(most));
  }
  writeRoundsDigits(tournament.category().totalRounds, viewed);
  screen.showBanner();
}

void Fendolis::updateOpenings() {
  putAt(22, 27, " DESIDERI CAMBIARE IL TURNO ?", 15, 9);
  screen.setColours(10, 8);
  screen.prompts.askYesNo();
  if (screen.prompts.yesAnswer() != 0) changeTurnToView();
  putAt(22, 27, " DESIDERI CAMBIARE L'APERTURA ?", 14, 9);
  screen.setColours(10, 8);
  screen.prompts.askYesNo();
  if (screen.prompts.yesAnswer() == 0) return;
  if (!inputNewOpening()) {
    showNotice("* NESSUNA MODIFICA: APERTURA DEL TURNO " +
               std::to_string(group.currentRound()) + " INVARIATA *");
  }
  screen.clearLines7To22();
  putAt(22, 27, " DESIDERI RICAMBIARE IL TURNO ?", 12, 9);
  screen.setColours(10, 8);
  screen.prompts.askYesNo();
  if (screen.prompts.yesAnswer() != 0) {
    changeTurnToView();
    return;
  }
  throw FullRestart{};
}

bool Fendolis::inputNewOpening() {
  // The number names a record of the group's openings table; the same field
  // is the round program's mark of a printed sheet, so an answer of 0 or
  // nothing leaves it as it stands.
  const int count = intOf(tournament.category().openingsCount);
  const int most = count >= 1 && count <= kMostOpenings ? count : kMostOpenings;
  int number = 0;
  for (;;) {
    putAt(22, 59, " NUOVA APERTURA", 12, 15);
    screen.setColours(10, 8);
    const std::string answer = platform::trim(typedLine());
    if (answer.empty()) return false;
    if (isOpeningAnswer(answer)) {
      number = std::stoi(answer);
      if (number == 0) return false;
      if (number <= most) break;
    }
    showError("dare un valore compreso tra 1 e " + std::to_string(most));
    putAt(22, 59, platform::spaces(21));
  }
  std::optional<tf::RoundHeaderRecord> header =
      group.readHeader(group.headerRecord());
  if (!header) return false;  // the round has no header in the file
  header->mark = tf::fitted(std::to_string(number), tf::kHeaderMarkWidth);
  group.writeHeader(group.headerRecord(), *header);
  return true;
}

}  // namespace corrections
