// DUDOZODI's members: the insertion of new members at the end of the work
// copy, the search by card number or surname, the member form and the
// record screens around it.
#include <algorithm>

#include "archive/dudozodi.h"
#include "platform/text.h"

namespace archive {

namespace archive_record = tournament_files::archive_record;

using platform::cp437;

namespace {

// The member form, in the order the form walks it.
constexpr screen_input::FormLine kMemberForm[] = {
    {6, 1103, 13, 7, "COGNOME DEL TESSERATO__:", "", ""},
    {7, 1203, 13, 7, "NOME DEL TESSERATO_____:", "", ""},
    {8, 1303, 26, 3, "PROVENIENZA ___________:", "", ""},
    {9, 1403, -4, 6, "NUMERO DI TESSERA _____:", "", "0,9999"},
    {10, 1503, -4, 6, "PUNTEGGIO ELO TARVEN___:", "", "0,9999"},
    {11, 1603, -1, 3, "CODICE CATEGORIA_______:", "", "0,6"},
    {12, 1703, 4, 5, "CATEGORIA _____________:", "", ""},
};
// The width each field's blank value takes, fields 6 to 12.
constexpr int kDisplayWidths[] = {13, 13, 26, 4, 4, 1, 4};

// A value of underscores is a field's blank value: it shows as an empty
// field and reads back as empty.
std::string editorValue(const std::string& value) {
  if (!value.empty() && value.find_first_not_of('_') == std::string::npos)
    return "";
  return value;
}

// A damaged record may hold NULs: they are taken as blanks, so that nothing
// but text reaches the screen, the printer or the record written back.
std::string cleaned(std::string text) {
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

}  // namespace

void Dudozodi::initFormDefinitions() {
  screen_input::loadFormLines(kMemberForm, fieldDefinitions);
  for (int k = kFirstMemberField; k <= kLastMemberField; ++k)
    displayWidths[k] = kDisplayWidths[k - kFirstMemberField];
}

void Dudozodi::initFormValues() {
  if (modifyMode) return;
  for (int k = firstField; k <= lastField; ++k)
    formValues[k] = std::string(static_cast<size_t>(displayWidths[k]), '_');
}

void Dudozodi::recordToWorkFields(std::string_view record) {
  archive_files::ArchiveWorkFields f =
      archive_files::recordToWorkFields(record);
  formValues[6] = cleaned(f.surname);
  formValues[7] = cleaned(f.name);
  formValues[8] = cleaned(f.club);
  formValues[9] = cleaned(f.card);
  formValues[10] = cleaned(f.rating);
  formValues[11] = cleaned(f.code);
  formValues[12] = cleaned(f.shortCode);
}

void Dudozodi::lineToWorkFields(std::string_view line) {
  // A line of the surname copy has the record's layout.
  recordToWorkFields(line);
}

std::string Dudozodi::workFieldsToRecord() const {
  archive_files::ArchiveWorkFields f;
  f.surname = editorValue(formValues[6]);
  f.name = editorValue(formValues[7]);
  f.club = editorValue(formValues[8]);
  f.card = editorValue(formValues[9]);
  f.rating = editorValue(formValues[10]);
  f.code = editorValue(formValues[11]);
  f.shortCode = editorValue(formValues[12]);
  return archive_files::workFieldsToRecord(f);
}

void Dudozodi::runForm() {
  auto offered = [&](int k) {
    // A field offers its default on a fresh form, the value it holds when
    // the arbiter came back with the arrows, asked to change the form, or
    // edits a member; the short code always follows the category code.
    std::string value = fieldDefinitions[k].defaultValue;
    if (screen_input::answersNo(confirmAnswer) ||
        screen.editor.moveDirection() != 0 || modifyMode || offerValuesInHand)
      value = formValues[k];
    if (k == 12) {
      int code = platform::intOf(formValues[11]);
      value = std::string(archive_files::shortCodeFor(code));
    }
    return editorValue(value);
  };
  screen_input::walkForm(screen, fieldDefinitions, firstField, lastField,
                         offered, formValues);
}

bool Dudozodi::runConfirmedMemberForm(const std::function<void()>& show) {
  return screen_input::runConfirmedForm(screen, "Confermi (S/N) ", 2020,
                                        confirmAnswer, [&] {
                                          show();
                                          runForm();
                                        });
}

// --- Insertion ---------------------------------------------------------------

void Dudozodi::insertNewPlayers() {
  screen.clearLines7To22();
  platform.console.color(15);
  screen.prompts.showCentredMessage(
      "Ins. DATI GENERALI dei GIOCATORI :    [ESC] = FINE", 22);
  platform.console.color(7);

  // Without the work copy no member can be kept: the form is not offered
  // as if it could.
  if (!workCopyOpen("INSERIMENTO NON POSSIBILE")) return;
  // A member written while the end marker is not on the disk would stand
  // over a member, or past a marker hiding the ones after it: the marker is
  // tried once more, and without it nothing is inserted (the trap has shown
  // the disk's message).
  if (!endMarkOnDisk) {
    endMarkOnDisk =
        writeArchiveRecord(memberCount + 1, archive_files::endMarkerRecord());
    if (!endMarkOnDisk) return;
  }

  int n = lastRecordNumber + 1;
  int written = 0;
  bool again = false;  // the member in hand is offered again
  while (written < kInsertionRun) {
    if (!again) initFormValues();
    screen.clearLines8To18Sub();
    recordInHand = n;
    offerValuesInHand = again;
    const bool entered = enterNewPlayer(n);
    offerValuesInHand = false;
    again = false;
    if (!entered) break;
    // A surname of blanks only is no member: the next one takes the same
    // record.
    if (platform::trim(editorValue(formValues[6])).empty()) continue;
    // A member refused here, or one the work copy did not take, comes back
    // in the form as typed, under the same number.
    if (!acceptCard(0, "INSERIRE") || !writeMember(n, workFieldsToRecord())) {
      again = true;
      continue;
    }
    lastRecordNumber = n;
    ++n;
    ++written;
  }

  if (lastRecordNumber > memberCount) {
    endMarkOnDisk = writeArchiveRecord(lastRecordNumber + 1,
                                       archive_files::endMarkerRecord());
    memberCount = lastRecordNumber;
    closeAllFiles();
    // The surname copy is taken again from its source, as the surname
    // order does.
    if (const auto outcome = copyThroughTrap(archive_record::kSurnameSource,
                                             archive_record::kSurnameWorkCopy))
      reportCopy(*outcome, archive_record::kSurnameSource,
                 archive_record::kSurnameWorkCopy);
    openPlayerArchive();
  }
}

bool Dudozodi::acceptCard(int ownRecord, std::string_view action) {
  const int card = platform::intOf(editorValue(formValues[9]));
  if (card <= 0) {
    // A member without a card can never be found by it.
    screen.prompts.showErrorLine(
        "* N.TESSERA 0 NON AMMESSO !!! (correggere) *");
    return false;
  }
  // Stored as every card reader reads it: a typed leading zero ("0120")
  // never stands beside the same card without it.
  formValues[9] = countText(card, archive_record::kWorkCardWidth);
  const int existing = findMemberByCard(card, ownRecord);
  if (existing == 0) return true;
  // A second member with this card could never be found or edited: the
  // arbiter sees whose card it is and decides.
  archive_files::ArchiveWorkFields f =
      archive_files::recordToWorkFields(readArchiveRecord(existing));
  const std::string question =
      "TESSERA " + archive_files::cardText(readArchiveRecord(existing)) +
      " GIA' DI " + platform::trim(cleaned(f.surname)) + " " +
      platform::trim(cleaned(f.name)) + " - " + std::string(action);
  platform.console.color(14);
  screen.prompts.askYesNo(question);
  return screen.prompts.yesAnswer() == -1;
}

bool Dudozodi::enterNewPlayer(int n) {
  showEntryHeader(n);
  // A member offered again shows every value it holds, not only the field
  // being edited.
  return runConfirmedMemberForm([this] {
    if (offerValuesInHand) showFieldValues();
  });
}

// --- Search and edit ---------------------------------------------------------

void Dudozodi::searchPlayersMenu() {
  // Without the work copy no member can be found or corrected.
  if (!workCopyOpen("MODIFICHE NON POSSIBILI")) return;
  // The search menu comes back after each card or surname search is left;
  // only 0 goes back to the main menu.
  while (searchPlayersOnce()) {
  }
  modifyMode = false;
}

bool Dudozodi::searchPlayersOnce() {
  screen.clearLines7To22();
  modifyMode = true;
  screen.printAt(22, 7, " * [0] = TORNA AL MENU'", 15);
  put("* [1] = PER TESSERA ", 14);
  put(" * [2] = PER COGNOME. *", 11);
  screen_input::editFieldWith(
      screen, {2125, -1, 6, "Sistema di ricerca: [0]=Al MENU ", "0", "0,2", 0});
  // The choice counts as typed, also when Esc left the field.
  const int choice = platform::intOf(screen.editor.resultText());
  if (choice == 1) {
    while (true) {
      screen.clearLines7To22();
      screen_input::editFieldWith(
          screen, {803, -4, 6, "Numero di tessera ...: ", "", "0,9999", 0});
      screen.printAt(8, 2, blanks78);
      const int card = platform::intOf(screen.editor.resultText());
      if (screen.editor.escFlag() == -1 || card == 0) break;
      findPlayerByCard(card);
    }
  } else if (choice == 2) {
    while (true) {
      screen.clearLines7To22();
      screen_input::editFieldWith(
          screen, {803, 13, 7, "Cognome del tesserato__:", "", "", 0});
      screen.printAt(8, 2, blanks78);
      if (screen.editor.escFlag() == -1 || screen.editor.resultText().empty())
        break;
      findPlayerBySurname(platform::trimRight(screen.editor.resultText()));
    }
  }
  return choice == 1 || choice == 2;
}

int Dudozodi::findMemberByCard(int card, int except) {
  // The members of the work copy, from the first to the last.
  for (int r = 1; r <= lastRecordNumber; ++r) {
    if (r != except && archive_files::cardNumber(readArchiveRecord(r)) == card)
      return r;
  }
  return 0;
}

void Dudozodi::findPlayerByCard(int card) {
  if (int r = findMemberByCard(card); r > 0) {
    editPlayerRecord(r);
    return;
  }
  screen.prompts.showErrorLine(" N.Tessera NON TROVATO !!!! ");
}

void Dudozodi::editPlayerRecord(int r) {
  recordInHand = r;
  recordToWorkFields(readArchiveRecord(r));
  showEntryHeader(r);
  auto show = [&] {
    showRecordLine();
    showCategoryTotals();
    showFormWithValues();
  };
  // A correction refused by the card's checks (as an insertion's) or not
  // taken by the work copy comes back in the form, as typed, until it is
  // written or left with Esc.
  bool confirmed = runConfirmedMemberForm(show);
  while (confirmed && (!acceptCard(r, "MODIFICARE") ||
                       !writeMember(r, workFieldsToRecord())))
    confirmed = runConfirmedMemberForm(show);
}

void Dudozodi::findPlayerBySurname(const std::string& surname) {
  screen.clearLines7To22();
  if (!file8_) {
    // A missing surname copy finds nothing and is not created.
    trap([&] {
      file8_ = archive_files::openArchiveToSearch(
          platform.files, archive_record::kSurnameWorkCopy);
    });
    // Said as every missing copy is, not left to look like no match.
    if (!file8_ && !platform.files.exists(archive_record::kSurnameWorkCopy)) {
      screen.prompts.showErrorLine(
          archive_files::missingFileText(archive_record::kSurnameWorkCopy,
                                         "RICERCA PER COGNOME NON POSSIBILE"));
    }
  }
  // The surname copy is searched to its end. Blanks typed alone begin
  // every surname: the browsing starts at the first record.
  foundRecord = 0;
  if (file8_ && surname.empty()) {
    foundRecord = file8_->recordCount() > 0 ? 1 : 0;
  } else if (file8_) {
    foundRecord = archive_files::findBySurnamePrefix(*file8_, surname);
  }
  if (foundRecord > 0) {
    const int records = file8_->recordCount();
    int r = foundRecord;
    std::string answer;
    while (true) {
      screen.clearLines8To18Sub();
      lineToWorkFields(readSurnameRecord(r));
      showRecordLine();
      screen.clearLines20To22();
      screen_input::editFieldWith(
          screen, {1120, 1, 2, "[S] CONFERMA [N] SCORRE ", "N", "", 0});
      screen.clearLines20To22();
      answer = screen.editor.escFlag() == -1 ? "-" : screen.editor.resultText();
      if (answer != "N" && answer != "n") break;
      // Browsing stops at the end of the file.
      if (++r > records) {
        answer = "-";
        break;
      }
    }
    screen.clearLines8To18Sub();
    showCategoryTotals();
    if (answer == "S" || answer == "s")
      findPlayerByCard(platform::intOf(formValues[9]));
  }
  screen.showBanner();
}

// --- Screens -----------------------------------------------------------------

void Dudozodi::showEntryHeader(int n) {
  if (!modifyMode) {
    screen.printAt(8, 48, cp437("IMMETTERE IL GIOCATORE N°"), 15);
    put(countText(n, 5), 14);
  }
  showCategoryLegend();
  if (!modifyMode) {
    archive_files::ArchiveWorkFields last =
        archive_files::recordToWorkFields(readArchiveRecord(n - 1));
    showCategoryTotals();
    screen.printAt(5, 43, "INSERIMENTO NUOVO GIOCATORE         ", 12);
    screen.printAt(18, 4, "ULTIMO TESSERATO IMMESSO :", 12);
    auto putCleaned = [&](const std::string& text, int colour) {
      put(cleaned(text), colour);
    };
    putCleaned(last.surname, 15);
    putCleaned(last.name, 13);
    putCleaned("  " + last.card + " ", 14);
    putCleaned(last.code + " ", 10);
    putCleaned(last.shortCode, 12);
  }
}

// The legend and the counts stand two columns left of where the old screens
// had them, and the counts take six columns: every count up to 999,999 stays
// inside the frame.
void Dudozodi::showCategoryLegend() {
  screen.printAt(9, 56, "CATEGORIE", 10);
  put(cp437(" GIOCATORI N°"), 12);
  static constexpr std::string_view kLegend[] = {
      "[1] = MAESTRI",   "[2] = CANDIDATI",   "[3] = NAZIONALI",
      "[4] = REGIONALI", "[5] = PROVINCIALI", "[6] = ESORDIENTI"};
  static constexpr int kColours[] = {11, 12, 13, 14, 15, 10};
  for (int i = 0; i < 6; ++i)
    screen.printAt(10 + i, 56, kLegend[i], kColours[i]);
}

void Dudozodi::showCategoryTotals() {
  static constexpr int kColours[] = {11, 12, 13, 14, 15, 10};
  constexpr int kWidth = 6;
  constexpr int kColumn = 80 - kWidth;
  for (int code = 1; code <= 6; ++code) {
    std::string text = countText(categoryCounts[code], kWidth);
    if (code == 6 && categoryCounts[code] == 0) text = platform::spaces(kWidth);
    screen.printAt(9 + code, kColumn, text, kColours[code - 1]);
  }
  screen.printAt(16, kColumn, platform::repeatChar('_', kWidth), 12);
  screen.printAt(17, kColumn, countText(categoryTotal, kWidth), 15);
  screen.printAt(17, 56, "TOTALE GIOCATORI", 14);
}

void Dudozodi::showRecordLine() {
  for (int row = 7; row <= 9; ++row) screen.printAt(row, 2, blanks78);
  screen.printAt(7, 2,
                 " COGNOME       NOME               CIRCOLO              "
                 "TESS.  ELO    CATEGORIA",
                 10);
  screen.printAt(8, 2, rule78, 12);
  screen.printAt(9, 1, cp437("║ "), 12);
  put(formValues[6], 13);
  put(formValues[7], 15);
  put(formValues[8] + "  ", 12);
  put(formValues[9] + "    ", 10);
  put(formValues[10] + "   ", 15);
  put(formValues[11] + " ", 10);
  put(formValues[12], 14);
  platform.console.color(12);
}

void Dudozodi::showFormWithValues() {
  showRecordLine();
  showFieldValues();
}

void Dudozodi::showFieldValues() {
  static constexpr int kColours[] = {10, 11, 12, 13, 14, 15};
  for (int k = 6; k <= 11; ++k) {
    screen.printAt(5 + k, 3, fieldDefinitions[k].prompt + formValues[k],
                   kColours[k - 6]);
  }
  screen.printAt(17, 3, "CATEGORIA _____________:" + formValues[12], 10);
}

}  // namespace archive
