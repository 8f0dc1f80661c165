#pragma once

#include "sheets/DataFileLayoutDialog.h"

namespace vemor {

// The YGS layout dialog: the plan in DegYGS.ini, the sheets into YGGecici of vemor.mdb.
class transferY : public DataFileLayoutDialog {
  Q_OBJECT

 public:
  transferY(AppState& state, QString dataFile, QWidget* parent = nullptr);
};

// The YGS evaluation's layout dialog: shows transferY modally over `owner` for the data file
// `dataFile`. The sheets it read; nothing when the user left the dialog.
std::optional<HeldSheets> runTransferY(AppState& state, const QString& dataFile, QWidget* owner);

}  // namespace vemor
