#pragma once

#include <memory>

#include "report_engine/report_engine.h"

namespace vemor {

struct AppState;

// The report cards of a DBS exam, over "oss" + exam number of dbs.mdb (table 1), the key row
// GeciciCevap (linked as "Gecicicevap") and, for the cards with topics, "Madde" + exam number
// with the topic catalogue Konular (linked as "Konular") in the subreport.
std::shared_ptr<const ReportDefinition> KarneD();             // the plain card
std::shared_ptr<const ReportDefinition> KarneD2();            // with the chart of the averages
std::shared_ptr<const ReportDefinition> KarneDMatbu();        // pre-printed, chart and topics
std::shared_ptr<const ReportDefinition> KarneDDuz();          // lined paper, chart and topics

// The five header texts of every DBS card: title, exam number, date, lessons, question count.
void fillDbsCardTexts(Report& report, const AppState& state);

}  // namespace vemor
