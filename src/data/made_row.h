#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <vector>

#include "data/bulk_write.h"
#include "data/statement.h"

namespace vemor {

// The values of one row, bound ahead of its write on a thread that touches no database: the
// texts already in UTF-8, so the writing thread only hands them to its BulkRows. Bound into
// BulkRows it stores what binding the same values there directly stores. Reused row after
// row, it keeps its buffers.
class MadeRow {
 public:
  void clear() { used_ = 0; }
  void text(int field, QStringView v) {
    Value& x = next(field);
    if (utf8Of(v, x.utf8)) {
      x.kind = Kind::Utf8;
    } else {
      x.kind = Kind::Utf16;
      x.utf16 = v.toString();
    }
  }
  void single(int field, std::optional<double> v) { next(field, Kind::Single).number = v; }
  void real(int field, std::optional<double> v) { next(field, Kind::Real).number = v; }

  void bindInto(BulkRows& rows) const {
    for (size_t i = 0; i < used_; ++i) {
      const Value& x = values_[i];
      switch (x.kind) {
        case Kind::Utf8: rows.utf8(x.field, QByteArrayView(x.utf8.data(), qsizetype(x.utf8.size()))); break;
        case Kind::Utf16: rows.text(x.field, x.utf16); break;
        case Kind::Single: rows.single(x.field, x.number); break;
        case Kind::Real: rows.real(x.field, x.number); break;
      }
    }
  }

 private:
  enum class Kind : unsigned char { Utf8, Utf16, Single, Real };
  struct Value {
    int field = 0;
    Kind kind = Kind::Utf8;
    std::optional<double> number;
    std::string utf8;
    QString utf16;
  };
  Value& next(int field, Kind kind = Kind::Utf8) {
    if (used_ == values_.size()) values_.emplace_back();
    Value& x = values_[used_++];
    x.field = field;
    x.kind = kind;
    return x;
  }

  std::vector<Value> values_;
  size_t used_ = 0;
};

}  // namespace vemor
