// The world a program test runs in: a fresh working directory, a scripted
// console, a printer capture, a fixed clock, a seeded random and an
// in-process program registry, bound together as one Platform.
//
// The working directory is held in memory (MemoryFileSystem), as fast as a
// test can be and gone with the world. A test where the disk itself is
// what is tried (file modes, renames and flushes, the temporary files of a
// replacement, a run killed in the middle of one, other directories beside
// the working one, the file faults of a program) asks for a fresh temporary
// directory on the disk instead: TestWorld w{"CALMIRET", kDisk}.
//
//   TestWorld w;                       // clock at 1996-01-01 10:00:00
//   w.registry.add("grisalve", pairing::runGrisalve);
//   w.typeKeys("AB1\r");
//   int status = w.run("borventa");    // the chain of replacements
//   EXPECT_EQ(w.record("DATI.AB1", 65, 2), "...");
#ifndef SORVENTI_PLATFORM_TESTING_TEST_WORLD_H_
#define SORVENTI_PLATFORM_TESTING_TEST_WORLD_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/faulty_file_system.h"

namespace platform::testing {

// Where a test world keeps its working directory.
enum class WorkingDirectory { kMemory, kDisk };
inline constexpr WorkingDirectory kDisk = WorkingDirectory::kDisk;

class TestWorld {
 public:
  // `program` is the name the failure line carries.
  explicit TestWorld(std::string program = "TEST",
                     WorkingDirectory where = WorkingDirectory::kMemory);
  explicit TestWorld(WorkingDirectory where) : TestWorld("TEST", where) {}
  ~TestWorld();  // removes the directory on the disk
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  ScriptedConsole console;
  StringPrinter printer;
  FixedClock clock;
  Random random{12345};
  ProgramRegistry registry;
  // The working directory on the disk (kDisk); empty when it is in memory.
  std::filesystem::path dir;
  std::filesystem::path data_dir;  // the shipped tables, the sample beside
  // The working directory goes through the fault wrapper, which lets
  // everything through until a test arms a fault.
  std::shared_ptr<FaultyFileSystem> faultyFiles;
  FaultyFileSystem& faults;
  WorkDir files;
  Platform platform;

  void typeKeys(std::string_view keys) { console.typeKeys(keys); }
  // Runs a program chain through the registry.
  int run(std::string_view program) {
    return registry.runChain(platform, program);
  }
  // Runs a program chain until it ends, giving its status, or until the key
  // script runs out while it waits for a key (nothing: the screen is then
  // as the arbiter sees it).
  std::optional<int> runToEnd(std::string_view program);

  // Record k of a file, as stored (NULs past the end); "" when no file.
  std::string record(std::string_view name, int length, int k) const;
  void writeRecord(std::string_view name, int length, int k,
                   std::string_view data);
  // Whole file bytes; "" when missing.
  std::string fileBytes(std::string_view name) const;
  void writeFile(std::string_view name, std::string_view bytes);
  bool fileExists(std::string_view name) const;
  // A file's permission bits (0 when missing), and setting them.
  unsigned fileMode(std::string_view name) const;
  void setFileMode(std::string_view name, unsigned mode);
  // What happens to the working directory behind the programs' backs (the
  // arbiter's own commands, a damaged disk), past the fault wrapper: a file
  // removed, a file cut to `length` bytes, the names of its files in
  // order.
  void removeFile(std::string_view name);
  void cutFile(std::string_view name, int64_t length);
  std::vector<std::string> fileNames() const;
  // Every file of the working directory by name, with its bytes.
  std::map<std::string, std::string> allFiles() const;
  // Copies a shipped table from the data directory into the working one.
  void installTable(std::string_view name);
  // The screen as text, row by row (UTF-8), and one row's cp437 bytes.
  std::string screen() const { return console.screenText(); }
  std::string row(int r) const { return console.rowText(r); }
  // The printed line that holds `text`, without its line end; a note
  // naming `text` when nothing printed holds it.
  std::string printedLine(std::string_view text) const;
};

// Extended keys for key scripts: std::string("\0H", 2) and so on.
std::string up();
std::string down();
std::string left();
std::string right();
std::string home();
std::string end();
inline constexpr char kEnter = '\r';
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;

}  // namespace platform::testing

#endif  // SORVENTI_PLATFORM_TESTING_TEST_WORLD_H_
