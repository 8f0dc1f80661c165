#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace vemor {

class Database;
class Row;
class ConstantsCheck;

// The YGS sheet: two sides of 100 positions, each two blocks of 50 (numeric: Matematik then
// Fen; verbal: Türkçe then Sosyal), nine subjects laid out over them by the question counts.
inline constexpr int kYgsSides = 2;  // 0 numeric (E_CevSay1, C_Say1), 1 verbal (E_CevSoz1, C_Soz1)
inline constexpr int kYgsBlock = 50;
inline constexpr int kYgsPositions = 100;
inline constexpr int kYgsSubjects = 9;  // ygsSubjects(): MAT1 GEO1 FIZ1 KIM1 BIY1 TUR1 TAR1 COG1 FEL1
inline constexpr int kYgsScores = 6;    // YGS1P to YGS6P
inline constexpr int kYgsBooklets = 5;  // A to E

// What a run takes from the constants row and the key row.
struct YgsExam {
  int divisor = 0;
  std::array<int, kYgsSubjects> counts{};
  bool basicFormula = false;  // formulmu 0; 1 and 2 take the fixed coefficients
  double addedPoints = 0;
  // [side][position]: the subject whose range holds the position, -1 for a gap or a position
  // after the side's last subject.
  std::array<std::array<std::int8_t, kYgsPositions>, kYgsSides> subjectAt{};
  // [booklet][side]: the booklet's two block keys, each filled with blanks (or cut) to 50
  // before they are joined.
  std::array<std::array<QString, kYgsSides>, kYgsBooklets> keys;

  void setCounts(const std::array<int, kYgsSubjects>& c);
  // The keys of booklet b (0 for A) from the exam's row of cevap2.
  void setKeys(int booklet, const Row& keyRow);
};

// Reads the constants row into `exam`, noting in `check` what is missing, by the captions of
// the YGS constants window: the divisor, a formula of 0, 1 or 2, at least one question.
void readYgsConstants(const Row& row, ConstantsCheck& check, YgsExam* exam);

// The key check before the first sheet: booklets A to E, position by position and, at a
// position, the numeric side before the verbal one, inside the subject ranges. The place line
// of the first letter that is no key letter ("Kitapçık: B Ders: Fen, Soru No: 7"), or nothing.
std::optional<QString> ygsKeyFault(const YgsExam& exam);

// What a position gave the topic results of its block: 0 nothing, 1 correct, 2 wrong.
using YgsOutcomes = std::array<std::array<std::int8_t, kYgsPositions>, kYgsSides>;

// One sheet, scored.
struct YgsSheetScore {
  std::array<int, kYgsSubjects> correct{}, wrong{};
  std::array<double, kYgsSubjects> net{};
  std::array<int, kYgsSides> sideCorrect{}, sideWrong{};
  std::array<double, kYgsSides> sideNet{};
  std::array<QString, kYgsSides> marks;  // one character per position; left empty unless asked
  std::array<double, kYgsScores> score{};
};

// `numeric` and `verbal` are the sheet's E_CevSay1 and E_CevSoz1. Marks strings and topic
// outcomes are filled only when asked for.
YgsSheetScore scoreYgsSheet(const YgsExam& exam, int booklet, QStringView numeric,
                            QStringView verbal, bool withMarks = false,
                            YgsOutcomes* outcomes = nullptr);

// The six scores from the group nets Türkçe, Matematik, Sosyal, Fen, with the added points,
// bounded to 100 to 500.
std::array<double, kYgsScores> ygsScores(const YgsExam& exam, const std::array<double, 4>& groupNets);

// The exam's question-to-topic map (KonuY + number), read once: for every booklet, side and
// position the topic code its result goes to.
struct YgsTopicMap {
  QStringList codes;  // by id, as first read
  // [booklet][side][position]: the code's id, -1 for none (no topic row at that place).
  std::array<std::array<std::array<std::int16_t, kYgsPositions>, kYgsSides>, kYgsBooklets> codeAt{};
};
YgsTopicMap loadYgsTopicMap(Database& db, const QString& examNo);

}  // namespace vemor
