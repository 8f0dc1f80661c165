#pragma once

#include "sheets/DataFileLayoutDialog.h"

namespace vemor {

// The YGS layout dialog: the plan in DegYGS.ini, the sheets into YGGecici of vemor.mdb.
class transferY : public DataFileLayoutDialog {
  Q_OBJECT

 public:
  explicit transferY(AppState& state, QWidget* parent = nullptr);
};

// The YGS evaluation's layout dialog: shows transferY modally over `owner` for the data file
// in state.dataFilePath. The sheets it read; nothing when the user left the dialog, and
// state.dataFilePath is then empty.
std::optional<HeldSheets> runTransferY(AppState& state, QWidget* owner);

}  // namespace vemor
