#pragma once

#include "sheets/DataFileLayoutDialog.h"

namespace vemor {

// The SBS/FEN layout dialog: the plan in DegSBS.ini, the sheets into FNGECICI of vemor.mdb.
class transferS2 : public DataFileLayoutDialog {
  Q_OBJECT

 public:
  transferS2(AppState& state, QString dataFile, QWidget* parent = nullptr);
};

// The FEN/SBS evaluation's layout dialog: shows transferS2 modally over `owner` for the data
// file `dataFile`. The sheets it read; nothing when the user left the dialog ("Çı&kış" or the
// close box).
std::optional<HeldSheets> runTransferS2(AppState& state, const QString& dataFile, QWidget* owner);

// The row colours of the SBS/FEN rows.
QList<QColor> sbsRowColours();

}  // namespace vemor
