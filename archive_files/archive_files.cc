#include "archive_files/archive_files.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/failure.h"
#include "platform/text.h"

namespace archive_files {

using namespace tournament_files::archive_record;

namespace {

// Bytes [offset, offset + width) of a record, NULs where it is shorter.
std::string field(std::string_view record, int offset, int width) {
  // The result has exactly `width` bytes whatever the input: a 66-byte text read at offset 65,
  // width 4, gives its last byte and three NULs.
  std::string out(width, '\0');
  for (int i = 0; i < width; ++i) {
    size_t at = static_cast<size_t>(offset + i);
    if (at < record.size()) out[i] = record[at];
  }
  return out;
}

// Puts `text` left-justified into [offset, offset + width) of `record`.
void put(std::string& record, int offset, int width, std::string_view text) {
  // padRight must give exactly `width` bytes here; any other length would shift every later field
  // and change the record's size.
  record.replace(offset, width, platform::padRight(text, width));
}

std::string blankRecord() {
  std::string r(kDataLength, ' ');
  r += kLineEnd;
  return r;
}

// Scans upward from `from`, so passing the last hit plus 1 finds the next one. It does not stop at
// the end marker: records behind it can still match.
template <typename Reader>
int scanForCard(const Reader& read, int count, int card, int from) {
  // A record without a card reads as 0, so a search for 0 would stop at the first blank record.
  if (card <= 0) return 0;
  for (int r = std::max(from, 1); r <= count; ++r) {
    if (cardNumber(read(r)) == card) return r;
  }
  return 0;
}

// Compares from the record's first byte, so a prefix longer than the surname field runs on into
// the first name. Records behind the end marker are searched too.
template <typename Reader>
int scanForPrefix(const Reader& read, int count, std::string_view prefix,
                  int from) {
  if (prefix.empty()) return 0;
  for (int r = std::max(from, 1); r <= count; ++r) {
    if (read(r).starts_with(prefix)) return r;
  }
  return 0;
}

// Records read a block at a time by the streamed scans: some 70 kilobytes
// in memory whatever the archive's size, below the size the allocator
// would map apart (and keep mapped) for it.
constexpr int kBlockRecords = 1024;

// Calls `each(r, record)` for the whole records of `file` from 1 on, read a
// block at a time, until it returns false or the file ends.
template <typename Each>
void forEachRecord(const platform::RecordFile& file, Each&& each) {
  for (int first = 1;; first += kBlockRecords) {
    const std::string block = file.readRecords(first, kBlockRecords);
    const int whole = static_cast<int>(block.size()) / kRecordLength;
    for (int i = 0; i < whole; ++i) {
      if (!each(first + i,
                std::string_view(block).substr(
                    static_cast<size_t>(i) * kRecordLength, kRecordLength)))
        return;
    }
    if (whole < kBlockRecords) return;
  }
}

}  // namespace

ArchivePlayerRecord splitRecord(std::string_view record) {
  // The values fill the struct by position and are all strings, so their order must follow the
  // member order in ArchivePlayerRecord; a swap would still compile.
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

// Each work field starts where its record field does, but surname, name, club and card are one
// byte narrower, so the last byte of those record fields is not carried over.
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
  // Cut to the work width first, then padded to the record width: a 14-letter surname keeps 13
  // letters and byte 14 becomes blank. A record taken through the work fields and back therefore
  // loses bytes 14, 28, 55 and 60.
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
  // NULs become blanks before the trim, so a record past the end of a file gives "" and not a
  // string of NULs.
  std::replace(card.begin(), card.end(), '\0', ' ');
  return platform::trim(card);
}

int cardNumber(std::string_view record) {
  return platform::intOf(cardText(record));
}

bool isEndMarker(std::string_view record) {
  // Only the start is compared, so a member whose surname began with these characters would end
  // the member list.
  return record.starts_with(kEndMarkerSurname);
}

std::string endMarkerRecord() {
  // The card stays blank and reads as 0, so findByCard() passes over the marker.
  std::string r = blankRecord();
  put(r, kSurnameOffset, kSurnameWidth, kEndMarkerSurname);
  return r;
}

std::string_view shortCodeFor(int code) {
  // The bounds test must come before the indexing; "" tells codeMismatch() that the code has no
  // entry.
  if (code < 0 || code >= static_cast<int>(kShortCodes.size())) return "";
  return kShortCodes[code];
}

bool codeMismatch(std::string_view record) {
  int code =
      platform::intOf(field(record, kCategoryCodeOffset, kCategoryCodeWidth));
  std::string_view wanted = shortCodeFor(code);
  // The full field width is compared, so letter case and padding count as differences.
  return wanted.empty() ||
         field(record, kShortCodeOffset, kShortCodeWidth) != wanted;
}

std::string withRating(std::string_view record, std::string_view rating) {
  // Taking the whole record through field() brings a short one up to full length first, so put()
  // has bytes to replace.
  std::string r = field(record, 0, kRecordLength);
  put(r, kRatingOffset, kRatingWidth, platform::leftStr(rating, kRatingWidth));
  return r;
}

// --- ArchiveImage ---------------------------------------------------------

std::optional<std::string> readArchiveBytes(const platform::WorkDir& dir,
                                            std::string_view name) {
  // One read into a string of the file's size: an archive of half a million
  // members is held once, never grown and copied on the way.
  // Only a file that is not there reads as missing: one that is there and
  // cannot be opened is its run-time failure, never an empty archive that a
  // save would then write over the real one.
  std::unique_ptr<platform::RecordFile> file = openArchiveToSearch(dir, name);
  if (!file) return std::nullopt;
  return file->readRecords(1, file->recordCount() + 1);
}

ArchiveImage ArchiveImage::load(const platform::WorkDir& dir,
                                std::string_view name) {
  return ArchiveImage(readArchiveBytes(dir, name).value_or(""));
}

int ArchiveImage::recordCount() const {
  // The division rounds down: 150 bytes are 2 records of 71, and the other 8 belong to tail().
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
  // Record 3 starts at byte 142. The record just after the last whole one shows the tail's bytes
  // followed by NULs.
  return field(bytes_, (r - 1) * kRecordLength, kRecordLength);
}

void ArchiveImage::setRecord(int r, std::string_view bytes) {
  if (r < 1) return;
  size_t start = static_cast<size_t>(r - 1) * kRecordLength;
  // The image must grow before the replace, which throws when it starts past the end. Setting
  // record 3 in a one-record image grows it to 213 bytes and leaves record 2 all NULs.
  if (bytes_.size() < start + kRecordLength) {
    bytes_.resize(start + kRecordLength, '\0');
  }
  bytes_.replace(start, kRecordLength,
                 platform::padRight(bytes, kRecordLength));
}

std::string ArchiveImage::tail() const {
  // The start never exceeds the size because recordCount() rounds down, so substr cannot throw.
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

int scanMembers(const platform::RecordFile& workCopy,
                const MismatchReport& report) {
  int members = 0;
  forEachRecord(workCopy, [&](int r, std::string_view rec) {
    if (isEndMarker(rec)) return false;
    if (codeMismatch(rec) && report) report(std::string(rec));
    members = r;
    return true;
  });
  return members;
}

int countMembers(platform::RecordFile& workCopy, const MismatchReport& report) {
  const int members = scanMembers(workCopy, report);
  // The first record past the members (the old marker, or the end of the
  // file) gets a fresh marker.
  workCopy.write(members + 1, endMarkerRecord());
  return members;
}

std::unique_ptr<platform::RecordFile> openPlayerArchive(
    const platform::WorkDir& dir, int& memberCount,
    const MismatchReport& report) {
  auto file = openArchiveFile(dir, kWorkCopy);
  // A count other than 0 is kept as given: no scan, no mismatch reports and no marker written. An
  // archive without members is scanned at each opening.
  if (memberCount == 0) memberCount = countMembers(*file, report);
  return file;
}

int findEndMarker(const platform::RecordFile& workCopy) {
  int marker = 0;
  forEachRecord(workCopy, [&](int r, std::string_view rec) {
    if (!isEndMarker(rec)) return true;
    marker = r;
    return false;
  });
  return marker;
}

int rebuildCount(const platform::RecordFile& workCopy, int memberCount) {
  int marker = findEndMarker(workCopy);
  // A marker overrides the caller's count: in record 11 it gives 10 even if `memberCount` is 12.
  // In record 1 it gives 0 members, which differs from findEndMarker() returning 0 for no marker.
  return marker > 0 ? marker - 1 : memberCount;
}

// --- What the work copy knows of its master --------------------------------

void SignatureBuilder::add(std::string_view bytes) {
  uint64_t h = signature_.checksum;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  signature_.checksum = h;
  signature_.size += static_cast<int64_t>(bytes.size());
}

ArchiveSignature signatureOf(std::string_view bytes) {
  SignatureBuilder b;
  b.add(bytes);
  return b.result();
}

std::optional<WorkCopyOrigin> readWorkCopyOrigin(const platform::WorkDir& dir) {
  std::optional<std::string> text = dir.readFile(kWorkCopyOrigin);
  if (!text) return std::nullopt;
  long long masterSize = -1, membersSize = -1;
  unsigned long long masterSum = 0, membersSum = 0;
  char end[3] = {};
  if (std::sscanf(text->c_str(), "%lld %16llx %lld %16llx%2c", &masterSize,
                  &masterSum, &membersSize, &membersSum, end) != 5 ||
      std::string_view(end, 2) != kLineEnd || masterSize < 0 || membersSize < 0)
    return std::nullopt;
  return WorkCopyOrigin{{masterSize, masterSum}, {membersSize, membersSum}};
}

bool writeWorkCopyOrigin(const platform::WorkDir& dir,
                         const WorkCopyOrigin& origin) {
  char line[80];
  std::snprintf(line, sizeof line, "%lld %016llx %lld %016llx\r\n",
                static_cast<long long>(origin.master.size),
                static_cast<unsigned long long>(origin.master.checksum),
                static_cast<long long>(origin.members.size),
                static_cast<unsigned long long>(origin.members.checksum));
  return dir.writeFileAtomic(kWorkCopyOrigin, line);
}

void forgetWorkCopyOrigin(const platform::WorkDir& dir) {
  if (dir.exists(kWorkCopyOrigin)) dir.del(kWorkCopyOrigin);
}

WorkCopyComparison compareWithMaster(const platform::WorkDir& dir,
                                     const platform::RecordFile& workCopy,
                                     int workMembers) {
  WorkCopyComparison c;
  c.workMembers = workMembers;
  SignatureBuilder members;
  std::unique_ptr<platform::RecordFile> master =
      openArchiveToSearch(dir, kMasterArchive);
  c.masterExists = master != nullptr;
  SignatureBuilder masterBytes;
  bool markerSeen = false;
  int masterRecords = 0;
  // Both files in step, a block of each at a time.
  for (int first = 1;; first += kBlockRecords) {
    const std::string mine =
        first <= workMembers
            ? workCopy.readRecords(
                  first, std::min(kBlockRecords, workMembers - first + 1))
            : std::string();
    const std::string theirs =
        master ? master->readRecords(first, kBlockRecords) : std::string();
    members.add(mine);
    masterBytes.add(theirs);
    const int mineCount = static_cast<int>(mine.size()) / kRecordLength;
    const int theirCount = static_cast<int>(theirs.size()) / kRecordLength;
    for (int i = 0; i < std::max(mineCount, theirCount); ++i) {
      const size_t at = static_cast<size_t>(i) * kRecordLength;
      if (i < theirCount) {
        ++masterRecords;
        if (!markerSeen &&
            isEndMarker(std::string_view(theirs).substr(at, kRecordLength))) {
          markerSeen = true;
          c.masterMembers = masterRecords - 1;
        }
      }
      if (i < mineCount &&
          (i >= theirCount ||
           std::string_view(mine).substr(at, kRecordLength) !=
               std::string_view(theirs).substr(at, kRecordLength)))
        ++c.differing;
    }
    if (mine.empty() &&
        static_cast<int>(theirs.size()) < kBlockRecords * kRecordLength)
      break;
  }
  if (!markerSeen) c.masterMembers = masterRecords;
  c.master = masterBytes.result();
  c.members = members.result();
  return c;
}

bool keepBackup(
    const platform::WorkDir& dir,
    const tournament_files::archive_record::BackupGenerations& names,
    std::string_view bytes, std::string_view copyOf) {
  // A newest generation that already holds these bytes is kept as it is:
  // a save refused after its backup and tried again must not push the
  // older generations out with copies of the same file.
  if (dir.readFile(names[0]) == bytes) return true;
  // The first free name takes the move; with none free the oldest goes.
  size_t free = names.size() - 1;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!dir.exists(names[i])) {
      free = i;
      break;
    }
  }
  for (size_t i = free; i > 0; --i) {
    if (!dir.rename(names[i - 1], names[i])) return false;
  }
  return dir.writeFileAtomic(names[0], bytes, copyOf);
}

namespace {

// The members of an archive held whole: the whole records before its first
// end marker.
std::string_view memberBytes(const ArchiveImage& image) {
  return std::string_view(image.bytes())
      .substr(0, static_cast<size_t>(image.memberCount()) * kRecordLength);
}

}  // namespace

CopyOutcome takeMasterIntoWorkCopy(const platform::WorkDir& dir) {
  std::optional<std::string> bytes = readArchiveBytes(dir, kMasterArchive);
  if (!bytes) return CopyOutcome::kSourceMissing;
  if (!dir.writeFileAtomic(kWorkCopy, *bytes, kMasterArchive))
    return CopyOutcome::kWriteFailed;
  const ArchiveImage master(std::move(*bytes));
  // The work copy's members are the master's: the two are in step. Written
  // after the work copy, so an interruption never says so of another one.
  writeWorkCopyOrigin(
      dir, {signatureOf(master.bytes()), signatureOf(memberBytes(master))});
  return CopyOutcome::kCopied;
}

RebuildResult rebuildNationalArchive(const platform::WorkDir& dir,
                                     const platform::RecordFile& workCopy,
                                     int memberCount) {
  RebuildResult result;
  result.memberCount = rebuildCount(workCopy, memberCount);
  const bool masterExists = dir.exists(kMasterArchive);
  ArchiveImage master = ArchiveImage::load(dir, kMasterArchive);
  // What the rebuild would change, found before anything is written: a
  // work copy that is the master's writes nothing and turns no backup
  // over.
  bool changes = false;
  forEachRecord(workCopy, [&](int r, std::string_view rec) {
    if (r > result.memberCount) return false;
    changes = master.record(r) != rec || r > master.recordCount();
    return !changes;
  });
  SignatureBuilder members;
  if (!changes) {
    result.unchanged = true;
    members.add(std::string_view(master.bytes())
                    .substr(0, static_cast<size_t>(result.memberCount) *
                                   kRecordLength));
  } else {
    // The master as it was stays at hand: a rebuild from the wrong work
    // copy can be undone.
    if (masterExists &&
        !keepBackup(dir, kMasterBackups, master.bytes(), kMasterArchive)) {
      result.backupFailed = true;
      result.error = dir.lastError();
      return result;
    }
    forEachRecord(workCopy, [&](int r, std::string_view rec) {
      if (r > result.memberCount) return false;
      master.setRecord(r, rec);
      members.add(rec);
      return true;
    });
    result.written = master.save(dir, kMasterArchive);
    result.error = dir.lastError();
    if (!result.written) return result;
  }
  // The work copy and the master are in step now.
  const WorkCopyOrigin origin{signatureOf(master.bytes()), members.result()};
  if (readWorkCopyOrigin(dir) != origin) writeWorkCopyOrigin(dir, origin);
  return result;
}

int writeRatingsIntoWorkCopy(const platform::WorkDir& dir,
                             const std::vector<ReturnedRating>& ratings,
                             const ArchiveSignature& masterBefore,
                             const ArchiveSignature& masterAfter) {
  if (!dir.exists(kWorkCopy) || ratings.empty()) return 0;
  std::unique_ptr<platform::RecordFile> work = openArchiveFile(dir, kWorkCopy);
  std::map<int, std::string> wanted;
  for (const ReturnedRating& r : ratings)
    if (r.card > 0) wanted[r.card] = r.rating;
  // One pass over the members finds each card's first member, and the
  // members' signature before and after the ratings go in.
  std::map<int, int> found;  // card -> record
  SignatureBuilder before;
  SignatureBuilder after;
  forEachRecord(*work, [&](int r, std::string_view rec) {
    if (isEndMarker(rec)) return false;
    before.add(rec);
    const int card = cardNumber(rec);
    if (wanted.count(card) != 0 && found.count(card) == 0) {
      found[card] = r;
      after.add(withRating(rec, wanted[card]));
    } else {
      after.add(rec);
    }
    return true;
  });
  int written = 0;
  for (const auto& [card, r] : found) {
    const std::string old = work->read(r);
    const std::string rec = withRating(old, wanted[card]);
    if (rec != old) work->write(r, rec);
    ++written;
  }
  std::optional<WorkCopyOrigin> origin = readWorkCopyOrigin(dir);
  if (origin) {
    WorkCopyOrigin now = *origin;
    if (origin->master == masterBefore) now.master = masterAfter;
    if (origin->members == before.result()) now.members = after.result();
    if (now != *origin) writeWorkCopyOrigin(dir, now);
  }
  return written;
}

CopyOutcome openCopyPair(
    const platform::WorkDir& dir, std::string_view source,
    std::string_view target,
    const tournament_files::archive_record::BackupGenerations* backups) {
  std::optional<std::string> src = readArchiveBytes(dir, source);
  if (!src) return CopyOutcome::kSourceMissing;
  const ArchiveImage from(std::move(*src));
  const bool existed = dir.exists(target);
  ArchiveImage to = ArchiveImage::load(dir, target);
  const int records = from.recordCount();
  // A last record cut short: copied when it holds data, its bytes up to the
  // first line end or end-of-text mark, blank-filled.
  std::string last;
  const std::string tail = from.tail();
  if (!tail.empty() && tail[0] != kEndOfTextMark) {
    std::string data = tail.substr(0, tail.find_first_of("\r\n\x1a"));
    if (!platform::trim(data).empty())
      last = platform::padRight(data, kDataLength) + std::string(kLineEnd);
  }
  // Run once to learn whether the target changes, then to change it, so
  // that its old contents can still be kept as a backup in between.
  auto apply = [&](bool change) {
    bool changed = false;
    auto put = [&](int r, const std::string& rec) {
      if (to.record(r) == rec) return;
      changed = true;
      if (change) to.setRecord(r, rec);
    };
    for (int r = 1; r <= records; ++r) {
      std::string rec = from.record(r);
      if (rec[0] == kEndOfTextMark) continue;
      put(r, rec.substr(0, kDataLength) + std::string(kLineEnd));
    }
    if (!last.empty()) put(records + 1, last);
    return changed;
  };
  if (existed && !apply(false)) return CopyOutcome::kCopied;
  if (existed && backups && !keepBackup(dir, *backups, to.bytes(), target))
    return CopyOutcome::kWriteFailed;
  apply(true);
  return to.save(dir, target, source) ? CopyOutcome::kCopied
                                      : CopyOutcome::kWriteFailed;
}

CopyOutcome copyArchiveFile(const platform::WorkDir& dir,
                            std::string_view source, std::string_view target) {
  std::optional<std::string> bytes = readArchiveBytes(dir, source);
  if (!bytes) return CopyOutcome::kSourceMissing;
  return dir.writeFileAtomic(target, *bytes, source)
             ? CopyOutcome::kCopied
             : CopyOutcome::kWriteFailed;
}

std::string missingFileText(std::string_view name,
                            std::string_view consequence) {
  return "* FILE " + std::string(name) +
         " MANCANTE: " + std::string(consequence) + " *";
}

std::string missingSourceText(std::string_view source,
                              std::string_view target) {
  return missingFileText(source, std::string(target) + " NON AGGIORNATO");
}

std::vector<CopyOutcome> updateNationalFromDb(const platform::WorkDir& dir,
                                              platform::FileError* firstError) {
  std::vector<CopyOutcome> outcomes;
  bool failed = false;
  for (const SourcePair& pair : kRefreshPairs) {
    // The master's old contents stay among its backups: a refresh from an
    // old source can be undone.
    outcomes.push_back(openCopyPair(
        dir, pair.source, pair.target,
        pair.target == kMasterArchive ? &kMasterBackups : nullptr));
    if (outcomes.back() == CopyOutcome::kWriteFailed && !failed) {
      failed = true;
      if (firstError) *firstError = dir.lastError();
    }
  }
  return outcomes;
}

}  // namespace archive_files
