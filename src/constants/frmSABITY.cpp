/*
 * Edits the constants of one YGS exam: heading boxes, a choice between two formulas, nine subject
 * counts and two totals derived from them. The constructor builds and connects the boxes, loads
 * the exam's row or sets up a new exam, then runs boxChanged() once. From there each text change
 * recomputes the totals and the state of the save button. A stored save passes the form to the
 * shared state and closes the window.
 */
#include "constants/frmSABITY.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"
#include "ui/twips.h"
#include "ui/screen_fit.h"

namespace vemor {

frmSABITY::frmSABITY(AppState& state, QWidget* parent)
    : ConstantsWindow(state, parent, QStringLiteral("frmSABITY"), windowsColour(0x00808000)) {
  auto* outer = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  addBoxRows(top, {{14, 4, "Sınav Numarası"},
                   {13, 10, "Tarih"},
                   {12, 50, "Kurum Adı"},
                   {10, 1, "Kaç Yanlış 1 Doğruyu Götürsün?"},
                   {15, 10, "Açıklama"}});
  box(14)->setEnabled(false);
  outer->addLayout(top);

  auto* frame1 = new QGroupBox(QStringLiteral("Formüller"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f1 = new QHBoxLayout(frame1);
  const char* formulas[2] = {"Basit Formül", "Kısayol Formül"};
  for (int i = 0; i < 2; ++i) {
    formula_[i] = new QRadioButton(QString::fromUtf8(formulas[i]), frame1);
    formula_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    f1->addWidget(formula_[i]);
  }
  // Has to come before load(), which hands the current choice to ygsFormFromRow: on opening that
  // is formula 1.
  formula_[1]->setChecked(true);
  outer->addWidget(frame1);

  auto* frame3 = new QGroupBox(this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  auto* f3 = new QGridLayout(frame3);
  addBoxRows(f3,
             {{0, 3, "Sayısal Soru Sayısı"}, {1, 2, "Matematik Soru Sayısı"},
              {11, 2, "Geometri Soru Sayısı"}, {2, 2, "Fizik Soru Sayısı"},
              {3, 2, "Kimya Soru Sayısı"}, {4, 2, "Biyoloji Soru Sayısı"},
              {5, 3, "Sözel Soru Sayısı"}, {6, 2, "Türkçe Soru Sayısı"},
              {7, 2, "Tarih Soru Sayısı"}, {8, 2, "Coğrafya Soru Sayısı"},
              {9, 2, "Felsefe Soru Sayısı"}},
             0, frame3);
  box(kNumericTotalBox)->setEnabled(false);
  box(kVerbalTotalBox)->setEnabled(false);
  outer->addWidget(frame3);

  save_ = addSaveAndLeave(outer);

  connect(save_, &QPushButton::clicked, this, &frmSABITY::save);
  for (UpperLineEdit* e : boxes_) connect(e, &QLineEdit::textChanged, this, &frmSABITY::boxChanged);
  setSaveButton(save_);

  load();
  // Fills the totals and sets the save button even when load() changed no text and so no signal
  // came.
  boxChanged();
  // The designed size, grown where a caption needs more room in the fonts at hand.
  resize(twips(5055), twips(8820));
  centreOnScreen(this);
}

void frmSABITY::load() {
  const QString no = state_.examNo(ExamType::Ygs);
  if (state_.mainDb)
    if (auto row = findYgsConstants(*state_.mainDb, no)) {
      showForm(ygsFormFromRow(*row, formula_[0]->isChecked() ? 0 : 1));
      return;
    }
  showNewExam(no);
}

YgsForm frmSABITY::form() const {
  YgsForm f;
  readHeadingBoxes(f);
  // kSubjectBoxes turns subject order into box numbers: subject 1 is read from box 11 and subject
  // 5 from box 6. Boxes 0 and 5 hold totals and are left out.
  for (int i = 0; i < 9; ++i) f.subjects[i] = text(kSubjectBoxes[i]);
  f.formula = formula_[0]->isChecked() ? 0 : 1;
  return f;
}

void frmSABITY::showForm(const YgsForm& f) {
  showHeadingBoxes(f);
  for (int i = 0; i < 9; ++i) setBoxText(box(kSubjectBoxes[i]), f.subjects[i]);
  // A formula value other than 0 selects the second button; the group box's radio buttons exclude
  // each other.
  formula_[f.formula == 0 ? 0 : 1]->setChecked(true);
}

// The total boxes are connected to this method too. That does not loop: totals are computed from
// the subject boxes alone, so a nested call arrives at the same text, and an unchanged text sends
// no signal.
void frmSABITY::boxChanged() {
  const YgsForm f = form();
  setBoxText(box(kNumericTotalBox), plainNumber(ygsNumericTotal(f)));
  setBoxText(box(kVerbalTotalBox), plainNumber(ygsVerbalTotal(f)));
  save_->setEnabled(ygsCanSave(f));
}

void frmSABITY::save() {
  YgsForm f = form();
  QString message;
  const SaveOutcome out = state_.mainDb
                              ? saveYgsConstants(*state_.mainDb, f, &message)
                              : (message = saveFailedMessage({}), SaveOutcome::Failed);
  setBoxText(box(15), f.description);
  if (!stored(out, message)) return;
  // Reached after a successful store only, so a failed save leaves the shared values as they were.
  setYgsSharedValues(state_, f);
  close();
}

}  // namespace vemor
