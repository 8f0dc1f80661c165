#pragma once

#include "report_engine/report_pages.h"
#include "reports/printer_choice.h"

namespace vemor {

// The platform's print dialog, until the program's own printer dialog takes its place.
class QtPrinterDialog : public PrinterDialogSeam {
 public:
  PrinterChoice choose(QWidget* owner, int orientation) override;
};

// Prints the chosen pages and copies, collated, on the chosen printer (or into its PDF file)
// with the report's paper in `orientation`; false with a Turkish message when it cannot.
bool printReport(const ReportPages& pages, const PrinterChoice& choice, PaperOrientation orientation,
                 QString* error = nullptr);

}  // namespace vemor
