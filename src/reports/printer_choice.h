#pragma once

#include <QString>

class QWidget;

namespace vemor {

// What the printer dialog hands back: the printer, the page range (1 and 32767 for all
// pages), copies and whether the user cancelled.
struct PrinterChoice {
  QString driverName;
  QString deviceName;
  QString port;
  int orientation = 1;  // 1 portrait, 2 landscape
  int firstPage = 1;
  int lastPage = 32767;
  int copies = 1;
  bool cancelled = true;
  QString outputFile;   // printing into a PDF file instead of a printer
};

// The printer dialog behind a seam: the program's own dialog plugs in here, tests answer.
class PrinterDialogSeam {
 public:
  virtual ~PrinterDialogSeam() = default;
  // Shown modally over `owner` with the orientation fixed by the caller (1 or 2).
  virtual PrinterChoice choose(QWidget* owner, int orientation) = 0;
};

// The test form: hands back `next` and remembers the orientation it was shown with.
class ScriptedPrinterDialog : public PrinterDialogSeam {
 public:
  PrinterChoice choose(QWidget*, int orientation) override {
    shownWithOrientation = orientation;
    ++shown;
    return next;
  }
  PrinterChoice next;
  int shownWithOrientation = 0;
  int shown = 0;
};

}  // namespace vemor
