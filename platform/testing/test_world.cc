/*
 * Sets up a test's working directory, in memory or on the disk, binds it with the test devices
 * into one Platform, and gives tests their view of the files. Helpers for records, whole files and
 * shipped tables go through `files`, and so meet armed faults as the programs do. Those for modes,
 * removal, cutting and listing go to the wrapped file system, so faults neither stop nor count
 * them. removeFile() and cutFile() call noteFilesMayHaveChanged() before they touch the file.
 */
#include "platform/testing/test_world.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/testing/memory_file_system.h"

namespace platform::testing {
namespace {

std::filesystem::path makeTempDir() {
  std::string templ =
      (std::filesystem::temp_directory_path() / "sorventi-test-XXXXXX")
          .string();
  // mkdtemp() writes the chosen name over the X's, so the template has to be a modifiable string.
  if (::mkdtemp(templ.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary working directory";
    // The shared temporary directory lacks the "sorventi-test-" prefix, which is what keeps
    // ~TestWorld() from deleting it after this failure.
    return std::filesystem::temp_directory_path();
  }
  return templ;
}

std::filesystem::path shippedDataDir() {
  const char* env = std::getenv("SORVENTI_DATA");
  // A variable that is set but empty counts as not set.
  if (env != nullptr && *env != '\0') return env;
#ifdef SORVENTI_BINARY_DIR
  return std::filesystem::path(SORVENTI_BINARY_DIR) / "test-data" / "sorventi";
#else
  return {};
#endif
}

// The fault wrapper over the working directory; it owns the directory it
// wraps.
class OwningFaults : public FaultyFileSystem {
 public:
  // The base binds its reference before the pointer is moved. Moving a unique_ptr leaves the
  // object where it is, so that reference stays valid.
  explicit OwningFaults(std::unique_ptr<FileSystem> inner)
      : FaultyFileSystem(*inner), inner_(std::move(inner)) {}
  FileSystem& inner() const { return *inner_; }

 private:
  std::unique_ptr<FileSystem> inner_;
};

std::shared_ptr<FaultyFileSystem> makeFaultyFiles(
    const std::filesystem::path& dir) {
  if (dir.empty())
    return std::make_shared<OwningFaults>(std::make_unique<MemoryFileSystem>());
  return std::make_shared<OwningFaults>(std::make_unique<DiskFileSystem>(dir));
}

// The working directory itself, behind the fault wrapper.
FileSystem& behindFaults(const TestWorld& w) {
  // The cast holds because makeFaultyFiles() creates nothing but OwningFaults; another kind of
  // wrapper put into `faultyFiles` would make it undefined.
  return static_cast<const OwningFaults&>(*w.faultyFiles).inner();
}

}  // namespace

// Members are initialised in the order the class declares them, not the order here: `dir` must
// precede `faultyFiles`, which must precede `faults` and `files`, and `platform` comes after all
// it refers to. An empty `dir` is what selects the memory file system.
TestWorld::TestWorld(std::string program, WorkingDirectory where)
    : clock(DateTime{1996, 1, 1, 10, 0, 0}),
      dir(where == WorkingDirectory::kDisk ? makeTempDir()
                                           : std::filesystem::path()),
      data_dir(shippedDataDir()),
      faultyFiles(makeFaultyFiles(dir)),
      faults(*faultyFiles),
      files(faultyFiles, dir, data_dir),
      platform{console, printer,           files, registry, clock,
               random,  std::move(program)} {}

TestWorld::~TestWorld() {
  std::error_code ec;
  // rfind() from position 0 is a prefix test. The error code keeps a failed removal from throwing
  // out of the destructor.
  if (!dir.empty() && dir.filename().string().rfind("sorventi-test-", 0) == 0)
    std::filesystem::remove_all(dir, ec);
}

std::optional<int> TestWorld::runToEnd(std::string_view program) {
  try {
    return run(program);
  } catch (const KeyScriptExhausted&) {
    // Nothing else is caught, so ProgramKilled from an armed killAt() still reaches the test.
    return std::nullopt;
  }
}

std::string TestWorld::record(std::string_view name, int length, int k) const {
  auto bytes = files.readFile(name);
  if (!bytes || length < 1 || k < 1) return "";
  std::string out(static_cast<size_t>(length), '\0');
  // Records count from 1. In a 100-byte file with length 65, record 2 starts at 65: 35 bytes are
  // copied and the other 30 stay NUL.
  size_t offset = static_cast<size_t>(k - 1) * static_cast<size_t>(length);
  if (offset < bytes->size())
    bytes->copy(out.data(), static_cast<size_t>(length), offset);
  return out;
}

void TestWorld::writeRecord(std::string_view name, int length, int k,
                            std::string_view data) {
  RecordFile::open(files, name, length)->write(k, data);
}

std::string TestWorld::fileBytes(std::string_view name) const {
  return files.readFile(name).value_or("");
}

std::string TestWorld::printedLine(std::string_view text) const {
  const std::string& bytes = printer.bytes();
  const size_t at = bytes.find(text);
  if (at == std::string::npos) return "(none: " + std::string(text) + ")";
  // Finds the line around the first match. In "AB\r\nCDE\r\n", "D" is at 5, the line end before it
  // at 2, so the line starts at 4 and runs 3 characters to the next line end. An unfinished last
  // line is returned to its end.
  const size_t begin = bytes.rfind("\r\n", at);
  const size_t start = begin == std::string::npos ? 0 : begin + 2;
  return bytes.substr(start, bytes.find("\r\n", at) - start);
}

void TestWorld::writeFile(std::string_view name, std::string_view bytes) {
  if (!files.writeFileAtomic(name, bytes))
    ADD_FAILURE() << "cannot write " << name;
}

bool TestWorld::fileExists(std::string_view name) const {
  return files.exists(name);
}

namespace {

// The exact name of the working directory's file `name` stands for.
std::string actualName(const WorkDir& files, std::string_view name) {
  // The wrapped file system is asked by bare file name, so the directory part is dropped. A name
  // that does not resolve fails the test and gives "".
  auto path = files.resolve(name);
  if (!path) ADD_FAILURE() << "not a name of the working directory: " << name;
  return path ? path->filename().string() : std::string();
}

}  // namespace

unsigned TestWorld::fileMode(std::string_view name) const {
  return behindFaults(*this).mode(actualName(files, name));
}

void TestWorld::setFileMode(std::string_view name, unsigned mode) {
  if (behindFaults(*this).setMode(actualName(files, name), mode) !=
      FileError::kNone)
    ADD_FAILURE() << "cannot set the mode of " << name;
}

void TestWorld::removeFile(std::string_view name) {
  noteFilesMayHaveChanged();
  behindFaults(*this).remove(actualName(files, name));
}

void TestWorld::cutFile(std::string_view name, int64_t length) {
  noteFilesMayHaveChanged();
  FileError error;
  auto file = behindFaults(*this).open(actualName(files, name),
                                       Access::kReadWrite, error);
  if (!file || file->truncate(length) != FileError::kNone)
    ADD_FAILURE() << "cannot cut " << name;
}

std::vector<std::string> TestWorld::fileNames() const {
  std::vector<std::string> names = behindFaults(*this).list();
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> TestWorld::allFiles() const {
  std::map<std::string, std::string> all;
  for (const std::string& name : fileNames()) all[name] = fileBytes(name);
  return all;
}

void TestWorld::installTable(std::string_view name) {
  WorkDir shipped(data_dir, {});
  auto bytes = shipped.readFile(name);
  if (data_dir.empty() || !bytes) {
    ADD_FAILURE() << "no shipped table " << name << " in " << data_dir;
    return;
  }
  auto from = shipped.resolve(name);
  // The copy takes the shipped file's own name, not the caller's spelling. It goes through
  // `files`, so an armed write fault can make it fail.
  if (!files.writeFileAtomic(from->filename().string(), *bytes))
    ADD_FAILURE() << "cannot install " << name;
}

std::string up() { return extendedKey(kKeyUp); }
std::string down() { return extendedKey(kKeyDown); }
std::string left() { return extendedKey(kKeyLeft); }
std::string right() { return extendedKey(kKeyRight); }
std::string home() { return extendedKey(kKeyHome); }
std::string end() { return extendedKey(kKeyEnd); }

}  // namespace platform::testing
