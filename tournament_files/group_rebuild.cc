/*
 * Packs a group's slot record and two files into one byte string, and puts such an image in place
 * of the group on disk. replaceGroup saves the image as the rebuild file and then runs putInPlace;
 * finishGroupRebuild decodes a rebuild file it finds and runs the same putInPlace, so an
 * interrupted change is completed by repeating all its steps. storedGroupImage reads a group into
 * the same form, which saveGroupImage can keep and groupProgress can examine without touching the
 * disk.
 */
#include "tournament_files/group_rebuild.h"

#include "platform/text.h"
#include "tournament_files/board_results.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"

namespace tournament_files {

namespace {

constexpr int kImageSlotWidth = 2;
constexpr int kLengthWidth = 8;
// 2 + 16 + 2 = 20 bytes: the slot, the two lengths and CR LF. The category record starts right
// after them.
constexpr size_t kHeadLength = kImageSlotWidth + 2 * kLengthWidth + 2;

// Every step of a change of the group is whole or raises the failure.
void require(const platform::WorkDir& dir, bool done) {
  if (!done) platform::failWith(dir.lastError());
}

std::string prefixOf(std::string_view record) {
  return fieldAt(record, kCategoryPrefixOffset, kCategoryPrefixWidth);
}

// A slot record of a built group whose prefix can name its files.
bool isBuiltGroupRecord(std::string_view record) {
  return isBuiltCategory(record) && isValidCategoryPrefix(prefixOf(record));
}

// Each step writes the same content however often it runs, so starting again from the top after a
// stop at any point gives the same group. The rebuild file must therefore go last.
void putInPlace(const platform::WorkDir& dir, platform::RecordFile& data,
                std::string_view code, const GroupImage& image) {
  const std::string prefix = prefixOf(image.categoryRecord);
  require(dir,
          dir.writeFileAtomic(playerFileName(prefix, code), image.playerFile));
  require(dir,
          dir.writeFileAtomic(roundFileName(prefix, code), image.roundFile));
  data.write(image.slot + 1, image.categoryRecord);
  // The slot record must be on the disk before the rebuild file goes: after
  // a power cut the rebuild file is what puts the new group in place, so
  // the group's files and its record never disagree.
  data.flush();
  require(dir, dir.del(groupRebuildFileName(code)));
}

}  // namespace

std::string groupRebuildFileName(std::string_view code) {
  return tournamentFileName(kGroupRebuildPrefix, code);
}

// The prefix must not be empty, since substr(1) throws on an empty view. Its first character is
// dropped and the rest kept.
std::string oldGroupFileName(std::string_view prefix, std::string_view code) {
  return tournamentFileName(
      std::string(kOldGroupPrefix) + std::string(prefix.substr(1)), code);
}

// For 9 players the player file has 9 * 64 = 576 bytes and the round file (9 + 9 * 5) * 9 = 486,
// so the image is 20 + 65 + 576 + 486 = 1147 bytes long.
std::string encodeGroupImage(const GroupImage& image) {
  return platform::intField(image.slot, kImageSlotWidth) +
         platform::intField(static_cast<int>(image.playerFile.size()),
                            kLengthWidth) +
         platform::intField(static_cast<int>(image.roundFile.size()),
                            kLengthWidth) +
         "\r\n" + wholeRecord(image.categoryRecord, kDataRecordLength) +
         image.playerFile + image.roundFile;
}

std::optional<GroupImage> decodeGroupImage(std::string_view bytes) {
  // This comes first so that every fixed offset cut below lies within the bytes.
  if (bytes.size() < kHeadLength + kDataRecordLength) return std::nullopt;
  const std::string_view slot = bytes.substr(0, kImageSlotWidth);
  const std::string_view players = bytes.substr(kImageSlotWidth, kLengthWidth);
  const std::string_view rounds =
      bytes.substr(kImageSlotWidth + kLengthWidth, kLengthWidth);
  // The fields are checked as text before they become numbers, because the lengths are cast to
  // size_t, where a negative value would turn into a huge one.
  if (!isRightJustifiedNumber(slot) || !isRightJustifiedNumber(players) ||
      !isRightJustifiedNumber(rounds) ||
      bytes.substr(kHeadLength - 2, 2) != "\r\n")
    return std::nullopt;
  GroupImage image;
  image.slot = platform::intOf(slot);
  const size_t playerBytes = static_cast<size_t>(platform::intOf(players));
  const size_t roundBytes = static_cast<size_t>(platform::intOf(rounds));
  // The total must match exactly, so a file cut short and one with extra bytes at its end are both
  // refused.
  if (image.slot < 1 || image.slot > kGroupSlots ||
      bytes.size() !=
          kHeadLength + kDataRecordLength + playerBytes + roundBytes)
    return std::nullopt;
  image.categoryRecord =
      std::string(bytes.substr(kHeadLength, kDataRecordLength));
  // putInPlace builds both file names from this record's prefix, so an image whose prefix can't
  // name files must not get through.
  if (!isBuiltGroupRecord(image.categoryRecord)) return std::nullopt;
  image.playerFile =
      std::string(bytes.substr(kHeadLength + kDataRecordLength, playerBytes));
  image.roundFile = std::string(
      bytes.substr(kHeadLength + kDataRecordLength + playerBytes, roundBytes));
  return image;
}

// The slot need not hold a built group: with an invalid prefix both files stay empty, and
// groupProgress gives nothing for such an image. A missing file and an empty one look the same
// here.
GroupImage storedGroupImage(const platform::WorkDir& dir,
                            const platform::RecordFile& data, int slot,
                            std::string_view code) {
  GroupImage image;
  image.slot = slot;
  image.categoryRecord = data.read(slot + 1);
  const std::string prefix = prefixOf(image.categoryRecord);
  if (isValidCategoryPrefix(prefix)) {
    image.playerFile =
        dir.readFile(playerFileName(prefix, code)).value_or(std::string());
    image.roundFile =
        dir.readFile(roundFileName(prefix, code)).value_or(std::string());
  }
  return image;
}

void saveGroupImage(const platform::WorkDir& dir, std::string_view name,
                    const GroupImage& image) {
  require(dir, dir.writeFileAtomic(name, encodeGroupImage(image)));
}

void replaceGroup(const platform::WorkDir& dir, platform::RecordFile& data,
                  std::string_view code, const GroupImage& image) {
  // A failure here leaves the old group untouched, as none of its files has been written yet.
  saveGroupImage(dir, groupRebuildFileName(code), image);
  putInPlace(dir, data, code, image);
}

bool finishGroupRebuild(const platform::WorkDir& dir,
                        platform::RecordFile& data, std::string_view code) {
  // The file is only ever written under this exact name, so the directory
  // is not searched for it in other cases (every opening of "DATI" asks).
  const std::string name = groupRebuildFileName(code);
  if (!dir.fileSystem().isFile(name)) return false;
  const std::optional<std::string> bytes = dir.readFile(name);
  if (!bytes) return false;
  // A file that is not a whole image was never written by a rebuild (its
  // writing is whole): it is left alone.
  const std::optional<GroupImage> image = decodeGroupImage(*bytes);
  if (!image) return false;
  // The image carries its own slot, so the tournament code alone is enough to find and finish the
  // change.
  putInPlace(dir, data, code, *image);
  return true;
}

std::optional<GroupProgress> groupProgress(const GroupImage& image) {
  if (!isBuiltGroupRecord(image.categoryRecord)) return std::nullopt;
  const CategoryFields fields = splitCategoryRecord(image.categoryRecord);
  const int n = platform::intOf(fields.playerCount);
  // Any flag other than "0" counts as odd. The board count fixes where each round starts: with 9
  // players there are 5 boards, so round 2 has its header in record 7 and its boards in 8 to 12.
  const int boards = boardsPerRound(n, fields.oddFlag != "0");
  GroupProgress progress;
  progress.round = platform::intOf(fields.currentRound);
  auto record = [&](int k) {
    const size_t at = static_cast<size_t>(k - 1) * kRoundRecordLength;
    // A record beyond the end of a short or empty round file reads as NULs, which count neither as
    // a closed round nor as a game. For k below 1 the offset wraps, but the first test keeps it
    // from being used.
    if (k < 1 || at + kRoundRecordLength > image.roundFile.size())
      return std::string(kRoundRecordLength, '\0');
    return image.roundFile.substr(at, kRoundRecordLength);
  };
  // All nine headers are looked at, whatever the current round says, so one closed round is enough
  // to set the flag.
  for (int t = 1; t <= kMaxRounds; ++t)
    if (splitRoundHeader(record(roundHeaderRecord(t, boards))).state ==
        kRoundClosed)
      progress.closed = true;
  // Only the current round's results are counted; in a later round than the first, underWay is
  // true without them. A round outside 1..9 leaves the count at 0.
  if (progress.round >= 1 && progress.round <= kMaxRounds) {
    const int header = roundHeaderRecord(progress.round, boards);
    for (int b = 1; b <= boards; ++b) {
      const BoardRecord board = splitBoardRecord(record(header + b));
      // Both ids must be real players: with n = 9, a board of 9 against 10 is a rest, and a blank
      // id is negative and fails as well.
      const bool game = board.white >= 1 && board.white <= n &&
                        board.black >= 1 && board.black <= n;
      if (game && isGameResult(board.result)) ++progress.results;
    }
  }
  return progress;
}

}  // namespace tournament_files
