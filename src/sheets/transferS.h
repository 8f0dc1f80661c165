#pragma once

#include "sheets/DataFileLayoutDialog.h"

namespace vemor {

// The older SBS/FEN layout dialog: the plan typed into the boxes (no clickable ruler), in the
// system's colours; DegSBS.ini and FNGECICI as transferS2. Offered by the "Diğer İşlemler"
// menu.
class transferS : public DataFileLayoutDialog {
  Q_OBJECT

 public:
  explicit transferS(AppState& state, QWidget* parent = nullptr);
};

// Shows transferS modally over `owner` for state.dataFilePath: the sheets it read, which its
// caller stores in FNGECICI; nothing when the user left it (state.dataFilePath is then empty).
std::optional<HeldSheets> runTransferS(AppState& state, QWidget* owner);

}  // namespace vemor
