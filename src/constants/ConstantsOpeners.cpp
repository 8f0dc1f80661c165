/*
 * Opens the constants window or score panel that fits the exam type in AppState, and the picker of
 * related exams. Under an owner, a constants window that already exists is brought to the front
 * instead of a second one being made, while a score panel is built once per client and then
 * reused. An exam type without a window or panel of its own opens nothing.
 */
#include <QWidget>

#include "base/app_state.h"
#include "base/messages.h"
#include "constants/ScorePanels.h"
#include "constants/SinavAlimi.h"
#include "constants/TaniSabit.h"
#include "constants/constants_rules.h"
#include "constants/constants_windows.h"
#include "constants/frmSABITLER.h"
#include "constants/frmSABITLYS.h"
#include "constants/frmSABITY.h"
#include "constants/frmSabitSBS.h"
#include "constants/frmSABITd.h"
#include "ui/twips.h"

namespace vemor {
namespace {

template <class Window>
Window* showConstantsWindow(AppState& state, QWidget* owner) {
  if (owner)
    if (auto* open = owner->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly)) {
      open->raise();
      open->activateWindow();
      // Null means that no window was made, so a caller connects its signals once per window and
      // not again on each call.
      return nullptr;
    }
  if (state.mainWindow) state.mainWindow->disableMainFrames();
  auto* w = new Window(state, owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  return w;
}

template <class Panel>
Panel* placedPanel(AppState& state, QWidget* client) {
  auto* panel = client->findChild<Panel*>(QString(), Qt::FindDirectChildrenOnly);
  if (!panel) panel = new Panel(state, client);
  panel->move(twips(360), twips(2100));
  // A reused panel still holds the nets and scores of its last use.
  panel->clearBoxes();
  panel->show();
  panel->raise();
  return panel;
}

}  // namespace

void openConstantsWindow(AppState& state, QWidget* owner) {
  if (state.mainWindow) state.mainWindow->setStatusText(QString());
  if (state.currentNo().isEmpty()) return;
  switch (state.examType) {
    case ExamType::Tani: showConstantsWindow<TaniSabit>(state, owner); break;
    case ExamType::Dbs: showConstantsWindow<frmSABITd>(state, owner); break;
    case ExamType::Ygs: showConstantsWindow<frmSABITY>(state, owner); break;
    case ExamType::Oss: showConstantsWindow<frmSABITLER>(state, owner); break;
    case ExamType::Fen:
    case ExamType::Sbs: showConstantsWindow<frmSabitSBS>(state, owner); break;
    case ExamType::Lys1:
    case ExamType::Lys2:
    case ExamType::Lys3:
    case ExamType::Lys4:
      // The window is also the connection's context, so the connection ends with it. The lambda
      // keeps a reference to state, which must outlive the window.
      if (auto* w = showConstantsWindow<frmSABITLYS>(state, owner))
        // The exam's counts as the program holds them follow what was stored.
        QObject::connect(w, &frmSABITLYS::saved, w,
                         [&state] { state.commands.run(QStringLiteral("LoadChosenExam")); });
      break;
    default: break;
  }
}

void openScoreCalculator(AppState& state, QWidget* client) {
  if (state.mainWindow) state.mainWindow->setStatusText(QString());
  if (!client) return;
  if (state.examType == ExamType::Fen || state.examType == ExamType::Sbs) {
    placedPanel<FenSbsScorePanel>(state, client);
  } else if (state.examType == ExamType::Oss) {
    placedPanel<OssScorePanel>(state, client);  // the focus goes to the first net
  }
}

int showRelatedExamsPicker(AppState& state, QWidget* owner) {
  SinavAlimi picker(state, owner);
  // Blocks until the dialog ends; by then takeChoice has set the flag to 0 or reject has set it to
  // 1.
  picker.exec();
  return state.relatedExamsCancelled;
}

}  // namespace vemor
