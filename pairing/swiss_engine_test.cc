#include "pairing/swiss_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pairing/testing/random_tournament_fixture.h"
#include "tournament_files/record_text.h"

namespace pairing {
namespace {

using testing::boardRecord;
using testing::closeRound;
using testing::newGroup;
using testing::pairNextRound;
using testing::prepareMixedFirstRound;

std::string scoreGroupRecord(std::string_view ids) {
  return tournament_files::fitted(ids, 90) + "\r\n";
}

// Round t's records H..H+B as the engine left them.
std::vector<std::string> roundOf(const PairingGroup& g, int H, int B) {
  return std::vector<std::string>(g.rounds.begin() + (H - 1),
                                  g.rounds.begin() + (H + B));
}

// The round file `rounds` with the records from `first` on replaced.
std::vector<std::string> withRecords(std::vector<std::string> rounds, int first,
                                     const std::vector<std::string>& records) {
  for (size_t i = 0; i < records.size(); ++i)
    rounds[first - 1 + i] = records[i];
  return rounds;
}

TEST(SwissEngineTest, WorkedExampleFourPlayersRoundTwo) {
  // Round 1: 1 beats 2, 3 and 4 draw. Start player 4 (black of the last
  // board), candidate list 4, 1, 2, 3 with scores 1, 2, 0, 1.
  PairingGroup g = newGroup(4, 5, false);
  closeRound(g, false, 1, "1X");
  const std::vector<std::string> before = g.rounds;
  g.t = 2;

  PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.H, 4);
  EXPECT_EQ(out.B, 2);
  // 1 floats down to 3; 4 floats down to 2.
  EXPECT_EQ(roundOf(g, 4, 2),
            (std::vector<std::string>{"      -\r\n", boardRecord(1, 3, '-'),
                                      boardRecord(4, 2, '-')}));
  allocateColours(g);
  // Equal colour histories: the higher score gets black on both boards.
  EXPECT_EQ(roundOf(g, 4, 2),
            (std::vector<std::string>{"      -\r\n", boardRecord(3, 1, '-'),
                                      boardRecord(2, 4, '-')}));
  for (int r = 1; r <= static_cast<int>(g.rounds.size()); ++r) {
    if (r < 4 || r > 6) {
      EXPECT_EQ(g.rounds[r - 1], before[r - 1]) << r;
    }
  }
  std::array<std::string, kScoreGroupRecords> groups;
  groups.fill(scoreGroupRecord(""));
  groups[0] = scoreGroupRecord("  2<");
  groups[1] = scoreGroupRecord("  4  3<");
  groups[2] = scoreGroupRecord("  1<");
  EXPECT_EQ(out.scoreGroups, groups);
}

// Colours worked by hand, one case for each of the five tests in turn: board
// 1 of round 5 of six players as paired (`white`, `black`), the colours of
// players 1 and 2 in rounds 1-4 ("B" white, "N" black), their summaries as
// the round program wrote them after round 4 (white games, latest round not
// played with white, 4, points), and the board after the colours.
struct ColourCase {
  const char* why;
  int white, black;        // as paired
  const char* colours[2];  // players 1 and 2, rounds 1-4
  const char* summary[2];
  int wantWhite, wantBlack;
};
const ColourCase kColourCases[] = {
    // 1: three white games against one: the proposed white gets black.
    {"more white games", 1, 2, {"BBNB", "NNBN"}, {"33404", "14404"}, 2, 1},
    {"fewer white games", 1, 2, {"NNBN", "BBNB"}, {"14404", "33404"}, 1, 2},
    // 2: two white games each; 1 last went without white in round 3, 2 in
    // round 4: 1, whose round without white lies further back, gets black.
    {"earlier latest round without white",
     1,
     2,
     {"BNNB", "NBBN"},
     {"23404", "24404"},
     2,
     1},
    // 3: two white games each, both without white in round 4; round 3 is
    // alike, round 2 differs: there 2 had white, so 2 gets black.
    {"round 2 decides, 2 had white",
     1,
     2,
     {"BNBN", "NBBN"},
     {"24404", "24404"},
     1,
     2},
    {"round 2 decides, 1 had white",
     1,
     2,
     {"NBBN", "BNBN"},
     {"24404", "24404"},
     2,
     1},
    // 4: the same colours every round: the higher score (1, 6 points) gets
    // black.
    {"higher score", 1, 2, {"BNBN", "BNBN"}, {"24406", "24404"}, 2, 1},
    {"lower score", 1, 2, {"BNBN", "BNBN"}, {"24404", "24406"}, 1, 2},
    // 5: equal in all: the higher id, 2, gets white whichever way paired.
    {"equal, paired 1 - 2", 1, 2, {"BNBN", "BNBN"}, {"24404", "24404"}, 2, 1},
    {"equal, paired 2 - 1", 2, 1, {"BNBN", "BNBN"}, {"24404", "24404"}, 2, 1},
};

TEST(SwissEngineTest, ColoursByTheFirstOfTheFiveTestsThatTellsThePlayersApart) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(c.why);
    PairingGroup g = newGroup(6, 9, false);
    for (int id = 1; id <= 2; ++id) {
      std::string& record = g.players[static_cast<size_t>(id - 1)];
      for (int r = 1; r <= 4; ++r) {
        // Opponents 3 to 6, one a round; the points do not count here.
        testing::setSlot(
            record, r,
            "  " + std::to_string(2 + r) + c.colours[id - 1][r - 1] + "1");
      }
      tournament_files::putField(record, 48, c.summary[id - 1]);
    }
    g.t = 5;
    // Round 5's header is record 5 + 4 * 3 = 17; its board 1 the next.
    g.rounds[18 - 1] = boardRecord(c.white, c.black, '-');
    allocateColours(g);
    EXPECT_EQ(g.rounds[18 - 1], boardRecord(c.wantWhite, c.wantBlack, '-'));
  }
}

TEST(SwissEngineTest, PlayersWhoseSlotsNameEachOtherOnOneSideOnlyAreNotPaired) {
  // The worked example with one round-1 slot changed by hand: either 3's
  // slot names 1, or 1's slot names 3. Either way 1 and 3 count as having
  // met, so 1 floats to the next 1-point player, 4, and 3 takes 2.
  const struct {
    int id;
    const char* slot;
  } changes[] = {{3, "  1N1"}, {1, "  3B2"}};
  for (const auto& change : changes) {
    PairingGroup g = newGroup(4, 5, false);
    closeRound(g, false, 1, "1X");
    testing::setSlot(g.players[change.id - 1], 1, change.slot);
    g.t = 2;
    ASSERT_EQ(pairSwissRound(g).status, PairingStatus::kPaired) << change.id;
    EXPECT_EQ(roundOf(g, 4, 2),
              (std::vector<std::string>{"      -\r\n", boardRecord(1, 4, '-'),
                                        boardRecord(3, 2, '-')}))
        << change.id;
  }
}

TEST(SwissEngineTest, StartPlayerHeadsTheListAmongEqualScores) {
  // All drawn: six players on one point; the black player of the last board
  // (6) is examined first and takes the first one after him (1).
  PairingGroup g = newGroup(6, 5, false);
  closeRound(g, false, 1, "XXX");
  g.t = 2;
  ASSERT_EQ(pairSwissRound(g).status, PairingStatus::kPaired);
  allocateColours(g);
  EXPECT_EQ(roundOf(g, 5, 3),
            (std::vector<std::string>{"      -\r\n", boardRecord(6, 1, '-'),
                                      boardRecord(2, 3, '-'),
                                      boardRecord(4, 5, '-')}));
}

TEST(SwissEngineTest,
     SingleUnrestedLowPlayerRestsBeforeTheBoardsAndBoardOneIsPairedAgain) {
  // Five players: 1 beats 2, 3 and 4 draw, 5 rests. Only 2 has 0 points and
  // he never rested: he rests first, white on the last board with "1".
  // Board 1 then pairs 5 with 1, which leaves 3 and 4 who have met: board 1
  // is paired again with 5 - 1 refused, and takes 3.
  PairingGroup g = newGroup(5, 5, false);
  closeRound(g, false, 1, "1X");
  g.t = 2;
  PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.byePlayer, 2);
  EXPECT_EQ(out.backtracks, 1);
  EXPECT_EQ(roundOf(g, 5, 3),
            (std::vector<std::string>{"     1-\r\n", boardRecord(5, 3, '-'),
                                      boardRecord(1, 4, '-'),
                                      boardRecord(2, 6, '1')}));
  allocateColours(g);
  EXPECT_EQ(roundOf(g, 5, 3),
            (std::vector<std::string>{"     1-\r\n", boardRecord(3, 5, '-'),
                                      boardRecord(4, 1, '-'),
                                      boardRecord(2, 6, '1')}));
}

TEST(SwissEngineTest, TwoUnrestedLowPlayersLeaveTheByeToThePlayerLeftOver) {
  // 1 and 3 win: 2 and 4 both on 0 points and never rested, so nothing is
  // settled in advance and the player left over at the last board rests.
  PairingGroup g = newGroup(5, 5, false);
  closeRound(g, false, 1, "11");
  g.t = 2;
  PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.byePlayer, 4);
  allocateColours(g);
  EXPECT_EQ(roundOf(g, 5, 3),
            (std::vector<std::string>{"     1-\r\n", boardRecord(5, 1, '-'),
                                      boardRecord(2, 3, '-'),
                                      boardRecord(4, 6, '1')}));
}

TEST(SwissEngineTest, HighestGroupIsNeverExaminedForTheBye) {
  // Round 3 of five players: 5 rested in round 1, 4 in round 2; 1, 2 and 3
  // never rested but all stand on the highest score. Nothing is settled in
  // advance, and the player left over rests again: 5. Round 3 is the last,
  // so no later round has a say.
  PairingGroup g = newGroup(5, 3, false);
  const struct {
    int id;
    const char* slots;    // rounds 1 and 2
    const char* summary;  // white games, latest non-white, round, points
  } players[] = {
      {1, "  2B2  3N2", "12204"}, {2, "  1N0  5B2", "11204"},
      {3, "  4B2  1B2", "20204"}, {4, "  3N0  6B2", "11202"},
      {5, "  6B2  2N0", "12202"},
  };
  for (const auto& p : players) {
    testing::setSlot(g.players[p.id - 1], 1, std::string(p.slots, 5));
    testing::setSlot(g.players[p.id - 1], 2, std::string(p.slots + 5, 5));
    tournament_files::putField(g.players[p.id - 1], 48, p.summary);
  }
  g.rounds[5 - 1] = "      E\r\n";
  g.rounds[6 - 1] = boardRecord(3, 1, '2');
  g.rounds[7 - 1] = boardRecord(2, 5, '1');
  g.rounds[8 - 1] = boardRecord(4, 6, '1');
  g.t = 3;
  PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  allocateColours(g);
  EXPECT_EQ(out.byePlayer, 5);
  EXPECT_EQ(roundOf(g, 9, 3),
            (std::vector<std::string>{"     1-\r\n", boardRecord(1, 4, '-'),
                                      boardRecord(2, 3, '-'),
                                      boardRecord(5, 6, '1')}));
}

TEST(SwissEngineTest, LastRealBoardRetriesTheOtherTopsBeforeTheBye) {
  // Three players: 1 beats 2 and 3 rests; then 3 draws with 1 and 2 rests.
  // In round 3 the top, 1, has met both others: 3 is tried as top instead,
  // takes 2, and 1 is left for the bye.
  PairingGroup g = newGroup(3, 5, false);
  closeRound(g, false, 1, "1");
  ASSERT_EQ(pairNextRound(g, false).status, PairingStatus::kPaired);
  ASSERT_EQ(g.rounds[5 - 1], boardRecord(3, 1, '-'));
  closeRound(g, false, 2, "X");
  g.t = 3;
  PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.backtracks, 0);
  allocateColours(g);
  EXPECT_EQ(roundOf(g, 7, 2),
            (std::vector<std::string>{"     1-\r\n", boardRecord(2, 3, '-'),
                                      boardRecord(1, 4, '1')}));
}

TEST(SwissEngineTest,
     PlayerLeftByTheRetryRestsThoughTheStartGroupFellBelowHim) {
  // Three players before round 3: 2 (4 points) has met both others, so the
  // retry pairs 3 with 1 from the 2-point group and leaves 2 to rest.
  PairingGroup g = newGroup(3, 5, false);
  closeRound(g, false, 1, "2");
  testing::playRoundAs(g, 2, {{2, 3}, {1, 4}}, "1");
  ASSERT_EQ(testing::slotOf(g.players[0], 2), "  4B2");
  ASSERT_EQ(g.players[1].substr(3, 10) + g.players[1].substr(48, 5),
            "  1N2  3B211204");
  g.t = 3;
  const PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.byePlayer, 2);
  EXPECT_EQ(out.backtracks, 0);
  allocateColours(g);
  EXPECT_EQ(roundOf(g, 7, 2),
            (std::vector<std::string>{"     1-\r\n", boardRecord(3, 1, '-'),
                                      boardRecord(2, 4, '1')}));
}

TEST(SwissEngineTest, RetryAtTheLastRealBoardKeepsTheBoardsBeforeIt) {
  // Seven players before round 3. Boards 1 and 2 take 3 - 7 and 2 - 4;
  // board 3's top, 6 (2 points), has met 1 and 5, so the retry pairs 1 with
  // 5 and 6 rests. Nothing before board 3 is paired again.
  PairingGroup g = newGroup(7, 5, false);
  closeRound(g, false, 1, "21X");
  testing::playRoundAs(g, 2, {{2, 7}, {5, 3}, {6, 1}, {4, 8}}, "X2X");
  g.t = 3;
  const PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.byePlayer, 6);
  EXPECT_EQ(out.backtracks, 0);
  EXPECT_EQ(roundOf(g, 11, 4),
            (std::vector<std::string>{
                "     1-\r\n", boardRecord(3, 7, '-'), boardRecord(2, 4, '-'),
                boardRecord(1, 5, '-'), boardRecord(6, 8, '1')}));
}

// Five players before round 5: the only one who never rested, 3, stands
// alone on the highest score, where the bye rule never looks; with the
// player left over resting the rule finds no pairing, with 3 resting it
// does.
PairingGroup fivePlayersBeforeRoundFive() {
  PairingGroup g = newGroup(5, 5, false);
  closeRound(g, false, 1, "2X");
  testing::playRoundAs(g, 2, {{2, 3}, {4, 5}, {1, 6}}, "2X");
  testing::playRoundAs(g, 3, {{5, 3}, {4, 1}, {2, 6}}, "22");
  testing::playRoundAs(g, 4, {{3, 1}, {5, 2}, {4, 6}}, "1X");
  g.t = 5;
  return g;
}

// Seven players before round 6: the rule rests 4 and finds no pairing; with
// 6 resting it finds one, and so does the search alone.
PairingGroup sevenPlayersBeforeRoundSix() {
  PairingGroup g = newGroup(7, 7, false);
  closeRound(g, false, 1, "222");
  testing::playRoundAs(g, 2, {{6, 7}, {4, 2}, {5, 1}, {3, 8}}, "1X2");
  testing::playRoundAs(g, 3, {{2, 6}, {7, 4}, {1, 3}, {5, 8}}, "X21");
  testing::playRoundAs(g, 4, {{6, 4}, {7, 1}, {2, 3}, {5, 8}}, "1X2");
  testing::playRoundAs(g, 5, {{1, 6}, {4, 5}, {3, 7}, {2, 8}}, "X21");
  g.t = 6;
  return g;
}

TEST(SwissEngineTest, RoundTheRuleGivesUpIsPairedByTheLastResort) {
  struct Case {
    const char* what;
    PairingGroup group;
    LastResort mode;
    PairedBy by;
    int bye;
    std::vector<std::string> round;  // header and boards, after the colours
  };
  const Case cases[] = {
      {"another player rests",
       fivePlayersBeforeRoundFive(),
       LastResort::kTry,
       PairedBy::kOtherBye,
       3,
       {"     1-\r\n", boardRecord(2, 4, '-'), boardRecord(1, 5, '-'),
        boardRecord(3, 6, '1')}},
      {"seven players, another player rests",
       sevenPlayersBeforeRoundSix(),
       LastResort::kTry,
       PairedBy::kOtherBye,
       6,
       {"     1-\r\n", boardRecord(4, 1, '-'), boardRecord(7, 2, '-'),
        boardRecord(3, 5, '-'), boardRecord(6, 8, '1')}},
      {"the search alone revises the boards",
       sevenPlayersBeforeRoundSix(),
       LastResort::kSearchOnly,
       PairedBy::kSearch,
       6,
       {"     1-\r\n", boardRecord(4, 1, '-'), boardRecord(7, 2, '-'),
        boardRecord(3, 5, '-'), boardRecord(6, 8, '1')}},
  };
  for (const Case& c : cases) {
    PairingGroup by_rule = c.group;
    EXPECT_EQ(pairSwissRound(by_rule, LastResort::kNone).status,
              PairingStatus::kImpossible)
        << c.what;
    PairingGroup g = c.group;
    const PairingOutcome out = pairSwissRound(g, c.mode);
    ASSERT_EQ(out.status, PairingStatus::kPaired) << c.what;
    EXPECT_EQ(out.pairedBy, c.by) << c.what;
    EXPECT_EQ(out.byePlayer, c.bye) << c.what;
    allocateColours(g);
    EXPECT_EQ(roundOf(g, out.H, out.B), c.round) << c.what;
    // Nothing but round t changes.
    for (int r = 1; r < out.H; ++r) {
      EXPECT_EQ(g.rounds[r - 1], c.group.rounds[r - 1]) << c.what << r;
    }
    EXPECT_EQ(g.players, c.group.players) << c.what;
  }
}

TEST(SwissEngineTest, RoundsTheRulePairsAreLeftAsTheRulePairsThem) {
  // Worked rounds and random ones the rule pairs, bye and retry among them:
  // the last resort never changes one of them.
  std::vector<PairingGroup> rounds;
  {
    PairingGroup g = newGroup(4, 5, false);
    closeRound(g, false, 1, "1X");
    g.t = 2;
    rounds.push_back(g);
  }
  {
    PairingGroup g = newGroup(5, 5, false);
    closeRound(g, false, 1, "1X");
    g.t = 2;
    rounds.push_back(g);
  }
  {
    PairingGroup g = newGroup(7, 5, false);
    closeRound(g, false, 1, "21X");
    testing::playRoundAs(g, 2, {{2, 7}, {5, 3}, {6, 1}, {4, 8}}, "X2X");
    g.t = 3;
    rounds.push_back(g);
  }
  const struct {
    int n, R;
    unsigned seed;
  } random_cases[] = {{3, 3, 1},  {6, 5, 2},  {9, 7, 3},  {11, 9, 4},
                      {12, 9, 5}, {21, 7, 6}, {40, 9, 7}, {100, 9, 8}};
  for (const auto& rc : random_cases) {
    std::mt19937 rng(rc.seed);
    PairingGroup g = newGroup(rc.n, rc.R, false);
    testing::playAndCloseRound(g, false, 1, rng);
    for (int t = 2; t <= rc.R; ++t) {
      PairingGroup next = g;
      next.t = t;
      rounds.push_back(next);
      if (testing::pairNextRound(g, false).status != PairingStatus::kPaired) {
        break;
      }
      testing::playAndCloseRound(g, false, t, rng);
    }
  }
  int paired = 0;
  for (const PairingGroup& start : rounds) {
    PairingGroup by_rule = start;
    if (pairSwissRound(by_rule, LastResort::kNone).status !=
        PairingStatus::kPaired) {
      continue;
    }
    ++paired;
    PairingGroup g = start;
    const PairingOutcome out = pairSwissRound(g);
    // A pairing that would leave a later round impossible is the other
    // case (the dead-end tests and the simulator check it).
    if (out.pairedBy == PairedBy::kLookAhead) continue;
    EXPECT_EQ(out.pairedBy, PairedBy::kRule) << start.n << " " << start.t;
    EXPECT_EQ(g.rounds, by_rule.rounds) << start.n << " " << start.t;
  }
  EXPECT_GT(paired, 40);
}

TEST(SwissEngineTest, RoundThatCannotBePairedIsLeftClearedAndReported) {
  // Four players have all met after three rounds: round 4 cannot be paired.
  PairingGroup g = newGroup(4, 5, false);
  closeRound(g, false, 1, "1X");
  for (int t = 2; t <= 3; ++t) {
    ASSERT_EQ(pairNextRound(g, false).status, PairingStatus::kPaired) << t;
    closeRound(g, false, t, "12");
  }
  // Something stale in round 4 shows that the engine clears it.
  g.rounds[10 - 1] = "100  1-\r\n";
  g.rounds[11 - 1] = boardRecord(1, 2, '-');
  const PairingGroup before = g;
  g.t = 4;
  PairingOutcome out = pairSwissRound(g);
  EXPECT_EQ(out.status, PairingStatus::kImpossible);
  EXPECT_EQ(out.byePlayer, 0);
  for (int r = 1; r <= static_cast<int>(g.rounds.size()); ++r) {
    if (r >= 10 && r <= 12) {
      EXPECT_EQ(g.rounds[r - 1], "      -\r\n") << r;
    } else {
      EXPECT_EQ(g.rounds[r - 1], before.rounds[r - 1]) << r;
    }
  }
  EXPECT_EQ(g.players, before.players);
}

TEST(SwissEngineTest, SixPlayersOverSixRoundsEndWithAnImpossibleRound) {
  // Five rounds at most can be paired without a repeat; the search ends.
  PairingGroup g = newGroup(6, 6, false);
  closeRound(g, false, 1, "1X2");
  PairingStatus last = PairingStatus::kPaired;
  for (int t = 2; t <= 6 && last == PairingStatus::kPaired; ++t) {
    last = pairNextRound(g, false).status;
    if (last == PairingStatus::kPaired) closeRound(g, false, t, "X12");
  }
  EXPECT_EQ(last, PairingStatus::kImpossible);
}

TEST(SwissEngineTest, RoundsOfSlotsThatContradictEachOtherAreDecidedAtOnce) {
  const struct {
    int n;
    PairingStatus status;
    bool ruleRan;      // false: given up before the rule ran
    bool budgetSpent;  // the rule and its reruns spent their steps
    PairedBy by;
  } cases[] = {
      {24, PairingStatus::kImpossible, false, false, PairedBy::kRule},
      {100, PairingStatus::kImpossible, false, false, PairedBy::kRule},
      // The rule gives up within its budget; its rerun with 1 resting pairs.
      {23, PairingStatus::kPaired, true, false, PairedBy::kOtherBye},
      // The rule spends the budget; the guided search rests 1.
      {99, PairingStatus::kPaired, true, true, PairedBy::kSearch},
  };
  for (const auto& c : cases) {
    const PairingGroup before = testing::oneSidedHistories(c.n);
    PairingGroup g = before;
    const PairingOutcome out = pairSwissRound(g);
    ASSERT_EQ(out.status, c.status) << c.n;
    EXPECT_EQ(out.ruleSteps > 0, c.ruleRan) << c.n;
    EXPECT_EQ(out.ruleSteps == kRuleStepBudget, c.budgetSpent) << c.n;
    EXPECT_EQ(g.players, before.players) << c.n;
    for (int r = 1; r < out.H; ++r) {
      EXPECT_EQ(g.rounds[r - 1], before.rounds[r - 1]) << c.n << " " << r;
    }
    if (c.status == PairingStatus::kImpossible) {
      for (int r = out.H; r <= out.H + out.B; ++r) {
        EXPECT_EQ(g.rounds[r - 1], "      -\r\n") << c.n << " " << r;
      }
      continue;
    }
    EXPECT_EQ(out.pairedBy, c.by) << c.n;
    EXPECT_EQ(out.byePlayer, 1) << c.n;
    EXPECT_FALSE(out.secondRest) << c.n;
    EXPECT_EQ(g.rounds[out.H + out.B - 1], boardRecord(1, c.n + 1, '1'));
    // Every other player once, against somebody his slots do not name.
    std::vector<int> seen(static_cast<size_t>(c.n) + 2, 0);
    for (int b = 1; b < out.B; ++b) {
      const std::string& board = g.rounds[out.H + b - 1];
      const int w = testing::idAt(board, 0), k = testing::idAt(board, 3);
      ++seen[w];
      ++seen[k];
      EXPECT_NE(testing::slotOf(before.players[w - 1], 1).substr(0, 3),
                platform::intField(k, 3));
      EXPECT_NE(testing::slotOf(before.players[k - 1], 1).substr(0, 3),
                platform::intField(w, 3));
    }
    for (int id = 2; id <= c.n; ++id) EXPECT_EQ(seen[id], 1) << c.n << id;
  }
}

TEST(SwissEngineTest, PlayerRestsAgainWhenNobodyWhoNeverRestedCan) {
  // The rule and the search with 1 or 3 resting find nothing; the last
  // step rests a player again, the fewest rests first, then as the bye rule
  // looks at them: 2, from the lowest score group.
  PairingGroup g = testing::fivePlayersWhomOnlyASecondRestPairs();
  const PairingGroup before = g;
  PairingGroup by_rule = g;
  EXPECT_EQ(pairSwissRound(by_rule, LastResort::kNone).status,
            PairingStatus::kImpossible);
  const PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_TRUE(out.secondRest);
  EXPECT_EQ(out.byePlayer, 2);
  allocateColours(g);
  EXPECT_EQ(g.rounds,
            withRecords(before.rounds, 13,
                        {"     1-\r\n", boardRecord(3, 1, '-'),
                         boardRecord(5, 4, '-'), boardRecord(2, 6, '1')}));
  EXPECT_EQ(g.players, before.players);
}

TEST(SwissEngineTest, SixPlayersOfFourRoundsAreNotPairedIntoADeadEnd) {
  // After {1-2, 3-4, 5-6} and {2-6, 3-5, 1-4} the rule pairs round 3 as
  // {2-3, 4-6, 1-5}, after which no round 4 exists. The first pairing in
  // the search's order that leaves round 4 possible is taken instead.
  PairingGroup g = newGroup(6, 4, false);
  closeRound(g, false, 1, "211");
  testing::playRoundAs(g, 2, {{2, 6}, {3, 5}, {1, 4}}, "111");
  g.t = 3;
  const PairingGroup before = g;
  PairingGroup by_rule = g;
  ASSERT_EQ(pairSwissRound(by_rule, LastResort::kNone).status,
            PairingStatus::kPaired);
  allocateColours(by_rule);
  EXPECT_EQ(roundOf(by_rule, 9, 3),
            (std::vector<std::string>{"      -\r\n", boardRecord(2, 3, '-'),
                                      boardRecord(5, 1, '-'),
                                      boardRecord(6, 4, '-')}));
  const PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.pairedBy, PairedBy::kLookAhead);
  allocateColours(g);
  EXPECT_EQ(g.rounds,
            withRecords(before.rounds, 9,
                        {"      -\r\n", boardRecord(2, 3, '-'),
                         boardRecord(4, 5, '-'), boardRecord(6, 1, '-')}));
  // Round 4 can then be paired.
  testing::writeRoundSlots(g, false);
  closeRound(g, false, 3, "1X2");
  EXPECT_EQ(pairNextRound(g, false).status, PairingStatus::kPaired);
}

TEST(SwissEngineTest, GroupsAndRoundsOutsideTheEngineAreRefusedUntouched) {
  struct Case {
    const char* what;
    int n, rounds_digit, t;
    bool mixed;
    int odd_override;  // -1: as n says
    Refusal why;
  };
  const Case cases[] = {
      {"round 1", 6, 5, 1, false, -1, Refusal::kRoundOutOfRange},
      {"past the rounds digit", 6, 5, 6, false, -1, Refusal::kRoundOutOfRange},
      {"past round 9", 9, 9, 10, false, -1, Refusal::kRoundOutOfRange},
      {"odd flag on an even group", 6, 5, 2, false, 1, Refusal::kBadGroup},
      {"odd group without its flag", 7, 5, 2, false, 0, Refusal::kBadGroup},
      {"even mixed group", 6, 5, 2, true, -1, Refusal::kEvenMixedGroup},
  };
  for (const Case& c : cases) {
    PairingGroup g = newGroup(c.n, c.rounds_digit, c.mixed);
    if (c.odd_override >= 0) g.odd = c.odd_override == 1;
    const std::vector<std::string> before = g.rounds;
    g.t = c.t;
    PairingOutcome out = c.mixed ? pairMixedRound(g) : pairSwissRound(g);
    EXPECT_EQ(out.status, PairingStatus::kRefused) << c.what;
    EXPECT_EQ(out.refusal, c.why) << c.what;
    EXPECT_EQ(g.rounds, before) << c.what;
  }
  PairingGroup big = newGroup(101, 5, false);
  big.t = 2;
  EXPECT_EQ(pairSwissRound(big).refusal, Refusal::kBadGroup);
}

TEST(SwissEngineTest,
     ScoreGroupRecordsKeepTwentyNineIdsAndNoScoreAboveTwentyThree) {
  // 35 players all on one point: record 2 holds the first 29 ids and "<".
  PairingGroup g = newGroup(35, 5, false);
  closeRound(g, false, 1, std::string(18, 'X'));
  // A damaged summary with 30 points has no record, and stops nothing.
  tournament_files::putField(g.players[34], 48 + 3, "30");
  g.t = 2;
  PairingOutcome out = pairSwissRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  // Candidate list from the start player 34 (black of board 17): the 29
  // first one-point players are 34, 1, ..., 28.
  std::string expected = platform::intField(34, 3);
  for (int id = 1; id <= 28; ++id) expected += platform::intField(id, 3);
  EXPECT_EQ(out.scoreGroups[0], scoreGroupRecord(""));
  EXPECT_EQ(out.scoreGroups[1], scoreGroupRecord(expected + "<"));
  for (int s = 2; s < kScoreGroupRecords; ++s) {
    EXPECT_EQ(out.scoreGroups[s], scoreGroupRecord("<")) << s;
  }
}

TEST(SwissEngineTest, MixedRoundTwoRestsTheLeaderOfRoundOneAfterTheFirstRound) {
  // Nine players, five rounds: round 1 kept boards 1-2 (1 beats 2, 3 and 4
  // draw), players 5 to 9 rested. Start player 4; 1 has the most points of
  // those who never rested and sits black on board 5 against the bye id.
  PairingGroup g = newGroup(9, 5, true);
  prepareMixedFirstRound(g);
  closeRound(g, true, 1, "1X");
  g.t = 2;
  PairingOutcome out = pairMixedRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.byePlayer, 1);
  allocateColours(g);
  EXPECT_EQ(roundOf(g, 7, 5),
            (std::vector<std::string>{
                "     1-\r\n", boardRecord(5, 4, '-'), boardRecord(6, 3, '-'),
                boardRecord(8, 7, '-'), boardRecord(9, 2, '-'),
                boardRecord(10, 1, '1')}));
}

TEST(SwissEngineTest, MixedRestWithEveryCandidateOnZeroGoesToTheHighestId) {
  PairingGroup g = newGroup(9, 5, true);
  prepareMixedFirstRound(g);
  closeRound(g, true, 1, "1X");
  for (int id = 1; id <= 4; ++id) {
    tournament_files::putField(g.players[id - 1], 48 + 3, "00");
  }
  g.t = 2;
  PairingOutcome out = pairMixedRound(g);
  ASSERT_EQ(out.status, PairingStatus::kPaired);
  EXPECT_EQ(out.byePlayer, 4);
  EXPECT_EQ(g.rounds[12 - 1], boardRecord(10, 4, '1'));
}

TEST(SwissEngineTest, MixedRoundWithEveryoneRestedIsRefused) {
  PairingGroup g = newGroup(9, 5, true);
  prepareMixedFirstRound(g);
  closeRound(g, true, 1, "1X");
  for (int id = 1; id <= 4; ++id) {
    testing::setSlot(g.players[id - 1], 1, " 10N0");
  }
  const std::vector<std::string> before = g.rounds;
  g.t = 2;
  PairingOutcome out = pairMixedRound(g);
  EXPECT_EQ(out.status, PairingStatus::kRefused);
  EXPECT_EQ(out.refusal, Refusal::kNobodyToRest);
  EXPECT_EQ(g.rounds, before);
}

// Colours of one board W (white proposed) against K, each given by his
// summary's first two characters, his points and the colours of rounds 1-4.
TEST(SwissEngineTest, ColourTestsDecideInTheirOrder) {
  struct Side {
    const char* f1f2;
    const char* points;
    const char* colours;  // rounds 1 to 4
  };
  struct Case {
    const char* what;
    int w_id, k_id;
    Side w, k;
    bool exchanged;
  };
  const Case cases[] = {
      {"more white games gets black",
       1,
       2,
       {"21", "02", "BBNB"},
       {"12", "02", "NBNN"},
       true},
      {"fewer white games keeps white",
       1,
       2,
       {"12", "02", "NBNN"},
       {"21", "02", "BBNB"},
       false},
      {"earlier latest black gets black",
       1,
       2,
       {"22", "02", "NNBB"},
       {"24", "02", "BBNN"},
       true},
      {"later latest black keeps white",
       1,
       2,
       {"24", "02", "BBNN"},
       {"22", "02", "NNBB"},
       false},
      {"white at the latest differing round gets black",
       1,
       2,
       {"24", "02", "NBBN"},
       {"24", "02", "BNBN"},
       true},
      {"black there keeps white",
       1,
       2,
       {"24", "02", "BNBN"},
       {"24", "02", "NBBN"},
       false},
      {"higher score gets black",
       1,
       2,
       {"24", "04", "BNBN"},
       {"24", "02", "BNBN"},
       true},
      {"lower score keeps white",
       1,
       2,
       {"24", "02", "BNBN"},
       {"24", "04", "BNBN"},
       false},
      {"all equal: the higher id gets white",
       1,
       2,
       {"24", "02", "BNBN"},
       {"24", "02", "BNBN"},
       true},
      {"all equal, higher id already white",
       2,
       1,
       {"24", "02", "BNBN"},
       {"24", "02", "BNBN"},
       false},
  };
  for (const Case& c : cases) {
    PairingGroup g = newGroup(2, 9, false);
    g.t = 5;
    auto set = [&](int id, const Side& s, int other) {
      std::string& p = g.players[id - 1];
      for (int r = 1; r <= 4; ++r) {
        testing::setSlot(p, r,
                         platform::intField(other, 3) + s.colours[r - 1] + "1");
      }
      tournament_files::putField(p, 48, std::string(s.f1f2) + "4" + s.points);
    };
    set(c.w_id, c.w, c.k_id);
    set(c.k_id, c.k, c.w_id);
    const int H = 5 + 4 * 1;
    g.rounds[H] = boardRecord(c.w_id, c.k_id, '-');
    allocateColours(g);
    EXPECT_EQ(g.rounds[H], c.exchanged ? boardRecord(c.k_id, c.w_id, '-')
                                       : boardRecord(c.w_id, c.k_id, '-'))
        << c.what;
  }
}

}  // namespace
}  // namespace pairing
