// The background pictures of the seven themes, painted by the program: shapes and gradients
// only, so that no font or platform is needed at build time.
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <QtMath>

namespace vemor::tools {

// Turns the hue round the colour wheel and keeps saturation and value. Qt gives a grey the hue -1;
// the + 360 keeps the sum positive, so a shift of 0 yields 359, harmless at saturation 0. Alpha is
// not carried over, so a translucent colour needs setAlpha after this call.
inline QColor shifted(const QColor& c, int hueShift) {
  return QColor::fromHsv((c.hsvHue() + hueShift + 360) % 360, c.hsvSaturation(), c.value());
}

// `which` 1 to 3: the pictures of TANI, ÖSS and YGS, each in its own colours.
inline QImage themePicture(const QString& theme, int which) {
  const int w = 800, h = 600;
  // A new QImage holds uninitialised pixels; each branch below therefore starts with sky(), which
  // fills the whole picture.
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Seeded from the theme and the picture number, so the scattered shapes repeat from call to call
  // but differ between the three pictures.
  QRandomGenerator rnd(qHash(theme) ^ static_cast<uint>(which * 7919));
  // 0, 40 or 80 degrees for pictures 1 to 3.
  const int hue = (which - 1) * 40;
  auto sky = [&](QColor top, QColor bottom) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, shifted(top, hue));
    g.setColorAt(1, shifted(bottom, hue));
    p.fillRect(img.rect(), g);
  };
  p.setPen(Qt::NoPen);
  if (theme == QLatin1String("Doga")) {
    sky(QColor(110, 170, 235), QColor(220, 240, 255));
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(620, 120), 60, 60);
    const QColor greens[] = {QColor(90, 160, 80), QColor(60, 130, 60), QColor(40, 100, 45)};
    for (int i = 0; i < 3; ++i) {
      QPainterPath hill;
      hill.moveTo(0, h);
      // 800 is a multiple of the step 20, so the last point lands on the right edge. The hills run
      // from back to front, each 80 lower and painted over the one before.
      for (int x = 0; x <= w; x += 20)
        hill.lineTo(x, 330 + i * 80 + 40 * qSin((x + i * 150 + which * 60) / 130.0));
      hill.lineTo(w, h);
      // A quarter of the shift, at most 20 degrees, keeps the hills green while the sky changes
      // more.
      p.setBrush(shifted(greens[i], hue / 4));
      p.drawPath(hill);
    }
  } else if (theme == QLatin1String("Kediler")) {
    sky(QColor(250, 225, 200), QColor(240, 190, 160));
    for (int i = 0; i < 6; ++i) {
      // Three columns and two rows by integer division: i = 4 gives column 1, row 1, centre (400,
      // 430).
      const QPointF c(100 + (i % 3) * 300, 170 + (i / 3) * 260);
      const QColor fur = shifted(QColor(200, 120, 60), hue + i * 15);
      p.setBrush(fur);
      QPolygonF ears{QPointF(c.x() - 70, c.y() - 30), QPointF(c.x() - 55, c.y() - 110),
                     QPointF(c.x() - 15, c.y() - 60), QPointF(c.x() + 15, c.y() - 60),
                     QPointF(c.x() + 55, c.y() - 110), QPointF(c.x() + 70, c.y() - 30)};
      // Ears before the head, so that the head covers their lower edge.
      p.drawPolygon(ears);
      p.drawEllipse(c, 80, 70);
      p.setBrush(QColor(40, 40, 40));
      p.drawEllipse(QPointF(c.x() - 30, c.y() - 10), 9, 13);
      p.drawEllipse(QPointF(c.x() + 30, c.y() - 10), 9, 13);
      p.setBrush(QColor(230, 120, 140));
      p.drawEllipse(QPointF(c.x(), c.y() + 15), 8, 6);
    }
  } else if (theme == QLatin1String("Arabalar")) {
    sky(QColor(150, 200, 240), QColor(230, 240, 250));
    p.setBrush(QColor(70, 70, 75));
    p.drawRect(0, 400, w, 200);
    p.setBrush(QColor(240, 240, 240));
    for (int x = 20; x < w; x += 120) p.drawRect(x, 495, 60, 10);
    for (int i = 0; i < 3; ++i) {
      const int x = 60 + i * 250, y = 330 + (i % 2) * 120;
      p.setBrush(shifted(QColor(210, 40, 40), hue + i * 110));
      p.drawRoundedRect(x, y, 200, 60, 15, 15);
      p.drawRoundedRect(x + 40, y - 40, 110, 50, 15, 15);
      p.setBrush(QColor(180, 220, 250));
      p.drawRect(x + 55, y - 30, 35, 28);
      p.drawRect(x + 100, y - 30, 35, 28);
      p.setBrush(QColor(20, 20, 20));
      p.drawEllipse(QPointF(x + 45, y + 60), 22, 22);
      p.drawEllipse(QPointF(x + 155, y + 60), 22, 22);
    }
  } else if (theme == QLatin1String("Osmanli")) {
    sky(QColor(20, 60, 120), QColor(10, 30, 70));
    for (int y = 0; y < h; y += 100)
      for (int x = 0; x < w; x += 100) {
        p.setBrush(shifted(QColor(40, 120, 170), hue));
        p.drawEllipse(QPointF(x + 50, y + 50), 44, 44);
        QPolygonF star;
        for (int k = 0; k < 16; ++k) {
          // Even points lie at radius 40, odd ones at 18, 22.5 degrees apart: sixteen points make
          // an eight-pointed star that fits inside the disc of radius 44.
          const double r = k % 2 ? 18 : 40, a = k * M_PI / 8;
          star << QPointF(x + 50 + r * qCos(a), y + 50 + r * qSin(a));
        }
        p.setBrush(shifted(QColor(230, 190, 80), hue / 2));
        p.drawPolygon(star);
        p.setBrush(QColor(160, 30, 40));
        p.drawEllipse(QPointF(x + 50, y + 50), 10, 10);
      }
  } else if (theme == QLatin1String("Ressamlar")) {
    sky(QColor(245, 235, 210), QColor(225, 205, 170));
    for (int i = 0; i < 140; ++i) {
      QColor c = QColor::fromHsv((rnd.bounded(360) + hue) % 360, 120 + rnd.bounded(120),
                                 150 + rnd.bounded(100));
      c.setAlpha(150);
      p.setBrush(c);
      // translate and rotate add to the painter's current transform; without save and restore each
      // stroke would be placed relative to the previous one.
      p.save();
      p.translate(rnd.bounded(w), rnd.bounded(h));
      p.rotate(rnd.bounded(180));
      p.drawEllipse(QPointF(0, 0), 20 + rnd.bounded(70), 6 + rnd.bounded(16));
      p.restore();
    }
  } else if (theme == QLatin1String("Bebekler")) {
    sky(QColor(255, 215, 230), QColor(200, 225, 255));
    for (int i = 0; i < 14; ++i) {
      // The ranges keep a balloon and its string inside the picture: the lowest centre is y = 479
      // and the string ends 120 below it, at 599.
      const QPointF c(40 + rnd.bounded(720), 60 + rnd.bounded(420));
      // The gradient's centre sits up and left of the balloon's, which gives the highlight.
      QRadialGradient g(c - QPointF(12, 15), 50);
      const QColor col = QColor::fromHsv((rnd.bounded(360) + hue) % 360, 90, 250);
      g.setColorAt(0, Qt::white);
      g.setColorAt(1, col);
      p.setBrush(g);
      p.drawEllipse(c, 34, 42);
      // The pen is for the string; left set, it would outline the next balloon too.
      p.setPen(QPen(QColor(150, 150, 150), 2));
      p.drawLine(c + QPointF(0, 42), c + QPointF(8, 120));
      p.setPen(Qt::NoPen);
    }
  } else {  // Bervili, and any other name: waves
    sky(QColor(30, 150, 150), QColor(230, 250, 240));
    for (int i = 0; i < 8; ++i) {
      QPainterPath wave;
      wave.moveTo(0, h);
      for (int x = 0; x <= w; x += 10)
        wave.lineTo(x, 200 + i * 50 + 25 * qSin((x + i * 70) / (60.0 + which * 10)));
      wave.lineTo(w, h);
      QColor c = shifted(QColor(20, 100 + i * 15, 160), hue);
      // Set after shifted(), which returns an opaque colour; the overlapping waves show through
      // one another.
      c.setAlpha(90);
      p.setBrush(c);
      p.drawPath(wave);
    }
  }
  // The painter must let go of the image before the return, which may move it while the painter
  // still exists.
  p.end();
  return img;
}

}  // namespace vemor::tools
