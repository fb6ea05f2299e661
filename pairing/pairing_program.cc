#include "pairing/pairing_program.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/text.h"
#include "screen_input/common_text.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_file_check.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"

namespace pairing {

namespace tf = tournament_files;
using platform::cp437;
using platform::intField;
using platform::intOf;
using platform::spaces;

namespace {

// The round program's own words for a tournament or group it cannot use.
constexpr std::string_view kNoGroupMessage =
    "* TORNEO NON APERTO o CATEGORIE MANCANTI - CONTROLLARE !!! *";
// There is no blank at the end because numText puts one before the number: round 4 gives
// "IMPOSSIBILE ABBINARE IL TURNO 4".
constexpr std::string_view kCannotPairMessage = "IMPOSSIBILE ABBINARE IL TURNO";
constexpr std::string_view kRestingName = "R I P O S A....";
constexpr int kNameWidth = 23;
constexpr int kBoardsPerPage = 20;

}  // namespace

PairingProgram::PairingProgram(platform::Platform& platform,
                               const PairingVariant& variant)
    : program_frame::ProgramFrame(platform, *variant.style),
      variant_(variant) {}

int PairingProgram::startPairingProgram() {
  platform.console.cls();
  return variant_.mixed ? runMixedPairing() : runSwissPairing();
}

int PairingProgram::runSwissPairing() { return runPairing(); }

int PairingProgram::runMixedPairing() { return runPairing(); }

// The group named by the hand-off record, when a tournament is open. A
// missing "APPOGGIO" is not created: there is nothing to pair.
bool PairingProgram::readHandOff() {
  tournament.closeAll();
  group.closeCategoryFiles();
  if (!platform.files.exists(tf::kAppoggioName)) return false;
  tournament.openAppoggio();
  if (!tournament.readCurrentTournament()) {
    tournament.closeAppoggio();
    return false;
  }
  handOffText_ = tournament.handOffRecord();
  groupRecord_ = intOf(tf::splitHandOffRecord(handOffText_).groupRecord);
  tournament.closeAppoggio();
  return groupRecord_ >= tf::kFirstCategoryRecord &&
         groupRecord_ <= tf::kLastCategoryRecord;
}

// The files the group is paired from are opened, never made: a missing one
// would be paired from as blanks (players without names, a group without
// its record). A group of the other program's system reaches here only
// through a damaged or stale hand-off. Gives the message for what keeps the
// group from being paired, "" when it can be.
std::string PairingProgram::openGroup() {
  const std::string& code = tournament.tournamentCode();
  std::string missing = tf::missingFileMessage(
      platform.files, {tf::tournamentFileName(tf::kEntryFilePrefix, code),
                       tf::tournamentFileName(tf::kDataFilePrefix, code)});
  if (!missing.empty()) return missing;
  if (!tournament.openEntryFile() || !tournament.openDataFile())
    return std::string(kNoGroupMessage);
  if (!tournament.readCategoryRecord(groupRecord_))
    return std::string(kNoGroupMessage);
  const bool mixed_group = tournament.category().systemLetter == "M";
  if (mixed_group != variant_.mixed || tournament.category().systemLetter ==
                                           std::string(1, tf::kItalianSystem)) {
    const std::string system = tournament.systemName().empty()
                                   ? tournament.category().systemLetter
                                   : tournament.systemName();
    return cp437("* CATEGORIA CON SISTEMA " + system + " - CONTROLLARE !!! *");
  }
  if (!group.openCategoryFiles(tournament.category().CategoryPrefix, code)) {
    missing = tf::missingGroupFileMessage(group);
    return missing.empty() ? std::string(kNoGroupMessage) : missing;
  }
  // Mixed groups always have their bye board.
  const bool odd = variant_.mixed || tournament.category().oddFlag == "1";
  if (!group.setGroupSize(intOf(tournament.category().playerCount), odd))
    return std::string(kNoGroupMessage);
  t_ = intOf(tournament.category().currentRound) + 1;
  H_ = tf::roundHeaderRecord(t_, group.boards());
  tournament.systemName();
  return "";
}

// The group's records as the engine reads them: every player and the round
// file up to round t's last board (past the file's end: never written).
void PairingProgram::loadGroup() {
  pairingGroup_ = PairingGroup{};
  pairingGroup_.n = group.playerCount();
  pairingGroup_.odd = group.odd();
  pairingGroup_.roundsDigit = intOf(tournament.category().totalRounds);
  pairingGroup_.t = t_;
  if (group.playerCount() > kMaxPairingPlayers || group.playerCount() < 1)
    return;  // the engine refuses it
  pairingGroup_.players = group.playerRecords();
  pairingGroup_.rounds = group.roundRecords(H_ + group.boards());
}

int PairingProgram::nothingToPair(std::string_view message) {
  screen.prompts.showCentredMessage(std::string(message), 24, true);
  tournament.closeAll();
  group.closeCategoryFiles();
  return tournament_files::pairing_status::kNothingPaired;
}

void PairingProgram::writeNewRound(const PairingOutcome& out) {
  tournament.openAppoggio();
  tournament.writeScoreGroups(out.scoreGroups);
  tournament.closeAppoggio();
  group.writeRoundRecords(H_, H_ + group.boards(), pairingGroup_.rounds);
  group.setCurrentRound(t_);
  // The bye id has no record: its side of the bye board writes nothing.
  for (int b = 1; b <= group.boards(); ++b) {
    group.setWhiteOpponent(b);
    group.setBlackOpponent(b);
  }
}

void PairingProgram::setRoundState(char state) {
  group.setRoundState(H_, state);
}

// The group's current round becomes t in its record of "DATI".
void PairingProgram::moveCurrentRound() {
  const std::string& digit = tournament.category().totalRounds;
  const char rounds = digit.empty() ? ' ' : digit[0];
  tournament.setGroupRounds(groupRecord_, rounds,
                            static_cast<char>('0' + t_ % 10));
}

int PairingProgram::runPairing() {
  screen.initCommonConstants();
  if (!readHandOff()) return nothingToPair(kNoGroupMessage);
  const std::string unusable = openGroup();
  if (!unusable.empty()) return nothingToPair(unusable);
  // A group the engine pairs at all must have every player's record, sound,
  // and every record up to the new round's last board.
  if (group.playerCount() >= 1 && group.playerCount() <= kMaxPairingPlayers) {
    const std::string fault = tournament_files::untrustedGroupFileMessage(
        group, group.playerCount(), H_ + group.boards());
    if (!fault.empty()) return nothingToPair(fault);
  }
  loadGroup();
  const PairingOutcome out = variant_.mixed ? pairMixedRound(pairingGroup_)
                                            : pairSwissRound(pairingGroup_);
  const std::string cannot =
      std::string(kCannotPairMessage) + platform::numText(t_);
  if (out.status == PairingStatus::kRefused) return nothingToPair(cannot);
  if (out.status == PairingStatus::kImpossible) {
    // Round t stays cleared; nothing else is written.
    group.writeRoundRecords(H_, H_ + group.boards(), pairingGroup_.rounds);
    return nothingToPair(cannot);
  }
  allocateColours(pairingGroup_);
  writeNewRound(out);
  if (out.secondRest) {
    // Only when nobody who never rested could rest: the arbiter must know.
    screen.prompts.showCentredMessage(
        playerName(out.byePlayer, false) + " RIPOSA PER LA SECONDA VOLTA", 24,
        true);
  }
  showRoundPairings();
  screen.prompts.askYesNo();
  return closeRound(screen.prompts.yesAnswer() != 0);
}

int PairingProgram::closeRound(bool yes) {
  namespace status = tournament_files::pairing_status;
  if (!variant_.mixed) {
    if (yes) {
      moveCurrentRound();
    } else {
      setRoundState(tf::kRoundOpen);
    }
    tournament.closeAll();
    group.closeCategoryFiles();
    return yes ? status::kConfirmed : status::kDeclined;
  }

  // The mixed group moves on whatever the answer, and the hand-off names the
  // new round, as the round program expects after its child.
  tournament.openAppoggio();
  moveCurrentRound();
  tournament.writeHandOff(groupRecord_, t_);
  tournament.closeAppoggio();
  if (yes) {
    moveCurrentRound();
  } else {
    setRoundState(tf::kRoundOpen);
    tournament.openAppoggio();
    tournament.restoreHandOff(handOffText_);
    tournament.closeAppoggio();
  }
  tournament.closeAll();
  group.closeCategoryFiles();
  return yes ? status::kConfirmed : status::kDeclined;
}

void PairingProgram::showRoundHeader() {
  platform.console.cls();
  putAt(variant_.headerRow, variant_.headerCol, cp437("CATEGORIA: "), 15, 9);
  put(" ", 10, 8);
  put(tournament.category().groupName, 15, 10);
  put(" ", 10, 8);
  put(cp437("TURNO N°:") + platform::numText(t_) + " DI " +
          tournament.category().totalRounds + " TURNI ",
      15, 9);
  put(" ", 10, 8);
  put(" SISTEMA " + tournament.systemName() + " ", 15, 12);
  put(" ", 10, 8);
  put(tournament.tournamentCode(), 15, 14);
  screen.setColours(10, 8);

  platform.console.locate(1, 1);
  put("SCAC.", 14, screen_input::kKeep);
  put(" P.", 11, screen_input::kKeep);
  put(" GIOCATORE CON IL BIANCO", 15, screen_input::kKeep);
  put("    Ris.", 10, screen_input::kKeep);
  put("    P.", 11, screen_input::kKeep);
  put("  GIOCATORE CON IL NERO", 12, screen_input::kKeep);
  put("   Ris.", 10, screen_input::kKeep);
  platform.console.locate(2, 1);
  if (variant_.separatorFg >= 0) {
    put(screen_input::kRule79, variant_.separatorFg, variant_.separatorBg);
    screen.setColours(10, 8);
  } else {
    platform.console.print(screen_input::kRule79);
  }
  lineCounter_ = 1;
}

void PairingProgram::showRoundPairings() {
  showRoundHeader();
  for (int b = 1; b <= group.boards(); ++b) {
    if (lineCounter_ > kBoardsPerPage) {
      do {
        screen.waitKey();
      } while (screen.lastKey() != "\r");
      showRoundHeader();
    }
    platform.console.locate(lineCounter_ + 2, 1);
    formatPairingLine(b);
    ++lineCounter_;
  }
}

// The first 12 characters of the surname, a blank and the first name, cut
// to the column; for a message, without the blanks the fields pad with.
std::string PairingProgram::playerName(int id, bool in_column) {
  const std::string none = in_column ? spaces(kNameWidth) : "";
  std::optional<tf::TournamentPlayerRecord> record = group.readPlayer(id);
  if (!record) return none;
  if (!tournament.readPlayerEntry(intOf(record->entryRecord))) return none;
  const std::string surname = platform::leftStr(tournament.entry().surname, 12);
  if (!in_column) {
    return platform::trim(surname) + " " +
           platform::trim(tournament.entry().firstName);
  }
  return platform::padRight(surname + " " + tournament.entry().firstName,
                            kNameWidth);
}

void PairingProgram::formatPairingLine(int b) {
  const std::string& board =
      pairingGroup_.rounds[static_cast<size_t>(H_ + b - 1)];
  const tf::BoardRecord ids = tf::splitBoardRecord(board);
  const int player =
      ids.black == group.byeId() ? tf::numberOrZero(ids.white) : ids.black;
  std::optional<tf::PlayerAtRound> own = group.readPlayerRecord(player);
  if (!own) return;
  const char colour = own->slot.colour;
  const std::string opponent_text = tf::slotOpponentText(own->slot);
  const int opponent = own->opponentId;
  // A new round's slots hold no points yet: "__".
  auto points = [](char p) {
    return p == tf::kUnknownPoints ? std::string("__")
                                   : " " + std::string(1, p);
  };
  const std::string own_points = points(own->slot.points);
  std::string other_points = "__";
  if (opponent >= 1 && opponent <= group.playerCount()) {
    if (std::optional<tf::PlayerAtRound> other =
            group.readPlayerRecord(opponent))
      other_points = points(other->slot.points);
  }
  std::string pos = intField(player, 3);
  std::string name = playerName(player);
  std::string other_pos = tf::fitted(opponent_text, 3);
  std::string other_name = opponent > group.playerCount()
                               ? platform::padRight(kRestingName, kNameWidth)
                               : playerName(opponent);
  // The white player always stands on the left.
  if (colour == tf::kBlack) {
    std::swap(pos, other_pos);
    std::swap(name, other_name);
  }
  put(intField(b, 2) + "  ", 14, screen_input::kKeep);
  put(pos + " ", 1, 15);
  put(name + spaces(6), 15, 8);
  put(own_points + std::string(variant_.afterWhitePoints),
      variant_.whitePointsFg, variant_.whitePointsBg);
  put(spaces(variant_.gapWidth), 10, 8);
  put(other_pos + " ", 15, 6);
  put(other_name + spaces(3), 14, 8);
  put(other_points + " ", 15, 6);
  screen.setColours(10, 8);
}

}  // namespace pairing
