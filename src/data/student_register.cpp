/*
 * Reads the student and group tables once each, in the order of the index E_Grno, into hashes that
 * nameOf() then answers from without touching the database. The key must be normalised alike in
 * load() and nameOf(), or stored names are no longer found.
 */
#include "data/student_register.h"

#include "base/value_slots.h"
#include "data/table.h"

namespace vemor {

QString registerStudentNo(const Row& row) {
  return registerStudentNo(row.text(QStringLiteral("E_OgrNo")), row.text(QStringLiteral("E_DERNO")));
}

QString registerStudentNo(const QString& ogrNo, const QString& derNo) {
  // Trimming only decides the choice; the number is returned with its spaces.
  return ogrNo.trimmed().isEmpty() ? derNo : ogrNo;
}

StudentRegister StudentRegister::load(Database* dbs) {
  StudentRegister r;
  if (!dbs) return r;
  for (const Row& row : Table(*dbs, QStringLiteral("Ogrenci")).rows(QStringLiteral("E_Grno"))) {
    // The separator keeps pairs apart: without it, group "1" with number "23" and group "12" with
    // number "3" would both give "123".
    const QString key =
        lookupKey(row.text(QStringLiteral("E_Grno"))) + u'\x1f' + lookupKey(registerStudentNo(row));
    if (!r.names_.contains(key)) r.names_.insert(key, row.text(QStringLiteral("E_Adi")));
  }
  return r;
}

QString StudentRegister::nameOf(const QString& group, const QString& studentNo) const {
  return names_.value(lookupKey(group) + u'\x1f' + lookupKey(studentNo));
}

GroupNames GroupNames::load(Database& vemor) {
  GroupNames g;
  for (const Row& row : Table(vemor, QStringLiteral("Gruplar")).rows(QStringLiteral("E_Grno"))) {
    const QString key = foldKey(row.text(QStringLiteral("E_Grno")).trimmed());
    if (!g.names_.contains(key)) g.names_.insert(key, row.text(QStringLiteral("E_GrAd")));
  }
  return g;
}

std::optional<QString> GroupNames::nameOf(const QString& group) const {
  const auto it = names_.constFind(foldKey(group.trimmed()));
  if (it == names_.cend()) return std::nullopt;
  return *it;
}

}  // namespace vemor
