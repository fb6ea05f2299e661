// The Swiss pairing engine: pairs round t (2 to 9) of one group from the
// players' points and the history in their round slots.
//
// The engine works on the group's records in memory (a PairingGroup) and
// reports a status; the pairing programs read the files into a PairingGroup
// and write the results back. It pairs from the highest score group down,
// takes as opponent the first player of the same group in rotation order
// (from the start player) whom the top player has not met, lets a player
// float down when his group offers nobody, gives the bye of an odd group to
// a low-scored player who has never rested (or to the player left over),
// backtracks one board at a time when a board cannot be completed, and
// remembers the failed pairings with the players still unpaired so that the
// same dead end is never taken twice. Colours are decided afterwards, board
// by board (allocateColours).
//
// The mixed system (pairMixedRound) differs only in its start player and its
// bye: one player rests every round, the highest-scored of those who never
// rested, on a last board of his own (bye id white, the player black), and
// there is no retry before the bye.
//
// Contract, for both pairings:
// - kPaired: round t's records (header H, boards H + 1 to H + B) in
//   group.rounds hold the new round (ids right-justified in 3, result "-",
//   the bye board with "1" and the header counter "  1" when there is one),
//   and the outcome carries the score-group records for "APPOGGIO".
// - kImpossible: no pairing of the round exists without a repeated game,
//   even with a player resting a second time; round t's records are
//   cleared ("   ", "   ", "-") and nothing else is changed.
// - kRefused: the group or the round is not one the engine can pair (see
//   Refusal); group.rounds is untouched.
// Whether a pairing exists at all is decided first, by a maximum matching
// over the pairs allowed (no game repeated by either side's slots, the bye
// to anybody): a round without one is given up at once. Then the rule runs,
// with a budget of steps (a count, not a time, so that the same files always
// give the same round). When the rule finds no pairing (its first board
// cannot be completed with every alternative refused) or spends its budget,
// a last resort runs: the rule again with each other player who may rest, in
// the order the bye rule looks at them, while budget is left; then a search
// in the rule's candidate order, guided by the matching, that may revise
// any earlier board or choice (the first pairing in that order); and, only
// when no player who never rested can rest, the same search with a player
// resting again, the fewest rests first. A round the rule pairs within its
// budget is never touched by it.
// Before a round is given back, the group's later rounds are checked: when
// the pairing found would leave one of them impossible and another pairing
// of this round would not, the first such pairing in the search's order is
// taken instead (only small groups can come to that: with at least twice as
// many players as rounds the later rounds can always be completed).
// Nothing outside round t's records is ever changed; player records are
// only read (the calling program writes the slots). Every run ends in a
// bounded number of steps.
#ifndef SORVENTI_PAIRING_SWISS_ENGINE_H_
#define SORVENTI_PAIRING_SWISS_ENGINE_H_

#include <array>
#include <string>
#include <vector>

#include "tournament_files/appoggio_format.h"

namespace pairing {

// The score groups the engine leaves in "APPOGGIO".
using tournament_files::kScoreGroupEnd;
using tournament_files::kScoreGroupIdWidth;
using tournament_files::kScoreGroupMaxIds;
using tournament_files::kScoreGroupRecords;
using tournament_files::kScoreGroupTextWidth;

// The most players the engine pairs in one group.
inline constexpr int kMaxPairingPlayers = 100;

// The steps (candidates examined, boards begun) the rule and its runs with
// other resting players may take in one round, together; far above what
// any round with consistent histories needs.
inline constexpr int kRuleStepBudget = 20000;

// One group's records, as the pairing programs read them from its files.
struct PairingGroup {
  int n = 0;            // players 1..n; the bye id is n + 1
  bool odd = false;     // the group's odd flag ("1")
  int roundsDigit = 0;  // R, the group's number of rounds
  int t = 0;            // the round to pair
  // players[k - 1]: the TournamentPlayerRecord of player k (64 bytes).
  std::vector<std::string> players;
  // rounds[r - 1]: RoundFile record r (9 bytes); must reach round t's last
  // board (records never written read as NULs).
  std::vector<std::string> rounds;

  // B as the Swiss system counts it: n / 2, plus 1 when odd.
  int boards() const { return n / 2 + (odd ? 1 : 0); }
};

enum class PairingStatus { kPaired, kImpossible, kRefused };

// Who found the pairing: the rule with its own bye, the rule with another
// player resting, or the last resort's search.
// kLookAhead: another pairing of the round, so that the later rounds can
// still be paired.
enum class PairedBy { kRule, kOtherBye, kSearch, kLookAhead };

// Whether the last resort runs when the rule finds no pairing: kTry in the
// programs; kNone pairs by the rule alone and kSearchOnly goes from the rule
// straight to the search, so that each can be checked against the rule.
enum class LastResort { kTry, kNone, kSearchOnly };

enum class Refusal {
  kNone,
  kBadGroup,         // n outside 1..100, odd flag not matching n, records
                     // missing
  kRoundOutOfRange,  // t outside 2 to the rounds digit (and 9)
  kEvenMixedGroup,   // a mixed group needs an odd n
  kNobodyToRest,     // a mixed round with every player rested already
};

struct PairingOutcome {
  PairingStatus status = PairingStatus::kRefused;
  Refusal refusal = Refusal::kNone;
  // "APPOGGIO" records 1 to 24 (92 bytes each, CR LF), set when paired.
  std::array<std::string, kScoreGroupRecords> scoreGroups;
  int H = 0;           // round t's header record
  int B = 0;           // boards of round t (the bye board included)
  int byePlayer = 0;   // the resting player, 0 when none
  int backtracks = 0;  // boards paired again (for the benchmark's worst case)
  int ruleSteps = 0;   // the rule's steps, of its budget kRuleStepBudget
  // The resting player rests again because nobody who never rested can:
  // the pairing program says so.
  bool secondRest = false;
  PairedBy pairedBy = PairedBy::kRule;  // set when paired
};

// Swiss pairing of round group.t. `odd` and B as stored for the group.
PairingOutcome pairSwissRound(PairingGroup& group,
                              LastResort last_resort = LastResort::kTry);

// Mixed-system pairing of round group.t: B = n / 2 + 1 always, n odd.
PairingOutcome pairMixedRound(PairingGroup& group,
                              LastResort last_resort = LastResort::kTry);

// Colours of the real boards 1 to n / 2 of round group.t (the bye board is
// never touched), as paired by one of the pairings above: may exchange white
// and black of each board. The first of five tests that decides:
//   1. more white games: the proposed white gets black;
//   2. an earlier latest round without white: he gets black;
//   3. at the latest earlier round where their colours differ, the one who
//      had white gets black;
//   4. the higher score gets black;
//   5. equal in all: the higher id gets white.
void allocateColours(PairingGroup& group);

}  // namespace pairing

#endif  // SORVENTI_PAIRING_SWISS_ENGINE_H_
