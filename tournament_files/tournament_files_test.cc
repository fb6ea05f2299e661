/*
 * Checks the record texts byte for byte, then drives one TournamentFiles over files that a
 * TestWorld prepares and reads back. The first tests call the format functions alone and need no
 * files. The fixture tests share one course: the world writes raw records, the object reads the
 * current tournament from "APPOGGIO", opens "DATI" or "NOMI" under that code, and its accessors or
 * the bytes on disk are compared. A call made before its file is open must change nothing, so
 * several tests begin with such calls and open the files afterwards.
 */
#include "tournament_files/tournament_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/tournament_code.h"

namespace tournament_files {
namespace {

using platform::testing::TestWorld;

// Takes a count of zero or more: a negative one would turn into a huge size_t and the string
// constructor would throw.
std::string nuls(int n) { return std::string(static_cast<size_t>(n), '\0'); }

TEST(TournamentCodeTest, OnlyDotAndTwoOrThreeCapitalsOrDigitsNameFiles) {
  // The judgement rests on the first four characters: ".AB1X" passes in spite of its fifth, and
  // ".AB" passes as if padded with a blank. A NUL in fourth place is no blank, so that row gives
  // its length 4 explicitly; as a plain literal it would end at the NUL and become the valid
  // ".AB".
  struct Case {
    std::string stored;
    bool valid;
  } cases[] = {
      {".AB1", true},   {".AB ", true},
      {".AB", true},    {".12 ", true},
      {"    ", false},  {nuls(4), false},
      {".A  ", false},  {"AB1 ", false},
      {".ab1", false},  {"./..", false},
      {".A*1", false},  {".A?B", false},
      {".A B", false},  {std::string(".AB\0", 4), false},
      {".AB\\", false}, {".AB1X", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isValidTournamentCode(c.stored), c.valid)
        << "[" << c.stored << "]";
}

// The blank belongs to the stored code, which is four characters wide, but not to the file name:
// ".AB" is stored as ".AB " and names "NOMI.AB", while ".AB1" has nothing to drop.
TEST(TournamentCodeTest, FileNamesDropTheTrailingBlank) {
  EXPECT_EQ(storedTournamentCode(".AB"), ".AB ");
  EXPECT_EQ(tournamentFileName("NOMI", ".AB "), "NOMI.AB");
  EXPECT_EQ(tournamentFileName("NOMI", ".AB1"), "NOMI.AB1");
  EXPECT_TRUE(isValidCategoryPrefix("TMAES"));
  EXPECT_TRUE(isValidCategoryPrefix("T1SER"));
  // One reason for refusal each: the "-" that marks a free slot, four characters instead of five,
  // a path separator, a wildcard, and small letters.
  for (std::string_view bad : {"-MAES", "TMAE", "TMA/S", "T*SER", "Tmaes"})
    EXPECT_FALSE(isValidCategoryPrefix(bad)) << bad;
}

TEST(AppoggioFormatTest, RecordsByteForByte) {
  // The code's 4 characters, 86 blanks and 2 more make the 92 of the record; with no old record
  // given, positions 91-92 are blanks.
  EXPECT_EQ(buildCurrentTournamentRecord(".AB"),
            ".AB " + std::string(86, ' ') + "  ");
  // Positions 91-92 stay as the record held them.
  std::string old = std::string(90, 'x') + "\r\n";
  EXPECT_EQ(buildClosedTournamentRecord(old), std::string(90, ' ') + "\r\n");
  // The group's record number takes two columns and the round three, both right-aligned: 12 and 3
  // give "12  3". With 85 blanks and the two kept characters that is 92 again.
  EXPECT_EQ(buildHandOffRecord(12, 3, old),
            "12  3" + std::string(85, ' ') + "\r\n");
  // The fields come back with their leading blanks, as text and not as numbers.
  HandOffRecord h = splitHandOffRecord(" 5  4" + std::string(87, ' '));
  EXPECT_EQ(h.groupRecord, " 5");
  EXPECT_EQ(h.round, "  4");
}

TEST(EntryFormatTest, NewFileAndRecordRoundTrip) {
  // Record 1 differs from the others by a "0" in position 69, where the player count stands
  // (positions 69-71): a new file has no players. 1 + 67 + 3 + 7 + 2 makes 80.
  EXPECT_EQ(newEntryRecord(1),
            "*" + std::string(67, ' ') + "0  " + std::string(7, ' ') + "\r\n");
  EXPECT_EQ(newEntryRecord(2), "*" + std::string(77, ' ') + "\r\n");

  // The widths are 13, 13, 25, 5, 4, 1, 4, 3 and 3, which ends at position 71; a blank follows in
  // 72, the new rating in 73-78 and the line end in 79-80.
  const std::string bytes =
      "ROSSI        MARIO        CIRCOLO DAMA ROMA        12345"
      "18503MAES  1  1 ..1901\r\n";
  // The fields are cut by position, so a sample of the wrong length would make each later
  // comparison misleading; the test stops here instead.
  ASSERT_EQ(bytes.size(), 80u);
  PlayerEntry e = splitPlayerEntry(bytes);
  EXPECT_EQ(e.surname, "ROSSI        ");
  EXPECT_EQ(e.firstName, "MARIO        ");
  EXPECT_EQ(e.club, "CIRCOLO DAMA ROMA        ");
  EXPECT_EQ(e.cardNumber, "12345");
  EXPECT_EQ(e.rating, "1850");
  EXPECT_EQ(e.categoryCode, "3");
  EXPECT_EQ(e.shortCode, "MAES");
  EXPECT_EQ(e.entryNumber, "  1");
  EXPECT_EQ(e.playerCount, "  1");
  EXPECT_EQ(e.newRating, "..1901");
  // The blank in position 72 and the line end are in no field checked above, so the builder has to
  // supply them again.
  EXPECT_EQ(buildPlayerEntry(e), bytes);
  // A rating below 1000 is filled with a blank to four characters, which keeps the field at six.
  EXPECT_EQ(newRatingField(901), ".. 901");
}

TEST(DatiFormatTest, NewFileRecords) {
  EXPECT_EQ(newTournamentHeaderRecord(), std::string(60, ' ') + "00 \r\n");
  // 5 + 21 + 11 + 23 + 3 + 2 makes 65. The group name therefore starts at offset 26, and the two
  // round digits stand at offsets 60 and 61.
  EXPECT_EQ(newCategorySlotRecord(1), "-MAES" + std::string(21, ' ') +
                                          "MAESTRI    " + std::string(23, ' ') +
                                          "00 \r\n");
  EXPECT_EQ(newCategorySlotRecord(4).substr(0, 5), "-REGG");
  EXPECT_EQ(newCategorySlotRecord(4).substr(26, 11), "REGIONALI  ");
  // These tables are indexed by slot number, with a filler at 0. Their codes need not match the
  // slot records: slot 4 is "REGI" here but "-REGG" in "DATI", so one can't be used to look up the
  // other.
  EXPECT_EQ(kRoundProgramCategoryCodes[4], "REGI");
  EXPECT_EQ(kRoundProgramCategoryCodes[0], "----");
  EXPECT_EQ(kRoundProgramCategoryNames[5], "PROVINCIALE");
}

TEST(DatiFormatTest, BuiltGroupRecordKeepsTheRestAsRead) {
  std::string old = newCategorySlotRecord(7);
  // The name "1^SERIE" is not passed in: it comes from the old record of slot 7, so a group must
  // be built on the record of its own slot. The count 12 becomes " 12", followed by the odd flag
  // and the system letter.
  std::string built = buildCategoryRecord(old, "T1SER", 12, '0', 'S', '6', '1');
  EXPECT_EQ(built, "T1SER 120S" + std::string(16, ' ') + "1^SERIE    " +
                       std::string(23, ' ') + "61 \r\n");
  // Total rounds come first and the current round second; swapped arguments would still give a
  // well-formed record.
  EXPECT_EQ(setCategoryRounds(built, '6', '2').substr(60, 2), "62");
  EXPECT_TRUE(isBuiltCategory(built));
  EXPECT_FALSE(isBuiltCategory(old));
}

// A world with "APPOGGIO", "DATI.AB" and "NOMI.AB" as the set-up leaves them.
class TournamentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.writeRecord("APPOGGIO", 92, 25, buildCurrentTournamentRecord(".AB"));
    world.writeRecord("DATI.AB", 65, 1,
                      buildTournamentHeader({"TORNEO DI PRIMAVERA", "ROMA",
                                             "01011996", "0", "0", "W"}));
    // Slot n lives in record n + 1, since record 1 is the header. The free slots must be written
    // before the two built groups below, or they would overwrite them in records 2 and 5.
    for (int slot = 1; slot <= 11; ++slot)
      world.writeRecord("DATI.AB", 65, slot + 1, newCategorySlotRecord(slot));
    // Nine players go with odd flag '1', and the eight of the group in slot 4 with '0'.
    world.writeRecord("DATI.AB", 65, 2,
                      buildCategoryRecord(newCategorySlotRecord(1), "TMAES", 9,
                                          '1', 'S', '5', '1'));
    world.writeRecord("DATI.AB", 65, 5,
                      buildCategoryRecord(newCategorySlotRecord(4), "TREGG", 8,
                                          '0', 'M', '5', '1'));
  }
  // Declared before the object that is given its files, so that it is built first and destroyed
  // last.
  TestWorld world;
  // Constructed before SetUp() writes the files and with nothing opened, so each test has to read
  // the tournament code and open what it needs.
  TournamentFiles tf{world.files};
};

TEST_F(TournamentFilesTest, CurrentTournamentKeepsTheTrailingBlank) {
  ASSERT_TRUE(tf.readCurrentTournament());
  EXPECT_EQ(tf.tournamentCode(), ".AB ");
  ASSERT_TRUE(tf.openDataFile());
  const std::vector<std::string> names = world.fileNames();
  // The code in memory keeps its blank while the name on disk must not: ".AB " opens "DATI.AB",
  // the file SetUp() wrote, and no second file with a blank in its name appears.
  for (const std::string& name : names)
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
  for (const std::string& name : names) EXPECT_NE(name.back(), ' ') << name;
  EXPECT_NE(std::find(names.begin(), names.end(), "DATI.AB"), names.end());
}

TEST_F(TournamentFilesTest, NoTournamentWithoutAValidCode) {
  for (std::string record :
       {std::string(92, ' '), nuls(92), buildCurrentTournamentRecord("../X")}) {
    world.writeRecord("APPOGGIO", 92, 25, record);
    // A new object for each record, so that no code or open file is carried over from the case
    // before.
    TournamentFiles fresh(world.files);
    EXPECT_FALSE(fresh.readCurrentTournament());
    EXPECT_FALSE(fresh.openDataFile());
    EXPECT_FALSE(fresh.openEntryFile());
    EXPECT_FALSE(fresh.isDataFileOpen());
  }
  // A new "APPOGGIO" reads as NULs: still no tournament, nothing else made.
  world.removeFile("APPOGGIO");
  TournamentFiles fresh(world.files);
  EXPECT_FALSE(fresh.readCurrentTournament());
  // Reading record 25 of an empty file must not lengthen it.
  EXPECT_EQ(world.fileBytes("APPOGGIO"), "");
}

TEST_F(TournamentFilesTest, TournamentRecordAndHeadingDate) {
  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openDataFile());
  ASSERT_TRUE(tf.readTournamentRecord());
  // The stored name is 26 wide: 19 characters and 7 blanks. The heading below drops those blanks
  // before it measures the length.
  EXPECT_EQ(tf.header().name, "TORNEO DI PRIMAVERA       ");
  EXPECT_EQ(tf.header().date, "01011996");
  EXPECT_EQ(tf.header().newFileDigit, "0");
  EXPECT_EQ(tf.header().roundsBefore, "0");
  // Works on the header read just before, so the record must be read first.
  tf.formatTournamentDate();
  EXPECT_EQ(tf.heading().name, "TORNEO DI PRIMAVERA");
  // 40 - 19 = 21; likewise 40 - 4 = 36 for the city and 40 - 23 = 17 for the date with its
  // asterisks.
  EXPECT_EQ(tf.heading().nameOffset, 21);
  EXPECT_EQ(tf.heading().city, "ROMA");
  EXPECT_EQ(tf.heading().cityOffset, 36);
  EXPECT_EQ(tf.heading().date, "*DATA G/M/A 01/01/1996*");
  EXPECT_EQ(tf.heading().dateOffset, 17);
  tf.formatTournamentDate(/*two_digit_year=*/true);
  EXPECT_EQ(tf.heading().date, "*DATA G/M/A 01/01/96*");
}

TEST_F(TournamentFilesTest, CategoryChoices) {
  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openDataFile());
  ASSERT_TRUE(tf.readCategoryChoice(1));
  EXPECT_EQ(tf.categoryRecordNumber(), 2);
  EXPECT_EQ(tf.category().CategoryPrefix, "TMAES");
  EXPECT_EQ(tf.category().playerCount, "  9");
  EXPECT_EQ(tf.category().oddFlag, "1");
  EXPECT_EQ(tf.category().systemLetter, "S");
  // A newly built group has blanks here, left from the free slot's record.
  EXPECT_EQ(tf.category().openingsTable, " ");
  EXPECT_EQ(tf.category().openingsCount, "   ");
  EXPECT_EQ(tf.category().groupName, "MAESTRI    ");
  EXPECT_EQ(tf.category().totalRounds, "5");
  EXPECT_EQ(tf.category().currentRound, "1");
  EXPECT_TRUE(tf.isGroupOpen());

  ASSERT_TRUE(tf.readCategoryChoice(4));
  EXPECT_EQ(tf.category().CategoryPrefix, "TREGG");

  // A free slot raises the flag and keeps the group values.
  EXPECT_FALSE(tf.readCategoryChoice(2));
  // Because the old values stay, category() alone can't tell that the choice failed; a caller has
  // to look at the result or at isGroupOpen().
  EXPECT_FALSE(tf.isGroupOpen());
  EXPECT_EQ(tf.category().CategoryPrefix, "TREGG");
  // Choice k reads record k + 1, so 0 would reach the header in record 1 and 12 would go past the
  // last slot in record 12.
  for (int k : {0, 12, -1}) {
    EXPECT_FALSE(tf.readCategoryChoice(k));
    EXPECT_FALSE(tf.isGroupOpen());
  }
  // A built group whose prefix would make a path is not open.
  world.writeRecord("DATI.AB", 65, 3,
                    buildCategoryRecord(newCategorySlotRecord(2), "T../A", 9,
                                        '1', 'S', '5', '1'));
  EXPECT_FALSE(tf.readCategoryChoice(2));
  EXPECT_FALSE(tf.isGroupOpen());
}

// The group slots and the hand-off as the programs change them: through the
// files library, each change one record, the rest of it kept.
TEST_F(TournamentFilesTest, GroupSlotsAndHandOff) {
  // Nothing is open yet: no group, and no change anywhere.
  const std::string before = world.record("DATI.AB", 65, 2);
  EXPECT_FALSE(tf.isGroupBuilt(2));
  tf.setGroupRounds(2, '7', '3');
  tf.writeHandOff(2, 3);
  EXPECT_EQ(world.record("DATI.AB", 65, 2), before);
  // Record 25 is the one SetUp() wrote, so record 1 lies in the unwritten stretch before it and
  // reads as NULs until a hand-off is stored.
  EXPECT_EQ(world.fileBytes("APPOGGIO").substr(0, 92), std::string(92, '\0'));
  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openDataFile());
  EXPECT_TRUE(tf.isGroupBuilt(2));
  EXPECT_FALSE(tf.isGroupBuilt(3));
  EXPECT_TRUE(tf.isGroupBuilt(5));

  tf.setGroupRounds(2, '5', '4');
  std::string after = before;
  // Offsets 60 and 61 are positions 61 and 62, total rounds and current round; here 5 stays and 1
  // becomes 4, and the other 63 bytes must be equal.
  after[60] = '5';
  after[61] = '4';
  EXPECT_EQ(world.record("DATI.AB", 65, 2), after);

  const std::string old = buildHandOffRecord(5, 2);
  std::string kept = old;
  kept[90] = 'A';  // positions 91-92 are kept
  kept[91] = 'B';
  world.writeRecord("APPOGGIO", 92, 1, kept);
  tf.openAppoggio();
  tf.writeHandOff(2, 3);
  const std::string handOff = world.record("APPOGGIO", 92, 1);
  EXPECT_EQ(handOff, buildHandOffRecord(2, 3, kept));
  EXPECT_EQ(handOff.substr(90, 2), "AB");
}

TEST_F(TournamentFilesTest, SystemNameKeepsThePreviousName) {
  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openDataFile());
  // No letter has been recognised yet, so there is no earlier name to keep.
  EXPECT_EQ(tf.systemName(), "");
  struct Case {
    const char* letter;
    const char* name;
  } cases[] = {{"M", "MISTO"},    {"", "MISTO"},     {"I", "ITALIANO"},
               {"X", "ITALIANO"}, {"S", "SVIZZERO"}, {"s", "SVIZZERO"}};
  // The order of the rows matters, as one object goes through them all: the NUL follows "M" and
  // keeps "MISTO", and "X" follows "I" and keeps "ITALIANO".
  for (const Case& c : cases) {
    // The chosen group's slot record with that system letter ("" a NUL).
    world.writeRecord("DATI.AB", 65, 2,
                      buildCategoryRecord(newCategorySlotRecord(1), "TMAES", 9,
                                          '1', c.letter[0], '5', '1'));
    ASSERT_TRUE(tf.readCategoryChoice(1));
    EXPECT_EQ(tf.systemName(), c.name) << c.letter;
  }
}

TEST_F(TournamentFilesTest, PlayerEntryIsReadOnlyWithinTheFile) {
  PlayerEntry e;
  e.surname = "BIANCHI";
  e.rating = "1700";
  e.entryNumber = "  2";
  world.writeRecord("NOMI.AB", 80, 2, buildPlayerEntry(e));
  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openEntryFile());
  ASSERT_TRUE(tf.readPlayerEntry(2));
  EXPECT_EQ(tf.entry().surname, "BIANCHI      ");
  EXPECT_EQ(tf.entry().rating, "1700");
  // Outside the file nothing is read, and no name of the entry read before
  // is left to be taken for this one's.
  for (int k : {0, -3, 201}) {
    // Entry 2 is read again on each pass; otherwise the blanks left by the first refusal would
    // hide a later one that failed to clear the entry.
    ASSERT_TRUE(tf.readPlayerEntry(2));
    EXPECT_FALSE(tf.readPlayerEntry(k)) << k;
    EXPECT_EQ(tf.entry().surname, std::string(kEntrySurnameWidth, ' ')) << k;
    EXPECT_EQ(tf.entry().rating, "    ") << k;
  }
  // Two records of 80: the refused readings did not lengthen the file.
  EXPECT_EQ(world.fileBytes("NOMI.AB").size(), 160u);
}

// The raw entry records the set-up and the round program keep: nothing is
// read or written outside records 1 to 200 or while "NOMI" is closed, and
// the new rating changes positions 73-78 alone.
TEST_F(TournamentFilesTest, EntryRecordsAndTheNewRatingStayWithinTheFile) {
  const std::string record = buildPlayerEntry(
      {"BIANCHI", "ANNA", "CLUB", "  123", "1700", "4", "REGI", "  2", "", ""});
  // No tournament is chosen and no file open, so these calls must not create "NOMI.AB" either.
  tf.writeEntryRecord(2, record);
  tf.setEntryNewRating(2, "1750");
  EXPECT_EQ(tf.entryRecord(2), nuls(80));
  EXPECT_FALSE(world.fileExists("NOMI.AB"));

  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openEntryFile());
  for (int k : {0, -1, 201}) {
    tf.writeEntryRecord(k, record);
    tf.setEntryNewRating(k, "1750");
    EXPECT_EQ(tf.entryRecord(k), nuls(80)) << k;
  }
  // Opening created the file, and the refused writes left it empty.
  EXPECT_EQ(world.fileBytes("NOMI.AB"), "");
  tf.writeEntryRecord(2, record);
  EXPECT_EQ(world.record("NOMI.AB", 80, 2), record);
  tf.setEntryNewRating(2, "1750");
  std::string rated = record;
  // Offset 72 is position 73; the six characters end at position 78, just before the line end.
  rated.replace(72, 6, "..1750");
  EXPECT_EQ(tf.entryRecord(2), rated);
  EXPECT_EQ(world.record("NOMI.AB", 80, 2), rated);
}

// A "DATI" never written gets its header and its eleven free slots once;
// its name and city stay as the new file held them (NULs), and a file
// already written is never started again.
TEST_F(TournamentFilesTest, ANewDataFileIsStartedOnce) {
  tf.chooseTournament(".NW");
  tf.startNewDataFile();  // not open: nothing
  EXPECT_FALSE(world.fileExists("DATI.NW"));
  ASSERT_TRUE(tf.openDataFile());
  tf.startNewDataFile();
  // The 52 NULs are name and city, 26 each. The 8 blanks of the date, "00", a blank and the line
  // end bring the record to 65.
  EXPECT_EQ(world.record("DATI.NW", 65, 1),
            nuls(52) + std::string(8, ' ') + "00 \r\n");
  for (int slot = 1; slot <= kGroupSlots; ++slot)
    EXPECT_EQ(world.record("DATI.NW", 65, slot + 1),
              newCategorySlotRecord(slot))
        << slot;
  // Position 63 is still a blank; the "W" of the header written next is what turns this true.
  EXPECT_FALSE(tf.isTournamentDataEntered());

  const TournamentHeader entered{"TORNEO", "ROMA", "01011996", "0", "0", "W"};
  tf.writeTournamentHeader(entered);
  world.writeRecord("DATI.NW", 65, 2,
                    buildCategoryRecord(newCategorySlotRecord(1), "TMAES", 9,
                                        '1', 'S', '5', '1'));
  const std::string written = world.fileBytes("DATI.NW");
  // Position 61 now holds "0" and no longer a NUL, so nothing is written. A second start would
  // have put the free slot "-MAES" over the group in record 2.
  tf.startNewDataFile();
  EXPECT_EQ(world.fileBytes("DATI.NW"), written);
  EXPECT_EQ(world.record("DATI.NW", 65, 1), buildTournamentHeader(entered));
  EXPECT_TRUE(tf.isTournamentDataEntered());
}

// The chosen group's values follow the rounds a program moves in its slot
// record, and only in its own.
TEST_F(TournamentFilesTest, TheChosenGroupFollowsItsMovedRounds) {
  ASSERT_TRUE(tf.readCurrentTournament());
  ASSERT_TRUE(tf.openDataFile());
  ASSERT_TRUE(tf.readCategoryChoice(1));
  tf.setGroupRounds(2, '6', '3');
  EXPECT_EQ(tf.category().totalRounds, "6");
  EXPECT_EQ(tf.category().currentRound, "3");
  // The chosen group is in record 2, so a change to record 5 reaches the disk but not category().
  tf.setGroupRounds(5, '7', '2');  // another group's slot
  EXPECT_EQ(tf.category().totalRounds, "6");
  EXPECT_EQ(tf.category().currentRound, "3");
  EXPECT_EQ(world.record("DATI.AB", 65, 5).substr(60, 2), "72");
  ASSERT_TRUE(tf.readCategoryChoice(1));  // the file agrees
  EXPECT_EQ(tf.category().totalRounds + tf.category().currentRound, "63");
  // Stops the test when there is no group, since the next line looks inside the optional. Record 3
  // below is a free slot and gives an empty one.
  ASSERT_TRUE(tf.builtCategory(5));
  EXPECT_EQ(tf.builtCategory(5)->CategoryPrefix, "TREGG");
  EXPECT_FALSE(tf.builtCategory(3));
}

// "APPOGGIO" as the set-up and the pairing programs write it: record 25
// names the tournament or none with its positions 91-92 kept; the score
// groups fill records 1 to 24 and never touch 25; the hand-off put back is
// the record as it was read.
TEST_F(TournamentFilesTest, AppoggioRecordsKeepWhatTheyDoNotOwn) {
  std::string record25 = buildCurrentTournamentRecord(".AB");
  record25[90] = 'X';
  record25[91] = 'Y';
  world.writeRecord("APPOGGIO", 92, 25, record25);
  tf.writeCurrentTournament(".CD ");  // opens "APPOGGIO"
  ASSERT_TRUE(tf.isAppoggioOpen());
  EXPECT_EQ(world.record("APPOGGIO", 92, 25),
            buildCurrentTournamentRecord(".CD ", record25));
  EXPECT_EQ(world.record("APPOGGIO", 92, 25).substr(90), "XY");
  // With the file closed, the next call has to open it by itself.
  tf.closeAppoggio();
  tf.closeCurrentTournament();
  // Building from the first record 25 gives the right text, because a closed record takes nothing
  // from the old one but positions 91-92, still "XY".
  EXPECT_EQ(world.record("APPOGGIO", 92, 25),
            buildClosedTournamentRecord(record25));
  EXPECT_FALSE(tf.readCurrentTournament());

  const std::string handOff = buildHandOffRecord(4, 2);
  world.writeRecord("APPOGGIO", 92, 1, handOff);
  // The hand-off is record 1, which the score groups overwrite, so it must be read before they are
  // written.
  const std::string kept = tf.handOffRecord();
  EXPECT_EQ(kept, handOff);
  std::array<std::string, kScoreGroupRecords> groups;
  // Record 1 is filled with 'A' and record 24 with 'X', so a group written to the wrong record
  // would show.
  for (int r = 1; r <= kScoreGroupRecords; ++r)
    groups[static_cast<size_t>(r - 1)] =
        std::string(90, static_cast<char>('A' + r - 1)) + "\r\n";
  tf.writeScoreGroups(groups);
  for (int r = 1; r <= kScoreGroupRecords; ++r)
    EXPECT_EQ(world.record("APPOGGIO", 92, r),
              groups[static_cast<size_t>(r - 1)])
        << r;
  // Record 25 directly follows the last score group; one record too many would destroy it.
  EXPECT_EQ(world.record("APPOGGIO", 92, 25),
            buildClosedTournamentRecord(record25));
  tf.restoreHandOff(kept);
  EXPECT_EQ(world.record("APPOGGIO", 92, 1), handOff);
}

}  // namespace
}  // namespace tournament_files
