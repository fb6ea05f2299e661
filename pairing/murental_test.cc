#include "pairing/murental.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"

namespace pairing {
namespace {

using platform::intField;
using platform::testing::TestWorld;
namespace tf = tournament_files;

// One group as the set-up builds it: round 1 pairs 2b - 1 (white) with 2b on
// board b; an odd group's last board is n (white) against the bye n + 1.
struct Group {
  int slot;
  int n;
  int rounds;
  char system = 'M';
  char current = '1';
};

std::string prefixOf(int slot) {
  return "T" + std::string(tf::kCategoryCodes[static_cast<size_t>(slot)]);
}

int ratingOf(int id) { return 1400 + id; }

class MurentalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world().writeRecord("APPOGGIO", 92, 25,
                        tf::buildCurrentTournamentRecord(".AB"));
    for (int slot = 1; slot <= 11; ++slot)
      world().writeRecord("DATI.AB", 65, slot + 1,
                          tf::newCategorySlotRecord(slot));
  }

  void build(const Group& g) {
    bool odd = g.n % 2 == 1;
    int boards = g.n / 2 + (odd ? 1 : 0);
    std::string prefix = prefixOf(g.slot);
    std::string players = prefix + ".AB", rounds = prefix + "SCA.AB";
    for (int r = 1; r <= 9 * (boards + 1); ++r)
      world().writeRecord(rounds, 9, r, "      -\r\n");
    for (int b = 1; b <= boards; ++b) {
      int white = 2 * b - 1, black = 2 * b;
      world().writeRecord(rounds, 9, b + 1,
                          intField(white, 3) + intField(black, 3) + "-\r\n");
    }
    for (int id = 1; id <= g.n; ++id) {
      bool white = id % 2 == 1;
      int opponent = white ? id + 1 : id - 1;
      std::string tail = id == 1 ? intField(g.n, 3) + (odd ? "1" : "0") + " "
                                 : std::string(5, ' ');
      world().writeRecord(players, 64, id,
                          intField(id + 20, 3) + intField(opponent, 3) +
                              (white ? "B-" : "N-") + std::string(40, '0') +
                              (white ? "10100" : "01100") +
                              intField(ratingOf(id), 4) + tail + "\r\n");
    }
    world().writeRecord(
        "DATI.AB", 65, g.slot + 1,
        tf::buildCategoryRecord(tf::newCategorySlotRecord(g.slot), prefix, g.n,
                                odd ? '1' : '0', g.system,
                                static_cast<char>('0' + g.rounds), g.current));
  }

  // The files of the group after its first round was prepared with `kept`
  // boards, built record by record from the set-up's files.
  void expectPrepared(const Group& g, int kept) {
    bool odd = g.n % 2 == 1;
    int boards = g.n / 2 + (odd ? 1 : 0);
    std::string prefix = prefixOf(g.slot);
    std::string players = prefix + ".AB", rounds = prefix + "SCA.AB";
    std::string round_file = files_before.at(rounds);
    std::string player_file = files_before.at(players);
    round_file.replace(0, 7, "   " + intField(boards - kept, 3) + "M");
    for (int b = kept + 1; b <= boards; ++b)
      round_file.replace(static_cast<size_t>(9 * b), 7, "      =");
    for (int id = 2 * kept + 1; id <= g.n; ++id) {
      size_t at = static_cast<size_t>(64 * (id - 1));
      player_file.replace(at + 3, 5, intField(g.n + 1, 3) + "N0");
      player_file.replace(at + 48, 2, "10");
    }
    EXPECT_EQ(world().fileBytes(rounds), round_file) << rounds;
    EXPECT_EQ(world().fileBytes(players), player_file) << players;
  }

  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> out;
    for (const std::string& name : world().fileNames())
      out[name] = world().fileBytes(name);
    return out;
  }

  int run() {
    files_before = snapshot();
    return runMurental(world().platform);
  }

  // Each case of a table runs in a directory of its own.
  void freshWorld() {
    owned = std::make_unique<TestWorld>("MURENTAL");
    SetUp();
  }

  std::unique_ptr<TestWorld> owned = std::make_unique<TestWorld>("MURENTAL");
  TestWorld& world() const { return *owned; }
  std::map<std::string, std::string> files_before;
};

TEST_F(MurentalTest, NinePlayersFiveRounds) {
  build({1, 9, 5});
  world().console.print("something left by the round program");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(world().console.screenText().find("something"), std::string::npos);

  std::string rounds = world().fileBytes("TMAESSCA.AB");
  EXPECT_EQ(rounds.substr(0, 6 * 9),
            "     3M\r\n"
            "  1  2-\r\n"
            "  3  4-\r\n"
            "      =\r\n"
            "      =\r\n"
            "      =\r\n");
  EXPECT_EQ(rounds.substr(6 * 9), files_before["TMAESSCA.AB"].substr(6 * 9));
  const std::string zeros(40, '0');
  std::vector<std::string> expected = {
      " 21  2B-" + zeros + "101001401  91 \r\n",
      " 22  1N-" + zeros + "011001402     \r\n",
      " 23  4B-" + zeros + "101001403     \r\n",
      " 24  3N-" + zeros + "011001404     \r\n",
      " 25 10N0" + zeros + "101001405     \r\n",
      " 26 10N0" + zeros + "101001406     \r\n",
      " 27 10N0" + zeros + "101001407     \r\n",
      " 28 10N0" + zeros + "101001408     \r\n",
      " 29 10N0" + zeros + "101001409     \r\n",
  };
  for (int id = 1; id <= 9; ++id)
    EXPECT_EQ(world().record("TMAES.AB", 64, id), expected[id - 1]) << id;
  EXPECT_EQ(world().fileBytes("TMAES.AB").size(), 9u * 64u);
}

TEST_F(MurentalTest, KeptBoardsByGroupSizeAndRounds) {
  struct Case {
    int n, rounds, kept;
  } cases[] = {
      {3, 3, 1},  // board 1 plays, the bye board's player rests
      {9, 5, 2}, {9, 9, 4}, {11, 7, 3},
      {9, 4, 1},  // an even rounds digit keeps the whole part of 3 / 2
      {9, 6, 2}, {3, 9, 1},  // never the bye board: K stays at B - 1
      {5, 1, 0},             // a rounds digit below 3 rests everyone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n=" + std::to_string(c.n) + " R=" + std::to_string(c.rounds));
    freshWorld();
    build({3, c.n, c.rounds});
    EXPECT_EQ(run(), 0);
    expectPrepared({3, c.n, c.rounds}, c.kept);
  }
}

TEST_F(MurentalTest, OnlyUnpreparedMixedGroupsAtRoundOneAreTouched) {
  build({1, 9, 5, 'S'});       // Swiss: never treated
  build({2, 7, 5});            // prepared below
  build({4, 5, 3});            // already marked "M"
  build({6, 7, 3});            // round 1 already closed
  build({7, 9, 5, 'M', '2'});  // current round is not 1
  build({11, 5, 5});           // last slot: prepared like the others
  world().writeRecord("TREGGSCA.AB", 9, 1, "     1M\r\n");
  world().writeRecord("TASSOSCA.AB", 9, 1, "100  3E\r\n");
  for (int b = 1; b <= 5; ++b)  // round 2 of the group at round 2 is paired
    world().writeRecord("T1SERSCA.AB", 9, 7 + b,
                        intField(b, 3) + intField(11 - b, 3) + "-\r\n");
  EXPECT_EQ(run(), 0);
  expectPrepared({2, 7, 5}, 2);
  expectPrepared({11, 5, 5}, 2);
  std::map<std::string, std::string> after = snapshot();
  for (std::string name :
       {"TMAES.AB", "TMAESSCA.AB", "TREGG.AB", "TREGGSCA.AB", "TASSO.AB",
        "TASSOSCA.AB", "T1SER.AB", "T1SERSCA.AB", "DATI.AB", "APPOGGIO"})
    EXPECT_EQ(after[name], files_before[name]) << name;
  EXPECT_EQ(after.size(), files_before.size());

  // A second run changes nothing.
  files_before = after;
  EXPECT_EQ(runMurental(world().platform), 0);
  EXPECT_EQ(snapshot(), after);
}

TEST_F(MurentalTest, NothingWrittenWithoutATournamentOrAMixedGroup) {
  build({1, 9, 5, 'S'});
  build({6, 8, 7, 'I'});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(snapshot(), files_before);

  for (std::string record25 : {std::string(92, ' '), std::string(92, '\0'),
                               tf::buildCurrentTournamentRecord(".A*")}) {
    build({2, 9, 5});
    world().writeRecord("APPOGGIO", 92, 25, record25);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(snapshot(), files_before);
  }
}

TEST_F(MurentalTest, DamagedFirstRoundLeavesTheGroupUnmarked) {
  // Each damaged board is written over board 2 of a group of 9.
  const std::string boards[] = {
      "     4-\r\n", "  3  0-\r\n", "  3 11-\r\n",       "  3-12-\r\n",
      "RIT  4-\r\n", "  3 4 -\r\n", std::string(9, '\0')};
  for (const std::string& board : boards) {
    SCOPED_TRACE(board);
    build({1, 9, 5});
    world().writeRecord("TMAESSCA.AB", 9, 3, board);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(snapshot(), files_before);
  }
  // A player count beyond what a group holds, or one player without his
  // odd flag (no board at all): untouched too.
  for (std::string count_and_odd : {"9991", "  10"}) {
    SCOPED_TRACE(count_and_odd);
    build({1, 9, 5});
    std::string record = world().record("DATI.AB", 65, 2);
    record.replace(5, 4, count_and_odd);
    world().writeRecord("DATI.AB", 65, 2, record);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(snapshot(), files_before);
  }
}

TEST_F(MurentalTest, EveryTruncationOfTheGroupFiles) {
  // A round or player file cut at any byte: a file too short for the 9
  // players and round 1's 6 records is named on row 24 and nothing is
  // written (status 2); a cut past them prepares the group as usual.
  build({1, 9, 5});
  const std::string rounds = world().fileBytes("TMAESSCA.AB");
  const std::string players = world().fileBytes("TMAES.AB");
  int prepared = 0;
  for (size_t cut = 0; cut <= rounds.size(); cut += 4) {
    // The player file cut elsewhere, and whole now and then.
    const size_t player_cut =
        std::min(players.size(), (cut * 5) % (players.size() + 64));
    world().writeFile("TMAESSCA.AB", rounds.substr(0, cut));
    world().writeFile("TMAES.AB", players.substr(0, player_cut));
    const bool short_players = player_cut < 9 * 64;
    const bool short_rounds = cut < 6 * 9;
    world().typeKeys(" ");
    const int status = run();
    if (short_players || short_rounds) {
      EXPECT_EQ(status, 2) << cut;
      EXPECT_EQ(snapshot(), files_before) << cut;
      const std::string name = short_players ? "TMAES.AB" : "TMAESSCA.AB";
      EXPECT_EQ(platform::trim(world().row(24)),
                "* FILE " + name + " INCOMPLETO - CONTROLLARE !!! *")
          << cut;
    } else {
      EXPECT_EQ(status, 0) << cut;
      ++prepared;
      while (world().console.keysLeft() > 0) world().console.waitKey();
    }
    EXPECT_EQ(world().console.keysLeft(), 0u) << cut;
    EXPECT_LE(world().fileBytes("TMAESSCA.AB").size(), rounds.size()) << cut;
    EXPECT_LE(world().fileBytes("TMAES.AB").size(), players.size()) << cut;
  }
  EXPECT_GT(prepared, 0);
}

TEST_F(MurentalTest, DamagedOrMissingGroupFileIsNamedAndNothingIsWritten) {
  // A player record of the right length holding NULs, or a letter where
  // its summary holds digits, would be prepared as a player; a missing file
  // would be made empty.
  const struct {
    const char* what;
    const char* file;
    std::string damage;  // written into player record 6; "" takes it away
    const char* message;
  } cases[] = {
      {"NULs", "TMAES.AB", std::string(62, '\0'),
       "* FILE TMAES.AB DANNEGGIATO - CONTROLLARE !!! *"},
      {"a letter", "TMAES.AB", "X",
       "* FILE TMAES.AB DANNEGGIATO - CONTROLLARE !!! *"},
      {"the player file missing", "TMAES.AB", "",
       "* FILE TMAES.AB MANCANTE - CONTROLLARE !!! *"},
      {"the round file missing", "TMAESSCA.AB", "",
       "* FILE TMAESSCA.AB MANCANTE - CONTROLLARE !!! *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshWorld();
    build({1, 9, 5});
    if (c.damage.empty()) {
      world().removeFile(c.file);
    } else {
      std::string record = world().record(c.file, 64, 6);
      record.replace(c.damage.size() == 1 ? 48 : 0, c.damage.size(), c.damage);
      world().writeRecord(c.file, 64, 6, record);
    }
    const auto before = snapshot();
    world().typeKeys(" ");
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(platform::trim(world().row(24)), c.message);
    EXPECT_EQ(world().console.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace pairing
