#include "rounds/rating.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/testing/test_world.h"
#include "rounds/calmiret.h"
#include "rounds/standings.h"
#include "rounds/testing/group_fixture.h"
#include "tournament_files/entry_format.h"

namespace rounds {
namespace {

using testing::TestGroup;

std::string shippedTable() {
  platform::WorkDir dir(SORVENTI_SOURCE_DIR "/data", "");
  return dir.readFile("elotar").value_or("");
}

RatingTable table() {
  std::string why;
  auto t = RatingTable::check(shippedTable(), &why);
  EXPECT_TRUE(t) << why;
  return t.value_or(RatingTable{});
}

TEST(RatingTest, BandsOfBothVariants) {
  struct Case {
    float rating;
    float national, regional;
  } cases[] = {{0, 240, 120},   {2000, 240, 120}, {2000.5f, 160, 80},
               {2999, 160, 80}, {3000, 80, 40},   {9999, 80, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(setNationalBand(c.rating).K, c.national) << c.rating;
    EXPECT_EQ(setRegionalBand(c.rating).K, c.regional) << c.rating;
  }
  EXPECT_EQ(setNationalBand(2500).lower, 2000);
  EXPECT_EQ(setNationalBand(2500).upper, 3000);
  EXPECT_EQ(setRegionalBand(3500).upper, 10000);
}

TEST(RatingTest, LookupAtThresholdsAndBetweenThem) {
  RatingTable t = table();
  EXPECT_FLOAT_EQ(t.lookupExpectancy(0), 1.00f);   // record 1, equal ratings
  EXPECT_FLOAT_EQ(t.lookupExpectancy(3), 1.00f);   // below record 2's 4
  EXPECT_FLOAT_EQ(t.lookupExpectancy(4), 1.02f);   // on record 2's threshold
  EXPECT_FLOAT_EQ(t.lookupExpectancy(-4), 0.98f);  // lower rated: field 3
  EXPECT_FLOAT_EQ(t.lookupExpectancy(-10), 0.98f);
  EXPECT_FLOAT_EQ(t.lookupExpectancy(-11), 0.96f);
  EXPECT_FLOAT_EQ(t.lookupExpectancy(9999), 2.00f);
  EXPECT_FLOAT_EQ(t.lookupExpectancy(-9999), 0.00f);
}

TEST(RatingTest, NewRatingAcrossBandsAndRounding) {
  struct Case {
    float R0, delta;
    RatingVariant variant;
    const char* text;
  } cases[] = {
      // 1990, S - E = 0.5: 120 up to 2110, the middle band: 2073.33 + 0.5.
      {1990, 0.5f * 240, RatingVariant::kNational, "2073"},
      // 2010, S - E = -0.125: -20 down to 1990, the lower band: 1985.
      {2010, -0.125f * 160, RatingVariant::kNational, "1985"},
      {1500, 10.5f, RatingVariant::kNational, "1511"},   // a gain rounds
      {1500, -72.4f, RatingVariant::kNational, "1427"},  // a loss is cut
      {0, 4.7f, RatingVariant::kNational, "   4"},       // below 5: cut
      // Regional 2990 + 30 reaches the upper band: 10 to the limit, the
      // other 20 at 40 / 80: 3010.
      {2990, 30, RatingVariant::kRegional, "3010"},
      {9990, 480, RatingVariant::kNational, "9999"},  // kept in 4 digits
      {30, -480, RatingVariant::kNational, "   0"},
  };
  for (const Case& c : cases) {
    float R1 = newRatingOf(c.R0, c.delta, c.variant);
    EXPECT_EQ(platform::intField(static_cast<long>(R1), 4), c.text)
        << c.R0 << " " << c.delta << " gives " << R1;
  }
  EXPECT_NEAR(newRatingOf(1990, 120, RatingVariant::kNational), 2073.83f,
              0.01f);
}

// Player 3 (1600) rests in round 1 and draws with player 1 (1500) in round
// 2: the rest is no game and its points come off, in every system.
TEST(RatingTest, RestIsNoGameInEverySystem) {
  for (char system : {'S', 'M', 'I'}) {
    TestGroup tg(3, system);
    tg.setRating(3, 1600);
    tg.addRound({{1, 2, '1'}, {3, 4, '1'}});
    tg.addRound({{1, 3, 'X'}, {2, 4, '1'}});
    RatingComputation c =
        computeNewRating(tg.g, 3, RatingVariant::kNational, table());
    EXPECT_FLOAT_EQ(c.S, 1) << system;
    EXPECT_FLOAT_EQ(c.E, 1.28f) << system;  // difference 100: 0.64 doubled
    EXPECT_EQ(c.newRatingText, "1532") << system;
  }
}

TEST(RatingTest, WithdrawalAndUnwrittenSlotsAreNoGames) {
  TestGroup tg(4, 'S');
  tg.addRound({{1, 2, '1'}, {3, 4, '1'}});
  tg.setPlayedRounds(3);
  tg.setSlotText(1, 2, "RIT--");
  tg.setSlotText(1, 3, "00000");
  RatingComputation c =
      computeNewRating(tg.g, 1, RatingVariant::kNational, table());
  EXPECT_FLOAT_EQ(c.E, 1.0f);
  EXPECT_FLOAT_EQ(c.S, 2.0f);
  EXPECT_EQ(c.newRatingText, "1740");  // 1500 + 240, then + 0.5
}

TEST(RatingTest, OpenRoundCountsItsGameButNotItsPoints) {
  TestGroup tg(2, 'S');
  tg.addRound({{1, 2, '1'}});
  tg.addRound({{2, 1, '-'}}, false, false);
  RatingComputation c =
      computeNewRating(tg.g, 1, RatingVariant::kRegional, table());
  EXPECT_FLOAT_EQ(c.E, 2.0f);
  EXPECT_FLOAT_EQ(c.S, 2.0f);
  EXPECT_EQ(c.newRatingText, "1500");
}

TEST(RatingTest, TableRefusedUnlessTheSearchCanUseIt) {
  const std::string good = shippedTable();
  ASSERT_EQ(good.size(), 1212u);
  std::string why;
  EXPECT_TRUE(RatingTable::check(good, &why));
  auto damaged = [&](int record, int offset, const char* field) {
    std::string t = good;
    t.replace(static_cast<size_t>((record - 1) * 12 + offset), 4, field);
    return t;
  };
  struct Case {
    std::string bytes;
    const char* what;
  } cases[] = {
      {"", "empty (a table created by opening it)"},
      {good.substr(0, 1200), "100 records"},
      {damaged(1, 0, "   5"), "record 1 above 0"},
      {damaged(3, 0, "   4"), "threshold equal to the one before"},
      {damaged(101, 0, "9998"), "record 101 below 9999"},
      {damaged(7, 4, "2.50"), "score above 2"},
      {damaged(50, 0, "    "), "threshold without digits"},
  };
  for (const Case& c : cases) {
    why.clear();
    EXPECT_FALSE(RatingTable::check(c.bytes, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
}  // namespace rounds

// ---- The rating run as the arbiter meets it ---------------------------------

namespace rounds {
namespace {

using platform::testing::TestWorld;

class RatingRunTest : public ::testing::Test {
 protected:
  RatingRunTest() { w.registry.add("calmiret", runCalmiret); }
  void run(const std::string& keys) {
    w.typeKeys("1\r" + keys);
    w.runToEnd("calmiret");
  }
  std::string playerRecord(int i) { return w.record("TMAES.T1", 64, i); }
  std::string entry(int k) { return w.record("NOMI.T1", 80, k); }
  std::string printed() { return w.printer.bytes(); }
  TestWorld w{"CALMIRET"};
};

// The small tournament, every rating 1500: each game expects 1 point.
// 1: 5 points in 3 games, +2 x 240; 2: 1 in 3, -2 x 240; 3 and 4 rested
// once (2 points off), 5 too.
const char* const kNewRatings[] = {"", "1980", "1020", "1260", "1740", "1500"};

TEST_F(RatingRunTest, NewRatingsWrittenIntoBothFilesAndPrinted) {
  testing::TestGroup tg = testing::smallTournament();
  testing::install(w, tg);
  // Item 8, no registration, yes to the run, national, printer, normal.
  run("8\rX\rSN\rSN");
  for (int i = 1; i <= 5; ++i) {
    std::string want = tg.g.players[static_cast<size_t>(i)];
    want.replace(57, 5, std::string(" ") + kNewRatings[i]);
    EXPECT_EQ(playerRecord(i), want) << "player " << i;
    tournament_files::PlayerEntry e =
        tournament_files::splitPlayerEntry(testing::entryRecord(i));
    e.newRating = std::string("..") + kNewRatings[i];
    EXPECT_EQ(entry(i), tournament_files::buildPlayerEntry(e)) << "entry " << i;
  }
  EXPECT_EQ(entry(6), testing::entryRecord(6));  // not in the group
  const std::string bytes = printed();
  EXPECT_NE(bytes.find("NU. TES.    CIRCOLO" + std::string(15, ' ') +
                       "CATEGORIA    COGNOME NOME  ELO  ELO N.\r\n" +
                       std::string(79, '=') + "\r\n"),
            std::string::npos);
  EXPECT_NE(
      bytes.find(" 1| 0001 CIRCOLO DAMA ROMA         MAESTRI   ROSSI      "
                 "MARIO       1500 1980\r\n"),
      std::string::npos)
      << platform::toUtf8(bytes);
  // While printing, each player's screen line stands on row 2.
  EXPECT_EQ(platform::toUtf8(w.row(2)).substr(0, 26),
            " 5 0005 GIALLI   SARA     ");
  // A second run on the unchanged files gives the same ratings.
  run("8\rX\rSN\rSN");
  EXPECT_EQ(playerRecord(1).substr(57, 5), " 1980");
}

TEST_F(RatingRunTest, ScreenListShowsTheFigures) {
  testing::install(w, testing::smallTournament());
  run("8\rX\rSR\rV");
  // Regional: player 1 gains 2 x 120.
  const std::string line = platform::toUtf8(w.row(3));
  EXPECT_EQ(line.substr(0, 8), " 1 0001 ");
  EXPECT_EQ(line.substr(8, 18), "ROSSI    MARIO    ");
  EXPECT_EQ(line.substr(52, 7), " 2     ");
  EXPECT_EQ(line.substr(59, 7), " 3     ");
  EXPECT_EQ(line.substr(66, 14), "  5 1500  1740");
}

TEST_F(RatingRunTest, RefusedWithoutASoundTable) {
  for (const std::string& table : {std::string(), std::string(1212, '0')}) {
    TestWorld fresh{"CALMIRET"};
    fresh.registry.add("calmiret", runCalmiret);
    testing::TestGroup tg = testing::smallTournament();
    testing::install(fresh, tg);
    // The working directory's table comes before the shipped one.
    fresh.writeFile("elotar", table);
    fresh.typeKeys("1\r8\rX\rS");
    fresh.runToEnd("calmiret");
    EXPECT_NE(platform::toUtf8(fresh.row(24))
                  .find("ERRORE : * TABELLA ELOTAR MANCANTE o NON VALIDA - "
                        "CONTROLLARE !! *"),
              std::string::npos)
        << fresh.screen();
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(fresh.record("TMAES.T1", 64, i),
                tg.g.players[static_cast<size_t>(i)]);
      EXPECT_EQ(fresh.record("NOMI.T1", 80, i), testing::entryRecord(i));
    }
  }
}

TEST_F(RatingRunTest, RegistrationPostsTheRoundWithoutClosingIt) {
  testing::TestGroup tg(4, 'S');
  tg.g.totalRounds = 3;
  tg.addRound({{1, 2, '1'}, {3, 4, 'X'}});
  // Round 2 has its results on the boards, not yet in the players.
  tg.addRound({{3, 1, '2'}, {4, 2, '1'}}, true, false);
  for (int i = 1; i <= 4; ++i) {
    std::string slots = tg.slots[static_cast<size_t>(i)];
    slots[9] = '-';
    tg.slots[static_cast<size_t>(i)] = slots;
  }
  tg.build();
  testing::install(w, tg);
  // "S": post and total; then no to the run.
  run("8\rS\rN");
  EXPECT_EQ(playerRecord(1).substr(3 + 5, 5), "  3N2");
  EXPECT_EQ(playerRecord(1).substr(48, 5),
            "1220"
            "4");
  EXPECT_EQ(w.record("TMAESSCA.T1", 9, 4), "100  2-\r\n");  // not elaborated
  // "N" returns at once: nothing posted.
  TestWorld other{"CALMIRET"};
  other.registry.add("calmiret", runCalmiret);
  testing::install(other, tg);
  other.typeKeys("1\r8\rN\r");
  other.runToEnd("calmiret");
  EXPECT_EQ(other.record("TMAES.T1", 64, 1), tg.g.players[1]);
  EXPECT_NE(platform::toUtf8(other.row(20)).find("Scegli ( 0 - 11)"),
            std::string::npos);
}

TEST_F(RatingRunTest, TournamentEndOffersTheRunAndTheClosingPrints) {
  testing::install(w, testing::smallTournament());
  // Item 5 on the closed last round: elaborate again, no rating run, yes
  // to the closing prints, no arbiters.
  run("5\rSNSN");
  const std::string bytes = printed();
  const size_t standings = bytes.find("CLASSIFICA FINALE");
  const size_t progressive = bytes.find("PUNTEGGI PROGRESSIVI");
  const size_t report = bytes.find("A B B I N A M E N T I");
  ASSERT_NE(standings, std::string::npos) << platform::toUtf8(bytes);
  ASSERT_NE(progressive, std::string::npos);
  ASSERT_NE(report, std::string::npos);
  EXPECT_LT(standings, progressive);
  EXPECT_LT(progressive, report);
  // The progressive scores on the printer carry their blanks.
  EXPECT_NE(bytes.find("MARIO     1|  2   4   5 \r\n"), std::string::npos);
  EXPECT_EQ(playerRecord(1).substr(57, 5), "     ");
}

}  // namespace
}  // namespace rounds
