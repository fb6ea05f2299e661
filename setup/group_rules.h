// The rules a group's rounds and system must keep before the group is
// built, apart from the screens that ask for them.
#ifndef SORVENTI_SETUP_GROUP_RULES_H_
#define SORVENTI_SETUP_GROUP_RULES_H_

#include <string>

namespace setup {

// The error line's text when `rounds` do not fit system `system` ("S",
// "I" or "M") for a group of `n` players, "" when they fit. The Swiss
// system takes at most n - 1 rounds for an even group and n for an odd one
// (with a double round too: no game is ever repeated), but from 3 players
// only; the all-play-all system
// needs n - 1 rounds for an even group and n for an odd one, or with a double
// round at most 2 (m - 1), m being n rounded up to even; the mixed system needs
// an odd group and an odd number of rounds.
std::string roundsAndSystemError(int n, int rounds, char system,
                                 bool doubleRound);

}  // namespace setup

#endif  // SORVENTI_SETUP_GROUP_RULES_H_
