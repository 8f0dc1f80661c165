/*
 * Turns student numbers into lookup keys and keeps a row under each. A number of at most 18
 * significant digits becomes a 64-bit value in ValueSlots, an open table with linear probing; any
 * other text goes through lookupKey into a text hash. NumberRows makes the same choice in find and
 * in place, so a number is sought where it was put. ValueSlots never removes a key, so a probe may
 * stop at the first empty slot.
 */
#include "base/value_slots.h"

#include <iterator>

#include "base/turkish.h"

namespace vemor {
namespace {

bool allDigits(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

QString foldKey(const QString& text) { return upperTr(text); }

QString lookupKey(const QString& number) {
  const QString t = number.trimmed();
  if (!allDigits(t)) return foldKey(t);
  qsizetype zeros = 0;
  while (zeros + 1 < t.size() && t.at(zeros) == u'0') ++zeros;
  // A leading "#" keeps "12" (a value) apart from a text that folds to "12".
  return u'#' + t.mid(zeros);
}

std::optional<quint64> digitsValue(QStringView digits) {
  if (digits.isEmpty()) return std::nullopt;
  quint64 v = 0;
  int significant = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    if (v == 0 && c == u'0') continue;
    // Leading zeros are not counted: "000123" has three significant digits. Eighteen nines still
    // fit in 64 bits, so v neither overflows nor reaches kEmpty.
    if (++significant > 18) return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

std::optional<quint64> valueOfLookupKey(const QString& key) {
  if (!key.startsWith(u'#')) return std::nullopt;
  const QStringView digits = QStringView(key).mid(1);
  // Only the key lookupKey gives a value: no leading zero but in "0" itself.
  if (digits.size() > 1 && digits.at(0) == u'0') return std::nullopt;
  return digitsValue(digits);
}

void ValueSlots::reserve(qsizetype keys) {
  // At least 16 slots, and a power of two so that mask_ can wrap an index: 100 keys need 200 slots
  // and get 256.
  size_t size = 16;
  while (size < size_t(keys) * 2) size *= 2;
  if (size <= keys_.size()) return;
  std::vector<quint64> keys0(size, kEmpty);
  std::vector<int> values0(size, 0);
  keys0.swap(keys_);
  values0.swap(values_);
  mask_ = size - 1;
  for (size_t i = 0; i < keys0.size(); ++i) {
    if (keys0[i] == kEmpty) continue;
    size_t j = home(keys0[i]);
    while (keys_[j] != kEmpty) j = (j + 1) & mask_;
    keys_[j] = keys0[i];
    values_[j] = values0[i];
  }
}

// reserve doubles what it is given, so passing the slot count takes 16 slots to 32.
void ValueSlots::grow() { reserve(qsizetype(keys_.empty() ? 8 : keys_.size())); }

int NumberRows::find(QStringView number) const {
  const QStringView t = number.trimmed();
  if (const auto v = digitsValue(t)) return values_.value(*v) - 1;
  const QString key = lookupKey(t.toString());
  const auto v = valueOfLookupKey(key);
  return v ? values_.value(*v) - 1 : texts_.value(key, -1);
}

int NumberRows::place(QStringView number, int row) {
  const QStringView t = number.trimmed();
  auto placed = [row](auto& hash, const auto& key) {
    // A stored row may be 0, like a fresh entry, so only the size tells whether the key is new.
    const qsizetype before = hash.size();
    int& slot = hash[key];
    if (hash.size() == before) return slot;
    slot = row;
    return -1;
  };
  auto placedValue = [this, row](quint64 key) {
    int& slot = values_[key];
    if (slot > 0) return slot - 1;
    slot = row + 1;
    return -1;
  };
  if (const auto v = digitsValue(t)) return placedValue(*v);
  const QString key = lookupKey(t.toString());
  // The text "#12" folds to the same key that "12" gets, so it must go by value too.
  const auto v = valueOfLookupKey(key);
  return v ? placedValue(*v) : placed(texts_, TextKey(key));
}

int NumberRows::placeUtf8(QByteArrayView number, int row) {
  // A short number of ASCII alone is widened on the stack; anything else is decoded.
  char16_t wide[32];
  if (number.size() <= qsizetype(std::size(wide))) {
    qsizetype n = 0;
    for (const char c : number) {
      if (static_cast<unsigned char>(c) >= 0x80) break;
      wide[n++] = char16_t(c);
    }
    if (n == number.size()) return place(QStringView(wide, n), row);
  }
  return place(QString::fromUtf8(number), row);
}

}  // namespace vemor
