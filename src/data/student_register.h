#pragma once

#include <QString>

namespace vemor {

class Row;

// The student number of a row of the register `Ogrenci`: a DBS import keeps it in E_OgrNo
// (up to 16 characters), an SBS import in E_DERNO (5). E_OgrNo counts when it holds one.
QString registerStudentNo(const Row& row);
// The same choice from the two fields' texts (for readers that hold no row, such as reports).
QString registerStudentNo(const QString& ogrNo, const QString& derNo);

}  // namespace vemor
