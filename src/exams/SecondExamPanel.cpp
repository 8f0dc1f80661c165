/*
 * Asks for the second DBS exam of a two-exam list and then opens the preview. Fill loads the list
 * and shows the panel, Confirm passes the text on and starts openPreview, and Cancel only hides
 * the panel.
 */
#include "exams/SecondExamPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "exams/exam_list.h"
#include "exams/exam_number.h"
#include "ui/TypedCombo.h"
#include "ui/twips.h"

namespace vemor {

SecondExamPanel::SecondExamPanel(AppState& state, QWidget* parent)
    : QFrame(parent), state_(state) {
  setObjectName(QStringLiteral("Frame13_1"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  placeTwips(this, 0, 0, 4815, 1335);
  auto* title = new QLabel(QStringLiteral("Sınav Seçimi"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  placeTwips(title, 120, 60, 4575, 255);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("Combo12_1"));
  takeTextAsTyped(combo_);
  placeTwips(combo_, 120, 360, 4575, 315);
  auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
  ok->setObjectName(QStringLiteral("Command44_1"));
  placeTwips(ok, 1080, 840, 1215, 375);
  auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
  cancel->setObjectName(QStringLiteral("Command45_1"));
  placeTwips(cancel, 2520, 840, 1215, 375);
  connect(ok, &QPushButton::clicked, this, &SecondExamPanel::Confirm);
  connect(cancel, &QPushButton::clicked, this, &SecondExamPanel::Cancel);
  // The default action runs a named command and shows a message if run returns false. The member
  // is public, so an owner can put another function in its place.
  openPreview = [](AppState& s) {
    if (!s.commands.run(QStringLiteral("PreListeD1Ikili")))
      s.messages->show(kNotBuiltYet, MsgButtons::Ok, MsgIcon::Information);
  };
  hide();
}

void SecondExamPanel::Fill() {
  move(0, 0);
  combo_->clear();
  for (const ExamListEntry& e : secondDbsExamList(state_)) combo_->addItem(e.text, e.examNo);
  // Drops the automatic selection of the first entry, so the box opens empty.
  combo_->setCurrentIndex(-1);
  combo_->setEditText(QString());
  show();
  raise();
}

void SecondExamPanel::Confirm() {
  // The choice is handed over before the preview is opened, which receives nothing but the state.
  chooseSecondDbsExam(state_, combo_->currentText());
  hide();
  // Calling an empty std::function throws, hence the test.
  if (openPreview) openPreview(state_);
}

void SecondExamPanel::Cancel() { hide(); }

}  // namespace vemor
