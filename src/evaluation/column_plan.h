#pragma once

// A results table declared once: each field with its type, its width and the value a scored
// row gives it. The layout, the INSERT field list and the binding all come from the plan, so
// a field inserted anywhere is still filled under its own name. Names become slots when the
// plan is built; a row is bound slot by slot, with no lookup by name.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "data/layout.h"
#include "data/bulk_write.h"
#include "evaluation/ranking.h"

namespace vemor {

template <class R>
class ColumnPlan {
 public:
  using Text = std::function<QString(const R&)>;
  // A text kept elsewhere while the row is bound (a sheet's value): bound without a copy.
  using View = std::function<QStringView(const R&)>;
  using Number = std::function<std::optional<double>(const R&)>;

  // A text field of `width` characters; without a value the field stays empty.
  ColumnPlan& text(const QString& name, int width, Text value = {}) {
    return add(textField(name, width), std::move(value), {});
  }
  ColumnPlan& textView(const QString& name, int width, View value) {
    add(textField(name, width), {}, {});
    columns_.back().view = std::move(value);
    slots_.push_back({int(bound_.size()), Kind::View, columns_.size() - 1});
    bound_ << name;
    return *this;
  }
  // A Single field: the value rounded to Single as it is stored.
  ColumnPlan& single(const QString& name, Number value = {}) {
    return add(singleField(name), {}, std::move(value));
  }
  // A Double field: the value as computed.
  ColumnPlan& real(const QString& name, Number value = {}) {
    return add(doubleField(name), {}, std::move(value));
  }
  // A Single field every row stores `value` in.
  ColumnPlan& constant(const QString& name, double value) {
    return single(name, [value](const R&) { return std::optional<double>(value); });
  }
  // A rank field where it stands, filled from the row's ranking (r.ranking, r.index): the
  // overall rank by `score`, a Single or Double field declared before it, or the rank within
  // the group in the order of the rank field `overall` declared before it. The ranking's
  // score slots are the ranked scores in the order first ranked, its rank slots the rank
  // fields in the order declared; a run makes its ranking and walks from them alone.
  ColumnPlan& rank(const QString& field, const QString& score) {
    int slot = int(foldedIndex(rankedScores_, score));
    if (slot < 0) {
      Number value = numberOf(score);
      if (!value) faults_ << QStringLiteral("%1 ranked by %2, no score before it").arg(field, score);
      slot = int(rankedScores_.size());
      rankedScores_ << score;
      rankedValues_.push_back(std::move(value));
    }
    return addRank(field, {slot, int(rankWalks_.size())});
  }
  ColumnPlan& groupRank(const QString& field, const QString& overall) {
    const qsizetype at = foldedIndex(rankFields_, overall);
    if (at < 0 || rankWalks_[at].follows >= 0) {
      faults_ << QStringLiteral("%1 ranked within %2, no overall rank before it").arg(field, overall);
      return addRank(field, {0, int(rankWalks_.size()), 0});
    }
    return addRank(field, {rankWalks_[at].score, int(rankWalks_.size()), int(at)});
  }
  int rankScores() const { return int(rankedScores_.size()); }
  int rankSlots() const { return int(rankWalks_.size()); }
  // A walk per rank field, in the order declared.
  const QList<RankWalk>& rankWalks() const { return rankWalks_; }
  // The ranked score fields, by the ranking's score slot.
  const QStringList& rankedScores() const { return rankedScores_; }
  // The row's ranked scores into the ranking at r.index, each as its own field reads it: a
  // rank follows what its score field stores, and no run names the scores it ranks.
  void rankScoresOf(const R& row, Ranking& ranking) const {
    for (size_t s = 0; s < rankedValues_.size(); ++s)
      ranking.setScore(row.index, int(s), rankedValues_[s] ? rankedValues_[s](row) : std::nullopt);
  }

  ColumnPlan& index(const QString& name, const QStringList& fields) {
    indexes_ << indexOn(name, fields);
    return *this;
  }

  TableLayout layout(const QString& table) const {
    TableLayout t{table, {}, indexes_};
    for (const Column& c : columns_) t.fields << c.field;
    return t;
  }
  // What is wrong with the declaration (a field named twice); empty for a sound plan.
  const QStringList& faults() const { return faults_; }
  // The plan as the program keeps it, made once. A fault is the program's and would go
  // unseen in every run (a rank by a misspelt score ranks every sheet in sheet order): the
  // program stops here, naming the plan and its faults.
  ColumnPlan sound(const QString& plan) && {
    if (!faults_.isEmpty())
      qFatal("ColumnPlan %s: %s", qPrintable(plan), qPrintable(faults_.join(QStringLiteral("; "))));
    return std::move(*this);
  }
  // The fields a row gives a value, in slot order.
  const QStringList& boundFields() const { return bound_; }
  // The value getter of a Single or Double field; empty for any other.
  Number numberOf(const QString& field) const {
    for (const Column& c : columns_)
      if (c.field.name.compare(field, Qt::CaseInsensitive) == 0) return c.number;
    return {};
  }

  // Binds every value of `row` into `sink` at slot + `first`: sink.text(i, QStringView),
  // sink.single(i, optional<double>), sink.real(i, optional<double>).
  template <class Sink>
  void bind(Sink& sink, const R& row, int first = 0) const {
    for (const Bound& b : slots_) {
      const int i = b.slot + first;
      const Column& c = columns_[b.column];
      switch (b.kind) {
        case Kind::Text: sink.text(i, QStringView(c.text(row))); break;
        case Kind::View: sink.text(i, c.view(row)); break;
        case Kind::Single: sink.single(i, c.number(row)); break;
        case Kind::Real:
          if constexpr (requires { sink.real(i, std::optional<double>()); }) sink.real(i, c.number(row));
          else Q_ASSERT_X(false, "ColumnPlan", "a Double field bound where only Single is taken");
          break;
      }
    }
  }

  // Rows of one table of a ResultsWrite, bound by this plan.
  class Rows {
   public:
    Rows(const ColumnPlan& plan, ResultsWrite& write, const QString& table,
         BulkRows::LongTexts longTexts = BulkRows::LongTexts::Dropped,
         const QStringList& moreFields = {})
        : plan_(plan), rows_(write, table, plan.boundFields() + moreFields, longTexts) {}
    bool ok() const { return rows_.ok(); }
    // Binds the row; the fields after the plan's (moreFields) are the caller's to set.
    void bind(const R& row) { plan_.bind(rows_, row); }
    BulkRows& rows() { return rows_; }
    bool add(const R& row) {
      bind(row);
      return rows_.add();
    }

   private:
    const ColumnPlan& plan_;
    BulkRows rows_;
  };

 private:
  enum class Kind { Text, View, Single, Real };
  struct Column {
    Field field;
    Text text;
    Number number;
    View view;
  };
  struct Bound {
    int slot;
    Kind kind;
    size_t column;
  };

  ColumnPlan& add(Field field, Text text, Number number) {
    for (const Column& c : columns_)
      if (c.field.name.compare(field.name, Qt::CaseInsensitive) == 0)
        faults_ << QStringLiteral("named twice: ") + field.name;
    const FieldType type = field.type;
    columns_.push_back({std::move(field), std::move(text), std::move(number), {}});
    const Column& c = columns_.back();
    if (!c.text && !c.number) return *this;
    const Kind kind = c.text ? Kind::Text : type == FieldType::Double ? Kind::Real : Kind::Single;
    slots_.push_back({int(bound_.size()), kind, columns_.size() - 1});
    bound_ << c.field.name;
    return *this;
  }

  static qsizetype foldedIndex(const QStringList& names, const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i)
      if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  ColumnPlan& addRank(const QString& field, RankWalk walk) {
    rankFields_ << field;
    rankWalks_ << walk;
    return single(field, [slot = walk.rank](const R& r) {
      return std::optional<double>(r.ranking.rank(r.index, slot));
    });
  }

  std::vector<Column> columns_;
  QStringList rankedScores_, rankFields_;
  std::vector<Number> rankedValues_;  // by score slot
  QList<RankWalk> rankWalks_;
  QList<Index> indexes_;
  QStringList bound_;
  std::vector<Bound> slots_;
  QStringList faults_;
};

}  // namespace vemor
