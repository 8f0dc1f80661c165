/*
 * Asks for a printer, pages and copies through Qt's print dialog, and draws finished report pages
 * on the printer chosen. The two halves share no QPrinter: choose() copies the answers into a
 * PrinterChoice, and printReport() sets up a new printer from it. A PDF file name in the choice
 * takes precedence over the device name.
 */
#include "reports/PrinterDialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "report_engine/report_painter.h"

namespace vemor {

PrinterChoice QtPrinterDialog::choose(QWidget* owner, int orientation) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, owner);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  PrinterChoice c;
  if (dialog.exec() != QDialog::Accepted) return c;
  // Reached only after the dialog is accepted; a rejected one returns the choice just as it was
  // constructed.
  c.cancelled = false;
  c.deviceName = printer.printerName();
  c.pdfFile = printer.outputFileName();
  c.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  c.copies = qMax(1, printer.copyCount());
  if (printer.printRange() == QPrinter::PageRange) {
    c.firstPage = qMax(1, printer.fromPage());
    // An end page below 1 means a single page: from 3 to 0 prints page 3 alone.
    c.lastPage = printer.toPage() < 1 ? c.firstPage : printer.toPage();
  }
  return c;
}

bool printReport(const ReportPages& pages, const PrinterChoice& choice, PaperOrientation orientation,
                 QString* error) {
  QPrinter printer(QPrinter::HighResolution);
  if (!choice.pdfFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(choice.pdfFile);
  } else {
    printer.setPrinterName(choice.deviceName);
    if (!printer.isValid()) {
      if (error) *error = QStringLiteral("Yazıcı bulunamadı: %1").arg(choice.deviceName);
      return false;
    }
  }
  printer.setDocName(pages.title);
  // Full page with zero margins puts the origin at the corner of the sheet, not of the printable
  // area.
  printer.setFullPage(true);
  printer.setCopyCount(1);  // copies are drawn here, collated
  printer.setPageLayout(QPageLayout(QPageSize(pages.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::A5),
                                    orientation == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
  const QVector<int> sequence = printSequence(pages.count(), choice.firstPage, choice.lastPage, choice.copies);
  // No page to print counts as success, so nothing is sent and no message appears.
  if (sequence.isEmpty()) return true;
  // Device dots per twip, an inch being 1440 twips: at 600 dpi the scale is 600 / 1440, about
  // 0.417.
  if (!paintReportPages(printer, pages, sequence, printer.resolution() / 1440.0)) {
    if (error) *error = QStringLiteral("Rapor yazdırılamadı.");
    return false;
  }
  return true;
}

}  // namespace vemor
