/*
 * Decides whether a group's player and round files can be relied on, and words the message when
 * they cannot. The finders return the name of the first bad file, or an empty string when they
 * find no fault; the message functions put that name into one fixed form. A null file pointer is
 * passed over by the length and content checks, so a missing file has to be asked about
 * separately.
 */
#include "tournament_files/group_file_check.h"

#include <algorithm>
#include <string_view>

#include "platform/text.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"

namespace tournament_files {

namespace {

// "* FILE TMAES.T1 INCOMPLETO - CONTROLLARE !!! *" and its like: what is
// wrong with a file the programs cannot trust.
std::string fileFaultMessage(const std::string& name, std::string_view what) {
  return "* FILE " + platform::upper(name) + " " + std::string(what) +
         " - CONTROLLARE !!! *";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(std::string_view field) {
  return field.find_first_not_of(' ') == std::string_view::npos;
}

// Judges the form of the fields, not whether they agree with each other: a summary that
// contradicts its slots still passes. The new rating and what follows it are not looked at.
bool isSoundPlayerRecord(std::string_view record) {
  if (record.size() < static_cast<size_t>(kPlayerNewRatingOffset)) {
    return false;
  }
  const std::string_view body = record.substr(0, kPlayerNewRatingOffset);
  // Catches a NUL even where no later test looks, such as a slot's colour.
  if (body.find('\0') != std::string_view::npos) return false;
  if (!isRightJustifiedNumber(
          record.substr(kPlayerEntryOffset, kPlayerEntryWidth))) {
    return false;
  }
  for (int r = 1; r <= kMaxRounds; ++r) {
    const std::string_view slot = record.substr(
        static_cast<size_t>(kPlayerSlotsOffset + roundEntryPosition(r) - 1),
        kSlotWidth);
    const std::string_view opponent =
        slot.substr(kSlotOpponentOffset, kSlotOpponentWidth);
    // In a slot "  7B2" the opponent is "  7" and the points "2". A blank opponent or the
    // withdrawal mark is also accepted.
    if (!isRightJustifiedNumber(opponent) && !isBlank(opponent) &&
        opponent != kWithdrawnOpponent) {
      return false;
    }
    const char points = slot[kSlotPointsOffset];
    if (!isDigit(points) && points != kNoResult && points != ' ') {
      return false;
    }
  }
  const std::string_view summary =
      record.substr(kPlayerSummaryOffset, kPlayerSummaryWidth);
  // The counts before the rating must all be digits, while the rating itself may be blank: in
  // "101021500" these are "10102" and "1500".
  if (!std::all_of(summary.begin(), summary.begin() + kSummaryRatingOffset,
                   isDigit)) {
    return false;
  }
  const std::string_view rating =
      summary.substr(kSummaryRatingOffset, kSummaryRatingWidth);
  return isRightJustifiedNumber(rating) || isBlank(rating);
}

}  // namespace

std::string shortGroupFile(const GroupFiles& gf, int players,
                           int round_records) {
  // Only too few records count as a fault; extra ones pass. When both files are short, the player
  // file is the one named.
  if (gf.playerFile_ && gf.playerFile_->recordCount() < players) {
    return gf.playerFile_->name();
  }
  if (gf.roundFile_ && gf.roundFile_->recordCount() < round_records) {
    return gf.roundFile_->name();
  }
  return "";
}

std::string shortGroupFileMessage(const std::string& file_name) {
  return fileFaultMessage(file_name, "INCOMPLETO");
}

std::string damagedPlayerFile(const GroupFiles& gf, int players) {
  if (!gf.playerFile_) return "";
  // Reads records 1 to players, so the file's length should be checked before this is called.
  for (int k = 1; k <= players; ++k) {
    if (!isSoundPlayerRecord(gf.playerFile_->read(k))) {
      return gf.playerFile_->name();
    }
  }
  return "";
}

std::string damagedGroupFileMessage(const std::string& file_name) {
  return fileFaultMessage(file_name, "DANNEGGIATO");
}

std::string missingFileMessage(const platform::WorkDir& dir,
                               const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!dir.exists(name)) {
      return fileFaultMessage(name, "MANCANTE");
    }
  }
  return "";
}

std::string missingGroupFileMessage(const GroupFiles& gf) {
  if (gf.missingFile().empty()) return "";
  return fileFaultMessage(gf.missingFile(), "MANCANTE");
}

std::string untrustedGroupFileMessage(const GroupFiles& gf, int players,
                                      int round_records) {
  // Length comes before content, because the content check reads every player's record. The round
  // file is checked for length alone.
  const std::string cut = shortGroupFile(gf, players, round_records);
  if (!cut.empty()) return shortGroupFileMessage(cut);
  const std::string damaged = damagedPlayerFile(gf, players);
  if (!damaged.empty()) return damagedGroupFileMessage(damaged);
  return "";
}

}  // namespace tournament_files
