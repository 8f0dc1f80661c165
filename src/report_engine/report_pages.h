#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct ChartData {
  QString title;
  QStringList labels;
  QVector<double> values;
  QColor colour;
};

// One thing printed on a page, at its place on the page in twips.
struct PlacedItem {
  enum class Kind { Text, Line, Box, Picture, Chart };
  Kind kind = Kind::Text;
  QRect rect;
  QString text;
  QFont font;       // pixel size in twips
  TextAlign align = TextAlign::Left;
  bool wordWrap = false;
  QColor colour = Qt::black;
  QColor fill;
  int penWidth = 10;
  QImage picture;
  std::shared_ptr<const ChartData> chart;
  QString name;     // the object it came from
  QString section;  // and its section
  int row = -1;     // the row it was formatted for, in print order (-1: none)

  // What fitting the text found, so that painting every page does not measure it again;
  // it counts only while text, box, font and wrapping are still the ones measured.
  struct FitMeasure {
    bool known = false;
    bool fits = false;
    QString text;
    QRect rect;
    QFont font;
    bool wordWrap = false;
  } measured;
};

struct ReportPage {
  QList<PlacedItem> items;  // in drawing order
};

// A report laid out: what preview, printer and PDF draw, the same pages.
struct ReportPages {
  QString name;
  QString title;  // the document's Turkish name, for a PDF's title and a print job
  QSize pageSize;  // twips
  PaperSize paper = PaperSize::A4;
  PaperOrientation orientation = PaperOrientation::Portrait;
  QList<ReportPage> pages;
  int recordCount = 0;

  int count() const { return pages.size(); }
  // Items of a page named so (texts of object `name`), in drawing order.
  QList<const PlacedItem*> find(int page, const QString& name) const;
  QStringList texts(int page, const QString& name) const;
  QStringList allTexts(const QString& name) const;  // over every page
};

}  // namespace vemor
