#include "setup/ratings_and_arbiters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/dudozodi.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/borventa.h"
#include "setup/setup_menus.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"

namespace setup {
namespace {

using platform::padLeft;
using platform::padRight;
using platform::testing::TestWorld;

// An archive member as the archive program writes it.
std::string member(std::string_view surname, int card, std::string_view rating,
                   std::string_view code = "4",
                   std::string_view shortCode = "REGI") {
  return padRight(surname, 14) + padRight("NOME", 14) +
         padRight("C.D. PROVA", 27) + padLeft(std::to_string(card), 4) + " " +
         padLeft(rating, 4) + std::string(code) + padRight(shortCode, 4) +
         "\r\n";
}

class SetupItemTest : public ::testing::Test {
 protected:
  SetupItemTest() : b(w.platform) {
    b.screen.initCommonConstants();
    b.tournament.chooseTournament(".AB");
    b.tournament.openEntryFile();
    b.tournamentOpen = true;
  }
  // A player of "NOMI" with its card as stored and the rating the round
  // program brought back (".." + 4), or blanks.
  void player(int k, std::string_view card, std::string_view newRating) {
    tournament_files::PlayerEntry e{"GIOCATORE", "NOME",
                                    "CLUB",      std::string(card),
                                    "1500",      "4",
                                    "REGI",      platform::intField(k, 3),
                                    "",          std::string(newRating)};
    b.tournament.writeEntryRecord(k, tournament_files::buildPlayerEntry(e));
  }
  TestWorld w;
  Borventa b;
};

TEST_F(SetupItemTest, RatingGoesBackByCardAndOnlyItsBytesChange) {
  std::vector<std::string> archive;
  for (int r = 1; r <= 6000; ++r)
    archive.push_back(member("SOCIO", r % 5000 + 200, "1600"));
  archive.push_back(member("ROSATI", 123, "1600"));  // record 6001
  archive.push_back(member("ROSSI", 124, " 980", "6", "ESOR"));
  std::string bytes;
  for (const std::string& r : archive) bytes += r;
  w.writeFile("dmgioc.naz", bytes + "\x1a");

  player(1, "  123", "..1745");  // found past record 5000
  player(2, "  124", "..1012");
  player(3, "10000", "..1800");  // 5 digits: never in the archive
  player(4, "     ", "..1700");  // no card: passed over
  player(5, "  124", "      ");  // no new rating: passed over
  w.typeKeys("S");               // asked first
  w.typeKeys(" ");               // the error line of card 10000
  w.typeKeys(" ");               // the count written
  registerRatingsAfterTournament(b);

  std::string expected = bytes;
  expected.replace(6000 * 71 + 60, 4, "1745");
  expected.replace(6001 * 71 + 60, 4, "1012");
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), expected + "\x1a");
  EXPECT_EQ(w.console.keysLeft(), 0u);
}

TEST_F(SetupItemTest, CardNotFoundIsShownAndTheArchiveStaysWhole) {
  const std::string bytes = member("ROSATI", 123, "1600");
  w.writeFile("dmgioc.naz", bytes);
  player(1, "  123", "..1745");
  player(2, "  999", "..1800");
  w.typeKeys("S");
  // The run stops at the error line (no key in the script): nothing has been
  // written yet, and the line names the card as stored.
  EXPECT_THROW(registerRatingsAfterTournament(b), platform::KeyScriptExhausted);
  EXPECT_NE(w.row(24).find("ERRORE : numero di tessera >  999<non trovato!"),
            std::string::npos);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), bytes);
}

TEST_F(SetupItemTest, EnterAllArbiters) {
  // Two arbiters: the third answer is empty and ends the entry.
  w.typeKeys("SROMA\r12\rBIANCHI\rARB UNO\rARB DUE\r\r");
  editTournamentArbiters(b);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"), "ROMA,12,BIANCHI,ARB UNO,ARB DUE,,\r\n");

  // An empty competition number ends at once: only the place is new.
  w.typeKeys("STORINO\r\r");
  editTournamentArbiters(b);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"),
            "TORINO,12,BIANCHI,ARB UNO,ARB DUE,,\r\n");
}

TEST_F(SetupItemTest, AnEntryEndingEarlyKeepsTheOfficialsOfTheFile) {
  w.writeFile("ARBITRI.AB", "ROMA,12,BIANCHI,A1,A2,A3,A4\r\n");
  w.typeKeys("SNAPOLI\r13\rVERDI\rB1\r\r");
  editTournamentArbiters(b);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"), "NAPOLI,13,VERDI,B1,,A3,A4\r\n");
}

TEST_F(SetupItemTest, AnItemWithACommaIsTypedAgain) {
  w.typeKeys("SROMA, LAZIO\r");
  w.typeKeys(" ");  // the error line
  w.typeKeys("ROMA\r\r");
  editTournamentArbiters(b);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"), "ROMA,,,,,,\r\n");
}

TEST_F(SetupItemTest, CorrectingWithoutAFileStartsFromEmptyItems) {
  // 9 is no item: asked again; item 3 (arbiter 1) typed; 0 back.
  w.typeKeys("N9\r3\rVERDI\r0\r");
  editTournamentArbiters(b);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"), ",,,VERDI,,,\r\n");
}

TEST_F(SetupItemTest, CorrectingAnItemRewritesTheWholeLine) {
  w.writeFile("ARBITRI.AB", "ROMA,12,BIANCHI,A1,A2,A3,A4\r\n");
  // Arbiter 1 emptied, then the place and the number changed.
  w.typeKeys("N3\r\r1\rMILANO\r7\r0\r");
  editTournamentArbiters(b);
  EXPECT_EQ(w.fileBytes("ARBITRI.AB"), "MILANO,7,BIANCHI,,A2,A3,A4\r\n");
}

TEST_F(SetupItemTest, CorrectionScreenShowsTheFile) {
  w.writeFile("ARBITRI.AB", "ROMA,12,BIANCHI,A1,A2,A3,A4\r\n");
  w.typeKeys("N");
  EXPECT_THROW(editTournamentArbiters(b), platform::KeyScriptExhausted);
  EXPECT_EQ(platform::trimRight(w.row(7)), "    [1] LOCALITA' TORNEO ROMA");
  EXPECT_EQ(platform::trimRight(w.row(9)), "    [2] DIRETTORE DI GARA BIANCHI");
  EXPECT_EQ(platform::trimRight(w.row(17)), "    [6] ARBITRO A4");
  EXPECT_EQ(platform::trimRight(w.row(22)),
            "                     SCEGLI DA 1 / 6 * 0 TORNA AL MENU'?");
}

// Main 7 through the main menu, over a tournament of one group of four
// (cards 101-104): asked first, N the default, with what is not finished
// shown; the count written said at the end.
class RatingsReturnTest : public BorventaTest {
 protected:
  explicit RatingsReturnTest(platform::testing::WorkingDirectory where =
                                 platform::testing::WorkingDirectory::kMemory)
      : BorventaTest(where) {}
  // The group "TMAES" of players 1-4 over 3 rounds, its last round closed
  // or not; each player's new rating brought back, or none.
  void makeGroup(bool lastRoundClosed, bool rated) {
    namespace tf = tournament_files;
    makeTournament(4);
    w.writeRecord("DATI.AB", 65, 2,
                  tf::buildCategoryRecord(w.record("DATI.AB", 65, 2), "TMAES",
                                          4, '0', 'S', '3', '3'));
    for (int id = 1; id <= 4; ++id) {
      w.writeRecord("TMAES.AB", 64, id,
                    tf::buildTournamentPlayerRecord(
                        {platform::intField(id, 3), std::string(45, '0'),
                         "000001500", rated ? " 1750" : "     "}));
      if (rated) {
        std::string e = w.record("NOMI.AB", 80, id);
        e.replace(72, 6, "..17" + std::to_string(40 + id));
        w.writeRecord("NOMI.AB", 80, id, e);
      }
    }
    for (int r = 1; r <= tf::roundFileRecords(2); ++r)
      w.writeRecord("TMAESSCA.AB", 9, r, tf::newRoundRecord());
    for (int t = 1; t <= 3; ++t) {
      const char state = t < 3 || lastRoundClosed ? 'E' : '-';
      w.writeRecord("TMAESSCA.AB", 9, tf::roundHeaderRecord(t, 2),
                    tf::buildRoundHeader({"100", 2, state}));
    }
  }
  // The text of row r from column 4 on, as long as `text`.
  std::string at(int r, std::string_view text) const {
    return platform::toUtf8(w.row(r).substr(3, text.size()));
  }
  std::string archive() const {
    std::string bytes;
    for (int card = 100; card <= 105; ++card)
      bytes += member("SOCIO", card, "1500");
    return bytes;
  }
  // The finished, rated group with `master` as dmgioc.naz, and the archive
  // program's series of changes begun from it (its work copy taken).
  void beginArchiveChanges(const std::string& master) {
    w.registry.add("dudozodi", archive::runDudozodi);
    makeGroup(true, true);
    w.writeFile("dmgioc.naz", master);
    w.typeKeys("S0\r");  // a new series, then the program left
    EXPECT_EQ(w.run("dudozodi"), 0);
  }
  std::string rated(std::string bytes) const {
    for (int id = 1; id <= 4; ++id)
      bytes.replace(static_cast<size_t>(id) * 71 + 60, 4,
                    "17" + std::to_string(40 + id));
    return bytes;
  }
};

TEST_F(RatingsReturnTest, AskedFirstWithWhatIsNotFinished) {
  struct Case {
    const char* what;
    bool closed, rated;
    const char* shown;  // row 9, "" when the tournament is finished
    const char* answer;
    bool written;
  };
  const Case cases[] = {
      {"no rating run, S", true, false, "GRUPPO MAESTRI    : ELO NON CALCOLATI",
       "S", false},
      {"last round open, N", false, true,
       "GRUPPO MAESTRI    : TURNO 3 NON CHIUSO (TURNO IN CORSO 3)", "N", false},
      {"last round open, S", false, true,
       "GRUPPO MAESTRI    : TURNO 3 NON CHIUSO (TURNO IN CORSO 3)", "S", true},
      {"finished, N", true, true, "", "N", false},
      {"finished, S", true, true, "", "S", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : w.fileNames()) w.removeFile(name);
    makeGroup(c.closed, c.rated);
    w.writeFile("dmgioc.naz", archive());
    w.typeKeys(toMainItem(kRatingsReturn));
    ASSERT_TRUE(runUntilKeysRunOut());
    if (*c.shown) {
      EXPECT_EQ(at(7, "TORNEO NON CONCLUSO: GLI ELO NON SONO DEFINITIVI"),
                "TORNEO NON CONCLUSO: GLI ELO NON SONO DEFINITIVI");
      EXPECT_EQ(at(9, c.shown), c.shown);
      EXPECT_TRUE(screenHas("REGISTRARE COMUNQUE GLI ELO ? (Ss/nN)"));
    } else {
      EXPECT_FALSE(screenHas("NON CONCLUSO"));
      EXPECT_TRUE(screenHas("REGISTRARE GLI ELO IN dmgioc.naz ? (Ss/nN)"));
    }
    EXPECT_EQ(w.fileBytes("dmgioc.naz"), archive());
    w.typeKeys(toMainItem(kRatingsReturn) + c.answer);
    ASSERT_TRUE(runUntilKeysRunOut());
    EXPECT_EQ(w.fileBytes("dmgioc.naz"),
              c.written ? rated(archive()) : archive());
    // The old archive is kept only when a rating changed.
    EXPECT_EQ(w.fileBytes("dmgioc.bak"), c.written ? archive() : "");
    if (std::string_view(c.answer) == "S") {
      const std::string count =
          std::string("ELO REGISTRATI IN dmgioc.naz: ") + (c.rated ? "4" : "0");
      EXPECT_EQ(at(9, count), count);
    }
  }
}

// The work copy that cannot be written after the master took the ratings
// (a full disk): the program ends with the disk's failure line, the master
// keeps them; the archive program's next rebuild does not take them back
// unasked, as the master changed since the work copy was taken from it, and
// a second ratings return with room again brings them into the work copy.
TEST_F(RatingsReturnTest, AWorkCopyThatCannotTakeTheRatingsIsToldAndAsked) {
  beginArchiveChanges(archive());
  const std::string work = w.fileBytes("dmgioc.lav");
  w.faults.failWritesTo("dmgioc.lav");
  w.typeKeys(toMainItem(kRatingsReturn) + "S");
  EXPECT_EQ(run(), platform::kRuntimeFailureStatus);
  EXPECT_EQ(w.registry.lastFailure(), "Disco pieno in BORVENTA");
  w.faults.clear();
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), work);
  // The rebuild asks once more, saying why; N keeps the master's ratings.
  w.console.clearKeys();
  w.typeKeys("N4\rS");
  EXPECT_FALSE(w.runToEnd("dudozodi").has_value());
  EXPECT_TRUE(screenHas("dmgioc.naz MODIFICATO DOPO L'INIZIO DELLE MODIFICHE"));
  EXPECT_TRUE(screenHas("SOSTITUIRE COMUNQUE dmgioc.naz"));
  w.console.clearKeys();
  w.typeKeys("N4\rSN0\r");
  EXPECT_EQ(w.run("dudozodi"), 0);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
  // Room again: the same return writes nothing more into the master and
  // the ratings into the work copy, so a rebuild keeps them.
  w.console.clearKeys();
  w.typeKeys(toMainItem(kRatingsReturn) + "S 0\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
  EXPECT_EQ(w.fileBytes("dmgioc.lav"),
            rated(archive()) + "****" + std::string(65, ' ') + "\r\n");
  w.console.clearKeys();
  w.typeKeys("N4\rSS");
  EXPECT_FALSE(w.runToEnd("dudozodi").has_value());
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
}

// A group's files that may only be read (a protected disk, a copy kept
// aside) are only read for the list of what is not finished: main 7 shows
// it and goes on, the group's files as they were.
class RatingsReturnOnDisk : public RatingsReturnTest {
 protected:
  RatingsReturnOnDisk() : RatingsReturnTest(platform::testing::kDisk) {}
};

TEST_F(RatingsReturnOnDisk, AReadOnlyGroupFileIsOnlyRead) {
  for (const char* file : {"TMAES.AB", "TMAESSCA.AB"}) {
    SCOPED_TRACE(file);
    for (const std::string& name : w.fileNames()) w.removeFile(name);
    makeGroup(false, true);
    w.writeFile("dmgioc.naz", archive());
    const std::string before = w.fileBytes(file);
    w.setFileMode(file, 0444);
    w.console.clearKeys();
    w.typeKeys(toMainItem(kRatingsReturn));
    ASSERT_TRUE(runUntilKeysRunOut()) << w.registry.lastFailure();
    const std::string open =
        "GRUPPO MAESTRI    : TURNO 3 NON CHIUSO (TURNO IN CORSO 3)";
    EXPECT_EQ(at(9, open), open);
    w.console.clearKeys();
    w.typeKeys(toMainItem(kRatingsReturn) + "S");
    ASSERT_TRUE(runUntilKeysRunOut()) << w.registry.lastFailure();
    EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
    EXPECT_EQ(w.fileBytes(file), before);
    EXPECT_EQ(w.fileMode(file), 0444u);
  }
}

// The ratings go into the archive program's work copy too, by card; one run
// after another writes the same bytes and turns no backup over.
TEST_F(RatingsReturnTest, TheWorkCopyGetsTheRatingsAndTwoRunsWriteOnce) {
  makeGroup(true, true);
  w.writeFile("dmgioc.naz", archive());
  // A work copy with the members in another order and one inserted.
  std::string work =
      member("SOCIO", 103, "1500") + member("SOCIO", 101, "1500") +
      member("NUOVO", 900, "1000") + "****" + std::string(65, ' ') + "\r\n";
  w.writeFile("dmgioc.lav", work);
  w.typeKeys(toMainItem(kRatingsReturn) + "S");
  ASSERT_TRUE(runUntilKeysRunOut());
  const std::string count =
      "ELO REGISTRATI ANCHE IN dmgioc.lav (MODIFICHE IN CORSO): 2";
  EXPECT_EQ(at(10, count), count);
  std::string expected = work;
  expected.replace(60, 4, "1743");
  expected.replace(71 + 60, 4, "1741");
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), expected);
  const std::string once = w.fileBytes("dmgioc.naz");
  w.typeKeys(toMainItem(kRatingsReturn) + "S 7\rS 0\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), once);
  EXPECT_EQ(w.fileBytes("dmgioc.bak"), archive());
  EXPECT_FALSE(w.fileExists("dmgioc.ba2"));
}

// A member inserted in the archive program's work copy and not yet rebuilt
// (card 104, not in the master) gets his rating in the work copy all the
// same, and the rebuild then carries it into the master.
TEST_F(RatingsReturnTest, ACardOnlyInTheWorkCopyGetsItsRatingThere) {
  std::string master;
  for (int card : {100, 101, 102, 103, 105})
    master += member("SOCIO", card, "1500");
  beginArchiveChanges(master);
  const std::string marker = "****" + std::string(65, ' ') + "\r\n";
  const std::string inserted = member("NUOVO", 104, "1500");
  w.writeFile("dmgioc.lav", master + inserted + marker);
  w.typeKeys(toMainItem(kRatingsReturn) + "S 0\r");
  EXPECT_EQ(run(), 0);
  std::string rated = master;
  for (int r = 1; r <= 3; ++r)
    rated.replace(static_cast<size_t>(r) * 71 + 60, 4,
                  "17" + std::to_string(40 + r));
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated);
  std::string ratedInserted = inserted;
  ratedInserted.replace(60, 4, "1744");
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), rated + ratedInserted + marker);
  // The rebuild, confirmed once, puts him into the master with it.
  w.typeKeys("N4\rS");
  EXPECT_THROW(w.run("dudozodi"), platform::KeyScriptExhausted);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated + ratedInserted);
}

// The archive program's series of changes begun before the ratings come
// back: its rebuild keeps them, with no second question, as the work copy
// got them too and knows its master followed.
TEST_F(RatingsReturnTest, ARebuildAfterTheRatingsReturnKeepsThem) {
  beginArchiveChanges(archive());
  w.typeKeys(toMainItem(kRatingsReturn) + "S 0\r");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
  // The rebuild: confirmed once, and the program starts again.
  w.typeKeys("N4\rS");
  EXPECT_THROW(w.run("dudozodi"), platform::KeyScriptExhausted);
  EXPECT_NE(w.row(20).find("MODIFICHE ED INSERIMENTO GIOCATORI"),
            std::string::npos);
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), rated(archive()));
  // A start over takes the master without asking: nothing of the work
  // copy's own would be lost.
  w.console.clearKeys();
  w.typeKeys("S0\r");
  EXPECT_EQ(w.run("dudozodi"), 0);
  EXPECT_EQ(w.fileBytes("dmgioc.lav"),
            rated(archive()) + "****" + std::string(65, ' ') + "\r\n");
  EXPECT_FALSE(w.fileExists("dmgioc.lbk"));
}

}  // namespace
}  // namespace setup
