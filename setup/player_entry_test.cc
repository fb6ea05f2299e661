// Player entry: typed by hand, taken from the national archive by card
// number or by surname, with the archive's data confirmed or corrected.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/testing/borventa_fixture.h"

namespace setup {
namespace {

using platform::padLeft;
using platform::padRight;

// An archive record: 14, 14, 27, card in 4 and a blank, rating 4, code,
// short code, CR LF.
std::string member(std::string_view surname, std::string_view name,
                   std::string_view club, std::string_view card,
                   std::string_view rating, std::string_view code,
                   std::string_view shortCode) {
  return padRight(surname, 14) + padRight(name, 14) + padRight(club, 27) +
         padLeft(card, 4) + " " + padLeft(rating, 4) + padRight(code, 1) +
         padRight(shortCode, 4) + "\r\n";
}

class PlayerEntryTest : public BorventaTest {
 protected:
  void SetUp() override {
    makeTournament(0);
    w.writeFile("dmgioc.naz",
                member("BIANCHI", "LUCA", "CIRCOLO DAMA ROMA", "12", "1400",
                       "5", "PROV") +
                    member("ROSSI", "MARIO", "DAMA CLUB MILANO CENTRO", "1234",
                           "1500", "4", "REGI") +
                    member("NERI", "ELIO", "TORINO", "77", "900", "8", "ELIT"));
    w.writeFile(
        "dmcono.naz",
        member("BIANCHI", "LUCA", "CIRCOLO DAMA ROMA", "12", "1400", "5",
               "PROV") +
            member("ROSSI", "ANNA", "GENOVA", "55", "1300", "5", "PROV") +
            member("ROSSI", "MARIO", "DAMA CLUB MILANO CENTRO", "1234", "1500",
                   "4", "REGI") +
            member("VERDI", "PIA", "BARI", "9", "1100", "6", "ESOR"));
  }
  // Player entry from the data menu: `keys`, then Esc in the manual form of
  // the next record, then out of both menus.
  void enter(const std::string& keys) {
    w.typeKeys(toMainItem(kDataMenu) + "2\r" + keys + "0\r\033" + "0\r0\r");
    ASSERT_EQ(run(), 0);
  }
  std::string player(int k) { return w.record("NOMI.AB", 80, k); }
  static std::string countOf(int n) { return platform::intField(n, 3); }
};

TEST_F(PlayerEntryTest, TypedByHand) {
  // Choice 0; the short code is proposed from the category code 3 and the
  // entry number from the record to fill.
  enter("0\rROSSI\rMARIO\rDAMA CLUB\r1234\r1500\r3\r\r\r\r");
  EXPECT_EQ(player(1), entry("ROSSI", "MARIO", "DAMA CLUB", "1234", "1500", "3",
                             "NAZI", 1, countOf(1)));
  EXPECT_EQ(player(2), freeEntry());
}

TEST_F(PlayerEntryTest, EscInTheManualFormEndsEntryAndWritesTheCount) {
  w.writeRecord("NOMI.AB", 80, 1,
                entry("PRIMO", "A", "B", "1", "1", "1", "MAES", 1, countOf(1)));
  enter("0\rSECONDO\rB\r\r\r\r1\r\r\r\r");
  EXPECT_EQ(player(2), entry("SECONDO", "B", "", "0", "0", "1", "MAES", 2));
  EXPECT_EQ(player(1).substr(68, 3), countOf(2));
}

TEST_F(PlayerEntryTest, ByCardConfirmed) {
  // The card as a blank and the archive's 4 digits; the archive's own short
  // code; the club cut to 25.
  enter("\r1234\rS");
  EXPECT_EQ(player(1), entry("ROSSI", "MARIO", "DAMA CLUB MILANO CENTRO",
                             "1234", "1500", "4", "REGI", 1, countOf(1)));
}

TEST_F(PlayerEntryTest, ByCardAnotherNumberThenConfirmed) {
  // A: the entry choice again for the same record.
  enter("\r1234\rA\r12\rS");
  EXPECT_EQ(player(1), entry("BIANCHI", "LUCA", "CIRCOLO DAMA ROMA", "12",
                             "1400", "5", "PROV", 1, countOf(1)));
  EXPECT_EQ(player(2), freeEntry());
}

TEST_F(PlayerEntryTest, ByCardCorrected) {
  // N: the prefilled form; the rating is typed over, the short code is
  // proposed from the code ("REGI" becomes "REGG").
  enter("\r1234\rN\r\r\r\r1600\r\r\r\r\r");
  EXPECT_EQ(player(1), entry("ROSSI", "MARIO", "DAMA CLUB MILANO CENTRO",
                             "1234", "1600", "4", "REGG", 1, countOf(1)));
}

TEST_F(PlayerEntryTest, EscInTheCorrectionLeadsToTheManualForm) {
  // The manual form starts from empty fields.
  enter("\r1234\rN\033VERDI\r\r\r\r\r2\r\r\r\r");
  EXPECT_EQ(player(1),
            entry("VERDI", "", "", "0", "0", "2", "CAND", 1, countOf(1)));
}

TEST_F(PlayerEntryTest, ByCardReadsTheArchiveToItsEnd) {
  // No record count caps the search: the member stands after 6000 others.
  std::string archive;
  for (int r = 1; r <= 6000; ++r)
    archive += member("ALTRO", "X", "Y", std::to_string(r % 1000 + 2000),
                      "1000", "1", "MAES");
  archive += member("ULTIMO", "Z", "W", "4321", "1800", "2", "CAND");
  w.writeFile("dmgioc.naz", archive);
  enter("\r4321\rS");
  EXPECT_EQ(player(1), entry("ULTIMO", "Z", "W", "4321", "1800", "2", "CAND", 1,
                             countOf(1)));
}

TEST_F(PlayerEntryTest, CardNotFoundShowsTheMessage) {
  w.typeKeys(toMainItem(kDataMenu) + "2\r\r9999\r");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(platform::trim(w.row(24)), "ERRORE :  N.Tessera NON TROVATO !!!!");
}

TEST_F(PlayerEntryTest, CardZeroGoesStraightToTheManualForm) {
  enter("\r0\rGIALLI\r\r\r\r\r1\r\r\r\r");
  EXPECT_EQ(player(1),
            entry("GIALLI", "", "", "0", "0", "1", "MAES", 1, countOf(1)));
}

TEST_F(PlayerEntryTest, ArchiveCodeOutsideTheTableMustBeCorrected) {
  // NERI has the code 8: S is taken as N, the code field refuses 8.
  w.typeKeys(toMainItem(kDataMenu) + "2\r\r77\rS");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_NE(w.row(24).find("CODICE CATEGORIA NON VALIDO"), std::string::npos);
}

TEST_F(PlayerEntryTest, ArchiveCodeCorrectedIsStored) {
  enter("\r77\rS \r\r\r\r\r5\r\r\r\r");
  EXPECT_EQ(player(1), entry("NERI", "ELIO", "TORINO", "77", "900", "5", "PROO",
                             1, countOf(1)));
}

TEST_F(PlayerEntryTest, BySurnameBrowsingOnToTheSecondRossi) {
  // ROS finds ROSSI ANNA; Enter (N) shows the next, S takes it; then S to
  // the archive data.
  enter("2\rROS\r\rS\rS");
  EXPECT_EQ(player(1), entry("ROSSI", "MARIO", "DAMA CLUB MILANO CENTRO",
                             "1234", "1500", "4", "REGI", 1, countOf(1)));
}

TEST_F(PlayerEntryTest, BySurnameTheCardIsReadAsTheCardSearchReadsIt) {
  // A byte after the card's four (byte 60) is no part of the card, found by
  // surname as by card number, also when the archive's data are corrected.
  std::string anna =
      member("ROSSI", "ANNA", "GENOVA", "55", "1300", "4", "REGI");
  anna[59] = '7';
  w.writeFile("dmcono.naz", anna);
  enter("2\rROS\rS\rN" + std::string(8, '\r') + "\r");
  // Positions 52-56: the card right-aligned in 5.
  EXPECT_EQ(player(1).substr(0, 56),
            entry("ROSSI", "ANNA", "GENOVA", "55", "1300", "4", "REGI", 1)
                .substr(0, 56));
}

TEST_F(PlayerEntryTest, BrowsingPastTheLastRecordGoesOnAsNotFound) {
  // ROSSI ANNA, ROSSI MARIO, VERDI, then the end of the file.
  w.typeKeys(toMainItem(kDataMenu) + "2\r2\rROS\r\r\r\r");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_TRUE(screenHas(" IMMETTERE TUTTI I DATI DEL GIOCATORE"));
  EXPECT_EQ(platform::trim(w.row(24)), "");
}

TEST_F(PlayerEntryTest, SurnameNotFoundGoesToTheManualForm) {
  w.typeKeys(toMainItem(kDataMenu) + "2\r2\rZZZ\r");
  EXPECT_TRUE(runUntilKeysRunOut());
  EXPECT_TRUE(screenHas(" IMMETTERE TUTTI I DATI DEL GIOCATORE"));
}

TEST_F(PlayerEntryTest, OverwritingAUsedRecordAsksFirst) {
  // Record 1 is in use but the count says 0: the entry asks; N skips it.
  std::string used = entry("USATO", "X", "Y", "1", "1", "1", "MAES", 1, "0  ");
  w.writeRecord("NOMI.AB", 80, 1, used);
  enter("\r1234\rSN\r12\rS");
  EXPECT_EQ(player(1), used.substr(0, 68) + countOf(2) + used.substr(71));
  EXPECT_EQ(player(2), entry("BIANCHI", "LUCA", "CIRCOLO DAMA ROMA", "12",
                             "1400", "5", "PROV", 2));
}

TEST_F(PlayerEntryTest, CountersPanelCountsEachEntry) {
  w.typeKeys(toMainItem(kDataMenu) + "2\r\r1234\rS\r12\rS");
  EXPECT_TRUE(runUntilKeysRunOut());
  // Codes 4 and 5 got one player each; the next record is 3.
  EXPECT_EQ(w.row(13).substr(54, 24),
            platform::cp437("[4] = REGIONALI   N°   1"));
  EXPECT_EQ(w.row(14).substr(54, 24),
            platform::cp437("[5] = PROVINCIALI N°   1"));
  EXPECT_EQ(w.row(8).substr(54, 24),
            platform::cp437("GIOCAT.DA INSERIRE N°  3"));
}

// An installation without the archive in its working directory: the search
// says which file is missing, the manual form follows, and the search leaves
// no empty archive file behind.
struct MissingArchiveCase {
  const char* file;
  const char* searchKeys;  // the entry choice and the search
};
constexpr MissingArchiveCase kMissingArchive[] = {
    {"dmgioc.naz", "\r1234\r"},
    {"dmcono.naz", "2\rROS\r"},
};

TEST_F(PlayerEntryTest, MissingArchiveIsSaidOnTheMessageLine) {
  for (const MissingArchiveCase& c : kMissingArchive) {
    SCOPED_TRACE(c.file);
    w.removeFile(c.file);
    w.typeKeys(toMainItem(kDataMenu) + "2\r" + c.searchKeys);
    EXPECT_TRUE(runUntilKeysRunOut());
    EXPECT_EQ(platform::trim(w.row(24)), std::string("ERRORE : * ARCHIVIO ") +
                                             c.file +
                                             " MANCANTE - CONTROLLARE !! *");
    EXPECT_FALSE(w.fileExists(c.file));
  }
}

TEST_F(PlayerEntryTest, MissingArchiveLeadsToTheManualForm) {
  for (const MissingArchiveCase& c : kMissingArchive) {
    SCOPED_TRACE(c.file);
    w.removeFile("NOMI.AB");
    makeTournament(0);
    w.removeFile(c.file);
    // A key clears the message; the player is then typed in full.
    enter(std::string(c.searchKeys) + " GIALLI\r\r\r\r\r1\r\r\r\r");
    EXPECT_EQ(player(1),
              entry("GIALLI", "", "", "0", "0", "1", "MAES", 1, countOf(1)));
    EXPECT_FALSE(w.fileExists(c.file));
  }
}

}  // namespace
}  // namespace setup
