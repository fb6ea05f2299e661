// Layout of the pairing engine's work area in "APPOGGIO": the score groups
// of the round just paired, records 1 to 24 (the file's record length 92,
// two fields: positions 1-90 and 91-92).
//
//   record s + 1, for every score s from the lowest to the highest score of
//   the group (points, 2 per win, 1 per draw), s from 0 to 23:
//     1-90   the ids of the players with score s, each right-justified in 3
//            (" 12"), in candidate-list order, directly followed by "<"; a
//            score without players holds "<" alone; the rest blank. At most
//            29 ids fit (87 characters and the "<"): further ids of the
//            same score are not written (the engine keeps its groups in
//            memory and never reads them back).
//     91-92  CR LF
//   every other record of 1 to 24 (and every record when the round was not
//   paired): 90 blanks, CR LF.
//
// Record 1 is also the hand-off record of the round program: a pairing run
// overwrites it. Record 25 (the open tournament) is never touched, whatever
// the scores: a score above 23 has no record.
#ifndef SORVENTI_PAIRING_SCORE_GROUP_FORMAT_H_
#define SORVENTI_PAIRING_SCORE_GROUP_FORMAT_H_

namespace pairing {

inline constexpr int kScoreGroupRecords = 24;    // records 1 to 24
inline constexpr int kScoreGroupTextWidth = 90;  // positions 1-90
inline constexpr int kScoreGroupIdWidth = 3;
inline constexpr int kScoreGroupMaxIds = 29;  // 87 characters and "<"
inline constexpr char kScoreGroupEnd = '<';

}  // namespace pairing

#endif  // SORVENTI_PAIRING_SCORE_GROUP_FORMAT_H_
