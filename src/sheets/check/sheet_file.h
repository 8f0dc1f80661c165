#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "sheets/sheet_records.h"
#include "sheets/sheet_store.h"

namespace vemor {

class Database;
class Row;

// How a check window reads a data file into its sheet table and writes it back.
struct SheetFileFormat {
  SheetRecordLayout record;
  QString table;
  QString bookletField;          // a booklet of exactly one blank is stored as "A"
  QStringList blankWhenEmpty;    // stored as one blank when the line gives nothing
  QStringList unreadFields;      // not on this kind of line: stored as one blank, never written
  bool windows1254 = false;      // a changed field is written in Windows-1254 (no code page 857)
};

SheetFileFormat ossSheetFile();                 // OSGECICI of vemor.mdb
SheetFileFormat dbsSheetFile(int n);            // OSGECICI of dbs.mdb, n = StudentNoWidth
SheetFileFormat sbsSheetFile();                 // FNGECICI of vemor.mdb
SheetFileFormat taniSheetFile(int n, int lessons);  // TGecici of vemor.mdb
// The questionnaires' sheets in rehber.mdb: FNGECICI (ABKÖ, PTE, KDE), skoGecici, Gecici.
SheetFileFormat abkoKdeSheetFile();
SheetFileFormat skoSheetFile();
SheetFileFormat cddoSheetFile();

// The bytes of every table field of the record, per sheet row id, as the file held them: a
// field the user did not change is written back byte for byte.
using SheetOriginals = QHash<qint64, QList<QByteArray>>;

// The sheets of a file: one per line that is not of length 0, the texts decoded (code page
// 857 letters converted), with the bytes each field came from.
struct ParsedSheetFile {
  SheetRows rows;
  QList<QList<QByteArray>> raw;  // per sheet, per table field of the record
};
ParsedSheetFile parseSheetFile(const SheetFileFormat& format, const QByteArray& content);

// Replaces the sheet table with the parsed sheets in one transaction; on failure the table is
// left as it was and *error says why.
bool storeSheetFile(Database& db, const SheetFileFormat& format, const ParsedSheetFile& parsed,
                    SheetOriginals* originals, QString* error);

// The file as the rows give it: one line per row in the record's columns, each field padded
// with blanks to its width, every line ended by CR LF.
QByteArray sheetFileBytes(const SheetFileFormat& format, const QList<Row>& rows,
                          const SheetOriginals& originals);

// A text typed into a sheet box as the data file holds it: the Turkish letters in code page
// 857, everything else in Windows-1254, so the readers' decoding gives the text back.
QByteArray encodeDataFileText(const QString& text);

}  // namespace vemor
