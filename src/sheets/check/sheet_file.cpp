/*
 * Converts between the lines of a data file and the rows of a sheet table, steered by the
 * SheetFileFormat that a small factory function fills for each kind of sheet. parseSheetFile cuts
 * and decodes lines, keeping each field's bytes beside its text; storeSheetFile replaces the
 * table's rows and files those bytes under the new row ids; sheetFileBytes uses them to write
 * unchanged fields as they were. Parsing and writing must use the same record, because the kept
 * bytes are matched to fields by position.
 */
#include "sheets/check/sheet_file.h"

#include "base/codepages.h"
#include "base/lines.h"
#include "data/database.h"
#include "data/sheet_tables.h"
#include "data/table.h"

namespace vemor {
namespace {

// The order counts: taniSheetFile takes the first `lessons` names as present on the line and the
// rest as unread.
const QStringList& taniBlocks() {
  constexpr const SheetTable& t = sheet_tables::TGecici;
  static const QStringList b{sheetText(t.field("E_CEVTUR")), sheetText(t.field("E_CEVMAT")),
                             sheetText(t.field("E_Cev5")),   sheetText(t.field("E_CevFen")),
                             sheetText(t.field("E_CEVSOS")), sheetText(t.field("E_Cev6"))};
  return b;
}

// The tables spell the same field differently (E_Kt, E_KT), so names are compared without regard
// to case.
bool sameField(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool listed(const QStringList& names, const QString& field) {
  for (const QString& n : names)
    if (sameField(n, field)) return true;
  return false;
}

}  // namespace

SheetFileFormat ossSheetFile() {
  constexpr const SheetTable& t = sheet_tables::OSGECICI;
  return {ossSheetRecord(), t.tableName(), sheetText(t.field("E_Kt")), {}, {}};
}

SheetFileFormat dbsSheetFile(int n) {
  constexpr const SheetTable& t = sheet_tables::dbsOSGECICI;
  return {dbsSheetRecord(n), t.tableName(), sheetText(t.field("E_KT")), {}, {}};
}

SheetFileFormat sbsSheetFile() {
  constexpr const SheetTable& t = sheet_tables::FNGECICI;
  return {sbsSheetRecord(), t.tableName(), sheetText(t.field("E_Kt")),
          {sheetText(t.field("E_CEVING")), sheetText(t.field("E_Gr2"))}, {}};
}

SheetFileFormat taniSheetFile(int n, int lessons) {
  // Any count other than 1 or 3 is read as the full six blocks.
  if (lessons != 1 && lessons != 3) lessons = 6;
  constexpr const SheetTable& t = sheet_tables::TGecici;
  SheetFileFormat f{taniSheetRecord(n, lessons), t.tableName(), sheetText(t.field("E_Kt")), taniBlocks(), {}};
  f.blankWhenEmpty << sheetText(t.field("E_Grno")) << sheetText(t.field("E_Cins"));
  // With 3 lessons this leaves E_CevFen, E_CEVSOS and E_Cev6 unread; with 6 it leaves none.
  f.unreadFields = taniBlocks().mid(lessons);
  return f;
}

SheetFileFormat abkoKdeSheetFile() {
  SheetFileFormat f{abkoKdeSheetRecord(), sheet_tables::rehberFNGECICI.tableName(), {}, {}, {}};
  f.windows1254 = true;
  return f;
}

SheetFileFormat skoSheetFile() {
  SheetFileFormat f{skoSheetRecord(), sheet_tables::skoGecici.tableName(), {}, {}, {}};
  f.windows1254 = true;
  return f;
}

SheetFileFormat cddoSheetFile() {
  SheetFileFormat f{cddoSheetRecord(), sheet_tables::Gecici.tableName(), {}, {}, {}};
  f.windows1254 = true;
  return f;
}

ParsedSheetFile parseSheetFile(const SheetFileFormat& format, const QByteArray& content) {
  ParsedSheetFile p;
  const QStringList fields = format.record.tableFields();
  // rows.values is one flat list, so each line must add its values in exactly this order: the
  // record's fields first, then one blank per unread field.
  p.rows.fields = fields + format.unreadFields;
  const int booklet = [&] {
    for (int i = 0; i < fields.size(); ++i)
      if (sameField(fields[i], format.bookletField)) return i;
    return -1;
  }();
  for (const QByteArray& line : splitLines(content)) {
    // Only a line of length 0 is dropped; a line of blanks still becomes a sheet.
    if (line.isEmpty()) continue;
    // Latin-1 keeps one character per byte, so the columns cut the bytes themselves.
    const QStringList cut = sheetTableValues(format.record, QString::fromLatin1(line));
    QList<QByteArray> raw;
    raw.reserve(cut.size());
    for (int i = 0; i < cut.size(); ++i) {
      // The bytes are kept before the substitutions below, so raw holds what the line gave and not
      // what is stored.
      raw << cut[i].toLatin1();
      QString text = decodeDataFileText(raw.last());
      if (i == booklet) text = bookletOrA(text);
      if (text.isEmpty() && listed(format.blankWhenEmpty, fields[i])) text = QStringLiteral(" ");
      p.rows.values << text;
    }
    for (qsizetype i = 0; i < format.unreadFields.size(); ++i) p.rows.values << QStringLiteral(" ");
    p.raw << raw;
  }
  return p;
}

bool storeSheetFile(Database& db, const SheetFileFormat& format, const ParsedSheetFile& parsed,
                    SheetOriginals* originals, QString* error) {
  if (!replaceSheetRows(db, format.table, parsed.rows, error)) return false;
  if (originals) {
    originals->clear();
    // Row ids exist only once the rows are stored, so the table is read back and paired with the
    // parsed lines by position. This relies on the rows coming back in the order they were stored.
    const QList<Row> rows = Table(db, format.table).rows();
    for (int i = 0; i < rows.size() && i < parsed.raw.size(); ++i)
      originals->insert(rows[i].rowId(), parsed.raw[i]);
  }
  return true;
}

QByteArray sheetFileBytes(const SheetFileFormat& format, const QList<Row>& rows,
                          const SheetOriginals& originals) {
  const QStringList fields = format.record.tableFields();
  QByteArray out;
  out.reserve(qsizetype(rows.size()) * (format.record.dataLength + 2));
  QStringList values;
  for (const Row& row : rows) {
    const QList<QByteArray> raw = originals.value(row.rowId());
    values.clear();
    for (int i = 0; i < fields.size(); ++i) {
      const QString text = row.text(fields[i]);
      // A row without kept bytes, such as one added later, gets an empty list here and has every
      // field encoded. Comparing decoded texts also means that a field edited and then put back
      // counts as untouched.
      const bool untouched = i < raw.size() && decodeDataFileText(raw[i]) == text;
      // Latin-1 carries each encoded byte as one character, so sheetLine pads by bytes and
      // toLatin1 below gives the same bytes back.
      values << QString::fromLatin1(untouched          ? raw[i]
                                    : format.windows1254 ? encodeWindows1254(text)
                                                         : encodeDataFileText(text));
    }
    out += sheetLine(format.record, values).toLatin1();
    out += "\r\n";
  }
  return out;
}

// Chooses the code page for each character: ş becomes 9F from code page 857, where Windows-1254
// would give FE, while € becomes 80 from Windows-1254.
QByteArray encodeDataFileText(const QString& text) {
  static const QString turkish = QStringLiteral("ÇçĞğİıÖöŞşÜü");
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c.unicode() < 0x80)
      out += char(c.unicode());
    else if (turkish.contains(c))
      out += encodeCp857(QString(c));
    else
      out += encodeWindows1254(QString(c));
  }
  return out;
}

}  // namespace vemor
