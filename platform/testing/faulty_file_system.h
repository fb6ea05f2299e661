// The fault wrapper over a working directory (platform/file_system.h): what
// the tests use to make the disk fail under a program.
#ifndef SORVENTI_PLATFORM_TESTING_FAULTY_FILE_SYSTEM_H_
#define SORVENTI_PLATFORM_TESTING_FAULTY_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

// Thrown by FaultyFileSystem when it stops the program dead. Nothing in the
// programs catches it: it stands for the power going off.
struct ProgramKilled {
  int write = 0;  // the write at which the program stopped
};

// Passes everything to another FileSystem, failing what it is told to.
// "Writes" are counted over record writes, replacements, removals and
// renames, from
// the moment a fault is armed: failWrite(1, ...) fails the next one.
class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // The k-th write from now fails with `error`, writing nothing.
  void failWrite(int k, FileError error = FileError::kNoSpace);
  // The k-th write from now puts only its first `bytes` bytes in the file
  // and fails with kNoSpace.
  void shortWrite(int k, size_t bytes);
  // Every write to the file `name` (any case) after its first `skip` ones
  // fails with `error`, writing nothing, until clear().
  void failWritesTo(std::string name, FileError error = FileError::kNoSpace,
                    int skip = 0);
  // The k-th open from now fails with `error`.
  void failOpen(int k, FileError error = FileError::kDevice);
  // Every open of the file `name` (any case) fails with `error`, until
  // clear(); nothing is created.
  void failOpensOf(std::string name, FileError error = FileError::kDevice);
  // From now the disk takes only `bytes` bytes more: a write that would grow
  // the files beyond them stops short with kNoSpace.
  void fillAfter(int64_t bytes);
  // The k-th write from now is made (a replacement only as far as its
  // temporary file) and then the program stops dead: ProgramKilled.
  void killAt(int k);
  // Every fault disarmed.
  void clear();
  // Writes since the last fault was armed (or since the start).
  int writes() const { return writes_; }

  std::vector<std::string> list() const override { return inner_.list(); }
  std::vector<std::string> leftTemporaries() override {
    return inner_.leftTemporaries();
  }
  void markTemporaries() override { inner_.markTemporaries(); }
  std::optional<std::string> findAnyCase(std::string_view name) const override {
    return inner_.findAnyCase(name);
  }
  bool isFile(std::string_view name) const override {
    return inner_.isFile(name);
  }
  unsigned mode(std::string_view name) const override {
    return inner_.mode(name);
  }
  FileError setMode(std::string_view name, unsigned mode) override {
    return inner_.setMode(name, mode);
  }
  std::optional<std::string> read(std::string_view name,
                                  FileError& error) const override {
    return inner_.read(name, error);
  }
  std::unique_ptr<OpenFile> open(std::string_view name, Access access,
                                 FileError& error) override;
  FileError replace(std::string_view name, std::string_view bytes,
                    std::optional<unsigned> copied) override;
  FileError remove(std::string_view name) override;
  FileError rename(std::string_view from, std::string_view to) override;

 private:
  class Faulty;
  friend class Faulty;
  // What happens to the write about to be made.
  struct Verdict {
    FileError error = FileError::kNone;
    std::optional<size_t> cut;  // bytes let through before the error
    bool kill = false;
  };
  Verdict nextWrite(std::string_view name, int64_t growth, size_t size);
  void restartCount();

  FileSystem& inner_;
  int writes_ = 0;
  int opens_ = 0;
  int failWriteAt_ = 0;
  FileError writeError_ = FileError::kNoSpace;
  int shortWriteAt_ = 0;
  size_t shortBytes_ = 0;
  int failOpenAt_ = 0;
  FileError openError_ = FileError::kDevice;
  std::optional<int64_t> room_;
  std::string refusedName_;
  FileError refusedError_ = FileError::kNoSpace;
  int refusedSkip_ = 0;
  int killAt_ = 0;
  std::string unopenedName_;
  FileError unopenedError_ = FileError::kDevice;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_TESTING_FAULTY_FILE_SYSTEM_H_
