/*
 * Holds the fixed table of the five FEN/SBS lessons, built at the first call and shared by
 * reference; its order is the order in which scores are added.
 */
#include "exams/fen_lessons.h"

namespace vemor {

const std::array<FenLesson, kFenLessonCount>& fenLessons() {
  static const std::array<FenLesson, kFenLessonCount> lessons = {{
      {QStringLiteral("Fen Bilgisi"), "FenSS", "FenCev", "E_CEVFEN"},
      {QStringLiteral("Matematik"), "MatSS", "MatCev", "E_CEVMAT"},
      {QString::fromUtf8("Türkçe"), "TurSS", "TurCev", "E_CEVTUR"},
      {QStringLiteral("Sosyal Bilgiler"), "SosSS", "SosCev", "E_CEVSOS"},
      {QString::fromUtf8("Yabancı Dil"), "ingss", "IngCev", "E_CEVING"},
  }};
  return lessons;
}

}  // namespace vemor
