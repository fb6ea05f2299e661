// The draw of equal ratings at the borders of the rating groups.
#include "setup/equal_ratings.h"

#include <algorithm>

#include "platform/text.h"
#include "screen_input/printer_codes.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/record_text.h"

namespace setup {
namespace {

using platform::intOf;
using platform::numText;
using platform::spaces;
using tournament_files::fieldAt;

// Lines of the tied players on one screen page (rows 11 to 20).
constexpr int kTiedLinesPerPage = 10;
constexpr int kFirstTiedRow = 11;

// Settles one border at a time. tie_ and border_ describe the border in hand and are set together
// before the draw, because the heading, the list and the write-back all read them. The borrowed
// references must outlive the object, which lives for a single call.
class EqualRatings {
 public:
  EqualRatings(Borventa& b, platform::RecordFile& file, int ratedCount,
               const std::array<int, kEloGroups>& sizes)
      : b_(b), s_(b.screen), file_(file), m_(ratedCount), sizes_(sizes) {}

  void askEqualEloList();

 private:
  void resolveEqualEloBorders();
  // False when the arbiter did not confirm the draw.
  bool drawEqualEloManually();
  // The two groups at the border, how many of the tied players each takes,
  // and the list's title.
  void showTieHeading();
  // The number of the tied player drawn for place p, asked until it is a
  // whole number from p to count.
  int askDrawnPlayer(int p, int count);
  // The lines of the rows on the screen, ten to a page with a key between
  // pages; with `print` each line is printed too.
  void showTiedPlayers(bool print);
  void printTieHeading();
  void writeTiedOrder();
  void reloadSortedPlayers();
  // Rows 1..m_ of the sort file, read afresh so that draws already written are seen; index 0 is an
  // unused filler.
  std::vector<SortedPlayer> readList();
  std::string tiedLine(int k) const;

  Borventa& b_;
  screen_input::Screen& s_;
  platform::RecordFile& file_;
  // Number of rated players: the sort file's rows 1..m_ are read, and no border at or beyond m_ is
  // examined.
  int m_;
  std::array<int, kEloGroups> sizes_;
  // The S/N typed at the print question, in either case; it holds for every border of the call.
  std::string tieListAnswer;
  TiedBorder tie_;
  GroupBorder border_;
};

void EqualRatings::askEqualEloList() {
  tie_ = {};
  s_.setColours(10, 8);
  s_.clearLines20To22();
  // Any answer but S or N, an empty one included, puts the question again.
  do {
    s_.printAt(22, 20, " VUOI STAMPARE GIOCATORI CON ELO UGUALE ?:", 14, 9);
    s_.setColours(10, 8);
    tieListAnswer = s_.prompts.readTypedLine(true);
  } while (tieListAnswer != "S" && tieListAnswer != "s" &&
           tieListAnswer != "N" && tieListAnswer != "n");
  resolveEqualEloBorders();
}

// Goes through the borders in order, writing each confirmed draw before the next border is read. A
// refusal starts again from the first border. Draws already written stay in the file, but they
// change only the order and not the ratings, so those borders still tie and are asked again,
// starting from the drawn order.
void EqualRatings::resolveEqualEloBorders() {
  bool again;
  do {
    again = false;
    for (const GroupBorder& border : examinedBorders(sizes_, m_)) {
      tie_ = collectTies(readList(), m_, border.last);
      if (tie_.rows.empty()) continue;
      border_ = border;
      if (!drawEqualEloManually()) {
        // Not confirmed: the whole resolution is offered again.
        again = true;
        break;
      }
      // Reached only after confirmation. A refused draw exists only in tie_, which the next
      // collectTies replaces, so the file keeps its former order.
      writeTiedOrder();
      if (tieListAnswer == "S" || tieListAnswer == "s") printTieHeading();
      reloadSortedPlayers();
    }
  } while (again);
  // Needed also when no border was tied, as the loop then reloads nothing.
  reloadSortedPlayers();
}

// k is the row's number in the list, the one the arbiter types; the position in the sort file
// follows it, cut to its last three characters.
std::string EqualRatings::tiedLine(int k) const {
  const TiedPlayer& row = tie_.rows[static_cast<size_t>(k - 1)];
  return "Pos.(" + numText(k) + ")" +
         platform::rightStr(numText(row.position), 3);
}

void EqualRatings::showTiedPlayers(bool print) {
  const int count = static_cast<int>(tie_.rows.size());
  for (int k = 1; k <= count; ++k) {
    const int line = (k - 1) % kTiedLinesPerPage;
    if (line == 0 && k > 1) {
      s_.printAt(21, 32, "PREMERE UN TASTO", 14, 9);
      s_.setColours(10, 8);
      s_.waitKey();
      s_.printAt(21, 2, spaces(78));
      for (int r = kFirstTiedRow; r < kFirstTiedRow + kTiedLinesPerPage; ++r)
        if (r != 19) s_.printAt(r, 2, spaces(78));
    }
    const TiedPlayer& row = tie_.rows[static_cast<size_t>(k - 1)];
    const tournament_files::PlayerEntry e =
        tournament_files::splitPlayerEntry(b_.readEntry(row.record));
    // Zero bytes in the stored names are turned into blanks for the screen and the printer.
    auto shown = [](std::string text) {
      std::replace(text.begin(), text.end(), '\0', ' ');
      return text;
    };
    const std::string surname = shown(e.surname);
    const std::string firstName = shown(e.firstName);
    s_.printAt(kFirstTiedRow - 1 + line + 1, 15, tiedLine(k), 10);
    b_.put(" " + surname, 15);
    b_.put(" " + firstName, 14);
    b_.put(" Elo..:", 10);
    b_.put(numText(row.rating), 14);
    if (print)
      b_.platform.printer.printLine("           " + tiedLine(k) + " " +
                                    surname + firstName +
                                    " Elo..:" + numText(row.rating));
  }
  s_.setColours(10, 8);
}

bool EqualRatings::drawEqualEloManually() {
  showTieHeading();
  // Only this first showing can print; the showings after each swap pass false, so the paper does
  // not get the list again for every place drawn.
  showTiedPlayers(tieListAnswer == "S" || tieListAnswer == "s");

  s_.printAt(20, 25, "ESEGUIRE SORTEGGIO MANUALE ...!", 15, 10);
  s_.printAt(21, 32, "PREMERE UN TASTO", 14, 9);
  s_.setColours(10, 8);
  s_.waitKey();

  const int count = static_cast<int>(tie_.rows.size());
  // The last place is not asked, since one player is left for it. With three tied players A, B, C,
  // answering 3 for place 1 gives C, B, A; place 2 then takes 2 or 3, and place 3 is settled by
  // that.
  for (int p = 1; p < count; ++p) {
    s_.clearLines20To22();
    s_.printAt(21, 10, "POSIZIONE FRA", 14, 12);
    b_.put(numText(p) + " e", 15);
    b_.put(numText(count), 10);
    const int chosen = askDrawnPlayer(p, count);
    TiedPlayer& a = tie_.rows[static_cast<size_t>(p - 1)];
    TiedPlayer& c = tie_.rows[static_cast<size_t>(chosen - 1)];
    // Only the player moves: position stays with the row, so the rows remain in increasing
    // position and each is written back to its own place.
    std::swap(a.record, c.record);
    std::swap(a.rating, c.rating);
    // The list is shown again because the next answer is a number in the new order, not in the one
    // first shown.
    showTiedPlayers(false);
    s_.printAt(21, 2, spaces(78));
  }

  s_.clearLines7To22();
  s_.printAt(7, 17, "     Lista giocatori ora sorteggiati :", 14);
  s_.printAt(8, 17, std::string(42, '='), 10);
  showTiedPlayers(false);
  s_.prompts.askYesNo("Confermi ");
  return s_.prompts.yesAnswer() != 0;
}

void EqualRatings::showTieHeading() {
  const std::string& upper = b_.categoryNames[border_.upperSlot];
  const std::string& lower = b_.categoryNames[border_.upperSlot + 1];
  s_.setColours(10, 8);
  s_.clearLines7To22();
  s_.printAt(7, 17, "Numero -", 10);
  b_.put(numText(tie_.above), 11);
  b_.put("- giocatori per Gruppo superiore !!!  ", 14);
  b_.put(upper, 14, 9);
  s_.printAt(8, 17, "Numero -", 15, 8);
  b_.put(numText(tie_.below), 13);
  b_.put("- giocatori per Gruppo inferore..!!!  ", 10);
  b_.put(lower, 10, 6);
  s_.setColours(10, 8);
  s_.printAt(9, 17, "Lista  giocatori  interessati  al  sorteggio :", 13);
  s_.printAt(10, 17, std::string(46, '='), 12);
}

int EqualRatings::askDrawnPlayer(int p, int count) {
  while (true) {
    s_.printAt(22, 2, spaces(78), 10, 8);
    s_.printAt(22, 10,
               platform::cp437("IMMETTERE IL NUM.DEL SORTEGGIATO AL POSTO N° "),
               15, 9);
    b_.put(numText(p), 13);
    b_.put(" *", 10, 4);
    // At most four digits are accepted, which keeps the value small for intOf; blanks around them
    // are dropped, and an empty line asks again.
    const std::string typed = platform::trim(s_.prompts.readTypedLine(true));
    s_.setColours(10, 8);
    // Only a whole number is taken, as the old number input did.
    const bool numeric = !typed.empty() && typed.size() <= 4 &&
                         std::all_of(typed.begin(), typed.end(), [](char c) {
                           return c >= '0' && c <= '9';
                         });
    if (!numeric) continue;
    const int chosen = intOf(typed);
    // Numbers below p belong to places already drawn and are refused, so no later answer can undo
    // an earlier one. Answering p itself leaves the player where he is.
    if (chosen >= p && chosen <= count) return chosen;
  }
}

void EqualRatings::printTieHeading() {
  platform::Printer& p = b_.platform.printer;
  // Bold and wide stay on across the next lines and are switched off at the end of the list title,
  // before the rule is printed.
  p.printLine(screen_input::kPrinterBoldOn + screen_input::kPrinterWideOn +
              "        GIOCATORI CON ELO PARI");
  p.printLine("           Numero -" + numText(tie_.above) +
              "- giocatori per Gruppo superiore !!!  " +
              b_.categoryNames[border_.upperSlot]);
  p.printLine("           Numero -" + numText(tie_.below) +
              "- giocatori per Gruppo inferore..!!!  " +
              b_.categoryNames[border_.upperSlot + 1]);
  p.printLine("           Lista  giocatori  interessati  al  sorteggio :" +
              screen_input::kPrinterBoldOff + screen_input::kPrinterWideOff);
  p.printLine(spaces(9) + std::string(59, '='));
}

// Rewrites only the tied positions; the other rows of the sort file are left alone.
void EqualRatings::writeTiedOrder() {
  for (const TiedPlayer& row : tie_.rows)
    file_.write(row.position, eloSortRecord(row.record, row.rating));
}

std::vector<SortedPlayer> EqualRatings::readList() {
  std::vector<SortedPlayer> list(static_cast<size_t>(m_) + 1);
  for (int i = 1; i <= m_; ++i) {
    const std::string rec = file_.read(i);
    list[static_cast<size_t>(i)] = {
        intOf(fieldAt(rec, kEloSortRecordOffset, kEloSortRecordWidth)),
        intOf(fieldAt(rec, kEloSortRatingOffset, kEloSortRatingWidth))};
  }
  return list;
}

void EqualRatings::reloadSortedPlayers() {
  std::vector<SortedPlayer> list = readList();
  // The shared list only grows here, and entries beyond m_ keep their content.
  if (b_.sortedPlayers.size() < list.size())
    b_.sortedPlayers.resize(list.size());
  for (int i = 1; i <= m_; ++i)
    b_.sortedPlayers[static_cast<size_t>(i)] = list[static_cast<size_t>(i)];
}

}  // namespace

std::vector<GroupBorder> examinedBorders(
    const std::array<int, kEloGroups>& sizes, int ratedCount) {
  std::vector<GroupBorder> borders;
  int last = 0;
  for (int k = 0; k < 3; ++k) {
    // Running total of the group sizes, so it is the position of the group's last player. Sizes 0,
    // 4, 3, 2 with 9 rated players give totals 0, 4 and 7: the first is passed over, and borders
    // remain after positions 4 and 7.
    last += sizes[static_cast<size_t>(k)];
    // The third border only when 3^SERIE has players.
    if (k == 2 && sizes[3] == 0) break;
    if (last <= 0 || last >= ratedCount) continue;
    borders.push_back({last, kFirstEloSlot + k});
  }
  return borders;
}

TiedBorder collectTies(const std::vector<SortedPlayer>& list, int ratedCount,
                       int last) {
  TiedBorder tie;
  // Index 0 of the list is no player, so a list of n entries reaches position n - 1. An empty list
  // gives -1, and the next test then returns no tie.
  const int m = std::min(ratedCount, static_cast<int>(list.size()) - 1);
  if (last < 1 || last >= m) return tie;
  const int rating = list[static_cast<size_t>(last)].value;
  if (list[static_cast<size_t>(last) + 1].value != rating) return tie;
  // Walks up to the first player of that rating. With ratings 2100, 2000, 2000, 2000, 1900 and
  // last = 3, first becomes 2: positions 2 and 3 count as above, position 4 as below.
  int first = last;
  while (first > 1 && list[static_cast<size_t>(first) - 1].value == rating)
    --first;
  for (int p = first; p <= last; ++p)
    tie.rows.push_back({p, list[static_cast<size_t>(p)].record, rating});
  tie.above = last - first + 1;
  for (int p = last + 1; p <= m && list[static_cast<size_t>(p)].value == rating;
       ++p)
    tie.rows.push_back({p, list[static_cast<size_t>(p)].record, rating});
  tie.below = static_cast<int>(tie.rows.size()) - tie.above;
  return tie;
}

void askEqualEloList(Borventa& borventa, platform::RecordFile& sortFile,
                     int ratedCount, const std::array<int, kEloGroups>& sizes) {
  // The object is a temporary, so neither the print answer nor a tie carries over to another call.
  EqualRatings(borventa, sortFile, ratedCount, sizes).askEqualEloList();
}

}  // namespace setup
