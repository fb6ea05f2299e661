/*
 * Starts programs by name in two ways: from a table of functions in this process, or as child
 * processes made from executables in one directory. A replacement travels as a ProgramReplaced
 * exception, which runChain() catches before it loops to the next entry. Names are folded to lower
 * case for lookup, and a missing program is reported before anything is started by runChild().
 */
#include "platform/programs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

void Programs::replaceWith(std::string_view name) {
  if (!exists(name)) fail(kFileNotFound);
  throw ProgramReplaced{lower(name)};
}

void ProgramRegistry::add(std::string name, ProgramEntry entry) {
  entries_[lower(name)] = std::move(entry);
}

const ProgramEntry* ProgramRegistry::find(std::string_view name) const {
  auto it = entries_.find(lower(name));
  return it == entries_.end() ? nullptr : &it->second;
}

bool ProgramRegistry::exists(std::string_view name) const {
  return find(name) != nullptr;
}

int ProgramRegistry::runChild(Platform& platform, std::string_view name) {
  if (!exists(name)) fail(kFileNotFound);
  return runChain(platform, name);
}

int ProgramRegistry::runChain(Platform& platform, std::string_view first) {
  std::string name = lower(first);
  // The parent's name comes back when a child's chain ends.
  std::string caller = platform.programName;
  // Puts the caller's name back on each way out of the loop, an exception that runChain() does not
  // catch included.
  struct Restore {
    Platform& p;
    std::string name;
    ~Restore() { p.programName = name; }
  } restore{platform, caller};
  // With a missing first program the failure line therefore names the caller, as no program of
  // this chain has started.
  std::string previous = caller;  // who named the program to start
  for (;;) {
    const ProgramEntry* entry = find(name);
    std::string shown = upper(name);
    if (entry == nullptr) {
      last_failure_ = failureLine(kFileNotFound, previous);
      return kRuntimeFailureStatus;
    }
    previous = shown;
    started_.push_back(name);
    platform.programName = shown;
    platform.files.removeTemporaries();
    try {
      return (*entry)(platform);
    } catch (const ProgramReplaced& replaced) {
      name = replaced.name;
    } catch (const RuntimeFailure& failure) {
      last_failure_ = failureLine(failure.text, shown);
      return kRuntimeFailureStatus;
    }
  }
}

std::filesystem::path ExecutablePrograms::pathOf(std::string_view name) const {
  return bin_dir_ / lower(name);
}

bool ExecutablePrograms::exists(std::string_view name) const {
  // Only a plain name beside the running executable: never a path.
  if (!WorkDir::isSafeName(name)) return false;
  // The error_code overload turns a missing file into false where the other one would throw.
  std::error_code ec;
  std::filesystem::path p = pathOf(name);
  return std::filesystem::is_regular_file(p, ec) &&
         ::access(p.c_str(), X_OK) == 0;
}

int ExecutablePrograms::runChild(Platform&, std::string_view name) {
  if (!exists(name)) fail(kFileNotFound);
  std::string path = pathOf(name).string();
  std::string arg0 = lower(name);
  pid_t pid = ::fork();
  if (pid < 0) fail(kDeviceError);
  if (pid == 0) {
    // The path and this name are built before fork(), so the child only has to call execv(), or
    // _exit() if that returns. _exit() skips the exit handlers and stream buffers copied from the
    // parent.
    char* argv[] = {arg0.data(), nullptr};
    ::execv(path.c_str(), argv);
    ::_exit(127);
  }
  int status = 0;
  // A signal that arrives during the wait must not abandon the child, so EINTR waits again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kRuntimeFailureStatus;
  }
  if (WIFEXITED(status)) {
    // A program that could not be started at all failed as surely as one
    // that stopped with its failure line.
    return WEXITSTATUS(status) == 127 ? kRuntimeFailureStatus
                                      : WEXITSTATUS(status);
  }
  // The shell's convention: a child killed by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kRuntimeFailureStatus;
}

}  // namespace platform
