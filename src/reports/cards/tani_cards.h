#pragma once

#include <memory>

#include "report_engine/report_engine.h"

namespace vemor {

struct AppState;

// The result documents of a TANI exam over "vem" + exam number of vemor.mdb; the documents
// with topics add the subreport "Madde" over "MaddeT" + exam number and Konular.
std::shared_ptr<const ReportDefinition> KarneT();            // one to an A4 page
std::shared_ptr<const ReportDefinition> KarneTA5C();         // two to an A4 sheet, framed
std::shared_ptr<const ReportDefinition> KarneTMaddeDuz();    // with topics, plain paper
std::shared_ptr<const ReportDefinition> KarneTMaddeMatbu();  // with topics, pre-printed paper

// The title, the date, and each lesson row's name and question count.
void fillTaniDocumentTexts(Report& report, const AppState& state);

}  // namespace vemor
