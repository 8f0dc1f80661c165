#include "masterdata/student_import.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "base/codepages.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/numbers.h"
#include "base/progress.h"
#include "base/text_hash.h"
#include "data/bulk_write.h"
#include "data/database.h"
#include "data/statement.h"
#include "masterdata/workbook_reader.h"

namespace vemor {

QString groupCodeFromClassName(const QString& className, const QString& sectionOrder) {
  QString code;
  code.reserve(className.size() * 2 + 3);
  for (QChar c : className) {
    if (c >= u'0' && c <= u'9') {
      code += c;
      continue;
    }
    const qsizetype at = sectionOrder.indexOf(c, 0, Qt::CaseSensitive);
    if (at < 0) continue;
    if (at + 1 < 10) code += u'0';
    code += QString::number(at + 1);
  }
  if (code.size() > 3) return code.left(3);
  return code.rightJustified(3, u'0');
}

StudentImportLayout readImportLayout(const QString& path) {
  StudentImportLayout layout;
  const auto lines = readWindows1254Lines(path);
  if (!lines) return layout;
  if (!lines->isEmpty()) layout.nameLayout = numericValue(lines->at(0)) == 1 ? 1 : 0;
  for (int i = 0; i < 8; ++i) layout.textColumns[i] = lines->value(1 + i).trimmed();
  if (lines->size() >= 13)
    for (int i = 0; i < 4; ++i) layout.sheetColumns[i] = lines->at(9 + i).trimmed();
  return layout;
}

bool writeImportLayout(const QString& path, const StudentImportLayout& layout, QString* error) {
  QStringList lines;
  lines << countText(double(layout.nameLayout));
  for (const QString& t : layout.textColumns) lines << countText(numericValue(t));
  for (const QString& t : layout.sheetColumns) lines << countText(numericValue(t));
  return writeWindows1254Lines(path, lines, error);
}

QString rulerDigits(int length) {
  QString out;
  out.reserve(length);
  for (int c = 1; c <= length; ++c) out += QChar(u'0' + c % 10);
  return out;
}

QString rulerTens(int length) {
  QString out(length, u' ');
  for (int c = 10; c <= length; c += 10) {
    const QString n = QString::number(c / 10);
    out.replace(c - n.size(), n.size(), n);
  }
  return out;
}

std::optional<QString> fieldSample(const QString& line, int first, int last) {
  if (first < 1 || last < first - 1) return std::nullopt;
  return line.mid(first - 1, last - first + 1);
}

std::optional<QStringView> fittedStudentNumber(QStringView number, int width, QString& buffer) {
  if (number.size() > width) {
    const qsizetype cut = number.size() - width;
    for (qsizetype i = 0; i < number.size(); ++i)
      if (number[i] < u'0' || number[i] > u'9' || (i < cut && number[i] != u'0')) return std::nullopt;
    return number.sliced(cut);
  }
  if (number.size() == width) return number;
  // Written in place: an import fills a number for every student.
  buffer.resize(width);
  QChar* d = buffer.data();
  const qsizetype zeros = width - number.size();
  std::fill_n(d, zeros, QChar(u'0'));
  std::copy_n(number.data(), number.size(), d + zeros);
  return QStringView(buffer);
}

std::optional<QString> fittedStudentNumber(const QString& number, int width) {
  QString buffer;
  const auto fitted = fittedStudentNumber(QStringView(number), width, buffer);
  if (!fitted) return std::nullopt;
  return fitted->toString();
}

QString registerName(const QString& name, const QString& surname) {
  QString joined;
  joinFitted(name, QStringView(surname).trimmed(), 20, joined);
  return joined;
}

QString invalidColumnPair(const QList<std::pair<int, int>>& columns, bool separateSurname) {
  const QString captions[4] = {QStringLiteral("Grup"), QStringLiteral("Numara"),
                               separateSurname ? QStringLiteral("Ad") : QStringLiteral("Ad Soyad"),
                               QStringLiteral("Soyad")};
  for (int i = 0; i < 4 && i < columns.size(); ++i) {
    if (i == 3 && !separateSurname) continue;
    if (!fieldSample(QString(), columns[i].first, columns[i].second)) return captions[i];
  }
  return {};
}

std::optional<QString> studentListFirstLine(const QString& path, int maxLength) {
  const auto data = readWholeFile(path);
  if (!data) return std::nullopt;
  const auto utf8 = utf8Body(*data);
  QByteArrayView line = utf8.value_or(QByteArrayView(*data));
  line = line.first(nextLineEnd(line.data(), line.data() + line.size()) - line.data());
  if (!utf8) return decodeDataFileLine(line.first(qMin<qsizetype>(line.size(), maxLength)));
  // A character takes at most four bytes.
  return QString::fromUtf8(line.first(qMin<qsizetype>(line.size(), qsizetype(maxLength) * 4)))
      .left(maxLength);
}

std::optional<StudentList> readTextStudents(const QString& path,
                                            const QList<std::pair<int, int>>& columns,
                                            bool separateSurname, QString* error) {
  const auto data = readWholeFile(path);
  if (!data) {
    if (error) *error = kImportFileError;
    return std::nullopt;
  }
  auto cut = [&](QStringView line, int i) -> QStringView {
    const auto [first, last] = columns.value(i);
    if (first < 1 || last < first - 1) return {};
    return line.mid(first - 1, last - first + 1).trimmed();
  };
  StudentList list;
  const std::optional<QByteArrayView> utf8 = utf8Body(*data);
  const QByteArrayView body = utf8.value_or(QByteArrayView(*data));
  // Every line decoded into one text, which the students view: a code-page line stands at
  // the place of its bytes, a UTF-8 line, never longer than its bytes, after the one before.
  if (utf8) list.text.resize(body.size() + 1);
  else decodeDataFileLine(body, list.text);
  QChar* const decoded = list.text.data();
  QChar* next = decoded;
  QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  int number = 0;
  forEachLine(body, [&](QByteArrayView bytes) {
    ++number;
    if (isBlankLine(bytes)) return;
    QStringView line;
    if (utf8) {
      QChar* const end = fromUtf8.appendToBuffer(next, bytes);
      line = QStringView(next, end);
      next = end;
    } else {
      line = QStringView(decoded + (bytes.data() - body.data()), bytes.size());
    }
    ImportedStudent s{cut(line, 1), cut(line, 0), cut(line, 2),
                      separateSurname ? cut(line, 3) : QStringView(), number};
    if (s.number.isEmpty() && s.className.isEmpty() && s.name.isEmpty() && s.surname.isEmpty()) return;
    list.students << s;
  });
  return list;
}

namespace {

// A sheet's number cell as the digits of a whole number; nullopt when it holds none.
std::optional<QString> sheetNumber(const WorkbookCell& c) {
  if (c.kind == WorkbookCell::Kind::Number) {
    if (!std::isfinite(c.number) || c.number < 0 || c.number != std::floor(c.number) ||
        c.number >= 1e15)
      return std::nullopt;
    return QString::number(qint64(c.number));
  }
  if (c.kind != WorkbookCell::Kind::Text) return std::nullopt;
  const QString t = c.text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (QChar ch : t)
    if (ch < u'0' || ch > u'9') return std::nullopt;
  // Leading zeros of a text cell go, as a number has none.
  QString digits = t;
  while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
  return digits;
}

}  // namespace

std::optional<StudentList> readSheetStudents(const QString& path, const QList<int>& columns,
                                             bool separateSurname, QString* error) {
  const auto sheet = WorkbookSheet::read(path, error);
  if (!sheet) return std::nullopt;
  const int number = columns.value(0) - 1, cls = columns.value(1) - 1, name = columns.value(2) - 1,
            surname = columns.value(3) - 1;
  StudentList list;
  auto kept = [&](QString text) -> QStringView {
    list.texts << std::move(text);
    return list.texts.constLast();
  };
  // Row 1 holds the column names and row 2 is never imported: students begin on row 3.
  for (int r = 2; r < sheet->rowCount(); ++r) {
    const WorkbookCell& n = sheet->cell(r, number);
    const WorkbookCell& c = sheet->cell(r, cls);
    const WorkbookCell& a = sheet->cell(r, name);
    const WorkbookCell& s = separateSurname ? sheet->cell(r, surname) : WorkbookCell();
    if (n.isEmpty() && c.isEmpty() && a.isEmpty() && s.isEmpty()) continue;
    auto digits = sheetNumber(n);
    if (!digits) {
      list.unreadNumbers << r + 1;
      continue;
    }
    list.students << ImportedStudent{kept(std::move(*digits)), kept(c.asText()), kept(a.asText()),
                                     kept(s.asText()).trimmed(), r + 1};
  }
  return list;
}

ImportResult storeStudents(Database& dbs, const StudentList& list, const ImportOptions& options) {
  ImportResult result;
  const int width = options.numberWidth;
  if (width <= 0) {
    result.error = kImportNeedsExamType;
    return result;
  }
  QString number;
  int fitting = 0;
  for (const ImportedStudent& s : list.students) {
    if (fittedStudentNumber(s.number, width, number)) ++fitting;
    else result.overWidth << s.line;
  }
  // Checked before the register is touched: an import that brings nobody keeps every row.
  if (fitting == 0) {
    result.error = kImportFoundNoStudent;
    return result;
  }
  const QString table = QStringLiteral("Ogrenci");
  if (!dbs.tableExists(table)) {
    result.error = QStringLiteral("dbs.mdb veri tabanındaki Ogrenci tablosu açılamadı.");
    return result;
  }
  // Class texts that fall on one code, for the end message.
  QHash<QString, QStringList> classesByCode;
  QHash<TextViewKey, QByteArray> codeOfClass;  // in UTF-8, bound as it is
  ResultsWrite write(dbs);
  if (options.emptyFirst) write.clear(table);
  // When the list is at least as long as what the register holds, its indexes are built
  // again after the rows (one sort each) instead of growing row by row.
  bool rebuild = options.emptyFirst;
  if (!rebuild && write.ok()) {
    Statement count(dbs.handle(), QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(table)));
    rebuild = count.ok() && count.next() && count.int64(0) <= fitting;
  }
  if (rebuild) write.holdIndexes(table);
  BulkRows insert(write, table,
                  {QStringLiteral("E_Adi"), QStringLiteral("E_Grno"),
                   options.intoDbs ? QStringLiteral("E_OgrNo") : QStringLiteral("E_DERNO")},
                  BulkRows::LongTexts::Kept);
  if (!write.ok() || !insert.ok()) {
    result.error = write.error();
    return result;
  }
  struct ProgressGuard {
    Progress* p;
    ~ProgressGuard() {
      if (p) p->hide();
    }
  } guard{options.progress};
  if (Progress* p = options.progress) {
    p->total = double(fitting);
    p->done = 0;
    p->reset(options.examType);
  }
  QString name;
  for (const ImportedStudent& s : list.students) {
    const std::optional<QStringView> fitted = fittedStudentNumber(s.number, width, number);
    if (!fitted) continue;
    if (Progress* p = options.progress) {
      ++p->done;
      p->step();
    }
    // A school has a few dozen class texts: each is turned into its code once.
    auto known = codeOfClass.constFind(s.className);
    if (known == codeOfClass.cend()) {
      const QString cls = s.className.toString();
      const QString code = groupCodeFromClassName(cls, options.sectionOrder);
      QStringList& classes = classesByCode[code];
      const QString shownClass = cls.trimmed();
      if (!shownClass.isEmpty() && !classes.contains(shownClass)) classes << shownClass;
      known = codeOfClass.insert(s.className, code.toUtf8());
    }
    joinFitted(s.name, s.surname, 20, name);
    insert.text(0, name);
    insert.utf8(1, *known);
    insert.text(2, *fitted);
    if (!insert.add()) {
      result.error = write.error();
      return result;
    }
  }
  if (!write.commit()) {
    result.error = write.error();
    return result;
  }
  QStringList codes = classesByCode.keys();
  std::sort(codes.begin(), codes.end());  // in the order of the codes
  for (const QString& code : codes) {
    const QStringList& classes = classesByCode[code];
    if (classes.size() > 1) result.sharedCodes << classes.join(QStringLiteral(", ")) + QStringLiteral(": ") + code;
  }
  result.added = fitting;
  result.ok = true;
  return result;
}

}  // namespace vemor
