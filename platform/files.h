// The working directory and the files the programs keep in it.
//
// WorkDir and RecordFile are what the programs use; underneath they go to a
// FileSystem (platform/file_system.h): the disk, memory in tests, or the
// fault wrapper. Nothing else opens a file of the working directory.
//
// Every name is matched without regard to case among the files of the working
// directory; a name that would leave the directory (a path separator, "." or
// "..", a drive, a NUL, an empty name) is never opened. Outside tables (the
// schedules, "elotar", "DOVEZAR.ELO", the openings tables) are looked for
// first in the working directory and then in the installation's data
// directory. The archive's files and its .db sources are the arbiter's own
// data and are never looked up that way: the archive's file library reads
// them from the working directory only.
#ifndef SORVENTI_PLATFORM_FILES_H_
#define SORVENTI_PLATFORM_FILES_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class OpenNames;

class WorkDir {
 public:
  // The directory `dir` on the disk. `data_dir` may be empty: then tables
  // are looked for in `dir` only.
  WorkDir(std::filesystem::path dir, std::filesystem::path data_dir);
  // The working directory kept by `files`; `dir` is only its name for
  // resolve() (empty for one in memory).
  WorkDir(std::shared_ptr<FileSystem> files, std::filesystem::path dir,
          std::filesystem::path data_dir);
  ~WorkDir();

  FileSystem& fileSystem() const { return *files_; }

  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& dataDir() const { return data_dir_; }

  // True when `name` names a file of the working directory alone.
  static bool isSafeName(std::string_view name);
  // The path of `name` in the working directory: the existing file whose
  // name matches without regard to case, else the name as given. Empty when
  // the name is not safe.
  std::optional<std::filesystem::path> resolve(std::string_view name) const;
  bool exists(std::string_view name) const;
  // An outside table: the working directory's copy, else the data
  // directory's; empty when neither exists.
  std::optional<std::filesystem::path> findTable(std::string_view name) const;
  // The names of the working directory's files matching a pattern with "*"
  // and "?" (DOS style: "t*.*" is every name starting with t), any case.
  std::vector<std::string> match(std::string_view pattern) const;

  // Whole-file reads and writes for sequential files and tables.
  // readFile: empty when the file does not exist (or the name is unsafe).
  std::optional<std::string> readFile(std::string_view name) const;
  // Reads an outside table through findTable().
  std::optional<std::string> readTable(std::string_view name) const;
  // Replaces the file whole (FileSystem::replace: a temporary file renamed
  // over it, its mode and owner kept, a file its owner may not write
  // refused), so an interruption never leaves a half-written file. Bytes
  // that copy the file `copyOf` of the working directory make a file no
  // more open than it (copyMode). False on failure, with lastError() telling
  // why.
  bool writeFileAtomic(std::string_view name, std::string_view bytes,
                       std::string_view copyOf = {}) const;

  // The file commands the programs issue, done in-process. Each says whether
  // it succeeded (lastError() tells why not) and never goes through a shell.
  // copy: the source is looked for like a table (working directory, then the
  // data directory). A target that a program of this run holds open is
  // written in place, so the holder sees the new contents (a stop at any
  // moment leaves no new bytes followed by old ones; a failure puts its old
  // bytes back); any other target is replaced whole.
  // A missing source leaves the target as it was. Every copy, xcopy's too,
  // is no more open than its source (copyMode).
  bool copy(std::string_view source, std::string_view target) const;
  // del: removes every file matching the pattern; true when at least one
  // matched and all were removed, or when none matched (as DOS did not care).
  bool del(std::string_view pattern) const;
  // xcopy: copies every file matching `source_pattern` to the name made by
  // applying `target_pattern` ("*.sic" keeps the base name, changes the
  // extension to sic). True when every copy succeeded.
  bool xcopy(std::string_view source_pattern,
             std::string_view target_pattern) const;
  // The target name that a DOS-style pattern makes of a source name.
  static std::string applyPattern(std::string_view name,
                                  std::string_view pattern);

  // rename: gives the file `from` the name `to`, replacing a file of that
  // name; false when `from` is missing or the rename failed.
  bool rename(std::string_view from, std::string_view to) const;

  // Why the last writeFileAtomic, copy, del, xcopy or rename failed (kNone
  // after one that succeeded).
  FileError lastError() const { return lastError_; }
  // Removes the temporary files that a run killed in the middle of a
  // replacement left behind (their writer no longer runs); every program
  // does it when it starts, reading the directory only where a replacement
  // was begun since the last start (FileSystem::leftTemporaries).
  void removeTemporaries() const;

 private:
  friend class RecordFile;
  // The exact name of the file `name` stands for: the existing file whose
  // name matches without regard to case, else `name` as given. Empty when
  // the name is not safe.
  std::optional<std::string> actualName(std::string_view name) const;
  // The directory's file names, temporary files left out.
  std::vector<std::string> names() const;
  // Where a table `name` is looked for: here, then the data directory. The
  // file system that holds it and its exact name there; nothing when the
  // name is not safe or neither holds it.
  struct TableFile {
    const FileSystem* files;
    std::string name;
  };
  std::optional<TableFile> locateTable(std::string_view name) const;
  FileError copyBytes(const std::string& target, std::string_view bytes,
                      unsigned sourceMode) const;

  std::shared_ptr<FileSystem> files_;
  std::unique_ptr<FileSystem> data_;  // the data directory; null when none
  std::filesystem::path dir_;
  std::filesystem::path data_dir_;
  std::shared_ptr<OpenNames> open_;  // the files RecordFiles hold open
  mutable FileError lastError_ = FileError::kNone;
};

// Says that the files may have changed outside this program's own writes:
// a child program ran, or the arbiter was waited for (another program may
// have written meanwhile). Records read ahead are then read again.
void noteFilesMayHaveChanged();

// A file of fixed-length records numbered from 1.
//
// Opening a missing file with open() creates it empty. A record never written
// reads as NUL bytes. Each write is one positional write straight to the file,
// so a child program or a crash sees exactly what was written. A write is whole
// or not at all: one that fails or stops short puts the file back as it was
// before it (its old bytes, its old length) and then raises the run-time
// failure ("Disco pieno", or the access-refused failure for a file opened
// only to be read). The old bytes are read first only for a write that the
// file system may cut part way (OpenFile::canWritePart).
//
// Records read one after another (a scan) are read ahead, a block of them
// with one system call; what was read ahead is read again after a write to
// the file through another holder, a file command, a child's run or a wait
// for a key, so a scan sees everything written before each of its reads
// (its own writes it keeps in what it read ahead). A RecordFile must not
// outlive its WorkDir.
class RecordFile {
 public:
  // Opens or creates `name` to read and write it; raises a run-time failure
  // when the name is unsafe or the file cannot be opened, and the
  // access-refused failure at once for a file that may only be read.
  static std::unique_ptr<RecordFile> open(const WorkDir& dir,
                                          std::string_view name,
                                          int record_length);
  // Opens `name` to read and write it as open() does, but only when it
  // exists: null when there is no such file (nothing is created). For files
  // that only a program that builds them may make.
  static std::unique_ptr<RecordFile> openExisting(const WorkDir& dir,
                                                  std::string_view name,
                                                  int record_length);
  // Opens `name` only to read (search or list) it, even when it may only be
  // read; null when there is no such file (nothing is created). Raises a
  // run-time failure when the name is unsafe or the file cannot be read.
  static std::unique_ptr<RecordFile> openToRead(const WorkDir& dir,
                                                std::string_view name,
                                                int record_length);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int recordLength() const { return length_; }
  const std::string& name() const { return name_; }
  // Record k (k >= 1) as exactly recordLength() bytes. k < 1 reads as NULs
  // and never touches the file.
  std::string read(int k) const;
  // Records first to first + count - 1 in one read, as the file holds them:
  // shorter at the end of the file (a last record cut short included), ""
  // past it.
  std::string readRecords(int first, int count) const;
  // Writes record k (k >= 1): `data` cut or filled with blanks to the
  // record length. k < 1 is ignored.
  void write(int k, std::string_view data);
  // Waits until the records written have reached the disk (a power cut
  // keeps them); raises the run-time failure when the disk says it cannot.
  void flush();
  // Whole records in the file.
  int recordCount() const;

 private:
  static std::unique_ptr<RecordFile> openFor(const WorkDir& dir,
                                             std::string_view name,
                                             int record_length, Access access);
  // Whether the records read ahead are still what the file holds.
  bool aheadValid() const;
  // Keeps what was read ahead from record `first` on, record k written.
  void putAhead(int first, int k, std::string_view record);
  RecordFile(std::unique_ptr<OpenFile> file, std::shared_ptr<OpenNames> open,
             std::string name, int length);
  std::unique_ptr<OpenFile> file_;
  std::shared_ptr<OpenNames> open_;
  std::string name_;
  int length_;
  // The records read ahead: bytes from record aheadFirst_ on (0: none), as
  // they were at the moment aheadEpoch_ counts, after aheadWrites_ records
  // were written to the file.
  mutable std::string ahead_;
  mutable int aheadFirst_ = 0;
  mutable int aheadRecords_ = 0;
  mutable uint64_t aheadEpoch_ = 0;
  mutable uint64_t aheadWrites_ = 0;
  mutable int lastRead_ = 0;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_FILES_H_
