/*
 * Builds and takes apart two records of the hand-off file: the open tournament's code, and the
 * group with the round just closed. Both builders fill positions 1-90 and let tailOf supply the
 * last two, so rewriting a record keeps those bytes. The readers return the characters as stored,
 * with no conversion or check.
 */
#include "tournament_files/appoggio_format.h"

#include "platform/text.h"
#include "tournament_files/record_text.h"

namespace tournament_files {
namespace {

// Positions 91-92 stay as the record held them; a record never read gives
// blanks, as the old field buffer did.
std::string tailOf(std::string_view old_record) {
  // A record shorter than 92 characters counts as never read.
  if (static_cast<int>(old_record.size()) >= kAppoggioRecordLength)
    return std::string(
        old_record.substr(kAppoggioField2Offset, kAppoggioField2Width));
  return "  ";
}

}  // namespace

std::string buildCurrentTournamentRecord(std::string_view code,
                                         std::string_view old_record) {
  // The inner call limits the code to its 4 positions before the outer one widens it to 90.
  return fitted(fitted(code, kCurrentCodeWidth), kAppoggioField1Width) +
         tailOf(old_record);
}

std::string currentTournamentCode(std::string_view record) {
  return fieldAt(record, kCurrentCodeOffset, kCurrentCodeWidth);
}

std::string buildHandOffRecord(int group_record, int round,
                               std::string_view old_record) {
  // Group record 2 and round 3 give " 2  3".
  std::string first = platform::intField(group_record, kHandOffGroupWidth) +
                      platform::intField(round, kHandOffRoundWidth);
  return fitted(first, kAppoggioField1Width) + tailOf(old_record);
}

HandOffRecord splitHandOffRecord(std::string_view record) {
  return {fieldAt(record, kHandOffGroupOffset, kHandOffGroupWidth),
          fieldAt(record, kHandOffRoundOffset, kHandOffRoundWidth)};
}

}  // namespace tournament_files
