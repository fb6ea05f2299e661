// Where each "NOMI" entry stands among a tournament's built groups.
//
// A position of a group names one entered player: the "NOMI" record number
// in positions 1-3 of its TournamentPlayerRecord, through which every program
// finds the player's name, club and category. One entry stands at one
// position of one group: two positions naming the same entry would take one
// person's results twice and write two new ratings into his one "NOMI"
// record, one of which the set-up then returns to the archive. The
// corrections program checks a position change against this rule, the
// set-up checks a group it builds and carries a corrected rating into the
// group record that names the player.
#ifndef SORVENTI_TOURNAMENT_FILES_GROUP_POSITIONS_H_
#define SORVENTI_TOURNAMENT_FILES_GROUP_POSITIONS_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace tournament_files {

// One position of a built group.
struct EntryPlace {
  int slot = 0;            // group slot 1..11 ("DATI" record slot + 1)
  int position = 0;        // 1..n
  std::string groupName;   // the group's record name, trailing blanks off
  std::string playerFile;  // the group's player file name
};

// Every position of a tournament's built groups, read once: the "DATI"
// records 2-12 marked built, in slot order, and positions 1..n of each one's
// player file. A group whose prefix or player count is damaged, or whose
// player file is missing, is left out (no file is created by the reading).
class GroupPositions {
 public:
  GroupPositions(const platform::WorkDir& dir,
                 const platform::RecordFile& data_file, std::string_view code);

  // Every place naming "NOMI" entry `entry`, in slot and position order;
  // none for an entry that no group names.
  std::vector<EntryPlace> placesOf(int entry) const;

 private:
  struct Position {
    EntryPlace place;
    int entry = 0;
  };
  std::vector<Position> positions_;
};

// Position `place`'s rating at entry (the summary's last four places) set
// to `rating` (4 characters as the entry stores them), the rest of its
// record as stored.
void setRatingAtEntry(const platform::WorkDir& dir, const EntryPlace& place,
                      std::string_view rating);

// The message-line words for "NOMI" entry `entry` found at `place` (code
// page 437): "* GIOCATORE 8 GIA' NEL GRUPPO CANDIDATI POSIZIONE 1 *".
std::string entryInGroupMessage(int entry, const EntryPlace& place);

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_GROUP_POSITIONS_H_
