/*
 * Turns stored databases and laid-out report pages into lines of text that can be compared one by
 * one. Small helpers give types, strings, numbers and colours one fixed spelling; the database
 * dump and the page dump build their lines from them. Sources of chance order are removed by
 * sorting files, tables and indexes and by reading rows by rowid. Masking is a separate step: the
 * dumps do not call it, so the caller registers its folders first and then passes text through it.
 */
#include "snapshot_text.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "base/turkish.h"
#include "data/database.h"
#include "data/layout.h"

namespace vemor::snapshot {

namespace {

QString typeName(FieldType t) {
  switch (t) {
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Boolean: return QStringLiteral("Boolean");
  }
  // Reached only by a value outside the listed ones; the dump then shows a question mark instead
  // of stopping.
  return QStringLiteral("?");
}

QString quoted(const QString& s) {
  QString out = s;
  // The backslash must go first. Done later, it would double the backslashes the other
  // replacements add, and a line break would come out as two backslashes and an n. With line
  // breaks escaped, a value cannot spread over several dump lines.
  out.replace(u'\\', QStringLiteral("\\\\"));
  out.replace(u'"', QStringLiteral("\\\""));
  out.replace(u'\r', QStringLiteral("\\r"));
  out.replace(u'\n', QStringLiteral("\\n"));
  out.replace(u'\t', QStringLiteral("\\t"));
  out.replace(QChar(0), QStringLiteral("\\0"));
  return u'"' + out + u'"';
}

QString realText(double d) {
  // 17 significant digits tell any two different doubles apart, so 0.1 prints as
  // 0.10000000000000001r. The closing r keeps a real 12 (12r) apart from an integer 12.
  QString s = QString::number(d, 'g', 17);
  return s + u'r';
}

// The snapshot test's summary counts placed items by these words at the start of a line, so a
// renamed or added kind must be changed there too.
QString kindName(PlacedItem::Kind k) {
  switch (k) {
    case PlacedItem::Kind::Text: return QStringLiteral("Text");
    case PlacedItem::Kind::Line: return QStringLiteral("Line");
    case PlacedItem::Kind::Box: return QStringLiteral("Box");
    case PlacedItem::Kind::Picture: return QStringLiteral("Picture");
    case PlacedItem::Kind::Chart: return QStringLiteral("Chart");
  }
  return QStringLiteral("?");
}

QString alignName(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return QStringLiteral("left");
    case TextAlign::Right: return QStringLiteral("right");
    case TextAlign::Center: return QStringLiteral("center");
  }
  return QStringLiteral("?");
}

// An invalid colour is named apart, because its hex name would read as black.
QString colourText(const QColor& c) {
  return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("none");
}

}  // namespace

// The folder should exist by now: the canonical path of a missing one is empty and is left out.
// Equal spellings may be listed twice, which does no harm, as the second finds nothing left to
// replace.
void Masks::addFolder(const QString& path, const QString& marker) {
  // The longer spelling first, so that a canonical path is not half replaced.
  for (const QString& p : {QFileInfo(path).canonicalFilePath(), QDir::toNativeSeparators(path), path})
    if (!p.isEmpty()) replacements_.append({p, marker});
  // Sorts the whole list, not just the new entries, so a folder inside another is replaced before
  // its parent whichever was added first: /tmp/a/b goes before /tmp/a.
  std::stable_sort(replacements_.begin(), replacements_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

QString Masks::apply(QString text) const {
  for (const auto& [from, to] : replacements_) text.replace(from, to);
  const QDate today = QDate::currentDate();
  // The padded form comes before the short one. On 5 November 2024 the short 5.11.2024 is also the
  // tail of 05.11.2024, and replacing it first would leave a stray 0.
  for (const QString& d : {turkishDateText(QVariant(today)), today.toString(QStringLiteral("dd.MM.yyyy")),
                           today.toString(QStringLiteral("d.M.yyyy")), today.toString(Qt::ISODate),
                           today.toString(QStringLiteral("dd/MM/yyyy"))})
    if (!d.isEmpty()) text.replace(d, QStringLiteral("<BUGÜN>"));
  return text;
}

QString valueText(const QVariant& v) {
  // Tested before the type, since a null can still carry a type and would print as 0 or as an
  // empty string.
  if (v.isNull()) return QStringLiteral("<null>");
  switch (v.typeId()) {
    case QMetaType::QString: return quoted(v.toString());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Bool: return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return realText(v.toDouble());
    case QMetaType::QByteArray: return QStringLiteral("x'") + QString::fromLatin1(v.toByteArray().toHex()) + u'\'';
    // Other types carry their type name in front, so a date and a string with the same characters
    // stay different.
    default: return QStringLiteral("%1:").arg(QString::fromLatin1(v.typeName())) + quoted(v.toString());
  }
}

QStringList dumpDatabases(const QString& folder) {
  QStringList out;
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    auto db = Database::open(QDir(folder).filePath(file));
    // Failures become lines of the dump and the loop goes on, so one bad file or table shows up in
    // the comparison without hiding the rest.
    if (!db) {
      out << QStringLiteral("== %1: does not open").arg(file);
      continue;
    }
    QStringList tables = db->tableNames();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& table : tables) {
      out << QStringLiteral("== %1 / %2").arg(file, table);
      const auto layout = db->layout(table);
      if (!layout) {
        out << QStringLiteral("   (no layout)");
        continue;
      }
      for (const Field& f : layout->fields)
        out << QStringLiteral("field %1 %2 %3%4")
                   .arg(f.name, typeName(f.type))
                   .arg(f.size)
                   .arg(f.allowZeroLength ? QStringLiteral(" zero-length") : QString());
      // Indexes by name: the order they were made in is no stored value.
      QList<Index> indexes = layout->indexes;
      std::sort(indexes.begin(), indexes.end(), [](const Index& a, const Index& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
      });
      for (const Index& ix : indexes) {
        QStringList fields;
        // value(i) gives false past the end of the list, so a field with no direction stored
        // counts as ascending.
        for (int i = 0; i < ix.fields.size(); ++i)
          fields << ix.fields[i] + (ix.descending.value(i) ? QStringLiteral(" desc") : QString());
        out << QStringLiteral("index %1%2 (%3)")
                   .arg(ix.name, ix.unique ? QStringLiteral(" unique") : QString(), fields.join(QStringLiteral(", ")));
      }
      QString error;
      // Without ORDER BY, SQLite promises no row order and two equal tables could dump
      // differently.
      auto q = db->exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdent(table)), {}, &error);
      if (!q) {
        out << QStringLiteral("   (rows do not read: %1)").arg(error);
        continue;
      }
      int n = 0;
      while (q->next()) {
        QStringList values;
        const int columns = q->record().count();
        for (int i = 0; i < columns; ++i) values << valueText(q->value(i));
        // The values are joined on after arg has run, so a %1 inside stored text stays as it is.
        out << QStringLiteral("row %1: ").arg(++n) + values.join(u'|');
      }
      // Closes each table that could be read; an empty one gives "rows 0".
      out << QStringLiteral("rows %1").arg(n);
    }
  }
  return out;
}

QStringList dumpPages(const ReportPages& pages) {
  QStringList out;
  out << QStringLiteral("report %1 page %2x%3 paper %4 orientation %5 pages %6 records %7")
             .arg(pages.name)
             .arg(pages.pageSize.width())
             .arg(pages.pageSize.height())
             .arg(int(pages.paper))
             .arg(int(pages.orientation))
             .arg(pages.count())
             .arg(pages.recordCount);
  for (int p = 0; p < pages.count(); ++p) {
    out << QStringLiteral("-- page %1").arg(p + 1);
    for (const PlacedItem& it : pages.pages[p].items) {
      const QRect& r = it.rect;
      QString line = QStringLiteral("%1 %2.%3 row %4 rect %5,%6 %7x%8")
                         .arg(kindName(it.kind), it.section, it.name)
                         .arg(it.row)
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
      // The item's own text is filled in last, because a later arg would take a %1 inside it for a
      // placeholder. The pixel size reads -1 for a font set in points.
      if (it.kind == PlacedItem::Kind::Text)
        line += QStringLiteral(" font \"%1\" %2 %3%4%5 %6%7 colour %8 text %9")
                    .arg(it.font.family())
                    .arg(it.font.pixelSize())
                    .arg(it.font.bold() ? QStringLiteral("bold") : QStringLiteral("plain"))
                    .arg(it.font.italic() ? QStringLiteral(" italic") : QString())
                    .arg(it.font.underline() ? QStringLiteral(" underline") : QString())
                    .arg(alignName(it.align))
                    .arg(it.wordWrap ? QStringLiteral(" wrap") : QString())
                    .arg(colourText(it.colour))
                    .arg(quoted(it.text));
      else
        line += QStringLiteral(" colour %1 fill %2 pen %3").arg(colourText(it.colour), colourText(it.fill)).arg(it.penWidth);
      if (it.kind == PlacedItem::Kind::Picture)
        line += QStringLiteral(" picture %1x%2").arg(it.picture.width()).arg(it.picture.height());
      // Depends on the chart being present, not on the item's kind. One arg call fills all four
      // places, so a percent sign in a title or label is not filled in by mistake.
      if (it.chart) {
        QStringList values;
        for (double v : it.chart->values) values << QString::number(v, 'g', 17);
        line += QStringLiteral(" chart %1 [%2] [%3] %4")
                    .arg(quoted(it.chart->title), it.chart->labels.join(u','), values.join(u','), colourText(it.chart->colour));
      }
      out << line;
    }
  }
  return out;
}

}  // namespace vemor::snapshot
