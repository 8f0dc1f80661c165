#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "constants/fen_sbs_terms.h"

namespace vemor {

class Row;
class ConstantsCheck;

// A FEN/SBS exam: five lessons of 30 positions each, keys for booklets A and B.
inline constexpr int kFenLessons = FenSbsLessonCount;  // Fen, Matematik, Türkçe, Sosyal, Yabancı Dil
inline constexpr int kFenQuestions = 30;
inline constexpr int kFenBooklets = 2;

// The lessons as the key check names them.
const QStringList& fenLessonNames();

// What a run takes from the constants row and the key row.
struct FenExam {
  int divisor = 0;
  std::array<double, kFenLessons> counts{};
  std::array<FenSbsConstants, kFenLessons> constants{};
  double mfLowest = 0, mfHighest = 0, tmLowest = 0, tmHighest = 0;
  double addedPoints = 0;
  // [booklet][lesson]: the key, filled with blanks (or cut) to 30.
  std::array<std::array<QString, kFenLessons>, kFenBooklets> keys;

  // Both booklets' keys from the row of `Cevap1`.
  void setKeys(const Row& keyRow);
};

// Reads the constants row into `exam`, noting in `check` what is missing or unusable by the
// constants window's captions: dy, the five counts (0 allowed), the boxes of every lesson
// whose weight is not 0, and the four bounds.
void readFenConstants(const Row& row, ConstantsCheck& check, FenExam* exam);
// "En Küçük ve En Büyük MF_ASP değerlerini kontrol edin" (or the TM one) for equal bounds;
// empty when both pairs can map a total.
QString fenBoundsFault(const FenExam& exam);

// The key check before the first sheet: booklet A then B, question by question and, at a
// question, lesson by lesson. The place line of the first letter that is no key letter
// ("Kitapçık: A Ders: Matematik, Soru No: 7"), or nothing.
std::optional<QString> fenKeyFault(const FenExam& exam);


// Per lesson and question: 0 counted neither way, 1 correct, 2 wrong.
using FenOutcomes = std::array<std::array<std::uint8_t, kFenQuestions>, kFenLessons>;

struct FenSheetScore {
  std::array<int, kFenLessons> correct{}, wrong{};
  std::array<double, kFenLessons> net{}, mf{}, tm{};
  std::array<QString, kFenLessons> answers;  // one mark per position, 30 each
  double mfTotal = 0, tmTotal = 0;
  double top = 0, topTm = 0;  // E_TOPPUAN, E_TOPPUANT
  std::array<std::optional<double>, kFenLessons> success;
  std::optional<double> topSuccess;
};

// `marks` by lesson (E_CevFen, E_CEVMAT, E_CEVTUR, E_CEVSOS, E_CEVING). The keys of `booklet`
// (0 or 1) must have passed fenKeyFault. The answers are left empty unless asked for.
// (scoreFenMarks: the same over marks held elsewhere.)
FenSheetScore scoreFenMarks(const FenExam& exam, int booklet,
                            const std::array<QStringView, kFenLessons>& marks,
                            FenOutcomes* outcomes = nullptr, bool withAnswers = true);
inline FenSheetScore scoreFenSheet(const FenExam& exam, int booklet,
                                   const std::array<QString, kFenLessons>& marks,
                                   FenOutcomes* outcomes = nullptr, bool withAnswers = true) {
  std::array<QStringView, kFenLessons> views;
  for (int l = 0; l < kFenLessons; ++l) views[size_t(l)] = marks[size_t(l)];
  return scoreFenMarks(exam, booklet, views, outcomes, withAnswers);
}

// A weighted total mapped from its bounds onto 100..700, plus the added points, then kept
// within 100..700.
double fenMappedTotal(double total, double lowest, double highest, double addedPoints);

}  // namespace vemor
