/*
 * Opens the answer-key editor that fits state.examType. ÖSS, FEN/SBS, DBS and YGS use a panel that
 * stays a child of the client widget and is shown again at the next opening, while LYS and TANI
 * get a new window that deletes itself on closing. The main frames are disabled before an editor
 * appears, and a panel enables them again through KeyPanel::closePanel().
 */
#include "keys/AnswerKeyPanels.h"

#include "base/app_state.h"
#include "keys/DbsKeyPanel.h"
#include "keys/FenSbsKeyPanel.h"
#include "keys/LysCevap.h"
#include "keys/OssKeyPanel.h"
#include "keys/TaniCevap.h"
#include "keys/YgsKeyPanel.h"
#include "keys/answer_keys.h"
#include "keys/sallamasyon.h"
#include "ui/twips.h"

namespace vemor {

namespace {

// The lookup works only if Panel's constructor gives itself exactly this object name. With another
// name each opening would add one more panel.
template <typename Panel>
Panel* panelOn(AppState& state, QWidget* client, const QString& name) {
  auto* p = client->findChild<Panel*>(name, Qt::FindDirectChildrenOnly);
  if (!p) {
    p = new Panel(state, client);
    p->hide();
  }
  return p;
}

void showPanel(AppState& state, KeyPanel* panel, const KeyTable& keys, ExamType type) {
  panel->move(0, twips(kPanelTop));
  panel->show();
  panel->raise();
  // The row must exist before the booklet is selected, because that selection loads the boxes from
  // it.
  ensureAnswerKeyRow(keyDatabase(state, keys), keys, state.examNo(type));
  panel->selectBooklet(u'A');
}

}  // namespace

void openAnswerKeyPanel(AppState& state, QWidget* mainClient) {
  if (state.mainWindow) state.mainWindow->setStatusText(QString());
  const ExamType type = state.examType;
  if (state.examNo(type).isEmpty()) return;
  auto disable = [&] {
    if (state.mainWindow) state.mainWindow->disableMainFrames();
  };
  switch (type) {
    case ExamType::Oss:
      // Tested before disable(), since without a panel nothing would enable the frames again.
      if (!mainClient) return;
      disable();
      showPanel(state, panelOn<OssKeyPanel>(state, mainClient, QStringLiteral("Frame1_0")),
                ossKeyTable(), type);
      return;
    case ExamType::Lys1:
    case ExamType::Lys2:
    case ExamType::Lys3:
    case ExamType::Lys4:
    {
      // Counts from 1, so with consecutive enumerators Lys3 gives 1 + 2 = 3. It is set before
      // LysCevap is constructed.
      state.currentLysType = 1 + static_cast<int>(type) - static_cast<int>(ExamType::Lys1);
      disable();
      auto* w = new LysCevap(state);
      w->setAttribute(Qt::WA_DeleteOnClose);
      w->show();
      return;
    }
    case ExamType::Fen:
    case ExamType::Sbs: {
      if (!mainClient) return;
      disable();
      auto* panel = panelOn<FenSbsKeyPanel>(state, mainClient, QStringLiteral("Frame6"));
      // The panel is reused, so the numbers typed at its last opening would still stand there.
      panel->clearPreparedNumbers();
      showPanel(state, panel, fenSbsKeyTable(), type);
      return;
    }
    case ExamType::Dbs:
      if (!mainClient) return;
      disable();
      showPanel(state, panelOn<DbsKeyPanel>(state, mainClient, QStringLiteral("Frame8")),
                dbsKeyTable(), type);
      return;
    case ExamType::Tani: {
      disable();
      auto* w = new TaniCevap(state);
      w->setAttribute(Qt::WA_DeleteOnClose);
      w->show();
      return;
    }
    case ExamType::Ygs:
      if (!mainClient) return;
      disable();
      showPanel(state, panelOn<YgsKeyPanel>(state, mainClient, QStringLiteral("FrameYgs")),
                ygsKeyTable(), type);
      return;
    case ExamType::None:
      return;
  }
}

void openAnswerKeyRecordForm(AppState& state, QWidget* owner) {
  auto* w = new sallamasyon(state, owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
}

}  // namespace vemor
