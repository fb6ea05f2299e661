/*
 * Compares the schedule generator with the published tables and with the files in data/. The
 * rotation rule is checked against the parsed tables. The shipped files are read back by a reader
 * of the test's own and matched with pairings picked from those tables, and then the generator's
 * bytes are matched with the same files. The last test hands the parser cut and altered text.
 * Paths are built from SORVENTI_SOURCE_DIR, which the build has to define.
 */
#include "tools/round_robin_schedules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tools {
namespace {

// Binary mode keeps the CR LF pairs as they stand. A file that cannot be opened gives an empty
// string, which readShipped reports.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string publishedText() {
  return readWhole(std::string(SORVENTI_SOURCE_DIR) +
                   "/data/published/berger-tables.txt");
}

// A failed parse is recorded but does not stop the caller, which goes on with an empty map.
std::map<int, Schedule> published() {
  auto tables = parseBergerTables(publishedText());
  EXPECT_TRUE(tables.has_value());
  return tables.value_or(std::map<int, Schedule>{});
}

// A shipped file read back record by record, independently of the
// generator: each round a header of six blanks and "-", then m / 2 boards.
Schedule readShipped(const std::string& name, int m) {
  std::string bytes =
      readWhole(std::string(SORVENTI_SOURCE_DIR) + "/data/" + name);
  Schedule rounds;
  // For 6 players this is 9 * (3 + 1) = 36 bytes: the header and three boards.
  const size_t round_bytes = 9 * (m / 2 + 1);
  EXPECT_FALSE(bytes.empty()) << name;
  EXPECT_EQ(bytes.size() % round_bytes, 0u) << name;
  for (size_t at = 0; at + round_bytes <= bytes.size(); at += round_bytes) {
    EXPECT_EQ(bytes.substr(at, 9), std::string("      -\r\n")) << name;
    ScheduleRound round;
    for (int b = 1; b <= m / 2; ++b) {
      std::string board = bytes.substr(at + 9 * b, 9);
      EXPECT_EQ(board.substr(6), "-\r\n") << name;
      // stoi skips leading blanks but would also take "1  " as 1, so the justification is checked
      // separately below.
      round.emplace_back(std::stoi(board.substr(0, 3)),
                         std::stoi(board.substr(3, 3)));
      auto justified = [](int id) {
        std::string digits = std::to_string(id);
        return std::string(3 - std::min<size_t>(3, digits.size()), ' ') +
               digits;
      };
      EXPECT_EQ(board.substr(0, 6),
                justified(round.back().first) + justified(round.back().second))
          << name << " ids right-justified";
    }
    rounds.push_back(round);
  }
  return rounds;
}

TEST(RoundRobinSchedules, RotationRuleGivesThePublishedTables) {
  auto tables = published();
  // Checked first because tables[m] would quietly insert an empty schedule for a missing size.
  ASSERT_EQ(tables.size(), 4u);
  for (int m : {4, 6, 8, 10}) {
    EXPECT_EQ(rotationSchedule(m), tables[m]) << m << " players";
  }
  EXPECT_EQ(rotationSchedule(2), (Schedule{{{1, 2}}}));
}

// Which published round, and whether its colours are exchanged, stands in
// each round of a shipped file.
struct RoundSource {
  // Counted from 1 as in the tables; the lookup subtracts 1.
  int round;
  bool colours_exchanged;
};

struct ShippedCase {
  const char* name;
  int m;
  std::vector<RoundSource> rounds;  // empty: the single cycle as published
};

TEST(RoundRobinSchedules, EveryShippedFileHoldsThePublishedPairings) {
  auto tables = published();
  // The published tables start at 4 players, so the one round of 2 players is given by hand.
  tables[2] = Schedule{{{1, 2}}};
  // With a single round both double layouts come to the same two rounds, so one list serves all
  // three files of 2 players.
  const std::vector<RoundSource> two_double = {{1, false}, {1, true}};
  const std::vector<RoundSource> four_at_once = {
      {1, false}, {1, true}, {2, false}, {2, true}, {3, false}, {3, true}};
  const std::vector<RoundSource> four_after_cycle = {
      {1, false}, {3, false}, {2, false}, {1, true}, {3, true}, {2, true}};
  const ShippedCase cases[] = {
      {"DAMAAI6.TAB", 6, {}},
      {"DAMAAI8.TAB", 8, {}},
      {"DAMAAI10.TAB", 10, {}},
      {"DAMAAI2S.TAB", 2, two_double},
      {"DAMAAI2D.TAB", 2, two_double},
      {"DAMAAI4S.TAB", 4, four_at_once},
      {"DAMAAI4D.TAB", 4, four_after_cycle},
      {"abbit.2", 2, two_double},
      {"abbit.4", 4, four_after_cycle},
      {"abbit.6", 6, {}},
      {"abbit.8", 8, {}},
      {"abbit.10", 10, {}},
  };
  for (const ShippedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule shipped = readShipped(c.name, c.m);
    Schedule expected;
    if (c.rounds.empty()) {
      expected = tables[c.m];
    } else {
      for (const RoundSource& source : c.rounds) {
        // A copy, because the swap below must not reach the tables: later cases use the same
        // rounds again.
        ScheduleRound round = tables[c.m][source.round - 1];
        if (source.colours_exchanged) {
          for (auto& [w, b] : round) std::swap(w, b);
        }
        expected.push_back(round);
      }
    }
    // Must stop the test on a mismatch, since the loops below index shipped by the expected
    // rounds.
    ASSERT_EQ(shipped.size(), expected.size());
    // The longest schedule is the single cycle of 10 players, 10 - 1 = 9 rounds.
    EXPECT_LE(shipped.size(), 9u);
    for (size_t r = 0; r < expected.size(); ++r) {
      for (size_t b = 0; b < expected[r].size(); ++b) {
        EXPECT_EQ(shipped[r][b], expected[r][b])
            << "round " << r + 1 << " board " << b + 1;
      }
    }
  }
}

TEST(RoundRobinSchedules, GeneratorWritesWhatShips) {
  auto files = shippedSchedules(published());
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(files->size(), 12u);
  for (const auto& [name, bytes] : *files) {
    EXPECT_EQ(readWhole(std::string(SORVENTI_SOURCE_DIR) + "/data/" + name),
              bytes)
        << name;
  }
}

TEST(RoundRobinSchedules, DamagedTablesAreRefused) {
  const std::string text = publishedText();
  // Cut after every line: either nothing usable or the whole set of files.
  auto whole = shippedSchedules(published());
  // Each cut falls just after a line feed, so the parser sees whole lines only. Refusal by the
  // parser or by shippedSchedules is equally good.
  for (size_t at = text.find('\n'); at != std::string::npos;
       at = text.find('\n', at + 1)) {
    auto tables = parseBergerTables(text.substr(0, at + 1));
    if (!tables) continue;
    auto files = shippedSchedules(*tables);
    if (files) {
      EXPECT_EQ(*files, *whole) << "cut at " << at;
    }
  }
  const char* damaged[] = {
      "N=4\nR1: 1-4 2-3\nR2: 4-3 1-2\nR3: 2-4 3-2\n",  // 2 plays twice
      "N=4\nR1: 1-4 2-3\nR2: 4-3 1-2\n",               // a round missing
      "N=4\nR1: 1-4 2-3\nR3: 4-3 1-2\nR2: 2-4 3-1\n",  // rounds out of order
      "R1: 1-4 2-3\n",                                 // no N= line
      "N=4\nR1: 1-4 2-x\n",
  };
  for (const char* text_case : damaged) {
    EXPECT_FALSE(parseBergerTables(text_case).has_value()) << text_case;
  }
}

}  // namespace
}  // namespace tools
