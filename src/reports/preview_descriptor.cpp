/*
 * Builds the sentence that names an exam by its date and trimmed number.
 */
#include "reports/preview_descriptor.h"

namespace vemor {

QString examSentence(const QString& date, const QString& examNo) {
  return date + QStringLiteral(" tarihinde yapılan ") + examNo.trimmed() + QStringLiteral(" numaralı sınav");
}

}  // namespace vemor
