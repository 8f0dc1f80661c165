/*
 * Fits the shared layout dialog out for YGS with a teal background and its own row colours, and
 * returns what runLayoutDialog gives back.
 */
#include "sheets/transferY.h"

namespace vemor {
namespace {
DataFileLayoutDialog::Look look() {
  DataFileLayoutDialog::Look l;
  l.background = QColor(0, 128, 128);
  return l;
}
// Differs from sbsRowColours() in the fourth colour alone: (128, 128, 255) here, (0, 0, 255)
// there.
QList<QColor> rowColours() {
  return {{255, 128, 128}, {255, 0, 0},     {255, 128, 255}, {128, 128, 255}, {255, 128, 0},
          {0, 255, 255},   {255, 255, 0},   {0, 255, 0},     {255, 255, 192}, {192, 192, 255},
          {0, 192, 0},     {192, 192, 0},   {0, 192, 192}};
}
}  // namespace

transferY::transferY(AppState& state, QString dataFile, QWidget* parent)
    : DataFileLayoutDialog(state, SheetLayoutKind::Ygs, std::move(dataFile), look(), rowColours(), parent) {
  setObjectName(QStringLiteral("transferY"));
}

std::optional<HeldSheets> runTransferY(AppState& state, const QString& dataFile, QWidget* owner) {
  transferY d(state, dataFile, owner);
  return runLayoutDialog(d);
}

}  // namespace vemor
