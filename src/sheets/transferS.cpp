/*
 * Sets up the SBS form of the shared layout dialog, without a ruler and with no row colours of its
 * own, and runs it for one data file; DataFileLayoutDialog does the rest.
 */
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

transferS::transferS(AppState& state, QString dataFile, QWidget* parent)
    : DataFileLayoutDialog(state, SheetLayoutKind::Sbs, std::move(dataFile), look(), {}, parent) {
  setObjectName(QStringLiteral("transferS"));
}

std::optional<HeldSheets> runTransferS(AppState& state, const QString& dataFile, QWidget* owner) {
  transferS d(state, dataFile, owner);
  return runLayoutDialog(d);
}

}  // namespace vemor
