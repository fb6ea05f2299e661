// The round header's results counter and its mark that the round sheet was
// printed: how many boards of the round hold a result, kept in step as the
// sheet presets the bye board and as results are entered or withdrawn.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/text.h"
#include "rounds/calmiret.h"
#include "tournament_files/board_results.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"

namespace rounds {

using platform::intOf;

namespace tf = tournament_files;

int Calmiret::readResultsCounter() {
  std::optional<tf::RoundHeaderRecord> header =
      group.readHeader(group.headerRecord());
  return header ? tf::numberOrZero(header->counter) : 0;
}

void Calmiret::writeResultsCounter(int counter) {
  std::optional<tf::RoundHeaderRecord> header =
      group.readHeader(group.headerRecord());
  if (!header) return;
  header->counter = std::max(counter, 0);
  group.writeHeader(group.headerRecord(), *header);
}

void Calmiret::markRoundPrinted() {
  std::optional<tf::RoundHeaderRecord> header =
      group.readHeader(group.headerRecord());
  if (!header) return;
  // The field doubles as the corrections program's opening number: any
  // value already there counts as printed and is kept.
  if (intOf(header->mark) == 0)
    header->mark = std::string(tf::kSheetPrintedMark);
  group.writeHeader(group.headerRecord(), *header);
}

void Calmiret::setByeResultCounted() {
  writeResultsCounter(readResultsCounter() + 1);
}

int Calmiret::countBoardsWithResult() {
  int count = 0;
  for (int b = 1; b <= group.boards(); ++b) {
    std::optional<tf::BoardRecord> board =
        group.readBoard(group.firstBoardRecord() + b - 1);
    if (!board) continue;
    const char c = board->result;
    if (tf::isGameResult(c) || c == tf::kNoGame) ++count;
  }
  return count;
}

}  // namespace rounds
