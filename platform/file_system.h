// The working directory as a seam: the few operations the programs need on
// the files of one directory, behind a small abstract class. The programs
// use one implementation, the test library (platform/testing/) two more.
//
//   DiskFileSystem    the real directory on the disk;
//   MemoryFileSystem  files held in memory, for tests
//                     (platform/testing/memory_file_system.h);
//   FaultyFileSystem  a wrapper that makes a chosen write or open fail,
//                     cuts a write short, fills the disk, refuses access or
//                     stops the program dead at its k-th write
//                     (platform/testing/faulty_file_system.h).
//
// Names given to a FileSystem are the exact names of the files: matching
// without regard to case, refusing names that would leave the directory and
// keeping track of the files a program holds open are WorkDir's work
// (platform/files.h), the same for every implementation.
#ifndef SORVENTI_PLATFORM_FILE_SYSTEM_H_
#define SORVENTI_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileError {
  kNone,
  kNotFound,       // no such file
  kNoSpace,        // the disk is full
  kAccessRefused,  // the file or the directory may not be written
  kDevice,         // any other failure of the disk
  kBadName,        // a name that would leave the working directory
};

// The run-time failure's text for an error ("Disco pieno", ...); empty for
// kNone.
std::string_view failureText(FileError error);
// Raises the run-time failure of `error` (kNone counts as a device error).
[[noreturn]] void failWith(FileError error);

// Every temporary file of a whole-file replacement has a name starting so,
// followed by its writer's process id and a dash: a program removes, when it
// starts, the ones whose writer no longer runs (a run killed in the middle of
// a replacement), never those of another program at work in the same
// directory.
inline constexpr std::string_view kTemporaryPrefix = ".sorventi-tmp-";
// The mark (an empty directory) of a working directory where a replacement
// was begun (FileSystem::leftTemporaries).
inline constexpr std::string_view kTemporaryMark = ".sorventi-tmp-mark";
bool isTemporaryName(std::string_view name);
// The start of the name of every temporary file this process makes.
std::string ownTemporaryPrefix();
// True when the temporary file `name` may be removed: its writer is gone (or
// it is this process, which replaces nothing while a program starts), or
// its name carries no writer.
bool temporaryWriterGone(std::string_view name);

// The permission bits of a copy: those a file of its name would get anyway
// (`base`: the old target's, or a new file's under the umask), less the
// group's and others' bits that its source lacks. A copy is so never more
// open than the file it copies, and its owner may still read and write it.
unsigned copyMode(unsigned base, unsigned source);

// True when two names are the same but for the case of their letters A-Z.
bool sameNameAnyCase(std::string_view a, std::string_view b);

// Whether a file is opened to be written or only to be read; kReadWriteExisting
// opens an existing file to be written and never makes one.
enum class Access { kReadWrite, kReadWriteExisting, kRead };

// One open file. Reads and writes go straight to the file at a byte offset;
// whoever else holds the same file sees them at once.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Reads up to `n` bytes at `offset` into `out`; the number read (fewer at
  // the end of the file, 0 past it). Bytes the disk cannot give raise its
  // run-time failure: they must never pass for records never written.
  virtual size_t readAt(int64_t offset, char* out, size_t n) = 0;
  // Writes `bytes` at `offset`. `written` receives how many bytes reached
  // the file, also when the write failed part way (a short write).
  virtual FileError writeAt(int64_t offset, std::string_view bytes,
                            size_t& written) = 0;
  virtual int64_t size() = 0;
  virtual FileError truncate(int64_t length) = 0;
  // True when a write of `n` bytes at `offset` may reach the file only in
  // part before it fails; otherwise it is whole or nothing.
  virtual bool canWritePart(int64_t offset, size_t n) const = 0;
  // Waits until what was written has reached the disk itself, so that it
  // outlasts a power cut; nothing to wait for where there is no disk.
  virtual FileError flush() { return FileError::kNone; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The names of the directory's regular files, in no particular order.
  virtual std::vector<std::string> list() const = 0;
  // The temporary files that a replacement may have left (kTemporaryPrefix,
  // the mark below left out). The disk reads the directory for them only
  // when a replacement was begun since the last look: each marks the
  // directory (kTemporaryMark) before and after it makes its temporary
  // file, and the look takes the mark away; so a start costs the same
  // however many other files the directory holds.
  virtual std::vector<std::string> leftTemporaries();
  // Marks the directory as holding a temporary file (see above).
  virtual void markTemporaries() {}
  // The regular file whose name matches `name` without regard to case: the
  // exact name first, else the first match in order; temporary files never
  // match. Empty when there is none.
  virtual std::optional<std::string> findAnyCase(std::string_view name) const;
  virtual bool isFile(std::string_view name) const = 0;
  // The permission bits of a file (0 when there is none), and setting them.
  virtual unsigned mode(std::string_view name) const = 0;
  virtual FileError setMode(std::string_view name, unsigned mode) = 0;
  // The whole file; empty with `error` set when it cannot be read.
  virtual std::optional<std::string> read(std::string_view name,
                                          FileError& error) const = 0;
  // Opens the file. kReadWrite creates it empty when it does not exist, and
  // refuses with kAccessRefused a file that may only be read (its owner has
  // no write permission, even when this process could write it anyway).
  // kReadWriteExisting is kReadWrite that never creates it (kNotFound).
  // kRead never creates it (kNotFound) and its writes fail with
  // kAccessRefused. Null with `error` set on failure.
  virtual std::unique_ptr<OpenFile> open(std::string_view name, Access access,
                                         FileError& error) = 0;
  // Replaces the file whole: the bytes go to a temporary file beside it
  // (kTemporaryPrefix) that is then renamed over it, and the directory is
  // synced, so the file is at every moment either the old one or the new
  // one. The new file keeps the old one's permission bits and owner (a new
  // one gets those of the umask); `copied` names the permission bits of the
  // file the bytes are a copy of, which then bound it (copyMode). A file
  // whose owner has no write permission is refused with kAccessRefused
  // (even when this process could write it anyway) and left untouched; any
  // failure leaves the old file as it was and no temporary file.
  virtual FileError replace(std::string_view name, std::string_view bytes,
                            std::optional<unsigned> copied) = 0;
  virtual FileError remove(std::string_view name) = 0;
  // Gives the file `from` the name `to` in one step, replacing a file of
  // that name (as a backup turned over to the next generation): at every
  // moment each name holds a whole file.
  virtual FileError rename(std::string_view from, std::string_view to) = 0;
};

// The working directory on the disk.
class DiskFileSystem : public FileSystem {
 public:
  explicit DiskFileSystem(std::filesystem::path dir);
  const std::filesystem::path& dir() const { return dir_; }

  std::vector<std::string> list() const override;
  std::vector<std::string> leftTemporaries() override;
  void markTemporaries() override;
  std::optional<std::string> findAnyCase(std::string_view name) const override;
  bool isFile(std::string_view name) const override;
  unsigned mode(std::string_view name) const override;
  FileError setMode(std::string_view name, unsigned mode) override;
  std::optional<std::string> read(std::string_view name,
                                  FileError& error) const override;
  std::unique_ptr<OpenFile> open(std::string_view name, Access access,
                                 FileError& error) override;
  FileError replace(std::string_view name, std::string_view bytes,
                    std::optional<unsigned> copied) override;
  FileError remove(std::string_view name) override;
  FileError rename(std::string_view from, std::string_view to) override;

 private:
  std::filesystem::path dir_;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_FILE_SYSTEM_H_
