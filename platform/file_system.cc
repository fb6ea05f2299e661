#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/failure.h"

namespace platform {
namespace fs = std::filesystem;

// The views returned point at constants, so they stay valid for the whole run. kDevice leaves the
// switch to share the final return with any value outside the enumeration.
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
  // This function may not return, and kNone has an empty text, so a caller that passes it still
  // gets a failure with a message.
  if (error == FileError::kNone) error = FileError::kDevice;
  fail(failureText(error));
}

bool isTemporaryName(std::string_view name) {
  // substr stops at the end of a shorter name, which then simply compares unequal.
  return name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix;
}

std::string ownTemporaryPrefix() {
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
}

bool temporaryWriterGone(std::string_view name) {
  if (!isTemporaryName(name)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  long pid = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // A name without its writer's number comes from no writer at work.
  if (ec != std::errc() || end == name.data() || *end != '-' || pid <= 0)
    return true;
  if (pid == static_cast<long>(::getpid())) return true;
  // A process of another user still runs: it may not be signalled.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

unsigned copyMode(unsigned base, unsigned source) {
  return base & (source | 0700u);
}

std::vector<std::string> FileSystem::leftTemporaries() {
  std::vector<std::string> names = list();
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& n) {
                               return !isTemporaryName(n) ||
                                      n == kTemporaryMark;
                             }),
              names.end());
  return names;
}

// Folds only the ASCII letters, where 'A' (65) + 32 is 'a' (97); other bytes must match exactly.
bool sameNameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

namespace {

// Keeps `entry` in `found` when it matches `name` and comes before the match
// found so far.
void takeMatch(std::string_view entry, std::string_view name,
               std::optional<std::string>& found) {
  if (sameNameAnyCase(entry, name) && !isTemporaryName(entry) &&
      (!found || entry < *found))
    found = std::string(entry);
}

}  // namespace

std::optional<std::string> FileSystem::findAnyCase(
    std::string_view name) const {
  if (isFile(name)) return std::string(name);
  std::optional<std::string> found;
  for (const std::string& entry : list()) takeMatch(entry, name, found);
  return found;
}

// ---------------------------------------------------------------------------
// The disk.

namespace {

// Must be given errno before another system call can change it. A quota used up and a file grown
// past its size limit both count as a full disk; codes not listed become kDevice.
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
  DiskFile(int fd, bool readOnly)
      : fd_(fd), readOnly_(readOnly), sizeLimit_(fileSizeLimit()) {}
  ~DiskFile() override { ::close(fd_); }

  size_t readAt(int64_t offset, char* out, size_t n) override {
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(fd_, out + got, n - got,
                          static_cast<off_t>(offset) + static_cast<off_t>(got));
      if (r < 0 && errno == EINTR) continue;
      // Bytes the disk cannot give are never taken for the end of the file.
      if (r < 0) failWith(errorOf(errno));
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return got;
  }

  FileError writeAt(int64_t offset, std::string_view bytes,
                    size_t& written) override {
    written = 0;
    // Checked here because the descriptor itself may be open for writing: open also sets readOnly_
    // for a file whose owner lacks write permission.
    if (readOnly_) return FileError::kAccessRefused;
    // One positional write of the whole; the loop only finishes a write the
    // system cut short.
    while (written < bytes.size()) {
      ssize_t n =
          ::pwrite(fd_, bytes.data() + written, bytes.size() - written,
                   static_cast<off_t>(offset) + static_cast<off_t>(written));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errorOf(errno);
      // Without this a write that makes no progress would loop for ever. The bytes already counted
      // in written stay in the file.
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

  FileError flush() override {
    if (::fsync(fd_) != 0) return errorOf(errno);
    return FileError::kNone;
  }

  // A length beyond the end extends the file with zero bytes, as MemoryFile's resize does.
  FileError truncate(int64_t length) override {
    if (readOnly_) return FileError::kAccessRefused;
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
      return errorOf(errno);
    return FileError::kNone;
  }

  // The system writes a file a page at a time, and a page's bytes go in
  // whole or not at all: only a write across a page boundary can stop part
  // way, or one across the limit on a file's size (ulimit -f), which cuts
  // it at that very byte.
  bool canWritePart(int64_t offset, size_t n) const override {
    static const int64_t page = [] {
      long size = ::sysconf(_SC_PAGESIZE);
      return static_cast<int64_t>(size > 0 ? size : 4096);
    }();
    if (n <= 1) return false;
    const int64_t end = offset + static_cast<int64_t>(n);
    if (offset / page != (end - 1) / page) return true;
    return sizeLimit_ && offset < *sizeLimit_ && end > *sizeLimit_;
  }

 private:
  // The limit on a file's size, as it was when the file was opened (a
  // program's limit is set before it starts); none when there is none.
  static std::optional<int64_t> fileSizeLimit() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 ||
        limit.rlim_cur == RLIM_INFINITY)
      return std::nullopt;
    return static_cast<int64_t>(limit.rlim_cur);
  }

  int fd_;
  bool readOnly_;
  std::optional<int64_t> sizeLimit_;
};

// Writes at the descriptor's current position, so it suits a freshly made file. An error can leave
// part of the bytes written; replace then discards the temporary file.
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
  static const mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0644 & ~mask);
  }();
  return mode;
}

// Reads the directory `dir` entry by entry, plainly (no path built, nothing
// looked up for an entry the test leaves out), and calls `take` with the
// name of each regular file that `wanted` keeps.
template <typename Wanted, typename Take>
void readDirectory(const fs::path& dir, Wanted wanted, Take take) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const int fd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!wanted(name)) continue;
    bool regular = e->d_type == DT_REG;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      regular = ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) take(name);
  }
  ::closedir(d);
}

}  // namespace

DiskFileSystem::DiskFileSystem(fs::path dir) : dir_(std::move(dir)) {}

std::vector<std::string> DiskFileSystem::list() const {
  std::vector<std::string> names;
  readDirectory(
      dir_, [](std::string_view) { return true; },
      [&](std::string_view name) { names.emplace_back(name); });
  return names;
}

std::vector<std::string> DiskFileSystem::leftTemporaries() {
  std::vector<std::string> names;
  // No mark: no replacement was begun since the last look.
  if (::rmdir((dir_ / std::string(kTemporaryMark)).c_str()) != 0) return names;
  readDirectory(
      dir_,
      [](std::string_view name) {
        return isTemporaryName(name) && name != kTemporaryMark;
      },
      [&](std::string_view name) { names.emplace_back(name); });
  return names;
}

void DiskFileSystem::markTemporaries() {
  // An empty directory: made and taken away in one step each, and no file
  // that a listing of the working directory's files could meet.
  ::mkdir((dir_ / std::string(kTemporaryMark)).c_str(), 0755);
}

std::optional<std::string> DiskFileSystem::findAnyCase(
    std::string_view name) const {
  if (isFile(name)) return std::string(name);
  std::optional<std::string> found;
  readDirectory(
      dir_,
      [&](std::string_view entry) {
        return sameNameAnyCase(entry, name) && !isTemporaryName(entry);
      },
      [&](std::string_view entry) { takeMatch(entry, name, found); });
  return found;
}

bool DiskFileSystem::isFile(std::string_view name) const {
  struct stat st;
  return ::stat((dir_ / std::string(name)).c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

unsigned DiskFileSystem::mode(std::string_view name) const {
  struct stat st;
  if (::stat((dir_ / std::string(name)).c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

FileError DiskFileSystem::setMode(std::string_view name, unsigned mode) {
  if (::chmod((dir_ / std::string(name)).c_str(), mode) != 0)
    return errorOf(errno);
  return FileError::kNone;
}

std::optional<std::string> DiskFileSystem::read(std::string_view name,
                                                FileError& error) const {
  // An empty file gives a present but empty string; only a failure gives nullopt.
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
      // Taken before close, which may change errno.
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
                                               Access access,
                                               FileError& error) {
  error = FileError::kNone;
  const fs::path p = dir_ / std::string(name);
  if (access == Access::kRead) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = errorOf(errno);
      return nullptr;
    }
    return std::make_unique<DiskFile>(fd, true);
  }
  const int create = access == Access::kReadWrite ? O_CREAT : 0;
  int fd = ::open(p.c_str(), O_RDWR | create | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errorOf(errno);
    return nullptr;
  }
  // A file whose owner may not write it is refused at once, also to a
  // process that could write it anyway: said when it is opened, not at a
  // write many screens later.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      (st.st_mode & S_IWUSR) == 0) {
    ::close(fd);
    error = FileError::kAccessRefused;
    return nullptr;
  }
  return std::make_unique<DiskFile>(fd, false);
}

FileError DiskFileSystem::replace(std::string_view name, std::string_view bytes,
                                  std::optional<unsigned> copied) {
  const fs::path target = dir_ / std::string(name);
  struct stat st;
  bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed && (st.st_mode & S_IWUSR) == 0) return FileError::kAccessRefused;
  mode_t mode = existed ? (st.st_mode & 07777) : creationMode();
  if (copied) mode = static_cast<mode_t>(copyMode(mode, *copied));

  std::string temp = (dir_ / (ownTemporaryPrefix() + "XXXXXX")).string();
  // Marked before and after: a start's look in between sees the file.
  markTemporaries();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errorOf(errno);
  markTemporaries();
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

}  // namespace platform
