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
  } else if (system == 'M') {
    if (!odd) error = "* ERRATA SCELTA SISTEMA MISTO - giocatori PARI !!!*";
    if (rounds % 2 == 0) error = "* N.TURNI PARI CON SISTEMA MISTO !!!*";
  }
  return error;
}

}  // namespace setup
