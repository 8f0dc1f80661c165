/*
 * Fits the shared layout dialog out for SBS with a red background and its own row colours;
 * runTransferS2 then hands the dialog to runLayoutDialog and returns that result unchanged.
 */
#include "sheets/transferS2.h"

namespace vemor {

QList<QColor> sbsRowColours() {
  return {{255, 128, 128}, {255, 0, 0},     {255, 128, 255}, {0, 0, 255},   {255, 128, 0},
          {0, 255, 255},   {255, 255, 0},   {0, 255, 0},     {255, 255, 192}, {192, 192, 255},
          {0, 192, 0},     {192, 192, 0},   {0, 192, 192}};
}

namespace {
DataFileLayoutDialog::Look look() {
  DataFileLayoutDialog::Look l;
  l.background = QColor(192, 0, 0);
  return l;
}
}  // namespace

transferS2::transferS2(AppState& state, QString dataFile, QWidget* parent)
    : DataFileLayoutDialog(state, SheetLayoutKind::Sbs, std::move(dataFile), look(), sbsRowColours(), parent) {
  setObjectName(QStringLiteral("transferS2"));
}

std::optional<HeldSheets> runTransferS2(AppState& state, const QString& dataFile, QWidget* owner) {
  // The dialog lives on the stack and is gone on return, so the caller keeps just the returned
  // value.
  transferS2 d(state, dataFile, owner);
  return runLayoutDialog(d);
}

}  // namespace vemor
