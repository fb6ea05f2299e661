// A group built again as one change: its player file, its round file and
// its slot record in "DATI" + code go in together or not at all.
//
// The three are separate files and cannot be replaced at one stroke. So the
// set-up first writes the whole new group into one file of its own, the
// rebuild file "NUOVOGR" + code, replaced whole: the moment it stands, the
// new group is decided. Then the two group files are replaced whole, the
// slot record written and the rebuild file removed. Every program that opens
// "DATI" + code first finishes a rebuild file it finds there (a power cut
// between those steps), so no program ever sees an old slot record with new
// group files or the other way round.
//
// The same layout keeps a group's earlier state when it is built again while
// under way: "V" + the slot's short code + code ("VNAZI.AB" for slot 3).
// Renaming that file to "NUOVOGR" + code and starting any program puts that
// group back as it was.
//
// Layout (read whole):
//   1-2    the slot 1..11, right-justified
//   3-10   the player file's length in bytes, right-justified
//   11-18  the round file's length in bytes, right-justified
//   19-20  CR LF
//   then the slot's CategoryRecord (65 bytes), the player file's bytes and
//   the round file's bytes.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_REBUILD_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_REBUILD_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tournament_files {

inline constexpr std::string_view kGroupRebuildPrefix = "NUOVOGR";
inline constexpr std::string_view kOldGroupPrefix = "V";

// A group whole: its slot, its CategoryRecord and its two files' bytes.
struct GroupImage {
  int slot = 0;
  std::string categoryRecord;
  std::string playerFile;
  std::string roundFile;
};

// "NUOVOGR" + code.
std::string groupRebuildFileName(std::string_view code);
// "V" + the short code of `prefix` ("TNAZI" gives "VNAZI") + code.
std::string oldGroupFileName(std::string_view prefix, std::string_view code);

std::string encodeGroupImage(const GroupImage& image);
// Nothing when the bytes are not a whole image of a built group (slot
// 1..11, the lengths matching, a record with a valid prefix).
std::optional<GroupImage> decodeGroupImage(std::string_view bytes);

// The group in `slot` as the files hold it now: its record from `data`
// and its files' bytes (empty for a missing file).
GroupImage storedGroupImage(const platform::WorkDir& dir,
                            const platform::RecordFile& data, int slot,
                            std::string_view code);

// Writes `image` whole to the file `name`. A failure raises the disk's
// run-time failure, nothing replaced.
void saveGroupImage(const platform::WorkDir& dir, std::string_view name,
                    const GroupImage& image);

// Puts `image` in the place of the group of its slot: the rebuild file
// written, the group's files replaced, the slot record written, the rebuild
// file removed. A failure raises the disk's run-time failure; once the
// rebuild file is written, the next opening of "DATI" finishes the change.
void replaceGroup(const platform::WorkDir& dir, platform::RecordFile& data,
                  std::string_view code, const GroupImage& image);

// At the opening of "DATI" + code: a rebuild file left there is put in place
// and removed. True when there was one. A failure to put it in place or to
// remove it raises the disk's run-time failure (the group is never left
// half made, nor made again over rounds played later).
bool finishGroupRebuild(const platform::WorkDir& dir,
                        platform::RecordFile& data, std::string_view code);

// How far a built group has gone: its current round, the results entered in
// it (games only: bye boards and boards without a game are not counted) and
// whether a round has been closed.
struct GroupProgress {
  int round = 0;
  int results = 0;
  bool closed = false;
  // A round closed, a round past the first or a result posted: building the
  // group again would lose play.
  bool underWay() const { return closed || round > 1 || results > 0; }
};
// Nothing for a slot that holds no built group.
std::optional<GroupProgress> groupProgress(const GroupImage& image);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_REBUILD_H_
