#include "masterdata/workbook_reader.h"

#include <freexl.h>
#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace vemor {

class WorkbookSheetBuilder {
 public:
  // Row and column within the sheet's bounds.
  static void set(WorkbookSheet& s, int row, int column, WorkbookCell cell) {
    if (row < 0 || column < 0 || cell.kind == WorkbookCell::Kind::Empty) return;
    s.cells_.insert(qint64(row) * WorkbookSheet::kMaxColumns + column, std::move(cell));
    ensureRows(s, row + 1);
  }
  static void ensureRows(WorkbookSheet& s, int rows) { s.rowCount_ = std::max(s.rowCount_, rows); }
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
const QString kBeyondSheet = QStringLiteral(
    "Çalışma kitabının ilk sayfası, bir sayfanın alabileceği 1.048.576 satırı veya 16.384 sütunu aşıyor.");

// --- .xls through FreeXL ---

// FreeXL converts the names of the compound file's directory entries with the length each entry
// states, never held to the 64 bytes of the name field: a larger length makes it read far past
// its own buffer. A directory with such an entry in use, or whose sectors cannot be followed, is
// refused before FreeXL is handed the file.
bool compoundDirectoryIsSound(QFile& file) {
  constexpr quint32 kEndOfChain = 0xFFFFFFFE;
  constexpr int kEntrySize = 128;
  constexpr int kNameField = 64;
  const QByteArray header = file.read(512);
  if (header.size() < 512) return false;
  auto u16 = [](const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
  auto u32 = [](const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
  const int shift = u16(header, 30);
  if (shift != 9 && shift != 12) return false;
  const qint64 sectorSize = qint64(1) << shift;
  // The header takes the place of sector -1.
  const qint64 sectors = file.size() / sectorSize - 1;
  const quint32 perSector = quint32(sectorSize / 4);
  auto readAt = [&](quint32 sector, qint64 offset, qint64 length) -> QByteArray {
    if (sector >= sectors || !file.seek((qint64(sector) + 1) * sectorSize + offset)) return {};
    return file.read(length);
  };
  // The sector after `sector` in its chain, through the allocation table; nullopt where the
  // table cannot be read.
  auto next = [&](quint32 sector) -> std::optional<quint32> {
    quint32 slot = sector / perSector;
    quint32 tableSector = 0;
    if (slot < 109) {
      tableSector = u32(header, 76 + 4 * slot);
    } else {
      slot -= 109;
      quint32 extension = u32(header, 68);
      for (qint64 hops = 0; slot >= perSector - 1; slot -= perSector - 1) {
        const QByteArray link = readAt(extension, sectorSize - 4, 4);
        if (link.size() != 4 || ++hops > sectors) return std::nullopt;
        extension = u32(link, 0);
      }
      const QByteArray entry = readAt(extension, 4 * qint64(slot), 4);
      if (entry.size() != 4) return std::nullopt;
      tableSector = u32(entry, 0);
    }
    const QByteArray entry = readAt(tableSector, 4 * qint64(sector % perSector), 4);
    if (entry.size() != 4) return std::nullopt;
    return u32(entry, 0);
  };
  quint32 sector = u32(header, 48);
  for (qint64 seen = 0; sector != kEndOfChain; ++seen) {
    if (seen >= sectors) return false;  // a chain longer than the file: a loop
    const QByteArray entries = readAt(sector, 0, sectorSize);
    if (entries.size() < kEntrySize) return false;
    for (qsizetype at = 0; at + kEntrySize <= entries.size(); at += kEntrySize)
      if (entries[at + 66] != 0 && u16(entries, at + 64) > kNameField) return false;
    const auto following = next(sector);
    if (!following) return false;
    sector = *following;
  }
  return true;
}

std::optional<WorkbookSheet> readXls(const QString& path, QString* error) {
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !compoundDirectoryIsSound(file)) {
      if (error) *error = QStringLiteral("Excel dosyasının iç dizini bozuk.");
      return std::nullopt;
    }
  }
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
  if (rows > unsigned(WorkbookSheet::kMaxRows) || columns > WorkbookSheet::kMaxColumns) {
    if (error) *error = kBeyondSheet;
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

// An entry read whole. The size its directory claims is only an upper bound, never allocated
// ahead: the buffer grows with what the entry really holds. nullopt when it cannot be read or
// ends before the size claimed.
std::optional<QByteArray> zipEntry(zip_t* z, const QString& name) {
  const QByteArray n = name.toUtf8();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(z, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  zip_file_t* f = zip_fopen(z, n.constData(), 0);
  if (!f) return std::nullopt;
  QByteArray data;
  char chunk[64 * 1024];
  zip_uint64_t left = st.size;
  while (left > 0) {
    const zip_int64_t got = zip_fread(f, chunk, std::min<zip_uint64_t>(left, sizeof chunk));
    if (got <= 0) break;
    data.append(chunk, qsizetype(got));
    left -= zip_uint64_t(got);
  }
  zip_fclose(f);
  if (left > 0) return std::nullopt;
  return data;
}

// A reference's column or row beyond the sheet's bounds.
constexpr int kBeyond = -2;

bool isColumnLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// "B12" -> column 1 (0-based); -1 when the reference holds no letters.
int columnOf(QStringView ref) {
  int col = 0;
  qsizetype i = 0;
  for (; i < ref.size() && isColumnLetter(ref[i]); ++i) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > WorkbookSheet::kMaxColumns) return kBeyond;
  }
  return i == 0 ? -1 : col - 1;
}

// A 1-based row number as a 0-based row; -1 when the text is no row number.
int rowOfNumber(QStringView digits) {
  if (digits.isEmpty()) return -1;
  int r = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9') return -1;
    r = r * 10 + (c.unicode() - '0');
    if (r > WorkbookSheet::kMaxRows) return kBeyond;
  }
  return r - 1;
}

int rowOf(QStringView ref) {
  qsizetype i = 0;
  while (i < ref.size() && isColumnLetter(ref[i])) ++i;
  return rowOfNumber(ref.mid(i));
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
      const int r = rowOfNumber(x.attributes().value(QLatin1String("r")));
      if (r == kBeyond) return fail(kBeyondSheet);
      row = r >= 0 ? r : row + 1;
      if (row >= WorkbookSheet::kMaxRows) return fail(kBeyondSheet);
      nextColumn = 0;
      WorkbookSheetBuilder::ensureRows(sheet, row + 1);
    } else if (x.name() == QLatin1String("c")) {
      const QString ref = x.attributes().value(QLatin1String("r")).toString();
      const QString type = x.attributes().value(QLatin1String("t")).toString();
      const int col = ref.isEmpty() ? nextColumn : columnOf(ref);
      const int refRow = ref.isEmpty() ? -1 : rowOf(ref);
      const int r = refRow < 0 && refRow != kBeyond ? row : refRow;
      if (col == kBeyond || col >= WorkbookSheet::kMaxColumns || r == kBeyond) return fail(kBeyondSheet);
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
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return empty;
  const auto found = cells_.constFind(qint64(row) * kMaxColumns + column);
  return found == cells_.cend() ? empty : *found;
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
