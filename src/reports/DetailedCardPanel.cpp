/*
 * Shows one panel inside the client widget while the main panels are switched off, and gives them
 * back when it closes. The show function builds the panel the first time a client needs it and
 * afterwards finds it by object name, as it does the two lists, so the names set in the
 * constructor must match those searched for. A reused panel keeps its old contents and colours,
 * which is why the lists are cleared and the colours set again before it appears.
 */
#include "reports/DetailedCardPanel.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "reports/detailed_card.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

DetailedCardPanel::DetailedCardPanel(AppState& state, QWidget* parent)
    : QFrame(parent), state_(state), earlierExams_(new QListWidget(this)), reservedList_(new QListWidget(this)) {
  setObjectName(QStringLiteral("FrameDetayliKarne"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  resize(twips(5400), twips(3600));
  earlierExams_->setObjectName(QStringLiteral("List1"));
  reservedList_->setObjectName(QStringLiteral("List2"));
  // The entries line up by their fixed columns.
  earlierExams_->setFont(QFont(QStringLiteral("Courier New"), 9));
  placeTwips(earlierExams_, 120, 120, 2400, 2760);
  placeTwips(reservedList_, 2640, 120, 2400, 2760);
  auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
  close->setObjectName(QStringLiteral("Command_Kapat"));
  placeTwips(close, 3840, 3000, 1200, 400);
  connect(close, &QPushButton::clicked, this, [this] {
    hide();
    if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  });
  hide();
}

void ShowDetailedReportCard(AppState& state, QWidget* client, int panelTop) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // Both early returns stand before disableMainFrames: no panel appears in those cases, so there
  // would be no close button to call enableMainFrames again.
  if (state.examType == ExamType::Oss) {
    if (state.messages) state.messages->show(QStringLiteral("Bu bölüm henuz hazırlanmadı."), MsgButtons::Ok);
    return;
  }
  if (state.examType == ExamType::Dbs) return;
  if (state.mainWindow) {
    state.mainWindow->disableMainFrames();
    state.mainWindow->setStatusText(QString());
  }
  auto* panel = client->findChild<DetailedCardPanel*>(QStringLiteral("FrameDetayliKarne"));
  if (!panel) panel = new DetailedCardPanel(state, client);
  auto* earlier = panel->findChild<QListWidget*>(QStringLiteral("List1"));
  auto* reserved = panel->findChild<QListWidget*>(QStringLiteral("List2"));
  earlier->clear();
  reserved->clear();
  const bool fenSbs = state.examType == ExamType::Fen || state.examType == ExamType::Sbs;
  // FEN and SBS share one exam number, kept under ExamType::Fen. With no main database the list
  // simply stays empty.
  if (fenSbs && state.mainDb) earlier->addItems(earlierFenSbsExams(*state.mainDb, state.examNo(ExamType::Fen)));
  earlier->setEnabled(true);
  reserved->setEnabled(true);
  setWindowColours(panel, fenSbs ? QColor(0xC0, 0, 0) : client->palette().color(QPalette::Window));
  panel->move(twips(1080), twips(panelTop));
  panel->show();
  panel->raise();
}

}  // namespace vemor
