// A text placed in a report box fits it, wraps where the box holds more lines, or shrinks:
// it is never cut at the box's edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_painter.h"
#include "report_engine/text_fit.h"
#include "reports/ReportPreviewForm.h"
#include "support/worst_case_reports.h"

namespace vemor {
namespace {

using test::DefaultAnswers;

// Measured here, not by the engine's own rule: the ink of a left-aligned text ends at its last
// letter; a wrapped text's lines stand inside the box's width and height.
QString overflow(const PlacedItem& it) {
  if (it.kind != PlacedItem::Kind::Text || it.text.isEmpty() || it.rect.width() <= 0) return {};
  const QFontMetricsF fm(it.font);
  const QRectF box(it.rect);
  if (it.wordWrap) {
    const int align = it.align == TextAlign::Right ? Qt::AlignRight
                      : it.align == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    const QRectF used = fm.boundingRect(QRectF(0, 0, box.width(), 1e7), align | Qt::TextWordWrap, it.text);
    if (used.width() <= box.width() + 1 && used.height() <= box.height() + 1) return {};
    return QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
        .arg(it.name, it.text).arg(used.width()).arg(used.height()).arg(box.width()).arg(box.height());
  }
  const QString ink = it.align == TextAlign::Left ? QString(it.text).remove(QRegularExpression("\\s+$")) : it.text;
  const double w = fm.horizontalAdvance(ink);
  if (w <= box.width() + 1) return {};
  return QStringLiteral("%1 \"%2\": %3 wide in %4").arg(it.name, it.text).arg(w).arg(box.width());
}

// The designed texts of a report and their size, by section and object: a caption is the
// design's own text, so its box must hold it as designed, whatever the rows hold.
struct Caption {
  QString text;
  int pixelSize;
};

void collectCaptions(const ReportDefinition& d, QHash<QString, Caption>* out) {
  QList<const ReportSection*> sections = {&d.reportHeader, &d.pageHeader, &d.pageUnderlay,
                                          &d.detail,       &d.pageFooter, &d.reportFooter};
  for (const ReportGroup& g : d.groups) sections << &g.header << &g.footer;
  for (const ReportSection* s : sections)
    for (const ReportObject& o : s->objects) {
      if (o.kind == ReportObject::Kind::Text && !o.text.trimmed().isEmpty())
        out->insert(s->name + u'.' + o.name, {o.text, qRound(o.font.pointSize * 20)});
      if (o.kind == ReportObject::Kind::Subreport && o.subreport.definition)
        collectCaptions(*o.subreport.definition, out);
    }
}

QString shrunkCaption(const PlacedItem& it, const QHash<QString, Caption>& captions) {
  const auto c = captions.constFind(it.section + u'.' + it.name);
  if (it.kind != PlacedItem::Kind::Text || c == captions.cend() || c->text != it.text ||
      it.font.pixelSize() >= c->pixelSize)
    return {};
  return QStringLiteral("%1 \"%2\": the caption shrinks from %3 to %4 in %5 wide")
      .arg(it.name, it.text).arg(c->pixelSize).arg(it.font.pixelSize()).arg(it.rect.width());
}

// Shrinking keeps a text whole, but below 5 points a parent no longer reads it.
constexpr int kSmallestReadable = 100;  // twips

QString unreadable(const PlacedItem& it) {
  if (it.kind != PlacedItem::Kind::Text || it.text.trimmed().isEmpty() || it.font.pixelSize() >= kSmallestReadable)
    return {};
  return QStringLiteral("%1 \"%2\": shrinks to %3 twips in %4x%5")
      .arg(it.name, it.text).arg(it.font.pixelSize()).arg(it.rect.width()).arg(it.rect.height());
}

// Where a placed text puts its ink: the lines as they are drawn in the box, without the
// blanks before and after them, one line as high as its letters.
QRectF inkOf(const PlacedItem& it) {
  const QFontMetricsF fm(it.font);
  QString text = it.text;
  text.remove(QRegularExpression(QStringLiteral("\\s+$")));
  const int lead = int(text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size());
  if (text.trimmed().isEmpty()) return {};
  QRectF ink = fm.boundingRect(QRectF(it.rect), placedTextFlags(it), text);
  if (it.wordWrap) return ink;
  if (lead > 0 && it.align == TextAlign::Left) ink.setLeft(ink.left() + fm.horizontalAdvance(text.left(lead)));
  // One line: its letters from the tallest to the lowest, as digits without descenders stand.
  const QRectF tight = fm.tightBoundingRect(text.trimmed());
  const double baseline = ink.top() + fm.ascent();
  ink.setTop(baseline + tight.top());
  ink.setBottom(baseline + tight.bottom());
  return ink;
}

QString describe(const PlacedItem& it) { return QStringLiteral("%1.%2 \"%3\"").arg(it.section, it.name, it.text); }

// Two texts of a page whose ink meets, a text under a chart or a picture drawn over it, and
// a number and the text after it on one line that stand so close that they read as one
// ("3 1" as "31").
constexpr double kColumnGap = 100;  // twips: a little more than two blanks of a 9-point text

// A number whose digits run on into the text of the next column ("3" and "1" of a group).
bool numberThenText(const PlacedItem& a, const QRectF& ax, const PlacedItem& b, const QRectF& bx) {
  const PlacedItem& first = ax.left() <= bx.left() ? a : b;
  const PlacedItem& second = ax.left() <= bx.left() ? b : a;
  return looksLikeNumber(first.text.trimmed()) && !looksLikeNumber(second.text.trimmed());
}

QStringList crowdedTexts(const ReportPage& page) {
  QStringList faults;
  struct Ink {
    const PlacedItem* item;
    QRectF rect;
    int order;
  };
  QList<Ink> texts;
  for (int i = 0; i < page.items.size(); ++i) {
    const PlacedItem& it = page.items[i];
    if (it.kind != PlacedItem::Kind::Text) continue;
    const QRectF ink = inkOf(it);
    if (!ink.isEmpty()) texts << Ink{&it, ink, i};
  }
  for (int a = 0; a < texts.size(); ++a)
    for (int b = a + 1; b < texts.size(); ++b) {
      const QRectF &x = texts[a].rect, &y = texts[b].rect;
      const double across = qMin(x.bottom(), y.bottom()) - qMax(x.top(), y.top());
      if (across <= qMin(x.height(), y.height()) / 4) continue;  // the descent of one line over the next
      const double apart = qMax(x.left(), y.left()) - qMin(x.right(), y.right());
      if (apart < 0)
        faults << QStringLiteral("%1 and %2 overlap").arg(describe(*texts[a].item), describe(*texts[b].item));
      else if (apart < kColumnGap && numberThenText(*texts[a].item, x, *texts[b].item, y))
        faults << QStringLiteral("%1 and %2 stand %3 twips apart")
                      .arg(describe(*texts[a].item), describe(*texts[b].item))
                      .arg(apart);
    }
  for (int i = 0; i < page.items.size(); ++i) {
    const PlacedItem& it = page.items[i];
    if (it.kind != PlacedItem::Kind::Chart && it.kind != PlacedItem::Kind::Picture) continue;
    for (const Ink& t : texts) {
      // A picture drawn before a text is its background (the form behind a card); a chart
      // has texts of its own and no room for others.
      if (it.kind == PlacedItem::Kind::Picture && t.order < i) continue;
      if (!QRectF(it.rect).intersects(t.rect)) continue;
      faults << QStringLiteral("%1 lies under %2.%3").arg(describe(*t.item), it.section, it.name);
    }
  }
  return faults;
}

// A rule of a page as it is drawn at the scales of the preview: one straight, unbroken line.
QStringList brokenRules(const ReportPage& page, QSize pageSize) {
  QStringList faults;
  for (const double scale : {96.0 / 1440, 120.0 / 1440, 150.0 / 1440}) {
    QImage image(qCeil(pageSize.width() * scale) + 2, qCeil(pageSize.height() * scale) + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);  // as the preview draws
      p.scale(scale, scale);
      paintReportPage(p, page);
    }
    for (const PlacedItem& it : page.items) {
      if (it.kind != PlacedItem::Kind::Line || it.rect.height() > 1 || it.rect.width() < 600) continue;
      // The pixel rows of the rule, and the columns along it whose ink misses them.
      const int y = qFloor(it.rect.top() * scale);
      const int from = qCeil(it.rect.left() * scale) + 2, to = qFloor(it.rect.right() * scale) - 2;
      auto inked = [&](int x, int row) {
        return row >= 0 && row < image.height() && x >= 0 && x < image.width() && qGray(image.pixel(x, row)) < 200;
      };
      QHash<int, int> rows;
      for (int x = from; x <= to; ++x)
        for (int row = y - 2; row <= y + 2; ++row)
          if (inked(x, row)) ++rows[row];
      int best = y, most = -1;
      for (auto r = rows.cbegin(); r != rows.cend(); ++r)
        if (r.value() > most) best = r.key(), most = r.value();
      int missing = 0;
      for (int x = from; x <= to; ++x) missing += !inked(x, best);
      if (missing > 0)
        faults << QStringLiteral("%1.%2 is broken at %3 dpi").arg(it.section, it.name).arg(qRound(scale * 1440));
    }
  }
  return faults;
}

const ReportFont kArial9{QStringLiteral("Arial"), 9};

TEST(TextFit, WideTextsWrapOrShrinkNumbersShrink) {
  const struct {
    const char* what;
    ReportObject object;
    QVariant value;
    bool wraps;
    bool shrinks;
  } cases[] = {
      {"a number in a box too narrow for it",
       fieldObject("Puan", {0, 0, 229, 240}, {0, false}, kArial9, TextAlign::Right), 100.0, false, true},
      {"a number in a tall box still keeps one line",
       fieldObject("Puan", {0, 0, 500, 480}, {4, true}, kArial9), 100.0, false, true},
      {"a name in a box two lines high", fieldObject("Ad", {0, 0, 1320, 460}, {}, kArial9),
       QStringLiteral("Fen ve Teknoloji Bilgisi"), true, false},
      {"a name in a box one line high", fieldObject("Ad", {0, 0, 1320, 240}, {}, kArial9),
       QStringLiteral("Fen ve Teknoloji Bilgisi"), false, true},
      {"a name too long for two lines", fieldObject("Ad", {0, 0, 1000, 460}, {}, kArial9),
       QStringLiteral("ABDURRAHMAN GAZİ ŞEYHOĞLU KARAMANLIOĞULLARI"), true, true},
      {"what fits is left alone", fieldObject("Ad", {0, 0, 3000, 240}, {}, kArial9),
       QStringLiteral("ALİ VELİ            "), false, false},
  };
  for (const auto& c : cases) {
    auto d = std::make_shared<ReportDefinition>();
    d->detail.name = QStringLiteral("Detail");
    d->detail.height = 600;
    d->detail.add(c.object);
    Report r(d);
    RowSet rows({c.object.field});
    rows.add({c.value});
    r.setRows(rows);
    const ReportPages pages = r.layout();
    const QList<const PlacedItem*> found = pages.find(0, c.object.field);
    ASSERT_EQ(found.size(), 1) << c.what;
    const PlacedItem& it = *found[0];
    EXPECT_EQ(overflow(it), QString()) << c.what;
    EXPECT_EQ(it.wordWrap, c.wraps) << c.what;
    EXPECT_EQ(it.font.pixelSize() < 180, c.shrinks) << c.what << " " << it.font.pixelSize();
    EXPECT_EQ(it.text, formatValue(c.value, c.object.format)) << c.what << ": no digit is lost";
  }
}

TEST(TextFit, EveryReportWithWorstCaseRowsKeepsItsTextsInTheirBoxes) {
  test::WorstCaseReports reports;
  ASSERT_NO_FATAL_FAILURE(reports.setUp());
  DefaultAnswers& messages = reports.messages;

  for (const PreviewDescriptor& d : previewWindows()) {
    SCOPED_TRACE(d.window.toStdString());
    if (!d.makeDefinition) {
      ADD_FAILURE() << d.window.toStdString() << " has no report";
      continue;
    }
    for (const test::ReportOpening& opening : test::reportOpeningsOf(d, reports.base)) {
      SCOPED_TRACE(opening.what.toStdString());
      // The chosen sort order is one of the results table's own indexes.
      AppState state = reports.stateFor(d, opening);
      messages.clear();
      ReportPreviewForm form(state, d);
      if (!form.load()) {
        ADD_FAILURE() << d.window.toStdString() << " did not load: " << messages.last().toStdString();
        continue;
      }
      // A window that found none of its rows was laid out over a table this test did not make.
      if (form.report()->data().rows.isEmpty()) ADD_FAILURE() << d.window.toStdString() << " has no rows to lay out";
      QHash<QString, Caption> captions;
      collectCaptions(form.report()->definition(), &captions);
      QStringList faults;
      for (const ReportPage& page : form.pages()->pages) {
        for (const PlacedItem& it : page.items)
          for (const QString& f : {overflow(it), shrunkCaption(it, captions), unreadable(it)})
            if (!f.isEmpty() && !faults.contains(f)) faults << f;
        for (const QString& f : crowdedTexts(page) + brokenRules(page, form.pages()->pageSize))
          if (!faults.contains(f)) faults << f;
      }
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }
  }
}

}  // namespace
}  // namespace vemor
