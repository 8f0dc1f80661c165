#pragma once

#include <QString>
#include <memory>

#include "report_engine/report_engine.h"

namespace vemor {

struct AppState;

// The report cards of an ÖSS exam, over "oss" + exam number of vemor.mdb (table 1) and the
// one-row key copy GeciciCevap (linked as "Gecicicevap": its keys and question counts).
std::shared_ptr<const ReportDefinition> Karne2();
// The cards for pre-printed form paper; `programFolder` holds the form's template sablon.bmp.
std::shared_ptr<const ReportDefinition> KarneMatbu(const QString& programFolder);
std::shared_ptr<const ReportDefinition> KarneMatbu2(const QString& programFolder);  // with charts

// The header texts: title, date and the question counts of the loaded exam.
void fillOssCardTexts(Report& report, const AppState& state);         // Karne2
void fillOssPrePrintedTexts(Report& report, const AppState& state);   // KarneMatbu, KarneMatbu2

// The short name of a section: "C"/"3" TM, "B"/"2" FB, "A"/"1" SB, anything else a blank.
QString ossSectionName(const QString& bolum);

}  // namespace vemor
