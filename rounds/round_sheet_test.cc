// The round sheet and the score cards: the printed mark, the bye preset,
// the screen list and the printed sheet and card, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "pairing/murental.h"
#include "platform/testing/test_world.h"
#include "rounds/calmiret.h"
#include "rounds/testing/tournament_fixture.h"

namespace rounds {
namespace {

class RoundSheetTest : public testing::CalmiretRun {
 protected:
  RoundSheetTest() { testing::openTournament(w); }
  // Changes two characters of the tournament's 65-byte record, which sits one place after its slot
  // number, and writes the rest back as it was.
  void setCurrentRound(int slot, char rounds, char current) {
    std::string r = w.record("DATI.T1", 65, slot + 1);
    r[60] = rounds;
    r[61] = current;
    w.writeRecord("DATI.T1", 65, slot + 1, r);
  }
};

TEST(BoardLineTest, ColumnsFromWhitesSide) {
  // Both names are 24 characters long and are cut to the column's 23 below, as readBoardLineSides
  // does.
  const std::string me = "ROSSI        MARIO      ";
  const std::string him = "BIANCHI      LUCA       ";
  struct Case {
    const char* name;
    bool black;
    bool rests;
    char result;
    // Points typed for the player himself; -1 means none, so the result character decides. The
    // expected columns come after the swap: c2 and c4 are white's, c5 and c7 black's, whichever
    // side the player has.
    int typed;
    const char* c2;
    const char* c4;
    const char* c5;
    const char* c7;
  } cases[] = {
      {"white won", false, false, '1', -1, "  7", " 2", " 12", " 0"},
      {"black, white won", true, false, '1', -1, " 12", " 2", "  7", " 0"},
      {"black typed a draw", true, false, '-', 1, " 12", " 1", "  7", " 1"},
      {"black typed a win", true, false, '-', 2, " 12", " 0", "  7", " 2"},
      {"no result yet", false, false, '-', -1, "  7", "__", " 12", "__"},
      {"no game", false, false, '=', -1, "  7", "__", " 12", "__"},
  };
  for (const Case& c : cases) {
    BoardLineSides sides;
    sides.board = 3;
    sides.playerId = 7;
    sides.playerRead = true;
    sides.playerIsBlack = c.black;
    sides.opponentText = " 12";
    sides.opponentRests = c.rests;
    sides.playerNames = me.substr(0, 23);
    sides.opponentNames = him.substr(0, 23);
    const BoardLine line = formatBoardLine(sides, c.result, c.typed);
    EXPECT_EQ(line.column[1], " 3") << c.name;
    EXPECT_EQ(line.column[2], c.c2) << c.name;
    EXPECT_EQ(line.column[4], c.c4) << c.name;
    EXPECT_EQ(line.column[5], c.c5) << c.name;
    EXPECT_EQ(line.column[7], c.c7) << c.name;
    // When the player is black his opponent's name must have moved to the left column.
    EXPECT_EQ(line.column[3], (c.black ? him : me).substr(0, 23)) << c.name;
  }
  // The resting opponent has no names set, so column 6 must come from opponentRests alone, padded
  // to 23.
  BoardLineSides rest;
  rest.board = 5;
  rest.playerId = 9;
  rest.playerRead = true;
  rest.opponentText = " 10";
  rest.opponentRests = true;
  rest.playerNames = me.substr(0, 23);
  EXPECT_EQ(formatBoardLine(rest, '1').column[6], "R I P O S A....        ");
  // A player without a record leaves the line blank but for its board.
  BoardLineSides unread;
  unread.board = 4;
  unread.playerId = 9;
  const BoardLine blank = formatBoardLine(unread, '1');
  EXPECT_EQ(blank.column[1], " 4");
  EXPECT_EQ(blank.column[2], "   ");
  EXPECT_EQ(blank.column[4], "__");
}

// Nine players fill five boards. Record 1 is the round's header and board k is record k + 1, so
// the bye board 9 - 10 is record 6. The second run must leave the counter at 1.
TEST_F(RoundSheetTest, SwissSheetMarksTheRoundAndPresetsTheByeOnce) {
  testing::buildGroup(w, 1, 'S', 9, 5);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    w.typeKeys(toGroupItem(kPrintRound) + "V");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(round(1), "100  1-\r\n");
    EXPECT_EQ(round(6), "  9 101\r\n");
  }
  // The screen list: white on the left, the rest shown on black's side.
  const std::string board1 = w.row(3);
  // Two columns of board number, two blanks, three of id, a blank, 23 of names and six blanks put
  // white's result at offset 37; after five more blanks black's half starts at 44.
  EXPECT_EQ(board1.substr(0, 39), " 1    1 ROSSI        MARIO           __");
  EXPECT_EQ(board1.substr(44, 33), "  2 BIANCHI      LUIGI        __ ");
  // Board 5 is in row 7, as the list starts in row 3. White already shows 2 because the preset is
  // written before the boards are read for the list.
  EXPECT_EQ(w.row(7).substr(37, 30), " 2      10 R I P O S A....    ");
  EXPECT_NE(w.row(23).find(platform::cp437(
                "CATEGORIA:   MAESTRI     SVIZZERO TURNO : N° 1 DI 5 .T1")),
            std::string::npos)
      << w.screen();
}

// Player 4 is black on board 2, so his entry is the first one read for that line, straight after
// the names of board 1. The shared entry must therefore come back blank for number 0.
TEST_F(RoundSheetTest, APlayerNamingNoEntryShowsNoOtherPlayersName) {
  // Player 4's record names entry 0 (a damaged or hand-edited file): his
  // side of board 2 shows no names, never those of a player read before.
  testing::buildGroup(w, 1, 'S', 9, 5);
  std::string fourth = w.record("TMAES.T1", 64, 4);
  fourth.replace(0, 3, "  0");
  w.writeRecord("TMAES.T1", 64, 4, fourth);
  w.typeKeys(toGroupItem(kPrintRound) + "V");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string board2 = w.row(4);
  // The 27 blanks are one separator, the 23 of the empty names column and three after it.
  EXPECT_EQ(board2.substr(44, 33), "  4" + std::string(27, ' ') + "__ ")
      << w.screen();
}

// A header holds three characters of mark, three of counter and a letter. The preset moves the
// counter only when the bye board had "-", and a blank counter goes to 1.
TEST_F(RoundSheetTest, ByePresetCountsOnlyABoardWithoutResult) {
  const struct {
    const char* header;
    const char* bye_board;
    const char* header_after;
    const char* bye_after;
  } cases[] = {
      // Three results entered before the sheet: the bye adds a fourth.
      {"100  3-\r\n", "  9 10-\r\n", "100  4-\r\n", "  9 101\r\n"},
      // Already set: nothing changes.
      {"100  1-\r\n", "  9 101\r\n", "100  1-\r\n", "  9 101\r\n"},
      // An opening number in the mark is kept, never overwritten.
      {"  7   -\r\n", "  9 10-\r\n", "  7  1-\r\n", "  9 101\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    testing::buildGroup(w, 1, 'S', 9, 5);
    setRound(1, c.header);
    setRound(6, c.bye_board);
    w.typeKeys(toGroupItem(kPrintRound) + "V");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(round(1), c.header_after);
    EXPECT_EQ(round(6), c.bye_after);
  }
}

// With five boards a round takes six records, so round 2 has its header in record 7 and its bye
// board in record 12. The result changes from "1" to "2", but the counter stays at 1 because the
// board already had a result.
TEST_F(RoundSheetTest, MixedRoundsFromTheSecondGiveTheRestToBlack) {
  // Round 2 as the mixed pairing writes it: the bye id white, "1", counted.
  testing::buildGroup(w, 1, 'M', 9, 5);
  setRound(1, "100  3E\r\n");
  setCurrentRound(1, '5', '2');
  for (int b = 1; b <= 4; ++b) {
    setRound(7 + b, platform::intField(2 * b - 1, 3) +
                        platform::intField(2 * b, 3) + "-\r\n");
  }
  setRound(12, " 10  91\r\n");
  setRound(7, "     1-\r\n");
  w.typeKeys(toGroupItem(kPrintRound) + "V");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(12), " 10  92\r\n");
  EXPECT_EQ(round(7), "100  1-\r\n");
}

// The Italian bye board keeps its "-" and the mixed one its "=". The mixed sheet shows two boards,
// then the list heading in row 5 and the nine players in rows 6 to 14.
TEST_F(RoundSheetTest, NoPresetInAnItalianGroupNorInAMixedFirstRound) {
  testing::buildGroup(w, 1, 'I', 5, 5);
  w.typeKeys(toGroupItem(kPrintRound) + "V");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(2), "  1  6-\r\n");  // the 6-table's bye board, untouched
  EXPECT_EQ(round(1), "100   I\r\n");

  // A mixed first round: the played boards, then the list of the players.
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.typeKeys(toGroupItem(kPrintRound) + "V");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(1)[6], 'M');
  EXPECT_EQ(round(1).substr(0, 3), "100");
  EXPECT_EQ(round(6), "      =\r\n");
  EXPECT_EQ(w.row(3).substr(0, 8), " 1    1 ");
  EXPECT_EQ(w.row(4).substr(0, 8), " 2    3 ");
  EXPECT_NE(w.row(5).find(platform::cp437(
                "LISTA GIOCATORI DEL GRUPPO MISTO E COLORO CHE RIPOSANO. "
                "---> ( 1° TURNO )")),
            std::string::npos)
      << w.screen();
  EXPECT_EQ(w.row(6).substr(0, 20), "  1  1 10001 ROSSI  ");
  EXPECT_EQ(w.row(14).substr(0, 7), "  9  9 ");
  // The rating is placed at column 76, which is offset 75 in the row.
  EXPECT_EQ(w.row(14).substr(75, 4), "1590");
}

// Three players: board 1 has black's win, board 2 is the rest.
TEST_F(RoundSheetTest, PrintedSheetByteForByte) {
  // The header starts with one counted result and no mark; the sheet adds the mark and counts the
  // rest on board 2, giving "100  2-".
  testing::buildGroup(w, 1, 'S', 3, 3);
  setRound(3, "  3  4-\r\n");
  setRound(2, "  1  22\r\n");
  setRound(1, "     1-\r\n");
  // S picks the printer, N refuses the compact print, and the blank answers the wait for the
  // paper.
  w.typeKeys(toGroupItem(kPrintRound) + "SN ");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string E = "\x1b"
                        "E",
                    F = "\x1b"
                        "F",
                    W = "\x0e", w0 = "\x14";
  // The totals in brackets include this round: black on board 1 had 0 and won, so he shows 2. The
  // bye has no total and shows "==".
  const std::string expected =
      E + "\r\n" + std::string(25, ' ') + W + "TORNEO DI PROVA" + w0 + "\r\n" +
      std::string(36, ' ') + W + "ROMA" + w0 + "\r\n" + W +
      "  CATEGORIA :MAES" + w0 + E + W + "   TURNO N\xf8 1" + w0 + "\r\n" + W +
      " DEL GIORNO 01/01/1996  alle ORE 10:00:00" + F + w0 + F + "\r\n" +
      std::string(79, '=') + "\r\n" + E +
      "DAMI.PU.  PO.   COGNOME NOME      RIS.   RIS.   PU.PO.  COGNOME "
      "NOME \r\n" +
      std::string(79, '=') + "\r\n" + F + "\r\n" + E + W + " 1" + w0 + "(" + F +
      E + " 0)  1 ROSSI       MARIO     " +
      "____0  ____2( 2)  2 BIANCHI     LUIGI    \r\n" + E + W + " 2" + w0 +
      "(" + F + E + " 2)  3 VERDI       ANNA      " +
      "____2  ____0(==)  4 RIPOSA      .........\r\n" + F + "\r\n\r\n\r\n";
  EXPECT_EQ(w.printer.bytes(), expected);
  EXPECT_EQ(round(3), "  3  41\r\n");
  EXPECT_EQ(round(1), "100  2-\r\n");
}

// N asks for single cards, 1 prints the first board and 0 ends the loop. The board has no result,
// so both totals stay 0, and the round is marked although only one card is printed.
TEST_F(RoundSheetTest, OneScoreCardByteForByte) {
  testing::buildGroup(w, 1, 'S', 3, 3);
  w.typeKeys(toGroupItem(kScoreCards) + "N1\r0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string E = "\x1b"
                        "E",
                    F = "\x1b"
                        "F",
                    W = "\x0e", w0 = "\x14";
  // The line of names starts at the margin because its computed indent is negative. In the line of
  // rounds, two bytes of bold code, five of white's slot and 33 blanks make the 40 that come
  // before black's slot.
  const std::string expected =
      E + "\r\n" + std::string(80, '*') + "\r\n" + std::string(13, ' ') +
      "TORNEO DI PROVA ROMA\r\n" + W + "  CATEGORIA :MAES" + w0 + E + W +
      "   TURNO N\xf8 1" + w0 + "\r\n" + W +
      " DEL GIORNO 01/01/1996  alle ORE 10:00:00" + F + w0 + F + "\r\n" +
      std::string(79, '=') + "\r\n" + E + W + std::string(12, ' ') +
      "DAMIERA  N. 1" + w0 + F + "\r\n" + "N\xf8" + E + W + "  1ROSSI       " +
      w0 + " MARIO     <==> " + "N\xf8" + E + W + "  2BIANCHI     " + w0 +
      " LUIGI    " + F + "\r\n" + "  " + E + W +
      "BIANCO: Punti  0    NERO : Punti  0" + F + w0 + "\r\n" + E + W +
      " ELO 1510" + std::string(12, ' ') + "ELO 1520" + F + w0 + "\r\n" + "  " +
      E + "ELO DOPO TURNO N\xf8 0     " + std::string(15, ' ') +
      "ELO DOPO TURNO N\xf8  0     " + F + "\r\n" + E + "  2B-" +
      std::string(33, ' ') + "  1N-" + F + "\r\n" + "\r\n" +
      std::string(8, ' ') + E + W + "RISULTATO " + w0 +
      "____________*___________" + F + "\r\n" + E +
      "           FIRMA DEL BIANCO" + std::string(22, ' ') + "FIRMA DEL NERO" +
      F + "\r\n" + "\r\n" + "  " + E +
      "_____________________________________   "
      "___________________________________" +
      F + "\r\n" + E + std::string(79, '-') + F + "\r\n" + "\r\n";
  EXPECT_EQ(w.printer.bytes(), expected);
  EXPECT_EQ(round(1).substr(0, 3), "100");
}

// Board 4 is within the five boards of the round, so the field accepts it, and the refusal comes
// from the missing game. The empty printer output shows that the test is made before the card's
// heading is printed.
TEST_F(RoundSheetTest, ScoreCardOfABoardWithoutGameIsRefused) {
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.typeKeys(toGroupItem(kScoreCards) + "N4\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(24).find("ERRORE : "), std::string::npos) << w.screen();
  EXPECT_EQ(w.printer.bytes(), "");
}

}  // namespace
}  // namespace rounds
