/*
 * Starts the check of a data file in the way the current exam type needs, and launches the
 * external reader program. CheckOpticalDataFile disables the main panels, then either hands over
 * to checkOss, which loads a file into the table and opens the ÖSS panel, or creates a separate
 * check window. Where checkOss stops early, the notice is declined or the exam type has no window,
 * the main panels are enabled again here.
 */
#include "sheets/check/OpticalCheck.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <memory>

#include "base/app_state.h"
#include "base/files.h"
#include "base/messages.h"
#include "sheets/check/Frame2.h"
#include "sheets/check/frmDBSGECICI.h"
#include "sheets/check/frmOSGECICI.h"
#include "sheets/check/frmTaniKontrol.h"
#include "ui/clsDialog.h"

namespace vemor {
namespace {

const QString kTarvokNotice = QStringLiteral("Bu bölüm sadece Tarvok kağıtları içindir.");
const QString kNoCheckWindow = QStringLiteral("Bu sınav türü için kontrol penceresi yoktur.");

void enableMain(AppState& state) {
  if (state.mainWindow) state.mainWindow->enableMainFrames();
}

// On refusal the main panels are enabled here, so callers can simply return.
bool tarvokNoticeAccepted(AppState& state) {
  if (state.messages->show(kTarvokNotice, MsgButtons::OkCancel) == MsgAnswer::Ok) return true;
  enableMain(state);
  return false;
}

// Shows a check window and runs its first activation, which chooses and reads its file.
QWidget* openCheckWindow(SheetCheckWindow* w) {
  w->show();
  w->raise();
  // activate() may end with the window closed and deleted; the guarded pointer turns null in that
  // case, where `w` would dangle. The result is null both then and when no file was loaded.
  QPointer<SheetCheckWindow> guard(w);
  w->activate();
  if (!guard || guard->noFileLoaded()) return nullptr;
  guard->activateWindow();
  return guard;
}

// Each step must succeed before the next: choose, read, parse, store, and only then open the panel
// on the stored rows. On success the main panels stay disabled until Frame2::WriteSheetFile.
void checkOss(AppState& state, const CheckHost& host) {
  Frame2* panel = host.ossPanel;
  auto closing = [&] {
    if (panel) panel->hide();
    enableMain(state);
    if (host.updateExamCaption) host.updateExamCaption();
  };
  if (!panel || !state.mainDb) {
    closing();
    return;
  }
  panel->leaveNewSheetMode();
  panel->ClearSheetFields();

  std::unique_ptr<clsDialog> own;
  clsDialog* dialog = host.fileDialog;
  // `own` keeps a dialog created here alive until the function ends; one supplied by the host is
  // used without taking ownership.
  if (!dialog) dialog = (own = std::make_unique<clsDialog>(state)).get();
  // Written even when the dialog returns nothing, so a cancelled choice also clears the earlier
  // path.
  state.dataFilePath = dialog->ShowOpen(QStringLiteral("Dosya Aç"), QString(), QString(), 2048);
  const QString path = state.dataFilePath;
  if (path.isEmpty()) {
    closing();
    return;
  }
  if (!QFileInfo(path).isFile()) {
    state.messages->show(path + QStringLiteral(" isimli dosya bulunamadı"));
    closing();
    return;
  }
  panel->setCaption(path);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto content = readWholeFile(path);
  const SheetFileFormat format = ossSheetFile();
  ParsedSheetFile parsed;
  if (content) parsed = parseSheetFile(format, *content);
  QApplication::restoreOverrideCursor();
  if (!content) {
    state.messages->show(path + QStringLiteral(" isimli dosya okunamadı."), MsgButtons::Ok,
                         MsgIcon::Critical);
    // The wait cursor was already restored above, so none of the messages appears under it.
    closing();
    return;
  }
  if (parsed.rows.count() == 0) {
    // The sheets of the last file stay in the table.
    state.messages->show(QStringLiteral("Dosyada bilgi bulunmamaktadır"));
    if (host.updateExamCaption) host.updateExamCaption();
    enableMain(state);
    return;
  }
  SheetOriginals originals;
  QString error;
  // `originals` is filled while storing and goes on to the panel together with the path.
  if (!storeSheetFile(*state.mainDb, format, parsed, &originals, &error)) {
    state.messages->show(QStringLiteral("Kağıtlar tabloya aktarılamadı.") + kLineBreak + error,
                         MsgButtons::Ok, MsgIcon::Critical);
    closing();
    return;
  }
  panel->openOn(path, originals);
}

}  // namespace

// Returns the separate check window, if one was opened. Null does not mean failure: the ÖSS check
// runs in the host's own panel and returns null as well.
QWidget* CheckOpticalDataFile(AppState& state, const CheckHost& host) {
  if (state.mainWindow) {
    state.mainWindow->disableMainFrames();
    state.mainWindow->setStatusText(QString());
  }
  switch (state.examType) {
    case ExamType::Oss:
      checkOss(state, host);
      return nullptr;
    case ExamType::Ygs:
      if (!tarvokNoticeAccepted(state)) return nullptr;
      // After an accepted notice this type ends like the LYS types, with the message that no check
      // window exists.
      [[fallthrough]];
    case ExamType::Lys1:
    case ExamType::Lys2:
    case ExamType::Lys3:
    case ExamType::Lys4:
      state.messages->show(kNoCheckWindow);
      enableMain(state);
      return nullptr;
    case ExamType::Fen:
    case ExamType::Sbs:
      if (!tarvokNoticeAccepted(state)) return nullptr;
      return openCheckWindow(new frmOSGECICI(state));
    case ExamType::Dbs:
      if (!tarvokNoticeAccepted(state)) return nullptr;
      return openCheckWindow(new frmDBSGECICI(state));
    case ExamType::Tani:
      return openCheckWindow(new frmTaniKontrol(state));
    case ExamType::None:
      break;
  }
  enableMain(state);
  return nullptr;
}

// `start`, when given, replaces the real process launch. The program runs detached with the
// program folder as its working directory, so it can outlive this one. A missing file and a failed
// launch give the same message.
bool StartOpticalReader(AppState& state, const ProgramStarter& start) {
  if (state.mainWindow) state.mainWindow->setStatusText(QString());
  const QString program = QDir(state.programFolder).absoluteFilePath(kReaderProgram);
  bool started = false;
  if (QFileInfo(program).isFile())
    started = start ? start(program, state.programFolder)
                    : QProcess::startDetached(program, {}, state.programFolder);
  if (!started) state.messages->show(QStringLiteral("Optik Okuyucu Programı bulunamadı."));
  return started;
}

}  // namespace vemor
