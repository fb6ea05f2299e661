#include "tools/group_sizes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "tournament_files/group_size_format.h"

namespace tools {
namespace {

std::string shippedTable() {
  platform::WorkDir dir(SORVENTI_SOURCE_DIR "/data", "");
  auto bytes = dir.readFile(tournament_files::kGroupSizeTableName);
  EXPECT_TRUE(bytes.has_value()) << "data/DOVEZAR.ELO is missing";
  return bytes.value_or("");
}

// The three sizes of a record's slice as the set-up reads them: two digits
// at slice positions 1-2, 4-5 and 7-8.
std::array<int, 3> readSizes(const std::string& record, int rounds) {
  std::array<int, 3> sizes{};
  const int start = tournament_files::kGroupSizeRowOffset +
                    tournament_files::sliceStart(rounds) - 1;
  for (size_t k = 0; k < 3; ++k)
    sizes[k] = platform::intOf(record.substr(
        static_cast<size_t>(start + tournament_files::kSliceSizeOffsets[k]),
        2));
  return sizes;
}

TEST(GroupSizesTest, ShippedTableIsTheGeneratedOne) {
  EXPECT_EQ(shippedTable(), buildGroupSizeTable())
      << "data/DOVEZAR.ELO differs from what group_sizes makes; run "
         "build/tools/group_sizes data";
}

// Every record of the shipped table, read as the set-up reads it: 51 bytes
// with CR LF, and for 5 to 8 rounds three sizes adding up to m, no group
// larger than the one above it, two groups never more than one player
// apart, and no group too small for its rounds unless all play together.
TEST(GroupSizesTest, EveryRowProposesWholeEvenGroups) {
  const std::string table = shippedTable();
  const size_t length =
      static_cast<size_t>(tournament_files::kGroupSizeRecordLength);
  ASSERT_EQ(table.size(), length * tournament_files::kGroupSizeRows);
  for (int m = 1; m <= tournament_files::kGroupSizeRows; ++m) {
    const std::string record = table.substr((m - 1) * length, length);
    ASSERT_EQ(record.substr(length - 2), "\r\n") << m;
    EXPECT_EQ(platform::intOf(record.substr(0, 3)), m);
    for (int rounds = 5; rounds <= 8; ++rounds) {
      SCOPED_TRACE("m " + std::to_string(m) + ", rounds " +
                   std::to_string(rounds));
      const std::array<int, 3> s = readSizes(record, rounds);
      EXPECT_EQ(s[0] + s[1] + s[2], m);
      EXPECT_GE(s[0], s[1]);
      EXPECT_GE(s[1], s[2]);
      int used = 0, smallest = m, largest = 0;
      for (int size : s) {
        if (size == 0) continue;
        ++used;
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
      }
      EXPECT_LE(largest - smallest, 1);
      EXPECT_LE(largest, 99);
      if (used > 1) {
        EXPECT_GE(smallest, fewestPlayersFor(rounds));
      }
      // No further group could have been made with enough players.
      if (used < 3) {
        EXPECT_LT(m, (used + 1) * fewestPlayersFor(rounds));
      }
    }
  }
}

TEST(GroupSizesTest, ProposalsForSomeTournaments) {
  struct Case {
    int m, rounds;
    std::array<int, 3> sizes;
  } const cases[] = {
      {1, 5, {1, 0, 0}},    {9, 5, {9, 0, 0}},     {19, 5, {19, 0, 0}},
      {20, 5, {10, 10, 0}}, {29, 5, {15, 14, 0}},  {31, 5, {11, 10, 10}},
      {24, 6, {12, 12, 0}}, {36, 6, {12, 12, 12}}, {200, 8, {67, 67, 66}},
      {47, 8, {24, 23, 0}}, {48, 8, {16, 16, 16}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(proposedSizes(c.m, c.rounds), c.sizes) << c.m << " " << c.rounds;
}

TEST(GroupSizesTest, RowLayoutUnderTheRoundsHeading) {
  // 36 players: 5 rounds 12 12 12, 6 rounds 12 12 12, 7 rounds 18 18 00,
  // 8 rounds 18 18 00, each slice under its "TURNI n".
  EXPECT_EQ(groupSizeRowFor(36),
            "   12 12 12   12 12 12   18 18 00   18 18 00  ");
}

}  // namespace
}  // namespace tools
