// The set-up program's forms: tables of field lines walked with Enter and the
// arrows, and the confirmation asked around them.
#include <algorithm>

#include "platform/text.h"
#include "setup/borventa.h"
#include "tournament_files/record_text.h"

namespace setup {

namespace {

// The form tables, each in the order its form walks it.
constexpr screen_input::FormLine kFieldLines[] = {
    // The tournament form.
    {1, 915, 26, 3, "IMMETTI NOME del TORNEO ", "", ""},
    {2, 1115, 26, 3, "IMMETTI la CITTA' ", "", ""},
    {3, 1315, 8, 8, "IMMETTI la DATA TORNEO ", "", ""},
    // The player form.
    {6, 903, 13, 3, "COGNOME DEL GIOCATORE :", "", ""},
    {7, 1003, 13, 3, "NOME DEL GIOCATORE    :", "", ""},
    {8, 1103, 26, 3, "PROVENIENZA           :", "", ""},
    {9, 1203, -5, 6, "NUMERO DI TESSERA     :", "", "0,9999"},
    {10, 1303, -4, 6, "PUNTEGGIO ELO TARVEN  :", "", "0,9999"},
    {11, 1403, -1, 3, "CODICE CATEGORIA      :", "", "0,6"},
    {12, 1503, 4, 5, "CATEGORIA             :", "", ""},
    {13, 1603, -3, 6, "N° GIOCATORE IMMESSO  :", "", "1,999"},
    // The composite-tournament form (no header line).
    {14, 1110, -2, 6, "Immetti Cod.CTG del Torneo n.1 ", "1 ", ""},
    {15, 1210, -2, 6, "Immetti Cod.CTG del Torneo n.2 ", "0 ", ""},
    {16, 1310, -2, 6, "Immetti Cod.CTG del Torneo n.3 ", "0 ", ""},
    {17, 1410, -2, 6, "Immetti Cod.CTG del Torneo n.4 ", "0 ", ""},
    {18, 1510, -2, 6, "Immetti Cod.CTG del Torneo n.5 ", "0 ", ""},
};

// The header lines: first field, last field, the display widths.
struct FormHeader {
  // Field numbers run on across all the forms, so first and last mark one form's stretch of
  // kFieldLines, while widths counts from zero: in the player form widths[0] belongs to field 6.
  int first;
  int last;
  int widths[8];
};
constexpr FormHeader kTournamentHeader = {1, 3, {26, 26, 8}};
// Fields 6 to 13 fill all eight places of widths; a further field in this form needs a larger
// array.
constexpr FormHeader kPlayerHeader = {6, 13, {13, 13, 25, 5, 4, 1, 4, 3}};

}  // namespace

std::string Borventa::editorValue(const std::string& value) {
  // A value of underscores is the blank value of a field: it shows as an
  // empty field and reads back as empty.
  if (!value.empty() && value.find_first_not_of('_') == std::string::npos)
    return "";
  // Only a value made wholly of underscores counts as blank: "____" becomes "", while "AB__" comes
  // back unchanged.
  return value;
}

// The blank marks are dropped before fitting, so a field the arbiter never reached does not carry
// its underscores into the record.
std::string Borventa::recordValue(const std::string& value, int width) {
  return tournament_files::fitted(editorValue(value), width);
}

// Copies form fields 6 to 12 into their places in an entry record. Field 13, the entry number, is
// not written here.
void Borventa::putPlayerFormFields(std::string& record) const {
  namespace tf = tournament_files;
  tf::putField(record, tf::kEntrySurnameOffset,
               recordValue(formValues[6], tf::kEntrySurnameWidth));
  tf::putField(record, tf::kEntryFirstNameOffset,
               recordValue(formValues[7], tf::kEntryFirstNameWidth));
  tf::putField(record, tf::kEntryClubOffset,
               recordValue(formValues[8], tf::kEntryClubWidth));
  tf::putField(record, tf::kEntryCardOffset,
               recordValue(formValues[9], tf::kEntryCardWidth));
  tf::putField(record, tf::kEntryRatingOffset,
               recordValue(formValues[10], tf::kEntryRatingWidth));
  tf::putField(record, tf::kEntryCategoryCodeOffset,
               recordValue(formValues[11], tf::kEntryCategoryCodeWidth));
  tf::putField(record, tf::kEntryShortCodeOffset,
               recordValue(formValues[12], 4));
}

// formDefault and walkForm look fields up in fieldDefinitions by number, so this has to run before
// a form is walked.
void Borventa::initFormDefinitions() {
  screen_input::loadFormLines(kFieldLines, fieldDefinitions);
}

// 1 selects the tournament form and any other number the player form. The range set here drives
// initFormValues and walkForm, so it must come before both.
void Borventa::readFormHeader(int first) {
  const FormHeader& h = first == 1 ? kTournamentHeader : kPlayerHeader;
  firstField = h.first;
  lastField = h.last;
  for (int k = h.first; k <= h.last; ++k)
    displayWidths[k] = h.widths[k - h.first];
}

void Borventa::initFormValues() {
  // When an entry is being modified, formValues already holds its data, which the underscores
  // would wipe out.
  if (modifyMode) return;
  for (int k = firstField; k <= lastField; ++k)
    formValues[k] = std::string(static_cast<size_t>(displayWidths[k]), '_');
}

// Gives the text proposed when the walk reaches field k. The later assignments override the
// earlier ones, so their order decides which source wins.
std::string Borventa::formDefault(int k, bool prefilled) {
  const FormFieldDefinition& d = fieldDefinitions[k];
  auto codeOfField11 = [&] {
    // A number outside 0 to kGroupSlots falls back to code 0, which keeps the index inside
    // categoryCodes.
    int n = platform::intOf(formValues[11]);
    if (n < 0 || n > tournament_files::kGroupSlots) n = 0;
    return categoryCodes[n];
  };
  std::string value;
  if (!prefilled) {
    value = d.defaultValue;
    // The date is proposed as eight digits, day, month, year: 1 January 1996 gives "01011996".
    if (k == 3) {
      platform::DateTime now = platform.clock.now();
      value = platform::padLeft(std::to_string(now.day), 2, '0') +
              platform::padLeft(std::to_string(now.month), 2, '0') +
              platform::padLeft(std::to_string(now.year), 4, '0');
    }
    if (k == 13) value = std::to_string(nextEntryRecord);
    // After an N, on a field reached with an arrow, or while modifying, the value held replaces
    // the fresh proposal. Moving Down into an untouched date therefore shows an empty field, not
    // today's date.
    if (screen_input::answersNo(confirmAnswer) ||
        screen.editor.moveDirection() != 0 || modifyMode)
      value = formValues[k];
    // Comes after the held value on purpose: the short code follows field 11 even when the form is
    // walked again.
    if (k == 12) value = codeOfField11();
  } else {
    value = formValues[k];
    // A zero or blank number gives way to the table's default, so a card held as "   0" shows as
    // an empty field.
    if (d.keyClass == 6 && platform::intOf(formValues[k]) == 0)
      value = d.defaultValue;
    if (k == 12) value = codeOfField11();
    // The number held is ignored here: with nextEntryRecord at 3, a held " 99" is proposed as 3.
    if (k == 13) value = std::to_string(nextEntryRecord);
  }
  return editorValue(value);
}

void Borventa::walkForm(bool prefilled) {
  // Each proposal is computed through the callback as its field comes up, so field 12 can depend
  // on what was just typed in field 11.
  screen_input::walkForm(
      screen, fieldDefinitions, firstField, lastField,
      [&](int k) { return formDefault(k, prefilled); }, formValues);
}

void Borventa::runForm() { walkForm(false); }

void Borventa::runFormPrefilled() { walkForm(true); }

// The answer stays in confirmAnswer, where formDefault reads it on the next walk to decide whether
// to propose the typed values again.
bool Borventa::askFormConfirmation(std::string_view prompt, int position) {
  return screen_input::askConfirmationField(screen, prompt, position,
                                            confirmAnswer);
}

void Borventa::runConfirmationLoop(std::string_view prompt,
                                   bool show_player_form, FormEngine engine,
                                   int confirm_position) {
  // An N walks the form again and Esc at the question ends the loop, so callers have to look at
  // confirmAnswer or the Esc flag before using the values.
  screen_input::runConfirmedForm(screen, prompt, confirm_position,
                                 confirmAnswer, [&] {
                                   if (show_player_form) showPlayerForm();
                                   if (engine == FormEngine::kPrefilled) {
                                     runFormPrefilled();
                                   } else {
                                     runForm();
                                   }
                                 });
}

}  // namespace setup
