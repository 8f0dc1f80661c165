#include "base/turkish.h"

#include "base/codepages.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <array>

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

namespace {

// Sort weight of one character: letters of the Turkish alphabet in its order, both cases
// alike; everything else by its code, below the letters when it is ASCII.
int weight(char16_t c) {
  static const auto table = [] {
    std::array<int, 0x180> t{};
    for (int i = 0; i < 0x180; ++i) t[i] = i < 0x80 ? i : 0x10000 + i;
    const char16_t upper[] = {u'A', u'B', u'C', 0x00C7, u'D', u'E', u'F', u'G', 0x011E, u'H',
                              u'I', 0x0130, u'J', u'K', u'L', u'M', u'N', u'O', 0x00D6, u'P',
                              u'Q', u'R', u'S', 0x015E, u'T', u'U', 0x00DC, u'V', u'W', u'X',
                              u'Y', u'Z'};
    const char16_t lower[] = {u'a', u'b', u'c', 0x00E7, u'd', u'e', u'f', u'g', 0x011F, u'h',
                              0x0131, u'i', u'j', u'k', u'l', u'm', u'n', u'o', 0x00F6, u'p',
                              u'q', u'r', u's', 0x015F, u't', u'u', 0x00FC, u'v', u'w', u'x',
                              u'y', u'z'};
    for (int k = 0; k < 32; ++k) {
      t[upper[k]] = 0x1000 + k;
      t[lower[k]] = 0x1000 + k;
    }
    return t;
  }();
  if (c < 0x180) return table[c];
  return 0x10000 + c;
}

}  // namespace

int compareTr(const char16_t* a, qsizetype aLen, const char16_t* b, qsizetype bLen) {
  const qsizetype n = std::min(aLen, bLen);
  for (qsizetype i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const int wa = weight(a[i]);
    const int wb = weight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (aLen == bLen) return 0;
  return aLen < bLen ? -1 : 1;
}

namespace {

// Next code point of UTF-8 text; a malformed byte stands for itself.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
  return cp;
}

int weight32(char32_t c) { return c < 0x10000 ? weight(static_cast<char16_t>(c)) : 0x20000 + c; }

}  // namespace

int compareTrUtf8(const char* a, qsizetype aLen, const char* b, qsizetype bLen) {
  auto* pa = reinterpret_cast<const unsigned char*>(a);
  auto* pb = reinterpret_cast<const unsigned char*>(b);
  const unsigned char* ea = pa + aLen;
  const unsigned char* eb = pb + bLen;
  // Keys of an index often share a long head ("ÖĞRENCİ ..."): equal bytes weigh the same, so
  // the head is skipped at once, back to where a character starts in both texts.
  qsizetype i = 0;
  const qsizetype n = std::min(aLen, bLen);
  while (i < n && pa[i] == pb[i]) ++i;
  if (i == aLen && i == bLen) return 0;
  const auto inside = [](const unsigned char* p, qsizetype len, qsizetype at) {
    return at < len && (p[at] & 0xC0) == 0x80;
  };
  while (i > 0 && (inside(pa, aLen, i) || inside(pb, bLen, i))) --i;
  pa += i;
  pb += i;
  while (pa < ea && pb < eb) {
    if (*pa == *pb && *pa < 0x80) {
      ++pa;
      ++pb;
      continue;
    }
    const int wa = weight32(nextCodePoint(pa, ea));
    const int wb = weight32(nextCodePoint(pb, eb));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (pa == ea && pb == eb) return 0;
  return pa == ea ? -1 : 1;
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
