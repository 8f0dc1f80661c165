/*
 * Lets the user pick which lessons a TANI sheet holds and starts the evaluation with them.
 * showTaniLessonChoice, reached through a hook, finds or creates the panel and calls showFor,
 * which sets how many boxes are in use. The continue button checks the picks and passes them to
 * evaluateTaniExamWithPointer; the cancel button drops the choice and enables the main window's
 * frames. The evaluator hook takes the same last step with an empty list, without this panel.
 */
#include "evaluation/Frame26.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "evaluation/tani_evaluation.h"
#include "exams/tani_lessons.h"
#include "ui/twips.h"

namespace vemor {

Frame26::Frame26(AppState& state, QWidget* parent) : QFrame(parent), state_(state) {
  setObjectName(QStringLiteral("Frame26"));
  placeTwips(this, 120, 2100, 6600, 2100);
  auto* box = new QGroupBox(QStringLiteral("Değerlendirme"), this);
  box->setObjectName(QStringLiteral("Frame26Caption"));
  placeTwips(box, 0, 0, 6600, 2100);

  QStringList lessons;
  for (const TaniLesson& l : taniLessons()) lessons << l.name;
  for (int i = 0; i < 3; ++i) {
    auto* c = new QComboBox(box);
    c->setObjectName(QStringLiteral("Combo13_%1").arg(i));
    c->setEditable(false);
    c->addItems(lessons);
    // addItems on an empty box selects its first entry; -1 takes that back, so a lesson counts
    // only once the user picks it.
    c->setCurrentIndex(-1);
    c->installEventFilter(this);
    placeTwips(c, 120 + 2160 * i, 360, 2040, 315);
    lessonBoxes_[i] = c;
  }
  keyHint_ = new QLabel(
      QStringLiteral("Sil = Boşluk tuşu                       Öğrenci No çok önemli!"), box);
  keyHint_->setObjectName(QStringLiteral("Label22"));
  placeTwips(keyHint_, 120, 840, 6360, 285);

  const char* captions[] = {"İ&ptal", "&Devam"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(captions[i]), box);
    b->setObjectName(QStringLiteral("Command75_%1").arg(i));
    // Captions and handlers go by index, the places do not: index 1, the continue button, stands
    // left of cancel.
    placeTwips(b, i == 1 ? 3360 : 4920, 1440, 1440, 435);
    connect(b, &QPushButton::clicked, this, i == 0 ? &Frame26::cancelChoice : &Frame26::evaluateWithChoice);
  }
  hide();
}

void Frame26::showFor(int lessonCount) {
  lessonBoxes_[0]->setVisible(true);
  const bool three = lessonCount == 3;
  for (int i = 1; i < 3; ++i) {
    // A pick left from a three-lesson sheet is cleared in the boxes about to be hidden, as
    // lessonChoice reads hidden boxes too.
    if (!three) lessonBoxes_[i]->setCurrentIndex(-1);
    lessonBoxes_[i]->setVisible(three);
  }
  keyHint_->setVisible(true);
  show();
  raise();
}

QStringList Frame26::lessonChoice() const {
  QStringList t;
  for (const QComboBox* c : lessonBoxes_) t << (c->currentIndex() < 0 ? QString() : c->currentText());
  return t;
}

// The constructor installs this filter on the three lesson boxes. Returning true for both halves
// of the keystroke keeps them from the combo box; other keys go on as usual.
bool Frame26::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  const bool release = event->type() == QEvent::KeyRelease;
  if ((press || release) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
    for (QComboBox* c : lessonBoxes_)
      if (c == watched) {
        // The space key clears the box; it must not open the list first.
        if (release) c->setCurrentIndex(-1);
        return true;
      }
  return QFrame::eventFilter(watched, event);
}

void Frame26::cancelChoice() {
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  state_.progress.hide();
  hide();
}

void Frame26::evaluateWithChoice() {
  const QStringList t = lessonChoice();
  const int count = state_.settings.taniLessonCount;
  // Unpicked boxes give empty texts, which also compare equal, so two of them are refused like a
  // lesson picked twice. A refusal leaves the panel open for another try.
  if (count == 3 && (t[0] == t[1] || t[0] == t[2] || t[1] == t[2])) {
    if (state_.messages) state_.messages->show(QStringLiteral("3 farklı ders seçiniz"));
    return;
  }
  if (count == 1 && t[0].isEmpty()) {
    if (state_.messages) state_.messages->show(QStringLiteral("Lütfen 1 ders seçiniz"));
    return;
  }
  // The choice must not change under the running evaluation.
  setEnabled(false);
  evaluateTaniExamWithPointer(state_, t);
  setEnabled(true);
  hide();
}

void evaluateTaniExamWithPointer(AppState& state, const QStringList& lessonBoxes) {
  // Qt stacks override cursors, so this set needs its one restore below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  EvaluateTaniExam(state, lessonBoxes);
  QApplication::restoreOverrideCursor();
}

void showTaniLessonChoice(AppState& state, QWidget* client, int lessonCount) {
  auto* panel = client ? client->findChild<Frame26*>(QStringLiteral("Frame26")) : nullptr;
  if (lessonCount == 1 || lessonCount == 3) {
    if (!panel) panel = new Frame26(state, client);
    panel->showFor(lessonCount);
  } else if (panel) {
    panel->hide();
  }
}

void setTaniEvaluationHooks(EvaluationHooks& hooks, QWidget* client) {
  hooks.evaluators[ExamType::Tani] = [](AppState& s) { evaluateTaniExamWithPointer(s, {}); };
  hooks.taniLessonChoice = [client](AppState& s, int lessons) {
    showTaniLessonChoice(s, client, lessons);
  };
}

}  // namespace vemor
