// The data menu: the tournament's name, city and date, the change and the
// deletion of entered players, and the hand-overs to the archive and the
// corrections programs.
#include <algorithm>
#include <optional>

#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/borventa.h"
#include "setup/setup_menus.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_positions.h"
#include "tournament_files/record_text.h"

namespace setup {

namespace {

using platform::cp437;

using tournament_files::fieldAt;
using tournament_files::putField;

// The ";" is no key of the dialogue: callers preset their answer to it when there is nothing to
// overwrite, so an unasked question counts as a yes. Any other key than S or s, an empty one
// included, leaves the file as it was.
bool overwriteAllowed(std::string_view key) {
  return key == "S" || key == "s" || key == ";";
}

// A field value as it goes into a record: underscores (an untouched blank
// field) read as empty; NULs of a record never written as blanks.
std::string formText(std::string value) {
  for (char& c : value)
    if (c == '\0') c = ' ';
  return value;
}

}  // namespace

// A closed file or a number outside 1 to kMaxPlayers gives a full-length record of NULs, so
// callers may index it or put fields into it without a length check. In that case lastEntryRecord
// keeps its former value.
std::string Borventa::readEntry(int k) {
  if (!tournament.isEntryFileOpen() || k < 1 || k > kMaxPlayers)
    return std::string(tournament_files::kEntryRecordLength, '\0');
  lastEntryRecord = tournament.entryRecord(k);
  return lastEntryRecord;
}

// With the file closed or the number out of range the write is dropped without a message.
// Otherwise the record is first brought to the fixed entry length, and lastEntryRecord then holds
// what went to the file.
void Borventa::writeEntry(int k, const std::string& record) {
  if (!tournament.isEntryFileOpen() || k < 1 || k > kMaxPlayers) return;
  lastEntryRecord =
      tournament_files::fitted(record, tournament_files::kEntryRecordLength);
  tournament.writeEntryRecord(k, lastEntryRecord);
}

int Borventa::readPlayerCount() {
  return tournament_files::entryPlayerCount(readEntry(1));
}

// The count lives inside record 1, beside the first player's own data, so the record is read again
// and just the three count positions are replaced. Call this after anything else that rewrites
// record 1, or the count is lost.
void Borventa::writePlayerCount() {
  std::string first = readEntry(1);
  putField(first, tournament_files::kEntryCountOffset,
           platform::intField(playerCount, 3));
  writeEntry(1, first);
}

// With the data file closed the answer is no, which lets a deletion in modifyOrDeletePlayer go
// ahead.
bool Borventa::anyGroupBuilt() {
  if (!tournament.isDataFileOpen()) return false;
  for (int k = tournament_files::kFirstCategoryRecord;
       k <= tournament_files::kLastCategoryRecord; ++k) {
    if (tournament.isGroupBuilt(k)) return true;
  }
  return false;
}

void Borventa::runDataMenu() {
  menuChoice = 0;
  screen.menus.setItemCount("");
  modifyMode = false;
  if (!requireOpenTournament()) return;
  // Sorting on entry brings the work file and categoryCounts up to date before the first menu is
  // painted. The loop below does not repeat it after a change or a deletion.
  sortByCategory(*this);
  screen.showBanner();
  while (true) {
    fillDataMenu();
    screen.clearLines7To22();
    paintMenuAndChoose();
    if (screen.editor.escFlag() == -1 || menuChoice == 0) return;
    switch (menuChoice) {
      case 1:
        enterTournamentData();
        break;
      case 2:
        enterPlayers();
        break;
      case 3:
        modifyTournamentData();
        break;
      case 4:
        // Items 4 and 9 share one routine, and this flag alone tells a change from a deletion. It
        // has to be set before the call; the routine clears it on its way out.
        deleteMode = false;
        modifyOrDeletePlayer();
        break;
      case 5:
        showPlayerList(*this);
        break;
      case 6:
        showAlphabeticalList(*this);
        break;
      case 7:
        loadArchiveProgram();
      case 8:
        loadCorrectionsProgram();
      case 9:
        deleteMode = true;
        modifyOrDeletePlayer();
        break;
      default:
        break;
    }
  }
}

std::string Borventa::askOverwrite(const std::string& message) {
  screen.prompts.showErrorLine(message);
  return screen.lastKey();
}

void Borventa::enterTournamentData() {
  screen.clearLines7To22();
  readFormHeader(1);
  initFormValues();
  runConfirmationLoop("    Confermi (S/N) ", false);
  formValues[4] = "00";
  if (screen.editor.escFlag() == -1) return;

  // A tournament without data yet is written with no question, since the preset ";" passes
  // overwriteAllowed.
  std::string answer = ";";
  if (tournament.isTournamentDataEntered()) {
    answer =
        askOverwrite(cp437("DATI del TORNEO " + tournament.tournamentCode() +
                           " già presenti - sovrappongo S/N !!!"));
  }
  if (!overwriteAllowed(answer)) return;
  // Entering the data anew puts both digits back to "0", whereas modifyTournamentData carries over
  // the ones it read.
  tournament.writeTournamentHeader(
      {recordValue(formValues[1], 26), recordValue(formValues[2], 26),
       recordValue(formValues[3], 8), "0", "0",
       std::string(1, tournament_files::kHeaderEnteredMark)});
}

void Borventa::modifyTournamentData() {
  modifyMode = true;
  screen.clearLines7To22();
  tournament.readTournamentRecord();
  formValues[1] = formText(tournament.header().name);
  formValues[2] = formText(tournament.header().city);
  formValues[3] = formText(tournament.header().date);
  formValues[4] = tournament.header().newFileDigit;
  formValues[5] = tournament.header().roundsBefore;
  // Copied out before the form runs, because formValues is shared with the form code; the header
  // gets this copy back and not whatever the slot holds afterwards.
  const std::string keptSecondFlag = formValues[5];
  readFormHeader(1);
  screen.setColours(14);
  screen.prompts.showCentredMessage(
      "DUDOZODI DATI GENERALI del TORNEO : " + tournament.tournamentCode(), 22);

  runConfirmationLoop("Confermi (S/N) ", false);
  // Esc skips the question and the write but still reaches the reset of modifyMode at the end; an
  // early return here would leave it set.
  if (screen.editor.escFlag() != -1) {
    std::string answer = ";";
    if (tournament.isTournamentDataEntered()) {
      answer =
          askOverwrite(cp437("DATI del TORNEO " + tournament.tournamentCode() +
                             " già presenti - sovrappongo S/N !!!"));
    }
    if (overwriteAllowed(answer)) {
      // The flags are written back as they were read, the entered mark as
      // the file holds it.
      tournament.readTournamentRecord();
      tournament_files::TournamentHeader header = tournament.header();
      header.name = recordValue(formValues[1], 26);
      header.city = recordValue(formValues[2], 26);
      header.date = recordValue(formValues[3], 8);
      header.newFileDigit = tournament_files::fitted(formValues[4], 1);
      header.roundsBefore = tournament_files::fitted(keptSecondFlag, 1);
      tournament.writeTournamentHeader(header);
    }
  }
  modifyMode = false;
}

void Borventa::modifyOrDeletePlayer() {
  screen.clearLines7To22();
  modifyMode = true;
  playerCount = readPlayerCount();
  // A built group's player file refers to the players by their entry
  // number, which a deletion changes for every later player.
  if (deleteMode && anyGroupBuilt()) {
    screen.prompts.showErrorLine(
        "* GRUPPI GIA' COSTRUITI: CANCELLAZIONE GIOCATORE NON AMMESSA !!! *");
    modifyMode = false;
    deleteMode = false;
    return;
  }
  readFormHeader(6);
  showRecordToEnter();
  screen.setColours(10);
  screen.prompts.showCentredMessage(
      std::string(deleteMode ? "CANCELLA un GIOCATORE : "
                             : "DUDOZODI DATI GENERALI dei "
                               "GIOCATORI : ") +
          tournament.tournamentCode() + " [ESC] = FINE",
      22);

  while (true) {
    // Built again on each pass, because a deletion lowers playerCount: with 5 players the range is
    // "0,5", and after one deletion "0,4".
    std::string range = "0," + platform::numText(playerCount);
    const std::string prompt = std::string("Numero del giocatore da ") +
                               (deleteMode ? "CANCELLARE!(" : "modificare (") +
                               range + "): ";
    screen_input::editFieldWith(screen, {1810, -3, 6, prompt, "", range, 0});
    // Esc counts as 0, so leaving the field and typing 0 both end the loop. With no players
    // entered, every number ends it too.
    int n = screen.editor.escFlag() == -1
                ? 0
                : platform::intOf(screen.editor.resultText());
    if (n <= 0 || n > playerCount) break;
    modifyPlayer(n);
  }
  modifyMode = false;
  deleteMode = false;
}

// Changes and deletions both start from the record as read, and nothing reaches the file before
// the confirmations. When deleting, the form is shown but not opened for typing, and N gives up;
// when changing, N goes round again with the values typed so far.
void Borventa::modifyPlayer(int n) {
  std::string record = readEntry(n);
  tournament_files::PlayerEntry e = tournament_files::splitPlayerEntry(record);
  formValues[6] = formText(e.surname);
  formValues[7] = formText(e.firstName);
  formValues[8] = formText(e.club);
  formValues[9] = formText(e.cardNumber);
  formValues[10] = formText(e.rating);
  formValues[11] = formText(e.categoryCode);
  formValues[12] = formText(e.shortCode);
  formValues[13] = formText(e.entryNumber);
  confirmAnswer = "-";
  bool cancelled = false;
  do {
    showPlayerForm();
    if (!deleteMode) {
      runForm();
      if (screen.editor.escFlag() == -1) {
        cancelled = true;
        break;
      }
    }
    if (!askFormConfirmation("Confermi (S/N) ", 2030)) {
      cancelled = true;
      break;
    }
    if (deleteMode && confirmAnswer.find_first_of("Nn") != std::string::npos) {
      cancelled = true;
      break;
    }
  } while (confirmAnswer.find_first_of("Nn") != std::string::npos);
  if (cancelled) return;

  if (deleteMode) {
    // The mark must be in the file before compactPlayerRecords runs, since that method reads the
    // record again and accepts deletedRecord_ only if it finds the mark there.
    record[0] = tournament_files::kFreeEntryMark;
    writeEntry(n, record);
    deletedRecord_ = n;
    compactPlayerRecords();
    return;
  }

  std::string answer = ";";
  if (record[0] != tournament_files::kFreeEntryMark) {
    answer = askOverwrite(cp437("DATI del giocatore " + formValues[6] +
                                " già presenti - sovrappongo S/N !!!"));
  }
  if (!overwriteAllowed(answer)) return;
  putPlayerFormFields(record);
  putField(record, tournament_files::kEntryNumberOffset,
           recordValue(formValues[13], 3));
  // The groups take a corrected rating before the entry does: a failure
  // between the two leaves the entry with its old rating, so the same
  // correction typed again carries it into every group.
  const std::string rating = tournament_files::splitPlayerEntry(record).rating;
  // Both ratings come out of splitPlayerEntry, so record text is compared with record text and not
  // with what was typed in the form.
  if (rating != e.rating) carryRatingIntoGroups(n, rating);
  writeEntry(n, record);
}

void Borventa::carryRatingIntoGroups(int entry, const std::string& rating) {
  // The rating at entry is the person's: the group that names him is rated
  // from its own record, so a corrected rating goes there as well.
  const std::optional<tournament_files::GroupPositions> positions =
      tournament.groupPositions();
  // Without positions the groups are left alone, and the caller still writes the entry.
  if (!positions) return;
  for (const tournament_files::EntryPlace& place : positions->placesOf(entry)) {
    tournament_files::setRatingAtEntry(platform.files, place, rating);
    screen.prompts.showCentredMessage(
        "ELO DI INGRESSO " + rating + " ANCHE NEL GRUPPO " + place.groupName +
            " POSIZIONE " + std::to_string(place.position),
        24, true);
  }
}

// Closes the gap left by a deletion. With 5 players and record 3 deleted, 4 moves to 3 and 5 to 4,
// renumbered 3 and 4; record 5 becomes a free one and the count drops to 4.
void Borventa::compactPlayerRecords() {
  // The record just deleted; a surname typed with a leading "*" earlier in
  // the file is then never taken for it.
  int r = 0;
  if (deletedRecord_ >= 1 && deletedRecord_ <= playerCount &&
      readEntry(deletedRecord_)[0] == tournament_files::kFreeEntryMark) {
    r = deletedRecord_;
  } else {
    for (int k = 1; k <= playerCount; ++k) {
      if (readEntry(k)[0] == tournament_files::kFreeEntryMark) {
        r = k;
        break;
      }
    }
  }
  // Cleared before the early return, so that a later call cannot take up an old number.
  deletedRecord_ = 0;
  if (r == 0) return;
  // Going upwards reads each record before it is overwritten; downwards, the last player would be
  // copied over the others. If the deleted record is the last, the loop does nothing.
  for (int k = r; k <= playerCount - 1; ++k) {
    std::string moved = readEntry(k + 1);
    putField(moved, tournament_files::kEntryNumberOffset,
             platform::intField(k, 3));
    writeEntry(k, moved);
  }
  std::string last = readEntry(playerCount);
  // Covers the first 78 positions and leaves the rest of the record as it was.
  putField(last, 0, "*" + platform::spaces(77));
  writeEntry(playerCount, last);
  playerCount = playerCount - 1;
  // Has to come last: when record 1 was deleted, the move brought record 2's count field into it,
  // and writing the new count puts that right.
  writePlayerCount();
}

void Borventa::loadArchiveProgram() { handOver("dudozodi"); }

void Borventa::loadCorrectionsProgram() { handOver("fendolis"); }

}  // namespace setup
