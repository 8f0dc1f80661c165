/*
 * Edits the constants of one SBS exam: heading and question counts, a 30-cell grid of lesson
 * constants with formula previews, and four score bounds. Two sets of edits are kept apart:
 * numbered boxes in boxes_, which drive the save button, and grid cells in grid_, which drive the
 * previews. form() and showForm() move both sets to and from one FenSbsForm, on which loading,
 * computing and saving work. build() has to finish before load(), because form() reads each grid
 * cell. A stored save updates the shared state and closes the window.
 */
#include "constants/frmSabitSBS.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/screen_fit.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/exam_type.h"
#include "constants/constants_defaults.h"
#include "constants/constants_rules.h"
#include "constants/score_bounds.h"
#include "data/table.h"

namespace vemor {
namespace {

const QColor kDarkRed(192, 0, 0);

}  // namespace

frmSabitSBS::frmSabitSBS(AppState& state, QWidget* parent)
    : ConstantsWindow(state, parent, QStringLiteral("frmSabitSBS"), kDarkRed) {
  // Replaces the inherited flags; Qt::Window makes this a window of its own even when it has a
  // parent, with minimise and maximise buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  build();
  load();
  fitToScreen(this, sizeHint());
  // Maximised last, so that the size fitted before it is left for the restored window.
  setWindowState(Qt::WindowMaximized);
}

void frmSabitSBS::build() {
  auto* outer = new QVBoxLayout(this);
  // The header boxes, and beside them the question counts.
  auto* top = new QGridLayout;
  const BoxRow header[] = {{FbBoxNumber, 4, "Sınav Numarası"},
                           {FbBoxDate, 10, "Tarih"},
                           {FbBoxInstitution, 50, "Kurum Adı"},
                           {FbBoxDescription, 50, "Açıklama"},
                           {FbBoxDivisor, 1, "Kaç Yanlış 1 Doğruyu Götürsün?"}};
  const BoxRow counts[] = {{2, 2, "Türkçe Soru Sayısı"},
                           {1, 2, "Matematik Soru Sayısı"},
                           {0, 2, "Fen Bilgisi Soru Sayısı"},
                           {3, 2, "Sosyal Soru Sayısı"},
                           {49, 2, "Y. Dil Soru Sayısı"}};
  // Both arrays are walked with one index, so each must keep five entries. Row 0 pairs the exam
  // number with the Türkçe count.
  for (int i = 0; i < 5; ++i) {
    top->addWidget(addLabel(header[i].box, QString::fromUtf8(header[i].label)), i, 0);
    top->addWidget(addBox(header[i].box, header[i].limit), i, 1);
    top->addWidget(addLabel(counts[i].box, QString::fromUtf8(counts[i].label)), i, 2);
    top->addWidget(addBox(counts[i].box, counts[i].limit), i, 3);
  }
  box(FbBoxNumber)->setEnabled(false);
  top->setColumnStretch(1, 1);
  top->setColumnStretch(4, 1);
  outer->addLayout(top);

  // Stored hidden and never shown: the extra-points option, its label and box.
  auto* extra = new QCheckBox(QStringLiteral("İlave Puan Eklenecek"), this);
  extra->setObjectName(QStringLiteral("Check1"));
  extra->hide();
  addLabel(48, QStringLiteral("İlave Puan"))->hide();
  // form() and showForm() go through boxes_ without asking whether a box is visible, so hiding
  // this one does not exclude it from them.
  addBox(48, 6)->hide();

  // The constants grid, one row per lesson, with the formula previews.
  auto* grid = new QGridLayout;
  const char* columns[FenSbsBoxCount] = {"Ortalama", "Sapma", "Katsayı 1", "Artım",
                                         "MF Katsayı", "TM Katsayı"};
  // Label numbers run on from 51: the six column captions take 51 to 56, the preview caption 57,
  // and the lesson captions follow from 58.
  int label = 51;
  for (int c = 0; c < FenSbsBoxCount; ++c)
    grid->addWidget(addLabel(label++, QString::fromUtf8(columns[c])), 0, c + 1);
  grid->addWidget(addLabel(label++, QStringLiteral("Formüller")), 0, FenSbsBoxCount + 1);
  // This is the order on screen. Cells and previews are indexed by lesson code instead, so rows
  // can be moved here without touching the stored data.
  const int rows[FenSbsLessonCount] = {FbTurkce, FbMatematik, FbFen, FbSosyal, FbYabanciDil};
  for (int i = 0; i < FenSbsLessonCount; ++i) {
    const int lesson = rows[i];
    grid->addWidget(addLabel(label++, fenSbsLessonCaption(lesson)), i + 1, 0);
    for (int c = 0; c < FenSbsBoxCount; ++c) {
      // form() dereferences grid_[0] to grid_[29], so the kFenSbsGrid table has to give the 30
      // cells different indexes that cover this range.
      const int index = kFenSbsGrid[lesson][c];
      auto* e = new QLineEdit(this);
      e->setObjectName(QStringLiteral("Text1_%1").arg(index));
      grid_[index] = e;
      grid->addWidget(e, i + 1, c + 1);
      // updatePreviews() needs the whole grid and all previews, so no cell may get a text before
      // this loop has ended.
      connect(e, &QLineEdit::textChanged, this, &frmSabitSBS::updatePreviews);
    }
    auto* preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("Label1_%1").arg(lesson));
    preview->setMinimumWidth(twips(3000));
    previews_[lesson] = preview;
    grid->addWidget(preview, i + 1, FenSbsBoxCount + 1);
  }
  for (int c = 1; c <= FenSbsBoxCount; ++c) grid->setColumnMinimumWidth(c, twips(1000));
  outer->addLayout(grid);

  // The score bounds and their two calculators.
  auto* frame5 = new QGroupBox(this);
  frame5->setObjectName(QStringLiteral("Frame5"));
  auto* bounds = new QGridLayout(frame5);
  addBoxRows(bounds,
             {{44, 6, "En Küçük TM_ASP "},
              {45, 6, "En Büyük TM_ASP "},
              {46, 6, "En Küçük MF_ASP "},
              {47, 6, "En Büyük MF_ASP "}},
             0, frame5);
  auto* osym = namedButton(frame5, QStringLiteral("Command4"), QStringLiteral("Hesapla (OSYM)"));
  auto* kurum = namedButton(frame5, QStringLiteral("Command8"), QStringLiteral("Hesapla (Kurum)"));
  // The two-row spans are for placement only: either button computes all four bounds, the rows
  // beside the other one included.
  bounds->addWidget(osym, 0, 2, 2, 1);
  bounds->addWidget(kurum, 2, 2, 2, 1);
  auto* boundsRow = new QHBoxLayout;
  boundsRow->addWidget(frame5);
  boundsRow->addStretch();
  outer->addLayout(boundsRow);
  outer->addStretch();

  auto* buttons = new QHBoxLayout;
  save_ = namedButton(this, QStringLiteral("Command1"), QStringLiteral("Kay&det"));
  // Stays disabled until a change in one of the boxes_ runs updateSaveEnabled(), which may already
  // happen during load().
  save_->setEnabled(false);
  auto* grade6 = namedButton(this, QStringLiteral("Command3"), QStringLiteral("&Varsayılan 6"));
  auto* grade7 = namedButton(this, QStringLiteral("Command6"), QStringLiteral("V&arsayılan 7"));
  auto* grade8 = namedButton(this, QStringLiteral("Command7"), QStringLiteral("Va&rsayılan 8"));
  auto* leave = namedButton(this, QStringLiteral("Command2"), QStringLiteral("Çı&kış"));
  // The topic window works on the current TANI exam, whichever window opens it: not offered.
  auto* topics = namedButton(this, QStringLiteral("Command5"), QStringLiteral("K&onular"));
  topics->hide();
  for (QPushButton* b : {save_, grade6, grade7, grade8, leave}) buttons->addWidget(b);
  buttons->addStretch();
  outer->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, &frmSabitSBS::save);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);
  connect(grade6, &QPushButton::clicked, this, [this] { loadDefaults(6); });
  connect(grade7, &QPushButton::clicked, this, [this] { loadDefaults(7); });
  connect(grade8, &QPushButton::clicked, this, [this] { loadDefaults(8); });
  connect(osym, &QPushButton::clicked, this, [this] { computeBounds(false); });
  connect(kurum, &QPushButton::clicked, this, [this] { computeBounds(true); });
  for (UpperLineEdit* e : boxes_)
    connect(e, &QLineEdit::textChanged, this, &frmSabitSBS::updateSaveEnabled);
  setSaveButton(save_);
  // The cells are not in boxes_, so Enter is connected for them here. It triggers a click only
  // while saving is enabled.
  for (QLineEdit* e : grid_)
    connect(e, &QLineEdit::returnPressed, save_, [this] {
      if (save_->isEnabled()) save_->click();
    });
}

// Fills the window in one of three ways: from the exam's row, from the grade-6 defaults when
// sabit1 has rows but none for this exam, or with the exam number alone.
void frmSabitSBS::load() {
  const QString no = state_.examNo(ExamType::Fen);
  if (state_.mainDb) {
    if (const auto row = findFenSbsConstants(*state_.mainDb, no)) {
      // Starts from the present box texts, so a field that showFenSbsRow leaves alone keeps what
      // its box holds.
      FenSbsForm f = form();
      showFenSbsRow(*row, f);
      showForm(f);
      return;
    }
    // A new exam among others starts from the grade-6 defaults, when the file has them.
    if (Table(*state_.mainDb, QStringLiteral("sabit1")).count() > 0)
      if (const auto d = readFenSbsDefaults(state_.programFolder, 6, nullptr)) fill(*d);
  }
  // Set after fill(), so the defaults cannot replace the number of the exam being entered.
  setBoxText(box(FbBoxNumber), no);
}

FenSbsForm frmSabitSBS::form() const {
  FenSbsForm f;
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
    if (it.key() < static_cast<int>(f.fields.size())) f.fields[it.key()] = it.value()->text();
  for (int i = 0; i < 30; ++i) f.grid[i] = grid_[i]->text();
  return f;
}

void frmSabitSBS::showForm(const FenSbsForm& f) {
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
    if (it.key() < static_cast<int>(f.fields.size())) setBoxText(it.value(), f.fields[it.key()]);
  for (int i = 0; i < 30; ++i) setBoxText(grid_[i], f.grid[i]);
}

// Overwrites just the boxes named in texts; the others keep their contents. A field without a box
// is skipped, but a grid key is used unchecked and must lie between 0 and 29.
void frmSabitSBS::fill(const BoxTexts& texts) {
  for (auto it = texts.fields.begin(); it != texts.fields.end(); ++it)
    if (QLineEdit* e = box(it.key())) setBoxText(e, it.value());
  for (auto it = texts.grid.begin(); it != texts.grid.end(); ++it) setBoxText(grid_[it.key()], it.value());
}

// Reads the defaults of grade 6, 7 or 8 into the boxes. Nothing is stored until the user saves,
// and a failed read leaves the boxes alone and shows the message.
void frmSabitSBS::loadDefaults(int grade) {
  QString message;
  if (const auto d = readFenSbsDefaults(state_.programFolder, grade, &message)) fill(*d);
  else showMessage(message);
}

void frmSabitSBS::updateSaveEnabled() { save_->setEnabled(fenSbsCanSave(form())); }

// Rebuilds each preview from the whole form, whichever cell changed. When many cells are filled in
// a row, previews in between can mix old and new values until the last change.
void frmSabitSBS::updatePreviews() {
  const FenSbsForm f = form();
  for (int l = 0; l < FenSbsLessonCount; ++l) previews_[l]->setText(fenSbsPreview(l, f));
}

// Works on the texts now in the boxes, saved or not. The flag chooses the calculator: false for
// the OSYM button, true for the Kurum button.
void frmSabitSBS::computeBounds(bool institution) {
  const FenSbsForm f = form();
  std::array<QString, FenSbsLessonCount> counts;
  // Rearranges the counts from box numbers to lesson codes, the order in which fenSbsScoreBounds
  // receives them.
  for (int l = 0; l < FenSbsLessonCount; ++l) counts[l] = f.fields[kFenSbsCountBoxes[l]];
  const FenSbsBounds b = fenSbsScoreBounds(counts, fenSbsGridConstants(f), institution);
  // The order must match kFenSbsBoundBoxes, as value i goes to bound box i. A bound without a
  // value leaves its box unchanged, so results and a message can appear together.
  const std::optional<double> values[4] = {b.tmLow, b.tmHigh, b.mfLow, b.mfHigh};
  for (int i = 0; i < 4; ++i)
    if (values[i]) setBoxText(box(kFenSbsBoundBoxes[i]), computedNumberText(*values[i]));
  if (!b.message.isEmpty()) showMessage(b.message);
}

void frmSabitSBS::save() {
  FenSbsForm f = form();
  QString message;
  const SaveOutcome out =
      state_.mainDb ? saveFenSbsConstants(*state_.mainDb, f, state_.examNo(ExamType::Fen), &message)
                    : (message = saveFailedMessage({}), SaveOutcome::Failed);
  // Written back before the outcome is checked, so the box shows the description as the save call
  // left it in f, even when the save failed.
  setBoxText(box(FbBoxDescription), f.fields[FbBoxDescription]);
  // An outcome other than Saved shows its message and keeps the window open with the entries in
  // place; the shared values are not touched.
  if (out != SaveOutcome::Saved) {
    showMessage(message);
    return;
  }
  setFenSbsSharedValues(state_, f);
  close();
}

}  // namespace vemor
