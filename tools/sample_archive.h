// The sample national archive shipped with the installation.
//
// About sixty invented members (no real people) in every archive file the
// programs read: the six .db sources, each in its own order, the six .naz
// files the refresh makes of them, and the club file "dmcirc.naz". Every
// category code 0 to 6 is present, some members share a rating, several
// surnames share their first letters, and every card number is unique. The
// files are made the same way every time, so the shipped copies in data/ can
// be checked against the generator.
#ifndef SORVENTI_TOOLS_SAMPLE_ARCHIVE_H_
#define SORVENTI_TOOLS_SAMPLE_ARCHIVE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct SampleMember {
  std::string surname;  // capitals, at most 13 characters
  std::string name;     // at most 13
  std::string club;     // at most 26
  int card = 0;         // 1 to 9999, unique
  int rating = 0;       // 0 to 9999
  int code = 0;         // category code 0 to 6
};

// The members, in the order they were invented (no file's order).
const std::vector<SampleMember>& sampleMembers();

// A member's 71-byte archive record.
std::string sampleRecord(const SampleMember& member);

// Every file of the sample archive: its name and its whole bytes, in a fixed
// order.
std::vector<std::pair<std::string, std::string>> sampleArchiveFiles();

}  // namespace tools

#endif  // SORVENTI_TOOLS_SAMPLE_ARCHIVE_H_
