/*
 * Draws the chart's spacer and four coloured bars in memory and returns them as base64 PNG
 * addresses.
 */
#include "mail/chart_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace vemor {
namespace {

QString pngAddress(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString bar(const QColor& colour) {
  QImage image(89, 350, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.setPen(QPen(colour.darker(160), 2));
  // The pen is 2 wide and centred on the rectangle's edge, so the outline covers 0 to 89 and 0 to
  // 350, exactly the picture.
  painter.drawRect(QRectF(1, 1, 87, 348));
  return pngAddress(image);
}

}  // namespace

ChartPictures drawChartPictures() {
  QImage spacer(89, 1, QImage::Format_RGB32);
  spacer.fill(Qt::white);
  return {pngAddress(spacer), bar(QColor(220, 0, 0)), bar(QColor(0, 70, 220)),
          bar(QColor(250, 210, 0)), bar(QColor(0, 170, 40))};
}

}  // namespace vemor
