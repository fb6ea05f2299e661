#include "tournament_files/tournament_files.h"

#include "platform/text.h"
#include "tournament_files/group_rebuild.h"
#include "tournament_files/record_text.h"

namespace tournament_files {

TournamentFiles::TournamentFiles(platform::WorkDir& dir) : dir_(dir) {}

TournamentFiles::~TournamentFiles() = default;

void TournamentFiles::openAppoggio() {
  appoggio =
      platform::RecordFile::open(dir_, kAppoggioName, kAppoggioRecordLength);
}

void TournamentFiles::closeAppoggio() { appoggio.reset(); }

bool TournamentFiles::readCurrentTournament() {
  if (!appoggio) openAppoggio();
  TournamentCode =
      currentTournamentCode(appoggio->read(kCurrentTournamentRecord));
  tournamentOpen = isValidTournamentCode(TournamentCode);
  return tournamentOpen;
}

bool TournamentFiles::openEntryFile() {
  if (!isValidTournamentCode(TournamentCode)) return false;
  entryFile = platform::RecordFile::open(
      dir_, tournamentFileName(kEntryFilePrefix, TournamentCode),
      kEntryRecordLength);
  return true;
}

bool TournamentFiles::openDataFile() {
  if (!isValidTournamentCode(TournamentCode)) return false;
  dataFile = platform::RecordFile::open(
      dir_, tournamentFileName(kDataFilePrefix, TournamentCode),
      kDataRecordLength);
  // A group rebuild stopped half-way (the power gone) is finished before
  // any program reads the group.
  finishGroupRebuild(dir_, *dataFile, TournamentCode);
  return true;
}

void TournamentFiles::closeEntryFile() { entryFile.reset(); }
void TournamentFiles::closeDataFile() { dataFile.reset(); }

void TournamentFiles::closeAll() {
  appoggio.reset();
  entryFile.reset();
  dataFile.reset();
}

bool TournamentFiles::readTournamentRecord() {
  if (!dataFile) return false;
  TournamentHeader h =
      splitTournamentHeader(dataFile->read(kTournamentHeaderRecord));
  tournamentName = h.name;
  tournamentCity = h.city;
  tournamentDate = h.date;
  headerNewFileDigit = h.newFileDigit;
  headerRoundsBefore = h.roundsBefore;
  headerEntered = h.entered;
  return true;
}

std::string TournamentFiles::tournamentDateText(bool fourDigitYear) const {
  const std::string date = platform::padRight(tournamentDate, 8);
  return date.substr(0, 2) + "/" + date.substr(2, 2) + "/" +
         (fourDigitYear ? date.substr(4, 4) : date.substr(6, 2));
}

void TournamentFiles::formatTournamentDate(bool two_digit_year) {
  headingName = platform::trimRight(tournamentName);
  headingCity = platform::trimRight(tournamentCity);
  headingDate = "*DATA G/M/A " + tournamentDateText(!two_digit_year) + "*";
  headingNameOffset = 40 - static_cast<int>(headingName.size());
  headingCityOffset = 40 - static_cast<int>(headingCity.size());
  headingDateOffset = 40 - static_cast<int>(headingDate.size());
}

bool TournamentFiles::isGroupBuilt(int record) const {
  return dataFile && isBuiltCategory(dataFile->read(record));
}

void TournamentFiles::setGroupRounds(int record, char totalRounds,
                                     char current) {
  if (!dataFile) return;
  dataFile->write(
      record, setCategoryRounds(dataFile->read(record), totalRounds, current));
}

void TournamentFiles::writeHandOff(int record, int round) {
  if (!appoggio) return;
  appoggio->write(
      kHandOffRecord,
      buildHandOffRecord(record, round, appoggio->read(kHandOffRecord)));
}

bool TournamentFiles::readCategoryChoice(int k) {
  if (k < 1 || k > kGroupSlots) {
    groupNotOpen = true;
    return false;
  }
  categoryRecordNumber = k + 1;
  groupNotOpen = false;
  return readCategoryRecord();
}

bool TournamentFiles::readCategoryRecord() {
  if (!dataFile || categoryRecordNumber < kFirstCategoryRecord ||
      categoryRecordNumber > kLastCategoryRecord) {
    groupNotOpen = true;
    return false;
  }
  std::string record = dataFile->read(categoryRecordNumber);
  CategoryFields f = splitCategoryRecord(record);
  if (!isBuiltCategory(record) || !isValidCategoryPrefix(f.CategoryPrefix)) {
    groupNotOpen = true;
    return false;
  }
  CategoryPrefix = f.CategoryPrefix;
  playerCountText = f.playerCount;
  oddFlag = f.oddFlag;
  systemLetter = f.systemLetter;
  openingsTable = f.openingsTable;
  openingsCount = f.openingsCount;
  groupName = f.groupName;
  totalRoundsText = f.totalRounds;
  currentRoundText = f.currentRound;
  groupNotOpen = false;
  return true;
}

bool TournamentFiles::readPlayerEntry() {
  if (!entryFile || entryRecordNumber < 1 || entryRecordNumber > kMaxEntries)
    return false;
  entry = splitPlayerEntry(entryFile->read(entryRecordNumber));
  return true;
}

const std::string& TournamentFiles::systemName() {
  std::string_view name = systemNameOf(systemLetter);
  if (!name.empty()) systemNameText = std::string(name);
  return systemNameText;
}

}  // namespace tournament_files
