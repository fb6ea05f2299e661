// The world of the archive program's tests: a temporary working directory,
// the key script, the printer capture, and DUDOZODI with the three programs
// it hands over to standing by as stubs.
#ifndef SORVENTI_ARCHIVE_TESTING_DUDOZODI_FIXTURE_H_
#define SORVENTI_ARCHIVE_TESTING_DUDOZODI_FIXTURE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "archive/dudozodi.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"

namespace archive {

// A member's record as the archive stores it, written out field by field:
// surname 14, name 14, club 27, card 4 right-justified and a blank, rating 4
// right-justified, code, short code 4, CR LF.
inline std::string memberRecord(std::string_view surname, std::string_view name,
                                std::string_view club, int card, int rating,
                                int code, std::string_view shortCode = "") {
  if (shortCode.empty())
    shortCode = tournament_files::archive_record::kShortCodes[code];
  return platform::padRight(surname, 14) + platform::padRight(name, 14) +
         platform::padRight(club, 27) + platform::intField(card, 4) + " " +
         platform::intField(rating, 4) + std::to_string(code) +
         platform::padRight(shortCode, 4) + "\r\n";
}

inline std::string endMarker() {
  return "****" + std::string(65, ' ') + "\r\n";
}

class DudozodiTest : public ::testing::Test {
 protected:
  // The working directory in memory, or on the disk where it is what a
  // test tries.
  explicit DudozodiTest(platform::testing::WorkingDirectory where =
                            platform::testing::WorkingDirectory::kMemory)
      : w("DUDOZODI", where) {
    w.registry.add("dudozodi", runDudozodi);
    for (const char* name : {"borventa", "calmiret", "fendolis"})
      w.registry.add(name, [](platform::Platform&) { return 0; });
  }

  void TearDown() override {
    if (HasFailure())
      ADD_FAILURE() << w.registry.lastFailure() << "\n" << w.screen();
  }

  // Runs the program until it ends (true) or the key script runs out while
  // it waits for a key (false).
  bool runUntilKeysEnd() {
    const std::optional<int> status = w.runToEnd("dudozodi");
    if (status) status_ = *status;
    return status.has_value();
  }

  // A file of the given records, one after the other.
  static std::string records(const std::vector<std::string>& list) {
    std::string bytes;
    for (const std::string& r : list) bytes += r;
    return bytes;
  }
  void writeRecords(std::string_view name,
                    const std::vector<std::string>& list) {
    w.writeFile(name, records(list));
  }
  std::string record(std::string_view name, int k) const {
    return w.record(name, tournament_files::archive_record::kRecordLength, k);
  }
  int recordCount(std::string_view name) const {
    return static_cast<int>(w.fileBytes(name).size()) /
           tournament_files::archive_record::kRecordLength;
  }
  // Row r as code page 437 bytes, and whether the screen shows a text.
  std::string row(int r) const { return w.row(r); }
  bool screenHas(std::string_view text) const {
    return w.screen().find(text) != std::string::npos;
  }
  int started(const std::string& name) const {
    const auto& s = w.registry.started();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  // n members with cards 1..n in categories 1-6 in turn.
  static std::vector<std::string> members(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
      out.push_back(memberRecord("SOCIO" + std::to_string(i), "NOME", "CIRCOLO",
                                 i, 1000 + i, 1 + (i - 1) % 6));
    }
    return out;
  }

  // The arbiter's keys, by what they answer. A menu item, an order or a
  // list chosen:
  static std::string choose(int k) { return std::to_string(k) + "\r"; }
  // `count` menus left one after the other with item 0.
  static std::string leaveMenus(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += choose(0);
    return keys;
  }
  // A yes/no question, and the screen-or-printer question, answered.
  static std::string yes() { return "S"; }
  static std::string no() { return "N"; }
  static std::string onPaper() { return "S"; }
  static std::string onScreen() { return "V"; }
  // A message or a page left with a key.
  static std::string anyKey() { return " "; }
  // The start question: the changes begun afresh (the master taken into a
  // fresh work copy) or begun before (the work copy kept).
  static std::string beginChanges() { return yes(); }
  static std::string changesBegun() { return no(); }
  // The main menu's items.
  static constexpr int kEndWork = 0;
  static constexpr int kNewMembers = 1;
  static constexpr int kMemberData = 2;
  static constexpr int kPrintsAndOrders = 3;
  static constexpr int kRebuildArchive = 4;
  static constexpr int kSetupProgram = 5;
  static constexpr int kRoundProgram = 6;
  static constexpr int kCorrectionsProgram = 7;
  static constexpr int kRefreshFromSources = 8;
  // The orders menu's items: the four orders, then the two archives made.
  static constexpr int kByCard = 1;
  static constexpr int kAlphabetical = 2;
  static constexpr int kByRating = 3;
  static constexpr int kByCategory = 4;
  static constexpr int kCardArchive = 5;
  static constexpr int kClubArchive = 6;
  // The print menu's first item, every member; item k > 1 lists category
  // k - 1.
  static constexpr int kAllMembers = 1;
  // From the start (the changes begun before: no fresh work copy) to a main
  // menu item chosen.
  static std::string toMenu(int item) { return changesBegun() + choose(item); }
  // The same to the orders menu, the question on reordering the archives
  // answered.
  static std::string toOrdersMenu(bool reorder) {
    return toMenu(kPrintsAndOrders) + (reorder ? yes() : no());
  }
  // The member data's search: by card or by surname.
  static constexpr int kSearchByCard = 1;
  static constexpr int kSearchBySurname = 2;
  // From the start to the member data's search by card or by surname.
  static std::string toCardSearch() {
    return toMenu(kMemberData) + choose(kSearchByCard);
  }
  static std::string toSurnameSearch() {
    return toMenu(kMemberData) + choose(kSearchBySurname);
  }
  // The keys of one member typed into a fresh form: every field ended by
  // Enter, the short code proposed from the code accepted as it is.
  static std::string memberKeys(const std::string& surname,
                                const std::string& name,
                                const std::string& club,
                                const std::string& card,
                                const std::string& rating,
                                const std::string& code) {
    return surname + "\r" + name + "\r" + club + "\r" + card + "\r" + rating +
           "\r" + code + "\r\r";
  }
  // From the main menu: the member of card `card` found by his card, his
  // rating retyped (the four fields before it and the three after it
  // kept). leaveMenus(2) then leaves the card question and the search for
  // the main menu.
  static std::string editRating(int card, int rating) {
    return choose(kMemberData) + choose(kSearchByCard) + choose(card) +
           "\r\r\r\r" + std::to_string(rating) + "\r" + "\r\r\r";
  }
  // A rebuild of the national archive confirmed: once, and again where the
  // work copy is the shorter.
  static std::string confirmRebuild(bool twice) {
    return yes() + (twice ? yes() : "");
  }

  platform::testing::TestWorld w;
  int status_ = -1;
};

}  // namespace archive

#endif  // SORVENTI_ARCHIVE_TESTING_DUDOZODI_FIXTURE_H_
