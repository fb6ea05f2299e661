// The new ratings of a group's players ("ELO NUOVO").
//
// For every player: the sum E of the expected scores of his rated games,
// looked up in the rating table "elotar" by the rating difference; the
// change (S - E) x K with the factor K of his rating band; a change that
// carries the rating into a band with another factor is scaled beyond the
// band's limit with that band's factor; a gain is rounded, a loss cut. All
// figures are single-precision, as the run always computed them.
//
// The table must meet what the search needs (record 1 at threshold 0,
// thresholds rising, record 101 reaching 9999, scores on the 2 / 1 / 0
// scale): checkRatingTable() says why it does not, and the run refuses to
// start without a sound table.
#ifndef SORVENTI_ROUNDS_RATING_H_
#define SORVENTI_ROUNDS_RATING_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tournament_files/rating_table_format.h"

namespace rounds {

struct GroupRecords;
struct Standings;

enum class RatingVariant { kNational, kRegional };

struct RatingBand {
  float K = 0;
  float lower = 0;
  float upper = 0;
};

RatingBand setNationalBand(float rating);
RatingBand setRegionalBand(float rating);
RatingBand bandOf(RatingVariant variant, float rating);

// The 101 records of "elotar" read as numbers.
class RatingTable {
 public:
  // The table from the file's bytes; empty with `why` set when it does not
  // meet the search's requirements (too short, record 1 not at 0, a
  // threshold not above the one before, record 101 below 9999, a score
  // outside 0 to 2).
  static std::optional<RatingTable> check(std::string_view bytes,
                                          std::string* why);
  // The expected score of a player whose rating differs by d = own -
  // opponent's: the record of the largest threshold not above |d|, its
  // higher-rated score when d >= 0, its lower-rated score when d < 0.
  float lookupExpectancy(float d) const;

 private:
  std::array<float, tournament_files::kRatingTableRecords + 1> threshold_{};
  std::array<float, tournament_files::kRatingTableRecords + 1> higher_{};
  std::array<float, tournament_files::kRatingTableRecords + 1> lower_{};
};

// One player's figures.
struct RatingComputation {
  float R0 = 0;     // rating at entry
  float S = 0;      // points, less those scored against the bye
  float E = 0;      // expected score of the rated games
  float delta = 0;  // (S - E) x K0
  float R1 = 0;     // the new rating, rescaled, rounded and kept in 0..9999
  std::string newRatingText;  // integer part, right-justified in 4
};

// The new rating of player i over rounds 1 to t of the group.
RatingComputation computeNewRating(const GroupRecords& g, int i,
                                   RatingVariant variant,
                                   const RatingTable& table);

// R1 of a rating R0 moved by delta (the rescaling across a band and the
// rounding of a gain), as computeNewRating() makes it.
float newRatingOf(float R0, float delta, RatingVariant variant);

// The text fields of one player line of the rating list and the printed
// standings. The standings entry takes the player of standings row
// `position` and that row's number text and key; the printer and screen
// entries take player `position` himself and differ in their widths.
enum class LineEntry { kStandings, kPrinter, kScreen };

struct PlayerLineFields {
  std::string positionText;  // playerNumberText(position) + "| " (" ")
  std::string numberText;    // standings: the row's number text + " "
  std::string standingsKey;  // standings: the row's key
  std::string surname;       // 11 (screen 13)
  std::string firstName;     // 9 (screen 11)
  std::string categoryName;  // 9 + " " (screen 11)
  std::string card;          // last 4 of the card field
  std::string club;          // 16 + " " (screen 23 + " ")
  std::string rating;        // rating at entry + " "
  std::string newRating;     // stored new rating + " " (screen without)
};

// `names`: the program's group names, entries 1-11 (0 empty), indexed by
// the player's category code. `st` is needed by the standings entry only.
PlayerLineFields fillPlayerLineFields(const GroupRecords& g, int position,
                                      LineEntry entry,
                                      const std::array<std::string, 12>& names,
                                      const Standings* st = nullptr);

}  // namespace rounds

#endif  // SORVENTI_ROUNDS_RATING_H_
