/*
 * Runs the question analyses behind the window's commands and opens their previews. A command
 * turns the current exam type into an AnalysisRoute, and the shared helpers then either compute it
 * afresh or show the stored result. The general and group commands ask first; the mixed and
 * four-lesson ones compute at once, and the student one only sets a sort order and opens its
 * preview where the type has one. The override pointer is shared by the whole application, so each
 * command ends by clearing it.
 */
#include "analysis/AnalysisCommands.h"

#include <QApplication>

#include "analysis/analysis_register.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "reports/ReportPreviewForm.h"
#include "reports/analysis/frequency_reports.h"
#include "reports/sort_orders.h"

namespace vemor {

namespace {

// Qt stacks override pointers, so calling this twice needs two restores; normalPointer() therefore
// pops until none is left.
void hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void normalPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void setStatus(AppState& s, const QString& text) {
  // The main window may be null, in which case the analyses run without status texts.
  if (s.mainWindow) s.mainWindow->setStatusText(text);
}

// One analysis of the table below: its routine, what it says when done, its preview and the
// table that preview shows.
struct AnalysisRoute {
  // Null in a default route; runAnalysis() calls it unchecked, so a route must be filled before it
  // is run.
  bool (*analyze)(AppState&) = nullptr;
  QString done;
  QString preview;
  // Read only by showStored(); left empty in routes that are always computed.
  QString table;
  // Whether showStored() looks for the table in dbsDb instead of mainDb.
  bool dbs = false;
};

// The status line, the main panels and the pointer around one analysis; true when it ran.
bool runAnalysis(AppState& s, const AnalysisRoute& r) {
  setStatus(s, kAnalysisRunning);
  if (s.mainWindow) s.mainWindow->disableMainFrames();
  // The panels stay disabled for the length of this call, so that they can't be used while the
  // tables are being rebuilt.
  const bool ready = r.analyze(s);
  normalPointer();
  if (s.mainWindow) s.mainWindow->enableMainFrames();
  // Cleared in either case, so a failed analysis leaves an empty status line and not the running
  // text.
  setStatus(s, QString());
  if (ready) setStatus(s, r.done);
  return ready;
}

void showPreview(AppState& s, const QString& window) { ReportPreviewForm::showPreview(s, window, nullptr); }

// The answer No: the preview shows only an analysis of the current exam.
void showStored(AppState& s, const AnalysisRoute& r) {
  // The pointer must be normal before the message below waits for an answer.
  normalPointer();
  Database* db = r.dbs ? s.dbsDb : s.mainDb;
  // A table left by another exam type or number is refused, as is a database that isn't open.
  if (!db || !analysisHeldFor(*db, r.table, s.examType, s.currentNo())) {
    if (s.messages) s.messages->show(kNoAnalysisMessage, MsgButtons::Ok);
    return;
  }
  showPreview(s, r.preview);
}

const QString kOssDone = QStringLiteral("ÖSS Soru Analizi yapıldı.");
const QString kYgsDone = QStringLiteral("YGS Soru Analizi yapıldı.");

// The general analysis of the checked type; false for a type that has none.
bool generalRoute(ExamType t, AnalysisRoute* r) {
  const QString preview = QStringLiteral("preFrekans");
  switch (t) {
    case ExamType::Dbs: *r = {AnalyzeDbsQuestions, kAnalysisDone, preview, QStringLiteral("Frekans"), true}; return true;
    case ExamType::Tani: *r = {AnalyzeTaniQuestions, kAnalysisDone, preview, QStringLiteral("FrekansY")}; return true;
    case ExamType::Oss: *r = {AnalyzeOssQuestions, kOssDone, preview, QStringLiteral("Frekans")}; return true;
    // Fen and Sbs share one routine and one table, so the stored analysis is told apart by the
    // exam type passed to analysisHeldFor().
    case ExamType::Fen:
    case ExamType::Sbs: *r = {AnalyzeFenQuestions, kAnalysisDone, preview, QStringLiteral("frekansF")}; return true;
    case ExamType::Ygs: *r = {AnalyzeYgsQuestions, kYgsDone, preview, QStringLiteral("FrekansY")}; return true;
    default: return false;
  }
}

// As generalRoute(), with the per-group routines and tables. Tani has no case here, so it returns
// false and leaves *r as it was.
bool groupRoute(ExamType t, AnalysisRoute* r) {
  const QString preview = QStringLiteral("preFrekans1");
  switch (t) {
    case ExamType::Dbs:
      *r = {AnalyzeDbsQuestionsByGroup, kAnalysisDone, preview, QStringLiteral("frekans1"), true};
      return true;
    case ExamType::Oss: *r = {AnalyzeOssQuestionsByGroup, kAnalysisDone, preview, QStringLiteral("frekans1")}; return true;
    case ExamType::Fen:
    case ExamType::Sbs:
      *r = {AnalyzeFenQuestionsByGroup, kAnalysisDone, preview, QStringLiteral("frekans1F")};
      return true;
    case ExamType::Ygs: *r = {AnalyzeYgsQuestionsByGroup, kAnalysisDone, preview, QStringLiteral("Frekans1Y")}; return true;
    default: return false;
  }
}

void askAndRun(AppState& s, bool routed, const AnalysisRoute& r) {
  // The question is put even for a type without a route, where no answer does anything. Without a
  // message service the answer counts as Yes, so the analysis is computed.
  const MsgAnswer answer =
      s.messages ? s.messages->show(kComputeQuestion, MsgButtons::YesNoCancel, MsgIcon::None) : MsgAnswer::Yes;
  if (routed && answer == MsgAnswer::Yes) {
    // Set again here, since the group command arrives with the normal pointer and the analysis may
    // take a while.
    hourglass();
    if (runAnalysis(s, r)) showPreview(s, r.preview);
  } else if (routed && answer == MsgAnswer::No) {
    showStored(s, r);
  }
  // Reached on every answer, Cancel included, so neither the pointer nor the progress display
  // outlasts the command.
  normalPointer();
  s.progress.hide();
}

void runMixed(AppState& s, const AnalysisHost& host, bool byGroup) {
  hourglass();
  if (s.examType == ExamType::Dbs) {
    // The table stays empty because this path never offers a stored result; for types other than
    // Dbs nothing is run at all.
    const AnalysisRoute r{byGroup ? AnalyzeDbsQuestionsByGroup : AnalyzeDbsQuestions, kAnalysisDone,
                          byGroup ? QStringLiteral("preFrekans3") : QStringLiteral("preFrekans2"), {}, true};
    if (runAnalysis(s, r)) {
      // Must be set before the preview opens. It is read only after a successful run, so a failed
      // one keeps the earlier choice.
      s.analysisBookletChoice = host.comboText ? host.comboText(QStringLiteral("Combo6_1")) : QString();
      showPreview(s, r.preview);
    }
  }
  normalPointer();
  s.progress.hide();
}

}  // namespace

void RunGeneralQuestionAnalysis(AppState& s, const AnalysisHost&) {
  hourglass();
  AnalysisRoute r;
  const bool routed = generalRoute(s.examType, &r);
  askAndRun(s, routed, r);
}

void RunGroupQuestionAnalysis(AppState& s, const AnalysisHost&) {
  // No hourglass yet: the question comes first, and askAndRun() sets it after a Yes.
  normalPointer();
  AnalysisRoute r;
  const bool routed = groupRoute(s.examType, &r);
  askAndRun(s, routed, r);
}

void ShowStudentQuestionAnalysis(AppState& s, const AnalysisHost& host) {
  hourglass();
  // A host without comboText gives an empty choice instead of a call through an empty function.
  auto combo = [&host](const char* name) { return host.comboText ? host.comboText(QString::fromLatin1(name)) : QString(); };
  switch (s.examType) {
    case ExamType::Oss:
      // The order is chosen before the preview opens, so that the preview can start from it.
      SelectOssSortOrder(s, combo("Combo2"));
      showPreview(s, QStringLiteral("PreFrekOgr"));
      break;
    case ExamType::Dbs:
      SelectDbsSortOrder(s, combo("Combo6_0"));
      showPreview(s, QStringLiteral("PreFrekOgrD"));
      break;
    case ExamType::Fen:
    case ExamType::Sbs:
      SelectFenSortOrder(s, combo("Combo4"));
      break;
    default:
      break;
  }
  normalPointer();
}

void RunMixedGeneralAnalysis(AppState& s, const AnalysisHost& host) { runMixed(s, host, false); }

void RunFourLessonTaniAnalysis(AppState& s, const AnalysisHost&) {
  hourglass();
  // No table is named, as this command always computes and never goes through showStored().
  const AnalysisRoute r{AnalyzeFourLessonTaniQuestions, kAnalysisDone, QStringLiteral("preFrekans"), {}};
  // Whatever type is checked, the table holds a TANI exam's analysis and shows its heading.
  if (runAnalysis(s, r)) showFrequencyPreviewAs(s, r.preview, ExamType::Tani);
  normalPointer();
  s.progress.hide();
}
void RunMixedGroupAnalysis(AppState& s, const AnalysisHost& host) { runMixed(s, host, true); }

}  // namespace vemor
