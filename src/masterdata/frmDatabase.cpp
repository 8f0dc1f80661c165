/*
 * Lets the user edit the rows of OgrenciDB and type in right and wrong answer counts, from which
 * the nets follow. The constructor gives the base editor its table and key field, then builds the
 * boxes and net labels, the count boxes from kSections. Typing in a count box refreshes its net
 * label, while extraValues computes the nets again from the boxes, so the labels are display only.
 * The surname search and the picker both end by moving records_ and calling ShowRecord; the
 * picker's row travels through state_.pickedRecordPosition.
 */
#include "masterdata/frmDatabase.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "ui/box_text.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/turkish.h"
#include "data/schema.h"

namespace vemor {
namespace {

RecordPickerGrid::Look studentLook() {
  RecordPickerGrid::Look look;
  look.name = QStringLiteral("FrmGridDB");
  look.table = QStringLiteral("OgrenciDB");
  look.columns = {{QStringLiteral("Adi"), QStringLiteral("E_Adi")},
                  {QStringLiteral("Soyadi"), QStringLiteral("E_Soyadi")},
                  {QStringLiteral("No"), QStringLiteral("E_Derno")}};
  look.colour = QColor(0, 128, 128);
  return look;
}

// The index fixes all of a section's numbering: boxes 2 * index and 2 * index + 1, net label index
// + 11. Section 4 thus has boxes 8 and 9 and lblLabels_15, section 7 boxes 14 and 15 and
// lblLabels_18. prepareSave relies on this when it checks boxes 8 to 15.
struct Section {
  int index;  // 4 to 7
  const char* name;
  const char* stem;  // fields stem + D, Y, N
};
constexpr Section kSections[] = {
    {4, "Türkçe", "TUR1"}, {5, "Mat.", "MAT1"}, {6, "Sos.", "TAR1"}, {7, "Fen", "FIZ1"}};

// A number in a box or label: decimal comma, at most 15 significant digits.
QString shownNumber(double v) {
  // QString::number writes a point whatever the locale, so the replacement is what gives the
  // comma: 8.75 is shown as 8,75.
  return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

FrmGridDB::FrmGridDB(AppState& state, Database* db, QWidget* owner)
    : RecordPickerGrid(state, db, studentLook(), owner) {}

frmDatabase::frmDatabase(AppState& state, QWidget* owner)
    : RecordEditorForm(state,
                       {QStringLiteral("frmDatabase"), QStringLiteral("Öğrenci Bilgi Girişi"),
                        QString::fromUtf16(kVemorDb), QStringLiteral("OgrenciDB"),
                        QStringLiteral("txtFi"), 2, QStringLiteral("E_Derno"),
                        kEditorDuplicateNumber, QSize(8505, 9315), QColor(0, 128, 128),
                        QColor(255, 255, 0)},
                       owner) {
  auto* frame2 = new QGroupBox(this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  placeTwips(frame2, 120, 60, 8265, 4740);
  auto* frame1 = new QGroupBox(QStringLiteral("YGS Sonucu"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  placeTwips(frame1, 120, 4920, 8265, 3600);

  // The personal boxes; a name box takes no more than its field holds.
  constexpr int kCaption = 1560;
  // Collects the boxes in the order Tab visits them, which is not the order of their indexes: box
  // 4 follows box 0.
  QList<QWidget*> order;
  order << addBox(0, QStringLiteral("E_Soyadi"), 10, 0, QStringLiteral("Soyadı   (*)"), 1920, 300,
                  1800, kCaption);
  order << addBox(4, QStringLiteral("E_Adi"), 10, 4, QStringLiteral("Adı   (*)"), 1920, 720, 1800,
                  kCaption);
  order << addBox(1, QStringLiteral("E_GrNo"), 3, 1, QStringLiteral("Grup No   (*)"), 1920, 1140,
                  600, kCaption);
  order << addBox(2, QStringLiteral("E_Derno"), 5, 2, QStringLiteral("Öğrenci No   (*)"), 1920,
                  1560, 900, kCaption);
  order << addBox(3, QStringLiteral("E_Bolum"), 1, 3, QStringLiteral("Bölümü"), 6360, 300, 360,
                  kCaption);
  order << addBox(5, QStringLiteral("E_TC"), 11, 5, QStringLiteral("TC Kimlik No"), 6360, 720,
                  1800, kCaption);
  order << addBox(6, QStringLiteral("E_TelNo"), 10, 6, QStringLiteral("Ev Telefonu"), 6360, 1140,
                  1800, kCaption);
  order << addBox(7, QStringLiteral("E_CepNo"), 10, 7, QStringLiteral("Cep Telefonu"), 6360, 1560,
                  1800, kCaption);

  auto* netHeader = addCaption(QStringLiteral("lblLabels_23"), QStringLiteral("Net"), 6600, 5220,
                               1200);
  Q_UNUSED(netHeader);
  for (const Section& s : kSections) {
    // Rows are 600 twips apart, counted from section 4: section 6 lands at 5640 + 2 * 600 = 6840.
    const int top = 5640 + (s.index - 4) * 600;
    const QString name = QString::fromUtf8(s.name);
    const QString stem = QString::fromLatin1(s.stem);
    const int correct = 2 * s.index, wrong = 2 * s.index + 1;
    countCaptions_[correct] = name + QStringLiteral(" Doğru");
    countCaptions_[wrong] = name + QStringLiteral(" Yanlış");
    order << addBox(correct, stem + 'D', 2, correct + 16, countCaptions_[correct], 1920, top, 600,
                    kCaption);
    order << addBox(wrong, stem + 'Y', 2, wrong + 16, countCaptions_[wrong], 4560, top, 600,
                    kCaption);
    auto* net = addCaption(QStringLiteral("lblLabels_%1").arg(s.index + 11), QStringLiteral("0"),
                           6600, top + 30, 1200);
    nets_[s.index] = net;
    // Either count changes the net, so both boxes trigger the same update. This also covers text
    // set by the program, since textChanged is emitted for that too.
    connect(box(correct), &QLineEdit::textChanged, this, [this, s] { updateNet(s.index); });
    connect(box(wrong), &QLineEdit::textChanged, this, [this, s] { updateNet(s.index); });
  }
  // Chains each box to the one before it, so a box added to the list takes its place in the Tab
  // sequence without further code.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  placePicture(12, 11, QStringLiteral("Ara"), 3840, 240);
  placePicture(6, 8, QStringLiteral("Ara"), 3000, 1500);
  placeStandardPictures(2400, 5640);
  if (auto* first = findChild<QLabel*>(QStringLiteral("Label1_0")))
    first->setObjectName(QStringLiteral("Label1_12"));
  placePicture(11, 10, QStringLiteral("Tablo"), 240, 3600);
  connect(picture(12), &QToolButton::clicked, this, &frmDatabase::searchBySurname);
  connect(picture(11), &QToolButton::clicked, this, &frmDatabase::openPicker);
  finishLayout(false);
}

double frmDatabase::Net(double dogru, double yanlis) {
  // 10 right and 5 wrong give 10 - 1.25 = 8.75; 1 right and 8 wrong would give -1 and count as 0.
  const double net = dogru - yanlis / 4.0;
  return net < 0 ? 0.0 : net;
}

QLabel* frmDatabase::netLabel(int section) const { return nets_.value(section); }

double frmDatabase::count(int index) const {
  // A box counts as the number its text begins with; a blank or other text counts 0.
  return numericValue(box(index)->text());
}

void frmDatabase::updateNet(int section) {
  if (auto* l = nets_.value(section))
    l->setText(shownNumber(Net(count(2 * section), count(2 * section + 1))));
}

void frmDatabase::showEvent(QShowEvent* event) {
  RecordEditorForm::showEvent(event);
  // Showing the window again after it was hidden must not run showPickedRow, because its
  // ClearFields would drop what has been typed.
  if (!firstActivation_) return;
  firstActivation_ = false;
  showPickedRow(true);
}

// Leaves new record mode and empties the boxes before looking for a row, so with no records the
// window stays blank.
void frmDatabase::showPickedRow(bool first) {
  newRecordMode_ = false;
  ClearFields();
  if (records_.isEmpty()) return;
  if (first) {
    records_.moveFirst();
  } else {
    // An empty value counts 0; a position that cannot be taken gives the last row.
    const QVariant& picked = state_.pickedRecordPosition;
    // Starts as true because an empty position skips the conversion and must still pass the test
    // below; toInt sets it to false for a value that is no number.
    bool ok = true;
    const int pos = picked.isValid() && !picked.isNull() ? picked.toInt(&ok) : 0;
    if (!ok || !records_.moveTo(pos)) records_.moveLast();
  }
  ShowRecord();
}

void frmDatabase::openPicker() {
  if (records_.isEmpty()) return;
  // Set before the picker opens, so if the picker leaves the value alone, showPickedRow returns to
  // the row that was current.
  state_.pickedRecordPosition = records_.position();
  {
    // The picker borrows this window's connection. It is modal, and the block ends its life before
    // the row is shown.
    FrmGridDB picker(state_, db_.get(), this);
    picker.exec();
  }
  showPickedRow(false);
}

// The first call takes its text from the surname box and looks from row 0; later calls keep that
// text and go on after the current row. The text has to be remembered because ShowRecord puts the
// found record in the boxes. A hit on row 3 makes the next call start at row 4.
void frmDatabase::searchBySurname() {
  if (!surnameSearch_) {
    surnameText_ = box(0)->text();
    if (surnameText_.isEmpty()) return;
  }
  if (records_.isEmpty()) {
    state_.messages->show(kEditorNoRowsSearch);
    ClearFields();
    surnameSearch_ = false;
    return;
  }
  const int from = surnameSearch_ ? records_.position() + 1 : 0;
  const int at = records_.findPrefix(QStringLiteral("E_Soyadi"), surnameText_, from);
  if (at < 0) {
    // A miss ends the search, so the next call reads the box again and starts from row 0.
    surnameSearch_ = false;
    state_.messages->show(kEditorNotFound);
    return;
  }
  surnameSearch_ = true;
  records_.moveTo(at);
  ShowRecord();
}

void frmDatabase::newRecord() {
  RecordEditorForm::newRecord();
  box(0)->setFocus();
}

void frmDatabase::clearCommand() {
  // Ends a running search, so the next one reads the surname box instead of the remembered text.
  surnameSearch_ = false;
  RecordEditorForm::clearCommand();
  box(0)->setFocus();
}

bool frmDatabase::prepareSave() {
  bool missing = false;
  // Surname, name, group number and student number are required.
  for (int i : {0, 4, 1, 2}) missing = missing || box(i)->text().isEmpty();
  // An empty optional box gets a single space in the box itself, even when a missing required
  // entry then turns the save down.
  for (int i : {3, 5, 6, 7})
    if (box(i)->text().isEmpty()) setBoxText(box(i), QStringLiteral(" "));
  if (missing) {
    state_.messages->show(kEditorMissingEntry);
    return false;
  }
  // Boxes 8 to 15 are the right and wrong counts of the four sections. A blank one passes, as
  // count reads it as 0. Otherwise the first bad box is named by its caption and gets the focus;
  // box 11 is 2 * 5 + 1, so its message begins with "Mat. Yanlış".
  for (int i = 8; i <= 15; ++i) {
    const QString t = box(i)->text();
    qint64 n = 0;
    if (!t.trimmed().isEmpty() && !parseWholeNumber(t, -9, 99, &n)) {
      state_.messages->show(countCaptions_.value(i) + QStringLiteral(" bir tam sayı olmalıdır."));
      box(i)->setFocus();
      return false;
    }
  }
  return true;
}

// The two lists are matched by position, so each field appended needs its value appended at the
// same place. Section 5 with 20 right and 6 wrong adds MAT1D, MAT1Y and MAT1N with 20, 6 and 18.5.
void frmDatabase::extraValues(QStringList* fields, QStringList* values) const {
  // Counts as numbers (an empty box stores 0), the nets as computed, and 0 in the nets of the
  // sections the window does not show, which the LYS sums add.
  for (const Section& s : kSections) {
    const QString stem = QString::fromLatin1(s.stem);
    const double d = count(2 * s.index), y = count(2 * s.index + 1);
    *fields << stem + 'D' << stem + 'Y' << stem + 'N';
    *values << plainNumber(d) << plainNumber(y) << plainNumber(Net(d, y));
  }
  for (const char* n : {"GEO1N", "KIM1N", "BIY1N", "COG1N", "FEL1N"}) {
    *fields << QString::fromLatin1(n);
    *values << QStringLiteral("0");
  }
}

// A pending notice leads the question; afterDelete empties it so that it does not come up again
// with the next one.
QString frmDatabase::deleteQuestion() const { return state_.pendingNotice + kEditorDeleteQuestion; }

void frmDatabase::afterDelete() { state_.pendingNotice.clear(); }

void frmDatabase::afterExit() {
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
}

}  // namespace vemor
