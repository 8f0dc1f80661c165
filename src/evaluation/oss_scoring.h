#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace vemor {

class Row;
class ConstantsCheck;

// The ÖSS exam: eight 30-question tests, paired into four 60-position blocks.
inline constexpr int kOssBlocks = 4;     // SAY1, SOZ1, SAY2, SOZ2: the order of the checking
inline constexpr int kOssPositions = 60; // per block
inline constexpr int kOssTests = 8;      // Türkçe-1, Sosyal-1, Matematik-1, Fen-1, then part 2
inline constexpr int kOssSubjects = 21;  // MAT1 GEO1 FIZ1 KIM1 BIY1 TUR1 TAR1 COG1 FEL1 MAT2 ... MAN2
inline constexpr int kOssScores = 6;     // SAY1, SOZ1, EA1, SAY2, SOZ2, EA2 (the results' order)
inline constexpr int kOssBooklets = 5;   // A to E

// The block codes (SAY1 ...), the tests' names (Türkçe-1 ...), the subjects' codes (MAT1 ...).
const QStringList& ossBlockCodes();
const QStringList& ossTestNames();
const QStringList& ossSubjectCodes();

// What a run takes from the constants row and the key row.
struct OssExam {
  int divisor = 0;
  // Question counts by subject; they lay out the ranges of setCounts().
  std::array<int, kOssSubjects> counts{};
  // [block][position]: the subject whose range holds the position, -1 for none.
  std::array<std::array<std::int8_t, kOssPositions>, kOssBlocks> subjectAt{};
  // [booklet][block]: the booklet's two keys of the block, each filled with blanks (or cut)
  // to 30 before they are joined.
  std::array<std::array<QString, kOssBlocks>, kOssBooklets> keys;

  bool formulas = false;  // formulmu: the fixed formulas instead of standard scores
  // Standard mode, by test: mean and deviation; by score: lowest and highest weighted sum.
  std::array<std::optional<double>, kOssTests> mean, deviation;
  std::array<std::optional<double>, kOssScores> lowest, highest;
  std::optional<double> addedPoints;  // OObp, when OobpSec is not 0

  // Lays out the subject ranges: the first test's subjects from position 1, the second's
  // after the larger of 30 and the first test's total, each range cut at 60.
  void setCounts(const std::array<int, kOssSubjects>& c);
  // The keys of booklet b (0 for A) from the row of `Cevap`.
  void setKeys(int booklet, const Row& keyRow);
};

// Reads the constants row into `exam`, noting in `check` what is missing or unusable (by the
// captions of the constants window). The part-2 standard constants, when none of them is
// given, leave the part-2 scores empty.
void readOssConstants(const Row& row, ConstantsCheck& check, OssExam* exam);

// The key check before the first sheet: booklets A to E, each position by position and, at a
// position, block by block, inside the subject ranges. The place line of the first letter
// that is no key letter ("Kitapçık: B Ders: Fen-1, Soru No: 7"), or nothing.
std::optional<QString> ossKeyFault(const OssExam& exam);


// One sheet, scored.
struct OssSheetScore {
  int booklet = 0;  // the keys used (0 for A)
  std::array<int, kOssSubjects> correct{}, wrong{};
  std::array<int, kOssBlocks> blockCorrect{}, blockWrong{};
  std::array<QString, kOssBlocks> answers;  // C_Say1, C_Soz1, C_Say2, C_Soz2
  std::array<double, kOssSubjects> subjectNet{};
  std::array<double, kOssBlocks> blockNet{};
  std::array<double, kOssTests> testNet{};
  std::array<std::optional<double>, kOssScores> score;
};

// `marks` by block (E_CevSay1, E_CevSoz1, E_CEVSAY2, E_CEVSOZ2), a mark per position.
OssSheetScore scoreOssSheet(const OssExam& exam, int booklet,
                            const std::array<QStringView, kOssBlocks>& marks);
inline OssSheetScore scoreOssSheet(const OssExam& exam, int booklet,
                                   const std::array<QString, kOssBlocks>& marks) {
  return scoreOssSheet(exam, booklet, std::array<QStringView, kOssBlocks>{marks[0], marks[1], marks[2], marks[3]});
}

// The six scores from the eight test nets, in the exam's mode, with the added points.
std::array<std::optional<double>, kOssScores> ossScores(const OssExam& exam,
                                                        const std::array<double, kOssTests>& nets);

}  // namespace vemor
