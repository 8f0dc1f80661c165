/*
 * Edits the constants of one DBS exam, which has a single lesson, a question count and either a
 * coefficient or points per question. The constructor builds and connects the controls, then loads
 * the exam's row from dbsDb or sets up a new exam. The coefficient can be typed or computed from
 * the question count, and a second button opens the points grid of the exam. A stored save updates
 * the shared state and closes the window.
 */
#include "constants/frmSABITd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "constants/constants_rules.h"
#include "constants/frmDBSPuan.h"
#include "ui/twips.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// Box 15 holds the coefficient here: the description is box 1.
constexpr HeadingBoxes kDbsHeading{14, 13, 12, 10, 1};

}  // namespace

frmSABITd::frmSABITd(AppState& state, QWidget* parent)
    : ConstantsWindow(state, parent, QStringLiteral("frmSABITd"), windowsColour(0x00C0C000)) {
  auto* grid = new QGridLayout(this);
  grid->setColumnMinimumWidth(0, twips(2040) - 12);
  // r carries on as the next free row: the check box shares it with both buttons, the coefficient
  // takes the row after, and save and leave the one below that.
  int r = addBoxRows(grid,
                     {{14, 4, "Sınav Numarası"}, {1, 30, "Açıklama"}, {13, 10, "Tarih"},
                      {12, 50, "Kurum Adı"}, {10, 1, "Kaç Yanlış 1 Doğruyu Götürsün?"},
                      {0, 30, "Ders Adı"}, {5, 3, "Soru Sayısı"}},
                     0, nullptr, 3);
  box(14)->setEnabled(false);
  perQuestion_ = new QCheckBox(QStringLiteral("Ayrı ayrı puanlar (Puan Tablosu)"), this);
  perQuestion_->setObjectName(QStringLiteral("Check1"));
  auto* compute = namedButton(this, QStringLiteral("Command3"), QStringLiteral("&Hesapla"));
  auto* points =
      namedButton(this, QStringLiteral("Command4"), QStringLiteral("K&arşılaştırma ve Puan Tablosu"));
  grid->addWidget(perQuestion_, r, 0, 1, 2);
  grid->addWidget(compute, r, 2);
  grid->addWidget(points, r++, 3);
  grid->addWidget(addLabel(15, QStringLiteral("Katsayı")), r, 0);
  grid->addWidget(addBox(15, 6), r++, 1);
  auto* save = namedButton(this, QStringLiteral("Command1"), QStringLiteral("Kay&det"));
  auto* leave = namedButton(this, QStringLiteral("Command2"), QStringLiteral("Çı&kış"));
  grid->addWidget(save, r, 0);
  grid->addWidget(leave, r, 3);

  // Connected before load(), so a stored row with points per question disables the coefficient box
  // as soon as showForm() ticks the option.
  connect(perQuestion_, &QCheckBox::toggled, this, [this](bool on) { box(15)->setEnabled(!on); });
  connect(compute, &QPushButton::clicked, this, &frmSABITd::computeCoefficient);
  connect(points, &QPushButton::clicked, this, &frmSABITd::openPointsGrid);
  connect(save, &QPushButton::clicked, this, &frmSABITd::save);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);
  setSaveButton(save);

  load();
  // The designed size, grown where a caption needs more room in the fonts at hand.
  resize(twips(7095), twips(5565));
  centreOnScreen(this);
}

void frmSABITd::load() {
  const QString no = state_.examNo(ExamType::Dbs);
  if (state_.dbsDb)
    if (auto row = findDbsConstants(*state_.dbsDb, no)) {
      const DbsForm f = dbsFormFromRow(*row);
      showForm(f);
      // The shared state takes over the stored option on opening, without waiting for a save.
      state_.dbsUsesScoreTable = f.perQuestionPoints;
      return;
    }
  showNewExam(no);
}

DbsForm frmSABITd::form() const {
  DbsForm f;
  readHeadingBoxes(f, kDbsHeading);
  f.lesson = text(0);
  f.count = text(5);
  // Read even while the box is disabled, so ticking the option does not drop the coefficient from
  // the form.
  f.coefficient = text(15);
  f.perQuestionPoints = perQuestion_->isChecked();
  return f;
}

void frmSABITd::showForm(const DbsForm& f) {
  showHeadingBoxes(f, kDbsHeading);
  setBoxText(box(0), f.lesson);
  setBoxText(box(5), f.count);
  setBoxText(box(15), f.coefficient);
  perQuestion_->setChecked(f.perQuestionPoints);
}

void frmSABITd::computeCoefficient() {
  // When no coefficient comes back for the count, the box keeps its present text.
  if (const auto c = dbsCoefficientFor(text(5))) setBoxText(box(15), *c);
}

void frmSABITd::openPointsGrid() {
  const QString no = state_.examNo(ExamType::Dbs);
  QString error;
  // The rows must exist before the grid opens. A negative result means failure, while zero or more
  // goes on; without a database the call is skipped and error stays empty.
  if (!state_.dbsDb || ensureDbsPointRows(*state_.dbsDb, no, &error) < 0) {
    showMessage(QStringLiteral("Puan tablosu hazırlanamadı.") + kLineBreak + error);
    return;
  }
  frmDBSPuan grid(state_, this);
  // exec() returns when the grid is closed, so the dialog can live on the stack.
  grid.exec();
}

void frmSABITd::save() {
  const DbsForm f = form();
  QString message, storedCount;
  const SaveOutcome out = state_.dbsDb
                              ? saveDbsConstants(*state_.dbsDb, f, &message, &storedCount)
                              : (message = saveFailedMessage({}), SaveOutcome::Failed);
  if (!stored(out, message)) return;
  // The count goes to the shared state as saveDbsConstants reports it through storedCount,
  // separately from the text in f.
  setDbsSharedValues(state_, f, storedCount);
  close();
}

}  // namespace vemor
