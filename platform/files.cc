#include "platform/files.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/failure.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Counts the moments after which any file may differ from what was read: a
// file command of this program, a child's run, a wait for a key. (A record
// written is counted for its own file alone: OpenNames.)
uint64_t gFilesEpoch = 1;

// How much a scan reads ahead with one system call.
constexpr int64_t kReadAheadBytes = 16 * 1024;

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// DOS ignored blanks at the end of a file name; a name built from a
// left-justified field keeps its padding, so it is dropped here.
std::string_view withoutTrailingBlanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// OpenNames: the files that this run's RecordFiles hold open, by the exact
// name and the number of holders.
}  // namespace

class OpenNames {
 public:
  void add(const std::string& name) { ++files_[name].holders; }
  void drop(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end() && --it->second.holders == 0) files_.erase(it);
  }
  bool held(const std::string& name) const { return files_.count(name) != 0; }
  // Counts the records written to a held file, through any of its holders.
  uint64_t writes(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? 0 : it->second.writes;
  }
  void noteWrite(const std::string& name) { ++files_[name].writes; }

 private:
  struct Held {
    int holders = 0;
    uint64_t writes = 0;
  };
  std::map<std::string, Held> files_;
};

namespace {

// The name of `files` matching `name` without regard to case; an exact match
// wins over the others, then the first in order.
std::optional<std::string> findIn(const FileSystem& files,
                                  std::string_view name) {
  return files.findAnyCase(name);
}

// Splits a name at its last dot into base and extension (no dot: no
// extension).
std::pair<std::string_view, std::string_view> splitName(std::string_view n) {
  size_t dot = n.rfind('.');
  if (dot == std::string_view::npos) return {n, {}};
  return {n.substr(0, dot), n.substr(dot + 1)};
}

// One part of a name against one part of a pattern: "*" takes any run of
// characters, "?" one character (or none at the end of the part).
bool matchPart(std::string_view pat, std::string_view s) {
  if (pat.empty()) return s.empty();
  if (pat[0] == '*') {
    for (size_t k = 0; k <= s.size(); ++k)
      if (matchPart(pat.substr(1), s.substr(k))) return true;
    return false;
  }
  if (pat[0] == '?') {
    if (!s.empty() && matchPart(pat.substr(1), s.substr(1))) return true;
    // Only the question marks that end a part may stand for nothing.
    return pat.find_first_not_of("?*") == std::string_view::npos &&
           matchPart(pat.substr(1), s);
  }
  if (s.empty() || lowerAscii(pat[0]) != lowerAscii(s[0])) return false;
  return matchPart(pat.substr(1), s.substr(1));
}

bool matchName(std::string_view pattern, std::string_view name) {
  if (pattern == "*") pattern = "*.*";
  auto [pbase, pext] = splitName(pattern);
  auto [nbase, next] = splitName(name);
  if (pattern.find('.') == std::string_view::npos) {
    // A pattern without a dot stands for names without an extension, as a
    // name without a dot does.
    return next.empty() && name.find('.') == std::string_view::npos &&
           matchPart(pbase, nbase);
  }
  return matchPart(pbase, nbase) && matchPart(pext, next);
}

// One part of a target name: "*" keeps the rest of the source's part, "?" the
// source's character at that place, any other character stands for itself.
std::string applyPart(std::string_view name, std::string_view pattern) {
  std::string out;
  size_t i = 0;
  for (char p : pattern) {
    if (p == '*') {
      if (i < name.size()) out += name.substr(i);
      i = name.size();
      break;
    }
    if (p == '?') {
      if (i < name.size()) out += name[i];
    } else {
      out += p;
    }
    ++i;
  }
  return out;
}

}  // namespace

void noteFilesMayHaveChanged() { ++gFilesEpoch; }

WorkDir::WorkDir(fs::path dir, fs::path data_dir)
    : WorkDir(std::make_shared<DiskFileSystem>(dir), dir, std::move(data_dir)) {
}

WorkDir::WorkDir(std::shared_ptr<FileSystem> files, fs::path dir,
                 fs::path data_dir)
    : files_(std::move(files)),
      data_(data_dir.empty() ? nullptr
                             : std::make_unique<DiskFileSystem>(data_dir)),
      dir_(std::move(dir)),
      data_dir_(std::move(data_dir)),
      open_(std::make_shared<OpenNames>()) {}

WorkDir::~WorkDir() = default;

bool WorkDir::isSafeName(std::string_view name) {
  name = withoutTrailingBlanks(name);
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<std::string> WorkDir::actualName(std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  name = withoutTrailingBlanks(name);
  if (auto found = findIn(*files_, name)) return found;
  return std::string(name);
}

std::optional<fs::path> WorkDir::resolve(std::string_view name) const {
  auto actual = actualName(name);
  if (!actual) return std::nullopt;
  return dir_ / *actual;
}

bool WorkDir::exists(std::string_view name) const {
  auto actual = actualName(name);
  return actual && files_->isFile(*actual);
}

std::optional<WorkDir::TableFile> WorkDir::locateTable(
    std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  name = withoutTrailingBlanks(name);
  if (auto found = findIn(*files_, name))
    return TableFile{files_.get(), *found};
  if (data_) {
    if (auto found = findIn(*data_, name))
      return TableFile{data_.get(), *found};
  }
  return std::nullopt;
}

std::optional<fs::path> WorkDir::findTable(std::string_view name) const {
  const std::optional<TableFile> table = locateTable(name);
  if (!table) return std::nullopt;
  return (table->files == files_.get() ? dir_ : data_dir_) / table->name;
}

std::vector<std::string> WorkDir::names() const {
  std::vector<std::string> all = files_->list();
  all.erase(
      std::remove_if(all.begin(), all.end(),
                     [](const std::string& n) { return isTemporaryName(n); }),
      all.end());
  return all;
}

std::vector<std::string> WorkDir::match(std::string_view pattern) const {
  std::vector<std::string> found;
  pattern = withoutTrailingBlanks(pattern);
  if (!isSafeName(pattern)) return found;
  for (const std::string& entry : names())
    if (matchName(pattern, entry)) found.push_back(entry);
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::string> WorkDir::readFile(std::string_view name) const {
  auto actual = actualName(name);
  if (!actual) return std::nullopt;
  FileError error;
  return files_->read(*actual, error);
}

std::optional<std::string> WorkDir::readTable(std::string_view name) const {
  const std::optional<TableFile> table = locateTable(name);
  if (!table) return std::nullopt;
  FileError error;
  return table->files->read(table->name, error);
}

bool WorkDir::writeFileAtomic(std::string_view name, std::string_view bytes,
                              std::string_view copyOf) const {
  auto actual = actualName(name);
  if (!actual) {
    lastError_ = FileError::kBadName;
    return false;
  }
  noteFilesMayHaveChanged();
  std::optional<unsigned> copied;
  if (auto source = copyOf.empty() ? std::nullopt : actualName(copyOf))
    copied = files_->mode(*source);
  lastError_ = files_->replace(*actual, bytes, copied);
  return lastError_ == FileError::kNone;
}

FileError WorkDir::copyBytes(const std::string& target, std::string_view bytes,
                             unsigned sourceMode) const {
  noteFilesMayHaveChanged();
  if (!open_->held(target)) return files_->replace(target, bytes, sourceMode);
  // A file a program holds open is written in place, so the holder sees the
  // copy. Where the copy is shorter, the old bytes past its end are first
  // blanked out with NULs (records never written), then the copy is written
  // over the start and the file cut to its length: a run stopped at any
  // moment leaves old or new bytes followed only by NULs, never new bytes
  // followed by old ones. A failure puts the old bytes and length back.
  FileError error;
  std::unique_ptr<OpenFile> file =
      files_->open(target, Access::kReadWrite, error);
  if (!file) return error;
  const int64_t oldSize = file->size();
  std::string old(static_cast<size_t>(oldSize), '\0');
  old.resize(file->readAt(0, old.data(), old.size()));
  const size_t newSize = bytes.size();
  auto writeAll = [&](int64_t at, std::string_view what) {
    size_t written = 0;
    FileError e = file->writeAt(at, what, written);
    if (e == FileError::kNone && written != what.size())
      e = FileError::kNoSpace;
    return e;
  };
  if (old.size() > newSize)
    error = writeAll(static_cast<int64_t>(newSize),
                     std::string(old.size() - newSize, '\0'));
  if (error == FileError::kNone) error = writeAll(0, bytes);
  if (error == FileError::kNone && old.size() > newSize)
    error = file->truncate(static_cast<int64_t>(newSize));
  if (error != FileError::kNone) {
    file->truncate(oldSize);
    size_t back = 0;
    file->writeAt(0, old, back);
    return error;
  }
  const unsigned mode = files_->mode(target);
  if (copyMode(mode, sourceMode) != mode)
    files_->setMode(target, copyMode(mode, sourceMode));
  return FileError::kNone;
}

bool WorkDir::copy(std::string_view source, std::string_view target) const {
  auto to = actualName(target);
  if (!isSafeName(source) || !to) {
    lastError_ = FileError::kBadName;
    return false;
  }
  // The source is looked for as a table is: here, then the data directory.
  // A source found but not read says why (a device's failure, a refusal).
  const std::optional<TableFile> from = locateTable(source);
  FileError error = FileError::kNotFound;
  std::optional<std::string> bytes;
  if (from) bytes = from->files->read(from->name, error);
  lastError_ =
      bytes ? copyBytes(*to, *bytes, from->files->mode(from->name)) : error;
  return lastError_ == FileError::kNone;
}

bool WorkDir::rename(std::string_view from, std::string_view to) const {
  auto source = actualName(from);
  auto target = actualName(to);
  if (!source || !target) {
    lastError_ = FileError::kBadName;
  } else if (!files_->isFile(*source)) {
    lastError_ = FileError::kNotFound;
  } else {
    noteFilesMayHaveChanged();
    lastError_ = files_->rename(*source, *target);
  }
  return lastError_ == FileError::kNone;
}

bool WorkDir::del(std::string_view pattern) const {
  noteFilesMayHaveChanged();
  lastError_ = FileError::kNone;
  for (const std::string& name : match(pattern)) {
    FileError error = files_->remove(name);
    if (error != FileError::kNone) lastError_ = error;
  }
  if (!isSafeName(pattern)) lastError_ = FileError::kBadName;
  return lastError_ == FileError::kNone;
}

bool WorkDir::xcopy(std::string_view source_pattern,
                    std::string_view target_pattern) const {
  target_pattern = withoutTrailingBlanks(target_pattern);
  lastError_ = FileError::kNone;
  if (!isSafeName(source_pattern) || !isSafeName(target_pattern)) {
    lastError_ = FileError::kBadName;
    return false;
  }
  for (const std::string& name : match(source_pattern)) {
    std::string target = applyPattern(name, target_pattern);
    if (sameName(target, name)) continue;  // a file is never copied onto itself
    auto to = actualName(target);
    FileError error = FileError::kBadName;
    if (to) {
      auto bytes = files_->read(name, error);
      if (bytes) error = copyBytes(*to, *bytes, files_->mode(name));
    }
    if (error != FileError::kNone) lastError_ = error;
  }
  return lastError_ == FileError::kNone;
}

void WorkDir::removeTemporaries() const {
  bool kept = false;
  for (const std::string& name : files_->leftTemporaries()) {
    if (temporaryWriterGone(name)) {
      files_->remove(name);
    } else {
      kept = true;
    }
  }
  // Another program's file at work is looked at again by the next start.
  if (kept) files_->markTemporaries();
}

std::string WorkDir::applyPattern(std::string_view name,
                                  std::string_view pattern) {
  if (pattern == "*" || pattern == "*.*") return std::string(name);
  auto [nbase, next] = splitName(name);
  auto [pbase, pext] = splitName(pattern);
  std::string base = applyPart(nbase, pbase);
  std::string ext = applyPart(next, pext);
  if (ext.empty()) return base;
  return base + "." + ext;
}

// ---------------------------------------------------------------------------

std::unique_ptr<RecordFile> RecordFile::open(const WorkDir& dir,
                                             std::string_view name,
                                             int record_length) {
  return openFor(dir, name, record_length, Access::kReadWrite);
}

std::unique_ptr<RecordFile> RecordFile::openToRead(const WorkDir& dir,
                                                   std::string_view name,
                                                   int record_length) {
  return openFor(dir, name, record_length, Access::kRead);
}

std::unique_ptr<RecordFile> RecordFile::openExisting(const WorkDir& dir,
                                                     std::string_view name,
                                                     int record_length) {
  return openFor(dir, name, record_length, Access::kReadWriteExisting);
}

std::unique_ptr<RecordFile> RecordFile::openFor(const WorkDir& dir,
                                                std::string_view name,
                                                int record_length,
                                                Access access) {
  auto actual = dir.actualName(name);
  if (!actual) fail(kBadFileName);
  FileError error;
  std::unique_ptr<OpenFile> file = dir.files_->open(*actual, access, error);
  if (!file && access != Access::kReadWrite && error == FileError::kNotFound)
    return nullptr;
  if (!file) failWith(error);
  return std::unique_ptr<RecordFile>(
      new RecordFile(std::move(file), dir.open_, *actual,
                     record_length < 1 ? 1 : record_length));
}

RecordFile::RecordFile(std::unique_ptr<OpenFile> file,
                       std::shared_ptr<OpenNames> open, std::string name,
                       int length)
    : file_(std::move(file)),
      open_(std::move(open)),
      name_(std::move(name)),
      length_(length) {
  open_->add(name_);
}

RecordFile::~RecordFile() { open_->drop(name_); }

bool RecordFile::aheadValid() const {
  return aheadFirst_ != 0 && aheadEpoch_ == gFilesEpoch &&
         aheadWrites_ == open_->writes(name_);
}

std::string RecordFile::read(int k) const {
  std::string out(static_cast<size_t>(length_), '\0');
  if (k < 1) return out;
  // The second record read right after the one before begins a scan.
  const bool scanning = lastRead_ >= 1 && k == lastRead_ + 1;
  lastRead_ = k;
  if (aheadValid() && k >= aheadFirst_ && k < aheadFirst_ + aheadRecords_) {
    // Past the end of what was there the rest stays NUL.
    const size_t from = static_cast<size_t>(k - aheadFirst_) * out.size();
    if (from < ahead_.size()) ahead_.copy(out.data(), out.size(), from);
    return out;
  }
  const int64_t offset = static_cast<int64_t>(k - 1) * length_;
  if (!scanning) {
    file_->readAt(offset, out.data(), out.size());
    return out;
  }
  aheadRecords_ =
      static_cast<int>(std::max<int64_t>(1, kReadAheadBytes / length_));
  ahead_.resize(static_cast<size_t>(aheadRecords_) * out.size());
  ahead_.resize(file_->readAt(offset, ahead_.data(), ahead_.size()));
  aheadFirst_ = k;
  aheadEpoch_ = gFilesEpoch;
  aheadWrites_ = open_->writes(name_);
  ahead_.copy(out.data(), std::min(out.size(), ahead_.size()), 0);
  return out;
}

std::string RecordFile::readRecords(int first, int count) const {
  if (first < 1 || count < 1) return "";
  std::string out(static_cast<size_t>(count) * length_, '\0');
  out.resize(file_->readAt(static_cast<int64_t>(first - 1) * length_,
                           out.data(), out.size()));
  return out;
}

void RecordFile::write(int k, std::string_view data) {
  if (k < 1) return;
  // Every other holder of the file reads it again; this one keeps what it
  // read ahead, with this record put in.
  const int keptFirst = aheadValid() ? aheadFirst_ : 0;
  open_->noteWrite(name_);
  aheadFirst_ = 0;
  std::string record(data.substr(0, static_cast<size_t>(length_)));
  record.resize(static_cast<size_t>(length_), ' ');
  const int64_t offset = static_cast<int64_t>(k - 1) * length_;
  // What the record held before, and where the file ended, to put back when
  // the write stops part way; read only for a write that can (most are
  // whole or nothing, and cost their one positional write alone).
  const bool canStopPartWay = file_->canWritePart(offset, record.size());
  std::string old;
  std::optional<int64_t> oldSize;  // known only where the write may grow it
  if (canStopPartWay) {
    old.resize(record.size());
    old.resize(file_->readAt(offset, old.data(), old.size()));
    if (old.size() < record.size())
      oldSize = old.empty() ? std::min(file_->size(), offset)
                            : offset + static_cast<int64_t>(old.size());
  }
  size_t written = 0;
  FileError error = file_->writeAt(offset, record, written);
  if (error == FileError::kNone && written == record.size()) {
    if (keptFirst != 0) putAhead(keptFirst, k, record);
    return;
  }
  if (error == FileError::kNone) error = FileError::kNoSpace;
  if (written > 0 && canStopPartWay) {
    if (oldSize) file_->truncate(*oldSize);
    size_t back = 0;
    if (!old.empty()) file_->writeAt(offset, old, back);
  }
  failWith(error);
}

void RecordFile::flush() {
  const FileError error = file_->flush();
  if (error != FileError::kNone) failWith(error);
}

void RecordFile::putAhead(int first, int k, std::string_view record) {
  aheadFirst_ = first;
  if (k >= aheadFirst_ && k < aheadFirst_ + aheadRecords_) {
    // A record past the end read as NULs, as would the records between.
    const size_t from = static_cast<size_t>(k - aheadFirst_) * record.size();
    if (ahead_.size() < from + record.size())
      ahead_.resize(from + record.size(), '\0');
    ahead_.replace(from, record.size(), record);
  }
  aheadWrites_ = open_->writes(name_);
}

int RecordFile::recordCount() const {
  return static_cast<int>(file_->size() / length_);
}

}  // namespace platform
