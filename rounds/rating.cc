/*
 * Computes tournament ratings and cuts the text fields of a player's line in the lists. The
 * expectancy table is checked once, when it is built from the file's bytes, and the lookup relies
 * on the order proved there. For one player, the expected scores against his opponents are summed,
 * compared with his points and multiplied by the factor of his rating band; the result is then
 * adjusted if it lands in another band.
 */
#include "rounds/rating.h"

#include <algorithm>

#include "platform/text.h"
#include "rounds/standings.h"

namespace rounds {

namespace tf = tournament_files;

using platform::valOf;

// The limits belong to different sides: exactly 2000 takes the lowest band, exactly 3000 the
// highest.
RatingBand setNationalBand(float rating) {
  RatingBand band{80, 3000, 10000};
  if (rating > 2000 && rating < 3000) band = {160, 2000, 3000};
  if (rating <= 2000) band = {240, 0, 2000};
  return band;
}

// Same limits as the national bands with half of each factor, so the ratio between two bands is
// equal in both variants.
RatingBand setRegionalBand(float rating) {
  RatingBand band{40, 3000, 10000};
  if (rating > 2000 && rating < 3000) band = {80, 2000, 3000};
  if (rating <= 2000) band = {120, 0, 2000};
  return band;
}

RatingBand bandOf(RatingVariant variant, float rating) {
  return variant == RatingVariant::kNational ? setNationalBand(rating)
                                             : setRegionalBand(rating);
}

std::optional<RatingTable> RatingTable::check(std::string_view bytes,
                                              std::string* why) {
  // Guards the record cuts below; bytes beyond the last record are ignored.
  if (bytes.size() < static_cast<size_t>(tf::kRatingTableRecords) *
                         tf::kRatingTableRecordLength) {
    *why = "meno di 101 righe";
    return std::nullopt;
  }
  RatingTable table;
  for (int k = 1; k <= tf::kRatingTableRecords; ++k) {
    std::string_view rec = bytes.substr(
        static_cast<size_t>((k - 1) * tf::kRatingTableRecordLength),
        tf::kRatingTableRecordLength);
    auto field = [&](int offset) {
      return rec.substr(static_cast<size_t>(offset), tf::kRatingFieldWidth);
    };
    std::string_view thr = field(tf::kRatingThresholdOffset);
    // A threshold without a digit is refused whatever number valOf makes of it, so such a first
    // record cannot pass for the required 0.
    bool has_digit = std::any_of(thr.begin(), thr.end(),
                                 [](char c) { return c >= '0' && c <= '9'; });
    table.threshold_[static_cast<size_t>(k)] = static_cast<float>(valOf(thr));
    table.higher_[static_cast<size_t>(k)] =
        static_cast<float>(valOf(field(tf::kRatingHigherOffset)));
    table.lower_[static_cast<size_t>(k)] =
        static_cast<float>(valOf(field(tf::kRatingLowerOffset)));
    const float t = table.threshold_[static_cast<size_t>(k)];
    // Thresholds must start at 0 and rise strictly, because the lookup stops at the first one not
    // below the difference and may step back one record.
    if (!has_digit || (k == 1 && t != 0) ||
        (k > 1 && t <= table.threshold_[static_cast<size_t>(k - 1)])) {
      *why = "soglie non crescenti alla riga " + std::to_string(k);
      return std::nullopt;
    }
    for (float s : {table.higher_[static_cast<size_t>(k)],
                    table.lower_[static_cast<size_t>(k)]}) {
      if (s < 0 || s > 2) {
        *why = "punteggio fuori scala alla riga " + std::to_string(k);
        return std::nullopt;
      }
    }
  }
  if (table.threshold_[tf::kRatingTableRecords] <
      tf::kLargestRatingDifference) {
    *why = "la riga 101 non arriva a 9999";
    return std::nullopt;
  }
  return table;
}

// The size of d selects the record and its sign the column, with 0 counted as higher. With
// thresholds 0, 10 and 20, a difference of 15 stops at the third record and takes the second,
// while exactly 10 takes the second directly.
float RatingTable::lookupExpectancy(float d) const {
  const float a = d < 0 ? -d : d;
  for (int k = 1; k <= tf::kRatingTableRecords; ++k) {
    const float t = threshold_[static_cast<size_t>(k)];
    if (a <= t) {
      // A sound table starts at 0, so a smaller difference than record k's
      // threshold always has record k - 1.
      const int chosen = a == t ? k : std::max(k - 1, 1);
      return d >= 0 ? higher_[static_cast<size_t>(chosen)]
                    : lower_[static_cast<size_t>(chosen)];
    }
  }
  // Past record 101 (a difference no 4-digit ratings make): its scores.
  return d >= 0 ? higher_[tf::kRatingTableRecords]
                : lower_[tf::kRatingTableRecords];
}

// Example, national: 1950 with a delta of 100 would reach 2050, in the 160 band. The first 50
// points up to 2000 count in full, the other 50 become 50 * 160 / 240 = 33.3, giving 2033.3 before
// the rounding step.
float newRatingOf(float R0, float delta, RatingVariant variant) {
  const RatingBand band0 = bandOf(variant, R0);
  float R1 = R0 + delta;
  const RatingBand band1 = bandOf(variant, R1);
  if (band1.K != band0.K) {
    // rescaleAcrossBand: the change up to the band limit at the old factor,
    // the rest at the factor of the band R0 + delta falls in.
    const float L = R1 > R0 ? band0.upper : band0.lower;
    const float part = L - R0;
    R1 = R0 + part + (delta - part) * band1.K / band0.K;
  }
  // The caller drops the fraction, so this half rounds gains to the nearest whole number; losses,
  // and results below 5, are simply cut.
  if (delta >= 0 && static_cast<int>(R1) > 4) R1 += 0.5f;
  // A rating lives in 4 digits: clamp what the formula carries outside.
  return std::clamp(R1, 0.0f, 9999.0f);
}

// Only the old ratings are read, so the order in which players are computed does not matter.
// Example, national: 1500 with 4 points against 3.5 expected gives 0.5 * 240 = 120, and 1620.5 is
// written as 1620.
RatingComputation computeNewRating(const GroupRecords& g, int i,
                                   RatingVariant variant,
                                   const RatingTable& table) {
  RatingComputation c;
  c.R0 = static_cast<float>(valOf(g.ratingText(i)));
  c.S = static_cast<float>(g.points(i));
  for (int r = 1; r <= g.t; ++r) {
    const int o = g.opponent(i, r);
    if (g.isPlayer(o)) {
      const float Ro = static_cast<float>(valOf(g.ratingText(o)));
      c.E += table.lookupExpectancy(c.R0 - Ro);
    } else if (o == g.n + 1) {
      // A rest is not a game: what it brought is taken out of the points.
      c.S -= static_cast<float>(valOf(std::string(1, g.resultChar(i, r))));
    }
  }
  c.delta = (c.S - c.E) * bandOf(variant, c.R0).K;
  c.R1 = newRatingOf(c.R0, c.delta, variant);
  c.newRatingText = platform::intField(static_cast<long>(c.R1), 4);
  return c;
}

PlayerLineFields fillPlayerLineFields(const GroupRecords& g, int position,
                                      LineEntry entry,
                                      const std::array<std::string, 12>& names,
                                      const Standings* st) {
  using platform::leftStr;
  using platform::padRight;
  using platform::rightStr;
  PlayerLineFields f;
  int player = position;
  // Positions count from 1. In the standings the position is a rank, and the row tells which
  // player holds it; otherwise position and player number are the same.
  if (entry == LineEntry::kStandings && st != nullptr && position >= 1 &&
      position < static_cast<int>(st->rows.size())) {
    const StandingsRow& row = st->rows[static_cast<size_t>(position)];
    player = row.player;
    f.numberText = row.numberText + " ";
    f.standingsKey = row.standingsKey;
  }
  const bool screen = entry == LineEntry::kScreen;
  f.positionText = playerNumberText(position) + (screen ? " " : "| ");
  // The club is narrowed by the number that stands in the line's first column, which in the
  // standings is the player's own and not his rank.
  const int numbered = entry == LineEntry::kStandings ? player : position;
  const int code = g.categoryCode(player);
  const std::string name = code >= 0 && code < static_cast<int>(names.size())
                               ? names[static_cast<size_t>(code)]
                               : std::string();
  // An empty name (code 0) still takes its columns, so the line keeps its
  // layout.
  f.categoryName = screen ? padRight(name, 11) : padRight(name, 9) + " ";
  f.surname = leftStr(g.surname(player), screen ? 13 : 11);
  f.firstName = leftStr(g.firstName(player), screen ? 11 : 9);
  f.card = rightStr(g.card(player), 4);
  f.club = narrowedForPlayerNumber(numbered,
                                   leftStr(g.club(player), screen ? 23 : 16)) +
           " ";
  f.rating = g.ratingText(player) + " ";
  f.newRating = g.newRatingText(player) + (screen ? "" : " ");
  return f;
}

}  // namespace rounds
