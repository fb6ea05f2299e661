#include "rounds/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"
#include "rounds/testing/group_fixture.h"

namespace rounds {
namespace {

using platform::cp437;
using testing::TestBoard;
using testing::TestGroup;

std::vector<int> order(const Standings& st) {
  std::vector<int> players;
  for (size_t k = 1; k < st.rows.size(); ++k)
    players.push_back(st.rows[k].player);
  return players;
}

std::vector<std::string> printed(const TieComparison& c) {
  std::vector<std::string> lines;
  for (const TieMessage& m : c.messages) lines.push_back(m.printed);
  return lines;
}

const std::string kBon =
    "\x1b"
    "E"
    "\x0e";
const std::string kBoff =
    "\x1b"
    "F"
    "\x14";

TEST(StandingsTest, RoundsCountedOnlyOnceClosed) {
  TestGroup tg(4, 'S');
  tg.addRound({{1, 2, '1'}, {3, 4, 'X'}});
  tg.addRound({{1, 3, '1'}, {2, 4, '-'}}, /*complete=*/false, /*close=*/false);
  EXPECT_EQ(countedRounds(tg.g), 1);
  // The open round 2 adds nothing: player 1's BU. is player 2's points.
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(st.S[1], 0);
  EXPECT_EQ(st.P[1], 2);
  // Every result entered but the round not closed: the points still come
  // from the last closing, so its opponents do not enter BU. either.
  tg.g.rounds[static_cast<size_t>(tg.g.headerRecordOf(2))] = "100  2-\r\n";
  EXPECT_EQ(countedRounds(tg.g), 1);
  st = computeGroupStandings(tg.g);
  EXPECT_EQ(st.S[1], 0);
  // Closed: counted.
  tg.g.rounds[static_cast<size_t>(tg.g.headerRecordOf(2))] = "100  2E\r\n";
  EXPECT_EQ(countedRounds(tg.g), 2);
  st = computeGroupStandings(tg.g);
  EXPECT_EQ(st.S[1], 0 + 1);
}

TEST(StandingsTest, RoundOneWithoutResultsKeepsPlayerOrderByDrawOfLots) {
  TestGroup tg(4, 'S');
  tg.addRound({{1, 2, '-'}, {3, 4, '-'}}, false, false);
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(st.countedRounds, 0);
  EXPECT_EQ(order(st), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(st.comparisons.size(), 6u);
  for (const TieComparison& c : st.comparisons) {
    EXPECT_FALSE(c.exchanged);
    ASSERT_EQ(c.messages.size(), 2u);
    EXPECT_NE(c.messages[1].printed.find("PRECEDENZA a SORTEGGIO"),
              std::string::npos);
  }
  EXPECT_EQ(st.rows[1].standingsKey, " 0   0");
}

TEST(StandingsTest, KeySortIsTheExchangeSortOfTheRoundProgram) {
  Standings st;
  st.rows.resize(4);
  const char* keys[] = {"", " 1   2", " 1   2", " 3   0"};
  for (int k = 1; k <= 3; ++k) {
    st.rows[static_cast<size_t>(k)].player = k;
    st.rows[static_cast<size_t>(k)].standingsKey = keys[k];
  }
  keySort(st);
  // Row 3 is exchanged with row 1, so the two equal keys end reversed.
  EXPECT_EQ(order(st), (std::vector<int>{3, 2, 1}));
  // Keys compare as text: 10 points stand above 9, and BU. breaks points.
  st.rows[1].standingsKey = " 9  40";
  st.rows[2].standingsKey = "10   1";
  st.rows[3].standingsKey = " 9  41";
  keySort(st);
  EXPECT_EQ(st.rows[1].standingsKey, "10   1");
  EXPECT_EQ(st.rows[2].standingsKey, " 9  41");
  EXPECT_EQ(st.rows[3].standingsKey, " 9  40");
}

// Four players with one key after one round: 2 beat 1, 3 and 4 drew.
TEST(StandingsTest, TieChainStepsAndTheirMessages) {
  TestGroup tg = testing::fourOnOneKey();
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(order(st), (std::vector<int>{2, 1, 3, 4}));
  ASSERT_EQ(st.comparisons.size(), 6u);

  // (1,2): the lower row won the direct game.
  const TieComparison& c12 = st.comparisons[0];
  EXPECT_TRUE(c12.exchanged);
  EXPECT_EQ(printed(c12),
            (std::vector<std::string>{
                cp437("INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N° ") +
                kBon + " 2" + cp437(" SUL N° ") + " 1" + kBoff}));
  EXPECT_EQ(
      c12.messages[0].screen[0][0].text,
      cp437("INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N° 2 SUL N°  1"));
  EXPECT_EQ(c12.atI.player, 2);
  EXPECT_EQ(c12.atI.opponentsColumn, "  1-" + std::string(32, ' ') + "   2");
  EXPECT_EQ(c12.atI.resultsColumn, "  2 ");
  EXPECT_EQ(c12.atJ.opponentsColumn, "  2-" + std::string(32, ' ') + "   0");

  // (1,3): no meeting, more wins for the upper row.
  const TieComparison& c13 = st.comparisons[1];
  EXPECT_FALSE(c13.exchanged);
  EXPECT_EQ(printed(c13),
            (std::vector<std::string>{
                "NON INVERTE!!: maggior N.di VITTORIE del n.2 sul 3"}));
  ASSERT_EQ(c13.messages[0].screen.size(), 2u);
  EXPECT_EQ(c13.messages[0].screen[1][0].text,
            cp437("NON INVERTE!!: MAGGIOR N°di VITTORIE del N°2 SUL 3"));
  EXPECT_EQ(c13.atI.opponentsColumn,
            "  1-" + std::string(32, ' ') + "   X     1");

  // (3,4): a drawn direct game goes on to the wins and the draw of lots.
  const TieComparison& c34 = st.comparisons[5];
  EXPECT_EQ(c34.rowI, 3);
  EXPECT_EQ(c34.rowJ, 4);
  EXPECT_EQ(
      printed(c34),
      (std::vector<std::string>{
          "NELLO SCONTRO DIRETTO HANNO PAREGGIATO !!" + kBon + "3 e 4" + kBoff,
          cp437("UGUALE N° di VITTORIE !! FRA ") + kBon + "3 E 4" + kBoff,
          "SITUAZIONE PARI FRA I GIOCATORI " + kBon + "3 E 4" + kBoff +
              " ==> PRECEDENZA a SORTEGGIO"}));
  EXPECT_EQ(c34.atI.opponentsColumn,
            "  4-" + std::string(32, ' ') + "   1     0");
  // The screen form of the draw of lots in its colours.
  const auto& lots = c34.messages[2].screen[0];
  ASSERT_EQ(lots.size(), 5u);
  EXPECT_EQ(lots[0].text, "Situazione PARI FRA I GIOCATORI ");
  EXPECT_EQ(lots[0].fg, 14);
  EXPECT_EQ(lots[1].text, " 3");
  EXPECT_EQ(lots[3].text, " 4");
  EXPECT_EQ(lots[4].fg, 10);
}

TEST(StandingsTest, MoreWinsOfTheLowerRowExchanges) {
  TestGroup tg(4, 'S');
  tg.setPlayedRounds(2);
  // 1 and 2 tie on points and BU.; 2 has one win more.
  tg.setSlotText(1, 1, "  3B1");
  tg.setSlotText(1, 2, "  4B1");
  tg.setSlotText(2, 1, "  4N2");
  tg.setSlotText(2, 2, "  3N0");
  tg.setSlotText(3, 1, "  1N1");
  tg.setSlotText(3, 2, "  2B2");
  tg.setSlotText(4, 1, "  2B0");
  tg.setSlotText(4, 2, "  1N1");
  tg.setPoints(1, 2);
  tg.setPoints(2, 2);
  tg.setPoints(3, 0);
  tg.setPoints(4, 1);
  Standings st = computeGroupStandings(tg.g);
  ASSERT_GE(st.rows.size(), 3u);
  EXPECT_EQ(st.rows[1].player, 2);
  EXPECT_EQ(st.rows[2].player, 1);
  const TieComparison& c = st.comparisons[0];
  EXPECT_TRUE(c.exchanged);
  EXPECT_EQ(
      printed(c),
      (std::vector<std::string>{" INVERSIONE: MAGGIOR N.di VITTORIE del n." +
                                kBon + "2 sul 1" + kBoff}));
}

// 1 and 2 tie with one win each and two common opponents, 3 and 4, against
// whom they scored differently: the higher placed of the two decides.
TEST(StandingsTest, TieDecisionByTable) {
  // Players 1 and 2 of four over two rounds; the place order 3, 4, 1, 2
  // unless a case gives another.
  struct Case {
    const char* name;
    const char* slots1[2];
    const char* slots2[2];
    std::vector<int> order;
    TieStep step;
    bool exchange;
    std::vector<DirectGame> direct;
  } cases[] = {
      {"lost the direct game",
       {"  2B0", "  3B2"},
       {"  1N2", "  4B0"},
       {0, 3, 4, 1, 2},
       TieStep::kDirectGames,
       true,
       {DirectGame::kSecondWon}},
      {"won the direct game",
       {"  2B2", "  3B0"},
       {"  1N0", "  4B2"},
       {0, 3, 4, 1, 2},
       TieStep::kDirectGames,
       false,
       {DirectGame::kFirstWon}},
      {"fewer wins after a draw",
       {"  2B1", "  3B0"},
       {"  1N1", "  4B2"},
       {0, 3, 4, 1, 2},
       TieStep::kWins,
       true,
       {DirectGame::kDrawn}},
      {"nothing in common",
       {"  2B1", "  3B2"},
       {"  1N1", "  4B2"},
       {0, 3, 4, 1, 2},
       TieStep::kDrawOfLots,
       false,
       {DirectGame::kDrawn}},
      {"3 placed highest",
       {"  3B1", "  4N2"},
       {"  4B1", "  3N2"},
       {0, 3, 4, 1, 2},
       TieStep::kCommonOpponent,
       true,
       {}},
      {"4 placed highest",
       {"  3B1", "  4N2"},
       {"  4B1", "  3N2"},
       {0, 4, 3, 1, 2},
       TieStep::kCommonOpponent,
       false,
       {}},
  };
  for (const Case& c : cases) {
    TestGroup tg(4, 'S');
    tg.setPlayedRounds(2);
    for (int r = 1; r <= 2; ++r) {
      tg.setSlotText(1, r, c.slots1[r - 1]);
      tg.setSlotText(2, r, c.slots2[r - 1]);
    }
    const TieDecision d = decideTie(tg.g, c.order, 1, 2, 2);
    EXPECT_EQ(d.step, c.step) << c.name;
    EXPECT_EQ(d.exchange, c.exchange) << c.name;
    EXPECT_EQ(d.directGames, c.direct) << c.name;
  }
}

TEST(StandingsTest, HighestPlacedCommonOpponentDecides) {
  struct Case {
    int points3, points4;
    std::vector<int> tied;  // the order of players 1 and 2
    std::string number;     // the deciding opponent as shown
  } cases[] = {
      {4, 1, {2, 1}, " 3"},  // 3 placed higher: 2 beat him, 1 drew
      {1, 4, {1, 2}, " 4"},  // 4 placed higher: 1 beat him, 2 lost
  };
  for (const Case& k : cases) {
    TestGroup tg(6, 'S');
    tg.setPlayedRounds(2);
    tg.setSlotText(1, 1, "  3B1");
    tg.setSlotText(1, 2, "  4B2");
    tg.setSlotText(2, 1, "  4N0");
    tg.setSlotText(2, 2, "  3N2");
    tg.setPoints(1, 3);
    tg.setPoints(2, 3);
    tg.setPoints(3, k.points3);
    tg.setPoints(4, k.points4);
    tg.setPoints(5, 0);
    tg.setPoints(6, 0);
    Standings st = computeGroupStandings(tg.g);
    std::vector<int> tied;
    for (int p : order(st)) {
      if (p == 1 || p == 2) tied.push_back(p);
    }
    EXPECT_EQ(tied, k.tied) << k.number;
    auto it = std::find_if(st.comparisons.begin(), st.comparisons.end(),
                           [](const TieComparison& c) {
                             return (c.atI.player == 1 || c.atI.player == 2) &&
                                    (c.atJ.player == 1 || c.atJ.player == 2);
                           });
    ASSERT_NE(it, st.comparisons.end());
    const int a = it->exchanged ? it->atJ.player : it->atI.player;
    EXPECT_EQ(it->messages.back().printed,
              cp437("I GIOCATORI N°") + kBon + platform::intField(a, 2) +
                  " e " + platform::intField(3 - a, 2) + kBoff +
                  " SI SONO INCONTRATI CON IL PIU' ALTO IN CLASSIFICA");
    // ScDir "X", N.Vit 1, then VitStG and PiuAlCl.
    const std::string& col = it->atI.opponentsColumn;
    EXPECT_EQ(col.substr(36),
              std::string("   X     1      ") + col[52] + "      " + k.number);
    EXPECT_EQ(col.size(), 36u + 4 + 6 + 7 + 6 + 2);
  }
}

TEST(StandingsTest, OneDifferingCommonOpponentShowsHisThreeCharacters) {
  TestGroup tg(6, 'S');
  tg.setPlayedRounds(2);
  tg.setSlotText(1, 1, "  3B1");
  tg.setSlotText(1, 2, "  5B2");
  tg.setSlotText(2, 1, "  4B0");
  tg.setSlotText(2, 2, "  3N2");
  tg.setPoints(1, 3);
  tg.setPoints(2, 3);
  tg.setPoints(3, 1);
  tg.setPoints(4, 2);
  tg.setPoints(5, 2);
  tg.setPoints(6, 0);
  Standings st = computeGroupStandings(tg.g);
  ASSERT_FALSE(st.comparisons.empty());
  const TieComparison& c = st.comparisons[0];
  EXPECT_TRUE(c.exchanged);
  EXPECT_EQ(c.atI.player, 2);
  EXPECT_EQ(c.atI.opponentsColumn,
            "  4-  3-" + std::string(28, ' ') + "   X     1      2        3");
  EXPECT_EQ(c.atJ.opponentsColumn,
            "  3-  5-" + std::string(28, ' ') + "   X     1      1        3");
  EXPECT_EQ(c.atI.resultsColumn, "  0   2 ");
}

// The bye, a withdrawal and an unwritten slot name no player: no BU., no
// win, no common opponent, and player record 0 is never read.
TEST(StandingsTest, ByeWithdrawalAndUnwrittenSlotAreNoGames) {
  TestGroup tg(3, 'S');  // bye id 4
  tg.setPlayedRounds(3);
  tg.setSlotText(1, 1, "  4B2");  // rest
  tg.setSlotText(1, 2, "  2B1");
  tg.setSlotText(1, 3, "RIT--");
  tg.setSlotText(2, 1, "  3B2");
  tg.setSlotText(2, 2, "  1N1");
  tg.setSlotText(2, 3, "  4B2");
  tg.setSlotText(3, 1, "  2N0");
  tg.setSlotText(3, 2, "  4B2");
  tg.setSlotText(3, 3, "00000");
  tg.setPoints(1, 3);
  tg.setPoints(2, 3);
  tg.setPoints(3, 2);
  // Record 0 would be read if the engine looked it up: make it loud.
  tg.g.players[0] = "  0" + std::string(45, '9') + "00199     ";
  tg.g.n = 3;
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(st.S[1], 3);  // only player 2
  EXPECT_EQ(st.S[2], 3 + 2);
  EXPECT_EQ(st.S[3], 3);
  // 1 and 2: " 3   3" vs " 3   5": no tie. Make them tie and look at wins.
  tg.setPoints(3, 0);
  st = computeGroupStandings(tg.g);
  ASSERT_EQ(st.rows[1].standingsKey, st.rows[2].standingsKey);
  const TieComparison& c = st.comparisons[0];
  // Player 1's only "2" is against the bye, player 2's against 3 and the bye.
  EXPECT_NE(c.atI.opponentsColumn.find("    "), std::string::npos);
  int wins1 = -1, wins2 = -1;
  for (const StandingsRow* row : {&c.atI, &c.atJ}) {
    int w = platform::intOf(row->opponentsColumn.substr(40, 6));
    (row->player == 1 ? wins1 : wins2) = w;
  }
  EXPECT_EQ(wins1, 0);
  EXPECT_EQ(wins2, 1);
}

TEST(StandingsTest, ThreeEqualKeysAreComparedRowByRow) {
  TestGroup tg(3, 'S');
  tg.addRound({{1, 2, '-'}, {3, 4, '-'}}, false, false);
  Standings st = computeGroupStandings(tg.g);
  std::vector<std::pair<int, int>> pairs;
  for (const TieComparison& c : st.comparisons)
    pairs.push_back({c.rowI, c.rowJ});
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
}

// A cyclic three-way tie: 1 beat 2, 2 beat 3, 3 beat 1. The kept
// comparisons describe the standings they made: the last block of every row
// names the player who stands there.
TEST(StandingsTest, KeptComparisonsAgreeWithTheFinalOrder) {
  TestGroup tg(3, 'S');
  tg.setPlayedRounds(2);
  tg.setSlotText(1, 1, "  2B2");
  tg.setSlotText(2, 1, "  1N0");
  tg.setSlotText(2, 2, "  3B2");
  tg.setSlotText(3, 2, "  2N0");
  tg.setSlotText(3, 1, "  1B2");  // a second meeting slot for the cycle
  tg.setSlotText(1, 2, "  3N0");
  for (int i = 1; i <= 3; ++i) tg.setPoints(i, 2);
  Standings st = computeGroupStandings(tg.g);
  std::vector<int> lastAt(4, 0);
  for (const TieComparison& c : st.comparisons) {
    lastAt[static_cast<size_t>(c.rowI)] = c.atI.player;
    lastAt[static_cast<size_t>(c.rowJ)] = c.atJ.player;
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(lastAt[static_cast<size_t>(k)],
              st.rows[static_cast<size_t>(k)].player);
  }
  // Running the chain again over its own result would reorder it.
  Standings again = st;
  breakTies(tg.g, again);
  EXPECT_NE(order(again), order(st));
}

// All-play-all, four players, all on " 2   4" after two rounds in a cycle:
// 2 beat 1, 1 beat 3, 3 beat 4, 4 beat 2.
TEST(StandingsTest, RoundRobinAdjacentPassByDirectGame) {
  TestGroup tg = testing::fourInACycle();
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(st.rows[1].standingsKey, " 2   4");
  EXPECT_EQ(st.largestTie, 4);
  EXPECT_EQ(order(st), (std::vector<int>{2, 1, 3, 4}));
  ASSERT_EQ(st.roundRobinMessages.size(), 3u);
  const auto& m = st.roundRobinMessages[0].lines;
  EXPECT_EQ(m[0], "Il GIOCATORE N. 2 SURNAME2    NAME2     RIS.  2 PRECEDE ");
  EXPECT_EQ(m[1], cp437("IL GIOCATORE N° 1 SURNAME1    NAME1     RIS.  0"));
  EXPECT_EQ(m[2], "NELLO SCONTRO DIRETTO ha VINTO!!");
  EXPECT_EQ(m[3], "");
  // The second pass on the new order keeps it.
  orderRoundRobin(tg.g, st);
  EXPECT_EQ(order(st), (std::vector<int>{2, 1, 3, 4}));
  EXPECT_EQ(st.roundRobinMessages.size(), 3u);
}

TEST(StandingsTest, RoundRobinPlayersTiedBeforeTheyMetScanTheOthers) {
  TestGroup tg(4, 'I');
  tg.addRound({{1, 2, 'X'}, {3, 4, 'X'}});
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(order(st), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(st.roundRobinMessages.size(), 3u);
  // 1 and 2 drew: the scan runs to the last row.
  const auto& m = st.roundRobinMessages[0].lines;
  EXPECT_EQ(m[0], "Il GIOCATORE N. 1 SURNAME1    NAME1     RIS.  1 PRECEDE ");
  EXPECT_EQ(m[2],
            "GIOCANDO CON IL PIU'ALTO IN CLASSIFICA, 4 SURNAME4    NAME4    ");
  EXPECT_EQ(m[3], "HA OTTENUTO MIGLIOR  RISULTATO!!");
  // 2 and 3 never met and have no common result: values 0, nothing moves.
  EXPECT_EQ(st.roundRobinMessages[1].lines[0],
            "Il GIOCATORE N. 2 SURNAME2    NAME2     RIS.  0 PRECEDE ");
}

// 1 and 2 have not met and share " 3   3"; against 3, the higher placed of
// their other opponents, 2 won and 1 drew: 2 goes first. 3 and 4 tie too
// and are parted by their results against 2, who now stands first.
TEST(StandingsTest, RoundRobinScanDecidedByTheHighestPlacedOpponent) {
  TestGroup tg(4, 'I');
  tg.addRound({{1, 4, '1'}, {2, 3, '1'}});
  tg.addRound({{1, 3, 'X'}, {2, 4, 'X'}});
  Standings st = computeGroupStandings(tg.g);
  EXPECT_EQ(order(st), (std::vector<int>{2, 1, 4, 3}));
  ASSERT_EQ(st.roundRobinMessages.size(), 2u);
  const auto& m = st.roundRobinMessages[0].lines;
  EXPECT_EQ(m[0], "Il GIOCATORE N. 2 SURNAME2    NAME2     RIS.  2 PRECEDE ");
  EXPECT_EQ(m[1], cp437("IL GIOCATORE N° 1 SURNAME1    NAME1     RIS.  1"));
  EXPECT_EQ(m[2],
            "GIOCANDO CON IL PIU'ALTO IN CLASSIFICA, 3 SURNAME3    NAME3    ");
  EXPECT_EQ(m[3], "HA OTTENUTO MIGLIOR  RISULTATO!!");
  EXPECT_EQ(st.roundRobinMessages[1].lines[2],
            "GIOCANDO CON IL PIU'ALTO IN CLASSIFICA, 2 SURNAME2    NAME2    ");
}

// Random finished tournaments: BU. and the weighted sum recomputed from the
// boards of the round file equal the standings' second scores.
TEST(StandingsTest, SecondScoresMatchTheCrosstableOfRandomTournaments) {
  std::mt19937 rng(20240601);
  for (int run = 0; run < 200; ++run) {
    const int n = 3 + static_cast<int>(rng() % 20);
    const int rounds = 1 + static_cast<int>(rng() % 9);
    const char system = "SIM"[rng() % 3];
    TestGroup tg(n, system);
    std::vector<std::vector<TestBoard>> played;
    for (int r = 1; r <= rounds; ++r) {
      std::vector<int> ids(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = i + 1;
      std::shuffle(ids.begin(), ids.end(), rng);
      if (n % 2) ids.push_back(n + 1);
      std::vector<TestBoard> boards;
      for (size_t k = 0; k + 1 < ids.size(); k += 2) {
        TestBoard b{ids[k], ids[k + 1], "1X2"[rng() % 3]};
        if (b.white == n + 1) std::swap(b.white, b.black);
        if (b.black == n + 1) b.result = '1';
        boards.push_back(b);
      }
      played.push_back(boards);
      tg.addRound(boards);
    }
    // Points and second scores from the boards alone.
    std::vector<int> pts(static_cast<size_t>(n + 2), 0);
    for (const auto& boards : played) {
      for (const TestBoard& b : boards) {
        auto p = tournament_files::resultCodeToPoints(b.result);
        pts[static_cast<size_t>(b.white)] += p.white;
        pts[static_cast<size_t>(b.black)] += p.black;
      }
    }
    std::vector<int> bu(static_cast<size_t>(n + 1), 0), sb(bu);
    for (const auto& boards : played) {
      for (const TestBoard& b : boards) {
        if (b.black > n) continue;
        auto p = tournament_files::resultCodeToPoints(b.result);
        bu[static_cast<size_t>(b.white)] += pts[static_cast<size_t>(b.black)];
        bu[static_cast<size_t>(b.black)] += pts[static_cast<size_t>(b.white)];
        sb[static_cast<size_t>(b.white)] +=
            pts[static_cast<size_t>(b.black)] * p.white;
        sb[static_cast<size_t>(b.black)] +=
            pts[static_cast<size_t>(b.white)] * p.black;
      }
    }
    Standings st = computeGroupStandings(tg.g);
    ASSERT_EQ(st.countedRounds, rounds);
    std::vector<bool> seen(static_cast<size_t>(n + 1), false);
    for (int k = 1; k <= n; ++k) {
      const StandingsRow& row = st.rows[static_cast<size_t>(k)];
      seen[static_cast<size_t>(row.player)] = true;
      const auto& want = system == 'I' ? sb : bu;
      EXPECT_EQ(
          row.standingsKey,
          platform::intField(pts[static_cast<size_t>(row.player)], 2) + " " +
              platform::intField(want[static_cast<size_t>(row.player)], 3))
          << "run " << run << " player " << row.player;
      if (k > 1) {
        EXPECT_GE(row.standingsKey <
                          st.rows[static_cast<size_t>(k - 1)].standingsKey ||
                      row.standingsKey ==
                          st.rows[static_cast<size_t>(k - 1)].standingsKey,
                  true);
      }
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), n);
  }
}

}  // namespace
}  // namespace rounds
