#pragma once

#include <QString>
#include <optional>

namespace vemor {

inline const QString kExamNoMessage =
    QStringLiteral("Sınav numarası 0 ile 9999 arasında bir sayı olmalıdır.");

// An exam number as the program keeps it: 1 to 4 digits, leading zeros kept, no blanks.
// Returns the trimmed number, or nullopt when it is not one.
std::optional<QString> validExamNo(const QString& typed);

// The per-exam table name: prefix followed by the exam number ("vem" + "12" = "vem12");
// nullopt for anything that is not a valid exam number, so no other name can be formed.
std::optional<QString> perExamTable(const QString& prefix, const QString& examNo);

}  // namespace vemor
