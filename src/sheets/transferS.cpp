#include "sheets/transferS.h"

namespace vemor {
namespace {
DataFileLayoutDialog::Look look() {
  DataFileLayoutDialog::Look l;
  l.height = 8430;
  l.ruler = false;
  l.buttonsTop = 7560;
  return l;
}
}  // namespace

transferS::transferS(AppState& state, QWidget* parent)
    : DataFileLayoutDialog(state, SheetLayoutKind::Sbs, look(), {}, parent) {
  setObjectName(QStringLiteral("transferS"));
}

std::optional<HeldSheets> runTransferS(AppState& state, QWidget* owner) {
  transferS d(state, owner);
  return runLayoutDialog(d);
}

}  // namespace vemor
