/*
 * Turns a group's stored records into a ranked list, with the tie messages that explain its order.
 * loadGroupRecords copies the raw records into 1-based arrays once, and the GroupRecords getters
 * then cut fields out of those copies on demand. computeGroupStandings picks the path by system
 * letter, and its steps build on each other through one Standings object: scores fill P, S and the
 * row keys, keySort orders the rows by key, and only then can the tie code rely on equal keys
 * lying next to each other. Rows are exchanged whole, so a player's texts travel with him.
 */
#include "rounds/standings.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"
#include "screen_input/printer_codes.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_files.h"

namespace rounds {

namespace tf = tournament_files;
using platform::cp437;
using platform::intField;
using platform::intOf;
using platform::leftStr;
using platform::numText;
using platform::padRight;

// ---- GroupRecords ----------------------------------------------------------

namespace {

// Index 0 counts as out of range, like anything past the end, so the getters built on this accept
// any player or record number. The fallback is static because a reference to it is returned and
// has to outlive the call.
const std::string& at(const std::vector<std::string>& v, int k) {
  static const std::string kNone;
  if (k < 1 || k >= static_cast<int>(v.size())) return kNone;
  return v[static_cast<size_t>(k)];
}

}  // namespace

std::string GroupRecords::slot(int i, int r) const {
  // The substitute has the full slot width because colour, resultChar and opponentText index into
  // the result without checking its length.
  if (r < 1 || r > tf::kMaxRounds) return std::string(tf::kSlotWidth, '\0');
  return tf::fieldAt(at(players, i),
                     tf::kPlayerSlotsOffset + tf::roundEntryPosition(r) - 1,
                     tf::kSlotWidth);
}

std::string GroupRecords::opponentText(int i, int r) const {
  return slot(i, r).substr(tf::kSlotOpponentOffset, tf::kSlotOpponentWidth);
}

int GroupRecords::opponent(int i, int r) const {
  return intOf(opponentText(i, r));
}

char GroupRecords::colour(int i, int r) const {
  return slot(i, r)[tf::kSlotColourOffset];
}

char GroupRecords::resultChar(int i, int r) const {
  return slot(i, r)[tf::kSlotPointsOffset];
}

// Read from the player's summary, not added up from his round slots, so it reflects whatever the
// stored summary last recorded.
int GroupRecords::points(int i) const {
  return intOf(tf::fieldAt(at(players, i),
                           tf::kPlayerSummaryOffset + tf::kSummaryPointsOffset,
                           tf::kSummaryPointsWidth));
}

std::string GroupRecords::ratingText(int i) const {
  return tf::fieldAt(at(players, i),
                     tf::kPlayerSummaryOffset + tf::kSummaryRatingOffset,
                     tf::kSummaryRatingWidth);
}

// Drops the first character of the text shownNewRating returns. That text must hold at least one
// character, as substr(1) throws on an empty string.
std::string GroupRecords::newRatingText(int i) const {
  return tf::shownNewRating(tf::fieldAt(at(players, i),
                                        tf::kPlayerNewRatingOffset,
                                        tf::kPlayerNewRatingWidth))
      .substr(1);
}

int GroupRecords::entryNumber(int i) const {
  return intOf(tf::fieldAt(at(players, i), tf::kPlayerEntryOffset,
                           tf::kPlayerEntryWidth));
}

std::string GroupRecords::surname(int i) const {
  return tf::fieldAt(at(entries, i), tf::kEntrySurnameOffset,
                     tf::kEntrySurnameWidth);
}
std::string GroupRecords::firstName(int i) const {
  return tf::fieldAt(at(entries, i), tf::kEntryFirstNameOffset,
                     tf::kEntryFirstNameWidth);
}
std::string GroupRecords::club(int i) const {
  return tf::fieldAt(at(entries, i), tf::kEntryClubOffset, tf::kEntryClubWidth);
}
std::string GroupRecords::card(int i) const {
  return tf::fieldAt(at(entries, i), tf::kEntryCardOffset, tf::kEntryCardWidth);
}
int GroupRecords::categoryCode(int i) const {
  return intOf(tf::fieldAt(at(entries, i), tf::kEntryCategoryCodeOffset,
                           tf::kEntryCategoryCodeWidth));
}

std::string GroupRecords::roundRecord(int k) const {
  const std::string& rec = at(rounds, k);
  // An empty string marks index 0, an index past the end or a record that was not loaded. Each
  // becomes a NUL record of full length, so splitRoundHeader is not handed an empty one.
  if (rec.empty()) return std::string(tf::kRoundRecordLength, '\0');
  return rec;
}

bool GroupRecords::roundClosed(int r) const {
  if (r < 1 || r > tf::kMaxRounds) return false;
  return tf::splitRoundHeader(roundRecord(headerRecordOf(r))).state ==
         tf::kRoundClosed;
}

// The group's own calls hand out 0-based vectors, while everything here is indexed from 1, hence
// the n + 1 sizes and the shifts by one. A player without a stored record keeps an empty string,
// and records beyond n are ignored.
GroupRecords loadGroupRecords(const tf::GroupFiles& group,
                              const tf::TournamentFiles& tfiles, int t,
                              int current_round, int total_rounds, char system,
                              const std::string& name) {
  GroupRecords g;
  g.n = group.playerCount();
  g.B = group.boards();
  g.odd = group.odd();
  g.t = t;
  g.currentRound = current_round;
  g.totalRounds = total_rounds;
  g.system = system;
  g.name = name;
  g.players.assign(static_cast<size_t>(g.n + 1), "");
  g.entries.assign(static_cast<size_t>(g.n + 1),
                   std::string(tf::kEntryRecordLength, '\0'));
  const std::vector<std::string> players = group.playerRecords();
  for (int i = 1; i <= g.n; ++i) {
    if (i <= static_cast<int>(players.size()))
      g.players[static_cast<size_t>(i)] = players[static_cast<size_t>(i - 1)];
    // Works only after players[i] has been stored, since entryNumber reads the number out of that
    // record.
    int e = g.entryNumber(i);
    // Only a real entry record is read; anything else stays NULs.
    g.entries[static_cast<size_t>(i)] = tfiles.entryRecord(e);
  }
  const int records = tf::roundFileRecords(g.B);
  g.rounds.assign(static_cast<size_t>(records + 1), "");
  const std::vector<std::string> rounds = group.roundRecords(records);
  for (size_t k = 0; k < rounds.size(); ++k) g.rounds[k + 1] = rounds[k];
  return g;
}

// ---- Scores and the key sort -----------------------------------------------

int countedRounds(const GroupRecords& g) {
  // With t = 5 the result is 5 when round 5 is closed and 4 while it is open; t = 1 still open
  // gives 0. A t above kMaxRounds is never reported closed, and the clamp then holds the result to
  // kMaxRounds, so loops over the counted rounds stay inside the slots.
  if (g.t < 1) return 0;
  int R = g.roundClosed(g.t) ? g.t : g.t - 1;
  return std::clamp(R, 0, tf::kMaxRounds);
}

bool tournamentOver(const GroupRecords& g) {
  return g.currentRound == g.totalRounds && g.roundClosed(g.currentRound);
}

namespace {

// Needs P and S already filled. Points come first in the key, so the second score matters only
// between players with equal points. The opponents and results columns stay empty here;
// compareRows fills them for tied players.
void fillRows(const GroupRecords& g, Standings& st) {
  st.rows.assign(static_cast<size_t>(g.n + 1), StandingsRow{});
  for (int i = 1; i <= g.n; ++i) {
    StandingsRow& row = st.rows[static_cast<size_t>(i)];
    row.player = i;
    row.numberText = playerNumberText(i);
    row.standingsKey = intField(st.P[static_cast<size_t>(i)], 2) + " " +
                       intField(st.S[static_cast<size_t>(i)], 3);
  }
}

// Both scoring systems share this loop and differ only in the factor on the opponent's points.
// Against an opponent with 4 points, the weighted form adds 8 for a "2", 4 for a "1" and 0 for a
// "0"; the plain form adds 4 whatever the result. An opponent met twice is counted twice.
void computeScores(const GroupRecords& g, Standings& st, bool weighted) {
  st.countedRounds = countedRounds(g);
  st.P.assign(static_cast<size_t>(g.n + 1), 0);
  st.S.assign(static_cast<size_t>(g.n + 1), 0);
  for (int i = 1; i <= g.n; ++i) {
    st.P[static_cast<size_t>(i)] = g.points(i);
    int s = 0;
    for (int r = 1; r <= st.countedRounds; ++r) {
      int o = g.opponent(i, r);
      if (!g.isPlayer(o)) continue;  // the bye, "RIT", an unwritten slot
      // This is the opponent's total from his summary, not what he had when the game was played.
      int po = g.points(o);
      s += weighted ? po * intOf(std::string(1, g.resultChar(i, r))) : po;
    }
    st.S[static_cast<size_t>(i)] = s;
  }
  fillRows(g, st);
}

}  // namespace

void computePointsBuchholz(const GroupRecords& g, Standings& st) {
  computeScores(g, st, false);
}

void computePointsWeighted(const GroupRecords& g, Standings& st) {
  computeScores(g, st, true);
}

// Sorts in descending order by exchanging rows in place, which does not preserve the order of
// equal keys. With players 1 and 2 on equal keys and player 3 above both, the first exchange puts
// 3 on top and 1 last, leaving 3, 2, 1. The tie code starts from that order, and it stands when
// nothing separates two players, so replacing this with a stable sort could change final places.
void keySort(Standings& st) {
  const int n = static_cast<int>(st.rows.size()) - 1;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      // std::string compares bytes as unsigned char; a prefix is lower.
      if (st.rows[static_cast<size_t>(j)].standingsKey >
          st.rows[static_cast<size_t>(i)].standingsKey) {
        std::swap(st.rows[static_cast<size_t>(i)],
                  st.rows[static_cast<size_t>(j)]);
      }
    }
  }
}

// ---- The tie chain of Swiss and mixed groups --------------------------------

namespace {

std::string digits(int v) { return std::to_string(v); }

// Wraps a message that has a single screen form. aMoreWins fills its TieMessage by hand because it
// has two.
TieMessage message(std::vector<ScreenPiece> screen, std::string printed) {
  TieMessage m;
  m.screen.push_back(std::move(screen));
  m.printed = std::move(printed);
  return m;
}

// A number set off in bold and wide print, and back.
const std::string kBon =
    screen_input::kPrinterBoldOn + screen_input::kPrinterWideOn;
const std::string kBoff =
    screen_input::kPrinterBoldOff + screen_input::kPrinterWideOff;

// In these message builders a is the player in the upper row and b the one in the lower row, as
// they stood before any exchange. "INVERSIONE" therefore goes with the cases in which decideTie
// asks for an exchange.
TieMessage bpWonDirect(int a, int b) {
  return message(
      {{cp437("INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N°") +
            playerNumberText(b) + cp437(" SUL N° ") + playerNumberText(a),
        -1}},
      cp437("INVERSIONE: NELLO SCONTRO DIRETTO HA VINTO IL N° ") + kBon +
          playerNumberText(b) + cp437(" SUL N° ") + playerNumberText(a) +
          kBoff);
}

TieMessage drawnDirect(int a, int b) {
  return message({{"NELLO SCONTRO DIRETTO HANNO PAREGGIATO !!" + digits(a) +
                       " e " + digits(b),
                   -1}},
                 "NELLO SCONTRO DIRETTO HANNO PAREGGIATO !!" + kBon +
                     digits(a) + " e " + digits(b) + kBoff);
}

TieMessage aWonDirect(int a, int b) {
  return message(
      {{cp437(" NELLO SCONTRO DIRETTO HA VINTO IL N° ") + playerNumberText(a) +
            cp437(" SUL N° ") + playerNumberText(b),
        -1}},
      cp437("NELLO SCONTRO DIRETTO HA VINTO IL N° ") + kBon + digits(a) +
          cp437(" SUL N° ") + digits(b) + kBoff);
}

TieMessage bpMoreWins(int a, int b) {
  return message({{" INVERSIONE: MAGGIOR N.di VITTORIE del n." + digits(b) +
                       " sul " + digits(a),
                   -1}},
                 " INVERSIONE: MAGGIOR N.di VITTORIE del n." + kBon +
                     digits(b) + " sul " + digits(a) + kBoff);
}

std::vector<ScreenPiece> equalWinsScreen(int a, int b) {
  return {{cp437("UGUALE N° di VITTORIE !! FRA "), 10},
          {digits(a), 14},
          {" e ", -1},
          {digits(b), 15}};
}

TieMessage equalWins(int a, int b) {
  return message(equalWinsScreen(a, b), cp437("UGUALE N° di VITTORIE !! FRA ") +
                                            kBon + digits(a) + " E " +
                                            digits(b) + kBoff);
}

// Has two screen forms: the line shared with equalWins, then the one naming the player with more
// wins. The printed line carries only the second.
TieMessage aMoreWins(int a, int b) {
  TieMessage m;
  m.screen.push_back(equalWinsScreen(a, b));
  m.screen.push_back({{cp437("NON INVERTE!!: MAGGIOR N°di VITTORIE del N°") +
                           digits(a) + " SUL " + digits(b),
                       -1}});
  m.printed = "NON INVERTE!!: maggior N.di VITTORIE del n." + digits(a) +
              " sul " + digits(b);
  return m;
}

// No lot is drawn in the code. The message goes with a decision that leaves both rows where they
// are.
TieMessage drawOfLots(int a, int b) {
  return message({{"Situazione PARI FRA I GIOCATORI ", 14},
                  {playerNumberText(a), 15},
                  {" e ", -1},
                  {playerNumberText(b), 11},
                  {" ==> PRECEDENZA a SORTEGGIO", 10}},
                 "SITUAZIONE PARI FRA I GIOCATORI " + kBon + digits(a) + " E " +
                     digits(b) + kBoff + " ==> PRECEDENZA a SORTEGGIO");
}

TieMessage highestCommon(int a, int b) {
  return message(
      {{cp437("I GIOCATORI N°") + playerNumberText(a) + " e " +
            playerNumberText(b) + " SI SONO INCONTRATI CON IL PIU' ALTO IN",
        10},
       {" CLASSIFICA", 14}},
      cp437("I GIOCATORI N°") + kBon + playerNumberText(a) + " e " +
          playerNumberText(b) + kBoff +
          " SI SONO INCONTRATI CON IL PIU' ALTO IN CLASSIFICA");
}

// Compares the players of rows i and j (decideTie); stores their columns
// and exchanges the rows when the decision says so.
TieComparison compareRows(const GroupRecords& g, Standings& st, int i, int j) {
  // These are references into the rows, so the swap further down exchanges the contents of places
  // i and j. The player numbers are copied out first and keep naming the original pair throughout.
  StandingsRow& rowI = st.rows[static_cast<size_t>(i)];
  StandingsRow& rowJ = st.rows[static_cast<size_t>(j)];
  const int A = rowI.player;
  const int Bp = rowJ.player;
  const TieDecision d =
      decideTie(g, st.standingsOrder, A, Bp, st.countedRounds);
  TieComparison cmp;
  cmp.rowI = i;
  cmp.rowJ = j;
  // A kOther game gets no message, and a pair that met more than once gets one message for each
  // decisive or drawn game.
  for (DirectGame game : d.directGames) {
    if (game == DirectGame::kSecondWon)
      cmp.messages.push_back(bpWonDirect(A, Bp));
    if (game == DirectGame::kDrawn) cmp.messages.push_back(drawnDirect(A, Bp));
    if (game == DirectGame::kFirstWon)
      cmp.messages.push_back(aWonDirect(A, Bp));
  }
  std::string oppA, oppB, resA, resB;
  for (int r = 1; r <= st.countedRounds; ++r) {
    // Each round takes four characters in both columns so that they line up: an opponent " 12"
    // gives " 12-" and his result gives "  2 " beneath it. The std::string around the blanks is
    // needed, because a literal plus a char would be pointer arithmetic.
    oppA += g.opponentText(A, r) + "-";
    oppB += g.opponentText(Bp, r) + "-";
    resA += std::string("  ") + g.resultChar(A, r) + " ";
    resB += std::string("  ") + g.resultChar(Bp, r) + " ";
  }
  // Nine rounds of four characters fill 36, so the marks stand in the same column however many
  // rounds count. A mark is "X" when the two never met.
  oppA = padRight(oppA, 36) + "   " + d.markA;
  oppB = padRight(oppB, 36) + "   " + d.markB;
  // Depends on the order of the TieStep enumerators: kCommonOpponent and kDrawOfLots come after
  // kWins, and in both the wins were compared first. Reordering the enum would lose or misplace
  // the wins column.
  if (d.step >= TieStep::kWins) {
    oppA += "    " + numText(d.winsA);
    oppB += "    " + numText(d.winsB);
    if (d.winsA < d.winsB) {
      cmp.messages.push_back(bpMoreWins(A, Bp));
    } else if (d.winsA == d.winsB) {
      cmp.messages.push_back(equalWins(A, Bp));
    } else {
      cmp.messages.push_back(aMoreWins(A, Bp));
    }
  }
  if (d.step == TieStep::kDrawOfLots) cmp.messages.push_back(drawOfLots(A, Bp));
  if (d.step == TieStep::kCommonOpponent) {
    // The index is valid because decideTie sets kCommonOpponent only once it has found at least
    // one entry in common.
    const CommonOpponent& c = d.common[d.highestCommon];
    // One differing common opponent shows his three characters, the
    // highest placed of several his number in two.
    const std::string number =
        d.common.size() > 1 ? playerNumberText(intOf(c.opponent)) : c.opponent;
    oppA += std::string("      ") + c.first + "      " + number;
    oppB += std::string("      ") + c.second + "      " + number;
    cmp.messages.push_back(highestCommon(A, Bp));
  }

  // The columns are stored before the exchange so that they move with their players, and atI and
  // atJ are copied after it so that they show the final places. Later comparisons may overwrite
  // the row columns, but these copies keep this one's.
  rowI.opponentsColumn = oppA;
  rowI.resultsColumn = resA;
  rowJ.opponentsColumn = oppB;
  rowJ.resultsColumn = resB;
  if (d.exchange) std::swap(rowI, rowJ);
  cmp.exchanged = d.exchange;
  cmp.atI = rowI;
  cmp.atJ = rowJ;
  return cmp;
}

// The common opponents of two players with differing results; only real
// players count, each of the first player's opponents against the second
// player's first game with him.
std::vector<CommonOpponent> commonOpponents(const GroupRecords& g, int first,
                                            int second, int rounds) {
  // Opponents are matched by their stored text, not by number. If the first player scored "2"
  // against " 7" and the second "1", the entry is " 7", '2', '1'; equal results add nothing. An
  // opponent the first player met twice can appear twice.
  std::vector<CommonOpponent> common;
  for (int r = 1; r <= rounds; ++r) {
    const std::string y = g.opponentText(first, r);
    if (!g.isPlayer(intOf(y))) continue;
    for (int q = 1; q <= rounds; ++q) {
      if (g.opponentText(second, q) != y) continue;
      const char ca = g.resultChar(first, r), cb = g.resultChar(second, q);
      if (ca != cb) common.push_back({y, ca, cb});
      break;
    }
  }
  return common;
}

// The index of the common opponent placed highest in `standingsOrder`
// (player of place k); the first of equals.
size_t highestPlaced(const std::vector<CommonOpponent>& common,
                     const std::vector<int>& standingsOrder) {
  // The search starts at index 1 because index 0 is a filler, so standingsOrder must hold at least
  // that element. A number that is not found gets a place behind all the others.
  auto place = [&](const std::string& y) {
    auto it =
        std::find(standingsOrder.begin() + 1, standingsOrder.end(), intOf(y));
    return static_cast<int>(it - standingsOrder.begin());
  };
  // Needs a non-empty list; decideTie turns to the draw of lots before calling this with none. The
  // strict comparison below keeps the earlier entry on equal places.
  size_t best = 0;
  int bestPlace = place(common[0].opponent);
  for (size_t e = 1; e < common.size(); ++e) {
    const int p = place(common[e].opponent);
    if (p < bestPlace) {
      bestPlace = p;
      best = e;
    }
  }
  return best;
}

}  // namespace

TieDecision decideTie(const GroupRecords& g,
                      const std::vector<int>& standingsOrder, int first,
                      int second, int rounds) {
  TieDecision d;
  // Set as soon as a direct game settles the pair, but acted on only after the loop, because the
  // remaining rounds still add to the wins and to the list of direct games.
  bool decided = false;
  // The direct games, every round the two met, in order.
  for (int r = 1; r <= rounds; ++r) {
    const char cA = g.resultChar(first, r), cB = g.resultChar(second, r);
    if (cA == '2' && g.isPlayer(g.opponent(first, r))) ++d.winsA;
    if (cB == '2' && g.isPlayer(g.opponent(second, r))) ++d.winsB;
    if (g.opponent(first, r) != second) continue;
    d.markA = cA;
    d.markB = cB;
    // Once a lost game has set the exchange, a win in another meeting does not clear it. Two equal
    // characters count as a draw whatever they are, except "0", which is caught here first.
    if (cA == '0') {
      d.exchange = true;
      decided = true;
      d.directGames.push_back(DirectGame::kSecondWon);
    } else if (cA == cB) {
      d.directGames.push_back(DirectGame::kDrawn);
    } else if (cA == '2') {
      decided = true;
      d.directGames.push_back(DirectGame::kFirstWon);
    } else {
      d.directGames.push_back(DirectGame::kOther);
    }
  }
  // Leaves step at its initial kDirectGames, which tells compareRows to omit the wins column and
  // the wins message.
  if (decided) return d;
  // The wins.
  d.step = TieStep::kWins;
  if (d.winsA != d.winsB) {
    if (d.winsA < d.winsB) d.exchange = true;
    return d;
  }
  // The common opponents with differing results.
  d.common = commonOpponents(g, first, second, rounds);
  if (d.common.empty()) {
    d.step = TieStep::kDrawOfLots;
    return d;
  }
  d.step = TieStep::kCommonOpponent;
  d.highestCommon = highestPlaced(d.common, standingsOrder);
  const CommonOpponent& c = d.common[d.highestCommon];
  // Compared as unsigned bytes, so the outcome does not depend on whether char is signed. A "1"
  // against a "2" gives an exchange. The two cannot be equal, since commonOpponents keeps only
  // differing results.
  d.exchange = static_cast<unsigned char>(c.second) >
               static_cast<unsigned char>(c.first);
  return d;
}

// Rows must already be sorted by key, because the first differing key ends the scan for row i.
// With rows 2, 3 and 4 tied, the pairs are (2,3), (2,4) and (3,4). After an exchange the next pair
// uses whichever player now holds row i. Swaps happen only between equal keys, so the sorting
// survives.
void breakTies(const GroupRecords& g, Standings& st) {
  st.comparisons.clear();
  const int n = static_cast<int>(st.rows.size()) - 1;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (st.rows[static_cast<size_t>(j)].standingsKey !=
          st.rows[static_cast<size_t>(i)].standingsKey) {
        break;
      }
      st.comparisons.push_back(compareRows(g, st, i, j));
    }
  }
}

void sortStandings(const GroupRecords& g, Standings& st) {
  keySort(st);
  // A snapshot of the places after the key sort, taken before the tie chain. Later exchanges do
  // not update it, so "highest placed" means the same thing for every pair compared.
  st.standingsOrder.assign(st.rows.size(), 0);
  for (size_t k = 1; k < st.rows.size(); ++k) {
    st.standingsOrder[k] = st.rows[k].player;
  }
  breakTies(g, st);
}

// ---- All-play-all groups ----------------------------------------------------

int findMeetingPoints(const GroupRecords& g, int R, int p, int q) {
  for (int r = 1; r <= R; ++r) {
    if (g.opponent(p, r) == q && g.isPlayer(q)) {
      return intOf(std::string(1, g.resultChar(p, r)));
    }
  }
  return -1;
}

namespace {

std::string nameOf(const GroupRecords& g, int player) {
  return leftStr(g.surname(player), 11) + " " + leftStr(g.firstName(player), 9);
}

}  // namespace

namespace {

// The most rows sharing one key (0 with no rows).
int largestTieOf(const Standings& st) {
  // Measures runs of neighbouring equal keys, so the rows must be sorted. Runs of 1, 3 and 2 rows
  // give 3.
  const int n = static_cast<int>(st.rows.size()) - 1;
  int largest = n > 0 ? 1 : 0;
  for (int i = 1; i <= n;) {
    int j = i;
    while (j + 1 <= n && st.rows[static_cast<size_t>(j + 1)].standingsKey ==
                             st.rows[static_cast<size_t>(i)].standingsKey) {
      ++j;
    }
    largest = std::max(largest, j - i + 1);
    i = j + 1;
  }
  return largest;
}

// How the players of rows i and i + 1 of an all-play-all group pass each
// other: their points against the players of the rows from the top (their
// direct game standing at row i), the first row where they differ, and
// whether that was their direct game.
struct RoundRobinPass {
  int pointsA = 0;
  int pointsB = 0;
  int endRow = 0;
  bool direct = false;
};

RoundRobinPass decideRoundRobinPass(const GroupRecords& g, const Standings& st,
                                    int i) {
  const int n = static_cast<int>(st.rows.size()) - 1;
  const int R = st.countedRounds;
  auto player = [&](int k) { return st.rows[static_cast<size_t>(k)].player; };
  const int A = player(i), Bp = player(i + 1);
  const int H = findMeetingPoints(g, R, A, Bp);
  RoundRobinPass pass;
  // These starting values stand when no row separates the two: endRow is the last row, direct is
  // false, and the points are those of the last row both had a result for, or 0 and 0.
  pass.endRow = n;
  for (int k = 1; k <= n; ++k) {
    int va, vb;
    // Row i belongs to A himself, so the direct game is judged at this point of the scan, after
    // the rows above it. Two points are shared per game: H = 2 gives 2 to 0, H = 1 gives 1 to 1.
    // If they never met, H is -1 and the test below skips the row.
    if (k == i) {
      va = H;
      vb = 2 - H;
    } else {
      va = findMeetingPoints(g, R, A, player(k));
      vb = findMeetingPoints(g, R, Bp, player(k));
    }
    // A row counts only if both players have met its player, so a missing game is never weighed
    // against a real result.
    if (va == -1 || vb == -1) continue;
    pass.pointsA = va;
    pass.pointsB = vb;
    if (va != vb) {
      pass.endRow = k;
      pass.direct = k == i;
      break;
    }
    if (k == i) ++k;  // a drawn direct game: Bp's own row is passed
  }
  return pass;
}

}  // namespace

// Makes one downward pass over neighbours. An exchanged player is compared again in the next row
// and can sink several places, but a player rises at most one place per pass. Messages are cleared
// on entry, so a repeated call leaves only those of its own pass.
void orderRoundRobin(const GroupRecords& g, Standings& st) {
  st.roundRobinMessages.clear();
  const int n = static_cast<int>(st.rows.size()) - 1;
  st.largestTie = largestTieOf(st);
  if (st.largestTie < 2) return;
  auto row = [&](int k) -> StandingsRow& {
    return st.rows[static_cast<size_t>(k)];
  };
  for (int i = 1; i < n; ++i) {
    if (row(i).standingsKey != row(i + 1).standingsKey) continue;
    const RoundRobinPass pass = decideRoundRobinPass(g, st, i);
    int RA = pass.pointsA, RB = pass.pointsB;
    // Read before the exchange, since endRow can be one of the two rows about to change places.
    const int endPlayer = row(pass.endRow).player;
    // The points are swapped together with the rows, so RA stays with the upper row. Points of 1
    // and 2 exchange the players and are then shown as 2 and 1; equal points leave the order
    // alone, but a message is still stored.
    if (RB > RA) {
      std::swap(row(i), row(i + 1));
      std::swap(RA, RB);
    }
    const StandingsRow& first = row(i);
    const StandingsRow& second = row(i + 1);
    RoundRobinTieMessage m;
    m.lines[0] = "Il GIOCATORE N." + first.numberText + " " +
                 nameOf(g, first.player) + " RIS. " + numText(RA) + " PRECEDE ";
    m.lines[1] = cp437("IL GIOCATORE N°") + second.numberText + " " +
                 nameOf(g, second.player) + " RIS. " + numText(RB);
    // A direct win uses three lines and leaves the fourth empty.
    if (pass.direct) {
      m.lines[2] = "NELLO SCONTRO DIRETTO ha VINTO!!";
    } else {
      m.lines[2] = "GIOCANDO CON IL PIU'ALTO IN CLASSIFICA," +
                   playerNumberText(endPlayer) + " " + nameOf(g, endPlayer);
      m.lines[3] = "HA OTTENUTO MIGLIOR  RISULTATO!!";
    }
    st.roundRobinMessages.push_back(std::move(m));
  }
}

// Any system letter other than 'I' takes the tie-chain path. On the 'I' path standingsOrder and
// comparisons stay empty; on the other, roundRobinMessages stays empty and largestTie stays 0.
Standings computeGroupStandings(const GroupRecords& g) {
  Standings st;
  if (g.system == 'I') {
    computePointsWeighted(g, st);
    keySort(st);
    orderRoundRobin(g, st);
  } else {
    computePointsBuchholz(g, st);
    sortStandings(g, st);
  }
  return st;
}

}  // namespace rounds
