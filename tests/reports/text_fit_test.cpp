// A text placed in a report box fits it, wraps where the box holds more lines, or shrinks:
// it is never cut at the box's edge.
#include <gtest/gtest.h>

#include <functional>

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

// Every object of a definition and of its subreports, with the name of its section.
void forEachObject(const ReportDefinition& d, const std::function<void(const QString&, const ReportObject&)>& fn) {
  QList<const ReportSection*> sections = {&d.reportHeader, &d.pageHeader, &d.pageUnderlay,
                                          &d.detail,       &d.pageFooter, &d.reportFooter};
  for (const ReportGroup& g : d.groups) sections << &g.header << &g.footer;
  for (const ReportSection* s : sections)
    for (const ReportObject& o : s->objects) {
      fn(s->name, o);
      if (o.kind == ReportObject::Kind::Subreport && o.subreport.definition) forEachObject(*o.subreport.definition, fn);
    }
}

void collectCaptions(const ReportDefinition& d, QHash<QString, Caption>* out) {
  forEachObject(d, [out](const QString& section, const ReportObject& o) {
    if (o.kind == ReportObject::Kind::Text && !o.text.trimmed().isEmpty())
      out->insert(section + u'.' + o.name, {o.text, qRound(o.font.pointSize * 20)});
  });
}

// The designed size of every text, by section and object.
void collectSizes(const ReportDefinition& d, QHash<QString, int>* out) {
  forEachObject(d, [out](const QString& section, const ReportObject& o) {
    out->insert(section + u'.' + o.name, qRound(o.font.pointSize * 20));
  });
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

// Two texts of a page whose ink meets, a text under a chart or a picture drawn over it, a
// number and the text after it on one line that stand so close that they read as one ("3 1"
// as "31"), two numbers of one line a blank apart, two lines without room between them, and
// a text on or beside a vertical rule.
constexpr double kColumnGap = 100;  // twips: a little more than two blanks of a 9-point text

// A number whose digits run on into the text of the next column ("3" and "1" of a group).
bool numberThenText(const PlacedItem& a, const QRectF& ax, const PlacedItem& b, const QRectF& bx) {
  const PlacedItem& first = ax.left() <= bx.left() ? a : b;
  const PlacedItem& second = ax.left() <= bx.left() ? b : a;
  return looksLikeNumber(first.text.trimmed()) && !looksLikeNumber(second.text.trimmed());
}

// Two numbers of neighbouring columns one blank apart read as one row of figures ("23,75 1831").
// A number shrunk to its box ends at the box's edge, where the design's spacing holds.
constexpr double kNumberGap = 70;  // twips: more than a blank and a half of an 8-point text

bool twoNumbersAtTheirSize(const PlacedItem& a, const PlacedItem& b, const QHash<QString, int>& sizes) {
  auto atSize = [&sizes](const PlacedItem& it) {
    return looksLikeNumber(it.text.trimmed()) && it.font.pixelSize() >= sizes.value(it.section + u'.' + it.name);
  };
  return atSize(a) && atSize(b);
}

// A text whose ink comes this close to a vertical rule reads as if it ran into it.
constexpr double kRuleGap = 60;  // twips: 3 points, a millimetre

// Rows of figures stacked this close have no room between them (a ruler on a ruler).
constexpr double kStackGap = 30;  // twips

bool figures(const QString& text) {
  static const QRegularExpression only(QStringLiteral(R"(^[\d\s.,%]*\d[\d\s.,%]*$)"));
  return only.match(text).hasMatch();
}

QStringList crowdedTexts(const ReportPage& page, const QHash<QString, int>& designSizes) {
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
      const double apart = qMax(x.left(), y.left()) - qMin(x.right(), y.right());
      if (across <= qMin(x.height(), y.height()) / 4) {  // the descent of one line over the next
        const double below = qMax(x.top(), y.top()) - qMin(x.bottom(), y.bottom());
        const bool rows = figures(texts[a].item->text) && figures(texts[b].item->text);
        if (rows && apart < 0 && below >= 0 && below < kStackGap)
          faults << QStringLiteral("%1 and %2 stand %3 twips one over the other")
                        .arg(describe(*texts[a].item), describe(*texts[b].item))
                        .arg(below);
        continue;
      }
      if (apart < 0)
        faults << QStringLiteral("%1 and %2 overlap").arg(describe(*texts[a].item), describe(*texts[b].item));
      else if ((apart < kColumnGap && numberThenText(*texts[a].item, x, *texts[b].item, y)) ||
               (apart < kNumberGap && twoNumbersAtTheirSize(*texts[a].item, *texts[b].item, designSizes)))
        faults << QStringLiteral("%1 and %2 stand %3 twips apart")
                      .arg(describe(*texts[a].item), describe(*texts[b].item))
                      .arg(apart);
    }
  // A vertical rule beside or through a text of its height.
  for (const PlacedItem& rule : page.items) {
    if (rule.kind != PlacedItem::Kind::Line || rule.rect.width() > 1 || rule.rect.height() <= 1) continue;
    const QRectF line(rule.rect);
    const double x = line.left();
    for (const Ink& t : texts) {
      const double along = qMin(t.rect.bottom(), line.bottom()) - qMax(t.rect.top(), line.top());
      if (along < t.rect.height() / 2) continue;
      const double apart = x < t.rect.left() ? t.rect.left() - x : x > t.rect.right() ? x - t.rect.right() : -1;
      if (apart < 0)
        faults << QStringLiteral("%1 is crossed by %2.%3").arg(describe(*t.item), rule.section, rule.name);
      else if (apart < kRuleGap)
        faults << QStringLiteral("%1 stands %2 twips from %3.%4")
                      .arg(describe(*t.item))
                      .arg(apart)
                      .arg(rule.section, rule.name);
    }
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

// An exam of 2,000 students ranks them with four digits.
void rankFourDigits(Database& db) {
  static const QRegularExpression rank(QStringLiteral("^g?der_"), QRegularExpression::CaseInsensitiveOption);
  for (const QString& table : db.tableNames()) {
    const TableLayout layout = *db.layout(table);
    for (const Field& f : layout.fields)
      if (f.type != FieldType::Text && f.type != FieldType::Memo && rank.match(f.name).hasMatch()) {
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = 2000").arg(quoteIdent(table), quoteIdent(f.name))));
      }
  }
}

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

TEST(TextFit, TextsKeepClearOfTheRulesBesideThem) {
  const QRect box{1000, 0, 1000, 240};
  const struct {
    const char* what;
    QRect rule;
    QRect placed;  // where the number's box is placed
  } cases[] = {
      {"a rule at the box's right edge", {2000, 0, 1, 240}, {1000, 0, 940, 240}},
      {"a rule just inside the box's left edge", {1020, 0, 1, 240}, {1080, 0, 920, 240}},
      {"a rule just outside the box's left edge", {980, 0, 1, 240}, {1040, 0, 960, 240}},
      {"a rule a millimetre away", {2060, 0, 1, 240}, box},
      {"a rule through the box's middle", {1500, 0, 1, 240}, box},
      {"a rule below the box", {2000, 240, 1, 240}, box},
  };
  for (const auto& c : cases) {
    auto d = std::make_shared<ReportDefinition>();
    d->marginLeft = d->marginTop = 0;
    d->detail.name = QStringLiteral("Detail");
    d->detail.height = 600;
    d->detail.add(fieldObject("Puan", box, {3, false}, kArial9, TextAlign::Right));
    d->detail.add(lineObject("Cizgi", c.rule));
    Report r(d);
    RowSet rows({"Puan"});
    rows.add({8.4375});
    r.setRows(rows);
    const ReportPages pages = r.layout();
    const QList<const PlacedItem*> found = pages.find(0, "Puan");
    ASSERT_EQ(found.size(), 1) << c.what;
    EXPECT_EQ(found[0]->rect, c.placed) << c.what;
    EXPECT_EQ(found[0]->text, "8,438") << c.what;
    EXPECT_EQ(found[0]->font.pixelSize(), 180) << c.what;
  }
}

TEST(TextFit, EveryReportWithWorstCaseRowsKeepsItsTextsInTheirBoxes) {
  test::WorstCaseReports reports;
  ASSERT_NO_FATAL_FAILURE(reports.setUp());
  for (Database* db : {reports.vemor.get(), reports.dbs.get(), reports.rehber.get()})
    ASSERT_NO_FATAL_FAILURE(rankFourDigits(*db));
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
      QHash<QString, int> designSizes;
      collectSizes(form.report()->definition(), &designSizes);
      QStringList faults;
      for (const ReportPage& page : form.pages()->pages) {
        for (const PlacedItem& it : page.items)
          for (const QString& f : {overflow(it), shrunkCaption(it, captions), unreadable(it)})
            if (!f.isEmpty() && !faults.contains(f)) faults << f;
        for (const QString& f : crowdedTexts(page, designSizes) + brokenRules(page, form.pages()->pageSize))
          if (!faults.contains(f)) faults << f;
      }
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }
  }
}

}  // namespace
}  // namespace vemor
