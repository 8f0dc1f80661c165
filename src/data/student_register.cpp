#include "data/student_register.h"

#include "data/table.h"

namespace vemor {

QString registerStudentNo(const Row& row) {
  const QString ogrNo = row.text(QStringLiteral("E_OgrNo"));
  if (!ogrNo.trimmed().isEmpty()) return ogrNo;
  return row.text(QStringLiteral("E_DERNO"));
}

}  // namespace vemor
