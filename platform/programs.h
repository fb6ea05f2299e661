// The programs of the suite and how one starts another.
//
// replaceWith() ends the running program (its files closed, the terminal
// restored) and starts the named one in its place; nothing comes back. It is
// done by throwing ProgramReplaced up to the program's entry, so every object
// of the program is destroyed (files closed) before the next one starts.
// runChild() runs a program and waits for its exit status.
//
// Real runs look programs up by lower-case name beside the running
// executable (never in the working directory or PATH). Tests serve both from
// an in-process registry, so one test drives BORVENTA into CALMIRET into
// GRISALVE on one test console and one temporary directory.
#ifndef SORVENTI_PLATFORM_PROGRAMS_H_
#define SORVENTI_PLATFORM_PROGRAMS_H_

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Platform;

// The exit status of a program that a run-time failure ended (a terminal
// too small included), apart from every status a program gives itself.
inline constexpr int kRuntimeFailureStatus = 3;

// A program's entry: runs it on the platform and gives its exit status.
using ProgramEntry = std::function<int(Platform&)>;

struct ProgramReplaced {
  std::string name;  // lower case
};

class Programs {
 public:
  virtual ~Programs() = default;
  // Throws ProgramReplaced; when the program does not exist, raises the
  // "File non trovato" run-time failure instead.
  [[noreturn]] void replaceWith(std::string_view name);
  // Runs the named program to its end and gives its exit status; a missing
  // program is the "File non trovato" run-time failure.
  virtual int runChild(Platform& platform, std::string_view name) = 0;
  virtual bool exists(std::string_view name) const = 0;
};

// Programs served in-process from a table of entries (tests, and the chain
// of replacements inside one process).
class ProgramRegistry : public Programs {
 public:
  void add(std::string name, ProgramEntry entry);
  int runChild(Platform& platform, std::string_view name) override;
  bool exists(std::string_view name) const override;
  const ProgramEntry* find(std::string_view name) const;
  // Runs `first`, then whatever each program replaces itself with, until one
  // ends; gives the last exit status. A run-time failure ends the chain with
  // kRuntimeFailureStatus and leaves its line in lastFailure().
  int runChain(Platform& platform, std::string_view first);
  const std::string& lastFailure() const { return last_failure_; }
  // Names started so far, in order (replacements and children).
  const std::vector<std::string>& started() const { return started_; }

 private:
  std::map<std::string, ProgramEntry> entries_;
  std::vector<std::string> started_;
  std::string last_failure_;
};

// Real programs: executables beside the running one.
class ExecutablePrograms : public Programs {
 public:
  explicit ExecutablePrograms(std::filesystem::path bin_dir)
      : bin_dir_(std::move(bin_dir)) {}
  int runChild(Platform& platform, std::string_view name) override;
  bool exists(std::string_view name) const override;
  std::filesystem::path pathOf(std::string_view name) const;

 private:
  std::filesystem::path bin_dir_;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_PROGRAMS_H_
