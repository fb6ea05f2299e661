#include "setup/group_rules.h"

namespace setup {

std::string roundsAndSystemError(int n, int rounds, char system,
                                 bool doubleRound) {
  const bool odd = n % 2 == 1;
  std::string error;
  if (system == 'I') {
    if (!doubleRound) {
      if (!((odd && rounds == n) || (!odd && rounds == n - 1)))
        error = "* N.TURNI ERRATO CON SISTEMA ITALIANO !!*";
    } else {
      // A double round plays each pairing of the schedule twice: the
      // schedule holds 2 (m - 1) rounds, m being n rounded up to even.
      const int m = n + (n % 2);
      if (rounds > 2 * (m - 1))
        error = "* N.TURNI ERRATO CON SISTEMA ITALIANO !!*";
    }
  } else if (system == 'S') {
    // A Swiss round never repeats a game: an even group runs out of
    // opponents after n - 1 rounds, an odd one (one resting a round) after
    // n, whatever the pairings. A group of one or two has no count of 3 to
    // 9 rounds that fits, and the question no way out without an answer it
    // takes: such a group keeps any count, its later rounds paired by hand.
    if (n > 2 && rounds > (odd ? n : n - 1))
      error = "* N.TURNI ERRATO CON SISTEMA SVIZZERO !!*";
  } else if (system == 'M') {
    if (!odd) error = "* ERRATA SCELTA SISTEMA MISTO - giocatori PARI !!!*";
    if (rounds % 2 == 0) error = "* N.TURNI PARI CON SISTEMA MISTO !!!*";
  }
  return error;
}

}  // namespace setup
