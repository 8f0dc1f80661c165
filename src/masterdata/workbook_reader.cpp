#include "masterdata/workbook_reader.h"

#include <freexl.h>
#include <zip.h>

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace vemor {

class WorkbookSheetBuilder {
 public:
  static void set(WorkbookSheet& s, int row, int column, WorkbookCell cell) {
    if (row < 0 || column < 0 || cell.kind == WorkbookCell::Kind::Empty) return;
    while (s.rows_.size() <= row) s.rows_.append(QList<WorkbookCell>());
    QList<WorkbookCell>& r = s.rows_[row];
    while (r.size() <= column) r.append(WorkbookCell());
    r[column] = std::move(cell);
  }
  static void ensureRows(WorkbookSheet& s, int rows) {
    while (s.rows_.size() < rows) s.rows_.append(QList<WorkbookCell>());
  }
};

namespace {

WorkbookCell numberCell(double v) {
  WorkbookCell c;
  c.kind = WorkbookCell::Kind::Number;
  c.number = v;
  return c;
}

WorkbookCell textCell(const QString& t) {
  WorkbookCell c;
  c.kind = WorkbookCell::Kind::Text;
  c.text = t;
  return c;
}

const QString kNotWorkbook = QStringLiteral("Dosya bir Excel çalışma kitabı değil.");

// --- .xls through FreeXL ---

std::optional<WorkbookSheet> readXls(const QString& path, QString* error) {
  const void* handle = nullptr;
  const QByteArray name = QFile::encodeName(path);
  if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    if (error) *error = QStringLiteral("Excel dosyası okunamadı.");
    return std::nullopt;
  }
  struct Closer {
    const void* h;
    ~Closer() { freexl_close(h); }
  } closer{handle};
  unsigned int sheets = 0;
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
    if (error) *error = QStringLiteral("Çalışma kitabının ilk sayfası okunamadı.");
    return std::nullopt;
  }
  WorkbookSheet sheet;
  WorkbookSheetBuilder::ensureRows(sheet, int(rows));
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
      switch (v.type) {
        case FREEXL_CELL_INT: WorkbookSheetBuilder::set(sheet, int(r), c, numberCell(v.value.int_value)); break;
        case FREEXL_CELL_DOUBLE:
          WorkbookSheetBuilder::set(sheet, int(r), c, numberCell(v.value.double_value));
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          WorkbookSheetBuilder::set(sheet, int(r), c, textCell(QString::fromUtf8(v.value.text_value)));
          break;
        default: break;
      }
    }
  return sheet;
}

// --- .xlsx through libzip and QXmlStreamReader ---

std::optional<QByteArray> zipEntry(zip_t* z, const QString& name) {
  const QByteArray n = name.toUtf8();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(z, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  zip_file_t* f = zip_fopen(z, n.constData(), 0);
  if (!f) return std::nullopt;
  QByteArray data(qsizetype(st.size), Qt::Uninitialized);
  const zip_int64_t got = zip_fread(f, data.data(), st.size);
  zip_fclose(f);
  if (got != zip_int64_t(st.size)) return std::nullopt;
  return data;
}

// "B12" -> column 1 (0-based); -1 when the reference holds no letters.
int columnOf(QStringView ref) {
  int col = 0;
  qsizetype i = 0;
  for (; i < ref.size() && ref[i].isLetter(); ++i) col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
  return i == 0 ? -1 : col - 1;
}

int rowOf(QStringView ref) {
  qsizetype i = 0;
  while (i < ref.size() && ref[i].isLetter()) ++i;
  bool ok = false;
  const int r = ref.mid(i).toInt(&ok);
  return ok ? r - 1 : -1;
}

// The text of the <t> elements inside the current element (rich text runs joined; phonetic
// runs left out).
QString innerText(QXmlStreamReader& x) {
  QString out;
  int depth = 1;
  bool inPhonetic = false;
  while (!x.atEnd() && depth > 0) {
    x.readNext();
    if (x.isStartElement()) {
      ++depth;
      if (x.name() == QLatin1String("rPh")) inPhonetic = true;
      if (x.name() == QLatin1String("t") && !inPhonetic) {
        out += x.readElementText();
        --depth;
      }
    } else if (x.isEndElement()) {
      --depth;
      if (x.name() == QLatin1String("rPh")) inPhonetic = false;
    }
  }
  return out;
}

std::optional<WorkbookSheet> readXlsx(const QString& path, QString* error) {
  int zerr = 0;
  const QByteArray name = QFile::encodeName(path);
  zip_t* z = zip_open(name.constData(), ZIP_RDONLY, &zerr);
  if (!z) {
    if (error) *error = QStringLiteral("Excel dosyası açılamadı.");
    return std::nullopt;
  }
  struct Closer {
    zip_t* z;
    ~Closer() { zip_discard(z); }
  } closer{z};
  auto fail = [&](const QString& why) -> std::optional<WorkbookSheet> {
    if (error) *error = why;
    return std::nullopt;
  };

  // The first sheet of the workbook and the part it lives in.
  const auto workbook = zipEntry(z, QStringLiteral("xl/workbook.xml"));
  if (!workbook) return fail(kNotWorkbook);
  QString sheetRel;
  {
    QXmlStreamReader x(*workbook);
    while (!x.atEnd() && sheetRel.isEmpty()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("sheet"))
        for (const QXmlStreamAttribute& a : x.attributes())
          if (a.name() == QLatin1String("id")) sheetRel = a.value().toString();
    }
  }
  QString sheetPath;
  if (const auto rels = zipEntry(z, QStringLiteral("xl/_rels/workbook.xml.rels"))) {
    QXmlStreamReader x(*rels);
    while (!x.atEnd() && sheetPath.isEmpty()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
          x.attributes().value(QLatin1String("Id")) == sheetRel) {
        const QString target = x.attributes().value(QLatin1String("Target")).toString();
        sheetPath = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      }
    }
  }
  if (sheetPath.isEmpty()) return fail(QStringLiteral("Çalışma kitabının ilk sayfası bulunamadı."));

  QList<QString> shared;
  if (const auto strings = zipEntry(z, QStringLiteral("xl/sharedStrings.xml"))) {
    QXmlStreamReader x(*strings);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("si")) shared << innerText(x);
    }
    if (x.hasError()) return fail(kNotWorkbook);
  }

  const auto sheetXml = zipEntry(z, sheetPath);
  if (!sheetXml) return fail(QStringLiteral("Çalışma kitabının ilk sayfası okunamadı."));
  WorkbookSheet sheet;
  QXmlStreamReader x(*sheetXml);
  int row = -1, nextColumn = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == QLatin1String("row")) {
      bool ok = false;
      const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
      row = ok ? r - 1 : row + 1;
      nextColumn = 0;
      WorkbookSheetBuilder::ensureRows(sheet, row + 1);
    } else if (x.name() == QLatin1String("c")) {
      const QString ref = x.attributes().value(QLatin1String("r")).toString();
      const QString type = x.attributes().value(QLatin1String("t")).toString();
      int col = ref.isEmpty() ? nextColumn : columnOf(ref);
      const int r = ref.isEmpty() || rowOf(ref) < 0 ? row : rowOf(ref);
      nextColumn = col + 1;
      QString value;
      bool inlineText = false;
      while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("c")) break;
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("v")) value = x.readElementText();
        else if (x.name() == QLatin1String("is")) {
          value = innerText(x);
          inlineText = true;
        }
      }
      if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value.toInt(&ok);
        if (ok && i >= 0 && i < shared.size()) WorkbookSheetBuilder::set(sheet, r, col, textCell(shared[i]));
      } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                 type == QLatin1String("e") || inlineText) {
        WorkbookSheetBuilder::set(sheet, r, col, textCell(value));
      } else if (!value.isEmpty()) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        WorkbookSheetBuilder::set(sheet, r, col, ok ? numberCell(d) : textCell(value));
      }
    }
  }
  if (x.hasError()) return fail(kNotWorkbook);
  return sheet;
}

}  // namespace

QString WorkbookCell::asText() const {
  switch (kind) {
    case Kind::Empty: return {};
    case Kind::Text: return text;
    case Kind::Number:
      if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
      return QString::number(number, 'g', 15);
  }
  return {};
}

const WorkbookCell& WorkbookSheet::cell(int row, int column) const {
  static const WorkbookCell empty;
  if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size()) return empty;
  return rows_[row][column];
}

std::optional<WorkbookSheet> WorkbookSheet::read(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Dosya açılamadı.");
    return std::nullopt;
  }
  const QByteArray head = f.read(8);
  f.close();
  static const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (head == ole2) return readXls(path, error);
  if (head.startsWith("PK\x03\x04")) return readXlsx(path, error);
  if (error) *error = kNotWorkbook;
  return std::nullopt;
}

}  // namespace vemor
