// Whole tournaments through the programs as the arbiter drives them: the
// category tournaments composed in BORVENTA, every round's sheet, results
// and closing in CALMIRET with GRISALVE, PELVITRA and MURENTAL; between
// them, in a seeded random order, results of closed rounds corrected through
// CALMIRET's item 7, positions changed, exchanged or refused and a game's
// colours exchanged in FENDOLIS, ratings corrected in BORVENTA's data menu
// and its composition run again over a group under way, which it keeps.
// Each step is one run of a real program on its keys; after every step the
// files are checked for what must hold where the programs meet:
//   1. each entry of "NOMI" stands at one position of one built group at
//      most;
//   2. every player's summary (white games, last round not white, rounds
//      counted, points) is what his slots give for the rounds it counts;
//   3. no two players of a group met twice (the all-play-all groups play
//      one cycle), and every player of a mixed group rests once;
//   4. every result on a closed round's board is in both players' slots,
//      and every result the arbiter confirmed is on its board;
//   5. the rating at entry of every position is its own player's, as
//      "NOMI" holds it.
// The expected values are worked out here from the slots and the boards;
// the tournament files' routines only split the records read.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "corrections/fendolis.h"
#include "pairing/grisalve.h"
#include "pairing/murental.h"
#include "pairing/pelvitra.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "rounds/calmiret.h"
#include "setup/testing/borventa_fixture.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_format.h"

namespace setup {
namespace {

namespace tf = tournament_files;
using platform::intField;
using platform::intOf;

// The dice of one tournament: a fixed seed gives the same tournament on
// every machine (the draws are taken from the generator's raw numbers, which
// the standard fixes, not from a distribution, which it does not).
class Dice {
 public:
  explicit Dice(uint32_t seed) : rng_(seed) {}
  int pick(int lo, int hi) {
    return lo + static_cast<int>(rng_() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool chance(int percent) { return pick(1, 100) <= percent; }

 private:
  std::mt19937 rng_;
};

// A group as the arbiter plans it and follows it.
struct Group {
  int slot = 0;  // 1..5, a category tournament of the category `slot`
  char system = 'S';
  int n = 0;
  int rounds = 0;
  std::string prefix;        // "TMAES"
  std::vector<int> entries;  // the "NOMI" record at each position, 1..n
  int current = 1;           // the round under way
  bool over = false;         // the last round closed
  int boards() const { return tf::boardsPerRound(n, n % 2 == 1); }
};

using Board = tf::BoardRecord;

// A result from white's side and white's points: "1" 2, "X" 1, "2" 0.
char resultOf(int white_points) { return "2X1"[white_points]; }
int whitePointsOf(char result) {
  return result == '1' ? 2 : result == 'X' ? 1 : 0;
}

class WholeTournamentTest : public BorventaTest,
                            public ::testing::WithParamInterface<uint32_t> {
 protected:
  WholeTournamentTest() {
    w.registry.add("calmiret", rounds::runCalmiret);
    w.registry.add("grisalve", pairing::runGrisalve);
    w.registry.add("pelvitra", pairing::runPelvitra);
    w.registry.add("murental", pairing::runMurental);
    w.registry.add("fendolis", corrections::runFendolis);
    w.registry.add("dudozodi", [](platform::Platform&) { return 0; });
  }

  // ---- the plan -------------------------------------------------------

  // Three or four category tournaments of mixed sizes and systems; the
  // players of each entered with its category code, and a few more of no
  // category, free for a position change.
  void planTournament(Dice& dice) {
    std::vector<char> systems = {'S', 'I', 'M', 'S'};
    systems.resize(static_cast<size_t>(dice.pick(3, 4)));
    for (size_t i = systems.size(); i > 1; --i)
      std::swap(
          systems[i - 1],
          systems[static_cast<size_t>(dice.pick(0, static_cast<int>(i) - 1))]);
    int next_entry = 1;
    for (size_t i = 0; i < systems.size(); ++i) {
      Group g;
      g.slot = static_cast<int>(i) + 1;
      g.system = systems[i];
      g.prefix = "T" + std::string(tf::kCategoryCodes[g.slot]);
      if (g.system == 'S') {
        g.n = dice.pick(5, 12);
        g.rounds = dice.pick(3, std::min(7, g.n % 2 ? g.n : g.n - 1));
      } else if (g.system == 'I') {
        g.n = dice.pick(4, 6);
        g.rounds = g.n % 2 ? g.n : g.n - 1;
      } else {
        g.n = 2 * dice.pick(2, 4) + 1;
        g.rounds = g.n == 5 ? 3 : 2 * dice.pick(1, 2) + 1;
      }
      for (int k = 0; k < g.n; ++k) g.entries.push_back(next_entry++);
      groups_.push_back(g);
    }
    entryCount_ = next_entry - 1 + dice.pick(2, 4);
    makeTournament(0);
    w.writeFile("ARBITRI.AB", "ROMA,123,ROSSI,BIANCHI,VERDI,,\r\n");
    for (int k = 1; k <= entryCount_; ++k) {
      int code = 0;
      for (const Group& g : groups_)
        for (int e : g.entries)
          if (e == k) code = g.slot;
      const std::string rating = intField(dice.pick(1200, 2400), 4);
      w.writeRecord("NOMI.AB", 80, k,
                    entry("P" + std::to_string(k), "NOME", "CLUB",
                          std::to_string(100 + k), rating, std::to_string(code),
                          "", k, k == 1 ? intField(entryCount_, 3) : "   "));
    }
  }

  // ---- the arbiter's verbs ---------------------------------------------

  // One run of `program` on `keys`, to its end or to the key it waits for
  // past the script; then the files are checked.
  void step(const std::string& what, const std::string& program,
            const std::string& keys) {
    log_ += what + "\n";
    w.console.clearKeys();
    w.typeKeys(keys);
    const std::optional<int> status = w.runToEnd(program);
    if (status) {
      EXPECT_EQ(*status, 0) << what;
    }
    EXPECT_EQ(w.registry.lastFailure(), "") << what;
    checkFiles();
  }

  // BORVENTA: sort by category, then compose every planned tournament in
  // entry order (no draw), its rounds and system; the other categories are
  // left, and the program ends from its first menu.
  void composeCategoryTournaments() {
    step("BORVENTA: sort by category", "borventa",
         toMainItem(kCategoryTournaments) + "1\r0\r0\r");
    std::string keys = toMainItem(kCategoryTournaments) + "2\rN\r";
    for (const Group& g : groups_) {
      keys += "S\rN" + std::to_string(g.rounds) + "\r";
      if (g.n < 5) keys += "\r";  // one cycle, no double round
      keys += g.system;
    }
    keys += "M\r0\r0\r";
    step("BORVENTA: composition", "borventa", keys);
    for (const Group& g : groups_) {
      const tf::CategoryFields slot =
          tf::splitCategoryRecord(w.record("DATI.AB", 65, g.slot + 1));
      ASSERT_EQ(slot.CategoryPrefix, g.prefix) << log_;
      ASSERT_EQ(intOf(slot.playerCount), g.n) << log_;
      ASSERT_EQ(slot.systemLetter, std::string(1, g.system)) << log_;
      ASSERT_EQ(intOf(slot.totalRounds), g.rounds) << log_;
    }
  }

  static std::string chooseGroup(const Group& g) {
    return std::to_string(g.slot) + "\r";
  }
  std::string label(const Group& g, const std::string& what) const {
    return "CALMIRET " + g.prefix + " round " + std::to_string(g.current) +
           ": " + what;
  }

  // The round sheet to the printer, not compact.
  void printSheet(Group& g) {
    step(label(g, "sheet"), "calmiret", chooseGroup(g) + "1\rSNx");
    ASSERT_EQ(w.record(g.prefix + "SCA.AB", 9,
                       tf::roundHeaderRecord(g.current, g.boards()))
                  .substr(0, 3),
              "100")
        << log_ << w.screen();
  }

  // Up to `count` of the round's open boards, each from the side of a
  // player drawn, with points drawn; the entry left with 0 when boards stay
  // open.
  void enterResults(Group& g, Dice& dice, int count) {
    std::string keys = chooseGroup(g) + "2\r";
    int open = 0, called = 0;
    for (int b = 1; b <= g.boards(); ++b) {
      Board board = readBoard(g, g.current, b);
      if (board.result != '-') continue;
      if (count-- <= 0) {
        ++open;
        continue;
      }
      ++called;
      if (board.white > g.n || board.black > g.n) {
        // A rest still open (an all-play-all schedule's): its points come
        // without a question, a win in a Swiss group and none in another.
        const bool white_rests = board.white <= g.n;
        const int points = g.system == 'S' ? 2 : 0;
        keys +=
            std::to_string(white_rests ? board.white : board.black) + "\rSS";
        entered_[{g.slot, g.current, b}] =
            resultOf(white_rests ? points : 2 - points);
        continue;
      }
      const int white_points = dice.pick(0, 2);
      const bool white_called = dice.chance(50);
      keys += std::to_string(white_called ? board.white : board.black) + "\rS" +
              std::to_string(white_called ? white_points : 2 - white_points) +
              "\rS";
      entered_[{g.slot, g.current, b}] = resultOf(white_points);
    }
    if (called == 0) return;
    if (open > 0) keys += "0\r";
    step(label(g, "results"), "calmiret", keys);
  }

  // The round closed; the next one confirmed as the pairing program or the
  // schedule gives it; after the last, the rating run (national bands, to
  // the printer) when `rate`, and no closing prints. The rating run writes
  // each player's new rating into his position and his entry alike.
  void closeRound(Group& g, bool rate) {
    const bool last = g.current == g.rounds;
    std::string keys = chooseGroup(g) + "5\r";
    if (last)
      keys += rate ? "Sn\rSNxN" : "NN";
    else
      keys += g.system == 'I' ? "xS" : "S";
    step(label(g, rate && last ? "closing, rated" : "closing"), "calmiret",
         keys);
    for (int k = 1; rate && last && k <= g.n; ++k) {
      const std::string player = w.record(g.prefix + ".AB", 64, k);
      const std::string rated = player.substr(57, 5);
      EXPECT_NE(rated.find_first_of("0123456789"), std::string::npos)
          << g.prefix << " position " << k << log_ << w.screen();
      EXPECT_EQ(
          w.record("NOMI.AB", 80, intOf(player.substr(0, 3))).substr(72, 6),
          ".." + rated.substr(1))
          << g.prefix << " position " << k << log_;
    }
    const int digit =
        intOf(tf::splitCategoryRecord(w.record("DATI.AB", 65, g.slot + 1))
                  .currentRound);
    if (last) {
      g.over = true;
    } else {
      ++g.current;
    }
    ASSERT_EQ(digit, g.current) << log_ << w.screen();
  }

  // Item 7: a board of a closed round drawn, its result changed from a
  // player's side.
  void correctEarlierResult(Group& g, Dice& dice) {
    const int closed = g.over ? g.rounds : g.current - 1;
    if (closed < 1) return;
    const int r = dice.pick(1, closed);
    std::vector<int> games;
    for (int b = 1; b <= g.boards(); ++b) {
      Board board = readBoard(g, r, b);
      if (board.white <= g.n && board.black <= g.n && board.result != '=')
        games.push_back(b);
    }
    if (games.empty()) return;
    const int b = games[static_cast<size_t>(
        dice.pick(0, static_cast<int>(games.size()) - 1))];
    const Board board = readBoard(g, r, b);
    const int white_points =
        (whitePointsOf(board.result) + dice.pick(1, 2)) % 3;
    const bool white_called = dice.chance(50);
    const std::string caller =
        std::to_string(white_called ? board.white : board.black);
    const std::string points =
        std::to_string(white_called ? white_points : 2 - white_points);
    entered_[{g.slot, r, b}] = resultOf(white_points);
    // Any to change, the player, his board, the error line's key, the change
    // confirmed, his board again, the new points.
    step(label(g, "correction of round " + std::to_string(r) + " board " +
                      std::to_string(b)),
         "calmiret",
         chooseGroup(g) + "7\rC\r" + std::to_string(r) + "\rN" + "S" + caller +
             "\rS SS" + points + "\rS");
  }

  // BORVENTA's data menu: an entry's rating corrected in its form (every
  // other field kept); the key after the S takes the message that names the
  // group position it went into too.
  void correctRating(Dice& dice) {
    const int e = dice.pick(1, entryCount_);
    const std::string rating = intField(dice.pick(1200, 2400), 4);
    step("BORVENTA: entry " + std::to_string(e) + " rated " + rating,
         "borventa",
         toMainItem(kDataMenu) + "4\r" + std::to_string(e) + "\r\r\r\r\r" +
             rating + "\r\r\r\r\rS ");
    ASSERT_EQ(w.record("NOMI.AB", 80, e).substr(56, 4), rating)
        << log_ << w.screen();
  }

  // BORVENTA's composition run again over a group under way, the question
  // before building it again answered N: nothing of the group changes.
  void composeAgainKeeping(Group& g) {
    std::string keys = toMainItem(kCategoryTournaments) + "2\rN\r";
    for (int slot = 1; slot < g.slot; ++slot) keys += "N\r";
    keys += "S\rNN\rM\r0\r0\r";
    const std::string before = groupState(g);
    const std::string question = keys.substr(0, keys.size() - 8);
    step("BORVENTA: composition again, " + g.prefix + ", to the question",
         "borventa", question);
    ASSERT_NE(w.row(20).find("IN CORSO"), std::string::npos)
        << log_ << w.screen();
    step("BORVENTA: composition again, " + g.prefix + " kept", "borventa",
         keys);
    EXPECT_EQ(groupState(g), before) << log_;
  }
  std::string groupState(const Group& g) const {
    return w.fileBytes(g.prefix + ".AB") + "|" +
           w.fileBytes(g.prefix + "SCA.AB") + "|" +
           w.record("DATI.AB", 65, g.slot + 1);
  }

  // FENDOLIS's positions: a position drawn given an entry drawn among those
  // of no group (taken), of the same group (exchanged) or of another group
  // (refused).
  void changePosition(Group& g, Dice& dice) {
    const int pos = dice.pick(1, g.n);
    const int e = dice.pick(1, entryCount_);
    int holder_slot = 0, holder_pos = 0;
    for (const Group& other : groups_)
      for (int p = 1; p <= other.n; ++p)
        if (other.entries[static_cast<size_t>(p - 1)] == e) {
          holder_slot = other.slot;
          holder_pos = p;
        }
    if (holder_slot == g.slot && holder_pos == pos) return;
    std::string keys = chooseGroup(g) + "6\r1\rV" + std::to_string(pos) +
                       "\rS" + std::to_string(e) + "\r";
    std::string kind = " (free)";
    if (holder_slot == 0) {
      keys += " 0\r";
      g.entries[static_cast<size_t>(pos - 1)] = e;
    } else if (holder_slot == g.slot) {
      kind = " (exchange)";
      keys += "S 0\r";
      std::swap(g.entries[static_cast<size_t>(pos - 1)],
                g.entries[static_cast<size_t>(holder_pos - 1)]);
    } else {
      kind = " (refused: of another group)";
      keys += " 0\r0\r";
    }
    step("FENDOLIS " + g.prefix + ": position " + std::to_string(pos) +
             " given entry " + std::to_string(e) + kind,
         "fendolis", keys);
  }

  // FENDOLIS's manual pairing: the colours of a game of the group's current
  // round exchanged, its result kept as the new white sees it (the walk
  // from board 1, every other board passed over, Enter under the final
  // sheet). Before the results that is the round under way; once the group
  // is over, its last round, closed: the posting then counts the two
  // players' summaries again.
  void exchangeColours(Group& g, Dice& dice) {
    std::vector<int> games;
    for (int b = 1; b <= g.boards(); ++b) {
      const Board board = readBoard(g, g.current, b);
      if (board.white >= 1 && board.white <= g.n && board.black >= 1 &&
          board.black <= g.n && (board.result == '-') != g.over)
        games.push_back(b);
    }
    if (games.empty()) return;
    const int chosen = games[static_cast<size_t>(
        dice.pick(0, static_cast<int>(games.size()) - 1))];
    const Board board = readBoard(g, g.current, chosen);
    const char result =
        board.result == '-' ? '-' : resultOf(2 - whitePointsOf(board.result));
    std::string keys = chooseGroup(g) + "6\r5\r1\r";
    for (int b = 1; b <= g.boards(); ++b) {
      keys += b != chosen
                  ? "N"
                  : "S" + std::to_string(board.black) + "\r" +
                        std::to_string(board.white) + "\r" + result + "\rS";
    }
    keys += "\r";
    if (result != '-') entered_[{g.slot, g.current, chosen}] = result;
    step("FENDOLIS " + g.prefix + " round " + std::to_string(g.current) +
             ": colours of board " + std::to_string(chosen) + " exchanged",
         "fendolis", keys);
    const Board after = readBoard(g, g.current, chosen);
    ASSERT_EQ(std::make_pair(after.white, after.black),
              std::make_pair(board.black, board.white))
        << log_ << w.screen();
  }

  // ---- the files --------------------------------------------------------

  // The board with a blank id read as 0.
  Board readBoard(const Group& g, int r, int b) const {
    const tf::BoardRecord rec = tf::splitBoardRecord(w.record(
        g.prefix + "SCA.AB", 9, tf::roundHeaderRecord(r, g.boards()) + b));
    return {tf::numberOrZero(rec.white), tf::numberOrZero(rec.black),
            rec.result};
  }
  char roundState(const Group& g, int r) const {
    const std::string header =
        w.record(g.prefix + "SCA.AB", 9, tf::roundHeaderRecord(r, g.boards()));
    return header.size() > 6 ? header[6] : ' ';
  }
  std::string slotOf(const std::string& player, int r) const {
    return player.substr(3 + 5 * (r - 1), 5);
  }

  void checkFiles() {
    std::map<int, std::pair<int, int>> standing;  // entry -> (slot, position)
    for (int slot = 1; slot <= tf::kGroupSlots; ++slot) {
      const std::string record = w.record("DATI.AB", 65, slot + 1);
      if (!tf::isBuiltCategory(record)) continue;
      const tf::CategoryFields fields = tf::splitCategoryRecord(record);
      const Group* planned = nullptr;
      for (const Group& g : groups_)
        if (g.slot == slot) planned = &g;
      ASSERT_NE(planned, nullptr) << "slot " << slot << " built\n" << log_;
      const Group& g = *planned;
      ASSERT_EQ(intOf(fields.playerCount), g.n);
      std::vector<std::string> players(static_cast<size_t>(g.n) + 1);
      for (int k = 1; k <= g.n; ++k)
        players[static_cast<size_t>(k)] = w.record(g.prefix + ".AB", 64, k);
      int last_closed = 0;
      for (int r = 1; r <= g.rounds; ++r)
        if (roundState(g, r) == 'E') last_closed = r;

      for (int k = 1; k <= g.n; ++k) {
        const std::string& player = players[static_cast<size_t>(k)];
        const std::string where = g.prefix + " position " + std::to_string(k);
        // 1. One entry, one position of one group, the one the arbiter set.
        const int e = intOf(player.substr(0, 3));
        EXPECT_EQ(e, g.entries[static_cast<size_t>(k - 1)]) << where << log_;
        const auto [it, alone] = standing.emplace(e, std::make_pair(slot, k));
        EXPECT_TRUE(alone) << "entry " << e << " at " << where
                           << " and in slot " << it->second.first
                           << " position " << it->second.second << "\n"
                           << log_;
        // 5. The rating at entry is the player's own.
        const tf::PlayerSummary summary =
            tf::splitPlayerSummary(player.substr(48, 9));
        EXPECT_EQ(summary.rating, w.record("NOMI.AB", 80, e).substr(56, 4))
            << where << log_;
        // 2. The summary as the closing counts it from the slots, over the
        // rounds up to the last closed one (round 1 from the set-up on).
        const int t = tf::numberOrZero(summary.roundsCounted);
        EXPECT_EQ(t, std::max(1, last_closed)) << where << log_;
        int white = 0, non_white = 0, points = 0;
        for (int r = 1; r <= t; ++r) {
          const tf::RoundSlot s = tf::splitRoundSlot(slotOf(player, r));
          if (s.colour == 'B')
            ++white;
          else
            non_white = r;
          if (s.points >= '0' && s.points <= '9') points += tf::slotPoints(s);
        }
        // Before the first closing the colours of round 1 are the set-up's
        // or, for a mixed group's rests, MURENTAL's, which that closing
        // counts again; the points are none either way.
        const std::string counted =
            std::to_string(white) + std::to_string(non_white) +
            std::to_string(t) + (points < 10 ? "0" : "") +
            std::to_string(points);
        EXPECT_EQ(
            player.substr(last_closed > 0 ? 48 : 50, last_closed > 0 ? 5 : 3),
            counted.substr(last_closed > 0 ? 0 : 2))
            << where << " slots " << player.substr(3, 45) << "\n"
            << log_;
      }

      // A mixed group: every player rests once, never twice.
      if (g.system == 'M') {
        for (int k = 1; k <= g.n; ++k) {
          int rests = 0;
          for (int r = 1; r <= g.current; ++r)
            rests +=
                intOf(
                    slotOf(players[static_cast<size_t>(k)], r).substr(0, 3)) ==
                g.n + 1;
          EXPECT_LE(rests, 1) << g.prefix << " player " << k << log_;
          if (g.over) {
            EXPECT_EQ(rests, 1) << g.prefix << " player " << k << log_;
          }
        }
      }
      std::set<std::pair<int, int>> met;
      for (int r = 1; r <= g.rounds; ++r) {
        const bool closed = roundState(g, r) == 'E';
        for (int b = 1; b <= g.boards(); ++b) {
          const Board board = readBoard(g, r, b);
          const std::string where = g.prefix + " round " + std::to_string(r) +
                                    " board " + std::to_string(b);
          // 4. What the arbiter confirmed is on the board ...
          const auto confirmed = entered_.find({slot, r, b});
          if (confirmed != entered_.end()) {
            EXPECT_EQ(board.result, confirmed->second) << where << log_;
          }
          const bool game = board.white >= 1 && board.white <= g.n &&
                            board.black >= 1 && board.black <= g.n;
          // 3. No game played twice (the all-play-all groups play one
          // cycle).
          if (game) {
            const auto pair = std::minmax(board.white, board.black);
            EXPECT_TRUE(met.insert(pair).second)
                << where << ": " << board.white << " and " << board.black
                << " met before\n"
                << log_;
          }
          if (board.result == '=') continue;
          // 4. A round paired and not yet closed stands in both players'
          // slots with the opponent and colour; a closed one with the points
          // too, what the board's result gives each side.
          if (!closed && (r > g.current || g.over)) continue;
          std::string white_points, black_points;
          if (closed) {
            ASSERT_NE(std::string("1X2").find(board.result), std::string::npos)
                << where << log_;
            white_points = std::to_string(whitePointsOf(board.result));
            black_points = std::to_string(2 - whitePointsOf(board.result));
          }
          for (const auto& [id, opponent, colour_points] :
               {std::tuple{board.white, board.black, "B" + white_points},
                std::tuple{board.black, board.white, "N" + black_points}}) {
            if (id < 1 || id > g.n) continue;
            EXPECT_EQ(slotOf(players[static_cast<size_t>(id)], r)
                          .substr(0, 3 + colour_points.size()),
                      intField(opponent, 3) + colour_points)
                << where << log_;
          }
        }
      }
    }
  }

  // ---- a whole tournament ---------------------------------------------

  void playTournament(uint32_t seed) {
    Dice dice(seed);
    planTournament(dice);
    composeCategoryTournaments();
    if (HasFailure()) return;
    // Round by round, the groups in turn; a group that has finished still
    // takes corrections.
    for (bool playing = true; playing && !HasFailure();) {
      playing = false;
      for (Group& g : groups_) {
        if (HasFailure()) return;
        if (dice.chance(25)) changePosition(g, dice);
        if (dice.chance(10)) correctRating(dice);
        if (dice.chance(10) && (g.current > 1 || g.over))
          composeAgainKeeping(g);
        if (g.over) {
          if (dice.chance(30)) correctEarlierResult(g, dice);
          if (dice.chance(20)) exchangeColours(g, dice);
          continue;
        }
        playing = true;
        printSheet(g);
        if (dice.chance(25)) exchangeColours(g, dice);
        if (HasFailure()) return;
        // The results in one or two sittings.
        enterResults(g, dice, dice.pick(1, g.boards()));
        enterResults(g, dice, g.boards());
        if (dice.chance(30)) correctEarlierResult(g, dice);
        if (HasFailure()) return;
        closeRound(g, dice.chance(50));
        if (dice.chance(30)) correctEarlierResult(g, dice);
      }
    }
    for (const Group& g : groups_) EXPECT_TRUE(g.over) << g.prefix << log_;
  }

  void TearDown() override {
    if (HasFailure())
      ADD_FAILURE() << w.registry.lastFailure() << "\n" << w.screen();
  }

  std::vector<Group> groups_;
  int entryCount_ = 0;
  std::map<std::tuple<int, int, int>, char> entered_;
  std::string log_;
};

// Each seed a tournament of its own, in a working directory of its own.
TEST_P(WholeTournamentTest, EveryStepKeepsTheFilesConsistent) {
  playTournament(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeTournamentTest,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace setup
