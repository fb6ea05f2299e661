// Layout of the hand-off file "APPOGGIO" (no extension), record length 92.
//
// Every record is two fields: positions 1-90 and 91-92.
//
//   record 25  CurrentTournamentRecord, written only by the set-up program:
//     1-4    the TournamentCode of the open tournament, left-justified
//            (".AB1", ".AB "); four blanks: no tournament open
//     5-90   blanks
//     91-92  read by no program (kept as they stood when the record is
//            rewritten; blanks in a new record)
//   record 1   HandOffRecord, written by the round program just before it runs
//              a pairing program:
//     1-2    record number of the group's CategoryRecord in "DATI" + code
//            (2 to 12), right-justified with blanks
//     3-5    the round just closed, right-justified with blanks
//     6-90   blanks
//     91-92  as the record held them (CR LF where a pairing program wrote it)
//   records 1-24  the pairing programs' work area: the score groups of the
//                 round just paired, overwritten on every run.
//     record s + 1, for every score s from the lowest to the highest score
//     of the group (points, 2 per win, 1 per draw), s from 0 to 23:
//       1-90   the ids of the players with score s, each right-justified in
//              3 (" 12"), in candidate-list order, directly followed by "<";
//              a score without players holds "<" alone; the rest blank. At
//              most 29 ids fit (87 characters and the "<"): further ids of
//              the same score are not written (the engine keeps its groups
//              in memory and never reads them back).
//       91-92  CR LF
//     every other record of 1 to 24 (and every record when the round was
//     not paired): 90 blanks, CR LF.
//   Record 1 is thus both the round program's hand-off and the first score
//   group: a pairing run overwrites it. Record 25 is never touched by a
//   pairing run, whatever the scores: a score above 23 has no record.
//
// A file never written reads as NULs: record 25 of a new "APPOGGIO" is not a
// valid code and so means that no tournament is open.
#ifndef SORVENTI_TOURNAMENT_FILES_APPOGGIO_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_APPOGGIO_FORMAT_H_

#include <string>
#include <string_view>

namespace tournament_files {

inline constexpr std::string_view kAppoggioName = "APPOGGIO";
inline constexpr int kAppoggioRecordLength = 92;
inline constexpr int kAppoggioField1Width = 90;   // positions 1-90
inline constexpr int kAppoggioField2Offset = 90;  // positions 91-92
inline constexpr int kAppoggioField2Width = 2;

inline constexpr int kCurrentTournamentRecord = 25;
inline constexpr int kHandOffRecord = 1;
inline constexpr int kFirstWorkRecord = 1;  // pairing engines' work area
inline constexpr int kLastWorkRecord = 24;

// CurrentTournamentRecord fields (0-based offsets).
inline constexpr int kCurrentCodeOffset = 0;
inline constexpr int kCurrentCodeWidth = 4;

// Score groups in records 1 to 24.
inline constexpr int kScoreGroupRecords = 24;    // records 1 to 24
inline constexpr int kScoreGroupTextWidth = 90;  // positions 1-90
inline constexpr int kScoreGroupIdWidth = 3;
inline constexpr int kScoreGroupMaxIds = 29;  // 87 characters and "<"
inline constexpr char kScoreGroupEnd = '<';

// HandOffRecord fields (0-based offsets).
inline constexpr int kHandOffGroupOffset = 0;
inline constexpr int kHandOffGroupWidth = 2;
inline constexpr int kHandOffRoundOffset = 2;
inline constexpr int kHandOffRoundWidth = 3;

// Record 25 for `code` (left-justified in 4, blanks to 90), with positions
// 91-92 taken from `old_record` when it is a whole record, blanks otherwise.
std::string buildCurrentTournamentRecord(std::string_view code,
                                         std::string_view old_record = {});
// Record 25 of a closed tournament: four blanks in positions 1-4.
inline std::string buildClosedTournamentRecord(
    std::string_view old_record = {}) {
  return buildCurrentTournamentRecord("    ", old_record);
}
// The first 4 characters of record 25 as stored (NULs included).
std::string currentTournamentCode(std::string_view record);

struct HandOffRecord {
  std::string groupRecord;  // 2 characters, as stored
  std::string round;        // 3 characters, as stored
};
// Record 1 for the group record number and the round just closed, with
// positions 91-92 taken from `old_record` when it is a whole record.
std::string buildHandOffRecord(int group_record, int round,
                               std::string_view old_record = {});
HandOffRecord splitHandOffRecord(std::string_view record);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_APPOGGIO_FORMAT_H_
