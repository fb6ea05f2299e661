// The category tournaments of the set-up program: the players entered are
// sorted by their category code into the work file "sortctg" + code, two
// consecutive categories with few players may be joined into one tournament,
// and each tournament (group slots 1 to 6, slot 6 taking the ESORDIENTI) is
// built with its round 1. Main-menu item 2, "ELABORAZIONE CATEGORIE".
//
// Work file "sortctg" + TournamentCode, record length 6 (CategorySortRecord):
//   1-3  a "NOMI" record number or a count, right-justified
//   4    a category code or slot number, one digit
//   5-6  CR LF
// With N players entered (record 1 of "NOMI"):
//   1 .. N        the players' record numbers with their category code: the
//                 players of code 1 in entry order, then code 2, ... code 6,
//                 then the players of code 0
//   N+1 .. N+6    record N + k: the number of players of code k, digit k
//   N+7 .. N+12   record N + 6 + k: the player count of slot k once the
//                 tournaments are confirmed; before that the composite
//                 entries as typed (left-justified, first character in 4)
//   up to 200     blank: three blanks, one blank, CR LF
// Every sort deletes the file and writes it anew, 200 blank records first.
//
// The sort is made again before the composition and before the lists, so a
// player added, changed or deleted since the last sort is never left out or
// put in the wrong group. Each tournament takes its players from the rows of
// its own categories, whatever the order in which the composite entries were
// typed.
#ifndef SORVENTI_SETUP_CATEGORY_TOURNAMENTS_H_
#define SORVENTI_SETUP_CATEGORY_TOURNAMENTS_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tournament_files/tournament_files.h"

namespace setup {

class Borventa;

inline constexpr std::string_view kCategorySortPrefix = "sortctg";
inline constexpr int kCategorySortRecordLength = 6;
inline constexpr int kCategorySortNumberOffset = 0;  // positions 1-3
inline constexpr int kCategorySortNumberWidth = 3;
inline constexpr int kCategorySortDigitOffset = 3;  // position 4
inline constexpr int kCategorySortBlankRecords = 200;
// Category codes 1 to 6 and tournaments in slots 1 to 6.
inline constexpr int kCategoryTournaments = 6;
// The composite form's five entries (form fields 14 to 18).
inline constexpr int kCompositeEntries = 5;
inline constexpr int kFirstCompositeField = 14;

// The back-up copy (menu item 4) of the open tournament: every file a
// restore needs ("NOMI", "DATI" and "ARBITRI" + code, and the two files of
// each built group), each copied to its own name followed by ".sic"
// ("TNAZI.MT" to "TNAZI.MT.sic"). A copy of another tournament has other
// names and is never touched.
inline constexpr std::string_view kBackUpEnding = ".sic";
// The files of tournament `code` that exist, in the order they are copied
// (the groups those `tournament`'s slot records say are built).
std::vector<std::string> tournamentBackUpNames(
    const platform::WorkDir& dir,
    const tournament_files::TournamentFiles& tournament, std::string_view code);
// `name` + ".sic".
std::string backUpFileName(std::string_view name);

// "sortctg" + the tournament code (without its trailing blank).
std::string categorySortFileName(std::string_view tournamentCode);
// A CategorySortRecord: `number` right-justified in 3, the digit, CR LF.
std::string categorySortRecord(int number, int digit);
// The blank CategorySortRecord.
std::string blankCategorySortRecord();

// The categories each tournament takes, index = slot 1..6 (0 unused): a set
// of category codes 1..6 as bits (bit k = code k).
using SlotCategories = std::array<unsigned, kCategoryTournaments + 1>;
// Each slot k takes its own category k.
SlotCategories singleCategories();
// The composition after the five typed entries, starting from the one in
// hand: an entry "ab" gives slot a the categories of slots a and b in hand
// ("12" joins CANDIDATI to MAESTRI, "3 " keeps NAZIONALI alone); a first
// digit 0 (or blank) makes no tournament, a digit 7 to 9 names none; a later
// entry with the same first digit replaces an earlier one; a slot named by no
// entry takes nothing.
SlotCategories applyCompositeEntries(
    const SlotCategories& inHand,
    const std::array<std::string, kCompositeEntries>& entries);
// The player count of each slot: the sum of the counts of its categories.
std::array<int, kCategoryTournaments + 1> slotCounts(
    const SlotCategories& slots,
    const std::array<int, kCategoryTournaments + 1>& codeCounts);

// The sort of the players by category: "sortctg" + code rebuilt, and
// Borventa::categoryCounts 1..6 set to the players of each code. Declared
// also in borventa.h, where the data menu calls it.
void sortByCategory(Borventa& borventa);

}  // namespace setup

#endif  // SORVENTI_SETUP_CATEGORY_TOURNAMENTS_H_
