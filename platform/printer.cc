#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/failure.h"

namespace platform {

void Printer::printLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  write(line);
}

void FilePrinter::write(std::string_view bytes) {
  // Opened for each write, so every line is on the file (or the device) as
  // soon as it is printed and nothing waits in a buffer.
  int fd =
      ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fail(kPaperOut);
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      fail(kPaperOut);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (::close(fd) != 0) fail(kPaperOut);
}

std::filesystem::path defaultPrinterPath(const std::filesystem::path& dir) {
  const char* named = std::getenv("SORVENTI_PRINTER");
  if (named != nullptr && *named != '\0') return named;
  return dir / "LPT1.PRN";
}

}  // namespace platform
