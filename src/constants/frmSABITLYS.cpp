/*
 * Edits the constants of one LYS exam: heading boxes on top and a question-count box for each
 * subject. The constructor fixes the LYS type, builds and connects the boxes, then loads the
 * exam's row or sets up a new exam when there is none. A text change rechecks whether the form can
 * be saved. A save that is stored emits saved() and closes; otherwise the window stays open.
 */
#include "constants/frmSABITLYS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "constants/constants_rules.h"
#include "ui/twips.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// The colours of the LYS types, as the related-exams picker has them.
QColor lysColour(int type) {
  switch (type) {
    case 1: return QColor(0, 192, 0);
    case 2: return QColor(192, 0, 192);
    case 3: return QColor(128, 128, 128);
    default: return QColor(192, 192, 0);
  }
}

}  // namespace

// A type below 1 from lysTypeOf is raised to 1. The expression is repeated because the base class
// needs the colour before type_ has its value.
frmSABITLYS::frmSABITLYS(AppState& state, QWidget* parent)
    : ConstantsWindow(state, parent, QStringLiteral("frmSABITLYS"),
                      lysColour(std::max(1, lysTypeOf(state.examType)))),
      type_(std::max(1, lysTypeOf(state.examType))) {
  auto* outer = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  addBoxRows(top, {{14, 4, "Sınav Numarası"},
                   {13, 10, "Tarih"},
                   {12, 50, "Kurum Adı"},
                   {10, 1, "Kaç Yanlış 1 Doğruyu Götürsün?"},
                   {15, 25, "Açıklama"}});
  box(14)->setEnabled(false);
  outer->addLayout(top);

  auto* frame3 = new QGroupBox(this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  auto* f3 = new QGridLayout(frame3);
  const QList<LysSubject>& subjects = lysExam(type_).subjects;
  // Box i belongs to subject i, which form() and showForm() rely on. Heading boxes start at 10, so
  // more than ten subjects would collide with them.
  for (int i = 0; i < subjects.size(); ++i) {
    f3->addWidget(addLabel(i, lysCountCaption(subjects[i]), frame3), i, 0);
    f3->addWidget(addBox(i, 2, frame3), i, 1);
  }
  outer->addWidget(frame3);

  save_ = addSaveAndLeave(outer);

  connect(save_, &QPushButton::clicked, this, &frmSABITLYS::save);
  for (UpperLineEdit* e : boxes_)
    connect(e, &QLineEdit::textChanged, this, [this] { save_->setEnabled(lysCanSave(type_, form())); });
  setSaveButton(save_);

  load();
  // textChanged fires on a real change only, so the button needs this check for a load that alters
  // no text.
  save_->setEnabled(lysCanSave(type_, form()));
  // Three subjects, for example, give 3600 + 480 * 3 = 5040 twips of height.
  resize(twips(5055), twips(3600 + 480 * int(subjects.size())));
  centreOnScreen(this);
}

void frmSABITLYS::load() {
  const QString no = state_.examNo(lysExam(type_).examType);
  if (state_.mainDb)
    if (auto row = findLysConstants(*state_.mainDb, type_, no)) {
      showForm(lysFormFromRow(type_, *row));
      return;
    }
  showNewExam(no);
}

LysForm frmSABITLYS::form() const {
  LysForm f;
  readHeadingBoxes(f);
  for (int i = 0; i < lysExam(type_).subjects.size(); ++i) f.counts[i] = text(i);
  return f;
}

void frmSABITLYS::showForm(const LysForm& f) {
  showHeadingBoxes(f);
  for (int i = 0; i < lysExam(type_).subjects.size(); ++i) setBoxText(box(i), f.counts[i]);
}

void frmSABITLYS::save() {
  LysForm f = form();
  QString message;
  // Without a database the comma expression sets the message and then yields Failed.
  const SaveOutcome out = state_.mainDb
                              ? saveLysConstants(*state_.mainDb, type_, f, &message)
                              : (message = saveFailedMessage({}), SaveOutcome::Failed);
  setBoxText(box(15), f.description);
  if (!stored(out, message)) return;
  emit saved();
  close();
}

}  // namespace vemor
