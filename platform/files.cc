#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/failure.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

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

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The regular file of `dir` whose name matches without regard to case; an
// exact match wins over the others.
std::optional<fs::path> findInDir(const fs::path& dir, std::string_view name) {
  if (dir.empty()) return std::nullopt;
  fs::path exact = dir / std::string(name);
  if (isRegularFile(exact)) return exact;
  std::error_code ec;
  std::optional<fs::path> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameName(entry, name) && isRegularFile(it->path())) {
      if (!found || entry < found->filename().string()) found = it->path();
    }
  }
  return found;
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

bool readWhole(const fs::path& p, std::string& out) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `bytes` into the file at `p` in place: the same file (the same
// inode) is truncated and rewritten, so whoever holds it open sees the copy.
bool writeInPlace(const fs::path& p, std::string_view bytes) {
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

WorkDir::WorkDir(fs::path dir, fs::path data_dir)
    : dir_(std::move(dir)), data_dir_(std::move(data_dir)) {}

bool WorkDir::isSafeName(std::string_view name) {
  name = withoutTrailingBlanks(name);
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<fs::path> WorkDir::resolve(std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  name = withoutTrailingBlanks(name);
  if (auto found = findInDir(dir_, name)) return found;
  return dir_ / std::string(name);
}

bool WorkDir::exists(std::string_view name) const {
  auto p = resolve(name);
  return p && isRegularFile(*p);
}

std::optional<fs::path> WorkDir::findTable(std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  name = withoutTrailingBlanks(name);
  if (auto p = findInDir(dir_, name)) return p;
  return findInDir(data_dir_, name);
}

std::vector<std::string> WorkDir::match(std::string_view pattern) const {
  std::vector<std::string> names;
  pattern = withoutTrailingBlanks(pattern);
  if (!isSafeName(pattern)) return names;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (isRegularFile(it->path()) && matchName(pattern, entry))
      names.push_back(entry);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> WorkDir::readFile(std::string_view name) const {
  auto p = resolve(name);
  std::string bytes;
  if (!p || !readWhole(*p, bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> WorkDir::readTable(std::string_view name) const {
  auto p = findTable(name);
  std::string bytes;
  if (!p || !readWhole(*p, bytes)) return std::nullopt;
  return bytes;
}

bool WorkDir::writeFileAtomic(std::string_view name,
                              std::string_view bytes) const {
  auto target = resolve(name);
  if (!target) return false;
  std::string temp_name = ".";
  temp_name += target->filename().string();
  temp_name += ".XXXXXX";
  std::string temp = (dir_ / temp_name).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  ::fchmod(fd, 0644);
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target->c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool WorkDir::copy(std::string_view source, std::string_view target) const {
  auto from = findTable(source);
  auto to = resolve(target);
  std::string bytes;
  if (!from || !to || !readWhole(*from, bytes)) return false;
  return writeInPlace(*to, bytes);
}

bool WorkDir::del(std::string_view pattern) const {
  bool ok = true;
  for (const std::string& name : match(pattern)) {
    if (::unlink((dir_ / name).c_str()) != 0) ok = false;
  }
  return ok && isSafeName(pattern);
}

bool WorkDir::xcopy(std::string_view source_pattern,
                    std::string_view target_pattern) const {
  target_pattern = withoutTrailingBlanks(target_pattern);
  if (!isSafeName(source_pattern) || !isSafeName(target_pattern)) return false;
  bool ok = true;
  for (const std::string& name : match(source_pattern)) {
    std::string target = applyPattern(name, target_pattern);
    if (sameName(target, name)) continue;  // a file is never copied onto itself
    auto to = resolve(target);
    std::string bytes;
    if (!to || !readWhole(dir_ / name, bytes) || !writeInPlace(*to, bytes))
      ok = false;
  }
  return ok;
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
  auto path = dir.resolve(name);
  if (!path) fail(kBadFileName);
  int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno == ENOSPC ? kDiskFull : kDeviceError);
  return std::unique_ptr<RecordFile>(new RecordFile(
      fd, path->filename().string(), record_length < 1 ? 1 : record_length));
}

RecordFile::RecordFile(int fd, std::string name, int length)
    : fd_(fd), name_(std::move(name)), length_(length) {}

RecordFile::~RecordFile() { ::close(fd_); }

std::string RecordFile::read(int k) const {
  std::string out(static_cast<size_t>(length_), '\0');
  if (k < 1) return out;
  off_t offset = static_cast<off_t>(k - 1) * length_;
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::pread(fd_, out.data() + got, out.size() - got,
                        offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // past the end: the rest stays NUL
    got += static_cast<size_t>(n);
  }
  return out;
}

void RecordFile::write(int k, std::string_view data) {
  if (k < 1) return;
  std::string record(data.substr(0, static_cast<size_t>(length_)));
  record.resize(static_cast<size_t>(length_), ' ');
  off_t offset = static_cast<off_t>(k - 1) * length_;
  // One positional write of the whole record; the loop only finishes a write
  // the system cut short.
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done,
                         offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(kDiskFull);
    done += static_cast<size_t>(n);
  }
}

int RecordFile::recordCount() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<int>(st.st_size / length_);
}

}  // namespace platform
