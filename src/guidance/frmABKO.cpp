/*
 * Takes the chosen guidance test through checking, evaluation and report, one button for each and
 * a fourth to leave. The commands read the test index from AppState when pressed, so the window
 * keeps no copy. The constructor opens the database that the check and the evaluation share; if
 * that fails, db_ stays empty and runQuestionnaireWindow() returns without showing the window.
 * During an evaluation running_ blocks the commands and the closing, while the run reports through
 * the status line and the percent display.
 */
#include "guidance/frmABKO.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ui/clsDialog.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/event_gate.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/sheet_tables.h"
#include "guidance/GuidanceCheckWindow.h"
#include "guidance/guidance_evaluation.h"
#include "reports/ReportPreviewForm.h"
#include "ui/percent_panel.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {

// The numbers hold blue, green and red from the high byte down: 0x80C0FF is red 255, green 192,
// blue 128, the same colour the check window uses for ABKÖ.
QColor frmABKO::testColour(int testIndex) {
  switch (testIndex) {
    case 0: return windowsColour(0x80C0FF);
    case 1: return windowsColour(0x8080FF);
    case 2: return windowsColour(0xFF8080);
    case 3: return windowsColour(0xFF80FF);
    case 4: return windowsColour(0xC0FFC0);
    default: return {};
  }
}

frmABKO::frmABKO(AppState& state, QWidget* owner) : QDialog(owner), state_(state) {
  setObjectName(QStringLiteral("frmABKO"));
  setWindowTitle(state_.guidanceTestTitle);
  setFixedSize(twips(7905), twips(7875));
  setAutoFillBackground(true);
  setWindowColours(this, windowsColour(0x80C0FF));

  const char* captions[4] = {"K&ontrol", "&Değerlendirme", "&Rapor", "Çı&kış"};
  const int tops[4] = {480, 1320, 2160, 3000};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
    b->setObjectName(QStringLiteral("Command%1").arg(i + 2));
    b->setAutoDefault(false);
    placeTwips(b, 1440, tops[i], 4575, 615);
    commands_[i] = b;
  }
  connect(commands_[0], &QPushButton::clicked, this, &frmABKO::runCheckWindow);
  connect(commands_[1], &QPushButton::clicked, this, &frmABKO::runEvaluation);
  connect(commands_[2], &QPushButton::clicked, this, &frmABKO::showReport);
  connect(commands_[3], &QPushButton::clicked, this, [this] {
    if (!running_) close();
  });

  percentPanel_ = buildPercentPanel(this, 3000, 4320, 1815, 1935, percentDigits_);
  // Ten of the twelve labels form a row from 240 to 240 + 660 * 9 = 6180 twips; the other two are
  // not moved here.
  for (int i = 0; i < 10; ++i) placeTwips(percentDigits_[i], 240 + 660 * i, 6360, 645, 975);
  progress_.view = this;

  auto* statusStrip = new QFrame(this);
  statusStrip->setObjectName(QStringLiteral("Picture1"));
  statusStrip->setFrameShape(QFrame::StyledPanel);
  statusStrip->setGeometry(0, height() - twips(360), width(), twips(360));
  statusLine_ = new QLabel(statusStrip);
  statusLine_->setObjectName(QStringLiteral("staLabel"));
  statusLine_->setGeometry(twips(60), 0, width() - twips(120), twips(360));

  // The window's own connection and its sheet table.
  const QString file = QDir(state_.programFolder).filePath(QString::fromUtf16(kRehberDb));
  QString error;
  auto db = Database::open(file, &error);
  if (!db) {
    state_.messages->show(QStringLiteral("rehber.mdb veritabanı açılamadı.") +
                              (error.isEmpty() ? QString() : kLineBreak + error),
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  if (!db->tableExists(sheet_tables::rehberFNGECICI.tableName())) {
    state_.messages->show(QStringLiteral("rehber.mdb içindeki FNGECICI tablosu açılamadı."),
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  // The connection stays local until both tests have passed, so either early return leaves db_
  // empty and loaded() false.
  db_ = std::move(db);
}

frmABKO::~frmABKO() = default;

void frmABKO::applyColour() {
  const QColor c = testColour(state_.guidanceTestIndex);
  if (!c.isValid()) return;
  setWindowColours(this, c);
}

void frmABKO::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends this event on losing activation as well as on gaining it, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) applyColour();
}

void frmABKO::closeEvent(QCloseEvent* event) {
  // A run in progress finishes first.
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void frmABKO::reject() {
  // Escape reaches a dialog here without a close event, so the test in closeEvent() alone would
  // not hold the window open.
  if (!running_) QDialog::reject();
}

void frmABKO::setStatus(const QString& text) {
  statusLine_->setText(text);
  // Painted at once, because the evaluation occupies the window's thread and an ordinary update
  // would wait for the event loop.
  statusLine_->repaint();
}

void frmABKO::setDigits(int tens, int units) { showPercentDigits(percentDigits_, tens, units); }
void frmABKO::setPanelColour(const QColor& colour) { setPercentPanelColour(percentPanel_, colour); }
void frmABKO::setPanelVisible(bool visible) { showPercentPanel(percentPanel_, visible); }

void frmABKO::runCheckWindow() {
  if (running_ || !db_) return;
  QPointer<GuidanceCheckWindow> w =
      openGuidanceCheckWindow(state_, db_.get(), this, state_.guidanceTestIndex);
  if (!w) return;
  // The wait ends when the check window is destroyed, not when it is merely hidden, since it works
  // on this window's connection until then. A window that stayed alive after closing would keep
  // this loop running.
  QEventLoop wait;
  connect(w, &QObject::destroyed, &wait, &QEventLoop::quit);
  wait.exec();
}

void frmABKO::runEvaluation() {
  if (running_ || !db_) return;
  const int index = state_.guidanceTestIndex;
  // Indexes 1 and 5 have no evaluation. The rest are cast straight to GuidanceTest below, so its
  // values must match the test indexes.
  if (index != 0 && index != 2 && index != 3 && index != 4) return;
  running_ = true;
  if (!dialog_) dialog_ = std::make_unique<clsDialog>(state_);
  GuidanceRunHost host;
  host.state = &state_;
  host.db = db_.get();
  host.chooseFile = [this] {
    return dialog_->ShowOpen(QStringLiteral("Dosya Aç"), QString(),
                             QStringLiteral("Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|"), 2048);
  };
  host.setStatus = [this](const QString& s) { setStatus(s); };
  bool busy = false;
  host.setBusy = [&busy](bool on) {
    // Qt stacks override cursors, so each one set needs exactly one restore. The run may report
    // not busy several times, or before it was ever busy, and this test drops such repeats.
    if (on == busy) return;
    busy = on;
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  host.progress = &progress_;
  host.yield = EventGate();
  EvaluateGuidanceTest(GuidanceTest(index), host);
  // Restores the cursor if the run ended while still busy; otherwise it has no effect.
  host.setBusy(false);
  running_ = false;
}

void frmABKO::showReport() {
  if (running_) return;
  // The report exists for ÇDDÖ alone; for other tests the button does nothing.
  if (state_.guidanceTestIndex != 4) return;
  ReportPreviewForm::showPreview(state_, QStringLiteral("PreListeDReh"), this);
}

void runQuestionnaireWindow(AppState& state, QWidget* owner) {
  frmABKO w(state, owner);
  // The constructor has already told the user what failed to open.
  if (!w.loaded()) return;
  centreOnScreen(&w);
  w.exec();
}

}  // namespace vemor
