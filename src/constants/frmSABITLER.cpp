/*
 * Lays out the ÖSS constants window and moves its numbered text boxes to and from the main
 * database. The box number is the common key: build() creates the boxes, load() fills them from a
 * row view, and form() collects them again for the totals, the save check and the save itself.
 * Each text change runs totalsRule(), which refreshes four totals and the save button. Defaults,
 * snapshot and computed bounds only fill boxes; the row changes when save() runs, and the window
 * closes after a successful save.
 */
#include "constants/frmSABITLER.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/screen_fit.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/exam_type.h"
#include "constants/constants_defaults.h"
#include "constants/constants_rules.h"
#include "constants/score_bounds.h"

namespace vemor {
namespace {

const QColor kOrange(255, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kDarkBlue(0, 0, 192);

QFont arial(double points, bool bold = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// QLabel draws its text with the WindowText role. Editing a copy of the current palette leaves the
// other colours as they were.
void colour(QWidget* w, const QColor& text) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  w->setPalette(p);
}

// Mean and deviation boxes of the eight tests, in the order of OssTest.
constexpr int kMeanBoxes[OssTestCount] = {20, 24, 22, 26, 67, 71, 69, 73};
// Every deviation box is numbered one below its mean box: test 0 has mean 20 and deviation 19. The
// pairs have to match the stats table in build(). The Sözel and Sayısal rows there (15 to 18 and
// 62 to 65) are absent here, so computeBounds() does not read them.
constexpr int kDeviationBoxes[OssTestCount] = {19, 23, 21, 25, 66, 70, 68, 72};
// Highest and lowest bound boxes of the six scores, in the order of OssScore.
constexpr int kHighBoxes[OssScoreCount] = {27, 29, 31, 74, 76, 78};
// Each lowest box is one above its highest box, as 28 is to 27. Entries 0 to 2 belong to the first
// part and 3 to 5 to the second, matching the bounds table in build().
constexpr int kLowBoxes[OssScoreCount] = {28, 30, 32, 75, 77, 79};

}  // namespace

frmSABITLER::frmSABITLER(AppState& state, QWidget* parent)
    : ConstantsWindow(state, parent, QStringLiteral("frmSABITLER"), kOrange) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setFont(arial(8.25));
  // The designed client area, which scrolls on a screen smaller than it.
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Page"));
  // The fixed size makes the scroll area show scroll bars on a small screen instead of squeezing
  // the page.
  page->setFixedSize(twips(14250), twips(9435));
  build(page);
  auto* area = new QScrollArea(this);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  // This has to follow build(), which fills boxes_, and precede load(), so that loaded texts also
  // refresh the totals and the save button.
  for (UpperLineEdit* e : boxes_)
    connect(e, &QLineEdit::textChanged, this, &frmSABITLER::totalsRule);
  setSaveButton(save_);
  load();
  fitToScreen(this, page->size());
  setWindowState(Qt::WindowMaximized);
}

QLabel* frmSABITLER::caption(const QString& text, QWidget* parent, int left, int top, int width,
                             int height) {
  // Labels are numbered in the order of the calls, so a caption inserted in the middle of build()
  // shifts the number of every later one.
  QLabel* l = addLabel(nextLabel_++, text, parent);
  placeTwips(l, left, top, width, height);
  return l;
}

QLineEdit* frmSABITLER::placedBox(int index, int limit, QWidget* parent, int left, int top,
                                  int width) {
  UpperLineEdit* e = addBox(index, limit, parent);
  placeTwips(e, left, top, width, 285);
  return e;
}

// The calls and tables below create each box number from 0 to 81 exactly once. load() and form()
// walk the numbers without testing for a gap, so a removed box would leave them with nothing to
// read or fill.
void frmSABITLER::build(QWidget* page) {
  // Header.
  caption(QStringLiteral("Sınav No"), page, 120, 120, 1875);
  // The exam number is not typed: load() shows it, and save() takes the exam from the application
  // state.
  placedBox(14, 4, page, 2040, 120, 735)->setEnabled(false);
  caption(QStringLiteral("Kurum Adı"), page, 120, 480, 1875);
  placedBox(12, 50, page, 2040, 480, 2415);
  caption(QStringLiteral("Sınav Açıklaması"), page, 120, 840, 1875);
  placedBox(81, 25, page, 2040, 840, 2415);
  caption(QStringLiteral("Tarih"), page, 5040, 120, 1875);
  placedBox(13, 10, page, 6960, 120, 1335);
  caption(QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"), page, 5040, 480, 1815, 495)
      ->setWordWrap(true);
  placedBox(10, 1, page, 6960, 480, 375);
  extraPoints_ = new QCheckBox(QStringLiteral("İlave puan eklenecek"), page);
  extraPoints_->setObjectName(QStringLiteral("Check2"));
  placeTwips(extraPoints_, 240, 1320, 1935, 375);
  caption(QStringLiteral("İlave Puan"), page, 2400, 1380, 915);
  placedBox(11, 6, page, 3360, 1380, 1000);
  shortcut_ = new QCheckBox(QStringLiteral("Kısayol Hesaplama"), page);
  shortcut_->setObjectName(QStringLiteral("Check1"));
  placeTwips(shortcut_, 240, 1800, 1935, 375);

  // Question counts of the two parts.
  const struct {
    const char* part1;
    int box1;
    const char* part2;
    int box2;
  } counts[] = {
      {"Sayısal Soru Sayısı", 0, "Sayısal Soru Sayısı", 48},
      {"Matematik Soru Sayısı", 1, "Matematik Soru Sayısı", 49},
      {"Geometri Soru Sayısı", 80, "Geometri Soru Sayısı", 59},
      {"Fizik Soru Sayısı", 2, "Fizik Soru Sayısı", 50},
      {"Kimya Soru Sayısı", 3, "Kimya Soru Sayısı", 51},
      {"Biyoloji Soru Sayısı", 4, "Biyoloji Soru Sayısı", 52},
      {"Sözel Soru Sayısı", 5, "Sözel Soru Sayısı", 53},
      {"Türkçe Soru Sayısı", 6, "Türk D. E. Soru Sayısı", 54},
      {"Tarih Soru Sayısı", 7, "T. Coğrafyası Soru Say.", 55},
      {"Coğrafya Soru Sayısı", 8, "Psikoloji Soru Sayısı", 56},
      {"Felsefe Soru Sayısı", 9, "Tarih Soru Sayısı", 57},
      {nullptr, -1, "Ü. Coğrafyası Soru Say.", 58},
      {nullptr, -1, "Sosyoloji Soru Sayısı", 60},
      {nullptr, -1, "Mantık Soru Sayısı", 61},
  };
  QGroupBox* frames[2];
  for (int p = 0; p < 2; ++p) {
    frames[p] = new QGroupBox(QStringLiteral("%1. Bölüm").arg(p + 1), page);
    // The parts are Frame3 and Frame4, because Frame1 and Frame2 are the means and shortcut
    // panels.
    frames[p]->setObjectName(QStringLiteral("Frame%1").arg(p + 3));
    placeTwips(frames[p], p == 0 ? 7800 : 10680, 2160, 2655, 6375);
  }
  int top = 240;
  for (const auto& c : counts) {
    for (int p = 0; p < 2; ++p) {
      const char* text = p == 0 ? c.part1 : c.part2;
      // The first part has eleven counts and the second fourteen, so the last three rows have a
      // null text and box -1 on the left.
      if (!text) continue;
      caption(QString::fromUtf8(text), frames[p], 120, top, 1815);
      placedBox(p == 0 ? c.box1 : c.box2, 2, frames[p], 2040, top, 500);
    }
    // The step is taken for skipped cells too, which keeps both parts on the same lines.
    top += 315;
  }
  // These are the Sayısal and Sözel counts of both parts. Disabling a line edit blocks typing, but
  // code can still set its text.
  for (int total : {0, 5, 48, 53}) box(total)->setEnabled(false);

  // Means, deviations and score bounds.
  meansPanel_ = new QFrame(page);
  meansPanel_->setObjectName(QStringLiteral("Frame1"));
  placeTwips(meansPanel_, 120, 2160, 7455, 6375);
  for (int p = 0; p < 2; ++p) {
    QLabel* title = caption(QStringLiteral("%1. Bölüm").arg(p + 1), meansPanel_, p == 0 ? 1200 : 4920,
                            240, 2205);
    title->setFont(arial(9.75, true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  const int meanLeft[2] = {1200, 4920};
  const int deviationLeft[2] = {2400, 6120};
  for (int p = 0; p < 2; ++p) {
    caption(QStringLiteral("Ortalama"), meansPanel_, meanLeft[p], 600, 1000);
    caption(QStringLiteral("Sapma"), meansPanel_, deviationLeft[p], 600, 1000);
  }
  // Each row names the mean and deviation boxes of the first part, then those of the second. The
  // tab order further down reads this same table, so a new row gets its boxes and its tab stops
  // together.
  const struct {
    const char* row;
    int mean1, sd1, mean2, sd2;
  } stats[] = {{"Sözel", 16, 15, 63, 62},       {"Sayısal", 18, 17, 65, 64},
               {"Türkçe", 20, 19, 67, 66},      {"Sosyal", 24, 23, 71, 70},
               {"Matematik", 22, 21, 69, 68},   {"Fen Bilgisi", 26, 25, 73, 72}};
  top = 960;
  for (const auto& s : stats) {
    caption(QString::fromUtf8(s.row), meansPanel_, 120, top, 1020);
    caption(QString::fromUtf8(s.row), meansPanel_, 3840, top, 1020);
    placedBox(s.mean1, 6, meansPanel_, meanLeft[0], top, 1000);
    placedBox(s.sd1, 6, meansPanel_, deviationLeft[0], top, 1000);
    placedBox(s.mean2, 6, meansPanel_, meanLeft[1], top, 1000);
    placedBox(s.sd2, 6, meansPanel_, deviationLeft[1], top, 1000);
    top += 480;
  }
  caption(QStringLiteral("En Yüksek"), meansPanel_, 1200, 4080, 1000);
  caption(QStringLiteral("En Düşük"), meansPanel_, 2400, 4080, 1000);
  caption(QStringLiteral("En Yüksek"), meansPanel_, 5040, 4080, 1000);
  caption(QStringLiteral("En Düşük"), meansPanel_, 6240, 4080, 1000);
  // These numbers must agree with kHighBoxes and kLowBoxes, or computed bounds would land beside
  // the wrong caption.
  const struct {
    const char* row;
    int high1, low1, high2, low2;
  } bounds[] = {{"Sözel", 27, 28, 74, 75}, {"Sayısal", 29, 30, 76, 77},
                {"Eşit Ağırlıklı", 31, 32, 78, 79}};
  top = 4440;
  for (const auto& b : bounds) {
    caption(QString::fromUtf8(b.row), meansPanel_, 120, top, 1020);
    caption(QString::fromUtf8(b.row), meansPanel_, 3960, top, 1020);
    placedBox(b.high1, 7, meansPanel_, 1200, top, 1000);
    placedBox(b.low1, 7, meansPanel_, 2280, top, 1000);
    placedBox(b.high2, 7, meansPanel_, 5040, top, 1000);
    placedBox(b.low2, 7, meansPanel_, 6120, top, 1000);
    top += 480;
  }
  auto* compute = namedButton(meansPanel_, QStringLiteral("Command5"), QStringLiteral("Hesapla"));
  placeTwips(compute, 3240, 5880, 1215, 375);

  // The shortcut formulas, in the place of the means when "Kısayol Hesaplama" is ticked.
  shortcutPanel_ = new QFrame(page);
  shortcutPanel_->setObjectName(QStringLiteral("Frame2"));
  // The geometry equals that of meansPanel_, so showShortcuts() can swap the two without moving
  // anything else.
  placeTwips(shortcutPanel_, 120, 2160, 7455, 6375);
  shortcutPanel_->hide();
  auto* credit = new QLabel(
      QStringLiteral("Kısayol formülleri, yayımlanmış ÖSS puan katsayılarına dayanır."), shortcutPanel_);
  credit->setObjectName(QStringLiteral("Label7"));
  credit->setFont(arial(11.25, true));
  credit->setAlignment(Qt::AlignCenter);
  credit->setWordWrap(true);
  colour(credit, kDarkBlue);
  placeTwips(credit, 120, 720, 7215, 615);
  const char* formulas[6] = {
      "ÖSS SAY-1 = 128.37 + (Tur. Net * 0.750) + (Sos. Net * 0.527) + (Mat Net * 2.226) + (Fen "
      "net * 2.218)",
      "ÖSS EA-1 = 126.45 + (Tur. Net * 2.128) + (Sos. Net * 0.842) + (Mat Net * 2.138) + (Fen "
      "net * 0.677)",
      "ÖSS SÖZ-1 = 127.05 + (Tur. Net * 2.549) + (Sos. Net * 1.886) + (Mat Net * 0.682) + (Fen "
      "net * 0.648)",
      "ÖSS SAY-2 = 115.23 + (Tur. Net * 0.801) + (Sos 1 Net * 0.563) + (Mat 1 Net * 1.191) + "
      "(Fen 1 Net * 1.187) + (Mat 2 Net * 1.372) + (Fen 2 Net * 1.045)",
      "ÖSS EA-2 = 120.12 + (Tur. Net * 1.056) + (Sos 1 Net * 0.838) + (Mat 1 Net * 1.061) + (Fen "
      "1 Net * 0.672) + (Ed-Sos Net* 1.149) + (Mat 2 Net * 1.220)",
      "ÖSS SÖZ-2= 123.63 + (Tur. Net * 1.219) + (Sos 1 Net * 0.901) + (Mat 1 Net * 0.653) + (Fen "
      "1 Net * 0.620) + (Ed-Sos Net * 1.323) + (Sos 2 Net * 1.163)",
  };
  // There are seven tops for six labels because each height is the distance to the next top: the
  // first label gets 2400 - 1680 = 720, and the closing 6255 gives the sixth 1335.
  const int formulaTops[7] = {1680, 2400, 3000, 3720, 4320, 4920, 6255};
  for (int i = 0; i < 6; ++i) {
    auto* l = new QLabel(QString::fromUtf8(formulas[i]), shortcutPanel_);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    l->setFont(arial(9.75));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colour(l, i % 2 == 0 ? kDarkBlue : kYellow);
    placeTwips(l, 240, formulaTops[i], 7095, formulaTops[i + 1] - formulaTops[i]);
  }
  // The shortcut coefficients are loaded and saved but never shown.
  const char* columns[5] = {"Taban", "Türkçe", "Sosyal", "Matematik", "Fen"};
  const int columnLeft[5] = {960, 2160, 3360, 4560, 5760};
  const char* rows[3] = {"Sözel", "Sayısal", "Eşit Ağırlık"};
  for (int c = 0; c < 5; ++c)
    caption(QString::fromUtf8(columns[c]), shortcutPanel_, columnLeft[c], 240, 1000)->hide();
  for (int r = 0; r < 3; ++r) {
    caption(QString::fromUtf8(rows[r]), shortcutPanel_, 120, 480 + 360 * r, 840)->hide();
    // Rows of five start at box 33, so row 2, column 4 is 33 + 10 + 4 = 47. The boxes must exist
    // although hidden, because load() and form() go through every number.
    for (int c = 0; c < 5; ++c)
      placedBox(33 + 5 * r + c, 7, shortcutPanel_, columnLeft[c], 480 + 360 * r, 1000)->hide();
  }

  // Buttons along the bottom.
  save_ = namedButton(page, QStringLiteral("Command1"), QStringLiteral("Kay&det"));
  // It stays disabled until totalsRule() finds that ossCanSave() accepts the form.
  save_->setEnabled(false);
  placeTwips(save_, 120, 8760, 960, 540);
  auto* leave = namedButton(page, QStringLiteral("Command2"), QStringLiteral("Çı&kış"));
  placeTwips(leave, 1560, 8760, 975, 540);
  auto* defaults = namedButton(page, QStringLiteral("Command3"), QStringLiteral("&Varsayılan"));
  placeTwips(defaults, 3000, 8760, 975, 540);
  auto* snapshot =
      namedButton(page, QStringLiteral("Command4"), QStringLiteral("Son Kaydedilen\nKonular"));
  placeTwips(snapshot, 5760, 8760, 1815, 540);

  connect(save_, &QPushButton::clicked, this, &frmSABITLER::save);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);
  connect(defaults, &QPushButton::clicked, this, &frmSABITLER::loadDefaults);
  connect(snapshot, &QPushButton::clicked, this, &frmSABITLER::loadSnapshot);
  connect(compute, &QPushButton::clicked, this, &frmSABITLER::computeBounds);
  connect(shortcut_, &QCheckBox::toggled, this, &frmSABITLER::showShortcuts);
  connect(extraPoints_, &QCheckBox::toggled, this, &frmSABITLER::allowExtraPoints);

  // Tab order: header, means and deviations, bounds, "Hesapla", counts, buttons, Check1.
  QList<QWidget*> order = {box(13), box(12), box(10), box(81), extraPoints_, box(11)};
  // The part is the outer loop, so Tab goes down the whole first part, mean then deviation on each
  // row, before it enters the second.
  for (int p = 0; p < 2; ++p)
    for (const auto& s : stats) {
      order << box(p == 0 ? s.mean1 : s.mean2) << box(p == 0 ? s.sd1 : s.sd2);
    }
  for (int p = 0; p < 2; ++p)
    for (const auto& b : bounds) order << box(p == 0 ? b.high1 : b.high2) << box(p == 0 ? b.low1 : b.low2);
  order << compute;
  // The three rows without a first-part count carry -1 and are left out of the chain.
  for (int p = 0; p < 2; ++p)
    for (const auto& c : counts)
      if ((p == 0 ? c.box1 : c.box2) >= 0) order << box(p == 0 ? c.box1 : c.box2);
  order << save_ << leave << defaults << snapshot << shortcut_;
  // Each call links one neighbour to the next, so the pairs have to be set from first to last.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmSABITLER::load() {
  const QString no = state_.examNo(ExamType::Oss);
  std::optional<Row> row;
  if (state_.mainDb) row = findOssConstants(*state_.mainDb, no);
  // With no open database or no row for the exam, just the number is shown and the other boxes
  // stay as built, ready for a new row.
  if (!row) {
    setBoxText(box(14), no);
    return;
  }
  const OssRowView view = ossRowView(*row);
  for (int b = 0; b < kOssBoxCount; ++b) setBoxText(box(b), view.boxes[b]);
  // The extra points are loaded before their option, so an unticked option shows "0".
  if (view.extraPoints) extraPoints_->setChecked(*view.extraPoints == 1);
  // A missing value leaves the option as it is. A stored 1 ticks it, and the toggled signal then
  // swaps the panels through showShortcuts().
  if (view.shortcut) shortcut_->setChecked(*view.shortcut == 1);
}

// Texts are taken as they stand, without trimming or checking; the options become 1 or 0, the
// values load() compares with.
OssForm frmSABITLER::form() const {
  OssForm f;
  for (int b = 0; b < kOssBoxCount; ++b) f.boxes[b] = text(b);
  f.shortcut = shortcut_->isChecked() ? 1 : 0;
  f.extraPoints = extraPoints_->isChecked() ? 1 : 0;
  return f;
}

void frmSABITLER::totalsRule() {
  // Setting a total changes a box's text and would call this function again; the flag cuts that
  // loop.
  if (inTotals_ || !save_) return;
  inTotals_ = true;
  // All four sums are taken from one copy of the form made before any total is rewritten.
  const OssForm f = form();
  for (int t = 0; t < 4; ++t) setBoxText(box(kOssTotals[t].box), ossTotalText(ossTotalSum(f, t)));
  // The form is read afresh so that the save check sees the new totals instead of the copy above.
  save_->setEnabled(ossCanSave(form()));
  inTotals_ = false;
}

void frmSABITLER::showShortcuts(bool on) {
  meansPanel_->setVisible(!on);
  shortcutPanel_->setVisible(on);
}

void frmSABITLER::allowExtraPoints(bool on) {
  // Unticking discards the typed points, so ticking again shows "0" and not the earlier number.
  if (!on) setBoxText(box(11), QStringLiteral("0"));
  box(11)->setEnabled(on);
}

void frmSABITLER::save() {
  // The zeros go into the visible boxes before form() is read, so the user sees what is stored.
  // They remain there if the save is refused.
  for (int b = 0; b < kOssBoxCount; ++b)
    if (ossDefaultsToZero(b) && text(b).isEmpty()) setBoxText(box(b), QStringLiteral("0"));
  const OssForm f = form();
  QString message;
  // Without a main database the comma expression sets the message and yields Failed, so both cases
  // share the handling below.
  const SaveOutcome out =
      state_.mainDb ? saveOssConstants(*state_.mainDb, f, state_.examNo(ExamType::Oss), &message)
                    : (message = saveFailedMessage({}), SaveOutcome::Failed);
  // Refused and Failed both keep the window open with its texts, so the user can correct them and
  // try again.
  if (out != SaveOutcome::Saved) {
    showMessage(message);
    return;
  }
  // The shared values follow the stored row; setting them earlier would let the rest of the
  // program use constants that were not saved.
  setOssSharedValues(state_, f);
  close();
}

void frmSABITLER::fillBoxes(const QMap<int, QString>& texts) {
  // A number without a box is skipped, and a box the map does not mention keeps its text.
  for (auto it = texts.begin(); it != texts.end(); ++it)
    if (QLineEdit* e = box(it.key())) setBoxText(e, it.value());
}

void frmSABITLER::loadDefaults() {
  QString message;
  // The values land in the boxes and are not stored until the user saves. When reading fails, no
  // box changes and the message says why.
  if (const auto d = readOssDefaults(state_.programFolder, &message)) fillBoxes(d->fields);
  else showMessage(message);
}

void frmSABITLER::loadSnapshot() {
  QString message;
  // This works like loadDefaults() but takes its texts from the snapshot reader.
  if (const auto d = readOssSnapshot(state_.programFolder, &message)) fillBoxes(d->fields);
  else showMessage(message);
}

void frmSABITLER::computeBounds() {
  // The arrays hold raw box texts in OssTest order; ossScoreBounds() receives them without any
  // check here.
  std::array<QString, OssTestCount> means, deviations;
  for (int t = 0; t < OssTestCount; ++t) {
    means[t] = text(kMeanBoxes[t]);
    deviations[t] = text(kDeviationBoxes[t]);
  }
  const OssBounds b = ossScoreBounds(means, deviations);
  // A score without a result keeps the bound its box already shows. Score 0 fills boxes 28 and 27,
  // score 3 fills 75 and 74.
  for (int s = 0; s < OssScoreCount; ++s)
    if (b.low[s]) setBoxText(box(kLowBoxes[s]), computedNumberText(*b.low[s]));
  for (int s = 0; s < OssScoreCount; ++s)
    if (b.high[s]) setBoxText(box(kHighBoxes[s]), computedNumberText(*b.high[s]));
  // The message comes last, when the bounds that could be computed are already in their boxes.
  if (!b.message.isEmpty()) showMessage(b.message);
}

}  // namespace vemor
