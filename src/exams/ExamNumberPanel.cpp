/*
 * Lets the user pick or type the current exam number in a panel laid over the main window.
 * FillExamList locks the main frames and shows the panel; SelectExamNumber or Cancel unlocks them
 * and hides it again. Both exits emit firstPassDone, but only an accepted number is stored,
 * announced with examNoStored and then loaded.
 */
#include "exams/ExamNumberPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/exam_tables.h"
#include "exams/exam_list.h"
#include "exams/exam_number.h"
#include "ui/TypedCombo.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

ExamNumberPanel::ExamNumberPanel(AppState& state, QWidget* parent)
    : QFrame(parent), state_(state) {
  setObjectName(QStringLiteral("Frame13_0"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  placeTwips(this, 60, 2100, 4815, 2055);
  auto* title = new QLabel(QStringLiteral("Sınav Numarası"), this);
  title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
  placeTwips(title, 120, 60, 4575, 255);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("Combo12_0"));
  takeTextAsTyped(combo_);
  placeTwips(combo_, 120, 360, 4575, 315);
  // Two sentences, one to a line: the blanks between them only pushed the second one down.
  note_ = new QLabel(QStringLiteral("En fazla 4 karakter giriniz.\nNumara içinde . ! [] kullanmayınız."),
                     this);
  note_->setObjectName(QStringLiteral("Label8_0"));
  note_->setWordWrap(true);
  note_->setAutoFillBackground(true);
  note_->setStyleSheet(QStringLiteral("color: white;"));
  placeTwips(note_, 120, 780, 4575, 555);
  ok_ = new QPushButton(QStringLiteral("Tamam"), this);
  ok_->setObjectName(QStringLiteral("Command44_0"));
  placeTwips(ok_, 1080, 1500, 1215, 375);
  cancel_ = new QPushButton(QStringLiteral("İptal"), this);
  cancel_->setObjectName(QStringLiteral("Command45_0"));
  placeTwips(cancel_, 2520, 1500, 1215, 375);
  connect(ok_, &QPushButton::clicked, this, &ExamNumberPanel::SelectExamNumber);
  connect(cancel_, &QPushButton::clicked, this, &ExamNumberPanel::Cancel);
  connect(combo_->lineEdit(), &QLineEdit::returnPressed, this, &ExamNumberPanel::SelectExamNumber);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Limits Escape to the time when the focus is on the panel or one of its children; the default
  // context would take the key across the whole window.
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, &ExamNumberPanel::Cancel);
  hide();
}

void ExamNumberPanel::FillExamList() {
  if (state_.mainWindow) state_.mainWindow->disableMainFrames();
  combo_->clear();
  hide();
  // The visible text and the exam number are kept apart: the number travels as the item's data.
  for (const ExamListEntry& e : examList(state_, state_.examType)) combo_->addItem(e.text, e.examNo);
  setWindowColours(this, examTypeColour(state_.examType));
  // The note fills its own background, so it is given the panel's palette once the type's colours
  // are set.
  note_->setPalette(palette());
  placeTwips(this, 60, 2100, 4815, 2055);
  // Qt makes the first item added to an empty combo box current. Clearing the index and the text
  // makes the user choose, instead of confirming the first exam unseen.
  combo_->setCurrentIndex(-1);
  combo_->setEditText(QString());
  ok_->setDefault(true);
  show();
  raise();
  combo_->setFocus();
}

void ExamNumberPanel::SelectExamNumber() {
  const auto picked = entryOfText(combo_);
  // The pointer refers to the local picked and is null when the text matches no entry, so a typed
  // number can be judged too.
  const ExamNoChoice choice = readExamNoChoice(combo_->currentText(), picked ? &*picked : nullptr);
  // A refused number leaves the panel open and the main frames locked, so the user can correct it.
  if (choice.kind == ExamNoChoice::Refused) {
    state_.messages->show(kExamNoMessage, MsgButtons::Ok, MsgIcon::Warning);
    combo_->setFocus();
    return;
  }
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  hide();
  emit firstPassDone();
  // With an empty choice the panel has closed and the first pass is over, but the current number
  // stays as it was.
  if (choice.kind == ExamNoChoice::Empty) return;
  // Storing comes before the signal so that its receivers find the new number in the state.
  storeExamNo(state_, choice.number);
  emit examNoStored();
  loadChosenExam(state_);
}

void ExamNumberPanel::Cancel() {
  emit firstPassDone();
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  hide();
}

}  // namespace vemor
