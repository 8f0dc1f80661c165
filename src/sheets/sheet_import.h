#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/sheet_tables.h"
#include "sheets/held_sheets.h"
#include "sheets/sheet_layout.h"
#include "sheets/sheet_records.h"
#include "sheets/sheet_store.h"

namespace vemor {

class Database;
class MessageSink;

// What an import did: the number of sheets stored, or the message that says why none was.
struct SheetImportResult {
  bool ok = false;
  int sheets = 0;
  QString message;
};

// The sheets of a data file, ready to store, and the lines that cannot be stored: each with
// its line number (counted from 1 over every line of the file) and what is wrong in it.
struct ParsedSheets {
  SheetRows rows;
  struct BadLine {
    int line = 0;
    QStringList problems;
  };
  QList<BadLine> bad;
};

// "Şu satırların uzunluğu 279 karakter değil; hiçbir kağıt aktarılmadı." and up to twenty of
// the lines, each with what is wrong in it.
QString badLengthMessage(int length, const QList<ParsedSheets::BadLine>& bad);

// Imports of the layout dialogs: every line that is not empty or all blank becomes a sheet,
// cut by the rows of `layout`. A value longer than its field, or a student number wider than
// the width stored (n for DBS, 5 elsewhere), makes the line bad. Names are padded or cut.
ParsedSheets parseDbsSheets(const QByteArray& content, const SheetLayout& layout, int n);
ParsedSheets parseSbsSheets(const QByteArray& content, const SheetLayout& layout);
ParsedSheets parseYgsSheets(const QByteArray& content, const SheetLayout& layout);

// Fixed-layout records (LYS, questionnaires), read as lines: a line whose length is not the
// record's is bad; a record whose name and number are all NUL is passed over.
ParsedSheets parseLysSheets(const QByteArray& content, int lysType);

// The sheets of an evaluation that cuts its data file itself, cut in a few runs of lines side
// by side and joined in line order, and the lines whose length is not the record's.
struct CutSheets {
  HeldSheets sheets;
  QList<ParsedSheets::BadLine> bad;
};
// OSGECICI's fields at their full width, the booklet upper-cased, a blank one "A".
CutSheets cutOssSheets(const QByteArray& content);
// The LYS sheet table's fields (parseLysSheets' values).
CutSheets cutLysSheets(const QByteArray& content, int lysType);
ParsedSheets parseQuestionnaireSheets(const QByteArray& content, const SheetRecordLayout& record);

// The sheet table each import fills.
const SheetTable& sheetTableOf(SheetLayoutKind kind);  // FNGECICI, YGGecici (vemor), OSGECICI (dbs)

// What a layout dialog's "&Devam" reads: every sheet of the data file cut by `layout`, or the
// message that says why none can be taken (every line must be good, and one at least a
// sheet). A file that does not look like one of the layout is refused or asked about through
// `messages` first (acceptSheetLines); when the user cancels, the result is not ok and
// carries no message.
struct SheetFileRead {
  bool ok = false;
  QString message;
  HeldSheets sheets;
};
SheetFileRead readSheetFile(SheetLayoutKind kind, const QString& path, const SheetLayout& layout,
                            int studentNoWidth, MessageSink* messages = nullptr);
// The sheets into their table in one transaction, which empties it first; false with the
// message to show when they could not be stored (the table is as it was).
bool storeHeldSheets(Database& db, const QString& table, const HeldSheets& sheets,
                     QString* error = nullptr);
// readSheetFile(), then storeHeldSheets() into the kind's table: the import of a layout
// dialog that runs on its own.
SheetImportResult importSheetFile(Database& db, SheetLayoutKind kind, const QString& path,
                                  const SheetLayout& layout, int studentNoWidth,
                                  MessageSink* messages = nullptr);
// What a questionnaire transfer also hands every record it stores to: the record's fields as
// the table receives them (valid for the call), in the file's order, on a thread of its own
// while the records are cut and written; all are handed over when the transfer returns. A
// transfer that fails may have handed some over.
using QuestionnaireRecords = std::function<void(const QStringView* fields)>;

// The questionnaire transfers into FNGECICI, skoGecici and Gecici of rehber.mdb. Lines holding
// control bytes are asked about through `messages` first, as importSheetFile does; records the
// reader passes over (NUL name and number) are not.
SheetImportResult transferAbkoKdeSheets(Database& rehber, const QString& path,
                                        MessageSink* messages = nullptr,
                                        const QuestionnaireRecords& each = {});
SheetImportResult transferSkoSheets(Database& rehber, const QString& path,
                                    MessageSink* messages = nullptr,
                                    const QuestionnaireRecords& each = {});
SheetImportResult transferCddoSheets(Database& rehber, const QString& path,
                                     MessageSink* messages = nullptr,
                                     const QuestionnaireRecords& each = {});

// Stores parsed sheets (the common tail of every import).
SheetImportResult storeParsedSheets(Database& db, const QString& table, const ParsedSheets& p);

inline const QString kDataFileErrorMessage = QStringLiteral("Dosya Hatası   !!!");

}  // namespace vemor
