#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "report_engine/report_rows.h"

namespace vemor {

// Places and sizes of a report are in twips (1440 to the inch, 20 to the point), from the
// top-left corner of the section that holds the object.

enum class PaperSize { A4, A5 };
enum class PaperOrientation { Portrait = 1, Landscape = 2 };

struct ReportFont {
  QString family = QStringLiteral("Arial");
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

enum class TextAlign { Left, Center, Right };

// How a number prints: "," decimal and "." thousands separator (the Turkish locale).
struct NumberFormat {
  int decimals = 0;        // digits after the comma; -1 prints the value as it is
  bool thousands = false;  // group the thousands with "."
};
QString formatNumber(double value, const NumberFormat& format);
// A value as a field prints it: texts as stored, numbers by the format, dates as dd.MM.yyyy,
// no value as an empty text.
QString formatValue(const QVariant& value, const NumberFormat& format);

class ReportEval;
using ValueFn = std::function<QVariant(const ReportEval&)>;
using ConditionFn = std::function<bool(const ReportEval&)>;

enum class SpecialField { RecordNumber, PageNumber, PageCount, PageNofM, PrintDate };

// A bar of a chart: a label and the value read where the chart is formatted.
struct ChartBar {
  QString label;
  ValueFn value;
};

// A bar chart: fixed bars, or one bar per group of a level (label from the group's key,
// value from a summary formula of that level).
struct ChartDesign {
  QString title;
  QList<ChartBar> bars;
  int perGroupLevel = -1;
  QString groupValueFormula;
  std::function<QString(const QVariant& key)> groupLabel;  // default: the key as text
  bool highestFirst = false;  // per-group bars by their value, highest first (else by group)
  QColor barColour = QColor(70, 110, 180);
};

struct ReportDefinition;

// A subreport: its own definition, its rows chosen for each main row by a key: the rows whose
// `subField` equals the main row's `mainField` (no link fields: all rows).
struct SubreportLink {
  std::shared_ptr<const ReportDefinition> definition;
  QString subField;
  QString mainField;
};

// One object of a section.
struct ReportObject {
  enum class Kind { Text, Field, Formula, Special, Line, Box, Picture, Chart, Subreport };
  Kind kind = Kind::Text;
  QString name;
  QRect rect;                  // a line runs from the top-left to the bottom-right corner
  ReportFont font;
  TextAlign align = TextAlign::Left;
  QColor colour = Qt::black;
  bool wordWrap = false;
  bool visible = true;         // a hidden object prints nothing (a hidden formula still counts)
  ConditionFn visibleWhen;     // a visibility condition, read each time the section is formatted

  QString text;                // Text: the designed text
  QString field;               // Field: the field, "Table.Field" for a linked table
  QString formula;             // Formula: the name of a formula of the definition
  SpecialField special = SpecialField::RecordNumber;
  NumberFormat format;

  int penWidth = 10;           // Line, Box
  QColor fill;                 // Box: invalid means no fill
  QImage picture;              // Picture: the designed image
  ChartDesign chart;
  SubreportLink subreport;
};

// Shorthands that read as a definition.
ReportObject textObject(const QString& name, const QString& text, QRect rect, ReportFont font = {},
                        TextAlign align = TextAlign::Left);
ReportObject fieldObject(const QString& field, QRect rect, NumberFormat format = {},
                         ReportFont font = {}, TextAlign align = TextAlign::Left);
ReportObject formulaObject(const QString& formula, QRect rect, NumberFormat format = {},
                           ReportFont font = {}, TextAlign align = TextAlign::Left);
ReportObject specialObject(SpecialField special, QRect rect, ReportFont font = {},
                           TextAlign align = TextAlign::Left);
ReportObject lineObject(const QString& name, QRect rect, int penWidth = 10);
ReportObject boxObject(const QString& name, QRect rect, int penWidth = 10, QColor fill = {});
ReportObject pictureObject(const QString& name, QRect rect, const QImage& picture = {});
ReportObject chartObject(const QString& name, QRect rect, ChartDesign chart);
ReportObject subreportObject(const QString& name, QRect rect, SubreportLink subreport);

class SectionFormat;
using SectionHandler = std::function<void(SectionFormat&)>;

struct ReportSection {
  QString name;
  int height = 0;
  bool visible = true;
  bool newPageBefore = false;  // not at the top of a page
  bool newPageAfter = false;   // only when something follows
  QList<ReportObject> objects;
  SectionHandler onFormat;     // runs each time the section is formatted

  ReportSection& add(ReportObject o) {
    objects.append(std::move(o));
    return *this;
  }
};

// A group level: rows with the same key print between its header and footer.
struct ReportGroup {
  QString field;      // the key field, or
  ValueFn key;        // a key made from the row
  bool ascending = false;  // sort the groups by key; otherwise they keep the order rows come in
  bool newPageAfter = false;
  ReportSection header;
  ReportSection footer;
};

// A value of the report: a callable (conditionals and arithmetic), or a summary of a field or
// value over the report or the current group, or a running count/sum in print order.
struct ReportFormula {
  enum class Kind { Value, Sum, Count, Average, Minimum, Maximum, RunningCount, RunningSum };
  QString name;
  Kind kind = Kind::Value;
  ValueFn value;        // Value: the formula; summaries: the value per row (or `field`)
  QString field;        // summaries: the field summarised
  int groupLevel = -1;  // -1: the whole report; 0..2: the current group of that level
  // Summaries: over every row of the report whose value of this field equals the row's own,
  // wherever those rows stand in the print order (a group the sort order scatters).
  QString perKey;
};

ReportFormula valueFormula(const QString& name, ValueFn fn);
ReportFormula summaryFormula(const QString& name, ReportFormula::Kind kind, const QString& field,
                             int groupLevel = -1);
ReportFormula keyedSummaryFormula(const QString& name, ReportFormula::Kind kind, const QString& field,
                                  const QString& keyField);

// A value the user is asked for when the report is shown.
struct ReportParameter {
  QString name;
  QString prompt;
  QString defaultValue;
  // An answer the report cannot take: the message that says so (empty: taken); the user is
  // asked again.
  std::function<QString(const QString& answer)> check;
};

// A second table looked up by key: the row whose `keyField` equals the main row's `mainField`
// (no key fields: its first row). Its fields are reached as "name.Field".
struct TableLink {
  QString name;
  QString keyField;
  QString mainField;
  // How the two keys compare (empty: trimmed, without regard to case).
  std::function<QString(const QVariant&)> key;
};

enum class ColumnOrder { AcrossThenDown, DownThenAcross };

struct ReportDefinition {
  QString name;
  // The text object that prints the report's heading (the exam's title), for the name of the
  // document it makes; empty: none.
  QString heading;
  PaperSize paper = PaperSize::A4;
  PaperOrientation orientation = PaperOrientation::Portrait;
  int marginLeft = 567, marginTop = 567, marginRight = 567, marginBottom = 567;  // 1 cm

  ReportSection reportHeader, pageHeader, pageUnderlay, detail, pageFooter, reportFooter;
  QList<ReportGroup> groups;  // outermost first, at most three

  // Detail rows in several columns, each `columnWidth` wide, `columnGap` apart.
  int detailColumns = 1;
  int columnWidth = 0;
  int columnGap = 0;
  ColumnOrder columnOrder = ColumnOrder::AcrossThenDown;

  QList<ReportFormula> formulas;
  QList<ReportParameter> parameters;
  QList<TableLink> links;
  RowFilter selection;
};

// Page size in twips for the paper and orientation.
QSize paperSizeTwips(PaperSize paper, PaperOrientation orientation);

}  // namespace vemor
