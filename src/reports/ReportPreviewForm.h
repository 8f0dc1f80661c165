#pragma once

#include <QDialog>
#include <memory>

#include "report_engine/report_engine.h"
#include "reports/preview_windows.h"

class QLabel;
class QToolButton;

namespace vemor {

struct AppState;
class Database;
class PrinterDialogSeam;
class ReportViewer;

// The preview window of every list and report card: opens its tables, binds them to its
// report, fills the header texts and shows the laid-out pages; prints them and saves them
// as PDF.
class ReportPreviewForm : public QDialog {
  Q_OBJECT
 public:
  ReportPreviewForm(AppState& state, PreviewDescriptor descriptor, QWidget* owner = nullptr);
  ~ReportPreviewForm() override;

  // Opens the window by its name: a TANI window modally over `owner`, a card window
  // modelessly (brought forward when it is open already).
  // A card window applies `selection` (every row when empty).
  static void showPreview(AppState& state, const QString& window, QWidget* owner,
                          const RowFilter& selection = {});
  // The same for a window whose opener completes its description (what it reads, its texts).
  static void showPreview(AppState& state, const PreviewDescriptor& descriptor, QWidget* owner,
                          const RowFilter& selection = {});

  // The load steps; false when the window gave up (and closed).
  bool load();
  // The selection the card windows apply (the missed-question lists hand it over).
  void setSelection(const RowFilter& filter) { selection_ = filter; }

  // The toolbar: 4 prints through the printer dialog, 7 closes.
  void PrintFromPreview(int index);
  bool saveAsPdf();

  const PreviewDescriptor& descriptor() const { return descriptor_; }
  const ReportPages* pages() const { return pages_.get(); }
  Report* report() const { return report_.get(); }
  ReportViewer* viewer() const { return viewer_; }
  // The toolbar over the viewer's whole page.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void unload();
  PrinterDialogSeam& printerDialog();

  AppState& state_;
  PreviewDescriptor descriptor_;
  RowFilter selection_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Database> otherDb_;  // a table of the other database
  std::unique_ptr<Report> report_;
  std::shared_ptr<const ReportPages> pages_;
  std::unique_ptr<PrinterDialogSeam> ownDialog_;
  QWidget* toolbar_ = nullptr;
  ReportViewer* viewer_ = nullptr;
};

}  // namespace vemor
