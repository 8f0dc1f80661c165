/*
 * Paints a single digit, centred, onto a new pixmap of fixed size.
 */
#include "ui/digit_picture.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace vemor {

QPixmap percentDigitPicture(int digit) {
  QPixmap pm(43, 65);
  pm.fill(QColor(0, 0, 160));
  QPainter p(&pm);
  p.setPen(QColor(255, 255, 0));
  QFont f(QStringLiteral("Liberation Sans"));
  // Set in pixels, so the screen's dpi does not change the height.
  f.setPixelSize(58);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QString::number(digit));
  return pm;
}

}  // namespace vemor
