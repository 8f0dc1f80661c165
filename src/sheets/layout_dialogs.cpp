#include "sheets/layout_dialogs.h"

#include "sheets/transferD.h"
#include "sheets/transferS2.h"
#include "sheets/transferY.h"

namespace vemor {

std::optional<HeldSheets> runSheetLayoutDialog(AppState& state, SheetLayoutKind kind, QWidget* owner) {
  switch (kind) {
    case SheetLayoutKind::Sbs: return runTransferS2(state, owner);
    case SheetLayoutKind::Ygs: return runTransferY(state, owner);
    case SheetLayoutKind::Dbs: return runTransferD(state, owner);
  }
  return std::nullopt;
}

}  // namespace vemor
