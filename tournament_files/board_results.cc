#include "tournament_files/board_results.h"

#include <string>

#include "platform/text.h"

namespace tournament_files {

bool isGameResult(char c) { return c == '1' || c == 'X' || c == '2'; }

char resultFromWhitePoints(int white_points) {
  return white_points == 2 ? '1' : white_points == 1 ? 'X' : '2';
}

char resultFromPlayerPoints(int points, bool player_is_black) {
  // Black given 2 points leaves white 2 - 2 = 0, hence "2".
  return resultFromWhitePoints(player_is_black ? 2 - points : points);
}

PostedSlots postedSlots(const BoardRecord& board) {
  const char result = board.result;
  const bool known = isGameResult(result);
  const ResultPoints points = resultCodeToPoints(result);
  auto pointsOf = [&](int side_points) {
    return known ? static_cast<char>('0' + side_points) : kUnknownPoints;
  };
  return {{board.black, kWhite, pointsOf(points.white)},
          {board.white, kBlack, pointsOf(points.black)}};
}

std::string recountedSummary(const TournamentPlayerRecord& player, int last) {
  return recountedSummary(player, last, last);
}

std::string recountedSummary(const TournamentPlayerRecord& player, int last,
                             int points_last) {
  PlayerSummary summary = splitPlayerSummary(player.summary);
  // Counted from the slots alone, as the rest: a colour exchanged after the
  // round was posted would otherwise leave a round without white that the
  // slots no longer show, and the pairing would give colours from it.
  int last_non_white = 0;
  int whites = 0;
  int points = 0;
  for (int r = 1; r <= last; ++r) {
    const RoundSlot slot = splitRoundSlot(slotOfRound(player.slots, r));
    if (slot.colour == kWhite) {
      ++whites;
    } else {
      last_non_white = r;
    }
    if (r <= points_last && slot.points >= '0' && slot.points <= '9')
      points += slot.points - '0';
  }
  // The rating at entry stays as stored.
  summary.whiteGames = whites % 10;
  summary.lastNonWhite = last_non_white;
  summary.roundsCounted = last % 10;
  summary.points = points % 100;
  return packPlayerSummary(summary);
}

}  // namespace tournament_files
