// A working directory held in memory, for the tests of the file layer
// (platform/file_system.h).
#ifndef SORVENTI_PLATFORM_TESTING_MEMORY_FILE_SYSTEM_H_
#define SORVENTI_PLATFORM_TESTING_MEMORY_FILE_SYSTEM_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

// Files kept in memory, each with the permission bits a test gives it
// (0644 when created). A replacement makes a new file, as a rename does:
// whoever held the old one open keeps reading the old bytes.
class MemoryFileSystem : public FileSystem {
 public:
  std::vector<std::string> list() const override;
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
  struct Node {
    std::shared_ptr<std::string> bytes;
    unsigned mode = 0644;
  };
  std::map<std::string, Node, std::less<>> files_;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_TESTING_MEMORY_FILE_SYSTEM_H_
