#include "report_engine/text_fit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

#include "base/text_hash.h"

namespace vemor {
namespace {

// Rounding of the metrics: a text this much wider than its box still stands in it.
constexpr double kSlack = 0.5;

int alignFlag(TextAlign a) {
  switch (a) {
    case TextAlign::Center: return Qt::AlignHCenter;
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Left: break;
  }
  return Qt::AlignLeft;
}

// The blanks after a left-aligned text print nothing (names come padded to their field).
QString inkOf(const PlacedItem& it) {
  if (it.align != TextAlign::Left) return it.text;
  qsizetype n = it.text.size();
  while (n > 0 && it.text[n - 1].isSpace()) --n;
  return it.text.left(n);
}

// Metrics are made once per font of a report, not once per text measured, and the width of
// a line once per text: a list repeats its scores, groups and captions on every page.
struct Measures {
  QFontMetricsF fm;
  TextHash<qreal> widths;

  qreal width(const QString& text) {
    const auto known = widths.constFind(text);
    if (known != widths.cend()) return *known;
    if (widths.size() > 20000) widths.clear();
    const qreal w = fm.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
  }
};

// The cache is never destroyed: metrics must not outlive the application's font database at
// exit. A reference holds only until the next call.
Measures& measuresOf(const QFont& font) {
  thread_local auto* cache = new QHash<QFont, Measures>;
  auto it = cache->find(font);
  if (it != cache->end()) return *it;
  if (cache->size() > 512) cache->clear();
  return *cache->insert(font, Measures{QFontMetricsF(font), {}});
}

const QFontMetricsF& metricsOf(const QFont& font) { return measuresOf(font).fm; }

bool fitsWith(const PlacedItem& it, const QFont& font, bool wrap) {
  Measures& m = measuresOf(font);
  const QFontMetricsF& fm = m.fm;
  const QRectF box(it.rect);
  if (!wrap) return m.width(inkOf(it)) <= box.width() + kSlack;
  const QRectF used = fm.boundingRect(QRectF(0, 0, box.width(), 1e7),
                                      alignFlag(it.align) | Qt::AlignTop | Qt::TextWordWrap, it.text);
  return used.width() <= box.width() + kSlack && used.height() <= box.height() + kSlack;
}

// More than one line of the font stands in the box.
bool holdsTwoLines(const PlacedItem& it) {
  const QFontMetricsF& fm = metricsOf(it.font);
  return it.rect.height() + kSlack >= fm.height() + fm.lineSpacing();
}

}  // namespace

int placedTextFlags(const PlacedItem& it) {
  return alignFlag(it.align) | Qt::AlignTop | (it.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

bool placedTextFits(const PlacedItem& it) {
  if (it.text.isEmpty()) return true;
  const PlacedItem::FitMeasure& m = it.measured;
  if (m.known && m.wordWrap == it.wordWrap && m.rect.size() == it.rect.size() && m.font == it.font &&
      m.text == it.text)
    return m.fits;
  return fitsWith(it, it.font, it.wordWrap);
}

namespace {

void noteMeasure(PlacedItem& it, bool fits) {
  it.measured = {true, fits, it.text, it.rect, it.font, it.wordWrap};
}

}  // namespace

QRect clearOfRules(QRect box, const QVector<QRect>& rules) {
  // Three points between a text and a rule, a millimetre.
  constexpr int kInset = 60;
  for (const QRect& rule : rules) {
    const int along = qMin(rule.top() + rule.height(), box.top() + box.height()) - qMax(rule.top(), box.top());
    if (along * 2 < box.height()) continue;
    const int x = rule.left(), left = box.left(), right = box.left() + box.width();
    // A rule that runs through the box's middle parts its text on purpose; one beside it
    // takes no more than the box can spare.
    if (x >= right - kInset && x < right + kInset && x - kInset - left >= box.width() / 2)
      box.setWidth(x - kInset - left);
    else if (x <= left + kInset && x > left - kInset && right - x - kInset >= box.width() / 2)
      box.setLeft(x + kInset);
  }
  return box;
}

bool looksLikeNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^\s*[%(+\-]*\s*\d[\d.,]*\s*[%)]?\s*$)"));
  return number.match(text).hasMatch();
}

void fitPlacedText(PlacedItem& it, bool number) {
  if (it.text.isEmpty() || it.rect.width() <= 0) return;
  if (fitsWith(it, it.font, it.wordWrap)) return noteMeasure(it, true);
  if (!number && !it.wordWrap && holdsTwoLines(it)) {
    it.wordWrap = true;
    if (fitsWith(it, it.font, it.wordWrap)) return noteMeasure(it, true);
  }
  if (number) it.wordWrap = false;
  // The largest whole pixel size (twips) at which the text fits.
  QFont f = it.font;
  int high = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 20);
  int low = 1;
  bool lowFits = false;  // the size 1 is never measured
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    f.setPixelSize(mid);
    if (fitsWith(it, f, it.wordWrap)) {
      low = mid;
      lowFits = true;
    } else {
      high = mid - 1;
    }
  }
  f.setPixelSize(low);
  it.font = f;
  if (lowFits) noteMeasure(it, true);
}

}  // namespace vemor
