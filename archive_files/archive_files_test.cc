/*
 * Checks the archive routines against bytes laid down by hand, so that a record off by one column
 * shows up as a failure. The helpers build 71-byte member records and join them into file
 * contents; a test writes these into its TestWorld, calls one routine, then compares the returned
 * result and the raw bytes left in the directory. The record tests at the start work on strings
 * alone. Tests that need files share the world held by the fixture, so loops over several cases
 * either delete what the former case left or make a world of their own. Write failures are
 * injected through the world's faults and stay in force until they are cleared.
 */
#include "archive_files/archive_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"

namespace archive_files {
namespace {

using namespace tournament_files::archive_record;

using platform::testing::TestWorld;

// A member record made by hand, byte by byte, the way the archive program
// writes one.
std::string member(std::string_view surname, std::string_view card,
                   std::string_view rating = "1500",
                   std::string_view code = "5",
                   std::string_view shortCode = "PROV") {
  // The widths add up to the record: 14 + 14 + 27 + 4 + 1 + 4 + 1 + 4 = 69 data bytes, then CR LF.
  // The category code goes in unpadded, so it must be exactly one character or the short code and
  // line end shift. Card and rating are right-justified, so card "7" is stored as "   7".
  std::string r =
      platform::padRight(surname, 14) + platform::padRight("NOME", 14) +
      platform::padRight("C.D. PROVA", 27) + platform::padLeft(card, 4) + " " +
      platform::padLeft(rating, 4) + std::string(code) +
      platform::padRight(shortCode, 4) + "\r\n";
  return r;
}

std::string fileOf(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// Member i carries i both in its surname and as its card, so no two records of a list are alike
// and a record copied to the wrong place is noticed. The card field has four bytes, which bounds n
// at 9999.
std::vector<std::string> numberedMembers(int n, std::string_view prefix) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) {
    out.push_back(
        member(std::string(prefix) + std::to_string(i), std::to_string(i)));
  }
  return out;
}

TEST(ArchiveRecordTest, BuildsAndSplitsTheRecordByteByByte) {
  // The second literal begins inside the record: after card "7342" and the blank byte 60 come
  // rating "2290", category code "1" and short code "MAES", run together without separators.
  const std::string bytes =
      "ROSSANDRI     LUIGI         C.D. TORRE DI MONTESANO    7342 "
      "22901MAES\r\n";
  // The length is asserted first because a miscounted blank in the literal would make each field
  // check below fail for the wrong reason.
  ASSERT_EQ(bytes.size(), 71u);
  ArchivePlayerRecord f = splitRecord(bytes);
  EXPECT_EQ(f.surname, "ROSSANDRI     ");
  EXPECT_EQ(f.firstName, "LUIGI         ");
  EXPECT_EQ(f.club, "C.D. TORRE DI MONTESANO    ");
  EXPECT_EQ(f.card, "7342 ");
  EXPECT_EQ(f.rating, "2290");
  EXPECT_EQ(f.categoryCode, "1");
  EXPECT_EQ(f.shortCode, "MAES");
  EXPECT_EQ(buildRecord(f), bytes);

  // Work fields are narrower than record fields (surname 13 bytes of 14), so this way round loses
  // bytes 14, 28, 55 and 60. The rebuilt record equals the original here because those four bytes
  // are blank in it.
  ArchiveWorkFields w = recordToWorkFields(bytes);
  EXPECT_EQ(w.surname, "ROSSANDRI    ");
  EXPECT_EQ(w.card, "7342");
  EXPECT_EQ(workFieldsToRecord(w), bytes);
}

TEST(ArchiveRecordTest, WorkFieldsAreCutToTheirWidthsAndBlankBetween) {
  // Surname and name are cut to 13 characters, the club from 30 to 26. The card's leading blank
  // counts towards its width, so " 12345" becomes " 123" and not "1234".
  ArchiveWorkFields w{"ABCDEFGHIJKLMNOP",
                      "NOMELUNGHISSIMO",
                      std::string(30, 'C'),
                      " 12345",
                      "1500",
                      "4",
                      "REGIXX"};
  EXPECT_EQ(workFieldsToRecord(w), "ABCDEFGHIJKLM NOMELUNGHISSI " +
                                       std::string(26, 'C') +
                                       "  123 15004REGI\r\n");
}

TEST(ArchiveRecordTest, TheCardIsBytes56To59TrimmedInEveryReading) {
  // The cases put something in byte 60 to show that it is left out: "12345" reads 1234 and "277 X"
  // reads 277. The NUL case passes its length of 5 because a plain literal would end at the first
  // NUL.
  struct Case {
    std::string cardBytes;  // bytes 56-60
    std::string text;
    int expected;
  } cases[] = {
      {" 123 ", "123", 123},
      {"9999 ", "9999", 9999},
      {"12345", "1234", 1234},
      {"277 X", "277", 277},
      {"     ", "", 0},
      {std::string("\0\0 7\0", 5), "7", 7},
      {std::string(5, '\0'), "", 0},
  };
  for (const Case& c : cases) {
    std::string r = member("X", "1");
    // Each case supplies five bytes for the five it overwrites, so the rating and codes behind the
    // card keep their columns.
    r.replace(kCardOffset, kCardWidth, c.cardBytes);
    EXPECT_EQ(cardText(r), c.text) << c.cardBytes;
    EXPECT_EQ(cardNumber(r), c.expected) << c.cardBytes;
  }
  // An empty text must read like a record of NULs, without a card, and not fail on the missing
  // bytes.
  EXPECT_EQ(cardText(""), "");
  EXPECT_EQ(cardNumber(""), 0);
}

TEST(ArchiveRecordTest, EndMarkerAndCodeCheck) {
  EXPECT_EQ(endMarkerRecord(), "****" + std::string(65, ' ') + "\r\n");
  EXPECT_TRUE(isEndMarker(endMarkerRecord()));
  // Four asterisks are enough whatever follows them; three and a blank, as in the next check, are
  // still a member's surname.
  EXPECT_TRUE(isEndMarker(member("****XY", "0")));
  EXPECT_FALSE(isEndMarker(member("***", "0")));

  EXPECT_FALSE(codeMismatch(member("A", "1", "1500", "4", "REGI")));
  // A blank category code reads as 0, and "----" is the short code that belongs to 0, so a member
  // without a category is not reported.
  EXPECT_FALSE(codeMismatch(member("A", "1", "1500", " ", "----")));
  EXPECT_FALSE(codeMismatch(member("A", "1", "1500", "9", "ESPE")));
  EXPECT_TRUE(codeMismatch(member("A", "1", "1500", "3", "REGI")));
  // The short code is compared with its letter case: "maes" does not match "MAES", the code of
  // category 1.
  EXPECT_TRUE(codeMismatch(member("A", "1", "1500", "1", "maes")));
}

TEST(ArchiveRecordTest, WithRatingChangesOnlyBytes61To64) {
  const std::string old = member("ROSATI", "123", "1600", "4", "REGI");
  std::string expected = old;
  // Offset 60 counted from zero is byte 61, the first of the rating. Replacing four bytes by four
  // keeps everything behind them in place, which lets the same string be reused for the second
  // rating.
  expected.replace(60, 4, "1745");
  EXPECT_EQ(withRating(old, "1745"), expected);
  expected.replace(60, 4, " 985");
  EXPECT_EQ(withRating(old, " 985"), expected);
}

// A new fixture, and with it a new world, is made for each test, so files and injected faults do
// not pass from one test to the next. Record numbers given to record() start at 1, as in the
// routines under test.
class ArchiveFilesTest : public ::testing::Test {
 protected:
  TestWorld w;
  std::string record(std::string_view name, int k) const {
    return w.record(name, kRecordLength, k);
  }
  // Listing the whole directory lets a test prove that no temporary file stayed behind, which
  // looking up known names could not show.
  std::vector<std::string> workDirFiles() const { return w.fileNames(); }
};

TEST_F(ArchiveFilesTest, CountingScanPutsTheMarkerAfterTheMembers) {
  struct Case {
    const char* what;
    std::vector<std::string> records;
    int count;
  };
  std::vector<std::string> twelve = numberedMembers(12, "SOCIO");
  std::vector<std::string> marked = numberedMembers(5, "SOCIO");
  marked.push_back(member("****", "0"));  // an old marker, not blank-filled
  marked.push_back(member("DOPO", "77"));
  // The counts follow from the first marker: in the last case it is record 6, so 5 members are
  // counted and "DOPO" in record 7 is neither counted nor touched.
  const Case cases[] = {
      {"no file", {}, 0},
      {"only a marker", {endMarkerRecord()}, 0},
      {"12 members, no marker", twelve, 12},
      {"marker at record 6", marked, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one directory. Without this the "no file" case, or a shorter one, could find
    // records left by an earlier case.
    w.files.del(kWorkCopy);
    if (!c.records.empty()) w.writeFile(kWorkCopy, fileOf(c.records));
    // Zero is what asks openPlayerArchive for the scan; any other value would be taken as the
    // count already known.
    int count = 0;
    auto file = openPlayerArchive(w.files, count, nullptr);
    EXPECT_EQ(count, c.count);
    for (int r = 1; r <= c.count; ++r) {
      EXPECT_EQ(record(kWorkCopy, r), c.records[r - 1]);
    }
    // With 12 unmarked members the marker is added as record 13. With the old marker in record 6
    // the same record is rewritten, its other fields now blank.
    EXPECT_EQ(record(kWorkCopy, c.count + 1), endMarkerRecord());
    // What follows the marker is left alone.
    for (size_t r = c.count + 1; r < c.records.size(); ++r) {
      EXPECT_EQ(record(kWorkCopy, r + 1), c.records[r]);
    }
  }
}

TEST_F(ArchiveFilesTest, CountingScanHasNoRecordCap) {
  w.writeFile(kWorkCopy, fileOf(numberedMembers(6200, "SOCIO")));
  int count = 0;
  // The returned file is dropped at the end of this statement and so closed; the marker is looked
  // for afterwards, in the file itself.
  openPlayerArchive(w.files, count, nullptr);
  EXPECT_EQ(count, 6200);
  EXPECT_EQ(record(kWorkCopy, 6201), endMarkerRecord());
}

TEST_F(ArchiveFilesTest, CountingScanReportsMismatchedCodesInOrder) {
  // The digits in the names are the category codes, not record numbers: the two stand in records 2
  // and 4. "REGI" belongs to 4 and "PROV" to 5, so neither fits its code.
  const std::string wrong3 = member("ERRATO", "321", "1800", "3", "REGI");
  const std::string wrong6 = member("SBAGLIATO", "654", "1300", "6", "PROV");
  w.writeFile(kWorkCopy,
              fileOf({member("GIUSTO", "1", "1700", "4", "REGI"), wrong3,
                      member("BENE", "2", "1200", "6", "ESOR"), wrong6}));
  std::vector<std::string> reported;
  int count = 0;
  openPlayerArchive(w.files, count,
                    [&](const std::string& r) { reported.push_back(r); });
  // A mismatch is reported but still counted as a member, hence 4 and not 2.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(reported, (std::vector<std::string>{wrong3, wrong6}));
  // Only reported: the records stay as they were.
  EXPECT_EQ(record(kWorkCopy, 2), wrong3);
}

TEST_F(ArchiveFilesTest, OpeningWithACountSkipsTheScan) {
  w.writeFile(kWorkCopy, fileOf(numberedMembers(3, "SOCIO")));
  // The count is deliberately not the 3 records of the file: a scan would correct it to 3 and
  // write a marker, and both would be seen below.
  int count = 7;
  openPlayerArchive(w.files, count, nullptr);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(w.fileBytes(kWorkCopy), fileOf(numberedMembers(3, "SOCIO")));
}

TEST_F(ArchiveFilesTest, RebuildKeepsTheMasterRecordsBeyondTheCount) {
  std::vector<std::string> work = numberedMembers(10, "NUOVO");
  work.push_back(endMarkerRecord());
  work.push_back(member("DOPOMARKER", "99"));
  w.writeFile(kWorkCopy, fileOf(work));
  const std::vector<std::string> old = numberedMembers(15, "VECCHIO");
  w.writeFile(kMasterArchive, fileOf(old) + "\x1a");

  auto file = openArchiveFile(w.files, kWorkCopy);
  // The count of 0 handed in plays no part, because the marker in record 11 decides: 11 - 1 = 10
  // members.
  RebuildResult result = rebuildNationalArchive(w.files, *file, 0);
  EXPECT_EQ(result.memberCount, 10);
  EXPECT_TRUE(result.written);

  // Records 1 to 10 come from the work copy and 11 to 15 from the old master, whose end-of-text
  // byte also stays. Neither the marker nor "DOPOMARKER" may reach the master.
  std::vector<std::string> expected(work.begin(), work.begin() + 10);
  expected.insert(expected.end(), old.begin() + 10, old.end());
  EXPECT_EQ(w.fileBytes(kMasterArchive), fileOf(expected) + "\x1a");
  // The old master is kept whole beside it, and nothing else: no temporary
  // copy left behind.
  EXPECT_EQ(w.fileBytes(kMasterBackups[0]), fileOf(old) + "\x1a");
  EXPECT_EQ(workDirFiles(),
            (std::vector<std::string>{"dmgioc.bak", "dmgioc.lav", "dmgioc.naz",
                                      "dmgioc.ori"}));
  // What the work copy knows of its master: the new master, its members.
  EXPECT_EQ(
      readWorkCopyOrigin(w.files),
      (WorkCopyOrigin{signatureOf(fileOf(expected) + "\x1a"),
                      signatureOf(fileOf({work.begin(), work.begin() + 10}))}));
}

TEST_F(ArchiveFilesTest, RebuildWithoutTheMastersCopyLeavesTheMasterAlone) {
  // The members differ from the master's on purpose. A rebuild with nothing to change ends before
  // the backup, and the injected failure would not be met.
  w.writeFile(kWorkCopy,
              fileOf(numberedMembers(2, "NUOVO")) + endMarkerRecord());
  const std::string old = fileOf(numberedMembers(5, "VECCHIO"));
  w.writeFile(kMasterArchive, old);
  // "dmgioc.bak" cannot be written: the disk is full.
  w.faults.failWritesTo("dmgioc.bak", platform::FileError::kNoSpace);
  auto file = openArchiveFile(w.files, kWorkCopy);
  RebuildResult result = rebuildNationalArchive(w.files, *file, 0);
  EXPECT_TRUE(result.backupFailed);
  EXPECT_FALSE(result.written);
  EXPECT_EQ(w.fileBytes(kMasterArchive), old);
}

TEST_F(ArchiveFilesTest, AMasterArchiveCountsItsRecordsUpToAnEndMarker) {
  EXPECT_EQ(ArchiveImage().memberCount(), 0);
  // The single byte after the seventh record is not a whole record and does not add to the count.
  EXPECT_EQ(
      ArchiveImage(fileOf(numberedMembers(7, "S")) + "\x1a").memberCount(), 7);
  EXPECT_EQ(ArchiveImage(fileOf(numberedMembers(3, "S")) + endMarkerRecord() +
                         fileOf(numberedMembers(2, "T")))
                .memberCount(),
            3);
}

TEST_F(ArchiveFilesTest, TheWorkCopyDiffersWhereAMemberIsNotTheMasters) {
  const std::vector<std::string> master = numberedMembers(5, "SOCIO");
  std::vector<std::string> changed = master;
  // Index 2 is record 3; its rating goes from 1500 to 1999, which makes one differing member
  // however many bytes changed.
  changed[2].replace(60, 4, "1999");  // a rating changed in the work copy
  std::vector<std::string> longer = master;
  longer.push_back(member("NUOVO", "6"));
  struct Case {
    const char* what;
    std::string work;
    int members;    // the work copy's, as its scan finds them
    int differing;  // what a rebuild would change
  };
  // The count covers what a rebuild would write. Members missing from the work copy do not add to
  // it, since the master keeps its records past the count: two equal members against five give 0.
  // A sixth member past the master's end gives 1.
  const Case cases[] = {
      {"the master with its marker", fileOf(master) + endMarkerRecord(), 5, 0},
      {"fewer members, the same ones",
       fileOf({master[0], master[1]}) + endMarkerRecord(), 2, 0},
      {"a rating changed", fileOf(changed) + endMarkerRecord(), 5, 1},
      {"a member inserted", fileOf(longer) + endMarkerRecord(), 6, 1},
      {"a member past no marker", fileOf(longer), 6, 1},
      {"only the marker", endMarkerRecord(), 0, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a world of its own, so the master and work copy of one cannot influence the
    // next.
    TestWorld world;
    world.writeFile(kMasterArchive, fileOf(master));
    world.writeFile(kWorkCopy, c.work);
    auto work = openArchiveFile(world.files, kWorkCopy);
    // The scan that writes nothing is used here, so the work copy without a marker is still
    // without one when it is compared.
    const int members = scanMembers(*work, nullptr);
    EXPECT_EQ(members, c.members) << c.what;
    WorkCopyComparison got = compareWithMaster(world.files, *work, members);
    EXPECT_TRUE(got.masterExists) << c.what;
    EXPECT_EQ(got.masterMembers, 5) << c.what;
    EXPECT_EQ(got.differing, c.differing) << c.what;
    EXPECT_EQ(got.master, signatureOf(fileOf(master))) << c.what;
    // The members' signature covers members * 71 bytes and leaves the marker out, so adding or
    // rewriting a marker does not make the work copy look changed.
    EXPECT_EQ(got.members,
              signatureOf(std::string_view(c.work).substr(0, members * 71)))
        << c.what;
  }
  // No master: every member would be new to it.
  TestWorld world;
  world.writeFile(kWorkCopy, fileOf(changed));
  auto work = openArchiveFile(world.files, kWorkCopy);
  WorkCopyComparison got = compareWithMaster(world.files, *work, 5);
  EXPECT_FALSE(got.masterExists);
  EXPECT_EQ(got.differing, 5);
  // Comparing must not create the master it fails to find, or an empty file would afterwards pass
  // for an archive.
  EXPECT_FALSE(world.fileExists(kMasterArchive));
}

// Longer than one block of the streamed scans, with the difference in the
// second block and a master whose members end at a marker there.
TEST_F(ArchiveFilesTest, TheComparisonRunsOverManyBlocks) {
  std::vector<std::string> master = numberedMembers(9000, "SOCIO");
  std::vector<std::string> work = master;
  // Index 5000 is record 5001, before the master's marker, so it is counted by itself. The change
  // to record 9000 falls in the range that differs anyway and adds nothing to the total.
  work[5000].replace(60, 4, "2001");
  work[8999].replace(60, 4, "2002");
  // The marker becomes record 8501 and pushes the later members on by one. It goes in after the
  // work copy was taken from the list, so records 8501 to 9000 of the two disagree: 500 of them.
  master.insert(master.begin() + 8500, endMarkerRecord());
  w.writeFile(kMasterArchive, fileOf(master));
  w.writeFile(kWorkCopy, fileOf(work) + endMarkerRecord());
  auto file = openArchiveFile(w.files, kWorkCopy);
  WorkCopyComparison got = compareWithMaster(w.files, *file, 9000);
  EXPECT_EQ(got.masterMembers, 8500);
  // Record 5001, and the records from 8501 on (shifted by the marker).
  EXPECT_EQ(got.differing, 1 + 500);
}

TEST_F(ArchiveFilesTest, TheWorkCopysOriginIsKeptBesideIt) {
  EXPECT_FALSE(readWorkCopyOrigin(w.files).has_value());
  const WorkCopyOrigin origin{signatureOf("abc"), signatureOf("")};
  ASSERT_TRUE(writeWorkCopyOrigin(w.files, origin));
  EXPECT_EQ(readWorkCopyOrigin(w.files), origin);
  // The text is one line: size and checksum of the master, then size and checksum of the members,
  // with each checksum in 16 hexadecimal digits.
  EXPECT_EQ(w.fileBytes(kWorkCopyOrigin),
            "3 e71fa2190541574b 0 cbf29ce484222325\r\n");
  // Nothing half written may pass for an origin: the list has an empty file, one with a field
  // missing, one without numbers, and one complete but for its CR LF.
  for (const char* damaged : {"", "3 e71fa2190541574b 0\r\n", "x y z w\r\n",
                              "3 e71fa2190541574b 0 cbf29ce484222325"}) {
    w.writeFile(kWorkCopyOrigin, damaged);
    EXPECT_FALSE(readWorkCopyOrigin(w.files).has_value()) << damaged;
  }
  forgetWorkCopyOrigin(w.files);
  EXPECT_FALSE(w.fileExists(kWorkCopyOrigin));
}

// Each new backup moves the older ones one name on and drops the oldest; a
// missing generation is filled before anything is dropped.
TEST_F(ArchiveFilesTest, BackupsKeepTheLastThreeGenerations) {
  struct Step {
    const char* bytes;
    std::vector<const char*> expected;  // .bak, .ba2, .ba3 ("" none)
  };
  // The steps build on each other in one directory. "quattro" is the first to drop something:
  // "uno" would need a fourth name.
  const Step steps[] = {
      {"uno", {"uno", "", ""}},
      {"due", {"due", "uno", ""}},
      {"tre", {"tre", "due", "uno"}},
      {"quattro", {"quattro", "tre", "due"}},
      {"cinque", {"cinque", "quattro", "tre"}},
      // The same bytes again (a save refused after its backup, tried once
      // more): the generations stay where they are.
      {"cinque", {"cinque", "quattro", "tre"}},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(keepBackup(w.files, kMasterBackups, step.bytes)) << step.bytes;
    for (int g = 0; g < 3; ++g) {
      EXPECT_EQ(w.fileBytes(kMasterBackups[g]), step.expected[g])
          << step.bytes << " " << kMasterBackups[g];
      // An expected text that starts with the terminating zero is empty and stands for no file.
      // The bytes alone could not tell a missing generation from an empty one.
      EXPECT_EQ(w.fileExists(kMasterBackups[g]), *step.expected[g] != 0);
    }
  }
  // A newest generation lost (a backup that could not be written): the next
  // one fills its place, the older ones stay.
  w.faults.failWritesTo("dmgioc.bak", platform::FileError::kNoSpace);
  // The older generations move on before the new bytes are written. The failure therefore leaves
  // the first name free, with "cinque" already under the second, "quattro" under the third and
  // "tre" gone.
  EXPECT_FALSE(keepBackup(w.files, kMasterBackups, "sei"));
  w.faults.clear();
  EXPECT_FALSE(w.fileExists("dmgioc.bak"));
  EXPECT_EQ(w.fileBytes("dmgioc.ba2"), "cinque");
  EXPECT_EQ(w.fileBytes("dmgioc.ba3"), "quattro");
  // The first name is missing, so the move stops at once and "sette" fills the hole; a full move
  // would have cost "quattro".
  ASSERT_TRUE(keepBackup(w.files, kMasterBackups, "sette"));
  EXPECT_EQ(w.fileBytes("dmgioc.bak"), "sette");
  EXPECT_EQ(w.fileBytes("dmgioc.ba2"), "cinque");
  EXPECT_EQ(w.fileBytes("dmgioc.ba3"), "quattro");
  // The work copy's generations are apart from the master's.
  ASSERT_TRUE(keepBackup(w.files, kWorkCopyBackups, "lavoro"));
  EXPECT_EQ(w.fileBytes("dmgioc.lbk"), "lavoro");
  EXPECT_EQ(w.fileBytes("dmgioc.bak"), "sette");
}

TEST_F(ArchiveFilesTest, ARebuildThatChangesNothingWritesNothing) {
  const std::vector<std::string> master = numberedMembers(6, "SOCIO");
  w.writeFile(kMasterArchive, fileOf(master));
  // The work copy holds the master's first three records and the rebuild leaves records 4 to 6
  // alone, so there is nothing to change although the files have different lengths.
  w.writeFile(kWorkCopy,
              fileOf({master[0], master[1], master[2]}) + endMarkerRecord());
  auto file = openArchiveFile(w.files, kWorkCopy);
  RebuildResult result = rebuildNationalArchive(w.files, *file, 0);
  EXPECT_TRUE(result.unchanged);
  EXPECT_FALSE(result.written);
  EXPECT_FALSE(w.fileExists(kMasterBackups[0]));
  EXPECT_EQ(w.fileBytes(kMasterArchive), fileOf(master));
  // The two are in step: the origin says so.
  EXPECT_EQ(
      readWorkCopyOrigin(w.files),
      (WorkCopyOrigin{signatureOf(fileOf(master)),
                      signatureOf(fileOf({master[0], master[1], master[2]}))}));
}

TEST_F(ArchiveFilesTest, TheArchiveCopyReadsOnlyTheWorkingDirectory) {
  // The installation's data directory holds the sample archive: none of it
  // is taken for a file missing here.
  ASSERT_TRUE(w.files.findTable("dmcono.db").has_value());
  const std::string old = fileOf(numberedMembers(4, "ARBITRO"));
  w.writeFile("dmcono.lav", old);
  EXPECT_EQ(copyArchiveFile(w.files, "dmcono.db", "dmcono.lav"),
            CopyOutcome::kSourceMissing);
  EXPECT_EQ(w.fileBytes("dmcono.lav"), old);
  // Here the target does not exist either, and the failed copy must not leave an empty one behind.
  EXPECT_EQ(copyArchiveFile(w.files, "dmelon.db", "dmelon.lav"),
            CopyOutcome::kSourceMissing);
  EXPECT_FALSE(w.fileExists("dmelon.lav"));

  // The file is written in capitals and asked for in small letters: the copy must find it whatever
  // the case of its name.
  w.writeFile("DMCONO.DB", fileOf(numberedMembers(2, "NUOVO")) + "\x1a");
  EXPECT_EQ(copyArchiveFile(w.files, "dmcono.db", "dmcono.lav"),
            CopyOutcome::kCopied);
  // A whole-file copy keeps the end-of-text byte, unlike the record-by-record refresh, which skips
  // it.
  EXPECT_EQ(w.fileBytes("dmcono.lav"),
            fileOf(numberedMembers(2, "NUOVO")) + "\x1a");

  const std::string before = w.fileBytes("dmcono.lav");
  // The source is there this time and only the write of the target fails, so the outcome must
  // differ from a missing source and the old target must stay whole.
  w.faults.failWritesTo("dmcono.lav", platform::FileError::kAccessRefused);
  EXPECT_EQ(copyArchiveFile(w.files, "dmcono.db", "dmcono.lav"),
            CopyOutcome::kWriteFailed);
  EXPECT_EQ(w.files.lastError(), platform::FileError::kAccessRefused);
  EXPECT_EQ(w.fileBytes("dmcono.lav"), before);
  w.faults.clear();
  EXPECT_EQ(missingSourceText("dmgioc.db", "dmgioc.naz"),
            "* FILE dmgioc.db MANCANTE: dmgioc.naz NON AGGIORNATO *");
}

TEST_F(ArchiveFilesTest, RebuildWithoutMarkerUsesTheCountInHand) {
  const std::vector<std::string> work = numberedMembers(6, "NUOVO");
  w.writeFile(kWorkCopy, fileOf(work));
  auto file = openArchiveFile(w.files, kWorkCopy);
  // The work copy has six records but no marker, so the 4 handed in is used and records 5 and 6
  // are not taken.
  RebuildResult result = rebuildNationalArchive(w.files, *file, 4);
  EXPECT_EQ(result.memberCount, 4);
  // "dmgioc.naz" did not exist: it now holds the four members.
  EXPECT_EQ(w.fileBytes(kMasterArchive),
            fileOf({work.begin(), work.begin() + 4}));
}

TEST_F(ArchiveFilesTest, RefreshCopiesEveryMemberAndSkipsTheEndOfTextMark) {
  const std::vector<std::string> src = numberedMembers(4, "FONTE");
  w.writeFile("dmcono.db", fileOf(src) + "\x1a");
  EXPECT_EQ(openCopyPair(w.files, "dmcono.db", "dmcono.naz"),
            CopyOutcome::kCopied);
  EXPECT_EQ(w.fileBytes("dmcono.naz"), fileOf(src));
}

TEST_F(ArchiveFilesTest, RefreshCopiesByRecordNumber) {
  // The source's line ends are replaced by CR LF; a record beginning with
  // the end-of-text mark leaves the target's record as it was; the target's
  // records beyond the source stay.
  std::string damaged = member("ROTTO", "5");
  // Only the first byte decides: the rest of this record still holds data, yet the whole record is
  // passed over.
  damaged[0] = '\x1a';
  std::string lf = member("SOLOLF", "6");
  // Offsets 69 and 70 are the two line-end bytes; the 69 data bytes before them are left as they
  // were.
  lf.replace(69, 2, "\n\n");
  w.writeFile("dmelon.db", fileOf({member("UNO", "1"), damaged, lf}));
  const std::vector<std::string> old = numberedMembers(5, "VECCHIO");
  w.writeFile("dmelon.naz", fileOf(old));

  openCopyPair(w.files, "dmelon.db", "dmelon.naz");
  // Record 1 comes from the source, 2 stays because its source record is marked, 3 comes from the
  // source with CR LF restored, and 4 and 5 lie beyond the source's three records.
  EXPECT_EQ(w.fileBytes("dmelon.naz"),
            fileOf({member("UNO", "1"), old[1], member("SOLOLF", "6"), old[3],
                    old[4]}));
}

TEST_F(ArchiveFilesTest, RefreshTakesAnIncompleteLastRecordThatHoldsData) {
  // In the second case 30 bytes are left: surname, first name and the "C." that begins the club.
  // They are filled with 39 blanks to 69 before CR LF is added.
  struct Case {
    const char* what;
    std::string tail;
    std::string expected;  // the target's record 2, "" for none
  } cases[] = {
      {"line end missing", member("ULTIMO", "2").substr(0, 69),
       member("ULTIMO", "2")},
      {"cut short", member("ULTIMO", "2").substr(0, 30),
       platform::padRight(member("ULTIMO", "2").substr(0, 30), 69) + "\r\n"},
      {"only a line end", "\r\n", ""},
      {"end-of-text mark", "\x1a\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Target records beyond the source are kept, so a record 2 written by an earlier case would
    // survive into those that expect none.
    w.files.del("dmtess.naz");
    w.writeFile("dmtess.db", member("PRIMO", "1") + c.tail);
    openCopyPair(w.files, "dmtess.db", "dmtess.naz");
    EXPECT_EQ(w.fileBytes("dmtess.naz"), member("PRIMO", "1") + c.expected);
  }
}

TEST_F(ArchiveFilesTest, RefreshWithAMissingSourceLeavesTheTargetAsItWas) {
  // No data directory: the shipped sources must not stand in for the
  // missing ones.
  platform::WorkDir work(w.faultyFiles, w.dir, {});
  w.writeFile("dmgioc.naz", fileOf(numberedMembers(3, "BUONO")));
  w.writeFile("dmcono.db", fileOf(numberedMembers(2, "NUOVO")));
  std::vector<CopyOutcome> outcomes = updateNationalFromDb(work);
  // One outcome per pair, in refresh order: the missing source of the first pair does not keep the
  // second, the one source present, from being copied.
  EXPECT_EQ(outcomes,
            (std::vector<CopyOutcome>{
                CopyOutcome::kSourceMissing, CopyOutcome::kCopied,
                CopyOutcome::kSourceMissing, CopyOutcome::kSourceMissing,
                CopyOutcome::kSourceMissing, CopyOutcome::kSourceMissing}));
  EXPECT_EQ(w.fileBytes("dmgioc.naz"), fileOf(numberedMembers(3, "BUONO")));
  EXPECT_EQ(w.fileBytes("dmcono.naz"), fileOf(numberedMembers(2, "NUOVO")));
  // No target is made empty for a source that is not there.
  EXPECT_FALSE(w.fileExists("dmtess.naz"));
  EXPECT_FALSE(w.fileExists("dmelon.naz"));
}

// Two directories beside each other on the disk, as an installation has
// them.
TEST_F(ArchiveFilesTest, RefreshNeverTakesTheSourceFromTheDataDirectory) {
  // This world lies on the real disk, because the test needs two directories that both exist
  // there: one to work in and one as the data directory.
  TestWorld disk{platform::testing::kDisk};
  std::filesystem::create_directory(disk.dir / "lavoro");
  std::filesystem::create_directory(disk.dir / "tabelle");
  platform::WorkDir work(disk.dir / "lavoro", disk.dir / "tabelle");
  platform::WorkDir tables(disk.dir / "tabelle", {});
  // The source is put into the data directory, through a WorkDir opened on it, so the refusals
  // below come from where the file lies and not from its absence.
  ASSERT_TRUE(
      tables.writeFileAtomic("DMPROV.DB", fileOf(numberedMembers(2, "CLUB"))));
  const std::string mine = fileOf(numberedMembers(5, "MIO"));
  ASSERT_TRUE(work.writeFileAtomic("dmprov.naz", mine));
  EXPECT_EQ(openCopyPair(work, "dmprov.db", "dmprov.naz"),
            CopyOutcome::kSourceMissing);
  EXPECT_EQ(work.readFile("dmprov.naz").value_or(""), mine);
  EXPECT_EQ(openCopyPair(work, "dmprov.db", "dmcate.naz"),
            CopyOutcome::kSourceMissing);
  EXPECT_FALSE(work.exists("dmcate.naz"));
}

TEST_F(ArchiveFilesTest, SearchesReadToTheEndOfTheFile) {
  std::vector<std::string> records;
  for (int i = 1; i <= 10500; ++i) {
    // Cards run from 1 to 900 and repeat every 900 records. Card 17 needs i % 900 = 16, so it is
    // held by records 16, 916 and so on.
    records.push_back(member("SOCIO", std::to_string(i % 900 + 1)));
  }
  records.push_back(member("ROSSI", "9998"));
  records.push_back(member("Rosa", "9997"));
  records.push_back(member("ROSA", "9996"));
  w.writeFile(kMasterArchive, fileOf(records));
  auto file = openArchiveFile(w.files, kMasterArchive);
  ArchiveImage image = ArchiveImage::load(w.files, kMasterArchive);

  EXPECT_EQ(findByCard(*file, 9998), 10501);
  EXPECT_EQ(findByCard(image, 9998), 10501);
  EXPECT_EQ(findByCard(*file, 17), 16);
  // Starting at 17 steps past the match in record 16, and the next one is 16 + 900 = 916. A caller
  // goes on searching this way, from the record after the last hit.
  EXPECT_EQ(findByCard(*file, 17, 17), 916);
  EXPECT_EQ(findByCard(*file, 0), 0);  // blank and past-the-end cards
  // Four bytes hold at most 9999, so a five-digit card cannot match, and the search must end at
  // the last record with 0.
  EXPECT_EQ(findByCard(image, 10000), 0);

  EXPECT_EQ(findBySurnamePrefix(*file, "ROS"), 10501);
  // The search starts at "Rosa", which does not match because letter case counts, and goes on to
  // "ROSA" in record 10503.
  EXPECT_EQ(findBySurnamePrefix(*file, "ROS", 10502), 10503);
  EXPECT_EQ(findBySurnamePrefix(image, "Ros"), 10502);
  EXPECT_EQ(findBySurnamePrefix(image, "ROSSA"), 0);
  EXPECT_EQ(findBySurnamePrefix(image, ""), 0);
}

TEST_F(ArchiveFilesTest, ImageReplacesARecordAndSavesSafely) {
  w.writeFile(kMasterArchive, fileOf(numberedMembers(3, "SOCIO")) + "\x1a");
  ArchiveImage image = ArchiveImage::load(w.files, kMasterArchive);
  EXPECT_EQ(image.recordCount(), 3);
  EXPECT_EQ(image.tail(), "\x1a");
  // Past the whole records: the bytes the file has, then NULs.
  EXPECT_EQ(image.record(4), "\x1a" + std::string(70, '\0'));
  EXPECT_EQ(image.record(5), std::string(71, '\0'));
  // This changes the image in memory; the file keeps its old bytes until save replaces it. The
  // end-of-text byte behind record 3 has to come through both steps.
  image.setRecord(2, withRating(image.record(2), "2001"));
  ASSERT_TRUE(image.save(w.files, kMasterArchive));

  std::vector<std::string> expected = numberedMembers(3, "SOCIO");
  expected[1].replace(60, 4, "2001");
  EXPECT_EQ(w.fileBytes(kMasterArchive), fileOf(expected) + "\x1a");
}

}  // namespace
}  // namespace archive_files
