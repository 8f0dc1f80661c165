#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "data/table.h"

namespace vemor {

struct AppState;
class Database;

// What a list export wrote, or why it wrote nothing.
struct ExportOutcome {
  bool ok = false;
  QString path;
  QString message;
};

// The rows of the current DBS exam's results ("oss" + number of dbs.mdb) in the order of
// `index` (empty: stored order). A missing table, or an index the table lacks unless
// `storedOrderWithoutIndex`, gives nothing.
std::optional<QList<Row>> dbsResultRows(const AppState& state, Database& dbs, const QString& index,
                                        bool storedOrderWithoutIndex = false);

// A line of the DBS text list: the first `width` characters of the number, "=", the score
// rounded with halves away from zero, at least three digits ("4711=088").
QString numberScoreLine(const QString& studentNo, double score, int width);
// The text list: a line per row, CR LF, code page 1254, through a temporary file.
ExportOutcome writeNumberScoreList(const QList<Row>& rows, int studentNoWidth, const QString& path);

// The mark of a question in MEM.xlsx: "D" for a character of code 64 to 90 in code page
// 1254, nothing (an empty cell) for a blank or a question past the end of the marks, "Y"
// for any other.
QString memMark(const QString& marks, int question);
// MEM.xlsx of the program folder: group, name and questions 1 to 25, in "GrupSos" order.
ExportOutcome writeMemWorkbook(const AppState& state, Database& dbs);

// The DBS Excel list: a new workbook in the folder Excel, in the chosen order (stored order
// when the table lacks the index).
ExportOutcome writeDbsExcelList(const AppState& state, Database& dbs, const QDateTime& now);

// "Numara Not Excel": the numbers-only list ListeDNo as a workbook at `path`.
ExportOutcome writeNumberListWorkbook(const AppState& state, const QList<Row>& rows, const QString& path);

// sonuc.xlsx of the program folder: the 31 fields after s_no of the current FEN/SBS exam's
// results, in the chosen order (stored order when the table lacks the index).
ExportOutcome writeFenResultsWorkbook(const AppState& state, Database& mainDb);

}  // namespace vemor
