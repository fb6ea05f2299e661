#include "tournament_files/group_rebuild.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/tournament_files.h"

namespace tournament_files {
namespace {

using platform::padRight;
using platform::spaces;

// Slot 3 built with 5 players (odd, B = 3), Swiss, 5 rounds, at `round`.
std::string builtRecord(char round) {
  return padRight("TNAZI  51S", 26) + padRight("NAZIONALI", 26) + spaces(8) +
         "5" + std::string(1, round) + " \r\n";
}

// A round file of 5 players: round 1's boards 1-2, 3-4 and the bye 5-6 with
// the results given; the other records blank with "-".
std::string roundFile(char header, char r1, char r2, char bye) {
  std::string file = "      " + std::string(1, header) + "\r\n" + "  1  2" +
                     r1 + "\r\n" + "  3  4" + r2 + "\r\n" + "  5  6" + bye +
                     "\r\n";
  for (int k = 5; k <= 36; ++k) file += "      -\r\n";
  return file;
}

TEST(GroupRebuildFileTest, AnImageReadsBackOnlyWhole) {
  const GroupImage image{3, builtRecord('1'), "players\r\n",
                         roundFile('-', '-', '-', '-')};
  const std::string bytes = encodeGroupImage(image);
  const auto back = decodeGroupImage(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->slot, 3);
  EXPECT_EQ(back->categoryRecord, image.categoryRecord);
  EXPECT_EQ(back->playerFile, image.playerFile);
  EXPECT_EQ(back->roundFile, image.roundFile);
  // Cut short, grown, another slot, a free slot: not an image.
  EXPECT_FALSE(decodeGroupImage(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(decodeGroupImage(bytes + "x"));
  EXPECT_FALSE(decodeGroupImage("12" + bytes.substr(2)));
  std::string free = bytes;
  free[20] = '-';
  EXPECT_FALSE(decodeGroupImage(free));
  EXPECT_FALSE(decodeGroupImage(""));
  EXPECT_EQ(oldGroupFileName("TNAZI", ".AB "), "VNAZI.AB");
  EXPECT_EQ(groupRebuildFileName(".AB1"), "NUOVOGR.AB1");
}

// The opening of "DATI" finishes a rebuild file found there, and leaves a
// file that is not a whole image alone.
TEST(GroupRebuildFileTest, TheOpeningOfTheDataFileFinishesARebuild) {
  platform::testing::TestWorld w{"CALMIRET"};
  w.writeRecord("DATI.AB", 65, 4, padRight("-NAZI", 26) + spaces(37) + "\r\n");
  const GroupImage image{3, builtRecord('1'), "players\r\n",
                         roundFile('-', '-', '-', '-')};
  w.writeFile("NUOVOGR.AB", encodeGroupImage(image));
  {
    TournamentFiles tf(w.platform.files);
    tf.chooseTournament(".AB ");
    ASSERT_TRUE(tf.openDataFile());
  }
  EXPECT_EQ(w.record("DATI.AB", 65, 4), image.categoryRecord);
  EXPECT_EQ(w.fileBytes("TNAZI.AB"), image.playerFile);
  EXPECT_EQ(w.fileBytes("TNAZISCA.AB"), image.roundFile);
  EXPECT_FALSE(w.fileExists("NUOVOGR.AB"));

  w.writeFile("NUOVOGR.AB", "not a group");
  {
    TournamentFiles tf(w.platform.files);
    tf.chooseTournament(".AB ");
    ASSERT_TRUE(tf.openDataFile());
  }
  EXPECT_EQ(w.fileBytes("NUOVOGR.AB"), "not a group");
  EXPECT_EQ(w.fileBytes("TNAZI.AB"), image.playerFile);
}

// Under way: a game's result in the current round, a round closed, a round
// past the first. The bye board's preset result and a free slot are not.
TEST(GroupRebuildFileTest, HowFarAGroupHasGone) {
  struct Case {
    const char* name;
    std::string record;
    std::string rounds;
    bool built;
    int results;
    bool underWay;
  } const cases[] = {
      {"fresh", builtRecord('1'), roundFile('-', '-', '-', '-'), true, 0,
       false},
      {"bye preset", builtRecord('1'), roundFile('-', '-', '-', '1'), true, 0,
       false},
      {"two results", builtRecord('1'), roundFile('-', '1', 'X', '1'), true, 2,
       true},
      {"round 1 closed", builtRecord('1'), roundFile('E', '1', 'X', '1'), true,
       2, true},
      {"round 3", builtRecord('3'), roundFile('E', '1', 'X', '1'), true, 0,
       true},
      {"free slot", padRight("-NAZI", 26) + spaces(37) + "\r\n",
       roundFile('-', '1', '1', '1'), false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto progress = groupProgress({3, c.record, "", c.rounds});
    ASSERT_EQ(progress.has_value(), c.built);
    if (!progress) continue;
    EXPECT_EQ(progress->results, c.results);
    EXPECT_EQ(progress->underWay(), c.underWay);
  }
}

}  // namespace
}  // namespace tournament_files
