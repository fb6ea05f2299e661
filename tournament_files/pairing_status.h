// The exit statuses of the pairing programs, as the round program reads
// them after it has run one as a child: with the hand-off record, what the
// two sides of a pairing run agree on.
#ifndef SORVENTI_TOURNAMENT_FILES_PAIRING_STATUS_H_
#define SORVENTI_TOURNAMENT_FILES_PAIRING_STATUS_H_

#include "platform/programs.h"

namespace tournament_files::pairing_status {

inline constexpr int kConfirmed = 0;      // the new round confirmed
inline constexpr int kDeclined = 1;       // written, but not confirmed
inline constexpr int kNothingPaired = 2;  // nothing paired; row 24 said why
// A run-time failure ended the program (its line on the terminal).
inline constexpr int kPairingFailed = platform::kRuntimeFailureStatus;

}  // namespace tournament_files::pairing_status

#endif  // SORVENTI_TOURNAMENT_FILES_PAIRING_STATUS_H_
