// Members as the arbiter enters and corrects them: the insertion at the end
// of the work copy with its end marker, the confirmation loop, the search by
// card number and by surname, and the member screens.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/dudozodi.h"
#include "archive/testing/dudozodi_fixture.h"

namespace archive {
namespace {

using platform::cp437;

class MemberEntryTest : public DudozodiTest {
 protected:
  void workCopy(const std::vector<std::string>& records) {
    std::vector<std::string> all = records;
    all.push_back(endMarker());
    writeRecords("dmgioc.lav", all);
  }
};

TEST_F(MemberEntryTest, FirstMemberOfAnEmptyWorkCopyIsRecordOne) {
  writeRecords("dmcono.db", members(2));
  w.typeKeys(toMenu(kNewMembers));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(47, 30), cp437("IMMETTERE IL GIOCATORE N°    1"));
  EXPECT_EQ(row(5).substr(42, 27), "INSERIMENTO NUOVO GIOCATORE");
  EXPECT_EQ(row(11).substr(2, 24), "COGNOME DEL TESSERATO__:");
  EXPECT_EQ(row(22).find("Ins. DATI GENERALI dei GIOCATORI :    [ESC] = FINE"),
            14u);

  // Code 3 proposes "NAZI" in the category field: Enter takes it.
  w.typeKeys(toMenu(kNewMembers) +
             memberKeys("ROSSI", "MARIO", "DAMA CLUB ROMA", "12", "1500", "3") +
             "\r\x1b" + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 1),
            "ROSSI         MARIO         DAMA CLUB ROMA               12 15003"
            "NAZI\r\n");
  EXPECT_EQ(record("dmgioc.lav", 2), endMarker());
  EXPECT_EQ(recordCount("dmgioc.lav"), 2);
  // The surname copy is taken again from its source after an insertion.
  EXPECT_EQ(w.fileBytes("dmcono.lav"), records(members(2)));
}

TEST_F(MemberEntryTest, AnsweringNoCorrectsTheFormAndWritesTheMemberOnce) {
  workCopy(members(2));
  // The form comes back with the values typed: the name is typed over.
  w.typeKeys(toMenu(kNewMembers) +
             memberKeys("BIANCHI", "PAOLO", "CIRCOLO", "7", "1400", "4") +
             "N\r"
             "\r"
             "LUIGI\r"
             "\r\r\r\r\r"
             "\r"
             "\x1b" +
             choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 3),
            memberRecord("BIANCHI", "LUIGI", "CIRCOLO", 7, 1400, 4));
  EXPECT_EQ(record("dmgioc.lav", 4), endMarker());
  EXPECT_EQ(recordCount("dmgioc.lav"), 4);
}

TEST_F(MemberEntryTest, BlankSurnameWritesNothingAndEscKeepsTheMembersBefore) {
  workCopy(members(1));
  w.typeKeys(toMenu(kNewMembers) +
             memberKeys("VERDI", "ANNA", "C.D.", "20", "1300", "6") + "\r" +
             // A member without a surname: confirmed, but not written.
             memberKeys("", "X", "", "", "", "") + "\r");
  EXPECT_FALSE(runUntilKeysEnd());
  // The next member takes the same record number.
  EXPECT_EQ(row(8).substr(47, 30), cp437("IMMETTERE IL GIOCATORE N°    3"));
  // The last member entered stands on row 18.
  const std::string last =
      "ULTIMO TESSERATO IMMESSO :VERDI        ANNA             20 6 ESOR";
  EXPECT_EQ(row(18).substr(3, last.size()), last);

  workCopy(members(1));  // as before the first run
  w.typeKeys(toMenu(kNewMembers) +
             memberKeys("VERDI", "ANNA", "C.D.", "20", "1300", "6") + "\r" +
             memberKeys("", "X", "", "", "", "") + "\r" +
             memberKeys("NERI", "UGO", "C.D.", "21", "1310", "5") + "\r" +
             "GIA\x1b" + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 2),
            memberRecord("VERDI", "ANNA", "C.D.", 20, 1300, 6));
  EXPECT_EQ(record("dmgioc.lav", 3),
            memberRecord("NERI", "UGO", "C.D.", 21, 1310, 5));
  EXPECT_EQ(record("dmgioc.lav", 4), endMarker());
  EXPECT_EQ(recordCount("dmgioc.lav"), 4);
}

TEST_F(MemberEntryTest, ArrowsMoveBetweenFieldsKeepingWhatWasTyped) {
  const std::string up = platform::testing::up();
  const std::string down = platform::testing::down();
  // Up on the first field beeps and stays; Down moves on with the value;
  // a field reached by an arrow proposes the value it holds.
  w.typeKeys(toMenu(kNewMembers) + "ROSSI" + up + down + "MARIO" + up + down +
             "\r" +
             "C\r1\r1000\r1\r\r"
             "\r"
             "\x1b" +
             choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 1),
            memberRecord("ROSSI", "MARIO", "C", 1, 1000, 1));
  EXPECT_GE(w.console.beeps(), 1);
}

TEST_F(MemberEntryTest, OneInsertionEndsAfterTwoHundredMembers) {
  std::string keys = toMenu(kNewMembers);
  for (int i = 1; i <= kInsertionRun; ++i) {
    keys +=
        memberKeys("SOCIO", "N", "C", std::to_string(i), "1000", "1") + "\r";
  }
  w.typeKeys(keys + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 200),
            memberRecord("SOCIO", "N", "C", 200, 1000, 1));
  EXPECT_EQ(record("dmgioc.lav", 201), endMarker());
  EXPECT_EQ(recordCount("dmgioc.lav"), 201);
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(MemberEntryTest, EscOnTheFirstMemberWritesNothing) {
  workCopy(members(3));
  const std::string before = w.fileBytes("dmgioc.lav");
  w.typeKeys(toMenu(kNewMembers) + "ROS\x1b" + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), before);
}

TEST_F(MemberEntryTest, CardSearchEditsTheMemberInPlace) {
  std::vector<std::string> m = members(3);
  workCopy(m);
  // Card 2: the form holds the member; the rating is typed over.
  w.typeKeys(toCardSearch() + "2\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(9).substr(0, 77),
            cp437("║ SOCIO2       NOME         CIRCOLO                        "
                  "2    1002   2 CAND"));
  EXPECT_EQ(row(11).substr(2, 29), "COGNOME DEL TESSERATO__:SOCIO");
  EXPECT_EQ(row(17).substr(2, 28), "CATEGORIA _____________:CAND");

  w.typeKeys(toCardSearch() +
             "2\r\r\r\r\r"
             "1600\r\r\r"
             "\r" +
             leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 1), m[0]);
  EXPECT_EQ(record("dmgioc.lav", 2),
            memberRecord("SOCIO2", "NOME", "CIRCOLO", 2, 1600, 2));
  EXPECT_EQ(record("dmgioc.lav", 3), m[2]);
  EXPECT_EQ(record("dmgioc.lav", 4), endMarker());
}

TEST_F(MemberEntryTest, EscOnTheEditFormWritesNothing) {
  workCopy(members(3));
  const std::string before = w.fileBytes("dmgioc.lav");
  w.typeKeys(toCardSearch() + "3\rZZ\x1b" + leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), before);
}

TEST_F(MemberEntryTest, LeavingASearchComesBackToTheSearchMenu) {
  workCopy(members(3));
  writeRecords("dmcono.lav", {memberRecord("ZANCHI", "Z", "C", 3, 1003, 3)});
  // Card 0, then an empty surname: each time the search menu again.
  for (const std::string& keys :
       {toCardSearch() + "0\r", toSurnameSearch() + "\r"}) {
    w.typeKeys(keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(row(21).substr(24, 32), "Sistema di ricerca: [0]=Al MENU ")
        << keys;
    EXPECT_EQ(row(22).substr(6, 23), " * [0] = TORNA AL MENU'") << keys;
  }
  // From the search menu again to the other search; 0 goes back to the
  // main menu.
  w.typeKeys(toCardSearch() + "0\r" + choose(kSearchBySurname) + "ZAN\r\x1b\r" +
             choose(0));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(screenHas("INSERIMENTO.NUOVI TESSERATI"));
  EXPECT_FALSE(screenHas("Sistema di ricerca"));
  w.typeKeys(toCardSearch() + "0\r" + choose(kSearchBySurname) + "ZAN\r\x1b\r" +
             leaveMenus(2));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(MemberEntryTest, UnknownCardIsReported) {
  workCopy(members(3));
  w.typeKeys(toCardSearch() + "99\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE :  N.Tessera NON TROVATO !!!!");
}

TEST_F(MemberEntryTest, SurnameSearchBrowsesTheSurnameCopyThenEditsByCard) {
  workCopy(members(3));
  writeRecords("dmcono.lav",
               {memberRecord("ALFIERI", "A", "C", 9, 1000, 1),
                memberRecord("SOCIO2", "NOME", "CIRCOLO", 2, 1002, 2),
                memberRecord("ZANCHI", "Z", "C", 3, 1003, 3)});
  // The first surname that begins with the letters typed.
  w.typeKeys(toSurnameSearch() + "SOC\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(9).find("SOCIO2       NOME"), std::string::npos);
  EXPECT_EQ(row(11).substr(19, 24), "[S] CONFERMA [N] SCORRE ");

  // N shows the following record, whatever its surname.
  w.typeKeys(toSurnameSearch() + "SOC\rN\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(9).find("ZANCHI       Z"), std::string::npos);

  // Blanks typed alone begin every surname: browsing from the first record.
  w.typeKeys(toSurnameSearch() + "  \r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(row(9).find("ALFIERI      A"), std::string::npos);
  EXPECT_EQ(row(11).substr(19, 24), "[S] CONFERMA [N] SCORRE ");

  // S on SOCIO2 edits card 2 of the work copy.
  w.typeKeys(toSurnameSearch() +
             "SOC\rS\rSOCIA\r\r\r\r\r\r\r\r"
             "\r" +
             leaveMenus(2));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 2),
            memberRecord("SOCIA2", "NOME", "CIRCOLO", 2, 1002, 2));
}

TEST_F(MemberEntryTest, BrowsingStopsAtTheEndOfTheSurnameCopy) {
  workCopy(members(1));
  writeRecords("dmcono.lav", {memberRecord("ZANCHI", "Z", "C", 3, 1003, 3)});
  w.typeKeys(toSurnameSearch() +
             "Z\rN\r"
             "\r" +
             leaveMenus(2));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

// A card is what finds a member: card 0 is refused, a card already in the
// archive is inserted again only when the arbiter, shown whose it is,
// confirms.
TEST_F(MemberEntryTest, ANewMembersCardIsCheckedBeforeItIsWritten) {
  std::vector<std::string> m = members(3);
  m[1] = memberRecord("ROSSI", "MARIO", "C.D.", 277, 1500, 3);
  workCopy(m);
  const std::string before = w.fileBytes("dmgioc.lav");
  const std::string twice =
      toMenu(kNewMembers) +
      memberKeys("BIANCHI", "LUCA", "C.D.", "277", "1400", "4") + "\r";
  w.typeKeys(twice);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)),
            "TESSERA 277 GIA' DI ROSSI MARIO - INSERIRE ? (Ss/nN)");

  // N: nothing written; the member comes back in the form as typed, under
  // the same number, and is written once its card is typed over.
  w.typeKeys(twice + "N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmgioc.lav"), before);
  EXPECT_EQ(row(8).substr(47, 30), cp437("IMMETTERE IL GIOCATORE N°    4"));
  w.typeKeys(twice + "N\r\r\r" + "1278\r\r\r\r" + "\r\x1b" + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 4),
            memberRecord("BIANCHI", "LUCA", "C.D.", 1278, 1400, 4));
  EXPECT_EQ(record("dmgioc.lav", 5), endMarker());

  // S: the arbiter wants the card twice.
  workCopy(m);
  w.typeKeys(twice + "S\x1b" + choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 4),
            memberRecord("BIANCHI", "LUCA", "C.D.", 277, 1400, 4));

  // Card 0 (or none) is refused on the error line, the form comes back.
  workCopy(m);
  const std::string none =
      toMenu(kNewMembers) +
      memberKeys("VERDI", "ANNA", "C.D.", "", "1300", "6") + "\r";
  w.typeKeys(none);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)),
            "ERRORE : * N.TESSERA 0 NON AMMESSO !!! (correggere) *");
  w.typeKeys(none + anyKey() + "\r\r\r" + "1031\r\r\r\r" + "\r\x1b" +
             choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 4),
            memberRecord("VERDI", "ANNA", "C.D.", 1031, 1300, 6));
}

// A work copy that cannot be opened (the device fails it): no
// member form pretends to take members, no search pretends to find them,
// no rebuild pretends to run; each says why on the error line.
TEST_F(MemberEntryTest, AWorkCopyThatCannotBeOpenedIsToldAtEveryStep) {
  const std::string master = records(members(60));
  w.writeFile("dmgioc.naz", master);
  w.faults.failOpensOf("dmgioc.lav", platform::FileError::kDevice);
  struct Case {
    std::string keys;  // after the start and its failure's key
    const char* shown;
  };
  const Case cases[] = {
      {choose(kNewMembers),
       "* dmgioc.lav NON APERTO: INSERIMENTO NON POSSIBILE *"},
      {choose(kMemberData),
       "* dmgioc.lav NON APERTO: MODIFICHE NON POSSIBILI *"},
      {choose(kRebuildArchive) + confirmRebuild(false),
       "* dmgioc.lav NON APERTO: dmgioc.naz NON RICREATO *"},
  };
  for (const Case& c : cases) {
    w.typeKeys(changesBegun() + anyKey() + c.keys);
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(platform::trim(row(24)), "ERRORE : " + std::string(c.shown));
    EXPECT_FALSE(screenHas("IMMETTERE IL GIOCATORE")) << c.keys;
    // Back to the main menu after the key.
    w.typeKeys(changesBegun() + anyKey() + c.keys + anyKey() +
               choose(kEndWork));
    ASSERT_TRUE(runUntilKeysEnd()) << c.keys;
    EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
  }
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), master);
  EXPECT_FALSE(w.fileExists("dmgioc.bak"));
}

// A work copy that opens but takes no write (the disk is full): the
// confirmed member is told as not kept and comes back in the
// form as typed; nothing moves on as if it had been written.
TEST_F(MemberEntryTest, AWorkCopyThatTakesNoWriteKeepsTheMemberInTheForm) {
  // The start's count writes its end marker; the disk is full after it.
  auto arm = [&] {
    w.faults.failWritesTo("dmgioc.lav", platform::FileError::kNoSpace, 1);
  };
  const std::string keys =
      toMenu(kNewMembers) +
      memberKeys("ROSSI", "MARIO", "DAMA CLUB", "12", "1500", "3") + "\r";
  arm();
  w.typeKeys(keys);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE : Disco pieno");
  arm();
  w.typeKeys(keys + anyKey());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)),
            "ERRORE : * dmgioc.lav NON SCRITTO: GIOCATORE NON REGISTRATO *");
  // After the key the same member, under the same number, in the form.
  arm();
  w.typeKeys(keys + anyKey() + anyKey());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(47, 30), cp437("IMMETTERE IL GIOCATORE N°    1"));
  EXPECT_EQ(row(11).substr(2, 29), "COGNOME DEL TESSERATO__:ROSSI");
  // Enter on every field offers what was typed; Esc leaves.
  arm();
  w.typeKeys(keys + anyKey() + anyKey() + "\r\r\r\r\r\r\r\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)), "ERRORE : Disco pieno");
  arm();
  w.typeKeys(keys + anyKey() + anyKey() + "\r\r\r\r\r\r\r\r" + "  \x1b" +
             choose(kEndWork));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(MemberEntryTest, SurnameSearchWithoutTheSurnameCopyFindsNothing) {
  // No surname copy in the working directory: it is said as every missing
  // copy is, nothing is found, the surname is asked again, and no empty copy
  // is left behind.
  workCopy(members(1));
  w.typeKeys(toSurnameSearch() + "ZAN\r");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(24)),
            "ERRORE : * FILE dmcono.lav MANCANTE: RICERCA PER COGNOME NON "
            "POSSIBILE *");
  w.typeKeys(toSurnameSearch() + "ZAN\r ");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_TRUE(screenHas("Cognome del tesserato__:_____"));
  EXPECT_FALSE(w.fileExists("dmcono.lav"));
}

TEST_F(MemberEntryTest, ADamagedRecordIsShownAndRewrittenAsText) {
  std::string damaged = memberRecord("GUASTO", "X", "C", 5, 1000, 1);
  for (int i = 14; i < 28; ++i) damaged[i] = '\0';  // the name lost
  // A damaged record is a code mismatch too: reported, Enter goes on.
  workCopy({damaged});
  w.typeKeys(toCardSearch() +
             "5\r\rNOME\r\r\r\r\r\r"
             "\r" +
             leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(record("dmgioc.lav", 1),
            memberRecord("GUASTO", "NOME", "C", 5, 1000, 1));
}

// Editing checks a card as the insertion does: 0 refused, a card another
// member holds asked once more, and a typed leading zero stored as every
// card reader reads it.
TEST_F(MemberEntryTest, AnEditedCardIsCheckedAsAnInsertedOne) {
  std::vector<std::string> m = members(3);
  m[0] = memberRecord("ALBERANI", "ANNA", "C.D.", 120, 1500, 3);
  m[1] = memberRecord("ROSSI", "MARIO", "C.D.", 277, 1500, 3);
  struct Case {
    const char* card;    // typed over " 277", all four places
    const char* shown;   // row 24 after the confirmation
    const char* answer;  // keys after it, ending the edit
    int stored;          // the card written; 277: nothing written
  };
  const Case cases[] = {
      {"0000", "ERRORE : * N.TESSERA 0 NON AMMESSO !!! (correggere) *", " \x1b",
       277},
      {"0120", "TESSERA 120 GIA' DI ALBERANI ANNA - MODIFICARE ? (Ss/nN)",
       "N\x1b", 277},
      {"0120", "TESSERA 120 GIA' DI ALBERANI ANNA - MODIFICARE ? (Ss/nN)", "S",
       120},
      {"0450", "", "", 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    workCopy(m);
    const std::string edit =
        toCardSearch() + "277\r\r\r\r" + c.card + "\r\r\r\r\r";
    if (*c.shown) {
      w.typeKeys(edit);
      EXPECT_FALSE(runUntilKeysEnd());
      EXPECT_EQ(platform::trim(row(24)), c.shown);
    }
    w.typeKeys(edit + c.answer + leaveMenus(3));
    ASSERT_TRUE(runUntilKeysEnd()) << w.screen();
    std::vector<std::string> expected = m;
    expected[1] = memberRecord("ROSSI", "MARIO", "C.D.", c.stored, 1500, 3);
    EXPECT_EQ(record("dmgioc.lav", 2), expected[1]);
    EXPECT_EQ(record("dmgioc.lav", 1), m[0]);
  }
}

// A member refused comes back with every field shown, not the surname
// alone.
TEST_F(MemberEntryTest, ARefusedMemberComesBackWithEveryField) {
  workCopy(members(3));
  w.typeKeys(toMenu(kNewMembers) +
             memberKeys("VERDI", "ANNA", "C.D. NAPOLI", "0", "1300", "6") +
             "\r ");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(12).substr(2, 28), "NOME DEL TESSERATO_____:ANNA");
  EXPECT_EQ(row(13).substr(2, 35), "PROVENIENZA ___________:C.D. NAPOLI");
  EXPECT_EQ(row(15).substr(2, 28), "PUNTEGGIO ELO TARVEN___:1300");
  EXPECT_EQ(row(17).substr(2, 28), "CATEGORIA _____________:ESOR");
}

}  // namespace
}  // namespace archive
