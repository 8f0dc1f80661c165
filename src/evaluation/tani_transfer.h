#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>

#include "exams/tani_lessons.h"

namespace vemor {

// What a lesson that is not on the sheet holds in its answers.
inline const QString kTaniAbsentLesson = QStringLiteral("---");

// The columns of one TANI data-file line.
enum class TaniColumn {
  Name, Institution, StudentNo, Group2, Group, Gender, Booklet, Phone, IdentityNo,
  Block1, Block2, Block3, Block4, Block5, Block6
};
struct ColumnSpan {
  int first = 0;  // 0-based
  int width = 0;  // 0: not on the line
};
inline constexpr int kTaniColumns = 15;
// N = student-number width, L = lesson blocks on the sheet (6, 3 or 1); blocks beyond L have
// width 0. The line is N + 57 + 30 x L characters long. Taken from the TANI sheet record.
std::array<ColumnSpan, kTaniColumns> taniColumnPlan(int studentNoWidth, int lessonCount);

// One read sheet, as it is stored in TGecici.
struct TaniSheet {
  QString name, institution, studentNo, group2, group, gender, booklet, phone, identityNo;
  std::array<QString, kTaniLessons> answers;  // lessons 1 to 6; "---" when not on the sheet
};

// Cuts one line by the column plan, its texts converted from code page 857. On one- and
// three-lesson sheets block k goes to the lesson named by lesson box k - 1. The booklet letter
// is upper-cased; anything but A to D becomes "A".
TaniSheet cutTaniSheet(QByteArrayView line, int studentNoWidth, int lessonCount,
                       const QStringList& lessonBoxes);

// A line that holds a sheet: empty and all-blank lines do not.
bool isTaniSheetLine(QByteArrayView line);

}  // namespace vemor
