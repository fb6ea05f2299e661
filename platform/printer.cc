#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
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
  struct stat st;
  const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string_view left = bytes;
  while (!left.empty()) {
    ssize_t n = ::write(fd, left.data(), left.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A printer file that took part of the write ends on the last whole
      // line that reached it, not on half a line.
      const size_t done = bytes.size() - left.size();
      if (file && done > 0) {
        const size_t lineEnd = bytes.substr(0, done).rfind('\n');
        const size_t kept = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        ssize_t ignored =
            ::ftruncate(fd, st.st_size + static_cast<off_t>(kept));
        (void)ignored;
      }
      ::close(fd);
      fail(kPaperOut);
    }
    left.remove_prefix(static_cast<size_t>(n));
  }
  if (::close(fd) != 0) fail(kPaperOut);
}

std::filesystem::path defaultPrinterPath(const std::filesystem::path& dir) {
  const char* named = std::getenv("SORVENTI_PRINTER");
  if (named != nullptr && *named != '\0') return named;
  return dir / "LPT1.PRN";
}

}  // namespace platform
