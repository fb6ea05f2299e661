// Layout of an openings table "DAMAAPE" + table id + ".TAB": outside data
// supplied with the installation, read by the corrections program and
// written by no program of the suite. Record length 14, no line ends; record
// k is opening k (k from 1):
//   1-2    White's first move: from square
//   3-4    to square
//   5-6    Black's reply: from square
//   7-8    to square
//   9-10   White's second move: from square
//   11-12  to square
//   13-14  advantage value
// The squares and the value are two characters each, right-justified.
//
// Formatted opening (22 characters): "ff-tt*ff-tt*ff-tt V.vv", White's move in
// characters 1-5, Black's in 7-11, White's second in 13-17, "V." and the
// advantage in 19-22.
#ifndef SORVENTI_TOURNAMENT_FILES_OPENINGS_FORMAT_H_
#define SORVENTI_TOURNAMENT_FILES_OPENINGS_FORMAT_H_

#include <string>
#include <string_view>

namespace tournament_files {

inline constexpr std::string_view kOpeningsTablePrefix = "DAMAAPE";
inline constexpr std::string_view kOpeningsTableSuffix = ".TAB";
inline constexpr int kOpeningRecordLength = 14;
// 0-based offsets, each field 2 characters wide.
inline constexpr int kOpeningFieldWidth = 2;
inline constexpr int kWhiteFromOffset = 0, kWhiteToOffset = 2;
inline constexpr int kBlackFromOffset = 4, kBlackToOffset = 6;
inline constexpr int kSecondFromOffset = 8, kSecondToOffset = 10;
inline constexpr int kAdvantageOffset = 12;

// "DAMAAPE" + id + ".TAB".
inline std::string openingsTableFileName(std::string_view id) {
  return std::string(kOpeningsTablePrefix) + std::string(id) +
         std::string(kOpeningsTableSuffix);
}

// The 22-character formatted opening of a 14-character record (a shorter
// record is taken as filled with blanks).
inline std::string formatOpening(std::string_view record) {
  std::string r(record.substr(0, kOpeningRecordLength));
  r.resize(kOpeningRecordLength, ' ');
  for (char& c : r) {
    if (c == '\0') c = ' ';
  }
  auto f = [&](int offset) { return r.substr(offset, kOpeningFieldWidth); };
  return f(kWhiteFromOffset) + "-" + f(kWhiteToOffset) + "*" +
         f(kBlackFromOffset) + "-" + f(kBlackToOffset) + "*" +
         f(kSecondFromOffset) + "-" + f(kSecondToOffset) + " V." +
         f(kAdvantageOffset);
}

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_OPENINGS_FORMAT_H_
