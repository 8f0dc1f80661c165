#pragma once

#include "base/printer_choice.h"
#include "reports/printer_choice.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QScrollBar;

namespace vemor {

struct AppState;

// One installed printer as the dialog shows it.
struct PrinterEntry {
  QString deviceName;  // the name in the printer box
  QString driver;      // make and model
  QString port;        // the printer's name for the print system
};

// Where the printers come from: the system's, or a fixed list in tests.
class PrinterList {
 public:
  virtual ~PrinterList() = default;
  virtual QList<PrinterEntry> printers() const = 0;
  virtual QString defaultPrinter() const = 0;  // device name; empty when none
};

class SystemPrinters : public PrinterList {
 public:
  QList<PrinterEntry> printers() const override;
  QString defaultPrinter() const override;
};

class FixedPrinters : public PrinterList {
 public:
  FixedPrinters(QList<PrinterEntry> list, QString defaultName)
      : list_(std::move(list)), default_(std::move(defaultName)) {}
  QList<PrinterEntry> printers() const override { return list_; }
  QString defaultPrinter() const override { return default_; }

 private:
  QList<PrinterEntry> list_;
  QString default_;
};

// The entry offered when no printer is installed.
inline const QString kPdfPrinterEntry = QStringLiteral("PDF dosyası");

// "Printer Setup": printer, page range and copies before a report is printed.
class frmPrinterSetUp : public QDialog {
  Q_OBJECT

 public:
  frmPrinterSetUp(AppState& state, PrinterChoice& choice, QWidget* owner = nullptr);

  void printerChosen(int index);
  void orientationChosen(int orientation);
  void copiesChanged();
  // "Yazdır": false when the dialog stays open (no valid first page, no PDF file chosen).
  bool print();
  // "İptal".
  void quit();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const PrinterEntry* currentEntry() const;

  AppState& state_;
  PrinterChoice& choice_;
  QList<PrinterEntry> printers_;
  QString preferred_;
  int orientation_ = 1;
  QComboBox* printerChoice_ = nullptr;
  QLineEdit* driverBox_ = nullptr;
  QLineEdit* portBox_ = nullptr;
  QRadioButton* orientationChoice_[2] = {};
  QLabel* orientationPicture_ = nullptr;
  QLineEdit* copiesBox_ = nullptr;
  QScrollBar* copiesSpinner_ = nullptr;
  QRadioButton* pageRange_[2] = {};
  QLineEdit* pageBounds_[2] = {};
};

// Shows the dialog modally over `owner`; true when it was closed with "Yazdır".
bool ShowPrinterSetUp(AppState& state, PrinterChoice& choice, QWidget* owner);

// A printer set up by the choice (device, orientation, copies, page range, or the PDF file);
// nullptr after a message when the chosen printer is no longer installed.
std::unique_ptr<QPrinter> printerFor(AppState& state, const PrinterChoice& choice);

// The report preview's printer dialog: this program's own.
class AppPrinterDialog : public PrinterDialogSeam {
 public:
  explicit AppPrinterDialog(AppState& state) : state_(state) {}
  PrinterChoice choose(QWidget* owner, int orientation) override;

 private:
  AppState& state_;
};

}  // namespace vemor
