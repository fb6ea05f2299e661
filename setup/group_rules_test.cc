/*
 * Runs roundsAndSystemError over a table of group sizes, round counts, systems and double-round
 * flags, and compares the text it returns with the exact error line, where an empty string means
 * the answers fit. Many rows sit in pairs on both sides of a limit, such as 8 players with 7 and
 * then 8 rounds, so a bound moved by one fails here.
 */
#include "setup/group_rules.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(GroupRulesTest, RoundsAgainstSystem) {
  const std::string italian = "* N.TURNI ERRATO CON SISTEMA ITALIANO !!*";
  const std::string mixedEven =
      "* ERRATA SCELTA SISTEMA MISTO - giocatori PARI !!!*";
  // The row with 10 players and 6 rounds breaks both mixed-system rules. It expects this text
  // because the function assigns it last.
  const std::string mixedRounds = "* N.TURNI PARI CON SISTEMA MISTO !!!*";
  const std::string swiss = "* N.TURNI ERRATO CON SISTEMA SVIZZERO !!*";
  struct Case {
    int n, rounds;
    char system;
    bool doubleRound;
    std::string error;
  } cases[] = {
      {12, 9, 'S', false, ""},
      {7, 3, 'S', false, ""},
      {8, 7, 'I', false, ""},
      {8, 8, 'I', false, italian},
      {7, 7, 'I', false, ""},
      {7, 6, 'I', false, italian},
      {4, 6, 'I', true, ""},
      {4, 7, 'I', true, italian},
      {3, 6, 'I', true, ""},
      {3, 7, 'I', true, italian},
      {9, 5, 'M', false, ""},
      {10, 5, 'M', false, mixedEven},
      {9, 6, 'M', false, mixedRounds},
      {10, 6, 'M', false, mixedRounds},
      // Swiss: no more rounds than the group has opponents for, bye
      // included.
      {4, 3, 'S', false, ""},
      {4, 4, 'S', false, swiss},
      {4, 9, 'S', true, swiss},
      {4, 3, 'S', true, ""},
      {3, 3, 'S', true, ""},
      {3, 4, 'S', true, swiss},
      {9, 9, 'S', false, ""},
      {10, 9, 'S', false, ""},
      {8, 7, 'S', false, ""},
      {8, 8, 'S', false, swiss},
  };
  // A mismatch does not end the loop, so one run reports all failing rows.
  for (const Case& c : cases) {
    EXPECT_EQ(roundsAndSystemError(c.n, c.rounds, c.system, c.doubleRound),
              c.error)
        << c.n << " players, " << c.rounds << " rounds, " << c.system;
  }
}

}  // namespace
}  // namespace setup
