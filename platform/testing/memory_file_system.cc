/*
 * Keeps a flat directory as a map from exact, case-sensitive names to nodes, each with a shared
 * byte string and its mode. An opened MemoryFile shares the node's string, so what one handle
 * writes shows at once in read() and in other handles on that node. remove(), replace() and
 * rename() change map entries only, so a handle opened earlier keeps its string alive whatever
 * happens to the name. open() and replace() test just the 0200 write bit; remove() and rename()
 * test no mode at all.
 */
#include "platform/testing/memory_file_system.h"

#include <algorithm>

namespace platform {

namespace {

class MemoryFile : public OpenFile {
 public:
  MemoryFile(std::shared_ptr<std::string> bytes, bool readOnly)
      : bytes_(std::move(bytes)), readOnly_(readOnly) {}

  size_t readAt(int64_t offset, char* out, size_t n) override {
    // An offset at or past the end reads nothing, which also keeps the subtraction below from
    // wrapping. With 10 bytes stored, offset 8 and n 5 give 2 bytes.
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
    // A write beyond the end fills the gap with NULs: with 3 bytes stored, 2 bytes at offset 5
    // make 7, bytes 3 and 4 being NUL.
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

  bool canWritePart(int64_t, size_t) const override { return false; }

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
                                                 Access access,
                                                 FileError& error) {
  error = FileError::kNone;
  auto it = files_.find(name);
  if (it == files_.end()) {
    if (access != Access::kReadWrite) {
      error = FileError::kNotFound;
      return nullptr;
    }
    it = files_
             .emplace(std::string(name),
                      Node{std::make_shared<std::string>(), 0644})
             .first;
  }
  // Reading is granted before the write bit is looked at, so a file of mode 0444 opens for kRead
  // and is refused below for other access.
  if (access == Access::kRead)
    return std::make_unique<MemoryFile>(it->second.bytes, true);
  if ((it->second.mode & 0200) == 0) {
    error = FileError::kAccessRefused;
    return nullptr;
  }
  return std::make_unique<MemoryFile>(it->second.bytes, false);
}

FileError MemoryFileSystem::replace(std::string_view name,
                                    std::string_view bytes,
                                    std::optional<unsigned> copied) {
  auto it = files_.find(name);
  unsigned mode = 0644;
  if (it != files_.end()) {
    if ((it->second.mode & 0200) == 0) return FileError::kAccessRefused;
    mode = it->second.mode;
    // The old entry must go first, since emplace() leaves an existing key untouched and the new
    // bytes would be dropped.
    files_.erase(it);
  }
  if (copied) mode = copyMode(mode, *copied);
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
  // The copy shares the same string, so open handles stay attached to the renamed file. Erasing
  // before inserting also lets a rename to the same name keep the file.
  Node node = it->second;
  files_.erase(it);
  files_.insert_or_assign(std::string(to), node);
  return FileError::kNone;
}

unsigned MemoryFileSystem::mode(std::string_view name) const {
  auto it = files_.find(name);
  return it == files_.end() ? 0 : it->second.mode;
}

FileError MemoryFileSystem::setMode(std::string_view name, unsigned mode) {
  auto it = files_.find(name);
  if (it == files_.end()) return FileError::kNotFound;
  it->second.mode = mode;
  return FileError::kNone;
}

}  // namespace platform
