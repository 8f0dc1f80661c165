/*
 * Builds the fixed column plans of the answer sheet lines and uses them to take a line apart and
 * put it together again. Most plans come from consecutive(), which works out the start columns
 * from the widths; those with variable parts go on counting from the last fixed column.
 * cutSheetFields cuts a line by these columns, sheetTableValues joins the pieces per table field,
 * and sheetLine goes the other way. The value lists carry no names, so both sides depend on the
 * order of tableFields().
 */
#include "sheets/sheet_records.h"

#include <algorithm>

namespace vemor {
namespace {

// Fields laid one after another from column 1.
struct Run {
  int width;
  const char* field;
  const char* caption;
};

// Adds up the widths to get the starts: runs of 18 and 3 start at columns 1 and 19. The counter
// then stands at 22, one past the last column, so the data length is 21. A width changed in the
// middle of a plan moves every field after it.
SheetRecordLayout consecutive(const QString& name, std::initializer_list<Run> runs) {
  SheetRecordLayout r{name, 0, {}};
  int col = 1;
  for (const Run& x : runs) {
    // The captions hold letters such as ş and ğ that Latin-1 lacks, so the literals are read as
    // UTF-8.
    r.fields << SheetField{col, x.width, QString::fromUtf8(x.field), QString::fromUtf8(x.caption)};
    col += x.width;
  }
  r.dataLength = col - 1;
  return r;
}

}  // namespace

// Names are compared exactly here, unlike in fieldIndex(). Two fields of a record are joined only
// when their table field is spelled the same, upper and lower case included.
QStringList SheetRecordLayout::tableFields() const {
  QStringList out;
  for (const SheetField& f : fields)
    if (!out.contains(f.tableField)) out << f.tableField;
  return out;
}

int SheetRecordLayout::fieldIndex(const QString& tableField) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].tableField.compare(tableField, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Turkish and social share one table field and mathematics and science another, once for each of
// the two parts. In E_CevSoz1 characters 1 to 30 are therefore Turkish and 31 to 60 social. The
// line is 279 characters long.
SheetRecordLayout ossSheetRecord() {
  return consecutive(QStringLiteral("OssSheetRecord"),
                     {{18, "E_Adi", "Soyadı Adı"},
                      {3, "E_Grno", "Grup No"},
                      {5, "E_DERNO", "Öğrenci No"},
                      {1, "E_Kt", "Kitapçık Türü"},
                      {1, "E_Bolum", "Bölümü"},
                      {11, "E_Kimlik", "TC Kimlik No"},
                      {30, "E_CevSoz1", "Türkçe - 1"},
                      {30, "E_CevSoz1", "Sosyal - 1"},
                      {30, "E_CevSay1", "Matematik - 1"},
                      {30, "E_CevSay1", "Fen - 1"},
                      {30, "E_CEVSOZ2", "Türkçe - 2"},
                      {30, "E_CEVSOZ2", "Sosyal - 2"},
                      {30, "E_CEVSAY2", "Matematik - 2"},
                      {30, "E_CEVSAY2", "Fen - 2"}});
}

SheetRecordLayout taniSheetRecord(int n, int lessons) {
  SheetRecordLayout r = consecutive(QStringLiteral("TaniSheetRecord"),
                                    {{20, "E_Adi", "Ad"}, {8, "E_Kurum", "Kurum"}});
  // The two fixed fields end at column 28 (20 + 8). With n = 6 and three lessons the number takes
  // 29 to 34, the lessons 43 to 132, and the line ends at 153.
  int col = 29;
  auto add = [&](int width, const QString& field, const QString& caption) {
    r.fields << SheetField{col, width, field, caption};
    col += width;
  };
  add(n, QStringLiteral("E_DERNO"), QStringLiteral("Öğr. No"));
  add(3, QStringLiteral("E_Gr2"), QStringLiteral("Sınav No"));
  add(3, QStringLiteral("E_Grno"), QStringLiteral("Sınıf-Şube"));
  add(1, QStringLiteral("E_Cins"), QStringLiteral("Cinsiyet"));
  add(1, QStringLiteral("E_Kt"), QStringLiteral("Kitapçık"));
  static const char* blocks[6] = {"E_CEVTUR", "E_CEVMAT", "E_Cev5", "E_CevFen", "E_CEVSOS", "E_Cev6"};
  // The second limit keeps k inside the six names of blocks.
  for (int k = 0; k < lessons && k < 6; ++k)
    add(30, QString::fromLatin1(blocks[k]), QStringLiteral("Ders%1").arg(k + 1));
  add(10, QStringLiteral("E_TelNo"), QStringLiteral("Tel.No"));
  add(11, QStringLiteral("E_TC"), QStringLiteral("TC Kimlik"));
  // Replaces the length of 28 that consecutive() set for the fixed part.
  r.dataLength = col - 1;
  return r;
}

// Only the width of the number varies, so the later starts are written as sums with n. With n = 5
// the answers take columns 30 to 149, and 149 is also the data length.
SheetRecordLayout dbsSheetRecord(int n) {
  SheetRecordLayout r{QStringLiteral("DbsSheetRecord"), 0, {}};
  r.fields << SheetField{1, 20, QStringLiteral("E_ADI"), QStringLiteral("Ad Soyad")}
           << SheetField{21, 3, QStringLiteral("E_GRNO"), QStringLiteral("Grup No")}
           << SheetField{24, n, QStringLiteral("E_DERNO"), QStringLiteral("Öğrenci No")}
           << SheetField{24 + n, 1, QStringLiteral("E_KT"), QStringLiteral("Kitapçık Türü")}
           << SheetField{25 + n, 120, QStringLiteral("E_CEVSOS"), QStringLiteral("Türkçe")};
  r.dataLength = 144 + n;
  return r;
}

SheetRecordLayout sbsSheetRecord() {
  return consecutive(QStringLiteral("SbsSheetRecord"),
                     {{20, "E_Adi", "Ad Soyad"},
                      {3, "E_Grno", "Grup No"},
                      {5, "E_DERNO", "Öğrenci No"},
                      {10, "E_TelNo", "Telefon"},
                      {11, "E_TC", "TC Kimlik No"},
                      {1, "E_Kt", "Kitapçık"},
                      {30, "E_CEVTUR", "Türkçe"},
                      {30, "E_CEVMAT", "Matematik"},
                      {30, "E_CevFen", "Fen"},
                      {30, "E_CEVSOS", "Sosyal"},
                      {30, "E_CEVING", "Yabancı Dil"},
                      {3, "E_Gr2", "Grup 2"}});
}

// The two blocks of a table field are not neighbours on this sheet: E_CevSoz1 joins columns 40 to
// 89 (Turkish) with 140 to 189 (social), with mathematics between them on the line.
SheetRecordLayout ygsSheetRecord() {
  SheetRecordLayout r = consecutive(QStringLiteral("YgsSheetRecord"),
                                    {{18, "E_Adi", "Ad Soyad"},
                                     {3, "E_Grno", "Grup No"},
                                     {5, "E_DERNO", "Öğrenci No"},
                                     {1, "E_Kt", "Kitapçık"},
                                     {1, "E_Bolum", "Bölüm"},
                                     {11, "E_Kimlik", "TC Kimlik No"},
                                     {50, "E_CevSoz1", "Türkçe"},
                                     {50, "E_CevSay1", "Matematik"},
                                     {50, "E_CevSoz1", "Sosyal"},
                                     {50, "E_CevSay1", "Fen"},
                                     {10, "E_Evtel", "Ev Telefonu"},
                                     {10, "E_Ceptel", "Cep Telefonu"}});
  return r;
}

SheetRecordLayout lysSheetRecord(int lysType) {
  SheetRecordLayout r = consecutive(QStringLiteral("LysSheetRecord"),
                                    {{10, "E_Adi", "Ad"},
                                     {11, "E_Adi", "Soyad"},
                                     {4, "E_GrNo", "Grup No"},
                                     {5, "E_Derno", "Öğrenci No"},
                                     {1, "E_Kt", "Kitapçık"},
                                     {1, "E_Bolum", "Bölüm"},
                                     {11, "E_Kimlik", "TC Kimlik No"}});
  // The fixed fields above add up to 43 columns. A width changed there has to change this start
  // too, or the fields would overlap or leave a gap.
  int col = 44;
  auto add = [&](int width, const char* field, const char* caption) {
    r.fields << SheetField{col, width, QString::fromUtf8(field), QString::fromUtf8(caption)};
    col += width;
  };
  switch (lysType) {
    case 1: add(50, "E_Mat", "Matematik"); add(30, "E_Geo", "Geometri"); break;
    case 2: add(30, "E_Fiz", "Fizik"); add(30, "E_Kim", "Kimya"); add(30, "E_Biy", "Biyoloji"); break;
    case 3: add(56, "E_TDE", "Türk Dili ve Edebiyatı"); add(24, "E_Cog", "Coğrafya 1"); break;
    // Type 4, and any other value not listed above. The data lengths are 133, 143, 133 and 185 for
    // types 1 to 4.
    default: add(44, "E_Tar", "Tarih"); add(44, "E_Cog2", "Coğrafya 2"); add(44, "E_Fel", "Felsefe");
  }
  add(10, "E_CepTel", "Cep Telefonu");
  r.dataLength = col - 1;
  return r;
}

SheetRecordLayout abkoKdeSheetRecord() {
  return consecutive(QStringLiteral("AbkoKdeSheetRecord"),
                     {{19, "E_Adi", "Soyadı Adı"},
                      {3, "E_Grno", "Grup No"},
                      {5, "E_DERNO", "Öğrenci No"},
                      {10, "E_TelNo", "Telefon "},
                      {11, "E_TC", "TC Kimlik No"},
                      {1, "E_Cins", "Cinsiyet"},
                      {230, "E_CevFen", "Cevaplar"}});
}

SheetRecordLayout skoSheetRecord() {
  return consecutive(QStringLiteral("SkoSheetRecord"),
                     {{19, "AdSoyad", "Adı Soyadı"},
                      {3, "Grup", "Grup No"},
                      {5, "Numara", "Öğrenci No"},
                      {10, "Telefon", "Telefon"},
                      {50, "Cevap", "Cevaplar"}});
}

SheetRecordLayout cddoSheetRecord() {
  return consecutive(QStringLiteral("CddoSheetRecord"),
                     {{19, "AdSoyad", "Adı Soyadı"},
                      {3, "Grup", "Grup No"},
                      {5, "Numara", "Öğrenci No"},
                      {10, "Telefon", "Telefon"},
                      {73, "Cevap", "Cevaplar"}});
}

QStringList cutSheetFields(const SheetRecordLayout& record, const QString& line) {
  QStringList out;
  out.reserve(record.fields.size());
  // mid() shortens a field that the line cuts off. The test covers fields that start beyond the
  // end.
  for (const SheetField& f : record.fields)
    out << (f.start - 1 < line.size() ? line.mid(f.start - 1, f.width) : QString());
  return out;
}

// Joining without padding keeps the parts in place: the fields stand in column order, so after a
// part cut short by the line end only empty ones follow.
QStringList sheetTableValues(const SheetRecordLayout& record, const QString& line) {
  const QStringList names = record.tableFields();
  QStringList out(names.size());
  const QStringList cut = cutSheetFields(record, line);
  for (int i = 0; i < record.fields.size(); ++i) out[names.indexOf(record.fields[i].tableField)] += cut[i];
  return out;
}

// Fields are written one after another without a look at their start, so the plan must have no
// gaps or overlaps. The line then has exactly dataLength characters, even when values is too
// short, as a missing value reads as empty and is filled with blanks.
QString sheetLine(const SheetRecordLayout& record, const QStringList& values) {
  const QStringList names = record.tableFields();
  // Characters already taken from each table value. For the YGS sheet, Turkish takes the first 50
  // of E_CevSoz1 and social goes on from there.
  QList<int> used(names.size(), 0);
  QString line;
  line.reserve(record.dataLength);
  for (const SheetField& f : record.fields) {
    const int ti = names.indexOf(f.tableField);
    const QString v = values.value(ti);
    line += v.mid(used[ti], f.width).leftJustified(f.width, QLatin1Char(' '), true);
    used[ti] += f.width;
  }
  return line;
}

// An empty booklet, as cut from a line that ends too early, stays empty.
QString bookletOrA(const QString& booklet) {
  return booklet == QLatin1String(" ") ? QStringLiteral("A") : booklet;
}

// Columns are counted in bytes here, so the line must hold one byte per character. Both indexes
// must be valid for at(); the -1 of fieldIndex() is not.
bool isNulRecord(const SheetRecordLayout& record, int nameField, int noField, QByteArrayView line) {
  const auto nul = [](QByteArrayView v) {
    // all_of is true for an empty range, so without the first test an empty line would pass for a
    // NUL record.
    return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](char c) { return c == 0; });
  };
  if (nul(line)) return true;
  const auto field = [&](int i) -> QByteArrayView {
    const SheetField& f = record.fields.at(i);
    // A field that does not lie wholly inside the line counts as not NUL, so a short line is not
    // passed over on part of a field.
    if (f.start < 1 || f.end() > line.size()) return {};
    return line.sliced(f.start - 1, f.width);
  };
  return nul(field(nameField)) && nul(field(noField));
}

}  // namespace vemor
