// The name-sort work file "sortnom" + code and the alphabetical order of the
// player lists, shared by the set-up and the corrections programs.
//
// "sortnom" + the tournament code (without its trailing blank) is a work
// file of 200 records of 5 bytes:
//   bytes 1-3  three blanks
//   bytes 4-5  CR LF
// Every alphabetical list makes it anew in this blank form; the order itself
// is kept in memory (NameSortEntry) and never read back from the file.
//
// The alphabetical order is the arbiter's old exchange sort, byte by byte in
// code page 437 (the blank before digits, digits before capitals, capitals
// before lower-case and accented letters).
#ifndef SORVENTI_TOURNAMENT_FILES_NAME_SORT_H_
#define SORVENTI_TOURNAMENT_FILES_NAME_SORT_H_

#include <string>
#include <string_view>
#include <vector>

namespace tournament_files {

inline constexpr std::string_view kNameSortPrefix = "sortnom";
inline constexpr int kNameSortRecords = 200;
inline constexpr std::string_view kBlankNameSortRecord = "   \r\n";

// One row of the sort tables: the player's record number in "NOMI" + code
// and its key (surname 13 + first name 13, or club 25, as stored).
struct NameSortEntry {
  int record = 0;
  std::string key;
};

// True when `a` sorts before `b`: byte by byte by code page value, a text
// that is the beginning of the other first.
bool keyBefore(std::string_view a, std::string_view b);
// The exchange sort: for i = 1 to n-1, for j = i+1 to n, entries i and j
// change places when key j is strictly less than key i. Equal keys end in
// the order this procedure gives them.
void exchangeSort(std::vector<NameSortEntry>& entries);

// "sortnom" + the tournament code (without trailing blanks). The caller
// checks the code first (isValidTournamentCode).
std::string nameSortFileName(std::string_view tournamentCode);
// The whole blank work file: 200 records of 3 blanks and CR LF.
std::string blankNameSortFile();

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_NAME_SORT_H_
