/*
 * Builds the main window's caption from the state alone, with a separate wording when the exam
 * number is blank.
 */
#include "exams/exam_caption.h"

#include "base/app_state.h"
#include "exams/exam_record.h"
#include "exams/exam_types.h"

namespace vemor {

QString examCaption(const AppState& state) {
  const ExamTypeInfo& info = examTypeInfo(state.examType);
  const QString stored = state.currentNo();
  const QString number = stored.trimmed();
  if (number.isEmpty()) return info.captionPrefix + QStringLiteral(" Sınav no girilmedi");
  QString description;
  if (info.captionDescription) {
    // The lookup takes the number as stored, not trimmed. Without a row the description stays
    // empty and the caption ends in " : ".
    if (const auto row = examConstantsRow(state, state.examType, stored))
      description = row->text(info.descriptionField);
  }
  return info.captionPrefix + QStringLiteral(" Sınav no: ") + number + QStringLiteral(" : ") +
         description;
}

}  // namespace vemor
