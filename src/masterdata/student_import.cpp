/*
 * Turns a fixed-column text file or a workbook into a StudentList and writes that list into the
 * Ogrenci register. Both readers load their file whole and wrap it in a source function, so
 * storeStudents needs to know nothing of the format. The texts of a student are views: into a line
 * buffer that is overwritten for the next student, or into strings owned by the list's source. The
 * store fits numbers to the register's width and turns class texts into group codes, and it
 * touches the table only when the first usable student arrives. The ruler and sample functions
 * serve the column preview of the window.
 */
#include "masterdata/student_import.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/codepages.h"
#include "base/event_gate.h"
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

// With the order "ABC", "9B" gives "9" and "02", so "902"; "10A" gives "1001", cut to "100", and
// "10B" falls on the same "100". A lone "5" becomes "005". Such collisions are reported by
// storeStudents and do not stop the import.
QString groupCodeFromClassName(const QString& className, const QString& sectionOrder) {
  QString code;
  code.reserve(className.size() * 2 + 3);
  for (QChar c : className) {
    if (c >= u'0' && c <= u'9') {
      code += c;
      continue;
    }
    // The comparison respects case, so a small letter counts only if the section order itself
    // holds it.
    const qsizetype at = sectionOrder.indexOf(c, 0, Qt::CaseSensitive);
    if (at < 0) continue;
    // Positions 1 to 9 get a leading zero so that a letter takes two digits; a position from 10 on
    // has them already.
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
  // A short file leaves the missing text columns empty, since value() gives an empty string past
  // the end. The sheet columns are taken as a block of four or keep their defaults.
  for (int i = 0; i < 8; ++i) layout.textColumns[i] = lines->value(1 + i).trimmed();
  if (lines->size() >= 13)
    for (int i = 0; i < 4; ++i) layout.sheetColumns[i] = lines->at(9 + i).trimmed();
  return layout;
}

// Writes the lines in the order readImportLayout expects them. Each text passes through
// numericValue, so the file keeps the number that was understood, not the characters typed.
bool writeImportLayout(const QString& path, const StudentImportLayout& layout, QString* error) {
  QStringList lines;
  lines << countText(double(layout.nameLayout));
  for (const QString& t : layout.textColumns) lines << countText(numericValue(t));
  for (const QString& t : layout.sheetColumns) lines << countText(numericValue(t));
  return writeWindows1254Lines(path, lines, error);
}

// Column 10 shows 0 and column 11 starts again at 1: a length of 12 gives "123456789012".
QString rulerDigits(int length) {
  QString out;
  out.reserve(length);
  for (int c = 1; c <= length; ++c) out += QChar(u'0' + c % 10);
  return out;
}

// The number of tens ends exactly at its column: "1" stands at column 10, and for column 100 the
// "10" fills columns 99 and 100. The replaced stretch is as long as the number, so the ruler keeps
// its length.
QString rulerTens(int length) {
  QString out(length, u' ');
  for (int c = 10; c <= length; c += 10) {
    const QString n = QString::number(c / 10);
    out.replace(c - n.size(), n.size(), n);
  }
  return out;
}

// A last column one below the first is a valid empty field: 5 and 4 give no characters. Columns
// beyond the end of the line give a shorter or empty text, not nullopt.
std::optional<QString> fieldSample(const QString& line, int first, int last) {
  if (first < 1 || last < first - 1) return std::nullopt;
  return line.mid(first - 1, last - first + 1);
}

// At width 5, "0001234" loses two zeros and gives "01234", "1001234" is refused because a 1 would
// be cut, and "42" gives "00042". The digits are tested only when something has to be cut.
std::optional<QStringView> fittedStudentNumber(QStringView number, int width, QString& buffer) {
  if (number.size() > width) {
    const qsizetype cut = number.size() - width;
    for (qsizetype i = 0; i < number.size(); ++i)
      if (number[i] < u'0' || number[i] > u'9' || (i < cut && number[i] != u'0')) return std::nullopt;
    // This result and the one for an exact fit view the caller's number; only the filled one views
    // the buffer. Either must be used before the text behind it changes.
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
  // The text is copied out because the view may point into the local buffer, which ends with this
  // call.
  return fitted->toString();
}

QString registerName(const QString& name, const QString& surname) {
  QString joined;
  joinFitted(name, QStringView(surname).trimmed(), 20, joined);
  return joined;
}

// The rows come in the order class, number, name, surname. An empty line is enough for fieldSample
// here, as it judges the pair alone and not the text.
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
  // In the one-byte code page a byte is a character, so the length can be limited before decoding.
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
  const std::optional<QByteArrayView> utf8 = utf8Body(*data);
  // The number of bytes ahead of the UTF-8 text. The source keeps this offset beside its own copy
  // of the data instead of holding a view of the local array.
  const qsizetype mark = utf8 ? data->size() - utf8->size() : 0;
  // Its lines, for the progress display: its line feeds, or its carriage returns where it has
  // none (found by memchr, many times faster than a loop over the bytes).
  const auto ends = [&](char end) {
    int n = 0;
    const char* p = data->constData();
    const char* const stop = p + data->size();
    while (p < stop && (p = static_cast<const char*>(std::memchr(p, end, size_t(stop - p))))) {
      ++n;
      ++p;
    }
    return n;
  };
  const int feeds = ends('\n');
  // One is added for a last line without a line end. The figure serves the progress display, so
  // counting one too many does no harm.
  const int lines = (feeds > 0 ? feeds : ends('\r')) + 1;
  auto source = [data = *data, mark, utf8 = utf8.has_value(), columns,
                 separateSurname](const StudentList::Each& each) {
    // Applies the rule of fieldSample but returns a view, which spares a copy for each field. A
    // pair missing from the list reads as 0 and 0 and gives an empty field.
    auto cut = [&](QStringView line, int i) -> QStringView {
      const auto [first, last] = columns.value(i);
      if (first < 1 || last < first - 1) return {};
      return line.mid(first - 1, last - first + 1).trimmed();
    };
    // Stateless, so that a broken sequence at the end of one line cannot spill into the next.
    QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line;
    int number = 0;
    bool more = true;
    forEachLine(QByteArrayView(data).sliced(mark), [&](QByteArrayView bytes) {
      // Counted before a line can be skipped, so the numbers reported later match the lines of the
      // file.
      ++number;
      // The walk over the lines is not broken off from here; once `each` has returned false, the
      // remaining lines fall through without being decoded.
      if (!more || isBlankLine(bytes)) return;
      if (utf8) {
        // Never longer than its bytes.
        line.resize(bytes.size());
        line.truncate(fromUtf8.appendToBuffer(line.data(), bytes) - line.constData());
      } else {
        decodeDataFileLine(bytes, line);
      }
      // The column pairs start with the class, while ImportedStudent starts with the number: hence
      // 1 before 0. The fields view `line`, which the next line overwrites.
      const ImportedStudent s{cut(line, 1), cut(line, 0), cut(line, 2),
                              separateSurname ? cut(line, 3) : QStringView(), number};
      if (s.number.isEmpty() && s.className.isEmpty() && s.name.isEmpty() && s.surname.isEmpty()) return;
      more = each(s);
    });
  };
  return StudentList(std::move(source), lines);
}

namespace {

// A sheet's number cell as the digits of a whole number; nullopt when it holds none.
std::optional<QString> sheetNumber(const WorkbookCell& c) {
  // A cell of 1234 gives "1234"; 12.5, a negative value or one from 1e15 up is refused. Below that
  // bound a double holds whole numbers exactly and the conversion to qint64 cannot overflow.
  if (c.kind == WorkbookCell::Kind::Number) {
    if (!std::isfinite(c.number) || c.number < 0 || c.number != std::floor(c.number) ||
        c.number >= 1e15)
      return std::nullopt;
    return QString::number(qint64(c.number));
  }
  if (c.kind != WorkbookCell::Kind::Text) return std::nullopt;
  const QString t = c.text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // One other character, as in "12A", refuses the whole cell. "007" gives "7" and "000" keeps a
  // single "0"; fittedStudentNumber later fills up to the register's width.
  for (QChar ch : t)
    if (ch < u'0' || ch > u'9') return std::nullopt;
  // Leading zeros of a text cell go, as a number has none.
  QString digits = t;
  while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
  return digits;
}

}  // namespace

std::optional<StudentList> readSheetStudents(const QString& path, const QList<int>& columns,
                                             bool separateSurname, QString* error, Progress* progress,
                                             ExamType type, std::function<bool()> stopped) {
  std::optional<WorkbookSheet> sheet;
  {
    // The guard lives in this block so that the percent display is hidden as soon as the read
    // ends, whether it succeeded or not.
    struct ProgressGuard {
      Progress* p;
      ~ProgressGuard() {
        if (p) p->hide();
      }
    } guard{progress};
    if (progress) {
      progress->total = 1;
      progress->done = 0;
      progress->reset(type);
    }
    EventGate yield;
    WorkbookReading how;
    how.stopped = std::move(stopped);
    // Called by the reader as it advances. The events are let through even when there is no
    // progress display, so that a request to stop can arrive.
    how.progress = [&](qint64 done, qint64 total) {
      if (progress) {
        progress->total = double(total);
        progress->done = double(done);
        progress->step();
      }
      yield();
    };
    sheet = WorkbookSheet::read(path, error, how);
  }
  if (!sheet) return std::nullopt;
  // Turned from 1-based to 0-based. The order is number, class, name, surname, unlike the text
  // file's pairs, which begin with the class.
  const int number = columns.value(0) - 1, cls = columns.value(1) - 1, name = columns.value(2) - 1,
            surname = columns.value(3) - 1;
  // The students view these texts; a QString keeps its characters where they are when the
  // list holding it grows.
  auto texts = std::make_shared<QStringList>();
  auto students = std::make_shared<QList<ImportedStudent>>();
  auto kept = [&](QString text) -> QStringView {
    *texts << std::move(text);
    return texts->constLast();
  };
  QList<int> unread;
  // Row 1 holds the column names and row 2 is never imported: students begin on row 3.
  for (int r = 2; r < sheet->rowCount(); ++r) {
    const WorkbookCell& n = sheet->cell(r, number);
    const WorkbookCell& c = sheet->cell(r, cls);
    const WorkbookCell& a = sheet->cell(r, name);
    const WorkbookCell& s = separateSurname ? sheet->cell(r, surname) : WorkbookCell();
    // A row empty in all the used columns is passed over silently; one with some content but no
    // readable number is reported by its sheet row.
    if (n.isEmpty() && c.isEmpty() && a.isEmpty() && s.isEmpty()) continue;
    auto digits = sheetNumber(n);
    if (!digits) {
      unread << r + 1;
      continue;
    }
    *students << ImportedStudent{kept(std::move(*digits)), kept(c.asText()), kept(a.asText()),
                                 kept(s.asText()).trimmed(), r + 1};
  }
  // The source shares ownership of both lists, so the views stay valid for as long as the
  // StudentList or a copy of it exists, after the sheet itself is gone.
  auto source = [texts, students](const StudentList::Each& each) {
    for (const ImportedStudent& s : *students)
      if (!each(s)) return;
  };
  return StudentList(std::move(source), sheet->rowCount(), std::move(unread));
}

ImportResult storeStudents(Database& dbs, const StudentList& list, const ImportOptions& options) {
  ImportResult result;
  const int width = options.numberWidth;
  if (width <= 0) {
    result.error = kImportNeedsExamType;
    return result;
  }
  const QString table = QStringLiteral("Ogrenci");
  if (!dbs.tableExists(table)) {
    result.error = QStringLiteral("dbs.mdb veri tabanındaki Ogrenci tablosu açılamadı.");
    return result;
  }
  // Class texts that fall on one code, for the end message.
  QHash<QString, QStringList> classesByCode;
  // A school has a few dozen class texts: each is turned into its code (in UTF-8, bound as it
  // is) once. The keys view the class texts kept beside the codes.
  struct Group {
    QString className;
    QByteArray code;
  };
  // The text behind a key must stay in place: the stored Group shares its characters with the
  // string the key views, and className is not changed afterwards.
  QHash<TextViewKey, Group> groups;
  ResultsWrite write(dbs);
  // Only the window's events can end the store: it is asked after they have been through.
  EventGate yield;
  if (options.stopped) write.setStopped([&] { return yield() && options.stopped(); });
  // The register is touched only once the first student to store is in hand: a source that
  // brings nobody leaves every row as it was.
  std::optional<BulkRows> insert;
  // Run once, by the first student whose number fits. The order matters: old rows are cleared,
  // then the indexes are put on hold, then the insert is prepared.
  auto begin = [&] {
    if (options.emptyFirst) write.clear(table);
    // When the list is at least as long as what the register holds, its indexes are built
    // again after the rows (one sort each) instead of growing row by row.
    bool rebuild = options.emptyFirst;
    if (!rebuild && write.ok()) {
      Statement count(dbs.handle(), QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(table)));
      // With 300 rows in the register and 400 in the list the indexes are rebuilt; with 5000 and
      // 400 they grow row by row.
      rebuild = count.ok() && count.next() && count.int64(0) <= list.rows();
    }
    if (rebuild) write.holdIndexes(table);
    // The order of these columns fixes the positions 0, 1 and 2 used for name, group and number
    // below.
    insert.emplace(write, table,
                   QStringList{QStringLiteral("E_Adi"), QStringLiteral("E_Grno"),
                               options.intoDbs ? QStringLiteral("E_OgrNo") : QStringLiteral("E_DERNO")},
                   BulkRows::LongTexts::Kept);
    return write.ok() && insert->ok();
  };
  struct ProgressGuard {
    Progress* p;
    ~ProgressGuard() {
      if (p) p->hide();
    }
  } guard{options.progress};
  if (Progress* p = options.progress) {
    p->total = double(list.rows());
    p->done = 0;
    p->reset(options.examType);
  }
  QString number, name;
  list.forEach([&](const ImportedStudent& s) {
    if (write.stopsNow()) return false;
    if (Progress* p = options.progress) {
      p->done = s.line;
      p->step();
    }
    const std::optional<QStringView> fitted = fittedStudentNumber(s.number, width, number);
    // A number that does not fit drops this student alone; returning true goes on with the next.
    if (!fitted) {
      result.overWidth << s.line;
      return true;
    }
    if (!insert && !begin()) return false;
    auto known = groups.constFind(s.className);
    if (known == groups.cend()) {
      Group group{s.className.toString(), {}};
      group.code = groupCodeFromClassName(group.className, options.sectionOrder).toUtf8();
      // Class texts are collected trimmed and without repeats, so "10A" and "10A " do not count as
      // two classes sharing a code.
      QStringList& classes = classesByCode[QString::fromUtf8(group.code)];
      const QString shownClass = group.className.trimmed();
      if (!shownClass.isEmpty() && !classes.contains(shownClass)) classes << shownClass;
      known = groups.insert(TextViewKey(group.className), group);
    }
    joinFitted(s.name, s.surname, 20, name);
    insert->text(0, name);
    insert->utf8(1, known->code);
    insert->text(2, *fitted);
    if (!insert->add()) return false;
    ++result.added;
    return true;
  });
  // Asked before the test for an empty list, so that a write error is not reported as a file
  // without students.
  if (!write.ok()) {
    result.error = write.error();
    return result;
  }
  if (!insert) {
    result.error = kImportFoundNoStudent;
    return result;
  }
  if (!write.commit()) {
    result.error = write.error();
    return result;
  }
  QStringList codes = classesByCode.keys();
  // A hash gives its keys in no fixed order; sorting makes the message the same each time.
  std::sort(codes.begin(), codes.end());  // in the order of the codes
  for (const QString& code : codes) {
    const QStringList& classes = classesByCode[code];
    if (classes.size() > 1) result.sharedCodes << classes.join(QStringLiteral(", ")) + QStringLiteral(": ") + code;
  }
  result.ok = true;
  return result;
}

}  // namespace vemor
