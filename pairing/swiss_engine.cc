#include "pairing/swiss_engine.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

#include "pairing/perfect_matching.h"
#include "platform/text.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"

namespace pairing {
namespace {

namespace tf = tournament_files;

constexpr int kTaken = -1;

// What the engine reads of one player: the summary's points, white games
// (F1) and latest round without white (F2), and the opponents and colours of
// the rounds already played.
struct PlayerView {
  int score = 0;
  int whiteGames = 0;
  int lastNonWhite = 0;
  std::array<int, tf::kMaxRounds + 1> opponent{};
  std::array<char, tf::kMaxRounds + 1> colour{};
};

PlayerView readPlayerView(const std::string& record) {
  PlayerView v;
  const tf::TournamentPlayerRecord player =
      tf::splitTournamentPlayerRecord(record);
  for (int r = 1; r <= tf::kMaxRounds; ++r) {
    const tf::RoundSlot slot =
        tf::splitRoundSlot(tf::slotOfRound(player.slots, r));
    v.opponent[r] = tf::slotOpponentId(slot);
    v.colour[r] = slot.colour;
  }
  const tf::PlayerSummary summary = tf::splitPlayerSummary(player.summary);
  v.whiteGames = tf::numberOrZero(summary.whiteGames);
  v.lastNonWhite = tf::numberOrZero(summary.lastNonWhite);
  // Two digits can hold nothing but 0 to 99; a damaged field is kept there.
  v.score = std::clamp(tf::numberOrZero(summary.points), 0, 99);
  return v;
}

std::vector<PlayerView> readPlayerViews(const PairingGroup& group) {
  std::vector<PlayerView> views(static_cast<size_t>(group.n) + 1);
  for (int k = 1; k <= group.n; ++k) {
    views[static_cast<size_t>(k)] =
        readPlayerView(group.players[static_cast<size_t>(k - 1)]);
  }
  return views;
}

// A failed pairing: the two players of the board and every player still
// unpaired after it (one bit per id; a group has at most 100 players).
struct MemoKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  int white = 0;
  int black = 0;
  bool operator==(const MemoKey&) const = default;
};

struct MemoKeyHash {
  size_t operator()(const MemoKey& k) const {
    std::uint64_t h = k.low * 0x9E3779B97F4A7C15ULL;
    h ^= k.high + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.white * 131 + k.black) +
         0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

// Whether `rounds` more rounds can fit the pairs still open (open[v]: one
// bit per vertex; `bye` the bye vertex, -1 without): a count that every
// pairing must pass, so that hopeless searches end at once. Each round uses
// players / 2 games; in a group without a bye every player needs a game in
// every round, and with a bye the rounds a player cannot play must be
// rests, one a round.
bool roundsCanFit(const std::vector<std::uint32_t>& open, int players, int bye,
                  int rounds) {
  const std::uint32_t real =
      ~(bye >= 0 ? std::uint32_t{1} << bye : std::uint32_t{0});
  int games = 0;
  int rests_needed = 0;
  for (int v = 0; v < players; ++v) {
    const int open_games = std::popcount(open[static_cast<size_t>(v)] & real);
    games += open_games;
    rests_needed += std::max(0, rounds - open_games);
  }
  if (games / 2 < rounds * (players / 2)) return false;
  return rests_needed <= (bye >= 0 ? rounds : 0);
}

// One run of the pairing of a round, with the working values as the engine
// names them.
class RoundPairing {
 public:
  RoundPairing(PairingGroup& group, bool mixed, LastResort last_resort)
      : group_(group),
        mixed_(mixed),
        lastResort_(last_resort),
        n_(group.n),
        t_(group.t),
        B_(mixed ? group.n / 2 + 1 : group.boards()),
        H_(group.t + (group.t - 1) * B_),
        byeId_(group.n + 1),
        oddFlag_(mixed ? true : group.odd) {}

  PairingOutcome run();

 private:
  bool validate();
  int startPlayer() const;
  void buildCandidateList(int s);
  void rebuildCandidateList();
  std::vector<int> collectScoreGroup(int score) const;
  void writeScoreGroups();
  void clearRoundRecords();
  void chooseByePlayer();
  std::vector<int> pickUnrestedFromGroup(const std::vector<int>& ids) const;
  bool chooseByePlayerMixed();
  void writeByeBoard(int player);
  void writeByeBoardMixed(int player);
  bool pairBoard(int b);
  bool takeTopUnpairedPlayer();
  bool findOpponent();
  bool haveMetBefore(int y, int x) const;
  bool retryBeforeBye();
  int onlyFreePlayer() const;
  void writeBoard(int b);
  void boardNotCompleted(int b);
  void markPairedPlayers(int last_board);
  void removeFromCandidateList(int x);
  void recordFailedPairing(int b);
  bool isPairingTried(int top, int y);
  MemoKey listRemainingPlayers(int a, int b) const;
  void storeRound();
  void storeClearedRound();
  bool pairByRule(int bye);
  std::vector<int> byeCandidates() const;
  int searchTop() const;
  bool hasBye() const { return mixed_ || group_.odd; }
  int restsOf(int id) const;
  std::vector<int> secondRestCandidates() const;
  void startSearch(int bye);
  bool pairGuided(int bye);
  bool pairByLastResort(int rule_bye, const std::vector<int>& byes);
  bool laterRoundsPossible(long& budget) const;
  bool searchLaterRoundsPossible(int b, long& budget);
  bool keepLaterRoundsPossible(const std::vector<int>& byes);

  int wrap(int index) const { return (index - 1) % n_ + 1; }
  void take(int index) {
    candidates_[static_cast<size_t>(index)] = kTaken;
    setFree(index, false);
  }
  void putBack(int index, int id) {
    candidates_[static_cast<size_t>(index)] = id;
    setFree(index, true);
  }
  bool isFree(int index) const {
    return candidates_[static_cast<size_t>(index)] != kTaken;
  }
  void setFree(int index, bool on);
  void setBit(MemoKey& key, int id, bool on) const;
  int score(int index) const {
    return candidateScores_[static_cast<size_t>(index)];
  }

  PairingGroup& group_;
  const bool mixed_;
  const LastResort lastResort_;
  const int n_, t_, B_, H_, byeId_;
  PairingOutcome out_;
  std::vector<PlayerView> views_;

  // Candidate list (index 1..n) and the scores at the same index.
  int s_ = 1;
  std::vector<int> candidates_;
  std::vector<int> candidateScores_;
  // The ids still free, by id, for the memo keys.
  std::uint64_t freeLow_ = 0, freeHigh_ = 0;

  int p_ = 1;
  int g_ = 0;
  int startGroup_ = 0;
  int lowest_ = 100, highest_ = 0;
  int top_ = 0, topIndex_ = 0, opponent_ = 0;
  int byePlayer_ = 0;
  // The player the retry before the bye left over to rest at board B.
  int leftForBye_ = 0;
  bool byeFlag_ = false;
  bool backtrackFlag_ = false;
  bool retryFlag_ = false;
  bool oddFlag_;

  // The round under construction: boards 1..B and the header counter.
  std::vector<int> white_, black_;
  std::vector<char> result_;
  bool byeCounted_ = false;

  std::unordered_set<MemoKey, MemoKeyHash> memo_;

  // The pairs allowed, as a perfect matching over every player (and, in a
  // group with a bye, the bye as one more vertex, allowed to anybody).
  std::optional<PerfectMatching> seating_;
  int steps_ = 0;
  bool budgetSpent_ = false;
};

bool RoundPairing::validate() {
  out_.H = H_;
  out_.B = B_;
  auto refuse = [this](Refusal why) {
    out_.status = PairingStatus::kRefused;
    out_.refusal = why;
    return false;
  };
  if (n_ < 1 || n_ > kMaxPairingPlayers) return refuse(Refusal::kBadGroup);
  if (mixed_) {
    if (n_ % 2 == 0) return refuse(Refusal::kEvenMixedGroup);
  } else if (group_.odd != (n_ % 2 == 1)) {
    return refuse(Refusal::kBadGroup);
  }
  if (static_cast<int>(group_.players.size()) < n_) {
    return refuse(Refusal::kBadGroup);
  }
  const int last_round = std::min(group_.roundsDigit, tf::kMaxRounds);
  if (t_ < 2 || t_ > last_round) return refuse(Refusal::kRoundOutOfRange);
  if (static_cast<int>(group_.rounds.size()) < H_ + B_) {
    return refuse(Refusal::kBadGroup);
  }
  return true;
}

// The black player of the previous round's last real board heads the list;
// in round 2 of a mixed group that board is the last one the first round
// kept, whose black player is R - 1.
int RoundPairing::startPlayer() const {
  int s = 0;
  if (mixed_ && t_ == 2) {
    s = group_.roundsDigit - 1;
  } else {
    const int record = (oddFlag_ || mixed_) ? H_ - 2 : H_ - 1;
    if (record >= 1) {
      s = tf::splitBoardRecord(group_.rounds[static_cast<size_t>(record - 1)])
              .black;
    }
  }
  // A damaged board must not send the rotation outside the group.
  if (s < 1 || s > n_) s = 1;
  return s;
}

void RoundPairing::setFree(int index, bool on) {
  const int id = (s_ - 1 + index - 1) % n_ + 1;  // the id of that entry
  const int bit = id - 1;
  std::uint64_t& word = bit < 64 ? freeLow_ : freeHigh_;
  const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
  if (on) {
    word |= mask;
  } else {
    word &= ~mask;
  }
}

void RoundPairing::setBit(MemoKey& key, int id, bool on) const {
  if (id < 1 || id > n_) return;
  const int bit = id - 1;
  std::uint64_t& word = bit < 64 ? key.low : key.high;
  const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
  if (on) {
    word |= mask;
  } else {
    word &= ~mask;
  }
}

void RoundPairing::buildCandidateList(int s) {
  s_ = s;
  candidates_.assign(static_cast<size_t>(n_) + 1, kTaken);
  candidateScores_.assign(static_cast<size_t>(n_) + 1, 0);
  lowest_ = 100;
  highest_ = 0;
  rebuildCandidateList();
  for (int i = 1; i <= n_; ++i) {
    lowest_ = std::min(lowest_, score(i));
    highest_ = std::max(highest_, score(i));
  }
}

void RoundPairing::rebuildCandidateList() {
  freeLow_ = freeHigh_ = 0;
  for (int i = 1; i <= n_; ++i) {
    const int id = (s_ - 1 + i - 1) % n_ + 1;
    candidateScores_[static_cast<size_t>(i)] =
        views_[static_cast<size_t>(id)].score;
    putBack(i, id);
  }
}

std::vector<int> RoundPairing::collectScoreGroup(int score_value) const {
  std::vector<int> ids;
  for (int i = 1; i <= n_; ++i) {
    if (isFree(i) && score(i) == score_value) {
      ids.push_back(candidates_[static_cast<size_t>(i)]);
    }
  }
  return ids;
}

void RoundPairing::writeScoreGroups() {
  std::string blank = platform::spaces(kScoreGroupTextWidth);
  blank += tf::kLineEnd;
  out_.scoreGroups.fill(blank);
  for (int s = highest_; s >= lowest_; --s) {
    if (s < 0 || s >= kScoreGroupRecords) continue;
    std::string text;
    int count = 0;
    for (int id : collectScoreGroup(s)) {
      if (++count > kScoreGroupMaxIds) break;
      text += platform::intField(id, kScoreGroupIdWidth);
    }
    text += kScoreGroupEnd;
    out_.scoreGroups[static_cast<size_t>(s)] =
        tf::fitted(text, kScoreGroupTextWidth) + std::string(tf::kLineEnd);
  }
}

void RoundPairing::clearRoundRecords() {
  white_.assign(static_cast<size_t>(B_) + 1, 0);
  black_.assign(static_cast<size_t>(B_) + 1, 0);
  result_.assign(static_cast<size_t>(B_) + 1, tf::kNoResult);
  byeCounted_ = false;
}

bool RoundPairing::haveMetBefore(int y, int x) const {
  const PlayerView& v = views_[static_cast<size_t>(y)];
  for (int r = 1; r < t_; ++r) {
    if (v.opponent[static_cast<size_t>(r)] == x) return true;
  }
  return false;
}

std::vector<int> RoundPairing::pickUnrestedFromGroup(
    const std::vector<int>& ids) const {
  std::vector<int> kept;
  for (int id : ids) {
    if (!haveMetBefore(id, byeId_)) kept.push_back(id);
  }
  return kept;
}

// The bye goes to the one player of the lowest score group (the highest is
// never examined) who has never rested; where two or more of a group could
// rest, nothing is settled now and the player left over rests.
void RoundPairing::chooseByePlayer() {
  for (int s = lowest_; s < highest_; ++s) {
    const std::vector<int> kept = pickUnrestedFromGroup(collectScoreGroup(s));
    if (kept.empty()) continue;
    if (kept.size() == 1) byePlayer_ = kept.front();
    return;
  }
}

// Every round of a mixed group rests the highest-scored player among those
// who never rested (the first in id order on a tie); when all of them have
// 0 points, the last.
bool RoundPairing::chooseByePlayerMixed() {
  int chosen = 0;
  int best = 0;
  int last = 0;
  for (int k = 1; k <= n_; ++k) {
    if (haveMetBefore(k, byeId_)) continue;
    last = k;
    const int sc = views_[static_cast<size_t>(k)].score;
    if (sc > best) {
      best = sc;
      chosen = k;
    }
  }
  if (last == 0) return false;
  byePlayer_ = chosen != 0 ? chosen : last;
  return true;
}

void RoundPairing::writeByeBoard(int player) {
  removeFromCandidateList(player);
  white_[static_cast<size_t>(B_)] = player;
  black_[static_cast<size_t>(B_)] = byeId_;
  result_[static_cast<size_t>(B_)] = '1';
  byeCounted_ = true;
  out_.byePlayer = player;
}

void RoundPairing::writeByeBoardMixed(int player) {
  removeFromCandidateList(player);
  white_[static_cast<size_t>(B_)] = byeId_;
  black_[static_cast<size_t>(B_)] = player;
  result_[static_cast<size_t>(B_)] = '1';
  byeCounted_ = true;
  out_.byePlayer = player;
}

bool RoundPairing::takeTopUnpairedPlayer() {
  g_ = startGroup_;
  while (true) {
    for (int i = 0; i < n_; ++i) {
      const int index = wrap(p_ + i);
      if (isFree(index) && score(index) == g_) {
        top_ = candidates_[static_cast<size_t>(index)];
        take(index);
        p_ = topIndex_ = index;
        startGroup_ = g_;
        return true;
      }
    }
    if (g_ <= lowest_) return false;
    --g_;
  }
}

bool RoundPairing::findOpponent() {
  while (true) {
    const int from = p_;
    for (int i = 1; i < n_; ++i) {
      const int index = wrap(from + i);
      if (!isFree(index) || score(index) != g_) continue;
      ++steps_;
      p_ = index;
      const int y = candidates_[static_cast<size_t>(index)];
      // y is refused when his own slots name the top player; the top
      // player's slots naming y refuse him too, so that slots changed by hand
      // on one side only never pair the two again.
      bool refused = haveMetBefore(y, top_) || haveMetBefore(top_, y);
      if (!refused && !memo_.empty() && (backtrackFlag_ || retryFlag_)) {
        refused = isPairingTried(top_, y);
      }
      if (!refused) {
        opponent_ = y;
        take(index);
        backtrackFlag_ = false;
        return true;
      }
    }
    if (g_ <= lowest_) return false;
    --g_;
  }
}

// Board B - 1 of an odd group without a settled bye found nobody for its
// top: the other players are tried as top, the failed one being left for
// the bye at board B.
bool RoundPairing::retryBeforeBye() {
  const int failed = top_;
  const int failed_index = topIndex_;
  leftForBye_ = 0;
  int c = 0;
  for (int i = 1; i <= n_; ++i) c += isFree(i) ? 1 : 0;
  if (c <= 1) return false;
  for (int attempt = 0; attempt < c; ++attempt) {
    p_ = failed_index;
    if (!takeTopUnpairedPlayer()) return false;
    retryFlag_ = true;
    putBack(failed_index, failed);
    const bool found = findOpponent();
    // Only histories changed by hand can let the new top take the failed
    // one himself: then he plays, and the third player rests.
    if (found && opponent_ == failed) {
      leftForBye_ = onlyFreePlayer();
      return true;
    }
    take(failed_index);
    if (found) {
      putBack(failed_index, failed);
      leftForBye_ = failed;
      return true;
    }
    p_ = failed_index;
  }
  return false;
}

void RoundPairing::writeBoard(int b) {
  white_[static_cast<size_t>(b)] = top_;
  black_[static_cast<size_t>(b)] = opponent_;
  result_[static_cast<size_t>(b)] = tf::kNoResult;
}

void RoundPairing::removeFromCandidateList(int x) {
  for (int i = 1; i <= n_; ++i) {
    if (candidates_[static_cast<size_t>(i)] == x) {
      take(i);
      p_ = i;
      return;
    }
  }
}

void RoundPairing::markPairedPlayers(int last_board) {
  for (int k = 1; k <= last_board; ++k) {
    removeFromCandidateList(white_[static_cast<size_t>(k)]);
    removeFromCandidateList(black_[static_cast<size_t>(k)]);
  }
}

MemoKey RoundPairing::listRemainingPlayers(int a, int b) const {
  MemoKey key;
  key.low = freeLow_;
  key.high = freeHigh_;
  setBit(key, a, false);
  setBit(key, b, false);
  return key;
}

void RoundPairing::recordFailedPairing(int b) {
  const int w = white_[static_cast<size_t>(b)];
  const int k = black_[static_cast<size_t>(b)];
  MemoKey key = listRemainingPlayers(w, k);
  key.white = w;
  key.black = k;
  MemoKey exchanged = key;
  exchanged.white = k;
  exchanged.black = w;
  if (memo_.count(key) || memo_.count(exchanged)) return;
  memo_.insert(key);
  memo_.insert(exchanged);
}

bool RoundPairing::isPairingTried(int top, int y) {
  MemoKey key = listRemainingPlayers(top, y);
  key.white = top;
  key.black = y;
  if (!memo_.count(key)) return false;
  backtrackFlag_ = true;
  return true;
}

int RoundPairing::onlyFreePlayer() const {
  for (int i = 1; i <= n_; ++i) {
    if (isFree(i)) return candidates_[static_cast<size_t>(i)];
  }
  return 0;
}

bool RoundPairing::pairBoard(int b) {
  // Only a retry at this very pass of board B - 1 leaves a player for the
  // bye; a board paired again after backtracking forgets it.
  if (b < B_) leftForBye_ = 0;
  if (oddFlag_ && !byeFlag_ && b == B_ && leftForBye_ != 0) {
    // The retry took a top of a lower group than the one left over, so the
    // start group now stands below him: he rests wherever it stands.
    writeByeBoard(leftForBye_);
    return true;
  }
  if (!takeTopUnpairedPlayer()) return false;
  if (oddFlag_ && !byeFlag_ && b == B_) {
    writeByeBoard(top_);
    return true;
  }
  if (findOpponent()) {
    writeBoard(b);
    return true;
  }
  if (oddFlag_ && !byeFlag_ && b == B_ - 1 && retryBeforeBye()) {
    writeBoard(b);
    return true;
  }
  return false;
}

// Board b found no opponent: board b - 1 is paired again, from a fresh list
// without the players of the boards before it, its pairing refused.
void RoundPairing::boardNotCompleted(int b) {
  rebuildCandidateList();
  markPairedPlayers(b - 2);
  if (byeFlag_) removeFromCandidateList(byePlayer_);
  backtrackFlag_ = true;
  recordFailedPairing(b - 1);
  startGroup_ = highest_;
  ++out_.backtracks;
}

void RoundPairing::storeRound() {
  tf::RoundHeaderRecord header;
  if (byeCounted_) header.counter = 1;
  group_.rounds[static_cast<size_t>(H_ - 1)] = tf::buildRoundHeader(header);
  for (int b = 1; b <= B_; ++b) {
    const size_t i = static_cast<size_t>(b);
    group_.rounds[static_cast<size_t>(H_ + b - 1)] =
        white_[i] == 0
            ? tf::newRoundRecord()
            : tf::buildBoardRecord({white_[i], black_[i], result_[i]});
  }
}

void RoundPairing::storeClearedRound() {
  for (int r = H_; r <= H_ + B_; ++r) {
    group_.rounds[static_cast<size_t>(r - 1)] = tf::newRoundRecord();
  }
}

// One run of the board loop with `bye` resting on the last board (0: the
// player left over at board B rests, or nobody in an even group), from a
// fresh candidate list and an empty memo.
bool RoundPairing::pairByRule(int bye) {
  rebuildCandidateList();
  clearRoundRecords();
  memo_.clear();
  backtrackFlag_ = false;
  retryFlag_ = false;
  byeFlag_ = false;
  oddFlag_ = mixed_ ? true : group_.odd;
  leftForBye_ = 0;
  byePlayer_ = bye;
  out_.byePlayer = 0;
  int last_board = B_;
  if (bye != 0) {
    if (mixed_) {
      writeByeBoardMixed(bye);
    } else {
      writeByeBoard(bye);
    }
    last_board = B_ - 1;
    byeFlag_ = true;
    oddFlag_ = false;
  }

  p_ = 1;
  startGroup_ = highest_;
  int b = 1;
  while (b <= last_board) {
    if (++steps_ > kRuleStepBudget) {
      budgetSpent_ = true;
      return false;
    }
    if (pairBoard(b)) {
      ++b;
      continue;
    }
    // Backtracking never goes before the first board.
    if (b == 1) return false;
    boardNotCompleted(b);
    --b;
  }
  if (byeFlag_ && !mixed_) oddFlag_ = true;
  return true;
}

// The players who may rest, in the order the bye rule looks at them: the
// Swiss rule from the lowest score group upward, each group in candidate
// order; the mixed rule the highest score first, in id order on a tie.
// Taken with every player free.
std::vector<int> RoundPairing::byeCandidates() const {
  std::vector<int> ids;
  if (mixed_) {
    for (int k = 1; k <= n_; ++k) {
      if (!haveMetBefore(k, byeId_)) ids.push_back(k);
    }
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) {
      return views_[static_cast<size_t>(a)].score >
             views_[static_cast<size_t>(b)].score;
    });
    return ids;
  }
  for (int s = lowest_; s <= highest_; ++s) {
    for (int id : pickUnrestedFromGroup(collectScoreGroup(s))) {
      ids.push_back(id);
    }
  }
  return ids;
}

// The top of the next board in the search: the first free entry of the
// highest free score; 0 when everybody is paired.
int RoundPairing::searchTop() const {
  int best = 0;
  for (int i = 1; i <= n_; ++i) {
    if (isFree(i) && (best == 0 || score(i) > score(best))) best = i;
  }
  return best;
}

// How many times a player has rested before round t.
int RoundPairing::restsOf(int id) const {
  int rests = 0;
  for (int r = 1; r < t_; ++r) {
    rests += views_[static_cast<size_t>(id)].opponent[static_cast<size_t>(r)] ==
                     byeId_
                 ? 1
                 : 0;
  }
  return rests;
}

// The players who may rest again, when nobody who never rested can: the
// fewest rests first, then in the order the bye rule looks at players.
std::vector<int> RoundPairing::secondRestCandidates() const {
  std::vector<int> ids;
  if (mixed_) {
    for (int k = 1; k <= n_; ++k) ids.push_back(k);
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) {
      return views_[static_cast<size_t>(a)].score >
             views_[static_cast<size_t>(b)].score;
    });
  } else {
    for (int s = lowest_; s <= highest_; ++s) {
      for (int id : collectScoreGroup(s)) ids.push_back(id);
    }
  }
  std::erase_if(ids, [this](int id) { return restsOf(id) == 0; });
  std::stable_sort(ids.begin(), ids.end(),
                   [this](int a, int b) { return restsOf(a) < restsOf(b); });
  return ids;
}

// A fresh list with `bye` (0: nobody) resting on the last board.
void RoundPairing::startSearch(int bye) {
  rebuildCandidateList();
  clearRoundRecords();
  out_.byePlayer = 0;
  if (bye == 0) return;
  if (mixed_) {
    writeByeBoardMixed(bye);
  } else {
    writeByeBoard(bye);
  }
}

// The search with `bye` resting: board by board, the top is the first free
// player of the highest free score, and his opponent the first in the
// rule's order (his own score group in rotation after him, then each lower
// group) with whom the players left can still all be seated. That is the
// first complete pairing in the rule's order, found without trying the
// dead ends.
bool RoundPairing::pairGuided(int bye) {
  PerfectMatching seats = *seating_;
  if (bye != 0 && !seats.seat(n_, bye - 1)) return false;
  startSearch(bye);
  for (int b = 1;; ++b) {
    const int top_index = searchTop();
    if (top_index == 0) return true;
    const int top = candidates_[static_cast<size_t>(top_index)];
    take(top_index);
    int opponent_index = 0;
    for (int g = score(top_index); g >= lowest_ && opponent_index == 0; --g) {
      for (int i = 1; i < n_; ++i) {
        const int index = wrap(top_index + i);
        if (!isFree(index) || score(index) != g) continue;
        const int y = candidates_[static_cast<size_t>(index)];
        if (seats.seat(top - 1, y - 1)) {
          opponent_index = index;
          break;
        }
      }
    }
    // The seats stay perfect, so somebody is always found.
    if (opponent_index == 0) return false;
    white_[static_cast<size_t>(b)] = top;
    black_[static_cast<size_t>(b)] =
        candidates_[static_cast<size_t>(opponent_index)];
    take(opponent_index);
  }
}

// The last resort when the rule finds no pairing: the rule again with each
// other player who may rest while its budget lasts, then the guided search
// with each of them resting, then with a player resting again.
bool RoundPairing::pairByLastResort(int rule_bye,
                                    const std::vector<int>& byes) {
  if (hasBye() && lastResort_ != LastResort::kSearchOnly) {
    for (int bye : byes) {
      if (budgetSpent_) break;
      if (bye == rule_bye) continue;
      if (pairByRule(bye)) {
        out_.pairedBy = PairedBy::kOtherBye;
        return true;
      }
    }
  }
  out_.pairedBy = PairedBy::kSearch;
  if (!hasBye()) return pairGuided(0);
  for (int bye : byes) {
    if (pairGuided(bye)) return true;
  }
  for (int bye : secondRestCandidates()) {
    if (pairGuided(bye)) {
      out_.secondRest = true;
      return true;
    }
  }
  return false;
}

// Whether the group's rounds after t can all still be paired once round t
// is played as the boards now stand: one pairing after the other, no game
// repeated, anybody resting (again, if need be). Spent budget counts as
// possible, so that the pairing found is kept.
bool RoundPairing::laterRoundsPossible(long& budget) const {
  const int later = std::min(group_.roundsDigit, tf::kMaxRounds) - t_;
  // With at least twice as many players as rounds, every player can still
  // meet half the group in any later round: a pairing always exists.
  if (later <= 0 || n_ >= 2 * group_.roundsDigit) return true;
  const int vertices = hasBye() ? n_ + 1 : n_;
  if (vertices > 31) return true;
  std::vector<std::uint32_t> open(static_cast<size_t>(vertices), 0);
  for (int a = 0; a < vertices; ++a) {
    for (int b = 0; b < vertices; ++b) {
      if (a != b && seating_->allowed(a, b)) {
        open[static_cast<size_t>(a)] |= std::uint32_t{1} << b;
      }
    }
  }
  for (int b = 1; b <= B_; ++b) {
    const int w = white_[static_cast<size_t>(b)];
    const int k = black_[static_cast<size_t>(b)];
    if (w < 1 || w > n_ || k < 1 || k > n_) continue;
    open[static_cast<size_t>(w - 1)] &= ~(std::uint32_t{1} << (k - 1));
    open[static_cast<size_t>(k - 1)] &= ~(std::uint32_t{1} << (w - 1));
  }
  const int bye = hasBye() ? n_ : -1;
  if (!roundsCanFit(open, n_, bye, later)) return false;
  const std::uint32_t everybody =
      static_cast<std::uint32_t>((std::uint64_t{1} << vertices) - 1);
  std::set<std::vector<std::uint32_t>> dead;
  bool spent = false;
  // Seats the lowest free vertex with each partner in turn; a rest does not
  // use its pair up.
  auto rounds_from = [&](auto& self, std::uint32_t free, int left) -> bool {
    if (free == 0) {
      if (--left == 0) return true;
      if (!roundsCanFit(open, n_, bye, left)) return false;
      free = everybody;
      std::vector<std::uint32_t> key = open;
      key.push_back(static_cast<std::uint32_t>(left));
      if (dead.count(key)) return false;
      if (self(self, free, left)) return true;
      if (!spent) dead.insert(key);
      return spent;
    }
    if (--budget < 0) {
      spent = true;
      return true;
    }
    const int v = __builtin_ctz(free);
    std::uint32_t partners = open[static_cast<size_t>(v)] & free;
    while (partners != 0) {
      const int u = __builtin_ctz(partners);
      partners &= partners - 1;
      const bool real = v != bye && u != bye;
      if (real) {
        open[static_cast<size_t>(v)] &= ~(std::uint32_t{1} << u);
        open[static_cast<size_t>(u)] &= ~(std::uint32_t{1} << v);
      }
      const bool done =
          self(self, free & ~(std::uint32_t{1} << v) & ~(std::uint32_t{1} << u),
               left);
      if (real) {
        open[static_cast<size_t>(v)] |= std::uint32_t{1} << u;
        open[static_cast<size_t>(u)] |= std::uint32_t{1} << v;
      }
      if (done) return true;
    }
    return false;
  };
  return rounds_from(rounds_from, 0, later + 1);
}

// Boards b onwards of round t in the search's order, every pairing in turn,
// until one leaves the later rounds possible.
bool RoundPairing::searchLaterRoundsPossible(int b, long& budget) {
  const int top_index = searchTop();
  if (top_index == 0) {
    // A spent budget proves nothing: the pairing found first is kept.
    const bool possible = laterRoundsPossible(budget);
    return possible && budget >= 0;
  }
  if (--budget < 0) return false;
  const int top = candidates_[static_cast<size_t>(top_index)];
  take(top_index);
  for (int g = score(top_index); g >= lowest_; --g) {
    for (int i = 1; i < n_; ++i) {
      const int index = wrap(top_index + i);
      if (!isFree(index) || score(index) != g) continue;
      const int y = candidates_[static_cast<size_t>(index)];
      if (!seating_->allowed(top - 1, y - 1)) continue;
      take(index);
      white_[static_cast<size_t>(b)] = top;
      black_[static_cast<size_t>(b)] = y;
      if (searchLaterRoundsPossible(b + 1, budget)) return true;
      putBack(index, y);
      if (budget < 0) break;
    }
  }
  white_[static_cast<size_t>(b)] = black_[static_cast<size_t>(b)] = 0;
  putBack(top_index, top);
  return false;
}

// The pairing found stays unless it leaves a later round impossible and
// another pairing of round t (each player who may rest in turn) does not.
bool RoundPairing::keepLaterRoundsPossible(const std::vector<int>& byes) {
  constexpr long kLookAheadBudget = 20000;
  long budget = kLookAheadBudget;
  if (laterRoundsPossible(budget)) return false;
  // Every pairing of round t plays as many games: when the games left
  // cannot fill the later rounds, no other pairing helps.
  {
    int open_games = 0;
    for (int a = 0; a < n_; ++a) {
      for (int b = a + 1; b < n_; ++b) open_games += seating_->allowed(a, b);
    }
    const int later = std::min(group_.roundsDigit, tf::kMaxRounds) - t_ + 1;
    if (open_games < later * (n_ / 2)) return false;
  }
  const std::vector<int> found_white = white_, found_black = black_;
  const std::vector<char> found_result = result_;
  const int found_bye = out_.byePlayer;
  const bool found_counted = byeCounted_;
  std::vector<int> rests = byes;
  if (!hasBye()) rests = {0};
  if (hasBye() && rests.empty()) rests = secondRestCandidates();
  for (int bye : rests) {
    if (budget < 0) break;
    startSearch(bye);
    if (searchLaterRoundsPossible(1, budget)) {
      out_.pairedBy = PairedBy::kLookAhead;
      out_.secondRest = bye != 0 && restsOf(bye) > 0;
      return true;
    }
  }
  white_ = found_white;
  black_ = found_black;
  result_ = found_result;
  out_.byePlayer = found_bye;
  byeCounted_ = found_counted;
  return false;
}

PairingOutcome RoundPairing::run() {
  if (!validate()) return out_;
  views_ = readPlayerViews(group_);
  buildCandidateList(startPlayer());
  writeScoreGroups();
  rebuildCandidateList();
  byePlayer_ = 0;
  clearRoundRecords();

  if (mixed_) {
    if (!chooseByePlayerMixed()) {
      out_.status = PairingStatus::kRefused;
      out_.refusal = Refusal::kNobodyToRest;
      return out_;
    }
  } else if (oddFlag_) {
    chooseByePlayer();
  }
  const int rule_bye = byePlayer_;
  const std::vector<int> byes = hasBye() ? byeCandidates() : std::vector<int>{};

  // Players 1 to n are vertices 0 to n - 1, the bye vertex n.
  seating_.emplace(hasBye() ? n_ + 1 : n_);
  for (int a = 1; a <= n_; ++a) {
    for (int b = a + 1; b <= n_; ++b) {
      if (!haveMetBefore(a, b) && !haveMetBefore(b, a)) {
        seating_->allow(a - 1, b - 1);
      }
    }
    if (hasBye()) seating_->allow(a - 1, n_);
  }
  steps_ = 0;
  budgetSpent_ = false;
  out_.pairedBy = PairedBy::kRule;
  const bool paired =
      seating_->maximize() &&
      (pairByRule(rule_bye) ||
       (lastResort_ != LastResort::kNone && pairByLastResort(rule_bye, byes)));
  out_.ruleSteps = std::min(steps_, kRuleStepBudget);
  if (!paired) {
    // The round cannot be paired, and it stays cleared.
    storeClearedRound();
    out_.status = PairingStatus::kImpossible;
    out_.byePlayer = 0;
    out_.secondRest = false;
    return out_;
  }
  if (lastResort_ == LastResort::kTry) keepLaterRoundsPossible(byes);
  storeRound();
  out_.status = PairingStatus::kPaired;
  return out_;
}

// The five colour tests for the proposed white w and black k: true when
// they exchange the two.
bool exchangeColours(const PlayerView& w, int w_id, const PlayerView& k,
                     int k_id) {
  if (w.whiteGames != k.whiteGames) return w.whiteGames > k.whiteGames;
  if (w.lastNonWhite != k.lastNonWhite) {
    return w.lastNonWhite < k.lastNonWhite;
  }
  for (int r = std::min(w.lastNonWhite - 1, tf::kMaxRounds); r >= 1; --r) {
    const char cw = w.colour[static_cast<size_t>(r)];
    const char ck = k.colour[static_cast<size_t>(r)];
    if (cw != ck) return cw == tf::kWhite;  // compareColourHistory
  }
  if (w.score != k.score) return w.score > k.score;
  return w_id <= k_id;
}

}  // namespace

PairingOutcome pairSwissRound(PairingGroup& group, LastResort last_resort) {
  return RoundPairing(group, /*mixed=*/false, last_resort).run();
}

PairingOutcome pairMixedRound(PairingGroup& group, LastResort last_resort) {
  group.odd = true;
  return RoundPairing(group, /*mixed=*/true, last_resort).run();
}

void allocateColours(PairingGroup& group) {
  const int n = group.n;
  if (n < 1 || n > kMaxPairingPlayers ||
      static_cast<int>(group.players.size()) < n) {
    return;
  }
  const int B = group.boards();
  const int H = tf::roundHeaderRecord(group.t, B);
  if (H < 1 || static_cast<int>(group.rounds.size()) < H + n / 2) return;
  const std::vector<PlayerView> views = readPlayerViews(group);
  for (int b = 1; b <= n / 2; ++b) {
    std::string& record = group.rounds[static_cast<size_t>(H + b - 1)];
    const tf::BoardRecord board = tf::splitBoardRecord(record);
    const int w = board.white;
    const int k = board.black;
    if (w < 1 || w > n || k < 1 || k > n) continue;
    if (exchangeColours(views[static_cast<size_t>(w)], w,
                        views[static_cast<size_t>(k)], k)) {
      record = tf::buildBoardRecord({k, w, board.result});
    }
  }
}

}  // namespace pairing
