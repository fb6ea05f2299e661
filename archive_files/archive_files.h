// The national archive files: reading, searching and replacing them.
//
// Every program that touches the archive goes through these routines: the
// set-up program searches "dmgioc.naz" by card number and "dmcono.naz" by
// surname and writes new ratings back into "dmgioc.naz"; the archive program
// keeps the work copy "dmgioc.lav" (its end marker and member count), rebuilds
// "dmgioc.naz" from it and refreshes the .naz files from the .db sources.
//
// Rules that hold for every routine here:
// - No record count caps the archive: scans and searches read every whole
//   record up to the end of the file.
// - The card number is read by cardNumber() alone, in every search.
// - A file replaced as a whole (the rebuild, the refresh, the ratings return)
//   is written to a temporary file and renamed over the old one, so an
//   interruption or a full disk leaves the old file whole.
// - A step that replaces the master or the work copy keeps what it replaces
//   as the newest of three backup generations (keepBackup), and only when
//   something changes; every writer of the master keeps what the work copy
//   knows of it ("dmgioc.ori") true, so a rebuild never takes back, without
//   a question, what another step wrote into the master.
// - Comparisons and scans read the files a block at a time; a file held
//   whole is read in one read of its size.
// - A copy or refresh whose source is missing leaves the target as it was
//   (it is neither created empty nor emptied), and a search never creates
//   the file it searches.
// - The archive's files, the .db sources included, are the arbiter's own
//   data: they are read from the working directory only, never from the
//   installation's data directory (whose sample archive reaches a working
//   directory only through the demo).
// Screens and messages are the programs' own: the routines here return what
// happened, or call back where a message must come in the middle of a scan.
#ifndef SORVENTI_ARCHIVE_FILES_ARCHIVE_FILES_H_
#define SORVENTI_ARCHIVE_FILES_ARCHIVE_FILES_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "tournament_files/archive_format.h"

namespace archive_files {

// One member's record, split into its record fields at their full widths
// (see tournament_files/archive_format.h). Every field holds exactly its
// width in bytes.
struct ArchivePlayerRecord {
  std::string surname;       // bytes 1-14
  std::string firstName;     // bytes 15-28
  std::string club;          // bytes 29-55, club or provenance
  std::string card;          // bytes 56-60, membership card number
  std::string rating;        // bytes 61-64
  std::string categoryCode;  // byte 65
  std::string shortCode;     // bytes 66-69, category short code
};

// The seven work fields the archive program edits and the set-up program
// takes into its player form (widths 13, 13, 26, 4, 4, 1, 4).
struct ArchiveWorkFields {
  std::string surname;    // bytes 1-13
  std::string name;       // bytes 15-27
  std::string club;       // bytes 29-54
  std::string card;       // bytes 56-59
  std::string rating;     // bytes 61-64
  std::string code;       // byte 65
  std::string shortCode;  // bytes 66-69
};

// Splits a record. A shorter text (a line without its line end, a record
// past the end of a file) reads as if filled with NULs, as the record file
// gives them.
ArchivePlayerRecord splitRecord(std::string_view record);
// The 71 bytes of a record: each field left-justified into its width (cut or
// blank-filled), then CR LF.
std::string buildRecord(const ArchivePlayerRecord& fields);

ArchiveWorkFields recordToWorkFields(std::string_view record);
// Each work field left-justified into its record field (blank-filled; the
// bytes between work fields blank), then CR LF.
std::string workFieldsToRecord(const ArchiveWorkFields& fields);

// The membership card of a record as every program reads it: bytes 56-59,
// NULs taken as blanks, without the blanks around it ("" when none). Byte
// 60 is never part of it.
std::string cardText(std::string_view record);
// The card's numeric value (cardText read as a number, "" reading 0): the
// one reader every search and comparison uses.
int cardNumber(std::string_view record);
// True when the record's surname begins with "****": the end of the members.
bool isEndMarker(std::string_view record);
// The end marker record: "****", every other byte blank, CR LF.
std::string endMarkerRecord();
// The short code that belongs to a category code (0-9), "" outside.
std::string_view shortCodeFor(int code);
// True when the record's short code (bytes 66-69) is not the one of its
// category code (byte 65 read as a number, a blank reading 0; a code outside
// the table never matches).
bool codeMismatch(std::string_view record);
// The record with bytes 61-64 replaced by `rating` (its first 4 characters,
// blank-filled); every other byte as it was.
std::string withRating(std::string_view record, std::string_view rating);

// The whole of an archive file of the working directory, read at once;
// nothing when it is not there (nothing is created). A file that is there
// and cannot be opened or read raises the run-time failure.
std::optional<std::string> readArchiveBytes(const platform::WorkDir& dir,
                                            std::string_view name);

// A whole archive file held in memory, for searching and for replacing it
// safely. Records are numbered from 1; a record past the end reads as NULs.
class ArchiveImage {
 public:
  ArchiveImage() = default;
  explicit ArchiveImage(std::string bytes) : bytes_(std::move(bytes)) {}

  // The file as it is in the working directory; empty when it does not
  // exist (nothing is created), the run-time failure when it cannot be read.
  static ArchiveImage load(const platform::WorkDir& dir, std::string_view name);

  // Whole records in the image (a trailing incomplete record not counted).
  int recordCount() const;
  // The members: the whole records before the first end marker, all of them
  // when there is none.
  int memberCount() const;
  // Record r, exactly 71 bytes: NULs where the file has none.
  std::string record(int r) const;
  // Replaces record r (r >= 1) with `bytes` cut or blank-filled to 71 bytes;
  // a record past the end extends the image, the gap filled with NULs.
  void setRecord(int r, std::string_view bytes);
  // The bytes after the last whole record (an incomplete record, an
  // end-of-text mark), "" when none.
  std::string tail() const;

  const std::string& bytes() const { return bytes_; }

  // Writes the image over `name` through a temporary file renamed over the
  // old one. False when it could not be written (the old file stays whole).
  // `copyOf` names the file the image copies, whose permission bits then
  // bound the saved file's.
  bool save(const platform::WorkDir& dir, std::string_view name,
            std::string_view copyOf = {}) const;

 private:
  std::string bytes_;
};

// Searches, reading to the end of the file. Each returns a record number, 0
// when nothing matched.
// The first record from `from` on whose card number (cardNumber) equals
// `card`. A card of 0 or less never matches.
int findByCard(const platform::RecordFile& file, int card, int from = 1);
int findByCard(const ArchiveImage& image, int card, int from = 1);
// The first record from `from` on whose text begins with `prefix`, exactly
// as typed (letter case included). An empty prefix never matches.
int findBySurnamePrefix(const platform::RecordFile& file,
                        std::string_view prefix, int from = 1);
int findBySurnamePrefix(const ArchiveImage& image, std::string_view prefix,
                        int from = 1);

// Opens an archive file as a record file of 71 bytes (a missing file is
// created empty): for the files a program writes into.
std::unique_ptr<platform::RecordFile> openArchiveFile(
    const platform::WorkDir& dir, std::string_view name);
// Opens an archive file that is only searched or listed: null when it is not
// in the working directory, and nothing is created (an empty archive left
// behind would later pass for a real one).
std::unique_ptr<platform::RecordFile> openArchiveToSearch(
    const platform::WorkDir& dir, std::string_view name);

// Called by the counting scan for each member whose category code and short
// code do not match, with that member's record; the archive program reports
// it ("Prendere appunto !!: ...") and waits before the scan goes on.
using MismatchReport = std::function<void(const std::string& record)>;

// The counting scan of the work copy: reads records from 1 until one whose
// surname begins with "****" or the end of the file, writes the end marker
// into that record and returns the member count (its number minus 1). Every
// member before it whose codes do not match goes to `report` (may be empty).
int countMembers(platform::RecordFile& workCopy, const MismatchReport& report);
// The scan alone, writing nothing: the member count (the records before the
// first end marker, all of them when there is none), each mismatch reported.
int scanMembers(const platform::RecordFile& workCopy,
                const MismatchReport& report);

// Opens the work copy "dmgioc.lav" (created empty when missing); when
// `memberCount` is 0 runs the counting scan and sets it.
std::unique_ptr<platform::RecordFile> openPlayerArchive(
    const platform::WorkDir& dir, int& memberCount,
    const MismatchReport& report);

// The record number of the first record whose surname begins with "****",
// 0 when the file has none.
int findEndMarker(const platform::RecordFile& workCopy);

// The members a rebuild takes from the work copy: the end marker's record
// number minus 1; `memberCount` when the work copy has no marker.
int rebuildCount(const platform::RecordFile& workCopy, int memberCount);

// --- What the work copy knows of its master --------------------------------

// A file's size and checksum (64-bit FNV-1a of its bytes): enough to tell
// whether it changed since they were taken.
struct ArchiveSignature {
  int64_t size = 0;
  uint64_t checksum = 0;
  bool operator==(const ArchiveSignature&) const = default;
};
// The signature of bytes given in pieces, for files read a block at a time.
class SignatureBuilder {
 public:
  void add(std::string_view bytes);
  ArchiveSignature result() const { return signature_; }

 private:
  ArchiveSignature signature_{0, 14695981039346656037ull};
};
ArchiveSignature signatureOf(std::string_view bytes);

// The master and the work copy's members as they were when the work copy
// was last in step with its master ("dmgioc.ori", see archive_format.h).
struct WorkCopyOrigin {
  ArchiveSignature master;
  ArchiveSignature members;
  bool operator==(const WorkCopyOrigin&) const = default;
};
// Nothing when the file is missing or does not read as an origin.
std::optional<WorkCopyOrigin> readWorkCopyOrigin(const platform::WorkDir& dir);
// Through a temporary file; false when it could not be written.
bool writeWorkCopyOrigin(const platform::WorkDir& dir,
                         const WorkCopyOrigin& origin);
// For a work copy made anew: it has no master.
void forgetWorkCopyOrigin(const platform::WorkDir& dir);

// The work copy against the master, both read a block at a time (neither is
// held whole in memory).
struct WorkCopyComparison {
  int workMembers = 0;  // as given
  bool masterExists = false;
  int masterMembers = 0;  // records before its first end marker
  // Work-copy members that are not, byte for byte, the master's record of
  // the same number (those past the master's end included): what a rebuild
  // would change in the master, and what taking the master into the work
  // copy would lose.
  int differing = 0;
  ArchiveSignature master;   // "dmgioc.naz" as it is now
  ArchiveSignature members;  // the work copy's members as they are now
};
WorkCopyComparison compareWithMaster(const platform::WorkDir& dir,
                                     const platform::RecordFile& workCopy,
                                     int workMembers);

// Keeps `bytes`, the contents of a file about to be replaced, as the newest
// generation of `names`: each older generation moves one name on (the
// first missing name stops the move, so a hole is filled before anything is
// dropped), the oldest is dropped, and the bytes are written under the
// first name through a temporary file. A newest generation already holding
// exactly `bytes` is left as it is and nothing moves. False when it could
// not be done (the working directory's last error says why); the file to be
// replaced must then be left as it is.
// `copyOf` names the file the bytes are a copy of: the backup is then no
// more open than it.
bool keepBackup(
    const platform::WorkDir& dir,
    const tournament_files::archive_record::BackupGenerations& names,
    std::string_view bytes, std::string_view copyOf = {});

// The start of a new series of changes: "dmgioc.naz" replaces the work copy
// whole (through a temporary file), and the work copy's origin is set to
// that master. A missing master leaves the work copy as it was.
enum class CopyOutcome { kCopied, kSourceMissing, kWriteFailed };
CopyOutcome takeMasterIntoWorkCopy(const platform::WorkDir& dir);

// The rebuild of "dmgioc.naz" from the work copy. The member count is
// rebuildCount(); records 1 to the count are copied whole into "dmgioc.naz";
// its records beyond the count keep their old contents, and no marker is
// written there. When that changes nothing the master is not written and no
// backup is turned over. Otherwise the old "dmgioc.naz", when there is one,
// is first kept as the newest of its backup generations; when that cannot
// be written the master is not touched. The new file replaces the old one
// through a temporary file; the work copy is then in step with it (its
// origin written).
struct RebuildResult {
  int memberCount = 0;        // the count the rebuild used
  bool written = false;       // false: "dmgioc.naz" was not replaced
  bool unchanged = false;     // nothing to change: nothing was written
  bool backupFailed = false;  // "dmgioc.bak" could not be written
  platform::FileError error = platform::FileError::kNone;  // why not
};
RebuildResult rebuildNationalArchive(const platform::WorkDir& dir,
                                     const platform::RecordFile& workCopy,
                                     int memberCount);

// The ratings a tournament returns into "dmgioc.naz" go into the work copy
// too, each into the first member of its card (a card the work copy does
// not hold is passed over), so a rebuild never takes them back. What the
// work copy knows of its master follows: a work copy in step with the
// master before (`masterBefore`) is in step with it after (`masterAfter`),
// and members in step stay so. Nothing happens without a work copy. The
// number of members written; a failed write is the run-time failure of the
// record file.
struct ReturnedRating {
  int card = 0;
  std::string rating;  // 4 characters, as written into bytes 61-64
};
int writeRatingsIntoWorkCopy(const platform::WorkDir& dir,
                             const std::vector<ReturnedRating>& ratings,
                             const ArchiveSignature& masterBefore,
                             const ArchiveSignature& masterAfter);

// Copies the records of one source into one archive file by record number:
// each source record's 69 data bytes and CR LF go into the same record of
// the target; a record beginning with the end-of-text mark (character 26) is
// skipped (the target's record stays); target records beyond the source keep
// their contents. A last, incomplete source record that holds data (not an
// end-of-text mark) is copied with its bytes blank-filled to 69 and CR LF.
// The source is read from the working directory only; a missing source
// leaves the target as it was. A target that would not change is not
// written; with `backups`, a target that changes is first kept as the
// newest of those generations (when that fails nothing is written).
CopyOutcome openCopyPair(
    const platform::WorkDir& dir, std::string_view source,
    std::string_view target,
    const tournament_files::archive_record::BackupGenerations* backups =
        nullptr);

// The archive's "copy": the whole of `source`, read from the working
// directory only, replaces `target` through a temporary file (a failure
// leaves the old target whole). A missing source leaves the target as it
// was (it is not created).
CopyOutcome copyArchiveFile(const platform::WorkDir& dir,
                            std::string_view source, std::string_view target);

// The words a program shows for a file that is missing, with what cannot be
// done: "* FILE dmcono.lav MANCANTE: RICERCA NON POSSIBILE *"; for a copy or
// refresh step skipped for a missing source, the target not refreshed:
// "* FILE dmgioc.db MANCANTE: dmgioc.naz NON AGGIORNATO *".
std::string missingFileText(std::string_view name,
                            std::string_view consequence);
std::string missingSourceText(std::string_view source, std::string_view target);

// The refresh of the six .naz files from the .db sources, in the order of
// kRefreshPairs (the master's old contents kept as its newest backup); one
// outcome per pair, in that order. A failed pair does not stop the others
// (a file there that cannot be opened stops the refresh: the run-time
// failure);
// `firstError`, when given, receives why the first target that could not be
// written failed.
std::vector<CopyOutcome> updateNationalFromDb(
    const platform::WorkDir& dir, platform::FileError* firstError = nullptr);

}  // namespace archive_files

#endif  // SORVENTI_ARCHIVE_FILES_ARCHIVE_FILES_H_
