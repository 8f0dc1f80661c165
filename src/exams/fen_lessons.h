#pragma once

#include <QString>
#include <array>

namespace vemor {

// The five lessons of a FEN/SBS exam in the order their scores are added: Fen Bilgisi,
// Matematik, Türkçe, Sosyal Bilgiler, Yabancı Dil.
struct FenLesson {
  QString name;        // the lesson's label in the question analysis
  QString countField;  // question count in sabit1
  QString keyStem;     // Cevap1 key field + booklet letter
  QString answers;     // answers in the results table
};

inline constexpr int kFenLessonCount = 5;
const std::array<FenLesson, kFenLessonCount>& fenLessons();

}  // namespace vemor
