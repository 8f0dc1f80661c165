/*
 * Shared helpers for card reports: unit conversion, text slicing, score placement, and handlers
 * that fit cards to a pre-printed form. The form's template is drawn in code and saved to the
 * program folder by one function, while another loads it from there as a page underlay, so both
 * must use the same file name. Card distances and offsets given as report parameters pass a
 * range-checked conversion before they are applied.
 */
#include "reports/cards/card_common.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <cmath>
#include <limits>

#include "base/numbers.h"

namespace vemor::cards {

// An inch is 25.4 mm or 1440 twips, so 10 mm gives 567.
int mmTwips(double mm) { return qRound(mm * 1440.0 / 25.4); }

QRect mmRect(double left, double top, double width, double height) {
  return {mmTwips(left), mmTwips(top), mmTwips(width), mmTwips(height)};
}

QString chars(const QString& text, int from, int count) {
  // For "AHMET", 4 and 5 the result is "ET": a count that runs past the end is cut short.
  if (from < 1 || count <= 0 || from > text.size()) return {};
  return text.mid(from - 1, count);
}

ReportFormula charsFormula(const QString& name, const QString& field, int from, int count) {
  return valueFormula(name, [field, from, count](const ReportEval& e) -> QVariant {
    return chars(e.text(field), from, count);
  });
}

int scoreSlice(double score, double highest, double lowest) {
  // With scores from 100 to 300 a step is 2 points: 250 lies 25 steps below the top and gives 25,
  // while 300 gives 0 and is raised to 1.
  const double step = (highest - lowest) / 100.0;
  // Negated so that a NaN step ends here too.
  if (!(step > 0)) return 1;
  const int place = int(std::floor((highest - score) / step + 0.5));
  return place > 0 ? place : 1;
}

// The two summary formulas are named after `name`, so slices with different names can stand in one
// report.
void addSliceFormulas(ReportDefinition& d, const QString& name, const QString& scoreField) {
  const QString hi = name + QStringLiteral("_enyuksek"), lo = name + QStringLiteral("_endusuk");
  d.formulas << summaryFormula(hi, ReportFormula::Kind::Maximum, scoreField)
             << summaryFormula(lo, ReportFormula::Kind::Minimum, scoreField)
             << valueFormula(name, [=](const ReportEval& e) -> QVariant {
                  return scoreSlice(e.number(scoreField), e.formula(hi).toDouble(), e.formula(lo).toDouble());
                });
}

double topicPercent(double questions, double correct) { return questions > 0 ? correct / questions * 100.0 : 0.0; }

namespace {
// A typed number taken to the nearest 32-bit integer, a half to the even neighbour.
bool toTwips(double value, int* out) {
  // `out` is written only on success, so callers keep their preset value. The range is tested
  // before the cast, because converting a double that does not fit is undefined.
  const double r = roundHalfEven(value);
  if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
    return false;
  *out = int(r);
  return true;
}
}  // namespace

void ShiftCardObjects(SectionFormat& format, const QString& offsetParameter, const QString& heightParameter) {
  int height = 0;
  if (toTwips(numericValue(format.eval().parameter(heightParameter)), &height) && height > 0)
    format.setHeight(height);
  const double offset = numericValue(format.eval().parameter(offsetParameter));
  for (ObjectState& o : format.objects()) {
    int top = 0;
    // The offset is added before rounding, so a fraction can act differently on each object: with
    // 0.5, tops of 100 and 101 become 100 and 102.
    if (toTwips(o.rect.top() + offset, &top)) o.rect.moveTop(top);
  }
}

void ShowCardTemplate(SectionFormat& format, const QString& programFolder, const QString& picture,
                      const QString& parameter) {
  // The whole value has to be the letter; "Evet" shows no template.
  if (format.eval().parameter(parameter).toUpper() != QStringLiteral("E")) return;
  const QImage image(QDir(programFolder).filePath(QStringLiteral("sablon.bmp")));
  if (!image.isNull()) format.setPicture(picture, image);
}

QImage cardTemplatePicture(double pixelsPerTwip) {
  // The form of the pre-printed card: 11640 x 16387 twips, two cards to the sheet.
  const int w = qMax(1, qRound(11640 * pixelsPerTwip)), h = qMax(1, qRound(16387 * pixelsPerTwip));
  // At the default scale this is 776 by 1092 pixels.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(pixelsPerTwip, pixelsPerTwip);
  const QColor ink(200, 120, 120);
  p.setPen(QPen(ink, 15));
  for (int card = 0; card < 2; ++card) {
    // The frames start at 500 and 8490; the second ends at 15390, within the height of 16387.
    const int top = 500 + card * 7990;
    p.drawRect(120, top, 11400, 6900);
    p.drawLine(120, top + 380, 11520, top + 380);                   // under the title
    p.drawLine(120, top + 860, 11520, top + 860);                   // under the identity
    p.drawLine(120, top + 3100, 11520, top + 3100);                 // above the subjects
    p.drawLine(120, top + 5200, 11520, top + 5200);                 // above the answers
    for (int row = 0; row < 6; ++row) p.drawLine(1400, top + 1120 + row * 220, 4600, top + 1120 + row * 220);
    for (int x : {1400, 2480, 3200, 3920, 4600}) p.drawLine(x, top + 880, x, top + 2480);
    for (int x : {560, 3380, 6180, 9080}) p.drawLine(x, top + 3100, x, top + 5200);
    for (int row = 0; row < 9; ++row) p.drawLine(560, top + 3370 + row * 230, 8400, top + 3370 + row * 230);
  }
  // Painting has to end before the image is handed back.
  p.end();
  return image;
}

bool ensureCardTemplate(const QString& programFolder, QString* error) {
  const QString path = QDir(programFolder).filePath(QStringLiteral("sablon.bmp"));
  // An existing file is kept whatever it holds; it must be removed to have the form drawn anew.
  if (QFile::exists(path)) return true;
  if (cardTemplatePicture().save(path, "BMP")) return true;
  if (error) *error = QStringLiteral("Karne şablonu yazılamadı: %1").arg(path);
  return false;
}

}  // namespace vemor::cards
