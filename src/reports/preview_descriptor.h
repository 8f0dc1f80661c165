#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "base/exam_type.h"
#include "report_engine/report_definition.h"

// What a preview window opens, binds and shows: the modules that own reports describe their
// windows with it, and the catalogue of preview windows holds them all.
namespace vemor {

struct AppState;
class Database;
class Report;
class RowSet;

inline const QString kNotEvaluatedMessage = QStringLiteral(
    "Bu sınav değerlendirilmemiş. Lütfen değerlendirme işleminden sonra döküm alın");
inline const QString kNotReadyMessage = QStringLiteral("Bu bölüm henüz hazırlanmadı");

enum class PreviewDatabase { Main, Dbs, Rehber };  // vemor.mdb, dbs.mdb, rehber.mdb

// A further table a preview opens and binds.
struct PreviewTable {
  enum class Binding { Linked, SubreportRows, SubreportLinked };
  QString name;        // the table, or the prefix of a per-exam table
  bool perExam = false;
  QString index;       // empty: stored order
  Binding binding = Binding::Linked;
  QString link;        // the definition's name of a linked table
  QString subreport;   // the subreport object it feeds
  // A table of the other database, through a connection of its own (none: the window's).
  std::optional<PreviewDatabase> database;
  // A per-exam table numbered by another value than the window's exam number.
  std::function<QString(const AppState&)> examNo;
  bool sortIndex = false;  // read in the chosen sort order (`index` unused)
  bool required = false;   // a table that does not open closes the window with its message
};

// One preview window: what it opens, binds and shows.
struct PreviewDescriptor {
  QString window;
  QString definition;
  ExamType examType = ExamType::Tani;  // whose exam number names the results table
  PreviewDatabase database = PreviewDatabase::Main;
  QString resultsPrefix;
  QList<PreviewTable> tables;
  bool selection = false;        // applies the hand-over record selection
  bool toolbar = true;           // the print toolbar row
  PaperOrientation orientation = PaperOrientation::Portrait;
  bool folderFailureCloses = true;  // false: a failed folder change alone keeps it open
  QString caption = QStringLiteral("Liste");
  // A window over a table of its own rather than an exam's results: the table, its order,
  // and what it says when the table does not open (empty: the not-evaluated message).
  QString fixedTable;
  QString fixedIndex;
  QString failureMessage;
  // A window whose database follows the exam type (empty: `database`).
  std::function<PreviewDatabase(const AppState&)> databaseFor;
  // A window that reads its own rows (empty: the tables above); false gives up with
  // `failureMessage`.
  std::function<bool(Database&, const AppState&, RowSet*)> readRows;
  bool offerExport = false;  // offers saving as PDF before the report shows
  // A results table numbered by another value than an exam type's number (the guidance tests),
  // read in the order of its own index rather than the chosen sort order.
  std::function<QString(const AppState&)> resultsNo;
  QString resultsIndex;

  // Given by the module that owns the report; a window without one is not ready yet.
  std::function<std::shared_ptr<const ReportDefinition>(const AppState&)> makeDefinition;
  std::function<void(Report&, const AppState&)> fillTexts;
};

// The exam sentence of the list headers: "12.05.2010 tarihinde yapılan 7 numaralı sınav".
QString examSentence(const QString& date, const QString& examNo);

}  // namespace vemor
