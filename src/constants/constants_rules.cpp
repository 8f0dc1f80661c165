/*
 * Converts between numbers and the texts of the constants windows, checks box contents and reads
 * the lesson defaults from the settings file. The formatters build a text with a decimal point and
 * then swap in the comma, so they do not depend on the system locale. BoxChecks collects problems
 * instead of stopping at the first, which lets a save report them together before it writes
 * anything.
 */
#include "constants/constants_rules.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/files.h"
#include "base/institution_settings.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/turkish.h"

namespace vemor {

// The whole trimmed text must convert, so "2A" is refused here although leadingNumber() accepts
// it.
std::optional<double> convertTurkishNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = turkishLocale().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The pattern only decides whether a number starts the text, with an optional sign and point, as
// in "-.5"; numericValue() then supplies the value. "A2" gives nullopt.
std::optional<double> leadingNumber(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?\s*\.?\d)"));
  if (!re.match(text).hasMatch()) return std::nullopt;
  return numericValue(text);
}

// The 'g' format drops trailing zeros but can switch to an exponent: 1e20 becomes "1e+20".
// computedNumberText() exists beside it for plain decimals.
QString turkishNumberText(double value, int significant) {
  QString s = QString::number(value, 'g', significant);
  s.replace(u'.', u',');
  return s;
}

QString computedNumberText(double value) {
  if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
  QString s = QString::number(value, 'g', 15);
  if (s.contains(u'e')) {
    // Rewrites an exponent form with as many decimals as 15 significant digits need. For
    // 0.000012345 the exponent is -5, so 19 decimals are written and the trimmed result is
    // "0,000012345".
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    s = QString::number(value, 'f', std::max(0, 14 - exponent));
    // Zeros are trimmed only behind a decimal point; without this test 2e20 would lose the zeros
    // of its whole part.
    if (s.contains(u'.')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
  }
  s.replace(u'.', u',');
  return s;
}

// A value stored as text is returned unchanged, without applying `significant`.
QString storedNumberText(const QVariant& stored, int significant) {
  if (stored.isNull() || !stored.isValid()) return QStringLiteral("0");
  if (stored.typeId() == QMetaType::QString) return stored.toString();
  return turkishNumberText(stored.toDouble(), significant);
}

// The text is cut, not rounded, and the comma counts towards the width. The count must not be 0,
// which the callers rule out first.
QString weightText(double count, int width) {
  return turkishNumberText(100.0 / count, 15).left(width);
}

// The zero before the point is removed behind a minus sign too: -0.5 becomes "-,500".
QString scoreText(double value) {
  double r = std::round(value * 1000.0) / 1000.0;
  if (r == 0) r = 0;  // no "-,000"
  QString s = QString::number(r, 'f', 3);
  if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
  else if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
  s.replace(u'.', u',');
  return s;
}

QString badDateMessage(const QString& label) {
  return QStringLiteral("\"%1\" kutusundaki tarih geçerli değil (örnek: 15.03.2010).").arg(label);
}

QString badNumberMessage(const QString& label) {
  return QStringLiteral("\"%1\" kutusundaki değer bir sayı değil.").arg(label);
}

QString tooLongMessage(const QString& label, int size) {
  return QStringLiteral("\"%1\" kutusundaki metin en çok %2 karakter olabilir.").arg(label).arg(size);
}

QString wholeNumberMessage(const QString& label, int highest) {
  return QStringLiteral("\"%1\" kutusuna 0 ile %2 arasında bir tam sayı girin.").arg(label).arg(highest);
}

QString saveFailedMessage(const QString& reason) {
  QString text = QStringLiteral("Sabit değerler kaydedilemedi.");
  if (!reason.isEmpty()) text += kLineBreak + reason;
  return text;
}

// nullopt can mean an allowed empty box as well as a bad date, so callers must ask ok() before
// storing; the same holds for number().
std::optional<QDate> BoxChecks::date(const QString& label, const QString& text, bool required) {
  if (text.trimmed().isEmpty() && !required) return std::nullopt;
  auto d = parseTurkishDate(text);
  if (!d) problems_ << badDateMessage(label);
  return d;
}

std::optional<double> BoxChecks::number(const QString& label, const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  auto v = convertTurkishNumber(text);
  if (!v) problems_ << badNumberMessage(label);
  return v;
}

void BoxChecks::length(const QString& label, const QString& text, int size) {
  if (text.size() > size) problems_ << tooLongMessage(label, size);
}

QString BoxChecks::message() const { return problems_.join(kLineBreak); }

namespace {

std::optional<QStringList> settingsLines(const QString& programFolder) {
  return readWindows1254Lines(
      QDir(programFolder).filePath(QString::fromUtf16(kSettingsFileName)));
}

}  // namespace

LessonDefaults readLessonDefaults(const QString& programFolder, int set) {
  const QStringList lines = settingsLines(programFolder).value_or(QStringList());
  LessonDefaults d;
  d.institution = lines.value(0);
  const int first = set == 2 ? 12 : 6;
  for (int i = 0; i < 6; ++i) {
    const int n = first + i;
    d.names << (n <= lines.size() ? lines.at(n - 1) : QStringLiteral("0"));
  }
  return d;
}

QString readInstitutionName(const QString& programFolder) {
  return settingsLines(programFolder).value_or(QStringList()).value(0);
}

}  // namespace vemor
