/*
 * A modal dialog that links the current exam to related ones. The exam type decides which lists
 * are offered, and one index ties each list to its title and its combo box. "Tamam" turns every
 * text into an exam number before anything is written to AppState; cancelling leaves the links
 * alone and only sets the flag that the opener returns.
 */
#include "constants/SinavAlimi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "ui/TypedCombo.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

SinavAlimi::SinavAlimi(AppState& state, QWidget* owner) : QDialog(owner), state_(state) {
  setObjectName(QStringLiteral("SinavAlimi"));
  setWindowTitle(QStringLiteral("Diğer Sınavlar"));
  setModal(true);
  setFixedSize(twips(10515), twips(4575));
  auto* frame = new QGroupBox(QStringLiteral("Sınav Numarası"), this);
  frame->setObjectName(QStringLiteral("Frame13"));
  placeTwips(frame, 0, 0, 10695, 4575);

  // The first three captions head the combo boxes of the same index, each 240 twips above its box;
  // fill() replaces the text of those in use. The fourth is the note.
  const struct {
    const char* caption;
    int left, top;
  } titles[4] = {{"YGS", 960, 600}, {"LYS 2", 5520, 600}, {"LYS 3", 3240, 1680},
                 {"Puanlama sisteminden önce değerlendirilmiş olan sınavları silip tekrar "
                  "değerlendirmeniz gerekmektedir.", 1560, 2640}};
  for (int i = 0; i < 4; ++i) {
    titles_[i] = new QLabel(QString::fromUtf8(titles[i].caption), frame);
    titles_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    placeTwips(titles_[i], titles[i].left, titles[i].top, i == 3 ? 7335 : 2415, 255);
  }
  // The note is longer than its line: it wraps onto a second line above the buttons.
  titles_[3]->setWordWrap(true);
  titles_[3]->resize(titles_[3]->width(), twips(510));
  const struct {
    const char* name;
    int left, top;
  } combos[3] = {{"Combo12", 840, 840}, {"Combo1", 5400, 840}, {"Combo2", 3120, 1920}};
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setPointSizeF(8.25);
  for (int i = 0; i < 3; ++i) {
    combos_[i] = new QComboBox(frame);
    combos_[i]->setObjectName(QString::fromLatin1(combos[i].name));
    takeTextAsTyped(combos_[i]);
    combos_[i]->setFont(fixed);
    placeTwips(combos_[i], combos[i].left, combos[i].top, 3855, 330);
  }
  auto* cancel = new QPushButton(QStringLiteral("İptal"), frame);
  cancel->setObjectName(QStringLiteral("Command45"));
  // In a dialog, a focused auto-default button answers Enter; with this off, Enter stays with
  // "Tamam".
  cancel->setAutoDefault(false);
  placeTwips(cancel, 2040, 3360, 1095, 495);
  auto* ok = new QPushButton(QStringLiteral("Tamam"), frame);
  ok->setObjectName(QStringLiteral("Command44"));
  ok->setDefault(true);
  placeTwips(ok, 6960, 3360, 1095, 495);
  connect(cancel, &QPushButton::clicked, this, &SinavAlimi::reject);
  // When a choice can't be resolved the dialog stays open, so the user can correct it.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (takeChoice()) accept();
  });

  QColor back(192, 192, 0);
  switch (state_.currentLysType) {
    case 1: back = QColor(0, 192, 0); break;
    case 2: back = QColor(192, 0, 192); break;
    case 3: back = QColor(128, 128, 128); break;
    default: break;
  }
  setWindowColours(this, back, QColor(255, 255, 0));
  setAutoFillBackground(true);

  // Comes last, as it writes into the titles and combo boxes made above.
  fill();
}

void SinavAlimi::fill() {
  // Only the first box offers this entry, and it is there even without a database; takeChoice
  // passes i == 0 to mark the same box.
  combos_[0]->addItem(kStudentTableEntry, kStudentTableLink);
  lists_ = relatedExamLists(state_.examType);
  // There are three combo boxes, so relatedExamLists must not give more than three lists.
  for (int i = 0; i < lists_.size(); ++i) {
    titles_[i]->setText(lists_[i].title);
    if (!state_.mainDb) continue;
    for (const RelatedExamEntry& e : relatedExamEntries(*state_.mainDb, lists_[i].table))
      combos_[i]->addItem(e.text, e.examNo);
  }
  // With two lists the third box has nothing to offer; takeChoice goes by lists_ and does not read
  // it.
  if (lists_.size() == 2) {
    combos_[2]->hide();
    titles_[2]->hide();
  }
  // Qt selects the first item added to an empty combo box; this undoes it, so that nothing counts
  // as chosen before the user acts.
  for (QComboBox* c : combos_) {
    c->setCurrentIndex(-1);
    c->setEditText(QString());
  }
  combos_[0]->setFocus();
}

// Resolves all boxes first and stores afterwards: a failure at the second box returns with the
// links and the cancel flag untouched.
bool SinavAlimi::takeChoice() {
  QStringList values;
  for (int i = 0; i < lists_.size(); ++i) {
    const QComboBox* c = combos_[i];
    QString message;
    const auto value = resolveRelatedExam(state_.mainDb, lists_[i], i == 0, c->currentText(),
                                          entryOfText(c), &message);
    if (!value) {
      if (state_.messages) state_.messages->show(message, MsgButtons::Ok, MsgIcon::Warning);
      return false;
    }
    values << *value;
  }
  state_.relatedExamsCancelled = 0;
  // All five links are emptied, not just those about to be set, so that a link left from another
  // exam type does not survive.
  for (QString AppState::*link : {&AppState::linkedYgsExamNo, &AppState::linkedLys1ExamNo,
                                  &AppState::linkedLys2ExamNo, &AppState::linkedLys3ExamNo,
                                  &AppState::linkedLys4ExamNo})
    (state_.*link).clear();
  for (int i = 0; i < lists_.size(); ++i) state_.*(lists_[i].target) = values[i];
  return true;
}

// QDialog calls this for Esc and for the title bar's close button as well, so they count as
// cancelling just like "İptal".
void SinavAlimi::reject() {
  state_.relatedExamsCancelled = 1;
  QDialog::reject();
}

}  // namespace vemor
