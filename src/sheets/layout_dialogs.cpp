/*
 * Picks the dialog function for a layout kind and passes its result on unchanged; a value outside
 * the three kinds opens no dialog and gives nothing, like a dialog the user left.
 */
#include "sheets/layout_dialogs.h"

#include "sheets/transferD.h"
#include "sheets/transferS2.h"
#include "sheets/transferY.h"

namespace vemor {

std::optional<HeldSheets> runSheetLayoutDialog(AppState& state, SheetLayoutKind kind,
                                               const QString& dataFile, QWidget* owner) {
  switch (kind) {
    case SheetLayoutKind::Sbs: return runTransferS2(state, dataFile, owner);
    case SheetLayoutKind::Ygs: return runTransferY(state, dataFile, owner);
    case SheetLayoutKind::Dbs: return runTransferD(state, dataFile, owner);
  }
  return std::nullopt;
}

}  // namespace vemor
