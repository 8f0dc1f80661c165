#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "report_engine/report_definition.h"
#include "report_engine/report_pages.h"
#include "report_engine/report_rows.h"

namespace vemor {

namespace report_detail {
struct Run;
}

// What formulas, conditions and section handlers read of the row being formatted.
class ReportEval {
 public:
  ReportEval(const report_detail::Run* run, int position) : run_(run), pos_(position) {}

  QVariant value(const QString& field) const;  // "Table.Field" reaches a linked table
  double number(const QString& field) const;   // no value gives 0
  QString text(const QString& field) const;    // no value gives ""
  QVariant formula(const QString& name) const;
  QString parameter(const QString& name) const;
  QVariant groupKey(int level) const;
  int recordNumber() const;  // 1, 2, 3 ... in print order, across pages
  int pageNumber() const;
  // The text of a text object as the report holds it: what SetText put there, else the design.
  QString reportText(const QString& object) const;
  bool hasRow() const { return pos_ >= 0; }

 private:
  const report_detail::Run* run_;
  int pos_;
};

// An object as the section is being formatted; a handler may change any of it.
struct ObjectState {
  const ReportObject* design = nullptr;
  QString name;
  QRect rect;
  QString text;
  QVariant value;
  ReportFont font;
  QColor colour;
  bool visible = true;
  QImage picture;
};

// Handed to a section handler each time its section is formatted.
class SectionFormat {
 public:
  SectionFormat(const ReportEval& eval, const QString& section, int height, QList<ObjectState>* objects)
      : eval_(eval), section_(section), height_(height), objects_(objects) {}

  const ReportEval& eval() const { return eval_; }
  const QString& section() const { return section_; }
  int height() const { return height_; }
  void setHeight(int twips) { height_ = qMax(0, twips); }
  void hideSection() { hidden_ = true; }
  bool sectionHidden() const { return hidden_; }
  // A new page after this printing of the section (only when something follows).
  void setNewPageAfter() { newPageAfter_ = true; }
  bool newPageAfter() const { return newPageAfter_; }

  ObjectState* object(const QString& name);  // nullptr when the section has none of that name
  void setText(const QString& name, const QString& text);
  void hide(const QString& name);
  void show(const QString& name);
  void move(const QString& name, int left, int top);
  void setPicture(const QString& name, const QImage& picture);
  QString text(const QString& name) const;  // this section's object, as formatted so far
  QList<ObjectState>& objects() { return *objects_; }  // every object of the section

 private:
  const ReportEval& eval_;
  QString section_;
  int height_;
  bool hidden_ = false;
  bool newPageAfter_ = false;
  QList<ObjectState>* objects_;
};

// The rows of a subreport or of a linked table, bound at run time.
struct ReportData {
  RowSet rows;
  QHash<QString, RowSet> tables;  // by link name
};

// One report: a definition bound to its rows, with its texts and parameter values.
class Report {
 public:
  explicit Report(std::shared_ptr<const ReportDefinition> definition);

  const ReportDefinition& definition() const { return *definition_; }
  std::shared_ptr<const ReportDefinition> definitionPtr() const { return definition_; }

  void setRows(RowSet rows) { data_.rows = std::move(rows); }
  void setTable(const QString& link, RowSet rows) { data_.tables.insert(link, std::move(rows)); }
  void setSubreportRows(const QString& object, RowSet rows);
  void setSubreportTable(const QString& object, const QString& link, RowSet rows);
  // Forgets every bound row; the next layout reads what is bound anew.
  void discardSavedData();

  const ReportData& data() const { return data_; }
  const ReportData* subreportData(const QString& object) const;

  // Replaces the text of the text object of that name, wherever it stands.
  void setText(const QString& object, const QString& text) { texts_.insert(object, text); }
  bool hasText(const QString& object) const { return texts_.contains(object); }
  QString text(const QString& object) const { return texts_.value(object); }

  void setSelection(const RowFilter& filter) { selection_ = filter; }
  const RowFilter& selection() const { return selection_; }

  void setParameter(const QString& name, const QString& value) { parameters_.insert(name, value); }
  QString parameter(const QString& name) const;  // the default until it is given
  // Asks for every parameter with its prompt and default; false when the user cancels. An
  // answer its check refuses is told to `refuse` and asked for again.
  using ParameterAsker = std::function<bool(const ReportParameter&, QString* answer)>;
  bool askParameters(const ParameterAsker& ask, const std::function<void(const QString&)>& refuse = {});

  // Lays the report out into pages; a missing table or field prints as empty.
  ReportPages layout() const;

 private:
  std::shared_ptr<const ReportDefinition> definition_;
  ReportData data_;
  QHash<QString, std::shared_ptr<ReportData>> subreports_;
  QHash<QString, QString> texts_;
  QHash<QString, QString> parameters_;
  RowFilter selection_;
};

}  // namespace vemor
