#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace vemor {

// Sheets held in memory as a layout dialog or a type's cutting leaves them: the values of a
// few hundred sheets one after another in one text, so that a hundred thousand sheets are a
// few hundred allocations rather than a million, and nothing is copied to be read.
class HeldSheets {
  struct Batch {
    QString text;
    std::vector<int> ends;  // where each value ends in `text`
    int first = 0;          // the batch's first sheet
  };

 public:
  // One sheet's values, valid while the sheets are.
  class Sheet {
   public:
    QStringView value(int field) const {
      const size_t at = size_t(index_) * size_t(width_) + size_t(field);
      const int from = at == 0 ? 0 : batch_->ends[at - 1];
      return QStringView(batch_->text).mid(from, batch_->ends[at] - from);
    }
    QStringView operator[](int field) const { return value(field); }

   private:
    friend class HeldSheets;
    Sheet(const Batch* b, int index, int width) : batch_(b), index_(index), width_(width) {}
    const Batch* batch_;
    int index_, width_;
  };

  HeldSheets() = default;
  explicit HeldSheets(QStringList fields) : fields_(std::move(fields)) {}

  const QStringList& fields() const { return fields_; }
  int width() const { return int(fields_.size()); }
  int count() const { return count_; }
  bool isEmpty() const { return count_ == 0; }

  Sheet sheet(int i) const;
  QStringView value(int sheet, int field) const { return this->sheet(sheet).value(field); }

  // One more sheet, a value per field (anything a QStringView is made from).
  template <typename Values>
  void add(const Values& values) {
    Batch& b = room();
    for (int f = 0; f < width(); ++f) {
      b.text += QStringView(values[f]);
      b.ends.push_back(int(b.text.size()));
    }
    ++count_;
  }
  // The sheets of `later` (of the same fields) after these.
  void append(HeldSheets&& later);

 private:
  static constexpr int kSheetsPerBatch = 512;
  Batch& room();

  QStringList fields_;
  std::vector<Batch> batches_;
  int count_ = 0;
};

}  // namespace vemor
