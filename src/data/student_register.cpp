#include "data/student_register.h"

#include "data/table.h"

namespace vemor {

QString registerStudentNo(const Row& row) {
  return registerStudentNo(row.text(QStringLiteral("E_OgrNo")), row.text(QStringLiteral("E_DERNO")));
}

QString registerStudentNo(const QString& ogrNo, const QString& derNo) {
  return ogrNo.trimmed().isEmpty() ? derNo : ogrNo;
}

}  // namespace vemor
