/*
 * Shows a two-digit percentage with labels instead of text. Building the panel fills the caller's
 * array, where ten hidden labels serve as a store of digit pixmaps. Showing a number copies two of
 * them into the visible slots, so the panel must be built first.
 */
#include "ui/percent_panel.h"

#include <QFrame>
#include <QLabel>

#include "ui/digit_picture.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

QFrame* buildPercentPanel(QWidget* parent, int left, int top, int width, int height,
                          QLabel** pictures) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("Frame5"));
  panel->setAutoFillBackground(true);
  placeTwips(panel, left, top, width, height);
  for (int i = 0; i < 10; ++i) {
    pictures[i] = new QLabel(parent);
    pictures[i]->setObjectName(QStringLiteral("Image13_%1").arg(i));
    pictures[i]->setPixmap(percentDigitPicture(i));
    pictures[i]->hide();
  }
  pictures[11] = new QLabel(panel);
  pictures[11]->setObjectName(QStringLiteral("Image13_11"));
  // 645 x 975 twips is 43 x 65 pixels, the size of a digit picture.
  placeTwips(pictures[11], 240, 480, 645, 975);
  pictures[10] = new QLabel(panel);
  pictures[10]->setObjectName(QStringLiteral("Image13_10"));
  placeTwips(pictures[10], 840, 480, 645, 975);
  for (int i : {10, 11}) pictures[i]->setScaledContents(true);
  panel->hide();
  return panel;
}

// For tens 4 and units 7, slot 11 takes picture 4 and slot 10 picture 7.
void showPercentDigits(QLabel* const* pictures, int tens, int units) {
  if (units >= 0 && units <= 9) pictures[10]->setPixmap(pictures[units]->pixmap());
  if (tens >= 0 && tens <= 9) pictures[11]->setPixmap(pictures[tens]->pixmap());
}

void setPercentPanelColour(QFrame* panel, const QColor& colour) {
  setWindowColours(panel, colour);
}

void showPercentPanel(QFrame* panel, bool visible) {
  panel->setVisible(visible);
  // Brings the panel above sibling widgets that would otherwise cover it.
  if (visible) panel->raise();
}

}  // namespace vemor
