/*
 * Builds the table that maps command names to functions acting on the main window. An entry runs a
 * job directly, shows a panel inside the window's client area, opens a separate window, or passes
 * another command name to the window's run(). Panels are looked up by object name and built only
 * when absent, while modal editors live just for one call. The entries share AppState, which
 * carries values such as the exam type and data file path from one command to the next. Small
 * helpers above the table hold the patterns that several entries have in common.
 */
#include "app/openers.h"

#include <QComboBox>
#include <QFrame>

#include <QApplication>

#include "app/Ana.h"
#include "analysis/AnalysisCommands.h"
#include "base/messages.h"
#include "constants/constants_windows.h"
#include "constants/lys_constants.h"
#include "evaluation/Frame26.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/exam_plans.h"
#include "evaluation/fen_evaluation.h"
#include "exams/ExamNumberPanel.h"
#include "exams/SecondExamPanel.h"
#include "exams/exam_number.h"
#include "guidance/RehAna.h"
#include "keys/AnswerKeyPanels.h"
#include "keys/sheet_as_key.h"
#include "mail/ePosta.h"
#include "reports/DetailedCardPanel.h"
#include "reports/ListsPanels.h"
#include "reports/ReportPreviewForm.h"
#include "reports/cards/card_windows.h"
#include "reports/summaries/SummaryPanels.h"
#include "reports/tani/TaniListe.h"
#include "sheets/check/Frame2.h"
#include "sheets/check/OpticalCheck.h"
#include "sheets/layout_dialogs.h"
#include "sheets/sheet_import.h"
#include "sheets/transferS.h"
#include "masterdata/TopicEntryForm.h"
#include "masterdata/frmDatabase.h"
#include "masterdata/frmGruplar.h"
#include "masterdata/frmKonular.h"
#include "masterdata/frmVeli.h"
#include "masterdata/transfer.h"
#include "maintenance/MaintenanceCommands.h"
#include "maintenance/schema_upgrades.h"
#include "maintenance/table_builder.h"
#include "ui/clsDialog.h"
#include "ui/twips.h"

namespace vemor {
namespace {


// The ÖSS sheet browser lives on the main window from its first use on.
Frame2* ossSheetBrowser(Ana& a) {
  // The lookup needs both the type and the object name to match among the client's children. A
  // panel found this way already has its callbacks, so they are set only on a new one.
  if (auto* p = a.client()->findChild<Frame2*>(QStringLiteral("Frame2"))) return p;
  auto* panel = new Frame2(a.state(), a.client());
  panel->hide();
  panel->setUpdateExamCaption([&a] { a.UpdateExamCaption(); });
  panel->setSheetAsKeyCommand([](AppState& s, const QString& booklet, const QStringList& tests) {
    OssSheetBoxes boxes;
    boxes.booklet = booklet;
    // Stops at the shorter of eight and the list's length: with five tests, answers 0 to 4 are
    // filled and the rest keep their initial value.
    for (int i = 0; i < 8 && i < tests.size(); ++i) boxes.answers[i] = tests[i];
    // The panel asks about deleting the key sheet itself once the key is stored.
    return assignOssSheetAsAnswerKey(s, boxes, [] {}) == SheetKeyOutcome::Assigned;
  });
  return panel;
}

// A modeless window of which one is open at a time: a second opening brings it to the front.
bool raiseOpenWindow(const QString& name) {
  // Matching goes by object name, so a window takes part only if it bears the name passed in. A
  // hidden window is passed over, and the caller then builds a new one.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) {
      w->raise();
      w->activateWindow();
      return true;
    }
  return false;
}

// The maintenance commands release and reattach the main window's databases.
template <void (*Command)(AppState&, MaintenanceHost&)>
void runMaintenance(Ana& a) {
  // The command is a template argument, so each instantiation is a plain function taking the
  // window and fits the table without a lambda. The host lives on the stack for the length of the
  // call.
  MaintenanceHost host = mainWindowMaintenanceHost(
      &a, [&a] { a.ReleaseMainDatabases(); }, [&a] { return a.ReattachMainDatabases(); });
  Command(a.state(), host);
}

template <class Editor>
void runModalEditor(Ana& a, QWidget* owner) {
  // The editor can be a local because exec() returns only when the dialog is closed. One that
  // reports it is not ready is destroyed without being shown.
  Editor editor(a.state(), owner);
  if (editor.isReady()) editor.exec();
}

}  // namespace

// The entries receive the window when they are called instead of capturing it here, so the table
// is not tied to one window. Names must be unique: a second assignment to the same name would
// silently replace the first.
QHash<QString, Opener> mainWindowOpeners() {
  QHash<QString, Opener> o;

  o["NoAction"] = [](Ana&) {};  // "Sıralama" of the analyses panel only names the box beside it
  o["CompactAndBackupDatabases"] = runMaintenance<CompactAndBackupDatabases>;
  o["RestoreDatabasesFromBackup"] = runMaintenance<RestoreDatabasesFromBackup>;
  o["UpgradeTables"] = runMaintenance<UpgradeTables>;
  o["CreateYgsLysTables"] = runMaintenance<CreateYgsLysTables>;

  o["OpenAnswerKeyPanel"] = [](Ana& a) { openAnswerKeyPanel(a.state(), a.client()); };
  o["OpenConstantsForm"] = [](Ana& a) { openConstantsWindow(a.state(), &a); };
  // The current exam's values loaded again after its constants were stored.
  o["LoadChosenExam"] = [](Ana& a) { loadChosenExam(a.state()); };
  o["RunEvaluation"] = [](Ana& a) {
    // What the plans' steps ask of the windows; each type takes what its plan names.
    ExamEvaluationHooks windows;
    windows.layOutSheets = [&a](AppState& s, SheetLayoutKind kind, const QString& dataFile) {
      return runSheetLayoutDialog(s, kind, dataFile, &a);
    };
    windows.pickRelatedExams = [&a](AppState& s) { return showRelatedExamsPicker(s, &a); };
    windows.openConstantsForm = [&a](AppState& s) { openConstantsWindow(s, &a); };
    // This call is handed the hooks set so far, so it comes after the three above. Its result
    // completes the set before planEvaluators receives it.
    windows.hideChoicePanel = fenSbsChoicePanel(a.state(), a.client(), windows);
    EvaluationHooks hooks;
    hooks.evaluators = planEvaluators(windows);
    setTaniEvaluationHooks(hooks, a.client());
    // Qt keeps override cursors on a stack, so this needs exactly one matching restore. An early
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunEvaluation(a.state(), hooks);
    QApplication::restoreOverrideCursor();
  };
  o["CheckOpticalDataFile"] = [](Ana& a) {
    CheckHost host;
    // Builds the browser on first use, whatever the current exam type; a new one starts hidden.
    host.ossPanel = ossSheetBrowser(a);
    host.updateExamCaption = [&a] { a.UpdateExamCaption(); };
    CheckOpticalDataFile(a.state(), host);
  };
  o["StartOpticalReader"] = [](Ana& a) { StartOpticalReader(a.state()); };
  o["OpenListsPanel"] = [](Ana& a) {
    a.setStatusText(QString());
    // The main panels go off before the exam type is examined. A branch that opens nothing must
    // turn them on again, as the default one does, or the user is left with disabled panels.
    a.disableMainFrames();
    AppState& s = a.state();
    // Used for new and reused panels alike, so a reused one is also moved to the current panel top
    // and brought above its siblings.
    auto place = [&a](QWidget* panel) {
      panel->move(twips(60), twips(a.panelTop()));
      panel->show();
      panel->raise();
    };
    switch (s.examType) {
      case ExamType::Oss: {
        auto* p = a.client()->findChild<OssListsPanel*>(QStringLiteral("Frame3"));
        place(p ? p : new OssListsPanel(s, a.client()));
        return;
      }
      case ExamType::Dbs: {
        // The name matters beyond this branch: SecondExamChoice finds the DBS panel by it.
        auto* p = a.client()->findChild<DbsListsPanel*>(QStringLiteral("Frame9"));
        place(p ? p : new DbsListsPanel(s, a.client()));
        return;
      }
      case ExamType::Tani:
        openTaniListWindow(s, &a);  // modal; it gives the main panels back when it closes
        return;
      case ExamType::Fen:
      case ExamType::Sbs: {
        // FEN and SBS share one panel, so switching between the two types reuses it.
        auto* p = a.client()->findChild<FenListsPanel*>(QStringLiteral("Frame7"));
        place(p ? p : new FenListsPanel(s, a.client()));
        return;
      }
      default:
        // YGS and LYS have no lists; without a word the user would take the button for broken.
        s.messages->show(QStringLiteral("Bu sınav türü için liste bulunmamaktadır."));
        a.enableMainFrames();
        return;
    }
  };
  // The two-exam DBS list: the second exam is chosen on the DBS lists panel.
  o["SecondExamChoice"] = [](Ana& a) {
    auto* lists = a.client()->findChild<DbsListsPanel*>(QStringLiteral("Frame9"));
    // The lists panel is the parent of the second-exam panel, so nothing happens until it has been
    // opened.
    if (!lists) return;
    auto* choice = lists->findChild<SecondExamPanel*>(QStringLiteral("Frame13_1"));
    (choice ? choice : new SecondExamPanel(a.state(), lists))->Fill();
  };
  // The lessons graph of the current TANI exam, whatever the exam type.
  o["preGenel"] = [](Ana& a) { ReportPreviewForm::showPreview(a.state(), QStringLiteral("preGenel"), nullptr); };
  o["ShowDetailedReportCard"] = [](Ana& a) { ShowDetailedReportCard(a.state(), a.client(), a.panelTop()); };
  o["PreListeD1Ikili"] = [](Ana& a) { ReportPreviewForm::showPreview(a.state(), QStringLiteral("PreListeD1Ikili"), nullptr); };
  // Items of "Diğer İşlemler".
  o["AnswerSheetReport"] = [](Ana& a) { openAnswerSheetReport(a.state()); };
  o["RehAna"] = [](Ana& a) { runGuidanceWindow(a.state(), &a, [&a] { a.ExitProgram(); }); };
  o["ScoreCalculator"] = [](Ana& a) { openScoreCalculator(a.state(), a.client()); };
  o["AnswerKeyRecordForm"] = [](Ana& a) { openAnswerKeyRecordForm(a.state(), &a); };
  o["transferS"] = [](Ana& a) {
    clsDialog dialog(a.state());
    const QString path = dialog.ShowOpen();
    // A cancelled choice leaves the earlier data file path untouched.
    if (path.isEmpty()) return;
    a.state().dataFilePath = path;
    // The dialog runs on its own here: the sheets it read go into their table.
    const std::optional<HeldSheets> sheets = runTransferS(a.state(), path, &a);
    // The path was stored before the dialog ran; without sheets it is emptied, so no later command
    // takes the file as read.
    if (!sheets) a.state().dataFilePath.clear();
    QString error;
    // Evaluated left to right: the sheets and the database are dereferenced only when present, and
    // the message appears only when storing failed.
    if (sheets && a.state().mainDb &&
        !storeHeldSheets(*a.state().mainDb, sheet_tables::FNGECICI.tableName(), *sheets, &error))
      a.state().messages->show(error, MsgButtons::Ok, MsgIcon::Critical);
  };

  // This subsystem's own.
  o["SelectTaniExamType"] = [](Ana& a) { a.SelectExamType(ExamType::Tani); };
  o["SelectDbsExamType"] = [](Ana& a) { a.SelectExamType(ExamType::Dbs); };
  o["ShowExamList"] = [](Ana& a) { a.examNumberPanel()->FillExamList(); };
  o["DeleteExam"] = [](Ana& a) { a.DeleteExam(); };
  o["OpenGeneralSettings"] = [](Ana& a) { a.openGeneralSettings(); };
  o["Bilgi"] = [](Ana& a) { a.showInformation(); };
  o["ExitProgram"] = [](Ana& a) { a.ExitProgram(); };
  o["ShowQuestionAnalysesPanel"] = [](Ana& a) {
    a.analysisPanel()->show();
    a.analysisPanel()->raise();
  };
  o["RunQuestionAnalyses"] = [](Ana& a) {
    a.analysisPanel()->hide();
    a.run("RunGeneralQuestionAnalysis");
  };
  // Question analyses: the commands read the panel's booklet and the lists panels' sort boxes.
  auto analysis = [](void (*command)(AppState&, const AnalysisHost&)) {
    // The command pointer is captured by value, since the helper's parameter is gone by the time
    // the entry runs.
    return [command](Ana& a) {
      AnalysisHost host;
      // Searches the whole main window, so a box is found on whichever panel holds it. An unknown
      // name gives an empty text.
      host.comboText = [&a](const QString& name) {
        const auto* c = a.findChild<QComboBox*>(name);
        return c ? c->currentText() : QString();
      };
      command(a.state(), host);
    };
  };
  o["RunGeneralQuestionAnalysis"] = analysis(RunGeneralQuestionAnalysis);
  o["RunGroupQuestionAnalysis"] = analysis(RunGroupQuestionAnalysis);
  o["ShowStudentQuestionAnalysis"] = analysis(ShowStudentQuestionAnalysis);
  o["RunMixedGeneralAnalysis"] = analysis(RunMixedGeneralAnalysis);
  o["RunMixedGroupAnalysis"] = analysis(RunMixedGroupAnalysis);
  o["RunFourLessonTaniAnalysis"] = analysis(RunFourLessonTaniAnalysis);
  // All-exams summaries, missed-question panels and the graphs panel Frame22.
  auto missed = [](MissedEntry entry) {
    return [entry](Ana& a) { openMissedQuestionPanel(a.state(), a.client(), a.panelTop(), entry); };
  };
  o["MissedQuestionList"] = missed(MissedEntry::CommandStrip);
  o["MissedQuestionListFromGraphs"] = missed(MissedEntry::GraphsPanel);
  o["MissedQuestionListFromMenu"] = missed(MissedEntry::Menu);
  const char* graphs[] = {"ShowScoreGroupGraph", "ShowLessonGroupGraph", "ShowExamLessonGroupGraph"};
  // The index both picks the name and becomes the graph number: "ShowLessonGroupGraph" calls
  // ShowGroupGraph with 1. Reordering the names would therefore change which graph each one shows.
  // It is captured by value because the loop variable moves on.
  for (int g = 0; g < 3; ++g) o[QString::fromLatin1(graphs[g])] = [g](Ana& a) { ShowGroupGraph(a.state(), g); };
  o["ListAllExamsPerStudent"] = [](Ana& a) { ListAllExamsPerStudent(a.state(), false); };
  o["ListAllExamsPerGroup"] = [](Ana& a) { ListAllExamsPerStudent(a.state(), true); };
  o["ShowGraphsPanel"] = [](Ana& a) { showGraphsPanel(a.state(), a.client()); };
  o["OpenGroupEditor"] = [](Ana& a) { a.run("frmGruplar"); };
  o["OpenTopicCodeEntry"] = [](Ana& a) {
    a.run(a.state().examType == ExamType::Dbs ? "frmKonularDBS" : "frmKonular");
  };
  o["OpenTopicItemEntry"] = [](Ana& a) {
    a.setStatusText(QString());
    const ExamType t = a.state().examType;
    // Other exam types get no window, though the status text has already been cleared.
    if (t != ExamType::Tani && t != ExamType::Dbs) return;
    openTopicEntry(a.state(), t, true);
  };
  o["ImportStudents"] = [](Ana& a) {
    AppState& s = a.state();
    // Reset on each import, so the 1 left by a DBS import does not carry over to another exam
    // type.
    s.importIntoDbs = 0;
    if (s.examType == ExamType::Sbs) s.importStudentNoWidth = 5;
    if (s.examType == ExamType::Dbs) {
      s.importIntoDbs = 1;
      s.importStudentNoWidth = s.settings.studentNoWidth;
    }
    a.run("ShowStudentImport");
  };
  o["OpenMailWindow"] = [](Ana& a) {
    // AppState keeps a single current number for FEN and SBS, so asking for FEN's covers both.
    if (a.requireExamNo(ExamType::Fen)) a.run("ePosta");
  };

  // Master data.
  // The constants windows' "K&onular": the same test, the panels are already off.
  o["KonuGiris"] = [](Ana& a) { openTopicEntry(a.state(), ExamType::Tani, false); };
  o["KonuDBS"] = [](Ana& a) { openTopicEntry(a.state(), ExamType::Dbs, false); };
  o["KonuGirisY"] = [](Ana& a) { openTopicEntry(a.state(), ExamType::Ygs, true); };
  o["ShowStudentImport"] = [](Ana& a) {
    if (raiseOpenWindow(QStringLiteral("transfer"))) return;
    // Has no parent and no pointer is kept: the window frees itself when closed, and
    // raiseOpenWindow finds it meanwhile by name.
    auto* w = new transfer(a.state());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
  };
  o["frmGruplar"] = [](Ana& a) { runModalEditor<frmGruplar>(a, &a); };
  o["frmKonular"] = [](Ana& a) { runModalEditor<frmKonular>(a, &a); };
  o["frmKonularDBS"] = [](Ana& a) { runModalEditor<frmKonularDBS>(a, &a); };
  // The e-mail window opens the parents' editor over itself.
  o["frmVeli"] = [](Ana& a) {
    // activeWindow() is null when no window of the program has the focus; the main window is then
    // the owner.
    QWidget* owner = QApplication::activeWindow();
    runModalEditor<frmVeli>(a, owner ? owner : &a);
  };
  o["frmDatabase"] = [](Ana& a) {
    if (raiseOpenWindow(QStringLiteral("frmDatabase"))) return;
    auto* w = new frmDatabase(a.state());
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!w->isReady()) {
      // A window that was never shown will not be closed by the user, so delete-on-close would not
      // free it.
      delete w;
      return;
    }
    w->show();
  };
  o["ePosta"] = [](Ana& a) { openMailWindow(a.state()); };
  return o;
}

}  // namespace vemor
