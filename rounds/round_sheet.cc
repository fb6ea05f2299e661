// The round sheet on the screen or the printer, the score cards, the
// printed page heading and the group heading line of the round program.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "screen_input/common_text.h"
#include "screen_input/field_form.h"
#include "screen_input/printer_codes.h"
#include "screen_input/screen.h"
#include "tournament_files/board_results.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

using platform::cp437;
using platform::intOf;
using platform::padLeft;
using platform::padRight;
using platform::spaces;

namespace tf = tournament_files;

// Picks the player whose record describes a board, black first. For a board 9 - 10 in a group of
// nine, 10 is the bye id and no player, so white's 9 comes back; 0 means that neither side names a
// player.
int Calmiret::boardPlayer(int white, int black) {
  if (group.isPlayerId(black)) return black;
  if (group.isPlayerId(white)) return white;
  return 0;
}

void Calmiret::askVideoOrPrinterCompact() {
  screen.printCentred(22, 2, 78, cp437("[V]ideo - [S]tampante ? (Vv/Ss) "));
  std::string key;
  for (;;) {
    screen.waitKey();
    key = screen.lastKey();
    if (key == "V" || key == "v" || key == "S" || key == "s") break;
  }
  // The flag holds -1 for the printer and 0 for the screen; printRoundSheet compares it with -1.
  screen.prompts.setPrinterFlag((key == "S" || key == "s") ? -1 : 0);
  if (screen.prompts.printerFlag() == -1) {
    screen.clearLines20To22();
    putAt(22, 32, "STAMPA COMPATTA S/N", 14);
    screen.prompts.askYesNo();
    // The size code is only stored here, not sent, and choosing the screen leaves its earlier
    // value standing.
    printSizeCode = screen.prompts.yesAnswer() == -1
                        ? screen_input::kPrinterCondensedOn
                        : screen_input::kPrinterCondensedOff;
  }
}

// Marks the round, gives the resting player his result if that is still to do, then shows or
// prints. The result is written before any output because both outputs read the boards back from
// the group, so the sheet already carries the points of the rest.
void Calmiret::printRoundSheet() {
  askVideoOrPrinterCompact();
  screen.clearLines7To22();
  // The flag outlasts printScoreCards; left true, it would make printRoundSheetOnPrinter print
  // cards in place of the sheet.
  cardsMode = false;
  markRoundPrinted();
  if (tournament.category().systemLetter != "I") {
    screen.clearLines7To22();
    const bool mixed = tournament.category().systemLetter == "M";
    // A mixed first round is left out because its last board can be one without a game, whose mark
    // must stay for the list of players to appear.
    if (group.odd() && !(mixed && group.currentRound() == 1)) {
      // The bye is looked for on the round's last board; if that board is unreadable or does not
      // name the bye id, nothing is written.
      const int bye_board = group.boardRecordOfRound(group.boards());
      std::optional<tf::BoardRecord> board = group.readBoard(bye_board);
      const int white = board ? tf::numberOrZero(board->white) : 0;
      const int black = board ? tf::numberOrZero(board->black) : 0;
      if (board && (white == group.byeId() || black == group.byeId())) {
        // '1' gives two points to white and '2' gives them to black. A Swiss board 9 - 10 has the
        // player as white and gets '1'; a mixed board 10 - 9 has the bye as white and gets '2'.
        const char wanted = mixed ? '2' : '1';
        const char result = board->result;
        // This test lets the sheet be printed again without a second write or a second count.
        if (result != wanted) {
          group.writeBoard(bye_board, {white, black, wanted});
          // Only a board that had no result adds to the counter.
          if (!tf::isGameResult(result)) setByeResultCounted();
        }
      }
    }
  }
  if (screen.prompts.printerFlag() == -1) {
    printRoundSheetOnPrinter();
  } else {
    showRoundList();
  }
}

// A board that cannot be read comes back as a default record, so callers cannot tell it from a
// stored one. printRoundSheet, which writes the board back, checks the optional itself.
tf::BoardRecord Calmiret::boardOfRound(int k) {
  return group.readBoardOfRound(k).value_or(tf::BoardRecord{});
}

// Loads the entry into the one record behind tournament.entry(), replacing what was there, so
// callers copy what they need before the next call. True tells that the player record was found,
// not that the entry was.
bool Calmiret::readEntryOfPlayer(int id) {
  std::optional<tf::TournamentPlayerRecord> player = group.readPlayer(id);
  if (!player) return false;
  tournament.readPlayerEntry(intOf(player->entryRecord));
  return true;
}

BoardLineSides Calmiret::readBoardLineSides(int board, int playerId) {
  BoardLineSides sides;
  sides.board = board;
  sides.playerId = playerId;
  bool on_board_black = false, on_board_white = false;
  // A board number outside the round leaves both flags false, and the colour then comes from the
  // player's slot.
  if (board >= 1 && board <= group.boards()) {
    const tf::BoardRecord b = boardOfRound(board);
    on_board_black = tf::numberOrZero(b.black) == playerId;
    on_board_white = tf::numberOrZero(b.white) == playerId;
  }
  std::optional<tf::PlayerAtRound> player = group.readPlayerRecord(playerId);
  if (!player) return sides;
  sides.playerRead = true;
  // The board decides the colour when it names the player; the slot counts only when he stands on
  // neither side of it.
  sides.playerIsBlack =
      on_board_black || (!on_board_white && player->slot.colour == tf::kBlack);
  sides.opponentText = tf::slotOpponentText(player->slot);
  sides.opponentRests = player->opponentId > group.playerCount();
  // Surname, blank and first name make 12 + 1 + 11 = 24 characters for a column of 23, so the
  // outer padRight drops the last one.
  auto names = [](const tf::PlayerEntry& e) {
    return padRight(padRight(e.surname, 12) + " " + padRight(e.firstName, 11),
                    23);
  };
  readEntryOfPlayer(playerId);
  // Copied now, because reading the opponent below overwrites the same entry.
  sides.playerNames = names(tournament.entry());
  if (!sides.opponentRests && readEntryOfPlayer(player->opponentId))
    sides.opponentNames = names(tournament.entry());
  return sides;
}

// Fills columns 2 to 4 with the player and 5 to 7 with the opponent, then swaps the halves if the
// player is black, so white ends on the left. Points from 0 to 2 take precedence over the result
// character; another value, such as -1, lets the character decide.
BoardLine formatBoardLine(const BoardLineSides& sides, char resultCharacter,
                          int playerPoints) {
  BoardLine line;
  for (std::string& c : line.column) c.clear();
  line.column[1] = padLeft(std::to_string(sides.board), 2);
  line.column[2] = spaces(3);
  line.column[3] = spaces(23);
  line.column[4] = "__";
  line.column[5] = spaces(3);
  line.column[6] = spaces(23);
  line.column[7] = "__";
  line.column[8] = spaces(5);
  // The blanks set above have the full column widths, so a line without a player still lines up
  // with the others.
  if (!sides.playerRead) return line;
  int own = -1;
  if (playerPoints >= 0 && playerPoints <= 2) {
    own = playerPoints;
  } else if (tf::isGameResult(resultCharacter)) {
    tf::ResultPoints points = tf::resultCodeToPoints(resultCharacter);
    own = sides.playerIsBlack ? points.black : points.white;
  }
  line.column[2] = padLeft(std::to_string(sides.playerId), 3);
  line.column[3] = sides.playerNames;
  line.column[5] = padRight(sides.opponentText, 3);
  if (sides.opponentRests) {
    line.column[6] = padRight("R I P O S A....", 23);
  } else if (!sides.opponentNames.empty()) {
    line.column[6] = sides.opponentNames;
  }
  if (own >= 0) {
    // A board shares two points. Black with 2 typed points gives " 2" and " 0" here, and the swap
    // below turns them into white " 0" and black " 2".
    line.column[4] = " " + std::to_string(own);
    line.column[7] = " " + std::to_string(2 - own);
  }
  if (sides.playerIsBlack) {
    std::swap(line.column[2], line.column[5]);
    std::swap(line.column[3], line.column[6]);
    std::swap(line.column[4], line.column[7]);
  }
  return line;
}

void Calmiret::showRoundListHeading() {
  screen.setColours(7, 0);
  platform.console.cls();
  putAt(1, 1, "SCAC.", 14);
  put(" P.", 11);
  put(" GIOCATORE CON IL BIANCO", 15);
  put("    Ris.", 10);
  put("    P.", 11);
  put("  GIOCATORE CON IL NERO", 12);
  put("   Ris.", 10);
  putAt(2, 1, screen_input::kRule79, 14, 12);
}

// Shows twenty boards a screen in rows 3 to 22, which keeps row 23 for the footer. The first board
// without a game ends the list: showRestingPlayers goes on from that row and waits for a key
// itself, and no footer is drawn.
void Calmiret::showRoundList() {
  showRoundListHeading();
  int row = 3;
  int shown = 0;
  for (int k = 1; k <= group.boards(); ++k) {
    // Tested before a board is drawn, so a round of exactly twenty boards goes straight to the
    // footer with no empty second page.
    if (shown == 20) {
      do {
        screen.waitKey();
      } while (screen.lastKey() != "\r");
      showRoundListHeading();
      row = 3;
      shown = 0;
    }
    const tf::BoardRecord board = boardOfRound(k);
    const char result = board.result;
    if (result == tf::kNoGame) {
      showRestingPlayers(row);
      return;
    }
    BoardLine line = formatBoardLine(
        readBoardLineSides(k, boardPlayer(tf::numberOrZero(board.white),
                                          tf::numberOrZero(board.black))),
        result);
    putAt(row, 1, line.column[1] + "  ", 14);
    put(line.column[2], 15, 9);
    put(" " + line.column[3] + spaces(6), 15, 8);
    put(line.column[4], 15, 12);
    put(spaces(5), 10, 8);
    put(line.column[5], 15, 9);
    put(" ", 10, 8);
    put(line.column[6] + spaces(3), 14);
    put(line.column[7] + " ", 15, 6);
    ++row;
    ++shown;
  }
  putAt(23, 13, cp437("CATEGORIA:  "), 14, 9);
  put(" ", 10, 8);
  put(tournament.category().groupName, 14, 12);
  put(" ");
  put(tournament.systemName(), 15, 6);
  put(" ");
  put(cp437("TURNO : N°") + group.roundText() + " DI " +
          tournament.category().totalRounds,
      14, 6);
  put(" ", 10, 8);
  put(tournament.tournamentCode(), 14, 9);
  screen.waitKey();
  screen.setColours(7, 0);
}

// Lists the group by id, including the players who have a game on the boards above. After 17
// players a key is awaited and the next page starts at row 3 under the round list's heading.
void Calmiret::showRestingPlayers(int row) {
  putAt(row, 1, spaces(4), 15, 9);
  put(cp437("LISTA GIOCATORI DEL GRUPPO MISTO E COLORO CHE RIPOSANO."));
  put(cp437(" ---> ( 1° TURNO )"));
  ++row;
  int lines = 0;
  for (int id = 1; id <= group.playerCount(); ++id) {
    if (lines == 17) {
      screen.waitKey();
      showRoundListHeading();
      row = 3;
      lines = 0;
    }
    if (!readEntryOfPlayer(id)) continue;
    const tf::PlayerEntry& e = tournament.entry();
    // Keeps the index into categoryNames between 0 and 11; a stored code of 15 would show as 11.
    const int code = std::clamp(intOf(e.categoryCode), 0, 11);
    putAt(row, 1, padLeft(platform::trim(e.entryNumber), 3), 15);
    put(padLeft(std::to_string(id), 3) + " ", 10);
    put(platform::rightStr(e.cardNumber, 5) + " ", 11);
    put(padRight(e.surname, 13) + " ", 15);
    put(padRight(e.firstName, 11) + " ", 14);
    put(padRight(e.club, 21) + "  ", 12);
    put(categoryNames[static_cast<size_t>(code)] + " ", 13);
    // Placed by column, not after the text, so the ratings line up whatever the length of the
    // category name.
    putAt(row, 76, padLeft(platform::trim(e.rating), 4), 2);
    ++row;
    ++lines;
  }
  screen.waitKey();
  screen.setColours(7, 0);
}

void Calmiret::showCategoryHeader() {
  putAt(23, 6, cp437("CATEGORIA:  "), 14, 9);
  put(" ", 10, 8);
  put(tournament.category().groupName, 14, 12);
  put(" ");
  put(tournament.systemName(), 15, 6);
  put(" ");
  put(cp437("TURNO : N°") + group.roundText(), 14, 6);
  put(" ");
  put(" DI ", 15, 12);
  put(" ");
  put(tournament.category().totalRounds, 15, 9);
  put(" ");
  put("DENOM. ", 14, 9);
  put(tournament.tournamentCode());
  screen.setColours(7, 0);
}

// Prints the heading in the form cardsMode asks for: two wide lines for the sheet, or a star rule
// and one plain line for a card. Bold stays on from the first line to the date line, which ends
// it.
void Calmiret::printPageHeader() {
  platform::Printer& printer = platform.printer;
  tournament.readTournamentRecord();
  tournament.formatTournamentDate();
  const std::string& wide_on = screen_input::kPrinterWideOn;
  const std::string& wide_off = screen_input::kPrinterWideOff;
  const std::string& bold_on = screen_input::kPrinterBoldOn;
  const std::string& bold_off = screen_input::kPrinterBoldOff;
  printer.printLine(bold_on);
  if (!cardsMode) {
    // The clamp starts a name with a negative offset at the left margin. A 15-letter name takes 30
    // columns in wide print, so 25 blanks centre it in 80.
    printer.printLine(spaces(std::max(0, tournament.heading().nameOffset)) +
                      wide_on + tournament.heading().name + wide_off);
    printer.printLine(spaces(std::max(0, tournament.heading().cityOffset)) +
                      wide_on + tournament.heading().city + wide_off);
  } else {
    printer.printLine(screen_input::kStarRule80);
    printer.printLine(spaces(13) + tournament.heading().name + " " +
                      tournament.heading().city);
  }
  printer.printLine(
      wide_on + "  CATEGORIA :" + tournament.category().groupName.substr(0, 4) +
      wide_off + bold_on + wide_on + cp437("   TURNO N°") + group.roundText() +
      wide_off);
  printer.printLine(wide_on + " DEL GIORNO " + platform.clock.dateText() +
                    "  alle ORE " + platform.clock.timeText() + bold_off +
                    wide_off + bold_off);
  printer.printLine(screen_input::kRule79);
}

// Gathers both sides of a board for the sheet and the card. The board gives the result and a first
// pair of ids; the slot of the player chosen by boardPlayer then settles who is white, and the
// board's own ids remain only if his record cannot be read.
CardLine Calmiret::formatBoardLineCompact(int board) {
  CardLine line;
  for (std::string& c : line.column) c.clear();
  const tf::BoardRecord record = boardOfRound(board);
  const char result = record.result;
  const bool has_result = tf::isGameResult(result);
  tf::ResultPoints points{};
  if (has_result) points = tf::resultCodeToPoints(result);
  const int board_white = tf::numberOrZero(record.white);
  const int board_black = tf::numberOrZero(record.black);
  const int first = boardPlayer(board_white, board_black);

  // The sides as the first player's slot tells them.
  int white = board_white, black = board_black;
  std::string white_text = padLeft(std::to_string(board_white), 3);
  std::string black_text = padLeft(std::to_string(board_black), 3);
  if (std::optional<tf::PlayerAtRound> p = group.readPlayerRecord(first)) {
    line.column[12] = tf::shownNewRating(p->record.newRating);
    if (p->slot.colour == tf::kBlack) {
      black = first;
      white = p->opponentId;
      black_text = padLeft(std::to_string(first), 3);
      white_text = tf::slotOpponentText(p->slot);
    } else {
      white = first;
      black = p->opponentId;
      white_text = padLeft(std::to_string(first), 3);
      black_text = tf::slotOpponentText(p->slot);
    }
  }
  // The points go by colour, so the two sides must be settled before these calls.
  const CardSide w = readCardSide(white, has_result, points.white);
  const CardSide k = readCardSide(black, has_result, points.black);
  line.column[2] = w.total;
  line.column[4] = w.surname;
  line.column[5] = w.name;
  line.column[6] = w.points;
  line.whiteRating = w.entryRating;
  line.whiteNewRating = w.newRating;
  line.whiteSlots = w.slots;
  line.column[7] = k.total;
  line.column[9] = k.surname;
  line.column[10] = k.name;
  line.column[11] = k.points;
  line.blackRating = k.summaryRating;
  line.blackNewRating = k.newRating;
  line.blackSlots = k.slots;
  line.blackIsBye = black > group.playerCount();
  line.column[1] = padLeft(std::to_string(board), 2);
  line.column[3] = white_text;
  line.column[8] = black_text;
  line.whiteId = white_text;
  line.blackId = black_text;
  line.whiteSurname = line.column[4];
  line.whiteName = line.column[5];
  line.blackSurname = line.column[9];
  line.blackName = line.column[10];
  // Still empty when the first player's record was not read; five blanks hold the width.
  if (line.column[12].empty()) line.column[12] = spaces(5);
  return line;
}

// Adds this round's points to the stored total once the board has a result: a player with 0 who
// wins shows " 2". Without a result the stored total stands alone.
CardSide Calmiret::readCardSide(int id, bool has_result, int round_points) {
  CardSide side;
  // Five characters in both cases; the six underscores set by printScoreCards are cut to five.
  side.points = has_result ? "____" + std::to_string(round_points)
                           : padRight(blankResultMark, 5);
  std::optional<tf::PlayerAtRound> p = group.readPlayerRecord(id);
  if (!p) {
    // An id past the last player is the bye and prints as RIPOSA; another id without a record,
    // such as 0, gives blanks of the same widths.
    const bool bye = id > group.playerCount();
    side.total = bye ? "==" : "  ";
    side.surname = padRight(bye ? "RIPOSA" : "", 12);
    side.name = padRight(bye ? "........." : "", 9);
    side.entryRating = spaces(4);
    side.summaryRating = spaces(4);
    side.newRating = spaces(5);
    return side;
  }
  const int sum = p->totalPoints + (has_result ? round_points : 0);
  side.total = padLeft(std::to_string(sum), 2);
  side.newRating = tf::shownNewRating(p->record.newRating);
  side.summaryRating = padRight(p->summary.rating, 4);
  // A round takes five characters, so round 1 keeps five, such as "  2B-", and the clamp stops at
  // nine rounds, 45 characters.
  side.slots = p->record.slots.substr(
      0, static_cast<size_t>(std::clamp(group.currentRound(), 0, 9) * 5));
  tournament.readPlayerEntry(p->entryRecord);
  side.surname = padRight(platform::trimRight(tournament.entry().surname), 12);
  side.name = padRight(tournament.entry().firstName.substr(0, 9), 9);
  side.entryRating = padRight(tournament.entry().rating, 4);
  return side;
}

// Serves both the sheet and the full set of cards. The sheet gets one heading above its rows,
// while each card prints its own through printScoreCard.
void Calmiret::printRoundSheetOnPrinter() {
  platform::Printer& printer = platform.printer;
  screen.clearLines20To22();
  putAt(22, 15, " Posizionare il foglio e premere un tasto !! ");
  screen.waitKey();
  // The mark outlasts a call, so the sheet must replace the one that printScoreCards may have
  // left.
  if (!cardsMode) blankResultMark = "____ ";
  const std::string& bold_on = screen_input::kPrinterBoldOn;
  const std::string& bold_off = screen_input::kPrinterBoldOff;
  const std::string& wide_on = screen_input::kPrinterWideOn;
  const std::string& wide_off = screen_input::kPrinterWideOff;
  if (!cardsMode) {
    printPageHeader();
    printer.printLine(bold_on +
                      "DAMI.PU.  PO.   COGNOME NOME      RIS.   RIS.   "
                      "PU.PO.  COGNOME NOME ");
    printer.printLine(screen_input::kRule79);
    printer.printLine(bold_off);
  }
  for (int k = 1; k <= group.boards(); ++k) {
    // The first board without a game ends the boards: the players are listed once and the break
    // leads to the closing lines.
    if (boardOfRound(k).result == tf::kNoGame) {
      printer.printLine("");
      printer.printLine(
          cp437("LISTA GIOCATORI DEL GRUPPO MISTO E COLORO CHE RIPOSANO."
                " ---> ( 1° TURNO )"));
      printer.printLine(screen_input::kRule79);
      for (int id = 1; id <= group.playerCount(); ++id) {
        if (!readEntryOfPlayer(id)) continue;
        const tf::PlayerEntry& e = tournament.entry();
        const int code = std::clamp(intOf(e.categoryCode), 0, 11);
        std::string text = padLeft(platform::trim(e.entryNumber), 3) +
                           padLeft(std::to_string(id), 3) + " " +
                           platform::rightStr(e.cardNumber, 5) + " " +
                           padRight(e.surname, 13) + " " +
                           padRight(e.firstName, 11) + " " +
                           padRight(e.club, 21) + "  " +
                           categoryNames[static_cast<size_t>(code)] + " ";
        // Padding to 75 puts the four characters of the rating in columns 76 to 79, level with the
        // end of the rule.
        text = padRight(text, 75) + padLeft(platform::trim(e.rating), 4);
        printer.printLine(text);
      }
      break;
    }
    CardLine line = formatBoardLineCompact(k);
    if (cardsMode) {
      printScoreCard(line);
      continue;
    }
    const auto& c = line.column;
    // Black's points come before his total, so the two results stand side by side, as in "____0
    // ____2( 2)".
    printer.printLine(bold_on + wide_on + c[1] + wide_off + "(" + bold_off +
                      bold_on + c[2] + ")" + c[3] + " " + c[4] + c[5] + " " +
                      c[6] + "  " + c[11] + "(" + c[7] + ")" + c[8] + " " +
                      c[9] + c[10]);
  }
  printer.printLine(bold_off);
  printer.printLine("");
  printer.printLine("");
}

// Sets cardsMode and the blank mark before a line is formatted, since printPageHeader and
// readCardSide read them. The round is marked even if the user then prints a single card or none.
void Calmiret::printScoreCards() {
  cardsMode = true;
  screen.clearLines7To22();
  markRoundPrinted();
  blankResultMark = "______";
  tournament.readTournamentRecord();
  putAt(22, 20, "[S] TUTTI I CARTELLINI", 10);
  put("[N] UNO A SCELTA", 15);
  screen.prompts.askYesNo();
  if (screen.prompts.yesAnswer() == -1) {
    printRoundSheetOnPrinter();
    return;
  }
  for (;;) {
    screen.clearLines7To22();
    putAt(22, 27, "0 = Fine LAVORO ", 14);
    putAt(10, 20, cp437("IMMETTERE il N° di DAMIERA "), 10);
    screen.setColours(7, 0);
    // The field is three digits wide from 100 boards on, otherwise two, and its range starts at 0
    // because 0 ends the work.
    screen_input::editFieldWith(
        screen, {1048, group.boards() >= 100 ? -3 : -2, 6, "", "",
                 "0," + std::to_string(group.boards()), 0});
    const int board = intOf(screen.editor.resultText());
    if (screen.editor.escFlag() == -1 || board <= 0 || board > group.boards())
      return;
    // Such a board is within the range but has no pair to print; the user is asked again.
    if (boardOfRound(board).result == tf::kNoGame) {
      showError("* DAMIERA SENZA PARTITA IN QUESTO TURNO !! *");
      continue;
    }
    printScoreCard(formatBoardLineCompact(board));
  }
}

// Prints one complete card from a line made by formatBoardLineCompact. It relies on cardsMode
// being true, or printPageHeader would print the sheet's heading.
void Calmiret::printScoreCard(const CardLine& line) {
  platform::Printer& printer = platform.printer;
  const std::string& bold_on = screen_input::kPrinterBoldOn;
  const std::string& bold_off = screen_input::kPrinterBoldOff;
  const std::string& wide_on = screen_input::kPrinterWideOn;
  const std::string& wide_off = screen_input::kPrinterWideOff;
  const auto& c = line.column;
  printPageHeader();
  printer.printLine(bold_on + wide_on + spaces(12) + "DAMIERA  N." + c[1] +
                    wide_off + bold_off);
  const std::string white_id_surname = c[3] + c[4];
  const std::string black_id_surname = c[8] + c[9];
  const std::string left = cp437("N°") + bold_on + wide_on + white_id_surname +
                           wide_off + " " + c[5] + " <==> ";
  const std::string right = cp437("N°") + bold_on + wide_on + black_id_surname +
                            wide_off + " " + c[10] + bold_off;
  // Id and surname are counted a second time because wide letters take two columns; the control
  // bytes count as well. With lengths 15, 15, 37 and 33 this is (80 - 100) / 2 + 2 = -8, which the
  // clamp below turns into no indent.
  const double gap = (80.0 - static_cast<double>(white_id_surname.size() +
                                                 black_id_surname.size() +
                                                 left.size() + right.size())) /
                         2.0 +
                     2.0;
  printer.printLine(spaces(std::max(0, platform::roundHalfEven(gap))) + left +
                    right);
  printer.printLine("  " + bold_on + wide_on + "BIANCO: Punti " + c[2] + "   " +
                    " NERO : Punti " + c[7] + bold_off + wide_off);
  printer.printLine(bold_on + wide_on + " ELO " + line.whiteRating +
                    spaces(12) + "ELO " + line.blackRating + bold_off +
                    wide_off);
  // In round 1 this is 0, printed with a blank before it.
  const std::string previous = platform::numText(group.currentRound() - 1);
  printer.printLine("  " + bold_on + cp437("ELO DOPO TURNO N°") + previous +
                    line.whiteNewRating + spaces(15) +
                    cp437("ELO DOPO TURNO N° ") + previous +
                    line.blackNewRating + bold_off);
  // Black's rounds stand from column 41, as the card's two halves.
  std::string rounds_line = bold_on + line.whiteSlots;
  // The two bytes of the bold code count too: seven rounds make 2 + 35 = 37 and share the line
  // with black's, eight make 42 and get a line of their own.
  if (rounds_line.size() > 40) {
    printer.printLine(rounds_line);
    rounds_line.clear();
  }
  printer.printLine(padRight(rounds_line, 40) + line.blackSlots + bold_off);
  printer.printLine("");
  printer.printLine(spaces(8) + bold_on + wide_on + "RISULTATO " + wide_off +
                    "____________*___________" + bold_off);
  printer.printLine(bold_on + "           FIRMA DEL BIANCO" + spaces(22) +
                    "FIRMA DEL NERO" + bold_off);
  printer.printLine("");
  printer.printLine("  " + bold_on +
                    "_____________________________________   "
                    "___________________________________" +
                    bold_off);
  printer.printLine(bold_on + std::string(79, '-') + bold_off);
  printer.printLine("");
}

}  // namespace rounds
