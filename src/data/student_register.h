#pragma once

#include <QString>
#include <optional>

#include "base/text_hash.h"

namespace vemor {

class Database;
class Row;

// The student number of a row of the register `Ogrenci`: a DBS import keeps it in E_OgrNo
// (up to 16 characters), an SBS import in E_DERNO (5). E_OgrNo counts when it holds one.
QString registerStudentNo(const Row& row);
// The same choice from the two fields' texts (for readers that hold no row, such as reports).
QString registerStudentNo(const QString& ogrNo, const QString& derNo);

// Names of the student register `Ogrenci` (dbs.mdb) by group and number; the first row in the
// order of its index E_Grno counts. The number is registerStudentNo().
class StudentRegister {
 public:
  static StudentRegister load(Database* dbs);
  // The register's name, or an empty text when the student is not in it (or has no name).
  QString nameOf(const QString& group, const QString& studentNo) const;
  bool isEmpty() const { return names_.isEmpty(); }

 private:
  TextHash<QString> names_;
};

// Group names of `Gruplar` (vemor.mdb) by group number, trimmed and without regard to case.
class GroupNames {
 public:
  static GroupNames load(Database& vemor);
  std::optional<QString> nameOf(const QString& group) const;

 private:
  TextHash<QString> names_;
};

}  // namespace vemor
