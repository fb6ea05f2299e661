/*
 * Keeps the current tournament's code and up to three open record files, and moves records between
 * them and the fields callers read. Control runs from choosing a code (read from the shared work
 * file or given by the caller), to opening the entry and data files named after it, to reading the
 * header, a group's record or a player's entry into memory. Most operations on a closed file do
 * nothing or give an empty, NUL or false answer, so a step taken too early passes quietly. The
 * last function looks at a stored tournament without opening it.
 */
#include "tournament_files/tournament_files.h"

#include <utility>

#include "platform/text.h"
#include "tournament_files/group_rebuild.h"
#include "tournament_files/record_text.h"

namespace tournament_files {

TournamentFiles::TournamentFiles(platform::WorkDir& dir) : dir_(dir) {}

TournamentFiles::~TournamentFiles() = default;

void TournamentFiles::openAppoggio() {
  appoggio_ =
      platform::RecordFile::open(dir_, kAppoggioName, kAppoggioRecordLength);
}

void TournamentFiles::closeAppoggio() { appoggio_.reset(); }

// The code is stored whatever it turns out to be, so after a false result tournamentCode_ no
// longer holds an earlier choice. The work file is opened on demand and stays open, which the
// hand-off and score group methods rely on.
bool TournamentFiles::readCurrentTournament() {
  if (!appoggio_) openAppoggio();
  tournamentCode_ =
      currentTournamentCode(appoggio_->read(kCurrentTournamentRecord));
  return isTournamentOpen();
}

// The code is taken unchecked; the open methods test it before it becomes part of a file name.
// Files already open stay those of the earlier code until they are closed or opened again.
void TournamentFiles::chooseTournament(std::string_view code) {
  tournamentCode_ = std::string(code);
}

bool TournamentFiles::openEntryFile() {
  if (!isValidTournamentCode(tournamentCode_)) return false;
  entryFile_ = platform::RecordFile::open(
      dir_, tournamentFileName(kEntryFilePrefix, tournamentCode_),
      kEntryRecordLength);
  return true;
}

// Code ".AB " opens "DATI.AB". The data file must be open before the rebuild is finished, since
// the group's record is written through it.
bool TournamentFiles::openDataFile() {
  if (!isValidTournamentCode(tournamentCode_)) return false;
  dataFile_ = platform::RecordFile::open(
      dir_, tournamentFileName(kDataFilePrefix, tournamentCode_),
      kDataRecordLength);
  // A group rebuild stopped half-way (the power gone) is finished before
  // any program reads the group.
  finishGroupRebuild(dir_, *dataFile_, tournamentCode_);
  return true;
}

void TournamentFiles::closeEntryFile() { entryFile_.reset(); }
void TournamentFiles::closeDataFile() { dataFile_.reset(); }

void TournamentFiles::closeAll() {
  appoggio_.reset();
  entryFile_.reset();
  dataFile_.reset();
}

// On false, header_ keeps what it held before.
bool TournamentFiles::readTournamentRecord() {
  if (!dataFile_) return false;
  header_ = splitTournamentHeader(dataFile_->read(kTournamentHeaderRecord));
  return true;
}

// The padding guarantees eight characters, so a short or empty date gives blanks between the
// slashes instead of a substr beyond the end. "05031998" gives "05/03/1998" or "05/03/98".
std::string TournamentFiles::tournamentDateText(bool fourDigitYear) const {
  const std::string date = platform::padRight(header_.date, 8);
  return date.substr(0, 2) + "/" + date.substr(2, 2) + "/" +
         (fourDigitYear ? date.substr(4, 4) : date.substr(6, 2));
}

// Works from header_, so readTournamentRecord comes first. Each offset is 40 less the text's
// length: the date line has 21 characters with a two-digit year, giving 19, and 23 with four
// digits, giving 17. A text longer than 40 would give a negative offset.
void TournamentFiles::formatTournamentDate(bool two_digit_year) {
  TournamentHeading& h = heading_;
  h.name = platform::trimRight(header_.name);
  h.city = platform::trimRight(header_.city);
  h.date = "*DATA G/M/A " + tournamentDateText(!two_digit_year) + "*";
  h.nameOffset = 40 - static_cast<int>(h.name.size());
  h.cityOffset = 40 - static_cast<int>(h.city.size());
  h.dateOffset = 40 - static_cast<int>(h.date.size());
}

bool TournamentFiles::isGroupBuilt(int record) const {
  return dataFile_ && isBuiltCategory(dataFile_->read(record));
}

void TournamentFiles::setGroupRounds(int record, char totalRounds,
                                     char current) {
  if (!dataFile_) return;
  dataFile_->write(
      record, setCategoryRounds(dataFile_->read(record), totalRounds, current));
  // The chosen group's values say what its record now holds.
  if (record == categoryRecordNumber_) {
    category_.totalRounds = std::string(1, totalRounds);
    category_.currentRound = std::string(1, current);
  }
}

// Unlike writeCurrentTournament, this does not open the work file: while it is closed, nothing is
// written and the caller is not told.
void TournamentFiles::writeHandOff(int record, int round) {
  if (!appoggio_) return;
  appoggio_->write(
      kHandOffRecord,
      buildHandOffRecord(record, round, appoggio_->read(kHandOffRecord)));
}

// The text returned can be passed back to restoreHandOff to undo a later hand-off.
std::string TournamentFiles::handOffRecord() const {
  if (!appoggio_) return std::string(kAppoggioRecordLength, '\0');
  return appoggio_->read(kHandOffRecord);
}

void TournamentFiles::restoreHandOff(std::string_view record) {
  if (appoggio_) appoggio_->write(kHandOffRecord, record);
}

void TournamentFiles::writeScoreGroups(
    const std::array<std::string, kScoreGroupRecords>& groups) {
  if (!appoggio_) return;
  for (int r = 1; r <= kScoreGroupRecords; ++r)
    appoggio_->write(r, groups[static_cast<size_t>(r - 1)]);
}

void TournamentFiles::writeCurrentTournament(std::string_view code) {
  if (!appoggio_) openAppoggio();
  appoggio_->write(kCurrentTournamentRecord,
                   buildCurrentTournamentRecord(
                       code, appoggio_->read(kCurrentTournamentRecord)));
}

void TournamentFiles::closeCurrentTournament() {
  if (!appoggio_) openAppoggio();
  appoggio_->write(
      kCurrentTournamentRecord,
      buildClosedTournamentRecord(appoggio_->read(kCurrentTournamentRecord)));
}

// A number outside the file's range reads like a record never written, all NULs, so callers can
// cut fields from it without a separate check.
std::string TournamentFiles::entryRecord(int k) const {
  if (!entryFile_ || k < 1 || k > kMaxEntries)
    return std::string(kEntryRecordLength, '\0');
  return entryFile_->read(k);
}

std::string TournamentFiles::entryRatingText(int record) const {
  std::string rating =
      fieldAt(entryRecord(record), kEntryRatingOffset, kEntryRatingWidth);
  for (char& c : rating)
    if (c == '\0') c = ' ';
  return rating;
}

void TournamentFiles::writeEntryRecord(int k, std::string_view record) {
  if (entryFile_ && k >= 1 && k <= kMaxEntries) entryFile_->write(k, record);
}

// Rewrites the whole record with just this field changed: rating "1850" is stored as "..1850". The
// text is not cut to a field width, so a longer one runs on into the bytes that follow, up to the
// record's end.
void TournamentFiles::setEntryNewRating(int k, std::string_view rating) {
  if (!entryFile_ || k < 1 || k > kMaxEntries) return;
  std::string e = entryFile_->read(k);
  putField(e, kEntryNewRatingOffset, ".." + std::string(rating));
  entryFile_->write(k, e);
}

void TournamentFiles::startNewDataFile() {
  if (!dataFile_) return;
  TournamentHeader h =
      splitTournamentHeader(dataFile_->read(kTournamentHeaderRecord));
  // A NUL here marks a header never written. Any other value means the file is already in use, and
  // its header and groups are left alone.
  if (h.newFileDigit[0] != '\0') return;
  h.date = std::string(kHeaderDateWidth, ' ');
  h.newFileDigit = "0";
  h.roundsBefore = "0";
  h.entered = " ";
  dataFile_->write(kTournamentHeaderRecord, buildTournamentHeader(h));
  for (int k = 1; k <= kGroupSlots; ++k)
    dataFile_->write(k + 1, newCategorySlotRecord(k));
}

bool TournamentFiles::isTournamentDataEntered() const {
  return dataFile_ &&
         dataFile_->read(kTournamentHeaderRecord)[kHeaderEnteredOffset] ==
             kHeaderEnteredMark;
}

void TournamentFiles::writeTournamentHeader(const TournamentHeader& header) {
  if (dataFile_)
    dataFile_->write(kTournamentHeaderRecord, buildTournamentHeader(header));
}

std::string TournamentFiles::categorySlot(int record) const {
  if (!dataFile_) return "";
  return dataFile_->read(record);
}

std::optional<CategoryFields> TournamentFiles::builtCategory(int record) const {
  const std::string text = categorySlot(record);
  if (!isBuiltCategory(text)) return std::nullopt;
  return splitCategoryRecord(text);
}

void TournamentFiles::writeCategorySlot(int record, std::string_view text) {
  if (dataFile_) dataFile_->write(record, text);
}

GroupImage TournamentFiles::storedGroupImage(int slot) const {
  if (!dataFile_) return {};
  // The qualified name is needed: inside the class, the plain name finds this member and hides the
  // free function.
  return tournament_files::storedGroupImage(
      dir_, *dataFile_, slot, storedTournamentCode(tournamentCode_));
}

void TournamentFiles::replaceGroup(const GroupImage& image) {
  if (dataFile_)
    tournament_files::replaceGroup(
        dir_, *dataFile_, storedTournamentCode(tournamentCode_), image);
}

std::optional<GroupPositions> TournamentFiles::groupPositions() const {
  if (!dataFile_) return std::nullopt;
  return GroupPositions(dir_, *dataFile_, tournamentCode_);
}

// Group k is kept in record k + 1, after the header, so choice 3 reads record 4. A choice out of
// range leaves the remembered record number unchanged.
bool TournamentFiles::readCategoryChoice(int k) {
  if (k < 1 || k > kGroupSlots) {
    groupNotOpen_ = true;
    return false;
  }
  return readCategoryRecord(k + 1);
}

// The record number is remembered even when the read is refused, while category_ changes on
// success alone. After false, category_ therefore does not describe this record.
bool TournamentFiles::readCategoryRecord(int record) {
  categoryRecordNumber_ = record;
  if (!dataFile_ || record < kFirstCategoryRecord ||
      record > kLastCategoryRecord) {
    groupNotOpen_ = true;
    return false;
  }
  std::string text = dataFile_->read(record);
  CategoryFields f = splitCategoryRecord(text);
  // The prefix becomes part of the group's file names, so a built record with a malformed one is
  // refused like a free slot.
  if (!isBuiltCategory(text) || !isValidCategoryPrefix(f.CategoryPrefix)) {
    groupNotOpen_ = true;
    return false;
  }
  category_ = std::move(f);
  groupNotOpen_ = false;
  return true;
}

bool TournamentFiles::readPlayerEntry(int record) {
  if (!entryFile_ || record < 1 || record > kMaxEntries) {
    // A player record naming no entry shows no names: never those of the
    // entry read before it.
    entry_ = splitPlayerEntry(std::string(kEntryRecordLength, ' '));
    return false;
  }
  entry_ = splitPlayerEntry(entryFile_->read(record));
  return true;
}

// A letter without a name leaves the last name found in place. The reference is to a member, so a
// later call can change the text behind it.
const std::string& TournamentFiles::systemName() {
  std::string_view name = systemNameOf(category_.systemLetter);
  if (!name.empty()) systemName_ = std::string(name);
  return systemName_;
}

// The caller checks the code first, as it goes straight into both file names. One file is enough
// for a result; nullopt means neither could be read.
std::optional<StoredTournament> storedTournament(const platform::WorkDir& dir,
                                                 std::string_view code) {
  const std::optional<std::string> entries =
      dir.readFile(tournamentFileName(kEntryFilePrefix, code));
  const std::optional<std::string> data =
      dir.readFile(tournamentFileName(kDataFilePrefix, code));
  if (!entries && !data) return std::nullopt;
  StoredTournament stored;
  if (entries) stored.players = entryPlayerCount(*entries);
  for (int slot = 1; data && slot <= kGroupSlots; ++slot) {
    // Slot s starts s records into the file, as the header fills the first: with 65-byte records,
    // slot 3 starts at byte 195. The size test below keeps substr from throwing when the file ends
    // before that slot.
    const size_t at = static_cast<size_t>(slot) * kDataRecordLength;
    if (at < data->size() &&
        isBuiltCategory(std::string_view(*data).substr(at)))
      stored.builtSlots.push_back(slot);
  }
  return stored;
}

}  // namespace tournament_files
