/*
 * Builds the sample archive in memory from a fixed table of invented members. makeMembers
 * completes each row with a computed club and card, and sampleMembers keeps the resulting list for
 * the whole run. fileInOrder sorts a copy of that list by a given rule and joins the records that
 * sampleRecord lays out. sampleArchiveFiles does this for five orders and hands the results out
 * under thirteen names. No input, clock or random number takes part, so the bytes depend on the
 * tables and the record layout alone.
 */
#include "tools/sample_archive.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "platform/text.h"
#include "tournament_files/archive_format.h"

namespace tools {
namespace {

// Invented clubs; a member's club is picked from these by a fixed rule.
constexpr std::array<std::string_view, 8> kClubs = {
    "C.D. BORGO SAN FELICIANO",  "DAMA CLUB VALLEROSSA",
    "G.D. PONTE ALBARELLO",      "C.D. TORRE DI MONTESANO",
    "CIRCOLO DAMISTICO LUCERNA", "ASD DAMA CASTELVERDE",
    "C.D. RIVA DEGLI OLMI",      "DAMA SPORT FONTANELLE"};

// One row of the table below. Club and card are missing because makeMembers derives them from the
// row's position, so moving or inserting a row changes the clubs and cards of other members too.
// The code must stay within 0 to 6, since it later selects a short code.
struct Invented {
  std::string_view surname;
  std::string_view name;
  int rating;
  int code;
};

// Grouped by category; several surnames begin alike (ROS..., MAR...,
// BIAN...), one surname is carried by two members, and some ratings repeat
// within and across categories.
constexpr std::array<Invented, 60> kInvented = {{
    {"ALBERANI", "GIULIO", 2385, 1},     {"BRUSCHETTI", "ANSELMO", 2310, 1},
    {"ROSSANDRI", "LUIGI", 2290, 1},     {"MARCHETTONI", "FILIPPO", 2250, 1},
    {"VALDORINI", "ERNESTO", 2250, 1},   {"CORSELLINI", "PAOLO", 2215, 1},
    {"BIANCHERI", "ARMANDO", 2190, 2},   {"ROSATELLI", "MICHELE", 2150, 2},
    {"FERRANDINI", "CARLO", 2150, 2},    {"MARCOLINI", "DARIO", 2120, 2},
    {"PELLEGRAVI", "SILVIO", 2080, 2},   {"TOSCANELLI", "RENATO", 2045, 2},
    {"ZANFORLI", "OTTAVIO", 2010, 2},    {"BIANCHETTO", "LORENZO", 1985, 3},
    {"ROSSELLINI", "ENZO", 1960, 3},     {"AMADORI", "CESARE", 1940, 3},
    {"MARCHIORI", "GUIDO", 1940, 3},     {"SPADARELLI", "NINO", 1915, 3},
    {"GALVANETTI", "BRUNO", 1880, 3},    {"DONATONI", "ELIO", 1850, 3},
    {"ROSSANDRI", "MARCO", 1850, 3},     {"CAPORALI", "IVO", 1810, 3},
    {"BELTRAMINI", "ALDO", 1790, 4},     {"FIORAVELLI", "GINO", 1770, 4},
    {"MARCONETTI", "SERGIO", 1745, 4},   {"ROSATI", "DANIELE", 1745, 4},
    {"LUNARDELLI", "PIERO", 1720, 4},    {"ORSOLINI", "TULLIO", 1700, 4},
    {"QUARANTELLI", "FRANCO", 1680, 4},  {"SERAFINELLI", "UGO", 1655, 4},
    {"TARANTONI", "LIVIO", 1640, 4},     {"BIANCONATI", "RICCARDO", 1620, 4},
    {"VENTURELLI", "ORESTE", 1600, 4},   {"ANGELOTTI", "MASSIMO", 1590, 5},
    {"BORSELLANI", "TEODORO", 1575, 5},  {"CASTELLARI", "EMILIO", 1550, 5},
    {"DELFRATE", "NICOLA", 1550, 5},     {"ROSSETTANI", "ADRIANO", 1525, 5},
    {"MARANGONI", "WALTER", 1500, 5},    {"NEGRELLI", "AUGUSTO", 1480, 5},
    {"PAGLIARINI", "EZIO", 1455, 5},     {"RAMPOLDI", "SANTE", 1430, 5},
    {"SALVETTONI", "FAUSTO", 1415, 5},   {"UGOLOTTI", "DINO", 1400, 5},
    {"BERNARDELLI", "LUCA", 1390, 6},    {"CIAMPOLINI", "ANDREA", 1365, 6},
    {"FABBRONI", "MATTEO", 1340, 6},     {"GIACOMELLI", "SIMONE", 1340, 6},
    {"ROSSOLINI", "TOMMASO", 1310, 6},   {"MARCHESELLI", "DAVIDE", 1290, 6},
    {"PIRONDELLI", "GABRIELE", 1265, 6}, {"TREVISANELLI", "ALESSIO", 1240, 6},
    {"VALLARDINI", "NICCOLO", 1220, 6},  {"ZAMBELLONI", "PIETRO", 1200, 6},
    {"ARDUINELLI", "RINO", 1180, 0},     {"BASSANELLI", "OSVALDO", 1150, 0},
    {"COLOMBARINI", "ELIA", 1125, 0},    {"MAZZOLARI", "ERMES", 1100, 0},
    {"ROSSANDRINI", "GIANNI", 1100, 0},  {"TESTAROLI", "GIORGIO", 1050, 0},
}};

std::vector<SampleMember> makeMembers() {
  std::vector<SampleMember> members;
  // The row count is also the modulus of the card formula, so changing the table's size changes
  // the cards. The count must not be a multiple of 23, or cards would repeat. With 60 rows the
  // highest card is 120 + 59 * 157 = 9383; 63 rows would still fit in 4 digits (9854), but a 64th
  // would give 10011.
  const int n = static_cast<int>(kInvented.size());
  for (int i = 0; i < n; ++i) {
    const Invented& m = kInvented[i];
    SampleMember member;
    member.surname = m.surname;
    member.name = m.name;
    // Row 0 with code 1 gets club 1, and row 1 with code 1 gets (5 + 1) % 8 = 6. As 5 is prime to
    // 8, eight neighbouring rows of one category get eight different clubs.
    member.club = kClubs[(i * 5 + m.code) % kClubs.size()];
    // 23 is prime to 60, so (i * 23) % 60 runs through every slot once: the
    // cards are unique, out of category order, and a few have 3 digits.
    member.card = 120 + ((i * 23) % n) * 157;
    member.rating = m.rating;
    member.code = m.code;
    members.push_back(member);
  }
  return members;
}

// The bytes that place a record in surname-and-name order: its surname
// field followed by its name field, as the surname search reads them.
std::string nameKey(const SampleMember& m) {
  // Padding the surname makes the first name start at the same place in every key. A blank sorts
  // before any letter, so both ROSSANDRI members come before ROSSANDRINI whatever their first
  // names are.
  return platform::padRight(m.surname,
                            tournament_files::archive_record::kSurnameWidth) +
         platform::padRight(m.name,
                            tournament_files::archive_record::kFirstNameWidth);
}

using Order = std::function<bool(const SampleMember&, const SampleMember&)>;

// Sorts a copy, so the shared list keeps its table order. The rule must be a strict ordering
// (false for equal members), as the sort requires. Should two members ever tie, the stable sort
// leaves them in table order, which keeps the bytes reproducible.
std::string fileInOrder(const Order& before) {
  std::vector<SampleMember> members = sampleMembers();
  std::stable_sort(members.begin(), members.end(), before);
  std::string bytes;
  for (const SampleMember& m : members) bytes += sampleRecord(m);
  return bytes;
}

}  // namespace

const std::vector<SampleMember>& sampleMembers() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<SampleMember> members = makeMembers();
  return members;
}

std::string sampleRecord(const SampleMember& m) {
  using namespace tournament_files::archive_record;
  // Starting from blanks leaves any position that no field covers blank.
  std::string r(kRecordLength, ' ');
  // Overwrites a field in place. The record keeps its length, and later fields their offsets, only
  // while the padded text is exactly as wide as the field; the texts must therefore respect the
  // limits given with SampleMember.
  auto put = [&](int offset, int width, std::string_view text) {
    r.replace(offset, width, platform::padRight(text, width));
  };
  put(kSurnameOffset, kSurnameWidth, m.surname);
  put(kFirstNameOffset, kFirstNameWidth, m.name);
  put(kClubOffset, kClubWidth, m.club);
  // The card as the archive program writes it: 4 digits right-justified,
  // then a blank.
  put(kCardOffset, kCardWidth, platform::intField(m.card, kWorkCardWidth));
  put(kRatingOffset, kRatingWidth, platform::intField(m.rating, kRatingWidth));
  put(kCategoryCodeOffset, kCategoryCodeWidth, std::to_string(m.code));
  // The code is used as an index without a range check, so it has to be 0 to 6 here.
  put(kShortCodeOffset, kShortCodeWidth, kShortCodes[m.code]);
  put(kLineEndOffset, kLineEndWidth, kLineEnd);
  return r;
}

std::vector<std::pair<std::string, std::string>> sampleArchiveFiles() {
  const std::string byCard =
      fileInOrder([](const SampleMember& a, const SampleMember& b) {
        return a.card < b.card;
      });
  const std::string bySurname =
      fileInOrder([](const SampleMember& a, const SampleMember& b) {
        return nameKey(a) < nameKey(b);
      });
  const std::string byClub =
      fileInOrder([](const SampleMember& a, const SampleMember& b) {
        // Members of one club follow each other in surname order; without the second key they
        // would stand in table order.
        return std::make_pair(a.club, nameKey(a)) <
               std::make_pair(b.club, nameKey(b));
      });
  const std::string byCategory =
      fileInOrder([](const SampleMember& a, const SampleMember& b) {
        // Codes compare as numbers, so the members with code 0 come first, ahead of category 1.
        return std::make_pair(a.code, nameKey(a)) <
               std::make_pair(b.code, nameKey(b));
      });
  // Highest rating first; equal ratings in surname order.
  const std::string byRating =
      fileInOrder([](const SampleMember& a, const SampleMember& b) {
        // The two members rated 2250 show the tie rule: MARCHETTONI goes before VALDORINI,
        // although both follow 2290.
        if (a.rating != b.rating) return a.rating > b.rating;
        return nameKey(a) < nameKey(b);
      });
  // Each .naz entry reuses the string of its .db source, so the two cannot differ. The club order
  // serves a third name, dmcirc.naz.
  return {
      {"dmgioc.db", byCard},      {"dmcono.db", bySurname},
      {"dmtess.db", byCard},      {"dmprov.db", byClub},
      {"dmcate.db", byCategory},  {"dmelon.db", byRating},
      {"dmgioc.naz", byCard},     {"dmcono.naz", bySurname},
      {"dmtess.naz", byCard},     {"dmprov.naz", byClub},
      {"dmcate.naz", byCategory}, {"dmelon.naz", byRating},
      {"dmcirc.naz", byClub},
  };
}

}  // namespace tools
