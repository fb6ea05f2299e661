#include "tournament_files/board_results.h"

#include <gtest/gtest.h>

namespace tournament_files {
namespace {

TEST(BoardResultsTest, ResultCharacters) {
  struct Case {
    char c;
    bool game;
  } cases[] = {{'1', true},  {'X', true},  {'2', true},  {'-', false},
               {'=', false}, {'x', false}, {'\0', false}};
  for (const Case& c : cases) EXPECT_EQ(isGameResult(c.c), c.game) << c.c;
  EXPECT_EQ(BoardRecord({1, 2, 'X'}).result, 'X');
  EXPECT_EQ(BoardRecord{}.result, '-');
}

TEST(BoardResultsTest, PointsGiveTheResultFromWhitesSide) {
  struct Case {
    int points;
    bool black;
    char result;
  } cases[] = {{2, false, '1'}, {1, false, 'X'}, {0, false, '2'},
               {2, true, '2'},  {1, true, 'X'},  {0, true, '1'}};
  for (const Case& c : cases) {
    EXPECT_EQ(resultFromPlayerPoints(c.points, c.black), c.result)
        << c.points << (c.black ? " black" : " white");
  }
  EXPECT_EQ(resultFromWhitePoints(2), '1');
  EXPECT_EQ(resultFromWhitePoints(1), 'X');
  EXPECT_EQ(resultFromWhitePoints(0), '2');
}

TEST(BoardResultsTest, PostedSlots) {
  struct Case {
    char result;
    const char* white;
    const char* black;
  } cases[] = {{'1', "  7B2", " 12N0"}, {'X', "  7B1", " 12N1"},
               {'2', "  7B0", " 12N2"}, {'-', "  7B-", " 12N-"},
               {'=', "  7B-", " 12N-"}, {'\0', "  7B-", " 12N-"}};
  for (const Case& c : cases) {
    const PostedSlots s = postedSlots({12, 7, c.result});
    EXPECT_EQ(packRoundSlot(s.white), c.white) << c.result;
    EXPECT_EQ(packRoundSlot(s.black), c.black) << c.result;
  }
}

TEST(BoardResultsTest, RecountedSummary) {
  // Rounds: 1 white won, 2 black drew, 3 white lost, 4 black not yet known.
  const std::string slots = "  2B2  3N1  4B0  5N-" + std::string(25, '0');
  struct Case {
    const char* summary;
    int last;
    const char* recounted;
  } cases[] = {{"000001500", 1, "101021500"}, {"000001500", 2, "122031500"},
               {"000001500", 3, "223031500"}, {"000001500", 4, "244031500"},
               {"070001500", 0, "000001500"}, {"000991500", 9, "299031500"}};
  for (const Case& c : cases) {
    EXPECT_EQ(recountedSummary({" 11", slots, c.summary, "     "}, c.last),
              c.recounted)
        << c.last;
  }
}

TEST(BoardResultsTest, RecountedSummaryWithThePointsOfTheClosedRoundsOnly) {
  // The same rounds: the colours and the rounds counted over `last`, the
  // points over the first `pointsLast` of them.
  const std::string slots = "  2B2  3N1  4B0  5N-" + std::string(25, '0');
  struct Case {
    int last;
    int pointsLast;
    const char* recounted;
  } cases[] = {{1, 0, "101001500"},
               {1, 1, "101021500"},
               {2, 1, "122021500"},
               {3, 1, "223021500"},
               {2, 0, "122001500"}};
  for (const Case& c : cases) {
    EXPECT_EQ(recountedSummary({" 11", slots, "000001500", "     "}, c.last,
                               c.pointsLast),
              c.recounted)
        << c.last << " " << c.pointsLast;
  }
}

// Round 1 was black when it was posted, then its colours were exchanged
// (the white win stays): the recount knows no round without white, whatever
// the summary said before.
TEST(BoardResultsTest, RecountedSummaryAfterTheColoursWereExchanged) {
  const std::string slots = "  2B2" + std::string(40, '0');
  EXPECT_EQ(recountedSummary({" 11", slots, "011001500", "     "}, 1),
            "101021500");
}

}  // namespace
}  // namespace tournament_files
