#pragma once

#include "sheets/DataFileLayoutDialog.h"

namespace vemor {

// The older SBS/FEN layout dialog: the plan typed into the boxes (no clickable ruler), in the
// system's colours; DegSBS.ini and FNGECICI as transferS2. Offered by the "Diğer İşlemler"
// menu.
class transferS : public DataFileLayoutDialog {
  Q_OBJECT

 public:
  transferS(AppState& state, QString dataFile, QWidget* parent = nullptr);
};

// Shows transferS modally over `owner` for `dataFile`: the sheets it read, which its caller
// stores in FNGECICI; nothing when the user left it.
std::optional<HeldSheets> runTransferS(AppState& state, const QString& dataFile, QWidget* owner);

}  // namespace vemor
