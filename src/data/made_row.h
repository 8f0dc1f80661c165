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
// row, it keeps its buffers. The values lie packed, the texts of a row in one buffer: the
// writing thread reads what another core wrote, and every line it reads is a miss.
class MadeRow {
 public:
  void clear() {
    values_.clear();
    utf8_.clear();
    utf16_.clear();
  }
  void text(int field, QStringView v) {
    const size_t at = utf8_.size();
    utf8_.resize(at + size_t(v.size()) * 3);
    if (const char* end = utf8Into(v, utf8_.data() + at)) {
      const size_t size = size_t(end - utf8_.data()) - at;
      utf8_.resize(at + size);
      values_.push_back({field, Kind::Utf8, {.span = {quint32(at), quint32(size)}}});
    } else {
      utf8_.resize(at);
      values_.push_back({field, Kind::Utf16, {.span = {quint32(utf16_.size()), 0}}});
      utf16_.push_back(v.toString());
    }
  }
  void single(int field, std::optional<double> v) { number(field, Kind::Single, v); }
  void real(int field, std::optional<double> v) { number(field, Kind::Real, v); }

  // Asks for the row's lines ahead of its binding, while the row before is written. Inlined:
  // a call of a function that only prefetches is dropped as doing nothing.
  [[gnu::always_inline]] void prefetch() const {
    const char* const values = reinterpret_cast<const char*>(values_.data());
    for (size_t at = 0; at < values_.size() * sizeof(Value); at += 64) __builtin_prefetch(values + at);
    for (size_t at = 0; at < utf8_.size(); at += 64) __builtin_prefetch(utf8_.data() + at);
  }

  void bindInto(BulkRows& rows) const {
    for (const Value& x : values_) {
      switch (x.kind) {
        case Kind::Utf8:
          rows.utf8(x.field, QByteArrayView(utf8_.data() + x.at.span.from, qsizetype(x.at.span.size)));
          break;
        case Kind::Utf16: rows.text(x.field, utf16_[x.at.span.from]); break;
        case Kind::Single: rows.single(x.field, x.at.number); break;
        case Kind::Real: rows.real(x.field, x.at.number); break;
        case Kind::None: rows.null(x.field); break;
      }
    }
  }

 private:
  enum class Kind : unsigned char { Utf8, Utf16, Single, Real, None };
  struct Span {
    quint32 from, size;  // in utf8_, or the text's place in utf16_
  };
  struct Value {
    int field;
    Kind kind;
    union {
      double number;
      Span span;
    } at;
  };
  void number(int field, Kind kind, std::optional<double> v) {
    if (v) values_.push_back({field, kind, {.number = *v}});
    else values_.push_back({field, Kind::None, {.number = 0}});
  }

  std::vector<Value> values_;
  std::string utf8_;
  std::vector<QString> utf16_;  // texts SQLite converts itself
};

}  // namespace vemor
