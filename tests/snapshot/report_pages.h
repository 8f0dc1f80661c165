#pragma once

#include <QStringList>

namespace vemor::snapshot {

// Every preview window, in every opening, over three worst-case rows of every table (the
// text-fit test's setup): each report's placed items, page by page.
QStringList worstCaseReportPages();
// Every preview window over the report-card fixture's small DBS and ÖSS exams and a student
// register (the answer sheets): what loads, laid out.
QStringList cardFixtureReportPages();
// The result e-mail page (not laid out by the report engine: its HTML) over the worst-case
// FEN/SBS rows.
QStringList worstCaseMailPages();
// Every preview window as the catalogue describes it: what it opens and binds, how it shows,
// and whether it has a report and header texts.
QStringList previewWindowDescriptions();

}  // namespace vemor::snapshot
