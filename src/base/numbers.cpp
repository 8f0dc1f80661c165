#include "base/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vemor {

double numericValue(const QString& text) {
  std::string s;
  s.reserve(text.size());
  for (QChar c : text) {
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
    if (c.unicode() > 127) {
      s.push_back('\x01');  // ends the number: no non-ASCII character belongs to one
      continue;
    }
    s.push_back(static_cast<char>(c.unicode()));
  }
  size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  bool digits = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    num.push_back(s[i++]);
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    num.push_back(s[i++]);
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      num.push_back(s[i++]);
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
    bool expDigits = false;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      exp.push_back(s[j++]);
      expDigits = true;
    }
    if (expDigits) num += exp;
  }
  return std::strtod(num.c_str(), nullptr);
}

double parseTurkishNumber(const QString& text) {
  QString t = text;
  const int comma = t.indexOf(u',');
  if (comma >= 0) t[comma] = u';';
  t.remove(u'.');
  const int semi = t.indexOf(u';');
  if (semi >= 0) t[semi] = u'.';
  return numericValue(t);
}

double roundHalfEven(double value) { return std::nearbyint(value); }

QString plainNumber(double value, int significantDigits) {
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    return QString::number(static_cast<qint64>(value));
  const QString rounded = QString::number(value, 'g', significantDigits);
  // Rounding to fewer digits may make a whole number of it (0.99999994 -> "1").
  return rounded == QLatin1String("-0") ? QStringLiteral("0") : rounded;
}

QString countText(const QVariant& value, int significantDigits) {
  if (value.isNull() || !value.isValid()) return {};
  double d = 0;
  if (value.typeId() == QMetaType::QString) {
    const QString s = value.toString();
    if (s.isEmpty()) return {};
    d = numericValue(s);
  } else {
    bool ok = false;
    d = value.toDouble(&ok);
    if (!ok) return {};
  }
  const QString digits = plainNumber(d, significantDigits);
  return digits.startsWith(u'-') ? digits : u' ' + digits;
}

bool parseWholeNumber(const QString& text, qint64 lo, qint64 hi, qint64* out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  if (!ok || v < lo || v > hi) return false;
  if (out) *out = v;
  return true;
}

}  // namespace vemor
