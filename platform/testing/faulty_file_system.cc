/*
 * Wraps another file system and makes chosen operations fail, stop part way or end the program, so
 * that recovery can be tested. Writes through open files, replacements, removals and renames all
 * ask nextWrite() for a verdict and share one count, whichever file they touch; opens have a count
 * of their own. The caller of nextWrite() carries the verdict out: an error comes before the real
 * operation, a kill after it, except in replace(). Open files refer back to this object, so it
 * must outlive them.
 */
#include "platform/testing/faulty_file_system.h"

#include <algorithm>

namespace platform {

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
    // The room a write takes counts only while the disk is to fill up.
    // A file lengthened by a cut takes no room for its new length until it
    // is written there.
    const int64_t end = offset + static_cast<int64_t>(bytes.size());
    // Only bytes past the filled end take room: with 100 bytes filled, 20 bytes written at offset
    // 90 end at 110 and grow the file by 10.
    const int64_t growth =
        owner_.room_ ? std::max<int64_t>(0, end - filledEnd()) : 0;
    Verdict v = owner_.nextWrite(name_, growth, bytes.size());
    if (v.cut) {
      size_t part = 0;
      // The bytes before the cut really reach the file, and `written` reports how many the inner
      // file took, along with the error.
      if (*v.cut > 0) inner_->writeAt(offset, bytes.substr(0, *v.cut), part);
      written = part;
      return v.error;
    }
    if (v.error != FileError::kNone) return v.error;
    FileError error = inner_->writeAt(offset, bytes, written);
    // A write that starts at or before the hole moves its start forward. If a file of 10 bytes is
    // lengthened to 50, the hole begins at 10; 20 bytes written at 10 move it to 30.
    if (hole_ && offset <= *hole_) hole_ = std::max(*hole_, end);
    if (v.kill) throw ProgramKilled{owner_.writes_};
    return error;
  }

  int64_t size() override { return inner_->size(); }
  FileError flush() override { return inner_->flush(); }
  FileError truncate(int64_t length) override {
    const int64_t before = inner_->size();
    FileError error = inner_->truncate(length);
    if (error == FileError::kNone) {
      // Lengthening again keeps the earlier start: from 10 to 50 and then to 80, the hole still
      // begins at 10.
      if (length > before) hole_ = std::min(hole_.value_or(before), before);
      if (hole_ && *hole_ >= length) hole_.reset();
    }
    return error;
  }
  // An armed short write or a disk that fills may cut any write.
  bool canWritePart(int64_t offset, size_t n) const override {
    return owner_.shortWriteAt_ != 0 || owner_.room_ ||
           inner_->canWritePart(offset, n);
  }

 private:
  int64_t filledEnd() {
    const int64_t size = inner_->size();
    return hole_ ? std::min(*hole_, size) : size;
  }

  FaultyFileSystem& owner_;
  std::unique_ptr<OpenFile> inner_;
  std::string name_;
  std::optional<int64_t> hole_;  // where the bytes a cut added begin
};

// Makes k count from the moment a fault is armed, starting at 1. Arming a second fault therefore
// restarts the count for the first as well.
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

// Uses no count, so it restarts none; opens of this name fail until clear() or another name is
// set.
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
  // The counts are raised before they are compared, so they are at least 1 there and 0 matches
  // nothing.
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
  // The skip goes down only for a matching name. With a skip of 2, two matching writes pass this
  // test, and the third and later ones are refused.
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
      // What fits of the growth goes in; the rest of the write is lost. A
      // write past a hole may lose all of its bytes to the hole's growth.
      const auto lost = static_cast<size_t>(growth - *room_);
      // With room for 5, a write of 20 bytes that grows the file by 12 loses 7 and is cut to 13.
      // The test for `lost >= size` keeps the unsigned subtraction from wrapping.
      v.cut = lost >= size ? 0 : size - lost;
      *room_ = 0;
      return v;
    }
    *room_ -= growth;
  }
  // Reached only when no earlier fault claimed this write, so a kill armed for a write that fails
  // does not happen.
  v.kill = writes_ == killAt_;
  return v;
}

std::unique_ptr<OpenFile> FaultyFileSystem::open(std::string_view name,
                                                 Access access,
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
  std::unique_ptr<OpenFile> file = inner_.open(name, access, error);
  if (!file) return nullptr;
  return std::make_unique<Faulty>(*this, std::move(file), std::string(name));
}

FileError FaultyFileSystem::replace(std::string_view name,
                                    std::string_view bytes,
                                    std::optional<unsigned> copied) {
  FileError unused;
  // Measured before the replacement, while the old copy can still be read, and only when room is
  // limited.
  const int64_t old =
      room_ && inner_.isFile(name)
          ? static_cast<int64_t>(inner_.read(name, unused).value_or("").size())
          : 0;
  // The temporary file holds the whole new copy until the rename frees the
  // old one.
  Verdict v = nextWrite(name, static_cast<int64_t>(bytes.size()), bytes.size());
  // A cut is not carried out here: the whole replacement fails and the old file keeps its
  // contents.
  if (v.error != FileError::kNone) return v.error;
  if (v.kill) {
    // Stopped between writing the temporary file and renaming it.
    FileError e;
    if (auto temp = inner_.open(ownTemporaryPrefix() + "killed",
                                Access::kReadWrite, e)) {
      size_t written = 0;
      temp->writeAt(0, bytes, written);
    }
    inner_.markTemporaries();
    throw ProgramKilled{writes_};
  }
  // Once renamed, the old file's room is free again.
  if (room_) *room_ += old;
  return inner_.replace(name, bytes, copied);
}

FileError FaultyFileSystem::remove(std::string_view name) {
  // Counts as a write but takes no room, so a full disk does not stop it.
  Verdict v = nextWrite(name, 0, 0);
  if (v.error != FileError::kNone) return v.error;
  FileError error = inner_.remove(name);
  if (v.kill) throw ProgramKilled{writes_};
  return error;
}

FileError FaultyFileSystem::rename(std::string_view from, std::string_view to) {
  // Checked under the new name, so failWritesTo() on the old name does not refuse the rename.
  Verdict v = nextWrite(to, 0, 0);
  if (v.error != FileError::kNone) return v.error;
  FileError error = inner_.rename(from, to);
  if (v.kill) throw ProgramKilled{writes_};
  return error;
}

}  // namespace platform
