// Whole tournaments played in memory, for the pairing tests and the
// benchmark: a group built with round 1 as the set-up writes it (a mixed
// group's first round then cut down as the first-round program does), each
// later round paired by the engine, its boards posted into the players'
// slots as the pairing programs write them, given random results and closed
// as the round program closes it (results posted, summaries recomputed,
// header "E").
//
// Header only: it is test support, kept out of the pairing engine's library.
#ifndef SORVENTI_PAIRING_TESTING_RANDOM_TOURNAMENT_FIXTURE_H_
#define SORVENTI_PAIRING_TESTING_RANDOM_TOURNAMENT_FIXTURE_H_

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pairing/swiss_engine.h"
#include "platform/text.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"

namespace pairing::testing {

namespace tfs = tournament_files;

inline int boardsOf(const PairingGroup& g, bool mixed) {
  return mixed ? g.n / 2 + 1 : g.boards();
}

inline int headerOf(const PairingGroup& g, bool mixed, int t) {
  return t + (t - 1) * boardsOf(g, mixed);
}

inline std::string& roundRecord(PairingGroup& g, int record) {
  return g.rounds[static_cast<size_t>(record - 1)];
}

inline std::string& playerRecord(PairingGroup& g, int id) {
  return g.players[static_cast<size_t>(id - 1)];
}

inline int idAt(const std::string& record, int offset) {
  return platform::intOf(tfs::fieldAt(record, offset, tfs::kBoardIdWidth));
}

inline std::string slotOf(const std::string& player, int r) {
  return tfs::fieldAt(player,
                      tfs::kPlayerSlotsOffset + tfs::roundEntryPosition(r) - 1,
                      tfs::kSlotWidth);
}

inline void setSlot(std::string& player, int r, std::string_view slot) {
  tfs::putField(player,
                tfs::kPlayerSlotsOffset + tfs::roundEntryPosition(r) - 1, slot);
}

inline std::string boardRecord(int white, int black, char result) {
  std::string r = platform::intField(white, 3) + platform::intField(black, 3);
  r += result;
  r += "\r\n";
  return r;
}

inline std::string blankRoundRecord() { return std::string("      -\r\n"); }

// A group of n players and R rounds with round 1 as the set-up writes it:
// board b is 2b - 1 (white) against 2b, an odd group's last board is n
// against the bye id n + 1. Ratings are 1000 + id.
inline PairingGroup newGroup(int n, int rounds_digit, bool mixed) {
  PairingGroup g;
  g.n = n;
  g.odd = n % 2 == 1;
  g.roundsDigit = rounds_digit;
  g.t = 1;
  const int B = boardsOf(g, mixed);
  g.rounds.assign(static_cast<size_t>(9 + 9 * B), blankRoundRecord());
  g.players.resize(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    std::string rec = platform::intField(k, 3) + std::string(45, '0') + "000" +
                      "00" + platform::intField(1000 + k, 4) +
                      std::string(5, ' ') + "\r\n";
    g.players[static_cast<size_t>(k - 1)] = rec;
  }
  for (int b = 1; b <= g.boards(); ++b) {
    const int w = 2 * b - 1;
    const int k = (2 * b <= n) ? 2 * b : n + 1;
    roundRecord(g, 1 + b) = boardRecord(w, k, '-');
    std::string& wp = playerRecord(g, w);
    setSlot(wp, 1, platform::intField(k, 3) + "B-");
    tfs::putField(wp, tfs::kPlayerSummaryOffset, "101");
    if (k <= n) {
      std::string& bp = playerRecord(g, k);
      setSlot(bp, 1, platform::intField(w, 3) + "N-");
      tfs::putField(bp, tfs::kPlayerSummaryOffset, "011");
    }
  }
  return g;
}

// The first round of a mixed group cut down to its first (R - 1) / 2
// boards; every other player rests (bye id, "N", "0") on a blanked board.
inline void prepareMixedFirstRound(PairingGroup& g) {
  const int B = boardsOf(g, true);
  const int kept = (g.roundsDigit - 1) / 2;
  int rested = 0;
  for (int b = kept + 1; b <= B; ++b) {
    std::string& board = roundRecord(g, 1 + b);
    for (int side = 0; side < 2; ++side) {
      const int id = idAt(board, side * 3);
      if (id >= 1 && id <= g.n) {
        std::string& p = playerRecord(g, id);
        setSlot(p, 1, platform::intField(g.n + 1, 3) + "N0");
        tfs::putField(p, tfs::kPlayerSummaryOffset, "10");
      }
    }
    board = std::string("      =\r\n");
    ++rested;
  }
  std::string& header = roundRecord(g, 1);
  tfs::putField(header, 3, platform::intField(rested, 3));
  tfs::putField(header, 6, "M");
}

// What the pairing program writes after the engine: both players' slots of
// round t (opponent id as stored on the board, colour, "-").
inline void writeRoundSlots(PairingGroup& g, bool mixed) {
  const int H = headerOf(g, mixed, g.t);
  for (int b = 1; b <= boardsOf(g, mixed); ++b) {
    const std::string board = roundRecord(g, H + b);
    const std::string w = tfs::fieldAt(board, 0, 3);
    const std::string k = tfs::fieldAt(board, 3, 3);
    const int wi = platform::intOf(w), ki = platform::intOf(k);
    if (wi >= 1 && wi <= g.n) setSlot(playerRecord(g, wi), g.t, k + "B-");
    if (ki >= 1 && ki <= g.n) setSlot(playerRecord(g, ki), g.t, w + "N-");
  }
}

// Round t paired as `boards` says (white, black; an odd group's bye board
// last, its black the bye id), its slots written as the pairing program
// writes them, then closed with `results`.
inline void playRoundAs(PairingGroup& g, int t,
                        const std::vector<std::pair<int, int>>& boards,
                        std::string_view results);

// Round t closed as the round program closes it: `results` gives the result
// of each board in order ("1", "X" or "2"; boards past its end draw), the
// bye board is taken as the round sheet leaves it ("1" in a Swiss group, "2"
// in a mixed one from round 2 on), boards "=" are skipped; the results are
// posted into both players' slots and every summary is recomputed.
inline void closeRound(PairingGroup& g, bool mixed, int t,
                       std::string_view results) {
  const int H = headerOf(g, mixed, t);
  const int B = boardsOf(g, mixed);
  for (int b = 1; b <= B; ++b) {
    std::string& board = roundRecord(g, H + b);
    if (board[6] == '=') continue;
    const int w = idAt(board, 0), k = idAt(board, 3);
    char code = static_cast<size_t>(b) <= results.size()
                    ? results[static_cast<size_t>(b - 1)]
                    : 'X';
    if (k > g.n) code = '1';
    if (w > g.n) code = (mixed && t >= 2) ? '2' : '1';
    board[6] = code;
    const int wp = code == '1' ? 2 : code == 'X' ? 1 : 0;
    const int kp = 2 - wp;
    if (w >= 1 && w <= g.n) {
      setSlot(playerRecord(g, w), t,
              tfs::fieldAt(board, 3, 3) + "B" + std::to_string(wp));
    }
    if (k >= 1 && k <= g.n) {
      setSlot(playerRecord(g, k), t,
              tfs::fieldAt(board, 0, 3) + "N" + std::to_string(kp));
    }
  }
  for (int id = 1; id <= g.n; ++id) {
    std::string& p = playerRecord(g, id);
    int whites = 0;
    int last_non_white =
        platform::intOf(tfs::fieldAt(p, tfs::kPlayerSummaryOffset + 1, 1));
    int points = 0;
    for (int r = 1; r <= t; ++r) {
      const std::string slot = slotOf(p, r);
      if (slot[3] == 'B') {
        ++whites;
      } else {
        last_non_white = r;
      }
      points += platform::intOf(slot.substr(4, 1));
    }
    std::string summary = std::to_string(whites % 10) +
                          std::to_string(last_non_white % 10) +
                          std::to_string(t) + platform::intField(points, 2);
    if (summary[3] == ' ') summary[3] = '0';
    tfs::putField(p, tfs::kPlayerSummaryOffset, summary);
  }
  tfs::putField(roundRecord(g, H), 6, "E");
}

// Round t closed with random results.
inline void playAndCloseRound(PairingGroup& g, bool mixed, int t,
                              std::mt19937& rng) {
  static const char kResults[] = {'1', 'X', '2'};
  std::uniform_int_distribution<int> pick(0, 2);
  std::string results;
  for (int b = 1; b <= boardsOf(g, mixed); ++b) results += kResults[pick(rng)];
  closeRound(g, mixed, t, results);
}

// Pairs round g.t + 1 with the engine (colours included) and writes the
// players' slots as the pairing program does; g.t moves on when paired.
inline PairingOutcome pairNextRound(PairingGroup& g, bool mixed) {
  ++g.t;
  PairingOutcome out = mixed ? pairMixedRound(g) : pairSwissRound(g);
  if (out.status == PairingStatus::kPaired) {
    allocateColours(g);
    writeRoundSlots(g, mixed);
  } else {
    --g.t;
  }
  return out;
}

inline void playRoundAs(PairingGroup& g, int t,
                        const std::vector<std::pair<int, int>>& boards,
                        std::string_view results) {
  g.t = t;
  const int H = headerOf(g, false, t);
  const bool bye = boards.back().second > g.n;
  roundRecord(g, H) = bye ? "     1-\r\n" : blankRoundRecord();
  for (size_t b = 0; b < boards.size(); ++b) {
    const bool rests = boards[b].second > g.n;
    roundRecord(g, H + 1 + static_cast<int>(b)) =
        boardRecord(boards[b].first, boards[b].second, rests ? '1' : '-');
  }
  writeRoundSlots(g, false);
  closeRound(g, false, t, results);
}

// Round 2 of n players after a first round that 1 won against 2 and the
// others drew, with every player's round-1 slot changed by hand to name
// player 1, whose own slot does not: nobody may meet 1, so in an even group
// no pairing exists and in an odd one only 1 can rest, while the bye rule
// gives the rest to 2. The rule alone would backtrack through every order
// of the players before giving up.
inline PairingGroup oneSidedHistories(int n) {
  PairingGroup g = newGroup(n, 9, false);
  closeRound(g, false, 1, "1" + std::string(static_cast<size_t>(n), 'X'));
  for (int k = 2; k <= n; ++k) {
    std::string& p = g.players[k - 1];
    setSlot(p, 1, "  1" + slotOf(p, 1).substr(3));
  }
  g.t = 2;
  return g;
}

// Five players before round 4: 5, 4 and 2 have rested; 1 and 3, who never
// rested, have met everybody but each other, so neither can rest: only a
// player resting a second time lets the round be paired.
inline PairingGroup fivePlayersWhomOnlyASecondRestPairs() {
  PairingGroup g = newGroup(5, 5, false);
  closeRound(g, false, 1, "1X");
  playRoundAs(g, 2, {{1, 5}, {3, 2}, {4, 6}}, "1X");
  playRoundAs(g, 3, {{1, 4}, {3, 5}, {2, 6}}, "12");
  g.t = 4;
  return g;
}

}  // namespace pairing::testing

#endif  // SORVENTI_PAIRING_TESTING_RANDOM_TOURNAMENT_FIXTURE_H_
