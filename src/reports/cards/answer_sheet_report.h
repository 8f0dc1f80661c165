#pragma once

#include <QString>
#include <memory>

#include "report_engine/report_engine.h"

namespace vemor {

// The rows of the name grid of an answer sheet, top to bottom: the Turkish alphabet without
// Q, W and X.
inline const QString kAnswerSheetAlphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");

// The report that pre-marks students' identities on optical answer sheets, one sheet to a
// page, over a student table with e_grno, e_derno and e_adi (the DBS register Ogrenci).
std::shared_ptr<const ReportDefinition> CevapKagit();

// Places the marks of one sheet: each group-code and number digit on its digit's row, each
// name letter on its letter's row. A character that has no row (a blank, a letter where a
// digit belongs, a letter outside the alphabet) hides its mark, so no wrong identity is
// marked.
void PlaceAnswerSheetMarks(SectionFormat& format);

}  // namespace vemor
