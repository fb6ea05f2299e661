// The rounds and openings of a group: the turns view, the openings of the
// rounds on the screen and on paper, the rounds digits rewritten, and the
// entry of a round's opening number.
#include <gtest/gtest.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"
#include "tournament_files/dati_format.h"

namespace corrections {
namespace {

using platform::cp437;

class RoundViewsTest : public testing::FendolisTest {
 protected:
  // A Swiss group of 6 (B = 3) with 5 rounds, at round `current`, reading
  // openings table `tableId`.
  void groupAtRound(char current, char tableId = '1') {
    tournamentWithGroup(1, 'S', 6, 5);
    std::string record = dataRecord(2);
    record[10] = tableId;
    record = tournament_files::setCategoryRounds(record, '5', current);
    w.writeRecord("DATI.T1", 65, 2, record);
  }
  // Round r's header (record r + 3 (r - 1)) with `mark` in field 1.
  void setMark(int r, const std::string& mark) {
    w.writeRecord("TMAESSCA.T1", 9, r + 3 * (r - 1), mark + "   -\r\n");
  }
};

TEST_F(RoundViewsTest, TurnsViewShowsRoundsAndCurrentRound) {
  groupAtRound('3');
  w.typeKeys(choose(1) + "1\rX\rT\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(4, 54),
            cp437(" TURNI DA DISPUTARE DELLA CATEGORIA   MAESTRI     N° 5"));
  EXPECT_EQ(row(9).substr(4, 54),
            cp437(" TURNO IN CORSO DELLA CATEGORIA       MAESTRI     N° 3"));
}

TEST_F(RoundViewsTest, ScreenOpeningsOfRoundsOneToT) {
  groupAtRound('3');
  setMark(1, "5  ");
  setMark(2, "   ");  // no number: the opening of round 1 stays
  setMark(3, "100");  // beyond the table: a blank opening
  w.typeKeys(choose(1) + "1\rA\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(16, 45),
            "A P E R T U R E   dei  T U R N I  TABELLA [1]");
  EXPECT_EQ(row(8).substr(19, 38), "   CATEGORIA               MAESTRI    ");
  EXPECT_EQ(row(9).substr(46, 26), "BIANCO  NERO  BIANCO VANT.");
  // Opening 5 of table 1 is 21-18 10-13 18-14 value 5.
  auto line = [](const std::string& head, const std::string& op) {
    return cp437("║ ") + head + "  " + op.substr(0, 5) + "  " +
           op.substr(6, 5) + "  " + op.substr(12, 5) + "  " + op.substr(18, 4);
  };
  const std::string five = "21-18*10-13*18-14 V. 5";
  const std::string blank = "  -  *  -  *  -   V.  ";
  EXPECT_EQ(row(10).substr(0, 71),
            line(" TURNO 1 - Num. APERTURA :5   - Mosse ....", five));
  EXPECT_EQ(row(11).substr(0, 71),
            line(" TURNO 2 - Num. APERTURA :    - Mosse ....", five));
  EXPECT_EQ(row(12).substr(0, 71),
            line(" TURNO 3 - Num. APERTURA :100 - Mosse ....", blank));
  EXPECT_EQ(row(13).substr(1, 20), std::string(20, ' '));
}

TEST_F(RoundViewsTest, PrintedOpeningsAreCentredLines) {
  groupAtRound('2');
  setMark(1, "12 ");
  setMark(2, "2  ");
  w.typeKeys(choose(1) + "1\rA\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string title = "A P E R T U R E   dei  T U R N I  Tab.[1]";
  const std::string line1 =
      " TURNO 1 - NUN. APERTURA :12  - MOSSE ....22-17* 9-13*17-14 V. 7";
  const std::string line2 =
      " TURNO 2 - NUN. APERTURA :2   - MOSSE ....22-18*12-16*18-15 V. 2";
  EXPECT_EQ(w.printer.bytes(),
            "                 CATEGORIA               MAESTRI    \r\n" +
                std::string(20, ' ') + title + "\r\n\r\n" +
                std::string(8, ' ') + line1 + "\r\n" + std::string(8, ' ') +
                line2 + "\r\n");
}

TEST_F(RoundViewsTest, NoOpeningMetAndBlankTableIdShowBlankOpenings) {
  groupAtRound('1', ' ');
  setMark(1, "3  ");
  w.typeKeys(choose(1) + "1\rA\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(10).substr(44, 27), "    -      -      -    V.  ");
}

TEST_F(RoundViewsTest, RoundsDigitsRewritten) {
  struct Case {
    const char* keys;
    const char* digits;
  } const cases[] = {
      {"T\r7\r", "73"},          // total rounds 7, current kept
      {"G\r1\r", "51"},          // current round 1, total kept
      {"X\rT\r12\r 8\r", "83"},  // a wrong answer asks again; 12 is refused
      {"T\r\r", "53"},           // Enter keeps the rounds shown
      {"G\r\r", "53"},           // and the round shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    groupAtRound('3');
    std::string expected = dataRecord(2);
    expected.replace(60, 2, c.digits);
    w.typeKeys(choose(1) + "4\r" + c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(dataRecord(2), expected);
  }
}

// The group's menu shows the rounds digits as they were just written, at
// once, and the files say the same when the group is entered again.
TEST_F(RoundViewsTest, MenuHeaderShowsTheRoundsDigitsJustWritten) {
  groupAtRound('3');
  w.typeKeys(choose(1) + "4\rT\r7\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(5).find(cp437("TUR.N° 3 DI 7")), std::string::npos) << row(5);
  w.typeKeys(choose(1) + "4\rT\r7\r4\rG\r1\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(5).find(cp437("TUR.N° 1 DI 7")), std::string::npos) << row(5);
  EXPECT_EQ(dataRecord(2).substr(60, 2), "71");
}

TEST_F(RoundViewsTest, RoundsDigitsStayAroundTheCurrentRound) {
  struct Case {
    const char* keys;     // up to the refused answer
    const char* message;  // on the message line, nothing written
    const char* then;     // a key and an answer that is taken
    const char* digits;
    char current = '3';
    bool thirdPaired = false;  // round 3's slots written
  } const cases[] = {
      // Rounds below the current round 3.
      {"T\r2\r", "dare un valore compreso tra 3 e 9", " 3\r", "33"},
      // Below round 3, paired, after the current round was moved back.
      {"T\r2\r", "dare un valore compreso tra 3 e 9", " 3\r", "32", '2', true},
      {"T\r0\r", "dare un valore compreso tra 3 e 9", " 9\r", "93"},
      // A current round beyond the group's 5 rounds.
      {"G\r6\r", "dare un valore compreso tra 1 e 5", " 5\r", "55"},
      {"G\r0\r", "dare un valore compreso tra 1 e 5", " 1\r", "51"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    groupAtRound(c.current);
    for (int k = 1; c.thirdPaired && k <= 6; ++k) {
      std::string player = playerRecord(k);
      player.replace(3 + 5, 10, "  1B2  1B-");
      w.writeRecord("TMAES.T1", 64, k, player);
    }
    const std::string before = w.fileBytes("DATI.T1");
    const std::string keys = choose(1) + "4\r" + c.keys;
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(row(24).find(c.message), std::string::npos) << row(24);
    EXPECT_EQ(w.fileBytes("DATI.T1"), before);
    std::string expected = dataRecord(2);
    expected.replace(60, 2, c.digits);
    w.typeKeys(keys + c.then);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(dataRecord(2), expected);
  }
}

TEST_F(RoundViewsTest, OpeningNumberStartsAfreshForEachGroup) {
  // Group 1's round 1 is played from opening 5; group 2's round 1 has no
  // number yet, from the same table.
  groupAtRound('1');
  setMark(1, "5  ");
  rounds::testing::buildGroup(w, 2, 'S', 6, 5);
  std::string second = dataRecord(3);
  second[10] = '1';
  w.writeRecord("DATI.T1", 65, 3, second);
  w.typeKeys(choose(1) + "1\rA\rV 0\r" + choose(2) + "1\rA\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(8).find("CANDIDATI"), std::string::npos) << w.screen();
  EXPECT_EQ(row(10).substr(0, 71),
            cp437("║ ") + " TURNO 1 - Num. APERTURA :    - Mosse ...." +
                "    -      -      -    V.  ");
}

TEST_F(RoundViewsTest, TurnToViewChangesTheHeaderButNotTheGroupsRound) {
  groupAtRound('3');
  setMark(3, "4  ");
  // G and 1: the header shows round 1 at once; the openings table still
  // runs to the round of the entry.
  w.typeKeys(choose(1) + "4\rG\r1\r1\rA\rV");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(12).find("TURNO 3"), std::string::npos) << w.screen();
  EXPECT_EQ(dataRecord(2).substr(60, 2), "51");
}

TEST_F(RoundViewsTest, OpeningNumberWrittenIntoTheEntryRoundsHeader) {
  groupAtRound('4');
  const std::string before = w.fileBytes("TMAESSCA.T1");
  // Yes to the round change (round 2), yes to the opening, 12, no: the
  // number goes into round 4's header and the program starts afresh.
  w.typeKeys(choose(1) + "6\r3\rS2\rS12\rN");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(roundRecord(4 + 3 * 3), "12    -\r\n");
  EXPECT_EQ(dataRecord(2).substr(60, 2), "52");
  EXPECT_EQ(row(8).substr(5, 22), " 1 - CATEGORIA MAESTRI") << w.screen();
  std::string after = w.fileBytes("TMAESSCA.T1");
  after.replace(12 * 9, 9, before.substr(12 * 9, 9));
  EXPECT_EQ(after, before);
}

TEST_F(RoundViewsTest, OpeningAnswersOfTheUpdate) {
  struct Case {
    const char* typed;
    const char* stored;
  } const cases[] = {{"\r ", "   "},  // nothing changed: said, a key
                     {"7\r", "7  "},
                     {"ab\r \r ", "   "},
                     {"1234\r 99\r", "99 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    groupAtRound('2');
    // No to the round change, yes to the opening, the answer, yes to the
    // second round change and round 2.
    w.typeKeys(choose(1) + "6\r3\rNS" + c.typed);
    w.typeKeys("S2\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(roundRecord(2 + 3), std::string(c.stored) + "   -\r\n");
  }
}

TEST_F(RoundViewsTest, OpeningNumberWithinTheGroupsTable) {
  struct Case {
    const char* count;  // the group's openings count as stored
    const char* typed;
    const char* header;      // round 3's header after
    const char* message;     // on the message line, the header unchanged
    bool unchanged = false;  // said so on the message line
  } const cases[] = {
      {" 12", "7", "7    3-", nullptr},
      {" 12", "12", "12   3-", nullptr},
      {"12 ", "012", "12   3-", nullptr},
      {"   ", "999", "999  3-", nullptr},
      {" 12", "0", "100  3-", nullptr, true},  // 0 keeps the printed mark
      {" 12", "", "100  3-", nullptr, true},   // so does nothing
      {" 12", "13", "100  3-", "dare un valore compreso tra 1 e 12"},
      {" 12", "999", "100  3-", "dare un valore compreso tra 1 e 12"},
      {" 12", "1a", "100  3-", "dare un valore compreso tra 1 e 12"},
      {"   ", "1000", "100  3-", "dare un valore compreso tra 1 e 999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + "/" + c.typed);
    groupAtRound('3');
    std::string record = dataRecord(2);
    record.replace(11, 3, c.count);
    w.writeRecord("DATI.T1", 65, 2, record);
    // Round 3's sheet printed: the mark 100 and three results.
    w.writeRecord("TMAESSCA.T1", 9, 9, "100  3-\r\n");
    std::string expected = w.fileBytes("TMAESSCA.T1");
    expected.replace(8 * 9, 7, c.header);
    // No to the round change, yes to the opening, the answer.
    const std::string keys = choose(1) + "6\r3\rNS" + c.typed + "\r";
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), expected);
    if (c.message != nullptr) {
      EXPECT_NE(row(24).find(c.message), std::string::npos) << row(24);
      // A key: asked again; 5 is taken.
      expected.replace(8 * 9, 7, "5    3-");
      w.typeKeys(keys + " 5\r");
      EXPECT_FALSE(runUntilKeysEnd());
      EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), expected);
    } else if (c.unchanged) {
      EXPECT_NE(
          row(24).find("* NESSUNA MODIFICA: APERTURA DEL TURNO 3 INVARIATA *"),
          std::string::npos)
          << row(24);
      w.typeKeys(keys + " ");
      EXPECT_FALSE(runUntilKeysEnd());
    } else {
      EXPECT_EQ(row(24).find("ERRORE"), std::string::npos) << row(24);
    }
    EXPECT_NE(row(22).find("DESIDERI RICAMBIARE IL TURNO ?"), std::string::npos)
        << w.screen();
  }
}

}  // namespace
}  // namespace corrections
