#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace vemor {

// One field of an answer-sheet line: fixed start column (counted from 1) and width, and the
// sheet-table field it lands in. Several fields may land in one table field, joined in
// record order (the 60-character answer fields of the ÖSS sheet).
struct SheetField {
  int start = 1;
  int width = 0;
  QString tableField;
  QString caption;
  int end() const { return start + width - 1; }
};

// The fixed column plan of one kind of answer-sheet line.
struct SheetRecordLayout {
  QString name;
  int dataLength = 0;  // characters before the line end
  QList<SheetField> fields;

  // The table fields in record order, each named once.
  QStringList tableFields() const;
  int fieldIndex(const QString& tableField) const;  // first field landing there; -1 if none
};

// The nine record kinds of the optical reader program.
SheetRecordLayout ossSheetRecord();
// n = TaniStudentNoWidth (6 to 16), lessons = TaniLessonCount (1, 3 or 6). Lesson blocks land
// by position in E_CEVTUR, E_CEVMAT, E_Cev5, E_CevFen, E_CEVSOS, E_Cev6 (the check form's
// rule; the evaluation maps one- and three-lesson blocks by its lesson choice itself).
SheetRecordLayout taniSheetRecord(int n, int lessons);
SheetRecordLayout dbsSheetRecord(int n);  // n = StudentNoWidth
SheetRecordLayout sbsSheetRecord();
SheetRecordLayout ygsSheetRecord();
SheetRecordLayout lysSheetRecord(int lysType);  // 1 to 4
SheetRecordLayout abkoKdeSheetRecord();
SheetRecordLayout skoSheetRecord();
SheetRecordLayout cddoSheetRecord();

// The text of every field of a line, in field order, as it stands in its columns (nothing
// trimmed): a field the line cuts short reads as the part present, one beyond its end as "".
QStringList cutSheetFields(const SheetRecordLayout& record, const QString& line);
// The same joined per table field, in the order of tableFields().
QStringList sheetTableValues(const SheetRecordLayout& record, const QString& line);
// A line written back: each field padded with blanks to its width (or cut to it); `values`
// per table field in the order of tableFields().
QString sheetLine(const SheetRecordLayout& record, const QStringList& values);

// The blank booklet rule of the check forms and the ÖSS, TANI and LYS readers: a booklet of
// exactly one blank is "A".
QString bookletOrA(const QString& booklet);

// A record the fixed-record readers pass over, as the bytes of its line: every byte NUL, or
// NUL all through the name field and the number field (fields by their index in `record`).
bool isNulRecord(const SheetRecordLayout& record, int nameField, int noField, QByteArrayView line);

}  // namespace vemor
