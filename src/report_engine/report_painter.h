#pragma once

#include <QString>
#include <QVector>

#include "report_engine/report_pages.h"

class QPainter;
class QPagedPaintDevice;

namespace vemor {

// Draws one laid-out page; the painter's coordinates are twips from the page's corner.
void paintReportPage(QPainter& painter, const ReportPage& page);

// The pages printed for a page range and a number of copies, collated: 1..n, 1..n, ...
// Pages are 1-based; a last page beyond the report stops at its end.
QVector<int> printSequence(int pageCount, int firstPage, int lastPage, int copies);

// Draws `sequence` (1-based page numbers) onto a paged device whose pages hold the paper of
// the report, `unitsPerTwip` device units to a twip, the paper's corner at the origin.
bool paintReportPages(QPagedPaintDevice& device, const ReportPages& pages, const QVector<int>& sequence,
                      double unitsPerTwip);

// Writes the report to a PDF file; false with a Turkish message when it cannot.
bool writeReportPdf(const ReportPages& pages, const QString& path, QString* error = nullptr);

}  // namespace vemor
