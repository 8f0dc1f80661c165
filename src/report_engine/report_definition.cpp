/*
 * Formats report values as text and builds the ReportObject and ReportFormula values a report is
 * made of. formatValue picks the text form by the value's type and hands numbers to formatNumber.
 * The builders set the kind and the members that go with it and leave the rest at their defaults.
 * formulaObject, boxObject and keyedSummaryFormula start from another builder's result and change
 * what differs, so a change to that builder reaches them too.
 */
#include "report_engine/report_definition.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "base/turkish.h"

namespace vemor {

namespace {

const QLocale& groupedLocale() { return turkishLocale(); }

// A copy of the Turkish locale made once, on the first call. The group option is added to those
// already set, so the two locales differ in nothing else.
const QLocale& ungroupedLocale() {
  static const QLocale locale = [] {
    QLocale l = turkishLocale();
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
  }();
  return locale;
}

}  // namespace

// NaN and infinity give an empty string. Negative decimals ask for the fewest digits that still
// read back as the same double: 2.5 gives one decimal, while decimals of 3 pads it to three.
QString formatNumber(double value, const NumberFormat& format) {
  const QLocale& l = format.thousands ? groupedLocale() : ungroupedLocale();
  if (!std::isfinite(value)) return {};
  QString s = format.decimals < 0 ? l.toString(value, 'f', QLocale::FloatingPointShortest)
                                  : l.toString(value, 'f', format.decimals);
  // A value that rounds to zero prints without a sign.
  if (s.startsWith(l.negativeSign())) {
    // With two decimals -0.004 comes out as a signed zero and loses its sign; -0.006 rounds to
    // -0.01, has a digit other than 0 and keeps it.
    bool allZero = true;
    for (QChar c : s)
      if (c.isDigit() && c != u'0') allZero = false;
    if (allZero) s.remove(0, l.negativeSign().size());
  }
  return s;
}

QString formatValue(const QVariant& value, const NumberFormat& format) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort:
      // Whole numbers take the format's decimals too: 5 with two decimals prints both zeros.
      return formatNumber(value.toDouble(), format);
    case QMetaType::QDate:
      return turkishDateText(value);
    case QMetaType::QDateTime:
      return turkishDateText(value);
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("Doğru") : QStringLiteral("Yanlış");
    default:
      return value.toString();
  }
}

ReportObject textObject(const QString& name, const QString& text, QRect rect, ReportFont font,
                        TextAlign align) {
  ReportObject o;
  o.kind = ReportObject::Kind::Text;
  o.name = name;
  o.text = text;
  o.rect = rect;
  o.font = font;
  o.align = align;
  return o;
}

ReportObject fieldObject(const QString& field, QRect rect, NumberFormat format, ReportFont font,
                         TextAlign align) {
  ReportObject o;
  o.kind = ReportObject::Kind::Field;
  o.name = field;
  o.field = field;
  o.rect = rect;
  o.format = format;
  o.font = font;
  o.align = align;
  return o;
}

// The formula text serves as the name as well. field is cleared after the borrowed builder has set
// it, so the object does not carry the formula as a field name.
ReportObject formulaObject(const QString& formula, QRect rect, NumberFormat format, ReportFont font,
                           TextAlign align) {
  ReportObject o = fieldObject(formula, rect, format, font, align);
  o.kind = ReportObject::Kind::Formula;
  o.field.clear();
  o.formula = formula;
  return o;
}

ReportObject specialObject(SpecialField special, QRect rect, ReportFont font, TextAlign align) {
  ReportObject o;
  o.kind = ReportObject::Kind::Special;
  // Indexed by the enum's value, so the order must match SpecialField, and a new value there needs
  // its name at the same index.
  static const char* names[] = {"RecordNumber", "PageNumber", "PageCount", "PageNofM", "PrintDate"};
  o.name = QString::fromLatin1(names[static_cast<int>(special)]);
  o.special = special;
  o.rect = rect;
  o.font = font;
  o.align = align;
  return o;
}

ReportObject lineObject(const QString& name, QRect rect, int penWidth) {
  ReportObject o;
  o.kind = ReportObject::Kind::Line;
  o.name = name;
  o.rect = rect;
  o.penWidth = penWidth;
  return o;
}

ReportObject boxObject(const QString& name, QRect rect, int penWidth, QColor fill) {
  ReportObject o = lineObject(name, rect, penWidth);
  o.kind = ReportObject::Kind::Box;
  o.fill = fill;
  return o;
}

// QImage shares its pixels between copies until one is changed, so storing the picture here is
// cheap.
ReportObject pictureObject(const QString& name, QRect rect, const QImage& picture) {
  ReportObject o;
  o.kind = ReportObject::Kind::Picture;
  o.name = name;
  o.rect = rect;
  o.picture = picture;
  return o;
}

ReportObject chartObject(const QString& name, QRect rect, ChartDesign chart) {
  ReportObject o;
  o.kind = ReportObject::Kind::Chart;
  o.name = name;
  o.rect = rect;
  o.chart = std::move(chart);
  return o;
}

ReportObject subreportObject(const QString& name, QRect rect, SubreportLink subreport) {
  ReportObject o;
  o.kind = ReportObject::Kind::Subreport;
  o.name = name;
  o.rect = rect;
  o.subreport = std::move(subreport);
  return o;
}

ReportFormula valueFormula(const QString& name, ValueFn fn) {
  ReportFormula f;
  f.name = name;
  f.kind = ReportFormula::Kind::Value;
  f.value = std::move(fn);
  return f;
}

ReportFormula summaryFormula(const QString& name, ReportFormula::Kind kind, const QString& field,
                             int groupLevel) {
  ReportFormula f;
  f.name = name;
  f.kind = kind;
  f.field = field;
  f.groupLevel = groupLevel;
  return f;
}

// No group level is passed on, so the one declared as summaryFormula's default applies.
ReportFormula keyedSummaryFormula(const QString& name, ReportFormula::Kind kind, const QString& field,
                                  const QString& keyField) {
  ReportFormula f = summaryFormula(name, kind, field);
  f.perKey = keyField;
  return f;
}

// A4 is 210 by 297 mm: 210 * 1440 / 25.4 = 11905.5, rounded to 11906. Any paper other than A4 gets
// the second size, and landscape swaps width and height.
QSize paperSizeTwips(PaperSize paper, PaperOrientation orientation) {
  // 1 mm = 1440 / 25.4 twips.
  const QSize portrait = paper == PaperSize::A4 ? QSize(11906, 16838) : QSize(8391, 11906);
  return orientation == PaperOrientation::Portrait ? portrait : portrait.transposed();
}

}  // namespace vemor
