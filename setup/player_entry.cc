// Player entry: the tournament's players typed in full, or taken from the
// national archive by card number ("dmgioc.naz") or by surname
// ("dmcono.naz"), with the panels that show what is being entered.
#include <algorithm>

#include "archive_files/archive_files.h"
#include "platform/text.h"
#include "screen_input/field_form.h"
#include "setup/borventa.h"
#include "tournament_files/record_text.h"

namespace setup {

namespace archive_record = tournament_files::archive_record;

namespace {

using platform::cp437;
using platform::intField;
using tournament_files::fieldAt;
using tournament_files::putField;

using screen_input::answersNo;

// Empty text and the "-" that stands for no decision yet both count as not yes.
bool isYes(std::string_view answer) { return answer == "S" || answer == "s"; }

// The archive's category code is taken only as "0" to "6".
bool validArchiveCode(std::string_view code) {
  // The length is tested first, so code[0] is not read from an empty string. A blank fails the
  // range test.
  return code.size() == 1 && code[0] >= '0' &&
         code[0] <= '0' + archive_record::kHighestEnteredCode;
}

}  // namespace

// ---------------------------------------------------------------------------
// Panels

void Borventa::showCategoryCounters() {
  struct Line {
    int row;
    std::string_view label;
    int fg, bg;
  };
  // The rows stand in category order, because the loop pairs row i with categoryCounts[i + 1]:
  // "[3] = NAZIONALI" is index 2 and shows categoryCounts[3].
  static constexpr Line kLines[] = {
      {10, "[1] = MAESTRI     N° ", 10, 6},
      {11, "[2] = CANDIDATI   N° ", 15, 10},
      {12, "[3] = NAZIONALI   N° ", 10, 6},
      {13, "[4] = REGIONALI   N° ", 14, 10},
      {14, "[5] = PROVINCIALI N° ", 14, 6},
      {15, "[6] = ESORDIENTI  N° ", 15, 10},
  };
  screen.printAt(9, 55, cp437("CODICI CATEGORIE+ N°  G."), 14);
  for (int i = 0; i < 6; ++i) {
    screen.printAt(kLines[i].row, 55, cp437(kLines[i].label), kLines[i].fg,
                   kLines[i].bg);
    screen.setColours(15, 3);
    // The count goes where the label left the cursor. categoryCounts[0], where storeEnteredPlayer
    // counts code 0 and codes out of range, has no row in this panel.
    platform.console.print(intField(categoryCounts[i + 1], 3));
  }
  screen.setColours(10, 8);
}

// Shows nextEntryRecord as it stands. storeEnteredPlayer calls this before enterPlayers moves the
// number on, so just after a save it still names the record just written.
void Borventa::showRecordToEnter() {
  showCategoryCounters();
  screen.printAt(8, 55, cp437("GIOCAT.DA INSERIRE N°"), 11);
  screen.setColours(10, 6);
  platform.console.print(intField(nextEntryRecord, 3));
}

void Borventa::showLastPlayerEntered() {
  tournament_files::PlayerEntry e =
      tournament_files::splitPlayerEntry(lastEntryRecord);
  // Replaces NUL bytes one for one with blanks, so the fields keep their widths on the line.
  auto shown = [](std::string s) {
    for (char& c : s)
      if (c == '\0') c = ' ';
    return s;
  };
  platform::Console& con = platform.console;
  screen.printAt(18, 2, "ULTIMO GIOCATORE IMMESSO", 14, 10);
  screen.setColours(10, 8);
  con.print(" ");
  screen.setColours(14, 9);
  con.print(" " + shown(e.surname));
  screen.setColours(10, 8);
  con.print(" ");
  screen.setColours(15, 6);
  con.print(" " + shown(e.firstName));
  screen.setColours(10, 8);
  con.print(" ");
  screen.setColours(4, 15);
  con.print(cp437(" TES.N°"));
  screen.setColours(10, 8);
  con.print(" ");
  screen.setColours(15, 9);
  con.print(shown(e.cardNumber) + " ");
  screen.setColours(10, 8);
  con.print(" ");
  screen.setColours(15, 6);
  con.print(" CA." + shown(e.shortCode));
  screen.setColours(10, 8);
}

// The number shown is the entry number inside lastEntryRecord, not playerCount. It is also left in
// formValues[13], which showPlayerForm prints, so callers that draw both panels call this one
// first.
void Borventa::showPlayersEnteredCount() {
  showLastPlayerEntered();
  tournament_files::PlayerEntry e =
      tournament_files::splitPlayerEntry(lastEntryRecord);
  formValues[13] = e.entryNumber;
  screen.printAt(16, 55, cp437("GIOCATORI IMMESSI N° "), 14, 15);
  screen.setColours(14, 13);
  // Reading the text as a number and writing it again right-aligns it in three columns, whatever
  // blanks the record held.
  platform.console.print(intField(platform::intOf(formValues[13]), 3));
  screen.setColours(10, 8);
}

void Borventa::showPlayerForm() {
  showRecordToEnter();
  static constexpr int kColours[] = {15, 14, 13, 12, 11, 10};
  // Field k goes to row 9 + (k - 6) with colour k - 6: field 8 is on row 11 in colour 13. Fields
  // 12 and 13 follow below with labels of their own.
  for (int k = 6; k <= 11; ++k) {
    screen.printAt(9 + (k - 6), 3, fieldDefinitions[k].prompt + formValues[k],
                   kColours[k - 6]);
  }
  screen.printAt(15, 3, "CATEGORIA             :" + formValues[12], 14);
  screen.printAt(16, 3, cp437("N° GIOCATORE IMMESSO  :") + formValues[13], 15);
  screen.setColours(10, 8);
}

// ---------------------------------------------------------------------------
// The entry loop

void Borventa::enterPlayers() {
  // Each pass fills one record. A search or the manual form leaves the data in formValues and the
  // verdict in confirmAnswer; the pass then stores the player, ends the entry on Esc, or starts
  // again on the same record.
  screen.clearLines7To22();
  playerCount = readPlayerCount();
  // Records count from 1, so an empty tournament has no last entry to read.
  if (playerCount > 0) readEntry(playerCount);
  nextEntryRecord = playerCount + 1;

  while (nextEntryRecord <= kMaxPlayers) {
    readFormHeader(6);
    initFormValues();
    screen.setColours(10, 8);
    screen.clearLines8To18Sub();
    screen.clearLines20To22();
    showRecordToEnter();
    showPlayersEnteredCount();
    const std::string choice = askEntryChoice();

    // "-" means that nothing has been decided. It must be set on each pass, or the previous
    // player's "S" would skip the manual form and store the new record at once.
    confirmAnswer = "-";
    if (choice == "1") {
      searchByCard();
    } else if (choice == "2") {
      searchBySurname();
    }
    // Reached with "-" by choice 0 and also by a search that was left or found nothing, so the
    // manual form is the common fallback.
    if (confirmAnswer == "-") enterPlayerManually();

    // Read before saving, because storeEnteredPlayer looks at the record's first byte to see
    // whether its place is free and lays the new fields over this text.
    std::string record = readEntry(nextEntryRecord);
    // Esc outranks the answer: a leftover "S" does not store a player whose last field was left
    // with Esc.
    if (screen.editor.escFlag() != -1 && isYes(confirmAnswer)) {
      storeEnteredPlayer(record);
      ++nextEntryRecord;
    } else if (screen.editor.escFlag() == -1) {
      // Differs from the kMaxPlayers + 1 that a filled list leaves, so the two endings remain
      // distinct in nextEntryRecord.
      nextEntryRecord = kMaxPlayers + 2;
      break;
    }
    // Otherwise ("A"): the same record again.
  }
  // Both ways out of the loop, a full list and Esc, come through here.
  writePlayerCount();
}

std::string Borventa::askEntryChoice() {
  screen.printAt(22, 28, " SCEGLI ", 10);
  screen.setColours(15);
  platform.console.print("[ 0 -");
  screen.setColours(14);
  platform.console.print(" 1 -");
  screen.setColours(11);
  platform.console.print(" 2 -]");
  screen.printAt(20, 28, " IMMISSIONE NOMINATIVI ", 10);
  screen.printAt(21, 2, " * (0) = INSERIMENTO NOMINATIVO ", 15);
  screen.setColours(14);
  platform.console.print(" * (1) = PER TESSERA ");
  screen.setColours(11);
  platform.console.print(" * (2) = PER COGNOME. * ");
  screen_input::editFieldWith(screen, {2250, -1, 0, "", "1", "0,2", 0});
  // The caller tests for "1" and "2"; other text leads to the manual form.
  return screen.editor.resultText();
}

// The record is taken by value because the form's fields and the entry number are written into it
// before it goes to the file.
void Borventa::storeEnteredPlayer(std::string record) {
  // ";" marks a free record, for which no question is asked. It passes the test below just as "S"
  // does.
  std::string answer = ";";
  if (record[0] != tournament_files::kFreeEntryMark) {
    answer = askOverwrite(cp437("DATI del giocatore su " +
                                tournament.tournamentCode() +
                                " già presenti - sovrappongo S/N !!!"));
  }
  // A refused overwrite leaves the record, the counters and playerCount as they were, and
  // enterPlayers still goes on to the next record.
  if (answer == "S" || answer == "s" || answer == ";") {
    int code = platform::intOf(formValues[11]);
    // Keeps the index inside categoryCounts: a code outside the array is counted under 0.
    if (code < 0 || code >= static_cast<int>(categoryCounts.size())) code = 0;
    categoryCounts[code] += 1;
    putPlayerFormFields(record);
    // Put in after the form's fields, since formValues[13] still holds the previous player's
    // number from the panel. Record 7 gets "  7".
    putField(record, tournament_files::kEntryNumberOffset,
             intField(nextEntryRecord, 3));
    formValues[13] = intField(nextEntryRecord, 3);
    writeEntry(nextEntryRecord, record);
    // The count is the number of the record just written, not a running sum.
    playerCount = nextEntryRecord;
    showRecordToEnter();
    showPlayersEnteredCount();
  }
}

void Borventa::enterPlayerManually() {
  showRecordToEnter();
  screen.printAt(7, 40, "INSERIMENTO GIOCATORI ", 15);
  screen.setColours(14);
  platform.console.print(" PROV.");
  screen.setColours(13);
  platform.console.print("REGI.");
  screen.clearLines20To22();
  screen.printAt(21, 22, " IMMETTERE TUTTI I DATI DEL GIOCATORE", 11);
  screen.printAt(22, 10, " CODICE CATEGORIA : ", 14);
  screen.setColours(10);
  platform.console.print(cp437(" IMMETTE IL N°CORRISPONDENTE ALLA CATEGORIA"));
  // enterPlayers reads confirmAnswer and the Esc flag right after this call to decide whether the
  // record is stored.
  runConfirmationLoop("    Confermi (S/N) ", true);
}

// ---------------------------------------------------------------------------
// The archive

void Borventa::searchByCard() {
  showRecordToEnter();
  showPlayersEnteredCount();
  screen.printAt(7, 50, cp437("INSERIMENTO PER N°"), 15);
  screen.setColours(10);
  platform.console.print(" DI TESSERA");
  screen.clearLines20To22();
  screen.printAt(22, 10, cp437("INSERIRE IL N° DI TESSERA : "), 10);
  platform.console.print(" PER I DATI COMPLETI DEL GIOCATORE");
  screen_input::editFieldWith(
      screen, {803, -4, 6, "NUMERO DI TESSERA : ", "", "0,9999", 0});
  screen.printAt(8, 3, platform::spaces(76), 10);
  // Leaving here, or with card 0 below, keeps confirmAnswer at "-", so enterPlayers opens the
  // manual form.
  if (screen.editor.escFlag() == -1) return;
  int card = platform::intOf(screen.editor.resultText());
  if (card == 0) return;
  findPlayerByCard(card);
}

// The archive searched by player entry, null (after its message) when it is
// not in the working directory: the manual form follows.
std::unique_ptr<platform::RecordFile> Borventa::openSearchedArchive(
    std::string_view name) {
  std::unique_ptr<platform::RecordFile> file =
      archive_files::openArchiveToSearch(platform.files, name);
  if (!file) {
    screen.prompts.showErrorLine("* ARCHIVIO " + std::string(name) +
                                 " MANCANTE - CONTROLLARE !! *");
    confirmAnswer = "-";
  }
  return file;
}

void Borventa::findPlayerByCard(int card) {
  std::unique_ptr<platform::RecordFile> file =
      openSearchedArchive(archive_record::kMasterArchive);
  if (!file) return;
  // Record numbers start at 1, which leaves 0 free to mean not found.
  int r = archive_files::findByCard(*file, card);
  if (r == 0) {
    screen.prompts.showErrorLine(" N.Tessera NON TROVATO !!!! ");
    confirmAnswer = "-";
    return;
  }
  showArchivePlayer(file->read(r));
  if (isYes(confirmAnswer)) {
    // A confirmed card gets one more blank in front of its four columns: card 123 is " 123" from
    // takeArchiveFields and "  123" here. The correction path keeps the four-column text for
    // editing.
    formValues[9] = " " + formValues[9];
  } else if (answersNo(confirmAnswer)) {
    // The correction may change confirmAnswer again. The answer A takes neither branch, so
    // enterPlayers starts over on the same record.
    correctPlayerForm();
  }
}

void Borventa::searchBySurname() {
  screen.clearLines7To22();
  showRecordToEnter();
  showPlayersEnteredCount();
  screen.printAt(7, 50, "RICERCA PER COGNOME", 15);
  screen.clearLines20To22();
  screen.printAt(22, 10,
                 "PER LA RICERCA DEL COGNOME INSERIRE ALMENO LE PRIME TRE "
                 "INIZIALI");
  screen_input::editFieldWith(
      screen, {803, 13, 3, "Cognome del giocatore__:", "", "", 0});
  screen.printAt(8, 3, platform::spaces(76), 14);
  if (screen.editor.escFlag() == -1) return;
  // An answer of blanks trims to nothing and counts as no search.
  std::string searched = platform::trimRight(screen.editor.resultText());
  if (searched.empty()) return;
  findPlayerBySurname(searched);
}

// Overwrites formValues 6 to 12 with the archive record and leaves 13, the entry number, alone.
// NUL bytes in the text fields become blanks without changing the widths.
void Borventa::takeArchiveFields(const std::string& record) {
  auto text = [](std::string s) {
    for (char& c : s)
      if (c == '\0') c = ' ';
    return s;
  };
  formValues[6] = text(fieldAt(record, archive_record::kSurnameOffset,
                               archive_record::kWorkSurnameWidth));
  formValues[7] = text(fieldAt(record, archive_record::kFirstNameOffset,
                               archive_record::kWorkNameWidth));
  formValues[8] = text(fieldAt(record, archive_record::kClubOffset,
                               archive_record::kWorkClubWidth));
  // The card as every program reads it (bytes 56-59), in its 4 columns.
  formValues[9] = platform::padLeft(archive_files::cardText(record), 4);
  formValues[10] = text(fieldAt(record, archive_record::kRatingOffset,
                                archive_record::kRatingWidth));
  formValues[11] = text(fieldAt(record, archive_record::kCategoryCodeOffset,
                                archive_record::kCategoryCodeWidth));
  formValues[12] = text(fieldAt(record, archive_record::kShortCodeOffset,
                                archive_record::kShortCodeWidth));
}

void Borventa::findPlayerBySurname(const std::string& searched) {
  screen.clearLines7To22();
  std::unique_ptr<platform::RecordFile> file =
      openSearchedArchive(archive_record::kSurnameArchive);
  if (!file) return;
  int r = archive_files::findBySurnamePrefix(*file, searched);
  // No message here, unlike the card search: confirmAnswer is still "-" and the manual form opens.
  if (r == 0) return;

  // Browse from the record found; N shows the next record, whatever its
  // surname, up to the end of the file.
  while (true) {
    screen.clearLines8To18Sub();
    std::string record = file->read(r);
    // Each record shown replaces the form's values, so when browsing stops they hold the player
    // last seen on the screen.
    takeArchiveFields(record);
    showSurnameMatch();
    screen_input::editFieldWith(
        screen, {1120, 1, 2, "[S] CONFERMA [N] SCORRE ", "N", "", 0});
    // Esc becomes "-", which ends the browsing and skips the confirmation below.
    confirmAnswer =
        screen.editor.escFlag() == -1 ? "-" : screen.editor.resultText();
    screen.clearLines20To22();
    if (!answersNo(confirmAnswer)) break;
    ++r;
    // The last record itself may be shown. In an archive of 4 records, N on record 3 shows record
    // 4, and N there makes r 5 and ends the search.
    if (r > file->recordCount()) {
      // Past the last member: nothing more to show, as if not found.
      confirmAnswer = "-";
      break;
    }
  }

  screen.clearLines8To18Sub();
  // This "S" only picks the player. askArchiveChoice then overwrites confirmAnswer with the
  // decision that enterPlayers acts on.
  if (isYes(confirmAnswer)) {
    // Wipes the heading and the match line, because the player form starts on row 9.
    for (int row = 7; row <= 9; ++row)
      screen.printAt(row, 2, platform::spaces(78));
    showRecordToEnter();
    showPlayersEnteredCount();
    showPlayerForm();
    askArchiveChoice();
    if (isYes(confirmAnswer)) {
      formValues[9] = " " + formValues[9];
    } else if (answersNo(confirmAnswer)) {
      correctPlayerForm();
    }
  }
}

void Borventa::showSurnameMatch() {
  screen.printAt(
      7, 2,
      " COGNOME       NOME               CIRCOLO               TESS. "
      "  ELO  CATEGORIA",
      10);
  screen.printAt(8, 2, std::string(78, '='), 12);
  screen.printAt(9, 2, formValues[6], 11);
  screen.printAt(9, 15, formValues[7], 12);
  screen.printAt(9, 28, formValues[8], 13);
  screen.printAt(9, 57, formValues[9], 10);
  screen.printAt(9, 66, formValues[10], 14);
  // The category code has a single column here: the short code follows at column 75 and would
  // overwrite a longer one.
  screen.printAt(9, 74, formValues[11], 15);
  screen.printAt(9, 75, formValues[12], 15);
  showLastPlayerEntered();
  screen.printAt(21, 4,
                 "BATTUTO IL COGNOME,IL PROGRAMMA PRENDE IL PRIMO COGNOME DEL "
                 "GIOCATORE",
                 15);
  screen.printAt(22, 4,
                 "SE IL COGNOME NON CORRISPONDE AL NOME CON INVIO CERCARE IL "
                 "PROSSIMO",
                 10);
}

void Borventa::showArchivePlayer(const std::string& record) {
  // The fields must be taken before the form is drawn, and the count panel must come before the
  // form because it sets formValues[13].
  takeArchiveFields(record);
  screen.clearLines20To22();
  showPlayersEnteredCount();
  showPlayerForm();
  askArchiveChoice();
}

void Borventa::askArchiveChoice() {
  platform::Console& con = platform.console;
  screen.printAt(21, 6, "[S]", 14, 8);
  screen.setColours(10);
  con.print(" CONFERMA DATI -");
  screen.setColours(11);
  con.print(" [N]");
  screen.setColours(12);
  con.print(" CORREGGE DATI -");
  screen.setColours(13);
  con.print(" [A]");
  screen.setColours(15);
  con.print(" ALTRO NUMERO o NOMINATIVO");
  screen.printAt(22, 35, "* S * N * A *", 10, 14);
  con.locate(22, 41);
  confirmAnswer = "-";
  while (true) {
    screen.waitKey();
    // Special keys that arrive as longer strings are ignored, and the length test also keeps [0]
    // off an empty key. The wait goes on until S, N or A in either case.
    if (screen.lastKey().size() == 1 &&
        std::string_view("SsNnAa").find(screen.lastKey()[0]) !=
            std::string_view::npos)
      break;
  }
  confirmAnswer = screen.lastKey();
  screen.setColours(10, 8);
  // A category code outside 0 to 6 cannot go into the tournament as it
  // stands: the data are corrected first.
  if (isYes(confirmAnswer) && !validArchiveCode(formValues[11])) {
    screen.prompts.showErrorLine(
        "* CODICE CATEGORIA NON VALIDO: CORREGGERE I DATI !!! *");
    // A code that starts with a digit stays in the field to be seen and corrected; other text is
    // emptied. So "8" remains, while a blank becomes "".
    if (formValues[11].empty() || formValues[11][0] < '0' ||
        formValues[11][0] > '9')
      formValues[11] = "";
    // Turning the yes into "N" sends both callers to correctPlayerForm instead of letting the
    // record be stored.
    confirmAnswer = "N";
  }
}

void Borventa::correctPlayerForm() {
  readFormHeader(6);
  // Each pass redraws the form from formValues and edits it prefilled, so an "N" at the
  // confirmation returns to the values as last typed, not to those of the archive.
  do {
    screen.clearLines20To22();
    showPlayersEnteredCount();
    showPlayerForm();
    runFormPrefilled();
    if (screen.editor.escFlag() == -1) {
      // Back in enterPlayers this "-" opens the manual form for the same record.
      confirmAnswer = "-";
      break;
    }
    if (!askFormConfirmation("Confermi (S/N) ", 2030)) break;
  } while (confirmAnswer != "-" && answersNo(confirmAnswer));
}

}  // namespace setup
