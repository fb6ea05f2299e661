// The player situation on the screen and on paper.
#include <gtest/gtest.h>

#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "platform/text.h"
#include "tournament_files/dati_format.h"

namespace corrections {
namespace {

using platform::padRight;

// Checks how the player situation, item 2 of the group menu, adds up a player's rounds and lays
// them out on the screen and on the printer. Each test builds the tournament files through the
// fixture, may then overwrite single records, types the keys and compares screen rows or printer
// bytes. Records have to be in place before the keys run, because the program takes its data from
// them. In the screen tests the keys stop while the situation is still displayed, so its rows can
// be read after the run.
class PlayerSituationTest : public testing::FendolisTest {
 protected:
  // A group of 5 (bye id 6) at round `current`; player 1's first four
  // slots: 2 won with white, the bye, 3 drawn with white, 4 lost with black.
  void fivePlayers(char system, char current = '4') {
    tournamentWithGroup(1, system, 5, 5);
    // The group has to exist by now: the record is read back from the files, changed and stored
    // again, and so is player 1's below.
    w.writeRecord(
        "DATI.T1", 65, 2,
        tournament_files::setCategoryRounds(dataRecord(2), '5', current));
    std::string p1 = playerRecord(1);
    // A slot is five characters after the three of the entry number: opponent in three, colour,
    // points. "  2B2" is opponent 2, white, 2 points. The text must stay 20 long or the later
    // fields of the 64-byte record shift.
    p1.replace(3, 20, "  2B2  6N2  3B1  4N0");
    w.writeRecord("TMAES.T1", 64, 1, p1);
  }
  // The screen's round line of an opponent as the situation shows it.
  static std::string screenLine(
      const std::string& id, const std::string& surname,
      const std::string& name, const std::string& club,
      const std::string& colour, const std::string& points,
      const std::string& total, const std::string& rating) {
    // The widths add up to 75, the length the tests cut from a row; a column changed here has to
    // change there too.
    return id + " " + padRight(surname, 12) + " " + padRight(name, 12) + "   " +
           padRight(club, 25) + "   " + colour + "   " + points + "   " +
           total + "  " + rating;
  }
};

TEST_F(PlayerSituationTest, SwissRestCountsItsPoints) {
  fivePlayers('S');
  w.typeKeys(choose(1) + "2\rV1\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(7).substr(2, 48),
            " 1 ROSSI      MARIO     CIRCOLO DAMA ROMA       ");
  const std::string club = "CIRCOLO DAMA ROMA";
  EXPECT_EQ(row(11).substr(2, 75),
            screenLine(" 2", "BIANCHI", "LUIGI", club, "B", "2", " 2", "1520"));
  // The bye counts as a win under this system: 2 points on top of the first 2 give 4, then 3 drawn
  // makes 5 and 4 lost leaves 5.
  EXPECT_EQ(row(12).substr(2, 75),
            screenLine(" 6", "R I P O S A ", "........", std::string(25, '_'),
                       "N", "2", " 4", "___0"));
  EXPECT_EQ(row(13).substr(2, 75),
            screenLine(" 3", "VERDI", "ANNA", club, "B", "1", " 5", "1530"));
  EXPECT_EQ(row(14).substr(2, 75),
            screenLine(" 4", "NERI", "PAOLO", club, "N", "0", " 5", "1540"));
  // The current round is 4, so the fifth slot gets no line.
  EXPECT_EQ(row(15).substr(2, 30), std::string(30, ' '));
  EXPECT_TRUE(w.printer.bytes().empty());
}

TEST_F(PlayerSituationTest, AllPlayAllRestShowsNoPoints) {
  fivePlayers('I', '4');
  w.typeKeys(choose(1) + "2\rV1\r");
  EXPECT_FALSE(runUntilKeysEnd());
  // The slot still stores 2 points for the bye, but 0 is shown and the running total stays at the
  // 2 won in round 1.
  EXPECT_EQ(row(12).substr(2, 75),
            screenLine(" 6", "R I P O S A ", "........", std::string(25, '_'),
                       "N", "0", " 2", "___0"));
}

TEST_F(PlayerSituationTest, SlotNeverPairedShowsNoNames) {
  // Round 5 is beyond the paired rounds: its slot still reads "00000".
  fivePlayers('S', '5');
  w.typeKeys(choose(1) + "2\rV1\r");
  EXPECT_FALSE(runUntilKeysEnd());
  // The zeros of the slot come out as number, colour and points, the total stays 5, and the rating
  // is blank instead of the "___0" of a bye.
  EXPECT_EQ(row(15).substr(2, 75),
            screenLine(" 0", "", "", "", "0", "0", " 5", "    "));
}

TEST_F(PlayerSituationTest, OnePlayerOnPaperByteForByte) {
  tournamentWithGroup(1, 'S', 4, 3);
  w.typeKeys(choose(1) + "2\rSN\r1\rN0\r");
  EXPECT_FALSE(runUntilKeysEnd());
  // Printer control codes: SO starts double width and DC4 ends it.
  const std::string wide = "\x0e", narrow = "\x14";
  const std::string stars(80, '*');
  const std::string expected =
      std::string(25, ' ') + bold + wide + "TORNEO DI PROVA" + narrow + unbold +
      "\r\n" + std::string(25, ' ') + wide + "ROMA - 01/02/96" + narrow +
      "\r\n" + std::string(24, ' ') + "Categ.: " + wide + "MAESTRI    " +
      narrow + "\r\n\r\n" + bold + wide + "TURNO n.  1" + narrow +
      " del 01/01/96 ore 10:00" + unbold + "\r\n\r\n" + std::string(16, ' ') +
      bold + wide + " SITUAZIONE  GIOCATORE " + narrow + unbold + "\r\n" +
      stars + "\r\n" + " 1 " + bold + "ROSSI      MARIO     " +
      padRight("CIRCOLO DAMA ROMA", 24) + " T10001 ELO 1510 E.NUOVO     " +
      unbold + "\r\n" + stars + "\r\n" +
      " N   COGNOME NOME                  CIRCOLO                COL.P.PAR. "
      "P.TOT.ELO\r\n" +
      stars + "\r\n" + " 2 BIANCHI       LUIGI         " +
      padRight("CIRCOLO DAMA ROMA", 25) + "    B    -     0   1520\r\n\r\n";
  // Comparing the whole output also catches a stray blank, line end or control code. Round 1 has
  // no result yet, hence the "-" and the total of 0.
  EXPECT_EQ(w.printer.bytes(), expected);
}

TEST_F(PlayerSituationTest, AllPlayersPrintOneHeadingAndOneOpeningsQuestion) {
  tournamentWithGroup(1, 'S', 4, 3);
  std::string record = dataRecord(2);
  record[10] = '1';
  w.writeRecord("DATI.T1", 65, 2, record);
  // Nine bytes with the line end, matching the record length; it gives opening 1, whose moves are
  // expected on paper below.
  w.writeRecord("TMAESSCA.T1", 9, 1, "1     -\r\n");
  w.typeKeys(choose(1) + "2\rSS\rS");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string& bytes = w.printer.bytes();
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = bytes.find(what); at != std::string::npos;
         at = bytes.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  // Four players give four rating labels, while the heading and the openings title appear once for
  // the whole run.
  EXPECT_EQ(count(" SITUAZIONE  GIOCATORE "), 1u);
  EXPECT_EQ(count(" E.NUOVO "), 4u);
  EXPECT_EQ(count("A P E R T U R E"), 1u);
  EXPECT_NE(bytes.find("NUN. APERTURA :1   - MOSSE ....21-17*10-14*17-13 V. 3"),
            std::string::npos);
}

TEST_F(PlayerSituationTest, NewRatingShownOnlyOnceTheRatingRunWroteIt) {
  struct Case {
    const char* field;  // player 1's positions 58-62
    const char* shown;
  } const cases[] = {
      {"  71 ", "    "},  // the set-up's count of 7 and odd flag
      {" 1612", "1612"},  // the rating run's new rating
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    tournamentWithGroup(1, 'S', 7, 5);
    std::string p1 = playerRecord(1);
    // Offset 57 is position 58 counted from 1; both texts fill all five positions, so the record
    // keeps its length.
    p1.replace(57, 5, c.field);
    w.writeRecord("TMAES.T1", 64, 1, p1);
    const std::string shown = std::string(" E.NUOVO ") + c.shown;
    w.typeKeys(choose(1) + "2\rV1\r");
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(row(7).substr(66, shown.size()), shown) << row(7);
    // The search below must see only the paper of this case, not that of the one before.
    w.printer.clear();
    w.typeKeys(choose(1) + "2\rSN\r1\rN");
    EXPECT_FALSE(runUntilKeysEnd());
    // Two literals, because in "\x1bF" the F would be read as a further hex digit.
    const std::string unbold = std::string("\x1b") + "F";
    // Ending the searched text with the bold-off code and line end proves that the blank case
    // prints exactly four blanks and nothing after them.
    EXPECT_NE(w.printer.bytes().find(" ELO 1510" + shown + unbold + "\r\n"),
              std::string::npos)
        << w.printer.bytes();
  }
}

}  // namespace
}  // namespace corrections
