/*
 * Fills the numbered boxes of a TANI exam's constants window and gathers them again for storing.
 * The constructor creates the boxes and buttons, connects them and calls load() last, because
 * filling needs the boxes to exist. From then on TaniForm is the exchange format: showForm()
 * spreads one over the boxes, and form() collects one for both the save button's test and save().
 * The box numbers in the header's arrays tie each lesson slot to its name, count and weight.
 */
#include "constants/TaniSabit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"
#include "data/table.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

constexpr HeadingBoxes kTaniHeading{4, 5, 6, 7, 22};

}  // namespace

TaniSabit::TaniSabit(AppState& state, QWidget* parent)
    : ConstantsWindow(state, parent, QStringLiteral("TaniSabit"), windowsColour(0x00C00000)) {
  auto* outer = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  addBoxRows(top, {{4, 4, "Sınav Numarası"},
                   {5, 10, "Tarih"},
                   {6, 50, "Kurum Adı"},
                   {7, 1, "Kaç Yanlış 1 Doğruyu Götürsün?"},
                   {22, 30, "Açıklama"}});
  // The exam number comes from the application state in load(), so the user cannot type another
  // one here.
  box(4)->setEnabled(false);
  outer->addLayout(top);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Ders Adı"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Soru Sayısı"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Katsayı"), this), 0, 2);
  // Slot i sits in grid row i + 1, under the captions. Box numbers do not follow the slot order:
  // slot 1 uses boxes 11, 2 and 13, so go through the arrays.
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(addBox(kNameBoxes[i], 50), i + 1, 0);
    grid->addWidget(addBox(kCountBoxes[i], 2), i + 1, 1);
    grid->addWidget(addBox(kWeightBoxes[i], 5), i + 1, 2);
  }
  auto* compute = namedButton(this, QStringLiteral("Command4"), QStringLiteral("Hesapla"));
  grid->addWidget(compute, 1, 3);
  grid->setColumnStretch(0, 1);
  outer->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  save_ = namedButton(this, QStringLiteral("Command1"), QStringLiteral("Kay&det"));
  save_->setEnabled(false);
  auto* defaults1 = namedButton(this, QStringLiteral("Command3"), QStringLiteral("&Varsayılan 1"));
  auto* defaults2 = namedButton(this, QStringLiteral("Command6"), QStringLiteral("V&arsayılan 2"));
  auto* leave = namedButton(this, QStringLiteral("Command2"), QStringLiteral("Çı&kış"));
  auto* topics = namedButton(this, QStringLiteral("Command5"), QStringLiteral("K&onular"));
  topics->hide();
  for (QPushButton* b : {save_, defaults1, defaults2, leave, topics}) buttons->addWidget(b);
  outer->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, &TaniSabit::save);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);
  connect(defaults1, &QPushButton::clicked, this, [this] { applyDefaults(1); });
  connect(defaults2, &QPushButton::clicked, this, [this] { applyDefaults(2); });
  connect(compute, &QPushButton::clicked, this, &TaniSabit::computeWeights);
  // The TANI topic entry, with the main window's test of the exam number.
  connect(topics, &QPushButton::clicked, this, [this] { state_.commands.run(QStringLiteral("KonuGiris")); });
  // textChanged is also emitted when code changes a text, unlike textEdited. Connecting before
  // load() lets the loaded values decide whether saving is enabled.
  for (UpperLineEdit* e : boxes_)
    connect(e, &QLineEdit::textChanged, this, &TaniSabit::updateSaveEnabled);
  setSaveButton(save_);

  load();
  adjustSize();
  centreOnScreen(this);
}

// A stored row fills everything and ends the method. Otherwise the number box is set at the end,
// after the first default set if the table already holds other exams; without a database only the
// number appears.
void TaniSabit::load() {
  const QString no = state_.examNo(ExamType::Tani);
  if (state_.mainDb) {
    if (auto row = findTaniConstants(*state_.mainDb, no)) {
      showForm(taniFormFromRow(*row));
      return;
    }
    // The very first exam of an empty table starts without defaults.
    if (Table(*state_.mainDb, QStringLiteral("sabit7")).count() > 0) applyDefaults(1);
  }
  setBoxText(box(4), no);
}

TaniForm TaniSabit::form() const {
  TaniForm f;
  readHeadingBoxes(f, kTaniHeading);
  for (int i = 0; i < 6; ++i) {
    f.names[i] = text(kNameBoxes[i]);
    f.counts[i] = text(kCountBoxes[i]);
    f.weights[i] = text(kWeightBoxes[i]);
  }
  return f;
}

void TaniSabit::showForm(const TaniForm& f) {
  showHeadingBoxes(f, kTaniHeading);
  for (int i = 0; i < 6; ++i) {
    setBoxText(box(kNameBoxes[i]), f.names[i]);
    setBoxText(box(kCountBoxes[i]), f.counts[i]);
    setBoxText(box(kWeightBoxes[i]), f.weights[i]);
  }
}

// Overwrites the institution, the six names and the six counts. Weights, date, divisor and
// description keep their texts, so the weights match the new counts only after computeWeights()
// has run.
void TaniSabit::applyDefaults(int set) {
  const LessonDefaults d = readLessonDefaults(state_.programFolder, set);
  setBoxText(box(6), d.institution);
  for (int i = 0; i < 6; ++i) {
    setBoxText(box(kNameBoxes[i]), d.names[i]);
    setBoxText(box(kCountBoxes[i]), QStringLiteral("20"));
  }
}

// Each weight is 100 divided by its count, cut to five characters: 20 gives "5" and 6 gives
// "16,66". The test for 0 keeps the division from producing infinity.
void TaniSabit::computeWeights() {
  for (int i = 0; i < 6; ++i) {
    const double c = numericValue(text(kCountBoxes[i]));
    setBoxText(box(kWeightBoxes[i]), c != 0 ? weightText(c, 5) : QStringLiteral("0"));
  }
}

void TaniSabit::updateSaveEnabled() { save_->setEnabled(taniCanSave(form())); }

void TaniSabit::save() {
  TaniForm f = form();
  QString message;
  // Without a database the comma expression first fills the message, then yields Failed, so both
  // cases share the steps below.
  const SaveOutcome out = state_.mainDb
                              ? saveTaniConstants(*state_.mainDb, f, &message)
                              : (message = saveFailedMessage({}), SaveOutcome::Failed);
  // The form is shown again before the outcome is tested, so the boxes match f even when the
  // window stays open. Shared values change only after a successful store.
  showForm(f);
  if (!stored(out, message)) return;
  setTaniSharedValues(state_, f);
  close();
}

}  // namespace vemor
