// The all-play-all schedules that ship with the installation.
//
// The round program copies a schedule whole over a group's round file, so a
// schedule is a round file for m players (m even, the highest id the bye of
// an odd group): per round a header record of six blanks and the state "-",
// then m / 2 board records with the white and the black id right-justified
// in three characters and the result "-"; every record is 9 bytes ending in
// CR LF. The pairings are the published round-robin (Berger) tables: board 1
// first, the first-named player white.
//
// The shipped files are:
//   DAMAAI6.TAB, DAMAAI8.TAB, DAMAAI10.TAB   one cycle of 6, 8, 10 players;
//   DAMAAI2S.TAB, DAMAAI4S.TAB               every round played twice at
//                                            once, the return game with the
//                                            colours exchanged;
//   DAMAAI2D.TAB, DAMAAI4D.TAB               the whole cycle, then the whole
//                                            cycle again with the colours
//                                            exchanged, the last two rounds
//                                            of the first cycle exchanged as
//                                            the published tables recommend;
//   abbit.2 to abbit.10 (even)               the corrections program's
//                                            names: one cycle, and for 2 and
//                                            4 players the double cycle as
//                                            in DAMAAI2D / DAMAAI4D.
#ifndef SORVENTI_TOOLS_ROUND_ROBIN_SCHEDULES_H_
#define SORVENTI_TOOLS_ROUND_ROBIN_SCHEDULES_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

// A game: white id, black id.
using Game = std::pair<int, int>;
// A round: its games in board order.
using ScheduleRound = std::vector<Game>;
using Schedule = std::vector<ScheduleRound>;

// The published tables by number of players ("N=<players>" blocks of
// "Rr: W-B W-B ..." lines; "#" lines are comments). Empty when the text is
// not in that form.
std::optional<std::map<int, Schedule>> parseBergerTables(std::string_view text);

// The single cycle of m players (m even) by the published rotation rule.
Schedule rotationSchedule(int m);

// The round with the colours of every game exchanged.
ScheduleRound reversed(const ScheduleRound& round);

// How a double cycle of 2 or 4 players is laid out.
enum class DoubleCycle { kAtOnce, kAfterCycle };
Schedule doubleCycle(const Schedule& cycle, DoubleCycle kind);

// The bytes of a schedule file for m players.
std::string scheduleFileBytes(const Schedule& schedule);

// Every shipped file name with its bytes, from the published tables (the
// table of 2 players, which the publication leaves out, comes from the
// rotation rule). Empty when a table the files need is missing.
std::optional<std::map<std::string, std::string>> shippedSchedules(
    const std::map<int, Schedule>& tables);

}  // namespace tools

#endif  // SORVENTI_TOOLS_ROUND_ROBIN_SCHEDULES_H_
