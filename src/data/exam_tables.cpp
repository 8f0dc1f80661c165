/*
 * Checks exam numbers and builds per-exam table names from them.
 */
#include "data/exam_tables.h"

namespace vemor {

std::optional<QString> validExamNo(const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty() || t.size() > 4) return std::nullopt;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  return t;
}

std::optional<QString> perExamTable(const QString& prefix, const QString& examNo) {
  const auto no = validExamNo(examNo);
  // validExamNo() trims, so " 12" passes there; comparing its result with the input refuses it
  // here.
  if (!no || *no != examNo) return std::nullopt;
  return prefix + *no;
}

}  // namespace vemor
