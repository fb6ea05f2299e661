/*
 * Checks the sample archive from three sides: the generator's bytes against the copies in data/,
 * the fields of the records against the layout constants, and the order of the records in the
 * files. recordsOf cuts a file into records, and bytesAt and numberAt pick fields out of them.
 * Only the surname test looks at the member list itself; the others work on file bytes, as a
 * reading program would.
 */
#include "tools/sample_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "tournament_files/archive_format.h"

namespace tools {
namespace {

using namespace tournament_files::archive_record;

// A remainder shorter than a record is dropped without notice, so the whole-record test checks the
// file size separately.
std::vector<std::string> recordsOf(const std::string& bytes) {
  std::vector<std::string> out;
  for (size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength)
    out.push_back(bytes.substr(at, kRecordLength));
  return out;
}

// Expects a whole record: substr throws when the offset lies beyond the end.
std::string bytesAt(const std::string& r, int offset, int width) {
  return r.substr(offset, width);
}

int numberAt(const std::string& r, int offset, int width) {
  return platform::intOf(bytesAt(r, offset, width));
}

// Runs the generator anew on every call and keys the files by name, so that a test can pick one
// out.
std::map<std::string, std::string> generated() {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : sampleArchiveFiles()) files[name] = bytes;
  return files;
}

TEST(SampleArchiveTest, ShippedFilesAreWhatTheGeneratorMakes) {
  platform::WorkDir shipped(std::string(SORVENTI_SOURCE_DIR) + "/data", {});
  for (const auto& [name, bytes] : sampleArchiveFiles()) {
    SCOPED_TRACE(name);
    std::optional<std::string> file = shipped.readFile(name);
    // Has to stop the test, because the next check dereferences the file.
    ASSERT_TRUE(file.has_value()) << "run tools/sample_archive data";
    // Comparing inside EXPECT_TRUE keeps a failure message to the file name instead of printing
    // both files whole.
    EXPECT_TRUE(*file == bytes)
        << "data/" << name << " differs from the generator's";
  }
}

TEST(SampleArchiveTest, EveryFileHoldsTheSameMembersInWholeRecords) {
  const std::map<std::string, std::string> files = generated();
  for (std::string_view name :
       {"dmgioc.db", "dmcono.db", "dmtess.db", "dmprov.db", "dmcate.db",
        "dmelon.db", "dmgioc.naz", "dmcono.naz", "dmtess.naz", "dmprov.naz",
        "dmcate.naz", "dmelon.naz", "dmcirc.naz"}) {
    ASSERT_TRUE(files.count(std::string(name))) << name;
  }
  // A multiset counts repeats, so a file that holds one member twice and lacks another does not
  // pass. dmgioc.db serves as the reference for the other files.
  std::multiset<std::string> members;
  for (const std::string& r : recordsOf(files.at("dmgioc.db")))
    members.insert(r);
  EXPECT_GE(members.size(), 55u);
  EXPECT_LE(members.size(), 65u);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(bytes.size() % kRecordLength, 0u);
    std::vector<std::string> records = recordsOf(bytes);
    EXPECT_EQ(std::multiset<std::string>(records.begin(), records.end()),
              members);
  }
}

TEST(SampleArchiveTest, RecordsAreLaidOutAsTheArchiveProgramWritesThem) {
  std::set<int> cards;
  std::set<int> codes;
  std::map<int, int> ratings;
  // One file is enough here, since the test above compares the records of all the others with it.
  // recordsOf returns copies, so the loop does not depend on the temporary map.
  for (const std::string& r : recordsOf(generated().at("dmgioc.db"))) {
    SCOPED_TRACE(r);
    EXPECT_EQ(bytesAt(r, kLineEndOffset, kLineEndWidth), kLineEnd);
    // The edited widths leave the last byte of each text field blank.
    EXPECT_EQ(r[kSurnameOffset + kWorkSurnameWidth], ' ');
    EXPECT_EQ(r[kFirstNameOffset + kWorkNameWidth], ' ');
    EXPECT_EQ(r[kClubOffset + kWorkClubWidth], ' ');
    EXPECT_NE(r[kSurnameOffset], ' ');
    // A member starting like the end marker could not be told from it by the surname.
    EXPECT_FALSE(r.starts_with(kEndMarkerSurname));
    // Card: 4 digits right-justified, then a blank; rating right-justified.
    int card = numberAt(r, kCardOffset, kWorkCardWidth);
    // Editing the number again and comparing the bytes checks its position as well as its value:
    // card 120 must stand as a blank, 120 and another blank.
    EXPECT_EQ(bytesAt(r, kCardOffset, kCardWidth),
              platform::intField(card, kWorkCardWidth) + " ");
    EXPECT_GT(card, 0);
    // The insertion reports false when the card is already in the set.
    EXPECT_TRUE(cards.insert(card).second) << "card " << card << " twice";
    int rating = numberAt(r, kRatingOffset, kRatingWidth);
    EXPECT_EQ(bytesAt(r, kRatingOffset, kRatingWidth),
              platform::intField(rating, kRatingWidth));
    ++ratings[rating];
    // Code 0-6 and the short code that belongs to it.
    char code = r[kCategoryCodeOffset];
    // Must stop the test on a bad code, because the digit is used as an index into kShortCodes
    // below.
    ASSERT_TRUE(code >= '0' && code <= '6');
    codes.insert(code - '0');
    EXPECT_EQ(bytesAt(r, kShortCodeOffset, kShortCodeWidth),
              kShortCodes[code - '0']);
  }
  EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(std::any_of(ratings.begin(), ratings.end(), [](const auto& e) {
    return e.second > 1;
  })) << "no two members share a rating";
  // Without a card below 1000 the blank padding on the left would go untested.
  EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](int c) {
    return c < 1000;
  })) << "no card shorter than 4 digits";
}

TEST(SampleArchiveTest, SurnamesShareTheirFirstLetters) {
  // Sets hold distinct surnames, so the two ROSSANDRI members count once under ROS.
  std::map<std::string, std::set<std::string>> byPrefix;
  for (const SampleMember& m : sampleMembers())
    byPrefix[m.surname.substr(0, 3)].insert(m.surname);
  EXPECT_GE(byPrefix["ROS"].size(), 3u);
  EXPECT_GE(byPrefix["MAR"].size(), 3u);
  // One surname carried by two members, told apart by the first name.
  std::map<std::string, int> surnames;
  for (const SampleMember& m : sampleMembers()) ++surnames[m.surname];
  EXPECT_TRUE(std::any_of(surnames.begin(), surnames.end(),
                          [](const auto& e) { return e.second > 1; }));
}

TEST(SampleArchiveTest, EachFileIsInItsOrder) {
  const std::map<std::string, std::string> files = generated();
  // Equal keys count as sorted, so files ordered by club, category or rating are checked on that
  // leading key only, not on the surname order within it. An unknown file name makes at() throw,
  // which fails the test.
  auto sortedBy = [&](const std::string& name, auto key) {
    std::vector<std::string> records = recordsOf(files.at(name));
    return std::is_sorted(records.begin(), records.end(),
                          [&](const std::string& a, const std::string& b) {
                            return key(a) < key(b);
                          });
  };
  // Surname then first name, byte by byte as the surname search reads them.
  auto byName = [](const std::string& r) { return r.substr(0, 28); };
  auto byCard = [](const std::string& r) {
    return numberAt(r, kCardOffset, kWorkCardWidth);
  };
  auto byClub = [](const std::string& r) {
    return r.substr(kClubOffset, kClubWidth);
  };
  auto byCode = [](const std::string& r) { return r[kCategoryCodeOffset]; };
  // The minus sign turns highest first into ascending order: -2385 comes before -2310.
  auto byRatingDown = [](const std::string& r) {
    return -numberAt(r, kRatingOffset, kRatingWidth);
  };
  // Not every .naz file is listed here; the loop at the end compares the refreshed files with
  // their sources.
  EXPECT_TRUE(sortedBy("dmcono.db", byName));
  EXPECT_TRUE(sortedBy("dmcono.naz", byName));
  EXPECT_TRUE(sortedBy("dmgioc.db", byCard));
  EXPECT_TRUE(sortedBy("dmgioc.naz", byCard));
  EXPECT_TRUE(sortedBy("dmtess.db", byCard));
  EXPECT_TRUE(sortedBy("dmprov.db", byClub));
  EXPECT_TRUE(sortedBy("dmcirc.naz", byClub));
  EXPECT_TRUE(sortedBy("dmcate.db", byCode));
  EXPECT_TRUE(sortedBy("dmelon.db", byRatingDown));
  // The .naz files are what the refresh makes of their sources.
  for (const auto& [source, target] : kRefreshPairs) {
    EXPECT_EQ(files.at(std::string(target)), files.at(std::string(source)))
        << target;
  }
}

}  // namespace
}  // namespace tools
