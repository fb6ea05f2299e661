// The national archive record, shared by every file of the archive family.
//
// Every archive file ("dmgioc.naz", "dmcono.naz", the .lav work copies and
// the .db sources made outside the suite) is a file of 71-byte text records,
// numbered from 1, one member per record, each ending with CR LF so that the
// file also reads as a text file of equal lines:
//
//   bytes  1-14  surname, left-justified, blank-filled (13 edited + 1 blank)
//   bytes 15-28  first name, left-justified (13 edited + 1 blank)
//   bytes 29-55  club or provenance, left-justified (26 edited + 1 blank)
//   bytes 56-60  membership card number: 4 digits right-justified in 56-59,
//                a blank in 60
//   bytes 61-64  rating, digits right-justified with blanks
//   byte  65     category code "0" to "6"
//   bytes 66-69  category short code, left-justified ("MAES", "REGI", ...)
//   bytes 70-71  line end, characters 13 and 10
//
// The archive program edits a record as seven work fields of widths 13, 13,
// 26, 4, 4, 1, 4 taken from bytes 1-13, 15-27, 29-54, 56-59, 61-64, 65 and
// 66-69; writing them back left-justifies each into its record field.
//
// The end marker of the work copy "dmgioc.lav" is a record whose surname
// field is "****" and 10 blanks, every other field blank, the line end
// present; the member count is its record number minus 1.
//
// Offsets below are 0-based byte positions inside the record. The names
// stand in their own namespace, archive_record, as they name the archive
// record alone (the player entry has fields of the same names).
#ifndef SORVENTI_TOURNAMENT_FILES_ARCHIVE_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_ARCHIVE_FORMAT_H_

#include <array>
#include <string_view>

namespace tournament_files::archive_record {

inline constexpr int kRecordLength = 71;  // one member, line end included
inline constexpr int kDataLength = 69;    // the record without its line end

// Record fields (full widths).
inline constexpr int kSurnameOffset = 0;  // bytes 1-14
inline constexpr int kSurnameWidth = 14;
inline constexpr int kFirstNameOffset = 14;  // bytes 15-28
inline constexpr int kFirstNameWidth = 14;
inline constexpr int kClubOffset = 28;  // bytes 29-55
inline constexpr int kClubWidth = 27;
inline constexpr int kCardOffset = 55;  // bytes 56-60
inline constexpr int kCardWidth = 5;
inline constexpr int kRatingOffset = 60;  // bytes 61-64
inline constexpr int kRatingWidth = 4;
inline constexpr int kCategoryCodeOffset = 64;  // byte 65
inline constexpr int kCategoryCodeWidth = 1;
inline constexpr int kShortCodeOffset = 65;  // bytes 66-69
inline constexpr int kShortCodeWidth = 4;
inline constexpr int kLineEndOffset = 69;  // bytes 70-71
inline constexpr int kLineEndWidth = 2;
inline constexpr std::string_view kLineEnd = "\r\n";

// Work fields: the part of each record field that is edited and searched.
// They start where their record fields start.
inline constexpr int kWorkSurnameWidth = 13;   // bytes 1-13
inline constexpr int kWorkNameWidth = 13;      // bytes 15-27
inline constexpr int kWorkClubWidth = 26;      // bytes 29-54
inline constexpr int kWorkCardWidth = 4;       // bytes 56-59: the card number
inline constexpr int kWorkRatingWidth = 4;     // bytes 61-64
inline constexpr int kWorkCodeWidth = 1;       // byte 65
inline constexpr int kWorkShortCodeWidth = 4;  // bytes 66-69

// The surname of the end marker ("****"), and what a surname beginning with
// it means: the end of the members in the work copy.
inline constexpr std::string_view kEndMarkerSurname = "****";
// The end-of-text mark that may follow the last record of a source file.
inline constexpr char kEndOfTextMark = 26;

// Category codes 0 to 9 and the short code that belongs to each. Codes 7 to
// 9 are in the table but cannot be entered (the code field takes 0 to 6).
inline constexpr int kHighestEnteredCode = 6;
inline constexpr std::array<std::string_view, 10> kShortCodes = {
    "----", "MAES", "CAND", "NAZI", "REGI",
    "PROV", "ESOR", "ASSO", "ELIT", "ESPE"};
// List titles of codes 1 to 6 (index 0 and 7-9 have none).
inline constexpr std::array<std::string_view, 7> kCategoryTitles = {
    "",
    "M A E S T R I",
    "C A N D.  M A E S T R I",
    "T E R Z A    N A Z I O N A L E",
    "R E G I O N A L I",
    "P R O V I N C I A L I",
    "E S O R D I E N T I"};

// The files of the family, all in the working directory.
inline constexpr std::string_view kWorkCopy = "dmgioc.lav";        // edited
inline constexpr std::string_view kMasterArchive = "dmgioc.naz";   // by card
inline constexpr std::string_view kSurnameArchive = "dmcono.naz";  // by name
inline constexpr std::string_view kMasterSource = "dmgioc.db";
inline constexpr std::string_view kSurnameSource = "dmcono.db";
inline constexpr std::string_view kCardSource = "dmtess.db";
inline constexpr std::string_view kClubSource = "dmprov.db";
inline constexpr std::string_view kCategorySource = "dmcate.db";
inline constexpr std::string_view kRatingSource = "dmelon.db";
inline constexpr std::string_view kSurnameWorkCopy = "dmcono.lav";
inline constexpr std::string_view kRatingWorkCopy = "dmelon.lav";
inline constexpr std::string_view kCategoryWorkCopy = "dmctgn.lav";
inline constexpr std::string_view kCardWorkCopy = "dmtess.LAV";
inline constexpr std::string_view kClubWorkCopy = "dmcirc.LAV";
inline constexpr std::string_view kCategoryArchive = "dmctgn.NAZ";
inline constexpr std::string_view kClubArchive = "dmcirc.naz";
// What a step that replaces the master or the work copy leaves of the file
// it replaces, in three generations, the newest first: the master before a
// rebuild, a refresh or a ratings return ("dmgioc.bak", then "dmgioc.ba2",
// then "dmgioc.ba3"), the work copy before the master was taken over it
// ("dmgioc.lbk", "dmgioc.lb2", "dmgioc.lb3"). A new backup moves each
// generation one name on and drops the oldest.
using BackupGenerations = std::array<std::string_view, 3>;
inline constexpr BackupGenerations kMasterBackups = {"dmgioc.bak", "dmgioc.ba2",
                                                     "dmgioc.ba3"};
inline constexpr BackupGenerations kWorkCopyBackups = {
    "dmgioc.lbk", "dmgioc.lb2", "dmgioc.lb3"};

// What the work copy knows of its master, kept beside it in "dmgioc.ori":
// one line of four numbers separated by blanks, then CR LF:
//   the size in bytes of "dmgioc.naz" and its checksum (16 hexadecimal
//   digits), as it was when the work copy was last in step with it (taken
//   from it, rebuilt into it, or given the same ratings);
//   the size and checksum of the work copy's members (its records before
//   the end marker) at that moment.
// The checksum is the 64-bit FNV-1a of the bytes. No such file, or a line
// that does not read so, means the work copy's master is not known.
inline constexpr std::string_view kWorkCopyOrigin = "dmgioc.ori";

// The six source files and the archive file each refreshes, in the order of
// the refresh.
struct SourcePair {
  std::string_view source;
  std::string_view target;
};
inline constexpr std::array<SourcePair, 6> kRefreshPairs = {{
    {"dmgioc.db", "dmgioc.naz"},
    {"dmcono.db", "dmcono.naz"},
    {"dmtess.db", "dmtess.naz"},
    {"dmprov.db", "dmprov.naz"},
    {"dmcate.db", "dmcate.naz"},
    {"dmelon.db", "dmelon.naz"},
}};

}  // namespace tournament_files::archive_record

#endif  // SORVENTI_TOURNAMENT_FILES_ARCHIVE_FORMAT_H_
