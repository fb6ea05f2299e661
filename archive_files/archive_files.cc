#include "archive_files/archive_files.h"

#include <algorithm>

#include "platform/text.h"

namespace archive_files {

using namespace tournament_files::archive_record;

namespace {

// Bytes [offset, offset + width) of a record, NULs where it is shorter.
std::string field(std::string_view record, int offset, int width) {
  std::string out(width, '\0');
  for (int i = 0; i < width; ++i) {
    size_t at = static_cast<size_t>(offset + i);
    if (at < record.size()) out[i] = record[at];
  }
  return out;
}

// Puts `text` left-justified into [offset, offset + width) of `record`.
void put(std::string& record, int offset, int width, std::string_view text) {
  record.replace(offset, width, platform::padRight(text, width));
}

std::string blankRecord() {
  std::string r(kDataLength, ' ');
  r += kLineEnd;
  return r;
}

template <typename Reader>
int scanForCard(const Reader& read, int count, int card, int from) {
  if (card <= 0) return 0;
  for (int r = std::max(from, 1); r <= count; ++r) {
    if (cardNumber(read(r)) == card) return r;
  }
  return 0;
}

template <typename Reader>
int scanForPrefix(const Reader& read, int count, std::string_view prefix,
                  int from) {
  if (prefix.empty()) return 0;
  for (int r = std::max(from, 1); r <= count; ++r) {
    if (read(r).starts_with(prefix)) return r;
  }
  return 0;
}

}  // namespace

ArchivePlayerRecord splitRecord(std::string_view record) {
  return {field(record, kSurnameOffset, kSurnameWidth),
          field(record, kFirstNameOffset, kFirstNameWidth),
          field(record, kClubOffset, kClubWidth),
          field(record, kCardOffset, kCardWidth),
          field(record, kRatingOffset, kRatingWidth),
          field(record, kCategoryCodeOffset, kCategoryCodeWidth),
          field(record, kShortCodeOffset, kShortCodeWidth)};
}

std::string buildRecord(const ArchivePlayerRecord& f) {
  std::string r = blankRecord();
  put(r, kSurnameOffset, kSurnameWidth, f.surname);
  put(r, kFirstNameOffset, kFirstNameWidth, f.firstName);
  put(r, kClubOffset, kClubWidth, f.club);
  put(r, kCardOffset, kCardWidth, f.card);
  put(r, kRatingOffset, kRatingWidth, f.rating);
  put(r, kCategoryCodeOffset, kCategoryCodeWidth, f.categoryCode);
  put(r, kShortCodeOffset, kShortCodeWidth, f.shortCode);
  return r;
}

ArchiveWorkFields recordToWorkFields(std::string_view record) {
  return {field(record, kSurnameOffset, kWorkSurnameWidth),
          field(record, kFirstNameOffset, kWorkNameWidth),
          field(record, kClubOffset, kWorkClubWidth),
          field(record, kCardOffset, kWorkCardWidth),
          field(record, kRatingOffset, kWorkRatingWidth),
          field(record, kCategoryCodeOffset, kWorkCodeWidth),
          field(record, kShortCodeOffset, kWorkShortCodeWidth)};
}

std::string workFieldsToRecord(const ArchiveWorkFields& f) {
  std::string r = blankRecord();
  put(r, kSurnameOffset, kSurnameWidth,
      platform::leftStr(f.surname, kWorkSurnameWidth));
  put(r, kFirstNameOffset, kFirstNameWidth,
      platform::leftStr(f.name, kWorkNameWidth));
  put(r, kClubOffset, kClubWidth, platform::leftStr(f.club, kWorkClubWidth));
  put(r, kCardOffset, kCardWidth, platform::leftStr(f.card, kWorkCardWidth));
  put(r, kRatingOffset, kRatingWidth,
      platform::leftStr(f.rating, kWorkRatingWidth));
  put(r, kCategoryCodeOffset, kCategoryCodeWidth,
      platform::leftStr(f.code, kWorkCodeWidth));
  put(r, kShortCodeOffset, kShortCodeWidth,
      platform::leftStr(f.shortCode, kWorkShortCodeWidth));
  return r;
}

std::string cardText(std::string_view record) {
  std::string card = field(record, kCardOffset, kWorkCardWidth);
  std::replace(card.begin(), card.end(), '\0', ' ');
  return platform::trim(card);
}

int cardNumber(std::string_view record) {
  return platform::intOf(cardText(record));
}

bool isEndMarker(std::string_view record) {
  return record.starts_with(kEndMarkerSurname);
}

std::string endMarkerRecord() {
  std::string r = blankRecord();
  put(r, kSurnameOffset, kSurnameWidth, kEndMarkerSurname);
  return r;
}

std::string_view shortCodeFor(int code) {
  if (code < 0 || code >= static_cast<int>(kShortCodes.size())) return "";
  return kShortCodes[code];
}

bool codeMismatch(std::string_view record) {
  int code =
      platform::intOf(field(record, kCategoryCodeOffset, kCategoryCodeWidth));
  std::string_view wanted = shortCodeFor(code);
  return wanted.empty() ||
         field(record, kShortCodeOffset, kShortCodeWidth) != wanted;
}

std::string withRating(std::string_view record, std::string_view rating) {
  std::string r = field(record, 0, kRecordLength);
  put(r, kRatingOffset, kRatingWidth, platform::leftStr(rating, kRatingWidth));
  return r;
}

// --- ArchiveImage ---------------------------------------------------------

ArchiveImage ArchiveImage::load(const platform::WorkDir& dir,
                                std::string_view name) {
  return ArchiveImage(dir.readFile(name).value_or(""));
}

int ArchiveImage::recordCount() const {
  return static_cast<int>(bytes_.size() / kRecordLength);
}

int ArchiveImage::memberCount() const {
  const int records = recordCount();
  for (int r = 1; r <= records; ++r) {
    if (isEndMarker(record(r))) return r - 1;
  }
  return records;
}

std::string ArchiveImage::record(int r) const {
  if (r < 1) return std::string(kRecordLength, '\0');
  return field(bytes_, (r - 1) * kRecordLength, kRecordLength);
}

void ArchiveImage::setRecord(int r, std::string_view bytes) {
  if (r < 1) return;
  size_t start = static_cast<size_t>(r - 1) * kRecordLength;
  if (bytes_.size() < start + kRecordLength) {
    bytes_.resize(start + kRecordLength, '\0');
  }
  bytes_.replace(start, kRecordLength,
                 platform::padRight(bytes, kRecordLength));
}

std::string ArchiveImage::tail() const {
  return bytes_.substr(static_cast<size_t>(recordCount()) * kRecordLength);
}

bool ArchiveImage::save(const platform::WorkDir& dir, std::string_view name,
                        std::string_view copyOf) const {
  return dir.writeFileAtomic(name, bytes_, copyOf);
}

// --- Searches -------------------------------------------------------------

int findByCard(const platform::RecordFile& file, int card, int from) {
  return scanForCard([&](int r) { return file.read(r); }, file.recordCount(),
                     card, from);
}

int findByCard(const ArchiveImage& image, int card, int from) {
  return scanForCard([&](int r) { return image.record(r); },
                     image.recordCount(), card, from);
}

int findBySurnamePrefix(const platform::RecordFile& file,
                        std::string_view prefix, int from) {
  return scanForPrefix([&](int r) { return file.read(r); }, file.recordCount(),
                       prefix, from);
}

int findBySurnamePrefix(const ArchiveImage& image, std::string_view prefix,
                        int from) {
  return scanForPrefix([&](int r) { return image.record(r); },
                       image.recordCount(), prefix, from);
}

// --- The work copy --------------------------------------------------------

std::unique_ptr<platform::RecordFile> openArchiveFile(
    const platform::WorkDir& dir, std::string_view name) {
  return platform::RecordFile::open(dir, name, kRecordLength);
}

std::unique_ptr<platform::RecordFile> openArchiveToSearch(
    const platform::WorkDir& dir, std::string_view name) {
  return platform::RecordFile::openToRead(dir, name, kRecordLength);
}

int countMembers(platform::RecordFile& workCopy, const MismatchReport& report) {
  const int records = workCopy.recordCount();
  int r = 1;
  for (; r <= records; ++r) {
    std::string rec = workCopy.read(r);
    if (isEndMarker(rec)) break;
    if (codeMismatch(rec) && report) report(rec);
  }
  // The first record past the members (the old marker, or the end of the
  // file) gets a fresh marker.
  workCopy.write(r, endMarkerRecord());
  return r - 1;
}

std::unique_ptr<platform::RecordFile> openPlayerArchive(
    const platform::WorkDir& dir, int& memberCount,
    const MismatchReport& report) {
  auto file = openArchiveFile(dir, kWorkCopy);
  if (memberCount == 0) memberCount = countMembers(*file, report);
  return file;
}

int findEndMarker(const platform::RecordFile& workCopy) {
  const int records = workCopy.recordCount();
  for (int r = 1; r <= records; ++r) {
    if (isEndMarker(workCopy.read(r))) return r;
  }
  return 0;
}

int rebuildCount(const platform::RecordFile& workCopy, int memberCount) {
  int marker = findEndMarker(workCopy);
  return marker > 0 ? marker - 1 : memberCount;
}

RebuildResult rebuildNationalArchive(const platform::WorkDir& dir,
                                     const platform::RecordFile& workCopy,
                                     int memberCount) {
  RebuildResult result;
  result.memberCount = rebuildCount(workCopy, memberCount);
  ArchiveImage master = ArchiveImage::load(dir, kMasterArchive);
  // The master as it was stays at hand: a rebuild from the wrong work copy
  // can be undone.
  if (dir.exists(kMasterArchive) &&
      !master.save(dir, kMasterBackup, kMasterArchive)) {
    result.backupFailed = true;
    result.error = dir.lastError();
    return result;
  }
  for (int r = 1; r <= result.memberCount; ++r) {
    master.setRecord(r, workCopy.read(r));
  }
  result.written = master.save(dir, kMasterArchive);
  result.error = dir.lastError();
  return result;
}

bool workCopyDiffersFromMaster(const platform::WorkDir& dir) {
  if (!dir.exists(kWorkCopy) || !dir.exists(kMasterArchive)) return false;
  ArchiveImage work = ArchiveImage::load(dir, kWorkCopy);
  ArchiveImage master = ArchiveImage::load(dir, kMasterArchive);
  const int members = work.memberCount();
  for (int r = 1; r <= members; ++r) {
    if (work.record(r).substr(0, kDataLength) !=
        master.record(r).substr(0, kDataLength))
      return true;
  }
  return false;
}

CopyOutcome openCopyPair(const platform::WorkDir& dir, std::string_view source,
                         std::string_view target) {
  std::optional<std::string> src = dir.readFile(source);
  if (!src) return CopyOutcome::kSourceMissing;
  ArchiveImage from(std::move(*src));
  ArchiveImage to = ArchiveImage::load(dir, target);
  const int records = from.recordCount();
  for (int r = 1; r <= records; ++r) {
    std::string rec = from.record(r);
    if (rec[0] == kEndOfTextMark) continue;
    to.setRecord(r, rec.substr(0, kDataLength) + std::string(kLineEnd));
  }
  // A last record cut short: copied when it holds data, its bytes up to the
  // first line end or end-of-text mark, blank-filled.
  std::string tail = from.tail();
  if (!tail.empty() && tail[0] != kEndOfTextMark) {
    std::string data = tail.substr(0, tail.find_first_of("\r\n\x1a"));
    if (!platform::trim(data).empty()) {
      to.setRecord(records + 1, platform::padRight(data, kDataLength) +
                                    std::string(kLineEnd));
    }
  }
  return to.save(dir, target, source) ? CopyOutcome::kCopied
                                      : CopyOutcome::kWriteFailed;
}

CopyOutcome copyArchiveFile(const platform::WorkDir& dir,
                            std::string_view source, std::string_view target) {
  std::optional<std::string> bytes = dir.readFile(source);
  if (!bytes) return CopyOutcome::kSourceMissing;
  return dir.writeFileAtomic(target, *bytes, source)
             ? CopyOutcome::kCopied
             : CopyOutcome::kWriteFailed;
}

std::string missingSourceText(std::string_view source,
                              std::string_view target) {
  return "* FILE " + std::string(source) + " MANCANTE: " + std::string(target) +
         " NON AGGIORNATO *";
}

std::vector<CopyOutcome> updateNationalFromDb(const platform::WorkDir& dir,
                                              platform::FileError* firstError) {
  std::vector<CopyOutcome> outcomes;
  bool failed = false;
  for (const SourcePair& pair : kRefreshPairs) {
    outcomes.push_back(openCopyPair(dir, pair.source, pair.target));
    if (outcomes.back() == CopyOutcome::kWriteFailed && !failed) {
      failed = true;
      if (firstError) *firstError = dir.lastError();
    }
  }
  return outcomes;
}

}  // namespace archive_files
