// The world of the set-up program's tests: a TestWorld with the program
// registered, and the verbs the tests share.
#ifndef SORVENTI_SETUP_TESTING_BORVENTA_FIXTURE_H_
#define SORVENTI_SETUP_TESTING_BORVENTA_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/borventa.h"
#include "tournament_files/group_size_format.h"

namespace setup {

class BorventaTest : public ::testing::Test {
 public:
  // The working directory in memory, or on the disk where it is what a
  // test tries.
  explicit BorventaTest(platform::testing::WorkingDirectory where =
                            platform::testing::WorkingDirectory::kMemory)
      : w("BORVENTA", where) {
    w.registry.add("borventa", runBorventa);
  }

  // The program from its start until it ends; its exit status.
  int run() { return w.run("borventa"); }

  // The program from its start until the key script runs out; true when it
  // stopped waiting for a key (the screen is then as the arbiter sees it).
  bool runUntilKeysRunOut() { return !w.runToEnd("borventa").has_value(); }

  // Row r of the screen without its trailing blanks, as UTF-8.
  std::string rowText(int r) const {
    return platform::toUtf8(platform::trimRight(w.row(r)));
  }
  bool screenHas(std::string_view text) const {
    return w.screen().find(text) != std::string::npos;
  }

  // The arbiter's keys, by what they answer: an item of a menu chosen.
  static std::string choose(int k) { return std::to_string(k) + "\r"; }
  // The main menu's items.
  static constexpr int kEndWork = 0;
  static constexpr int kDataMenu = 1;
  static constexpr int kCategoryTournaments = 2;
  static constexpr int kRatingGroups = 3;
  static constexpr int kRoundProgram = 4;
  static constexpr int kCloseTournament = 5;
  static constexpr int kNewTournament = 6;
  static constexpr int kRatingsReturn = 7;
  static constexpr int kArbiters = 8;
  static constexpr int kSurnameFile = 9;
  // From the start, tournament .AB named at the first question, to item
  // `item` of the main menu.
  static std::string toMainItem(int item) { return "AB\r" + choose(item); }

  // A player entry record: the fields blank-filled to their widths, the
  // count and new-rating area blank, CR LF.
  static std::string entry(std::string_view surname, std::string_view name,
                           std::string_view club, std::string_view card,
                           std::string_view rating, std::string_view code,
                           std::string_view shortCode, int number,
                           std::string_view count = "   ") {
    return platform::padRight(surname, 13) + platform::padRight(name, 13) +
           platform::padRight(club, 25) + platform::padLeft(card, 5) +
           platform::padLeft(rating, 4) + platform::padRight(code, 1) +
           platform::padRight(shortCode, 4) + platform::intField(number, 3) +
           platform::padRight(count, 3) + platform::spaces(7) + "\r\n";
  }
  static std::string freeEntry() { return "*" + platform::spaces(77) + "\r\n"; }

  // A tournament ".AB" with its files made and `n` players entered.
  void makeTournament(int n) { makeTournamentIn(w, n); }

  static void makeTournamentIn(platform::testing::TestWorld& world, int n) {
    if (world.registry.find("borventa") == nullptr)
      world.registry.add("borventa", runBorventa);
    world.writeRecord("APPOGGIO", 92, 25, ".AB " + platform::spaces(88));
    world.typeKeys("AB\r0\r");
    world.run("borventa");
    for (int k = 1; k <= n; ++k) {
      std::string surname = "PLAYER" + std::to_string(k);
      world.writeRecord("NOMI.AB", 80, k,
                        entry(surname, "NOME", "CLUB", std::to_string(100 + k),
                              std::to_string(1000 + k), "4", "REGG", k,
                              k == 1 ? platform::intField(n, 3) : "   "));
    }
  }

  // Tournament .AB with one player per rating (records 1..n).
  void enterPlayers(const std::vector<int>& ratings) {
    makeTournament(0);
    const int n = static_cast<int>(ratings.size());
    for (int k = 1; k <= n; ++k)
      w.writeRecord(
          "NOMI.AB", 80, k,
          entry("P" + std::to_string(k), "N" + std::to_string(k), "CLUB",
                std::to_string(100 + k),
                std::to_string(ratings[static_cast<size_t>(k - 1)]), "4",
                "REGG", k, k == 1 ? platform::intField(n, 3) : "   "));
  }
  // A record of the rating sort ("sortelo"): a player's "NOMI" record
  // number and his rating.
  static std::string sortRec(int record, int rating) {
    return platform::intField(record, 3) + platform::intField(rating, 4) +
           "\r\n";
  }
  // A group-size table in the working directory whose row for `m` players
  // proposes `sizes` for `rounds` rounds.
  void tableRow(int m, int rounds, const std::string& sizes) {
    std::string row(46, ' ');
    row.replace(static_cast<size_t>(tournament_files::sliceStart(rounds) - 1),
                sizes.size(), sizes);
    w.writeRecord("DOVEZAR.ELO", 51, m,
                  platform::intField(m, 3) + row + "\r\n");
  }
  // The "NOMI" record numbers of a group's players, in id order.
  std::vector<int> groupEntries(const std::string& prefix, int n) {
    std::vector<int> out;
    for (int k = 1; k <= n; ++k)
      out.push_back(
          platform::intOf(w.record(prefix + ".AB", 64, k).substr(0, 3)));
    return out;
  }

  platform::testing::TestWorld w;
};

}  // namespace setup

#endif  // SORVENTI_SETUP_TESTING_BORVENTA_FIXTURE_H_
