#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "base/commands.h"
#include "base/exam_type.h"
#include "base/institution_settings.h"
#include "base/progress.h"

namespace vemor {

class MessageSink;
class FileChooser;
class Database;
class PrinterDialogSeam;
class PrinterList;

// What other windows need of the main window.
class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  virtual void disableMainFrames() = 0;
  virtual void enableMainFrames() = 0;
  virtual void setStatusText(const QString& text) = 0;
};

// The program-wide values: owned by the main window, handed by reference to every window and
// command. One window sets what another reads after it opens.
struct AppState {
  // Seams every window talks through.
  MessageSink* messages = nullptr;
  FileChooser* files = nullptr;
  Progress progress;
  MainWindowLink* mainWindow = nullptr;
  PrinterDialogSeam* printerDialog = nullptr;  // null: the platform's print dialog
  // The main window's commands (empty in tests unless a test fills it).
  CommandTable commands;

  QString programFolder;
  // Set as the program is left ("Çıkış"): a job that waits on a process of its own ends it at
  // once instead of holding the program open.
  bool leaving = false;
  // The main window's two connections, open for the whole run.
  Database* mainDb = nullptr;  // vemor.mdb
  Database* dbsDb = nullptr;   // dbs.mdb

  // sinav.ini
  InstitutionSettings settings;
  QString themeAtSettingsOpen;

  // Start-up values.
  QString pendingNotice;
  QString dataFileExtension = QStringLiteral("dat");
  int dataFileHasTcNo = 0;

  // The checked exam type and the current exam number of every type (FEN and SBS share one).
  ExamType examType = ExamType::None;
  QHash<ExamType, QString> currentExamNo;
  QString examNo(ExamType type) const {
    return currentExamNo.value(type == ExamType::Sbs ? ExamType::Fen : type);
  }
  void setExamNo(ExamType type, const QString& no) {
    currentExamNo[type == ExamType::Sbs ? ExamType::Fen : type] = no;
  }
  QString currentNo() const { return examNo(examType); }

  // Titles (der_adi) and dates of the loaded exams.
  QHash<ExamType, QString> examTitle;
  QHash<ExamType, QString> examDate;

  // Answer-key grid hand-over.
  int keyEntryAccepted = 0;
  QString keyEntryText;
  int keyEntryTargetBox = -1;
  QString keyEntryLessonTitle;
  int keyEntryQuestionCount = 30;
  int keyEntryFourOptions = 0;

  // Record picker and second DBS exam.
  QVariant pickedRecordPosition;
  QString secondDbsExamNo;

  // The data file of the current check or evaluation.
  QString dataFilePath;

  // Report hand-over values.
  QString reportSortIndex;
  QString reportSortCaption;
  QString reportSelectionFormula;
  QString reportSubtitle;
  // The booklet letter of the analysis panel (Combo6(1)) that orders a mixed-booklet
  // question analysis when its preview opens.
  QString analysisBookletChoice;

  // Values the exam loaders fill for the rest of the program, by the Parts' names
  // (question counts as count texts, answer-key slots, lesson names...).
  QHash<QString, QVariant> values;
  QString value(const QString& name) const { return values.value(name).toString(); }

  // Evaluation.
  int wrongPerRightDivisor = 0;    // from the exam's dy; 0 until an evaluation sets it
  QString dbsLessonNames;          // lesson name(s) of the DBS report headers
  bool dbsUsesScoreTable = false;  // DBS scores are sums of per-question points
  // Exam constants: the current LYS type (1 to 4, 0 before one is chosen) and what the
  // related-exams picker hands to an LYS evaluation ("...." for the student table).
  int currentLysType = 0;
  QString linkedYgsExamNo;
  QString linkedLys1ExamNo;
  QString linkedLys2ExamNo;
  QString linkedLys3ExamNo;
  QString linkedLys4ExamNo;
  int relatedExamsCancelled = 0;
  /* Main window, exam records and printing: the LYS type last chosen, the student-import
     hand-over values, the printers offered by the printer dialog (nullptr: the system's),
     the program's current printer and the file of the printer dialog's per-user values
     (empty: the platform's settings store). */
  int importIntoDbs = 0;
  int importStudentNoWidth = 0;
  PrinterList* printers = nullptr;
  QString currentPrinter;
  QString printerSettingsFile;
  // TANI evaluation.
  // Opens the constants window of the current exam type (set by the main window; may be
  // empty in tests).
  std::function<void()> openConstantsWindow;
  // Lists panels: 1 when the chosen sort order is a group order.
  int groupedListFlag = 0;
  // TANI lists.
  int taniListType = 0;         // 0 plain, 1 by group, 2 by group and gender
  QString taniListLesson;       // the lesson name a one-lesson list prints
  int idColumnIsStudentNo = 0;  // 1: the several-lesson lists show the student number
  // Guidance questionnaires: the chosen test (0 ABKÖ, 1 PTE, 2 SKÖ, 3 KDE, 4 ÇDDÖ, 5 ÖDR),
  // its full name, and the test number of each test that has one, by its index.
  QString guidanceTestTitle;
  int guidanceTestIndex = 0;
  QHash<int, QString> guidanceExamNo;
  // Opens a written file with the system's handler (null: the desktop's own); false when
  // nothing could open it.
  std::function<bool(const QString& path)> openWithSystem;
};

// The name of the question count of TANI's lesson 1 to 6 in AppState::values. TANI keeps
// its counts apart: the shared count names (TurkishQuestionCount, HistoryQuestionCount...)
// hold those of whichever exam type was chosen last.
inline QString taniQuestionCountName(int lesson) {
  return QStringLiteral("TaniQuestionCount%1").arg(lesson);
}

}  // namespace vemor
