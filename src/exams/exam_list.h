#pragma once

#include <QList>
#include <QString>

#include "base/exam_type.h"

namespace vemor {

struct AppState;

// One entry of an exam list: the text shown and the row's exam number it stands for.
struct ExamListEntry {
  QString text;
  QString examNo;
};

// The exams of a type's register in date order, rows without a number left out.
QList<ExamListEntry> examList(const AppState& state, ExamType type);
// The other DBS exams for the two-exam list, in date order.
QList<ExamListEntry> secondDbsExamList(const AppState& state);

}  // namespace vemor
