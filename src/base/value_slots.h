#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "base/text_hash.h"

namespace vemor {

// A student or group number as lookups compare it: trimmed; by value when all digits
// ("00123" is "123"), otherwise folded the Turkish way ("a1" is "A1").
QString lookupKey(const QString& number);
// Text folded the Turkish way for comparing without regard to case (group names, codes).
QString foldKey(const QString& text);
// The value of a number of digits alone (leading zeros aside) that fits 18 digits: the key
// lookupKey gives such a number, "#" and its digits, stands for that value and no other.
std::optional<quint64> digitsValue(QStringView digits);
// The value a lookupKey stands for when it is "#" and the digits of such a number.
std::optional<quint64> valueOfLookupKey(const QString& key);

// A count or a place per 64-bit key in one open table: a run's hundred thousand student
// numbers are each found with one look into memory, where a QHash of them takes several.
class ValueSlots {
 public:
  void reserve(qsizetype keys);
  // The key's value; 0 when it has none yet.
  int value(quint64 key) const {
    if (keys_.empty()) return 0;
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return values_[i];
      if (keys_[i] == kEmpty) return 0;
    }
  }
  // The key's value, made 0 when it had none.
  int& operator[](quint64 key) {
    if (size_t(used_ + 1) * 2 > keys_.size()) grow();
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return values_[i];
      if (keys_[i] == kEmpty) {
        keys_[i] = key;
        ++used_;
        return values_[i];
      }
    }
  }

 private:
  // No number of 18 digits comes near it.
  static constexpr quint64 kEmpty = ~quint64(0);
  size_t home(quint64 key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return size_t(key) & mask_;
  }
  void grow();

  std::vector<quint64> keys_;
  std::vector<int> values_;
  size_t mask_ = 0;
  qsizetype used_ = 0;
};

// Rows of a table read once, found by student number as lookupKey compares numbers: those of
// digits alone by value, so that neither placing nor finding one makes a key text.
class NumberRows {
 public:
  void reserve(qsizetype rows) { values_.reserve(rows); }
  // The row placed under `number`, or -1.
  int find(QStringView number) const;
  // Places `row` under `number` when no row is there yet; the row that is there otherwise,
  // -1 when `row` was placed.
  int place(QStringView number, int row);
  // The same for a number as the database gives it back, in UTF-8.
  int placeUtf8(QByteArrayView number, int row);

 private:
  ValueSlots values_;  // the row + 1, by value
  TextHash<int> texts_;
};

}  // namespace vemor
