#pragma once

#include <QString>
#include <array>

namespace vemor {

// The six lessons of a TANI exam, numbered as the blocks of a six-lesson sheet and the lesson
// names of the constants: 1 Türkçe, 2 Matematik, 3 Din Kültürü, 4 Fen ve Teknoloji,
// 5 TC İnkılap Tarihi, 6 Yabancı Dil. The results table spells its stems in another order
// (FEN, MAT, TUR, SOS, 5, 6), hence the names per lesson.
struct TaniLesson {
  QString name;         // text of the lesson boxes
  QString countField;   // question count in sabit7
  QString weightField;  // weight in sabit7
  QString keyStem;      // cevap7 key field + booklet letter
  QString sheetField;   // answers in TGecici
  QString mapStem;      // KonuT column + booklet letter
  QString letter;       // topic code of a question without a topic of its own
  // Fields of the results table.
  QString answers, correct, wrong, net, score, percent, key, rank, groupIndex, groupRank;
  QString shortName;  // the lesson's label in the question analysis
};

inline constexpr int kTaniLessons = 6;
// Lessons 1 to 6 at positions 0 to 5.
const std::array<TaniLesson, kTaniLessons>& taniLessons();
// The results table's weighted total and its rank, beside the lessons' own.
inline const QString kTaniTotalScore = QStringLiteral("E_TOPPUAN");
inline const QString kTaniTotalRank = QStringLiteral("der_top");

// The lesson whose name a lesson box shows (exact comparison), or -1.
int taniLessonByName(const QString& boxText);

// The order in which sums over the lessons are added: Fen, Mat, Tür, Sos, Din, Yab.
inline constexpr std::array<int, kTaniLessons> kTaniSumOrder = {3, 1, 0, 4, 2, 5};

}  // namespace vemor
