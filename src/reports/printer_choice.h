#pragma once

#include <QString>

#include "base/printer_choice.h"

class QWidget;

namespace vemor {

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
