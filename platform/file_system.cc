#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/failure.h"

namespace platform {
namespace fs = std::filesystem;

std::string_view failureText(FileError error) {
  switch (error) {
    case FileError::kNone:
      return {};
    case FileError::kNotFound:
      return kFileNotFound;
    case FileError::kNoSpace:
      return kDiskFull;
    case FileError::kAccessRefused:
      return kAccessRefused;
    case FileError::kBadName:
      return kBadFileName;
    case FileError::kDevice:
      break;
  }
  return kDeviceError;
}

void failWith(FileError error) {
  if (error == FileError::kNone) error = FileError::kDevice;
  fail(failureText(error));
}

bool isTemporaryName(std::string_view name) {
  return name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix;
}

// ---------------------------------------------------------------------------
// The disk.

namespace {

FileError errorOf(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileError::kNoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::kAccessRefused;
    case ENOENT:
      return FileError::kNotFound;
    default:
      return FileError::kDevice;
  }
}

class DiskFile : public OpenFile {
 public:
  DiskFile(int fd, bool readOnly) : fd_(fd), readOnly_(readOnly) {}
  ~DiskFile() override { ::close(fd_); }

  size_t readAt(int64_t offset, char* out, size_t n) override {
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(fd_, out + got, n - got,
                          static_cast<off_t>(offset) + static_cast<off_t>(got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    return got;
  }

  FileError writeAt(int64_t offset, std::string_view bytes,
                    size_t& written) override {
    written = 0;
    if (readOnly_) return FileError::kAccessRefused;
    // One positional write of the whole; the loop only finishes a write the
    // system cut short.
    while (written < bytes.size()) {
      ssize_t n =
          ::pwrite(fd_, bytes.data() + written, bytes.size() - written,
                   static_cast<off_t>(offset) + static_cast<off_t>(written));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errorOf(errno);
      if (n == 0) return FileError::kNoSpace;
      written += static_cast<size_t>(n);
    }
    return FileError::kNone;
  }

  int64_t size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return 0;
    return static_cast<int64_t>(st.st_size);
  }

  FileError truncate(int64_t length) override {
    if (readOnly_) return FileError::kAccessRefused;
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
      return errorOf(errno);
    return FileError::kNone;
  }

 private:
  int fd_;
  bool readOnly_;
};

FileError writeAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errorOf(errno);
    if (n == 0) return FileError::kNoSpace;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return FileError::kNone;
}

mode_t creationMode() {
  // The mode a new file gets from open(..., 0644) under the process's umask.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

}  // namespace

DiskFileSystem::DiskFileSystem(fs::path dir) : dir_(std::move(dir)) {}

std::vector<std::string> DiskFileSystem::list() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code ec2;
    if (it->is_regular_file(ec2))
      names.push_back(it->path().filename().string());
  }
  return names;
}

bool DiskFileSystem::isFile(std::string_view name) const {
  std::error_code ec;
  return fs::is_regular_file(dir_ / std::string(name), ec);
}

std::optional<std::string> DiskFileSystem::read(std::string_view name,
                                                FileError& error) const {
  error = FileError::kNone;
  int fd = ::open((dir_ / std::string(name)).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errorOf(errno);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errorOf(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::unique_ptr<OpenFile> DiskFileSystem::open(std::string_view name,
                                               FileError& error) {
  error = FileError::kNone;
  const fs::path p = dir_ / std::string(name);
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    // A file whose owner may not write it is only read, also by a process
    // that could write it anyway.
    struct stat st;
    bool readOnly = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    (st.st_mode & S_IWUSR) == 0;
    return std::make_unique<DiskFile>(fd, readOnly);
  }
  int err = errno;
  if (errorOf(err) == FileError::kAccessRefused) {
    // A file that may only be read can still be searched.
    fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return std::make_unique<DiskFile>(fd, true);
  }
  error = errorOf(err);
  return nullptr;
}

FileError DiskFileSystem::replace(std::string_view name,
                                  std::string_view bytes) {
  const fs::path target = dir_ / std::string(name);
  struct stat st;
  bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed && (st.st_mode & S_IWUSR) == 0) return FileError::kAccessRefused;
  const mode_t mode = existed ? (st.st_mode & 07777) : creationMode();

  std::string temp =
      (dir_ / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errorOf(errno);
  FileError error = writeAllTo(fd, bytes);
  // The owner first: a change of owner clears the set-id bits that the mode
  // then puts back.
  if (error == FileError::kNone && existed &&
      (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // A file of another owner is not taken over by this one.
    error = FileError::kAccessRefused;
  }
  if (error == FileError::kNone && ::fchmod(fd, mode) != 0)
    error = errorOf(errno);
  if (error == FileError::kNone && ::fsync(fd) != 0) error = errorOf(errno);
  if (::close(fd) != 0 && error == FileError::kNone) error = errorOf(errno);
  if (error == FileError::kNone && ::rename(temp.c_str(), target.c_str()) != 0)
    error = errorOf(errno);
  if (error != FileError::kNone) {
    ::unlink(temp.c_str());
    return error;
  }
  // The rename itself lasts only once the directory is on the disk.
  int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return FileError::kNone;
}

FileError DiskFileSystem::remove(std::string_view name) {
  if (::unlink((dir_ / std::string(name)).c_str()) != 0) return errorOf(errno);
  return FileError::kNone;
}

FileError DiskFileSystem::rename(std::string_view from, std::string_view to) {
  if (::rename((dir_ / std::string(from)).c_str(),
               (dir_ / std::string(to)).c_str()) != 0)
    return errorOf(errno);
  int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return FileError::kNone;
}

// ---------------------------------------------------------------------------
// Memory.

namespace {

class MemoryFile : public OpenFile {
 public:
  MemoryFile(std::shared_ptr<std::string> bytes, bool readOnly)
      : bytes_(std::move(bytes)), readOnly_(readOnly) {}

  size_t readAt(int64_t offset, char* out, size_t n) override {
    if (offset < 0 || static_cast<size_t>(offset) >= bytes_->size()) return 0;
    size_t got = std::min(n, bytes_->size() - static_cast<size_t>(offset));
    bytes_->copy(out, got, static_cast<size_t>(offset));
    return got;
  }

  FileError writeAt(int64_t offset, std::string_view bytes,
                    size_t& written) override {
    written = 0;
    if (readOnly_) return FileError::kAccessRefused;
    size_t at = static_cast<size_t>(offset);
    if (bytes_->size() < at + bytes.size())
      bytes_->resize(at + bytes.size(), '\0');
    bytes_->replace(at, bytes.size(), bytes);
    written = bytes.size();
    return FileError::kNone;
  }

  int64_t size() override { return static_cast<int64_t>(bytes_->size()); }

  FileError truncate(int64_t length) override {
    if (readOnly_) return FileError::kAccessRefused;
    bytes_->resize(static_cast<size_t>(length), '\0');
    return FileError::kNone;
  }

 private:
  std::shared_ptr<std::string> bytes_;
  bool readOnly_;
};

}  // namespace

std::vector<std::string> MemoryFileSystem::list() const {
  std::vector<std::string> names;
  for (const auto& [name, node] : files_) names.push_back(name);
  return names;
}

bool MemoryFileSystem::isFile(std::string_view name) const {
  return files_.find(name) != files_.end();
}

std::optional<std::string> MemoryFileSystem::read(std::string_view name,
                                                  FileError& error) const {
  auto it = files_.find(name);
  if (it == files_.end()) {
    error = FileError::kNotFound;
    return std::nullopt;
  }
  error = FileError::kNone;
  return *it->second.bytes;
}

std::unique_ptr<OpenFile> MemoryFileSystem::open(std::string_view name,
                                                 FileError& error) {
  error = FileError::kNone;
  auto it = files_.find(name);
  if (it == files_.end()) {
    it = files_
             .emplace(std::string(name),
                      Node{std::make_shared<std::string>(), 0644})
             .first;
  }
  return std::make_unique<MemoryFile>(it->second.bytes,
                                      (it->second.mode & 0200) == 0);
}

FileError MemoryFileSystem::replace(std::string_view name,
                                    std::string_view bytes) {
  auto it = files_.find(name);
  unsigned mode = 0644;
  if (it != files_.end()) {
    if ((it->second.mode & 0200) == 0) return FileError::kAccessRefused;
    mode = it->second.mode;
    files_.erase(it);
  }
  files_.emplace(std::string(name),
                 Node{std::make_shared<std::string>(bytes), mode});
  return FileError::kNone;
}

FileError MemoryFileSystem::remove(std::string_view name) {
  auto it = files_.find(name);
  if (it == files_.end()) return FileError::kNotFound;
  files_.erase(it);
  return FileError::kNone;
}

FileError MemoryFileSystem::rename(std::string_view from, std::string_view to) {
  auto it = files_.find(from);
  if (it == files_.end()) return FileError::kNotFound;
  Node node = it->second;
  files_.erase(it);
  files_.insert_or_assign(std::string(to), node);
  return FileError::kNone;
}

unsigned MemoryFileSystem::mode(std::string_view name) const {
  auto it = files_.find(name);
  return it == files_.end() ? 0 : it->second.mode;
}

void MemoryFileSystem::setMode(std::string_view name, unsigned mode) {
  auto it = files_.find(name);
  if (it != files_.end()) it->second.mode = mode;
}

// ---------------------------------------------------------------------------
// Faults.

namespace {

bool sameNameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

class FaultyFileSystem::Faulty : public OpenFile {
 public:
  Faulty(FaultyFileSystem& owner, std::unique_ptr<OpenFile> inner,
         std::string name)
      : owner_(owner), inner_(std::move(inner)), name_(std::move(name)) {}

  size_t readAt(int64_t offset, char* out, size_t n) override {
    return inner_->readAt(offset, out, n);
  }

  FileError writeAt(int64_t offset, std::string_view bytes,
                    size_t& written) override {
    written = 0;
    const int64_t end = offset + static_cast<int64_t>(bytes.size());
    const int64_t growth = std::max<int64_t>(0, end - inner_->size());
    Verdict v = owner_.nextWrite(name_, growth, bytes.size());
    if (v.cut) {
      size_t part = 0;
      if (*v.cut > 0) inner_->writeAt(offset, bytes.substr(0, *v.cut), part);
      written = part;
      return v.error;
    }
    if (v.error != FileError::kNone) return v.error;
    FileError error = inner_->writeAt(offset, bytes, written);
    if (v.kill) throw ProgramKilled{owner_.writes_};
    return error;
  }

  int64_t size() override { return inner_->size(); }
  FileError truncate(int64_t length) override {
    return inner_->truncate(length);
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<OpenFile> inner_;
  std::string name_;
};

void FaultyFileSystem::restartCount() {
  writes_ = 0;
  opens_ = 0;
}

void FaultyFileSystem::failWrite(int k, FileError error) {
  restartCount();
  failWriteAt_ = k;
  writeError_ = error;
}

void FaultyFileSystem::shortWrite(int k, size_t bytes) {
  restartCount();
  shortWriteAt_ = k;
  shortBytes_ = bytes;
}

void FaultyFileSystem::failWritesTo(std::string name, FileError error,
                                    int skip) {
  restartCount();
  refusedName_ = std::move(name);
  refusedError_ = error;
  refusedSkip_ = skip;
}

void FaultyFileSystem::failOpen(int k, FileError error) {
  restartCount();
  failOpenAt_ = k;
  openError_ = error;
}

void FaultyFileSystem::failOpensOf(std::string name, FileError error) {
  unopenedName_ = std::move(name);
  unopenedError_ = error;
}

void FaultyFileSystem::fillAfter(int64_t bytes) {
  restartCount();
  room_ = bytes;
}

void FaultyFileSystem::killAt(int k) {
  restartCount();
  killAt_ = k;
}

void FaultyFileSystem::clear() {
  restartCount();
  failWriteAt_ = shortWriteAt_ = failOpenAt_ = killAt_ = 0;
  room_.reset();
  refusedName_.clear();
  unopenedName_.clear();
}

FaultyFileSystem::Verdict FaultyFileSystem::nextWrite(std::string_view name,
                                                      int64_t growth,
                                                      size_t size) {
  Verdict v;
  ++writes_;
  if (!refusedName_.empty() && sameNameAnyCase(name, refusedName_) &&
      refusedSkip_-- <= 0) {
    v.error = refusedError_;
    return v;
  }
  if (writes_ == failWriteAt_) {
    v.error = writeError_;
    return v;
  }
  if (writes_ == shortWriteAt_) {
    v.error = FileError::kNoSpace;
    v.cut = std::min(shortBytes_, size);
    return v;
  }
  if (room_) {
    if (growth > *room_) {
      v.error = FileError::kNoSpace;
      // What fits of the growth goes in; the rest of the write is lost.
      v.cut = size - static_cast<size_t>(growth - *room_);
      *room_ = 0;
      return v;
    }
    *room_ -= growth;
  }
  v.kill = writes_ == killAt_;
  return v;
}

std::unique_ptr<OpenFile> FaultyFileSystem::open(std::string_view name,
                                                 FileError& error) {
  ++opens_;
  if (opens_ == failOpenAt_) {
    error = openError_;
    return nullptr;
  }
  if (!unopenedName_.empty() && sameNameAnyCase(name, unopenedName_)) {
    error = unopenedError_;
    return nullptr;
  }
  std::unique_ptr<OpenFile> file = inner_.open(name, error);
  if (!file) return nullptr;
  return std::make_unique<Faulty>(*this, std::move(file), std::string(name));
}

FileError FaultyFileSystem::replace(std::string_view name,
                                    std::string_view bytes) {
  FileError unused;
  const int64_t old =
      inner_.isFile(name)
          ? static_cast<int64_t>(inner_.read(name, unused).value_or("").size())
          : 0;
  // The temporary file holds the whole new copy until the rename frees the
  // old one.
  Verdict v = nextWrite(name, static_cast<int64_t>(bytes.size()), bytes.size());
  if (v.error != FileError::kNone) return v.error;
  if (v.kill) {
    // Stopped between writing the temporary file and renaming it.
    FileError e;
    if (auto temp = inner_.open(std::string(kTemporaryPrefix) + "killed", e)) {
      size_t written = 0;
      temp->writeAt(0, bytes, written);
    }
    throw ProgramKilled{writes_};
  }
  // Once renamed, the old file's room is free again.
  if (room_) *room_ += old;
  return inner_.replace(name, bytes);
}

FileError FaultyFileSystem::remove(std::string_view name) {
  Verdict v = nextWrite(name, 0, 0);
  if (v.error != FileError::kNone) return v.error;
  FileError error = inner_.remove(name);
  if (v.kill) throw ProgramKilled{writes_};
  return error;
}

FileError FaultyFileSystem::rename(std::string_view from, std::string_view to) {
  Verdict v = nextWrite(to, 0, 0);
  if (v.error != FileError::kNone) return v.error;
  FileError error = inner_.rename(from, to);
  if (v.kill) throw ProgramKilled{writes_};
  return error;
}

}  // namespace platform
