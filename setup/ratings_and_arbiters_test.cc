#include "setup/ratings_and_arbiters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/borventa.h"
#include "setup/setup_menus.h"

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
    b.tournament.TournamentCode = ".AB";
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
    b.tournament.entryFile->write(k, tournament_files::buildPlayerEntry(e));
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
  w.typeKeys(" ");               // the error line of card 10000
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

}  // namespace
}  // namespace setup
