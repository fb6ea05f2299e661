// The printer on the first parallel port: it receives bytes unchanged (text
// and the printer's Epson control codes). By default they are appended to
// "LPT1.PRN" in the working directory; SORVENTI_PRINTER names another file or
// device instead. A write that fails is the "Carta esaurita" run-time failure.
#ifndef SORVENTI_PLATFORM_PRINTER_H_
#define SORVENTI_PLATFORM_PRINTER_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  // A line and CR LF, as the programs print every line.
  void printLine(std::string_view text);
};

// Appends to a file, opened for each write so nothing is held back.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::filesystem::path path) : path_(std::move(path)) {}
  void write(std::string_view bytes) override;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Keeps what was printed in memory (tests).
class StringPrinter : public Printer {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

// The printer file a real run uses: SORVENTI_PRINTER, else LPT1.PRN in `dir`.
std::filesystem::path defaultPrinterPath(const std::filesystem::path& dir);

}  // namespace platform

#endif  // SORVENTI_PLATFORM_PRINTER_H_
