#pragma once

#include <QString>

namespace vemor {

// What the printer dialog hands back. `orientation` is set by the caller before (1 portrait,
// 2 landscape) and returned as chosen. With no printer installed the choice is a PDF file.
struct PrinterChoice {
  QString driverName;
  QString deviceName;
  QString port;
  int orientation = 1;
  bool cancelled = true;
  int firstPage = 1;
  int lastPage = 32767;
  int copies = 1;
  QString pdfFile;  // printing into this PDF file instead of a printer
};

}  // namespace vemor
