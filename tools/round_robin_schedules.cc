/*
 * Reads round-robin pairing tables from text, checks that they are complete, and turns them into
 * the bytes of the schedule files. Parsed tables are kept by number of players; for 2 players a
 * generated cycle takes the place of a missing table. The cycles for 6, 8 and 10 players are
 * written once through, those for 2 and 4 are first doubled with colours reversed. Parsing must
 * come before the file step, which checks only that the tables it needs are present, not that they
 * are whole.
 */
#include "tools/round_robin_schedules.h"

#include <cctype>
#include <sstream>

#include "platform/text.h"

namespace tools {
namespace {

// Reads a whole number at `pos`, moving past it; -1 when there is none.
int readNumber(std::string_view s, size_t& pos) {
  if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) {
    return -1;
  }
  int value = 0;
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    value = value * 10 + (s[pos] - '0');
    // Ends the reading before a long run of digits can overflow. The callers treat -1 as a bad
    // line, so it does not matter that `pos` then stands inside the number.
    if (value > 1000) return -1;
    ++pos;
  }
  return value;
}

std::string trimLine(std::string_view line) {
  std::string s(line);
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  return s.substr(start);
}

// "Rr: W-B W-B ..." into its round number and games.
std::optional<std::pair<int, ScheduleRound>> parseRoundLine(
    std::string_view line) {
  // Starts behind the "R", which the caller has already checked. "R1: 1-4 2-3" gives round 1 with
  // the games (1, 4) and (2, 3).
  size_t pos = 1;
  int number = readNumber(line, pos);
  if (number < 1 || pos >= line.size() || line[pos] != ':') return {};
  ++pos;
  ScheduleRound games;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    int white = readNumber(line, pos);
    if (white < 1 || pos >= line.size() || line[pos] != '-') return {};
    ++pos;
    int black = readNumber(line, pos);
    if (black < 1) return {};
    games.emplace_back(white, black);
  }
  return std::make_pair(number, games);
}

// A table is whole when it has m - 1 rounds of m / 2 games and every pair of
// players meets once.
bool tableIsWhole(int m, const Schedule& rounds) {
  if (m < 2 || m % 2 != 0 || static_cast<int>(rounds.size()) != m - 1) {
    return false;
  }
  // Filled for both orders of a pair, so that 2-1 counts as a repeat of 1-2.
  std::vector<std::vector<int>> met(m + 1, std::vector<int>(m + 1, 0));
  for (const ScheduleRound& round : rounds) {
    if (static_cast<int>(round.size()) != m / 2) return false;
    std::vector<int> seen(m + 1, 0);
    for (auto [w, b] : round) {
      // Must come before the counts below, which use the player numbers as indexes.
      if (w < 1 || w > m || b < 1 || b > m || w == b) return false;
      if (seen[w]++ || seen[b]++) return false;
      if (met[w][b]++ || met[b][w]++) return false;
    }
  }
  // The counts settle the rest: for 4 players, 3 rounds of 2 games are 6 games, exactly the number
  // of pairs, so without repeats none is missing.
  return true;
}

}  // namespace

std::optional<std::map<int, Schedule>> parseBergerTables(
    std::string_view text) {
  std::map<int, Schedule> tables;
  // 0 means that no "N=" heading has been read yet, and a round line is refused until then.
  int current = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  while (std::getline(in, raw)) {
    std::string line = trimLine(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("N=", 0) == 0) {
      size_t pos = 2;
      current = readNumber(line, pos);
      if (current < 2 || pos != line.size() || tables.count(current)) {
        return {};
      }
      // Creates the empty table at once, so a second heading for the same number is noticed and a
      // heading without rounds fails the final check.
      tables[current];
      continue;
    }
    if (line[0] != 'R' || current == 0) return {};
    auto round = parseRoundLine(line);
    if (!round) return {};
    Schedule& rounds = tables[current];
    // Rounds must come in the order 1, 2, 3, because their place in the list is their only number
    // from here on.
    if (round->first != static_cast<int>(rounds.size()) + 1) return {};
    rounds.push_back(round->second);
  }
  for (const auto& [m, rounds] : tables) {
    if (!tableIsWhole(m, rounds)) return {};
  }
  return tables;
}

// Makes each round from the one before: player m stays fixed and the others move on by m / 2
// within 1 to m - 1. For 4 players this gives 1-4 2-3, then 4-3 1-2, then 2-4 3-1. An odd number
// or one below 2 gives an empty schedule.
Schedule rotationSchedule(int m) {
  Schedule rounds;
  if (m < 2 || m % 2 != 0) return rounds;
  const int h = m / 2;
  const int cycle = m - 1;
  ScheduleRound round;
  for (int i = 1; i <= h; ++i) round.emplace_back(i, m + 1 - i);
  rounds.push_back(round);
  for (int r = 2; r <= cycle; ++r) {
    ScheduleRound next;
    for (auto [w, b] : round) {
      auto move = [&](int x) { return x == m ? m : ((x - 1 + h) % cycle) + 1; };
      if (w == m || b == m) {
        // The game of the fixed player changes colours.
        next.emplace_back(move(b), move(w));
      } else {
        next.emplace_back(move(w), move(b));
      }
    }
    rounds.push_back(next);
    round = next;
  }
  return rounds;
}

ScheduleRound reversed(const ScheduleRound& round) {
  ScheduleRound out;
  for (auto [w, b] : round) out.emplace_back(b, w);
  return out;
}

Schedule doubleCycle(const Schedule& cycle, DoubleCycle kind) {
  Schedule out;
  if (kind == DoubleCycle::kAtOnce) {
    for (const ScheduleRound& round : cycle) {
      out.push_back(round);
      out.push_back(reversed(round));
    }
    return out;
  }
  Schedule first = cycle;
  // For rounds A B C the result is A C B followed by the same three with colours reversed, also in
  // the order A C B. The test on the size keeps the index from going below 0 for the single round
  // of 2 players.
  if (first.size() >= 3) std::swap(first[first.size() - 2], first.back());
  for (const ScheduleRound& round : first) out.push_back(round);
  for (const ScheduleRound& round : first) out.push_back(reversed(round));
  return out;
}

std::string scheduleFileBytes(const Schedule& schedule) {
  std::string bytes;
  for (const ScheduleRound& round : schedule) {
    // A round opens with a line of blanks as long as a game line, so all lines have 9 bytes for
    // player numbers of up to three digits.
    bytes += "      -\r\n";
    for (auto [w, b] : round) {
      bytes += platform::intField(w, 3) + platform::intField(b, 3) + "-\r\n";
    }
  }
  return bytes;
}

std::optional<std::map<std::string, std::string>> shippedSchedules(
    const std::map<int, Schedule>& tables) {
  // A copy, so that the cycle for 2 players can be added without touching the caller's tables.
  std::map<int, Schedule> cycles = tables;
  if (!cycles.count(2)) cycles[2] = rotationSchedule(2);
  for (int m : {4, 6, 8, 10}) {
    // Checked before any file is made, because cycles[m] would silently create an empty schedule
    // for a missing number.
    if (!cycles.count(m)) return {};
  }
  std::map<std::string, std::string> files;
  for (int m : {6, 8, 10}) {
    std::string bytes = scheduleFileBytes(cycles[m]);
    files["DAMAAI" + std::to_string(m) + ".TAB"] = bytes;
    files["abbit." + std::to_string(m)] = bytes;
  }
  // For 2 players both kinds give the same bytes, 1-2 and then 2-1, as the cycle has a single
  // round. The "abbit" file takes the form with the return games after the whole cycle.
  for (int m : {2, 4}) {
    std::string at_once =
        scheduleFileBytes(doubleCycle(cycles[m], DoubleCycle::kAtOnce));
    std::string after =
        scheduleFileBytes(doubleCycle(cycles[m], DoubleCycle::kAfterCycle));
    files["DAMAAI" + std::to_string(m) + "S.TAB"] = at_once;
    files["DAMAAI" + std::to_string(m) + "D.TAB"] = after;
    files["abbit." + std::to_string(m)] = after;
  }
  return files;
}

}  // namespace tools
