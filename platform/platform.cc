#include "platform/platform.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/ncurses_console.h"

namespace platform {
namespace fs = std::filesystem;

int Platform::runChild(std::string_view name) {
  // The terminal is taken back even when the child cannot be started.
  struct Resume {
    Console& c;
    ~Resume() { c.resume(); }
  };
  if (!programs.exists(name)) fail(kFileNotFound);  // the screen stays
  console.suspend();
  Resume resume{console};
  // The child writes the files this program holds open.
  struct Changed {
    ~Changed() { noteFilesMayHaveChanged(); }
  } changed;
  return programs.runChild(*this, name);
}

namespace {

fs::path binDir(char** argv) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv != nullptr && argv[0] != nullptr)
    exe = fs::absolute(argv[0], ec);
  return exe.parent_path();
}

// The installation's data directory: SORVENTI_DATA, else share/sorventi
// beside the program's bin/ (a build tree is laid out the same way). Empty
// when there is none: the tables are then looked for in the working
// directory only.
fs::path dataDir(const fs::path& bin) {
  const char* env = std::getenv("SORVENTI_DATA");
  if (env != nullptr && *env != '\0') return env;
  std::error_code ec;
  fs::path installed = bin.parent_path() / "share" / "sorventi";
  if (fs::is_directory(installed, ec)) return installed;
  return {};
}

void printFailure(std::string_view text, std::string_view program) {
  std::string line = toUtf8(failureLine(text, program));
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

namespace {

// What became of one run of a program on the terminal.
struct RunOutcome {
  bool refused = false;  // the terminal was refused (its reason printed)
  int status = 0;
  std::string replacement;  // the program to start in its place
  bool failed = false;
  std::string failure;  // the run-time failure's text
};

// Runs `entry` on the real console, printer, files and clock. Whatever ends
// the program, its own objects (and so its files) are gone, and the
// terminal given back, before this returns.
RunOutcome runOnTerminal(const ProgramEntry& entry, const std::string& shown,
                         const fs::path& bin, const fs::path& cwd) {
  RunOutcome out;
  std::string error;
  std::unique_ptr<NcursesConsole> console = NcursesConsole::start(error);
  if (!console) {
    std::fprintf(stderr, "%s\n", error.c_str());
    out.refused = true;
    return out;
  }
  FilePrinter printer(defaultPrinterPath(cwd));
  WorkDir files(cwd, dataDir(bin));
  ExecutablePrograms programs(bin);
  SystemClock clock;
  Random random;
  random.randomizeFromTimer(clock);
  Platform platform{*console, printer, files, programs, clock, random, shown};
  try {
    // A run killed in the middle of a replacement left its temporary file.
    files.removeTemporaries();
    out.status = entry(platform);
  } catch (const ProgramReplaced& replaced) {
    out.replacement = replaced.name;
  } catch (const RuntimeFailure& f) {
    out.failed = true;
    out.failure = f.text;
  } catch (const std::exception& e) {
    out.failed = true;
    out.failure = cp437(e.what());
  } catch (...) {
    out.failed = true;
    out.failure = kDeviceError;
  }
  console->end();
  return out;
}

}  // namespace

int programMain(std::string_view program_name, int /*argc*/, char** argv,
                const ProgramEntry& entry) {
  const std::string shown = upper(program_name);
  const fs::path bin = binDir(argv);
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (ec) {
    printFailure(kDeviceError, shown);
    return kRuntimeFailureStatus;
  }

  // A printer device that goes away fails the write ("Carta esaurita")
  // instead of killing the program.
  ::signal(SIGPIPE, SIG_IGN);
  // A write past the limit on a file's size fails ("Disco pieno") instead of
  // ending the program in the middle of the record it cut, before the
  // record's old bytes are put back.
  ::signal(SIGXFSZ, SIG_IGN);

  RunOutcome run = runOnTerminal(entry, shown, bin, cwd);
  if (run.refused) return kRuntimeFailureStatus;
  if (run.failed) {
    printFailure(run.failure, shown);
    return kRuntimeFailureStatus;
  }
  std::string& replacement = run.replacement;
  if (!replacement.empty()) {
    if (!WorkDir::isSafeName(replacement)) {
      printFailure(kFileNotFound, shown);
      return kRuntimeFailureStatus;
    }
    std::fflush(nullptr);
    std::string path = (bin / replacement).string();
    char* args[] = {replacement.data(), nullptr};
    ::execv(path.c_str(), args);
    printFailure(kFileNotFound, shown);
    return kRuntimeFailureStatus;
  }
  return run.status;
}

}  // namespace platform
