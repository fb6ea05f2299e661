// The ranking engine of the round program's standings.
//
// For the chosen group it counts the rounds that enter the standings, takes
// each player's points from his summary and computes his second score (the
// sum of his opponents' points, "BU.", in Swiss and mixed groups; the sum of
// each opponent's points weighted by the player's own points in that game in
// all-play-all groups), orders the players by the two, and breaks the ties
// that remain:
//   - Swiss and mixed groups: the tie chain of head-to-head result, number
//     of wins and result against the highest-placed common opponent, run
//     over every pair of rows that share a key;
//   - all-play-all groups: one pass over adjacent tied rows that scans both
//     players' results against the others in standings order.
// Every comparison leaves its messages, and the tie chain keeps each
// comparison as it was made, so the printed and shown tie details are those
// that ordered the standings, never a second run of the chain.
//
// Nothing computed here is written to any file. The engine works on the
// group's records read once into a GroupRecords; an opponent id that names
// no player (0 as "RIT" and an unwritten slot read, above n, the bye) is no
// game for any score, win count or comparison, and no record 0 is read.
#ifndef SORVENTI_ROUNDS_STANDINGS_H_
#define SORVENTI_ROUNDS_STANDINGS_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tournament_files/group_format.h"
#include "tournament_files/player_numbers.h"

namespace tournament_files {
class GroupFiles;
class TournamentFiles;
}  // namespace tournament_files

namespace rounds {

// The chosen group's records as one computation reads them: the player
// records (index 1..n, 64 bytes as stored), the entry record of each player
// (index 1..n, 80 bytes; NULs when its number is out of range) and the round
// file (index 1..9 + 9B, 9 bytes). Index 0 of each is unused.
struct GroupRecords {
  int n = 0;
  int B = 0;             // boards per round
  int t = 0;             // the round worked on, as the program holds it
  int currentRound = 0;  // the group's current-round digit (normally t)
  int totalRounds = 0;   // the rounds digit
  char system = 'S';     // "S", "I", "M"
  bool odd = false;      // the group's odd flag
  std::string name;      // 11 characters as stored
  std::vector<std::string> players;
  std::vector<std::string> entries;
  std::vector<std::string> rounds;

  bool isPlayer(int id) const { return id >= 1 && id <= n; }
  // Round r's slot of player i (5 characters; NULs when out of range).
  std::string slot(int i, int r) const;
  std::string opponentText(int i, int r) const;  // 3 characters as stored
  int opponent(int i, int r) const;              // "RIT" and blanks give 0
  char colour(int i, int r) const;
  char resultChar(int i, int r) const;     // the player's points
  int points(int i) const;                 // summary characters 4-5
  std::string ratingText(int i) const;     // summary characters 6-9
  std::string newRatingText(int i) const;  // positions 59-62
  int entryNumber(int i) const;            // positions 1-3
  std::string surname(int i) const;        // 13, as stored
  std::string firstName(int i) const;      // 13
  std::string club(int i) const;           // 25
  std::string card(int i) const;           // 5
  int categoryCode(int i) const;
  // Round file record k as stored; NULs outside the records read.
  std::string roundRecord(int k) const;
  int headerRecordOf(int r) const {
    return tournament_files::roundHeaderRecord(r, B);
  }
  // Round r is closed: its results are posted into the players' slots and
  // counted in their summaries.
  bool roundClosed(int r) const;
};

// Reads the open group's player and round files and each player's entry
// from "NOMI" (through `tf.entryRecord`), for the round `t` worked on, the
// current-round digit, the rounds digit, the system letter and the name.
GroupRecords loadGroupRecords(const tournament_files::GroupFiles& group,
                              const tournament_files::TournamentFiles& tf,
                              int t, int current_round, int total_rounds,
                              char system, const std::string& name);

// One row of the standings: four texts always exchanged together, and the
// player they belong to.
struct StandingsRow {
  int player = 0;
  std::string numberText;       // the player number right-justified in 2
  std::string standingsKey;     // P in 2, a blank, S in 3
  std::string opponentsColumn;  // tie-chain detail of this row's player
  std::string resultsColumn;    // his result characters round by round
};

// A piece of a screen message in its foreground colour (-1: the colour as
// it stands).
struct ScreenPiece {
  std::string text;
  int fg = -1;
};

// One message of the tie chain: its screen forms (each in turn replaces
// row 7) and its printed line.
struct TieMessage {
  std::vector<std::vector<ScreenPiece>> screen;
  std::string printed;
};

// One compared pair of the tie chain, as it was made: the two rows, the
// messages, and the two rows' players with their columns after the
// exchange (if any).
struct TieComparison {
  int rowI = 0;
  int rowJ = 0;
  std::vector<TieMessage> messages;
  StandingsRow atI;
  StandingsRow atJ;
  bool exchanged = false;
};

// The four lines of one all-play-all tie message.
struct RoundRobinTieMessage {
  std::array<std::string, 4> lines;
};

// The tie decision between two players of equal key, apart from the columns
// and messages that show it: first their direct games (the first player's
// "0" against the second exchanges and decides, his "2" decides, equal
// results are a draw), then the wins (a win is a "2" against a real
// player; fewer wins of the first exchange), then the common opponents with
// differing results: the one placed highest in `standingsOrder` decides,
// the first giving way when the second did better against him; with none,
// the order stands (draw of lots).
enum class DirectGame { kSecondWon, kDrawn, kFirstWon, kOther };
enum class TieStep { kDirectGames, kWins, kCommonOpponent, kDrawOfLots };
struct CommonOpponent {
  std::string opponent;  // 3 characters as stored
  char first = 0;        // the first player's points against him
  char second = 0;
};
struct TieDecision {
  std::vector<DirectGame> directGames;  // each round they met, in order
  char markA = 'X', markB = 'X';        // the points of their last meeting
  int winsA = 0, winsB = 0;
  TieStep step = TieStep::kDirectGames;  // the step that ended the chain
  std::vector<CommonOpponent> common;    // kCommonOpponent
  size_t highestCommon = 0;              // index into common
  bool exchange = false;
};
TieDecision decideTie(const GroupRecords& g,
                      const std::vector<int>& standingsOrder, int first,
                      int second, int rounds);

struct Standings {
  int countedRounds = 0;
  std::vector<int> P;                      // by player, 1..n
  std::vector<int> S;                      // by player, 1..n
  std::vector<StandingsRow> rows;          // 1..n; row k is rank k once ordered
  std::vector<int> standingsOrder;         // Swiss and mixed: player of place k
  std::vector<TieComparison> comparisons;  // Swiss and mixed
  std::vector<RoundRobinTieMessage> roundRobinMessages;  // all-play-all
  int largestTie = 0;  // all-play-all: most rows sharing one key
};

// R, the rounds the standings count: t once round t is closed, else
// t - 1. The points come from the summaries of the last closing, so a round
// whose results are entered but not yet posted counts for nothing yet
// (neither its opponents nor its results in the tie chain).
int countedRounds(const GroupRecords& g);
// The tournament is over: the current round is the last and it is closed.
// Only then do the standings read "FINALE".
bool tournamentOver(const GroupRecords& g);

// Points and second score of every player, rows in player-number order.
void computePointsBuchholz(const GroupRecords& g, Standings& st);
void computePointsWeighted(const GroupRecords& g, Standings& st);
// The key sort: row j exchanged with row i whenever its key is greater.
void keySort(Standings& st);
// Swiss and mixed: key sort, the standings order, the tie chain.
void sortStandings(const GroupRecords& g, Standings& st);
void breakTies(const GroupRecords& g, Standings& st);
// All-play-all: the adjacent pass over tied rows (after keySort); leaves the
// messages and the largest number of rows sharing one key. The caller runs
// it a second time on the new order when that number is 3 or more.
void orderRoundRobin(const GroupRecords& g, Standings& st);
// p's points against q in the first counted round in which they met; -1
// when they did not meet.
int findMeetingPoints(const GroupRecords& g, int R, int p, int q);

// The whole computation for the group's system: counted rounds, scores,
// order. All-play-all groups get one adjacent pass (see orderRoundRobin).
Standings computeGroupStandings(const GroupRecords& g);

// Player numbers as the lists show them (player 100 whole).
using tournament_files::afterPlayerNumber;
using tournament_files::narrowedForPlayerNumber;
using tournament_files::playerNumberText;

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_STANDINGS_H_
