/*
 * Draws a finished layout in twips and sends whole reports to a paged device or a PDF file. The
 * PDF path sets up a writer at one unit per twip and hands its pages to the sequence painter,
 * which scales the painter and draws each page's items in list order, so later items cover earlier
 * ones. Within a page a small cache of font and text pen avoids setting them again; code that
 * changes either on the painter must also reset the cache, or the next text is drawn with the
 * wrong one.
 */
#include "report_engine/report_painter.h"

#include <cmath>

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "base/failure_reason.h"
#include "base/turkish.h"
#include "report_engine/text_fit.h"

namespace vemor {

namespace {

// The font and pen last set on the painter: most items of a page share them, and setting a
// font makes the painter resolve it for the device again.
struct PainterState {
  // Both flags start false, so the first text sets its font and pen whatever the painter held
  // before.
  bool fontSet = false;
  QFont font;
  bool textPen = false;
  QColor colour;
};

void drawText(QPainter& p, const PlacedItem& it, PainterState& state) {
  if (it.text.isEmpty()) return;
  if (!state.fontSet || !(state.font == it.font)) {
    p.setFont(it.font);
    state.font = it.font;
    state.fontSet = true;
  }
  if (!state.textPen || state.colour != it.colour) {
    p.setPen(it.colour);
    state.colour = it.colour;
    state.textPen = true;
  }
  const QRectF r(it.rect);
  const int flags = placedTextFlags(it);
  // The engine has made the text fit its box; the clip only keeps a device's rounding inside.
  const bool clip = !placedTextFits(it);
  // The save comes after font and pen are set, so the restore drops the clip but brings back
  // exactly what `state` records.
  if (clip) {
    p.save();
    p.setClipRect(r.adjusted(0, 0, 1, 1));
    p.drawText(r, flags, it.text);
    p.restore();
  } else {
    p.drawText(r, flags | Qt::TextDontClip, it.text);
  }
}

void drawChart(QPainter& p, const PlacedItem& it) {
  const ChartData& c = *it.chart;
  const QRectF r(it.rect);
  p.setPen(QPen(Qt::black, 10));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(160);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const double line = fm.height();
  QRectF plot = r.adjusted(120, 60, -120, -60);
  if (!c.title.isEmpty()) {
    p.drawText(QRectF(plot.left(), plot.top(), plot.width(), line), Qt::AlignHCenter | Qt::AlignTop, c.title);
    plot.setTop(plot.top() + line + 40);
  }
  plot.setBottom(plot.bottom() - line - 40);  // room for the labels
  const int n = c.values.size();
  // Without values, or without height for more than a number, the frame and any title stand alone.
  if (n == 0 || plot.height() <= line) return;
  // The highest value sets the scale. When none is above 0, the 1 keeps the bar heights from
  // dividing by zero.
  double top = 0;
  for (double v : c.values) top = qMax(top, v);
  if (top <= 0) top = 1;
  // Each value gets an equal slot with its bar centred in it: 3000 twips for 5 values give slots
  // of 600, bars of 360 and 120 free on either side.
  const double slot = plot.width() / n;
  const double barWidth = slot * 0.6;
  const double valueRoom = line + 20;
  p.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
  for (int i = 0; i < n; ++i) {
    // The highest bar stops `valueRoom` below the top so that its number fits above it. With 1000
    // twips left for bars, the values 50 and 100 stand 500 and 1000 high. A negative value gets no
    // bar, but its number is still printed.
    const double h = qMax(0.0, c.values[i]) / top * (plot.height() - valueRoom);
    const QRectF bar(plot.left() + i * slot + (slot - barWidth) / 2, plot.bottom() - h, barWidth, h);
    p.fillRect(bar, c.colour.isValid() ? c.colour : QColor(70, 110, 180));
    p.setPen(Qt::black);
    p.drawText(QRectF(plot.left() + i * slot, bar.top() - line - 10, slot, line), Qt::AlignHCenter,
               turkishLocale().toString(c.values[i], 'f', 2));
    // The label goes into the strip taken off the plot's bottom earlier; a value beyond the end of
    // `labels` gets an empty one.
    p.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 20, slot, line), Qt::AlignHCenter,
               c.labels.value(i));
  }
}

// A rule of one twip's thickness runs along its box's edge, straight; a thinner pen than
// one pixel of the device fades out or breaks on the pixel grid, so a rule is never thinner.
void drawRule(QPainter& p, const PlacedItem& it) {
  const QTransform& t = p.deviceTransform();
  // The lengths of the transformed axes give device pixels per twip, under rotation too, and the
  // smaller one gives the wider pixel. At 96 pixels to the inch the scale is 1/15, so a pixel is
  // 15 twips and a 10 twip pen is widened to 15.
  const double scale = qMin(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
  const double pixel = scale > 0 ? 1.0 / scale : 0;
  p.setPen(QPen(it.colour, qMax(double(it.penWidth), pixel)));
  // QRect's right and bottom lie one unit inside the true edge, so the ends are worked out from
  // width and height, or moved by one for the diagonal. A rule without width still gets a length
  // of 1.
  const QRect& r = it.rect;
  if (r.height() <= 1)
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + qMax(1, r.width()), r.top()));
  else if (r.width() <= 1)
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.top() + r.height()));
  else
    p.drawLine(r.topLeft(), r.bottomRight() + QPoint(1, 1));
}

}  // namespace

void paintReportPage(QPainter& p, const ReportPage& page) {
  // The cache lives for one page only, because the caller's restore between pages undoes the font
  // and pen it remembers.
  PainterState state;
  for (const PlacedItem& it : page.items) {
    // Lines and boxes set pens of their own, charts pens and fonts.
    if (it.kind == PlacedItem::Kind::Line || it.kind == PlacedItem::Kind::Box) state.textPen = false;
    if (it.kind == PlacedItem::Kind::Chart) state = PainterState();
    switch (it.kind) {
      case PlacedItem::Kind::Text:
        drawText(p, it, state);
        break;
      case PlacedItem::Kind::Line:
        drawRule(p, it);
        break;
      case PlacedItem::Kind::Box:
        p.setPen(QPen(it.colour, it.penWidth));
        p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
        p.drawRect(it.rect);
        p.setBrush(Qt::NoBrush);
        break;
      case PlacedItem::Kind::Picture:
        p.drawImage(QRectF(it.rect), it.picture);
        break;
      case PlacedItem::Kind::Chart:
        if (it.chart) drawChart(p, it);
        break;
    }
  }
}

QVector<int> printSequence(int pageCount, int firstPage, int lastPage, int copies) {
  QVector<int> out;
  // The range is cut to the report and fewer than one copy counts as one. With 5 pages, a range of
  // 2 to 9 and 2 copies give 2, 3, 4, 5, 2, 3, 4, 5; a range that ends before it starts gives
  // nothing.
  const int first = qMax(1, firstPage);
  const int last = qMin(pageCount, lastPage);
  for (int c = 0; c < qMax(1, copies); ++c)
    for (int page = first; page <= last; ++page) out.append(page);
  return out;
}

bool paintReportPages(QPagedPaintDevice& device, const ReportPages& pages, const QVector<int>& sequence,
                      double unitsPerTwip) {
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  bool first = true;
  for (int number : sequence) {
    // Skipped before the page feed, so a number outside the report leaves no blank sheet.
    if (number < 1 || number > pages.count()) continue;
    // Beginning the painter already opened the first page, so a new one is asked for only from the
    // second drawn page on.
    if (!first && !device.newPage()) return false;
    first = false;
    // Without the save and restore each page's scale would multiply the one before.
    p.save();
    p.scale(unitsPerTwip, unitsPerTwip);
    paintReportPage(p, pages.pages[number - 1]);
    p.restore();
  }
  return p.end();
}

bool writeReportPdf(const ReportPages& pages, const QString& path, QString* error) {
  QString reason;
  // `reason` is captured by reference, so what is stored before the call ends up in the message; a
  // failure while painting leaves it empty and names only the path.
  auto fail = [&] {
    if (error) {
      *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
      if (!reason.isEmpty()) *error += QStringLiteral(" (%1)").arg(reason);
    }
    return false;
  };
  {
    // Opening the file first gives a reason to report. It also empties an existing file, so the
    // old content is gone even if painting fails later. The inner block closes the file before the
    // writer opens the same path.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
      reason = fileFailureReason(probe);
      return fail();
    }
  }
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("Vemor Sınav"));
  writer.setTitle(pages.title);
  writer.setResolution(1440);  // one device unit to the twip
  const QPageSize size(pages.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::A5);
  writer.setPageLayout(QPageLayout(size,
                                   pages.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
  QVector<int> all(qMax<int>(1, pages.count()));
  for (int i = 0; i < all.size(); ++i) all[i] = i + 1;
  if (pages.count() == 0) {
    // An empty report still makes a file of one empty page.
    QPainter p(&writer);
    return p.end() || fail();
  }
  return paintReportPages(writer, pages, all, 1.0) || fail();
}

}  // namespace vemor
