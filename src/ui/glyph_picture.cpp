/*
 * Paints a command's picture in layers on a transparent pixmap: the shaded plate with its darker
 * outline, then the glyph over it.
 */
#include "ui/glyph_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace vemor {

QPixmap glyphPicture(const GlyphStyle& style, const QColor& colour, const QString& glyph) {
  const int w = style.size.width();
  const int h = style.size.height();
  QPixmap pm(style.size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, style.diagonalShade ? w : 0, h);
  g.setColorAt(0, colour.lighter(style.lighter));
  g.setColorAt(1, colour);
  p.setBrush(g);
  p.setPen(QPen(colour.darker(150), style.penWidth));
  // The outline straddles the rectangle's edge: with margin 2 and pen width 2 it leaves 1 pixel
  // free around it.
  p.drawRoundedRect(QRectF(style.margin, style.margin, w - 2 * style.margin, h - 2 * style.margin),
                    style.radius, style.radius);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(style.pixelSize);
  f.setBold(true);
  p.setFont(f);
  // Text takes the pen's colour, so the outline's pen is replaced first.
  p.setPen(Qt::white);
  p.drawText(pm.rect(), Qt::AlignCenter, glyph);
  return pm;
}

}  // namespace vemor
