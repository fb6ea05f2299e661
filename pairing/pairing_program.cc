#include "pairing/pairing_program.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "tournament_files/group_file_check.h"
#include "platform/text.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"

namespace pairing {

namespace tf = tournament_files;
using platform::cp437;
using platform::intField;
using platform::intOf;
using platform::spaces;

const PairingVariant kSwissVariant = {
    /*mixed=*/false,         &screen_input::kGrisalveStyle,
    /*headerRow=*/23,        /*headerCol=*/5,
    /*separatorFg=*/-1,      /*separatorBg=*/-1,
    /*whitePointsFg=*/1,     /*whitePointsBg=*/15,
    /*afterWhitePoints=*/"",
    /*gapWidth=*/4};

const PairingVariant kMixedVariant = {
    /*mixed=*/true,
    &screen_input::kPelvitraStyle,
    /*headerRow=*/22,
    /*headerCol=*/7,
    /*separatorFg=*/15,
    /*separatorBg=*/10,
    /*whitePointsFg=*/8,
    /*whitePointsBg=*/15,
    /*afterWhitePoints=*/" ",
    /*gapWidth=*/2};

namespace {

// The round program's own words for a tournament or group it cannot use.
constexpr std::string_view kNoGroupMessage =
    "* TORNEO NON APERTO o CATEGORIE MANCANTI - CONTROLLARE !!! *";
constexpr std::string_view kCannotPairMessage = "IMPOSSIBILE ABBINARE IL TURNO";
constexpr std::string_view kRestingName = "R I P O S A....";
constexpr int kNameWidth = 23;
constexpr int kBoardsPerPage = 20;

}  // namespace

PairingProgram::PairingProgram(platform::Platform& platform,
                               const PairingVariant& variant)
    : screen_input::Screen(platform, *variant.style),
      variant_(variant),
      tf_(platform.files),
      gf_(platform.files) {}

int PairingProgram::startPairingProgram() {
  console().cls();
  return variant_.mixed ? runMixedPairing() : runSwissPairing();
}

int PairingProgram::runSwissPairing() { return runPairing(); }

int PairingProgram::runMixedPairing() { return runPairing(); }

// The group named by the hand-off record, when a tournament is open. A
// missing "APPOGGIO" is not created: there is nothing to pair.
bool PairingProgram::readHandOff() {
  tf_.closeAll();
  gf_.closeCategoryFiles();
  if (!platform().files.exists(tf::kAppoggioName)) return false;
  tf_.openAppoggio();
  if (!tf_.readCurrentTournament()) {
    tf_.closeAppoggio();
    return false;
  }
  handOffText_ = tf_.appoggio->read(tf::kHandOffRecord);
  groupRecord_ = intOf(tf::fieldAt(handOffText_, tf::kHandOffGroupOffset,
                                   tf::kHandOffGroupWidth));
  tf_.closeAppoggio();
  return groupRecord_ >= tf::kFirstCategoryRecord &&
         groupRecord_ <= tf::kLastCategoryRecord;
}

bool PairingProgram::openGroup() {
  if (!tf_.openEntryFile() || !tf_.openDataFile()) return false;
  tf_.categoryRecordNumber = groupRecord_;
  if (!tf_.readCategoryRecord()) return false;
  n_ = intOf(tf_.playerCountText);
  // Mixed groups always have their bye board.
  odd_ = variant_.mixed || tf_.oddFlag == "1";
  if (!gf_.openCategoryFiles(tf_.CategoryPrefix, tf_.TournamentCode) ||
      !gf_.setGroupSize(n_, odd_)) {
    return false;
  }
  byeId_ = n_ + 1;
  B_ = gf_.B;
  roundsDigit_ = tf_.totalRoundsText;
  t_ = intOf(tf_.currentRoundText) + 1;
  H_ = t_ + (t_ - 1) * B_;
  tf_.systemName();
  return true;
}

// The group's records as the engine reads them: every player and the round
// file up to round t's last board (past the file's end: never written).
void PairingProgram::loadGroup() {
  group_ = PairingGroup{};
  group_.n = n_;
  group_.odd = odd_;
  group_.roundsDigit = intOf(roundsDigit_);
  group_.t = t_;
  if (n_ > kMaxPairingPlayers || n_ < 1) return;  // the engine refuses it
  for (int k = 1; k <= n_; ++k)
    group_.players.push_back(gf_.playerFile->read(k));
  const int last = std::min(H_ + B_, tf::roundFileRecords(B_));
  for (int r = 1; r <= last; ++r)
    group_.rounds.push_back(gf_.roundFile->read(r));
}

int PairingProgram::nothingToPair(std::string_view message) {
  messageText = std::string(message);
  messageRow = 24;
  messageWait = -1;
  showCentredMessage();
  tf_.closeAll();
  gf_.closeCategoryFiles();
  return tournament_files::pairing_status::kNothingPaired;
}

void PairingProgram::writeNewRound(const PairingOutcome& out) {
  tf_.openAppoggio();
  for (int r = 1; r <= kScoreGroupRecords; ++r) {
    tf_.appoggio->write(r, out.scoreGroups[static_cast<size_t>(r - 1)]);
  }
  tf_.closeAppoggio();
  for (int r = H_; r <= H_ + B_; ++r) {
    gf_.roundFile->write(r, group_.rounds[static_cast<size_t>(r - 1)]);
  }
  gf_.t = t_;
  gf_.computeRoundRecords();
  // The bye id has no record: its side of the bye board writes nothing.
  for (int b = 1; b <= B_; ++b) {
    gf_.setWhiteOpponent(b);
    gf_.setBlackOpponent(b);
  }
}

void PairingProgram::setRoundState(char state) {
  std::string header =
      tf::wholeRecord(gf_.roundFile->read(H_), tf::kRoundRecordLength);
  header[tf::kHeaderStateOffset] = state;
  gf_.roundFile->write(H_, header);
}

// The group's current round becomes t in its record of "DATI".
void PairingProgram::moveCurrentRound() {
  const std::string old = tf_.dataFile->read(groupRecord_);
  const char rounds = roundsDigit_.empty() ? ' ' : roundsDigit_[0];
  tf_.dataFile->write(
      groupRecord_,
      tf::setCategoryRounds(old, rounds, static_cast<char>('0' + t_ % 10)));
}

int PairingProgram::runPairing() {
  initCommonConstants();
  if (!readHandOff() || !openGroup()) return nothingToPair(kNoGroupMessage);
  // A group the engine pairs at all must have every player's record and
  // every record up to the new round's last board.
  if (n_ >= 1 && n_ <= kMaxPairingPlayers) {
    const std::string cut = tournament_files::shortGroupFile(gf_, n_, H_ + B_);
    if (!cut.empty()) return nothingToPair(tournament_files::shortGroupFileMessage(cut));
  }
  loadGroup();
  const PairingOutcome out =
      variant_.mixed ? pairMixedRound(group_) : pairSwissRound(group_);
  const std::string cannot =
      std::string(kCannotPairMessage) + platform::numText(t_);
  if (out.status == PairingStatus::kRefused) return nothingToPair(cannot);
  if (out.status == PairingStatus::kImpossible) {
    // Round t stays cleared; nothing else is written.
    for (int r = H_; r <= H_ + B_; ++r) {
      gf_.roundFile->write(r, group_.rounds[static_cast<size_t>(r - 1)]);
    }
    return nothingToPair(cannot);
  }
  allocateColours(group_);
  writeNewRound(out);
  showRoundPairings();
  askYesNo();
  const bool yes = yesAnswer != 0;

  if (!variant_.mixed) {
    if (yes) {
      moveCurrentRound();
    } else {
      setRoundState(tf::kRoundOpen);
    }
    tf_.closeAll();
    gf_.closeCategoryFiles();
    return yes ? tournament_files::pairing_status::kConfirmed : tournament_files::pairing_status::kDeclined;
  }

  // The mixed group moves on whatever the answer, and the hand-off names the
  // new round, as the round program expects after its child.
  tf_.openAppoggio();
  moveCurrentRound();
  tf_.appoggio->write(
      tf::kHandOffRecord,
      tf::buildHandOffRecord(groupRecord_, t_,
                             tf_.appoggio->read(tf::kHandOffRecord)));
  tf_.closeAppoggio();
  if (yes) {
    moveCurrentRound();
  } else {
    setRoundState(tf::kRoundOpen);
    tf_.openAppoggio();
    tf_.appoggio->write(tf::kHandOffRecord, handOffText_);
    tf_.closeAppoggio();
  }
  tf_.closeAll();
  gf_.closeCategoryFiles();
  return yes ? tournament_files::pairing_status::kConfirmed : tournament_files::pairing_status::kDeclined;
}

void PairingProgram::showRoundHeader() {
  console().cls();
  printAt(variant_.headerRow, variant_.headerCol, cp437("CATEGORIA: "), 15, 9);
  auto piece = [this](std::string_view text, int fg, int bg) {
    setColours(fg, bg);
    console().print(text);
  };
  piece(" ", 10, 8);
  piece(tf_.groupName, 15, 10);
  piece(" ", 10, 8);
  piece(cp437("TURNO N°:") + platform::numText(t_) + " DI " + roundsDigit_ +
            " TURNI ",
        15, 9);
  piece(" ", 10, 8);
  piece(" SISTEMA " + tf_.systemNameText + " ", 15, 12);
  piece(" ", 10, 8);
  piece(tf_.TournamentCode, 15, 14);
  setColours(10, 8);

  console().locate(1, 1);
  piece("SCAC.", 14, screen_input::kKeep);
  piece(" P.", 11, screen_input::kKeep);
  piece(" GIOCATORE CON IL BIANCO", 15, screen_input::kKeep);
  piece("    Ris.", 10, screen_input::kKeep);
  piece("    P.", 11, screen_input::kKeep);
  piece("  GIOCATORE CON IL NERO", 12, screen_input::kKeep);
  piece("   Ris.", 10, screen_input::kKeep);
  console().locate(2, 1);
  if (variant_.separatorFg >= 0) {
    piece(rule79, variant_.separatorFg, variant_.separatorBg);
    setColours(10, 8);
  } else {
    console().print(rule79);
  }
  lineCounter_ = 1;
}

void PairingProgram::showRoundPairings() {
  showRoundHeader();
  for (int b = 1; b <= B_; ++b) {
    if (lineCounter_ > kBoardsPerPage) {
      do {
        waitKey();
      } while (lastKey != "\r");
      showRoundHeader();
    }
    console().locate(lineCounter_ + 2, 1);
    formatPairingLine(b);
    ++lineCounter_;
  }
}

// The first 12 characters of the surname, a blank and the first name, cut
// to the column.
std::string PairingProgram::playerName(int id) {
  std::optional<tf::TournamentPlayerRecord> record = gf_.readPlayer(id);
  if (!record) return spaces(kNameWidth);
  tf_.entryRecordNumber = intOf(record->entryRecord);
  if (!tf_.readPlayerEntry()) return spaces(kNameWidth);
  return platform::padRight(
      platform::leftStr(tf_.entry.surname, 12) + " " + tf_.entry.firstName,
      kNameWidth);
}

void PairingProgram::formatPairingLine(int b) {
  const std::string& board = group_.rounds[static_cast<size_t>(H_ + b - 1)];
  const int white = intOf(tf::fieldAt(board, tf::kBoardWhiteOffset, 3));
  const int black = intOf(tf::fieldAt(board, tf::kBoardBlackOffset, 3));
  const int player = black == byeId_ ? white : black;
  std::optional<tf::PlayerAtRound> own = gf_.readPlayerRecord(player);
  if (!own) return;
  const std::string colour = own->slot.colour;
  const std::string opponent_text = own->slot.opponent;
  const int opponent = own->opponentId;
  // A new round's slots hold no points yet: "__".
  auto points = [](const std::string& p) {
    return p == "-" || p.empty() ? std::string("__") : " " + p;
  };
  const std::string own_points = points(own->slot.points);
  std::string other_points = "__";
  if (opponent >= 1 && opponent <= n_) {
    if (std::optional<tf::PlayerAtRound> other = gf_.readPlayerRecord(opponent))
      other_points = points(other->slot.points);
  }
  std::string pos = intField(player, 3);
  std::string name = playerName(player);
  std::string other_pos = tf::fitted(opponent_text, 3);
  std::string other_name = opponent > n_
                               ? platform::padRight(kRestingName, kNameWidth)
                               : playerName(opponent);
  // The white player always stands on the left.
  if (colour == "N") {
    std::swap(pos, other_pos);
    std::swap(name, other_name);
  }
  auto piece = [this](std::string_view text, int fg, int bg) {
    setColours(fg, bg);
    console().print(text);
  };
  piece(intField(b, 2) + "  ", 14, screen_input::kKeep);
  piece(pos + " ", 1, 15);
  piece(name + spaces(6), 15, 8);
  piece(own_points + std::string(variant_.afterWhitePoints),
        variant_.whitePointsFg, variant_.whitePointsBg);
  piece(spaces(variant_.gapWidth), 10, 8);
  piece(other_pos + " ", 15, 6);
  piece(other_name + spaces(3), 14, 8);
  piece(other_points + " ", 15, 6);
  setColours(10, 8);
}

}  // namespace pairing
