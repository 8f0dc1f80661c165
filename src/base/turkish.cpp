#include "base/turkish.h"

#include "base/codepages.h"
#include "base/turkish_order.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariant>

namespace vemor {

const QLocale& turkishLocale() {
  static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
  return locale;
}

QChar upperTrChar(QChar c) {
  if (c == u'i') return QChar(0x0130);
  if (c == QChar(0x0131)) return QChar(u'I');
  return c.toUpper();
}

QString upperTr(const QString& text) {
  QString out(text);
  for (QChar& c : out) c = upperTrChar(c);
  return out;
}

QString lowerTr(const QString& text) {
  QString out(text);
  for (QChar& c : out) {
    if (c == u'I') c = QChar(0x0131);
    else if (c == QChar(0x0130)) c = QChar(u'i');
    else c = c.toLower();
  }
  return out;
}

int compareTr(const char16_t* a, qsizetype aLen, const char16_t* b, qsizetype bLen) {
  return turkish_order::compareUtf16(a, aLen, b, bLen);
}

int compareTrUtf8(const char* a, qsizetype aLen, const char* b, qsizetype bLen) {
  return turkish_order::compareUtf8(a, aLen, b, bLen);
}

int compareTr(const QString& a, const QString& b) {
  return compareTr(reinterpret_cast<const char16_t*>(a.utf16()), a.size(),
                   reinterpret_cast<const char16_t*>(b.utf16()), b.size());
}

QChar upperCaseKey(QChar c) {
  if (c >= u'a' && c <= u'z') return QChar(c.unicode() - 32);
  return upperTrChar(c);
}

int upperCaseKey(int code) {
  if (code >= 'a' && code <= 'z') return code - 32;
  if (code < 0x80 || code > 0xFF) return code;
  const QString s = decodeWindows1254(QByteArray(1, static_cast<char>(code)));
  const QByteArray up = encodeWindows1254(QString(upperTrChar(s.at(0))));
  return up.size() == 1 && up[0] != '?' ? static_cast<unsigned char>(up[0]) : code;
}

std::optional<QDate> parseTurkishDate(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,2})\s*[./-]\s*(\d{1,2})\s*[./-]\s*(\d{4}|\d{2})\s*$)"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  int year = m.captured(3).toInt();
  if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
  const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString turkishDateText(const QVariant& stored) {
  QDate d;
  if (stored.typeId() == QMetaType::QDate) d = stored.toDate();
  else if (stored.typeId() == QMetaType::QDateTime) d = stored.toDateTime().date();
  return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace vemor
