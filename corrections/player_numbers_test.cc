// Player 100 in every list of the corrections program: his number whole,
// his line in the columns of every other line, and the fields that ask for
// a player taking his three digits.
#include <gtest/gtest.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"

namespace corrections {
namespace {

class PlayerHundredTest : public testing::FendolisTest {};

// Keys that run a list through k page ends: `answer`, then a key.
std::string pageEnds(int k, const std::string& answer) {
  std::string keys;
  for (int i = 0; i < k; ++i) keys += answer + " ";
  return keys;
}

// The board sheet up to its last page (50 boards, 12 a page), then into the
// walk with boards 1 to 49 passed over and board 50 taken.
const std::string kLastSheetPage = "6\r5\r\r\r\r\r";
const std::string kLastBoardWalked =
    kLastSheetPage + "1\r" + std::string(12, 'N') + "\r" +
    std::string(12, 'N') + "\r" + std::string(12, 'N') + "\r" +
    std::string(12, 'N') + "\rNS";

// A group of 100 players at round 1 (entries 1..100: 99 is VERDI ANNA, 100
// NERI PAOLO, board 50 holds 99 with white against 100), or of 99, whose
// bye is 100. Each list's line of player 100 beside the line of a player
// of two digits, on the screen (a row, as UTF-8) or on paper (the printed
// line that holds `find`).
TEST_F(PlayerHundredTest, HisNumberWholeInEveryList) {
  struct Case {
    const char* what;
    int n;
    std::string board50;  // board 50 as stored; empty: 99 against 100
    std::string keys;
    int row;           // 0: the printed line that holds `find`
    std::string find;  // the printed line's text
    std::string expected;
  } const cases[] = {
      {"situation: his own line", 100, "", "2\rV100\r", 7, "",
       "║ 100 NERI      PAOLO     CIRCOLO DAMA ROMA        T10100 ELO 2500 "
       "E.NUOVO     ║"},
      {"situation: a line of two digits", 100, "", "2\rV99\r", 7, "",
       "║ 99 VERDI      ANNA      CIRCOLO DAMA ROMA        T10099 ELO 2490 "
       "E.NUOVO     ║"},
      {"situation: 100 as opponent", 100, "", "2\rV99\r", 11, "",
       "║ 100 NERI        PAOLO          CIRCOLO DAMA ROMA           B   -    "
       "0  2500  ║"},
      {"situation: an opponent of two digits", 100, "", "2\rV100\r", 11, "",
       "║ 99 VERDI        ANNA           CIRCOLO DAMA ROMA           N   -    "
       "0  2490  ║"},
      {"situation: the bye 100", 99, "", "2\rV99\r", 11, "",
       "║ 100 R I P O S A ........       _________________________   B   -    "
       "0  ___0  ║"},
      {"situation: his code typed whole", 100, "", "2\rV100\r", 20, "",
       "║                  Digitare Codice Giocatore (0=ESCE):  ___            "
       "        ║"},
      {"situation: two digits below 100 players", 99, "", "2\rV99\r", 20, "",
       "║                  Digitare Codice Giocatore (0=ESCE):  __             "
       "        ║"},
      {"situation on paper: his own line", 100, "", "2\rSN\r100\rN", 0,
       "T10100",
       "100 " + bold +
           "NERI      PAOLO     CIRCOLO DAMA ROMA        T10100 ELO "
           "2500 E.NUOVO     " +
           unbold},
      {"situation on paper: a line of two digits", 100, "", "2\rSN\r99\rN", 0,
       "T10099",
       "99 " + bold +
           "VERDI      ANNA      CIRCOLO DAMA ROMA        T10099 ELO "
           "2490 E.NUOVO     " +
           unbold},
      {"situation on paper: 100 as opponent", 100, "", "2\rSN\r99\rN", 0,
       "100 NERI",
       "100 NERI         PAOLO         CIRCOLO DAMA ROMA            B    -     "
       "0   2500"},
      {"situation on paper: an opponent of two digits", 100, "",
       "2\rSN\r100\rN", 0, "99 VERDI",
       "99 VERDI         ANNA          CIRCOLO DAMA ROMA            N    -     "
       "0   2490"},
      {"situation on paper: the bye 100", 99, "", "2\rSN\r99\rN", 0,
       "R I P O S A",
       "100 R I P O S A  ........      _________________________    B    -     "
       "0   ___0"},
      {"pairings dump on paper: his line", 100, "", "6\r6\rS", 0, "100 99N-",
       "100 99N-0000000000000000000000000000000000000000011002500  100 NERI    "
       "PAOLO   "},
      {"pairings dump on paper: a line of two digits", 100, "", "6\r6\rS", 0,
       " 99100B-",
       " 99100B-0000000000000000000000000000000000000000101002490  99 VERDI    "
       "ANNA    "},
      {"pairings dump: his line", 100, "", "6\r1\rV" + pageEnds(5, "0\r"), 12,
       "",
       "100 99N-0000000000000000000000000000000000000000011002500 100 NERI     "
       " PAOLO   "},
      {"pairings dump: a line of two digits", 100, "",
       "6\r1\rV" + pageEnds(5, "0\r"), 11, "",
       " 99100B-0000000000000000000000000000000000000000101002490 99 VERDI     "
       " ANNA    "},
      {"board sheet: 100 with black", 100, "", kLastSheetPage, 9, "",
       "║50)99 VERDI        ANNA                  - 100 NERI         PAOLO     "
       " "
       "   -   ║"},
      {"board sheet: 100 with white", 100, "100 99-", kLastSheetPage, 9, "",
       "║50)100 NERI         PAOLO                - 99 VERDI         ANNA      "
       "    -   ║"},
      {"board sheet: a board of two digits", 100, "", kLastSheetPage, 8, "",
       "║49)97 ROSSI        MARIO                 - 98 BIANCHI       LUIGI     "
       " "
       "   -   ║"},
      {"board sheet: the bye 100", 99, "", kLastSheetPage, 9, "",
       "║50)99 VERDI        ANNA                  - 100  R I P O S A ........- "
       "    -   ║"},
      {"walk: 100 with black", 100, "", kLastBoardWalked, 8, "",
       "║ 50) B. 99   N. 100 R. -            NUOVO ABBINAMENTO 99  100 -       "
       "        ║"},
      {"walk: 100 with white", 100, "100 99-", kLastBoardWalked, 8, "",
       "║ 50) B. 100  N. 99  R. -            NUOVO ABBINAMENTO 100 99  -       "
       "        ║"},
      {"walk: a board of two digits", 100, "", kLastBoardWalked, 7, "",
       "║ 49) B. 97   N. 98  R. -                                              "
       "        ║"},
      {"rating change: his code typed whole", 100, "", "5\r100\r", 21, "",
       "║        Giocatore:  100 NERI          PAOLO         Elo = 2500        "
       "        ║"},
      {"row correction: his code typed whole", 100, "", "6\r2\rG\r100\r", 9, "",
       "║                        100  NERI          PAOLO                      "
       "        ║"},
      {"withdrawal: his code typed whole", 100, "",
       "6\r4\rV" + pageEnds(4, "S0\r") + "S0\rR\rS\r100\r", 20, "",
       "║                 GIOCATORE CHIAMATO NERI            PAOLO             "
       "        ║"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    groupOf(c.n);
    if (!c.board50.empty())
      w.writeRecord("TMAESSCA.T1", 9, 51, c.board50 + "\r\n");
    w.printer.clear();
    w.typeKeys(choose(1) + c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    if (c.row == 0) {
      EXPECT_EQ(w.printedLine(c.find), c.expected);
    } else {
      EXPECT_EQ(platform::toUtf8(row(c.row)), c.expected);
    }
  }
}

}  // namespace
}  // namespace corrections
