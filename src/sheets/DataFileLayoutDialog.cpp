/*
 * Lets the user map columns of a text data file to fields, then reads the file by that plan. The
 * constructor builds the widgets and loads the saved plan; the first show reads a sample line.
 * After that, box edits run through boxChanged, which derives an end column from its start and
 * refreshes the samples and, outside the legacy form, the ruler. Clicks on ruler cells write start
 * boxes. proceed checks and saves the plan, reads the sheets and accepts, and runLayoutDialog
 * hands them out. While loading_ is set, boxChanged does nothing.
 */
#include "sheets/DataFileLayoutDialog.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "sheets/sheet_import.h"
#include "ui/box_text.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// The digit rows are cut to the same number, so one scroll position shows at most 70 columns.
constexpr int kCells = 70;
constexpr int kMaxSample = 1000;
const QColor kUncovered(224, 224, 224);
const QColor kYellow(255, 255, 0);

QFont sampleFont() {
  QFont f(QStringLiteral("Courier New"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  return f;
}

// An invalid background leaves the label transparent. A given one needs autoFillBackground,
// because a child label does not fill its Window colour by default.
void paintLabel(QLabel* l, const QColor& background, const QColor& text) {
  QPalette p = l->palette();
  if (background.isValid()) {
    p.setColor(QPalette::Window, background);
    l->setAutoFillBackground(true);
  }
  p.setColor(QPalette::WindowText, text);
  l->setPalette(p);
}

}  // namespace

// The rows must exist before buildWindow, which makes two boxes and three labels for each of them.
// The data file is not read here: that calls the virtual sampleLineRead, and from a constructor an
// override would not be reached.
DataFileLayoutDialog::DataFileLayoutDialog(AppState& state, SheetLayoutKind kind, QString dataFile,
                                           const Look& look, const QList<QColor>& rowColours,
                                           QWidget* parent)
    : QDialog(parent), state_(state), kind_(kind), dataFile_(std::move(dataFile)), legacy_(!look.ruler),
      rowColours_(rowColours) {
  n_ = state.settings.studentNoWidth;
  rows_ = sheetLayoutRows(kind, n_);
  // Starting widths; applyNameOption replaces the first two when name and surname stand in
  // separate columns.
  for (const SheetLayoutRow& r : rows_) fieldWidths_ << r.width;
  buildWindow(look, rowColours);

  // Load: the program folder is current, the plan comes from the layout file.
  if (!state_.programFolder.isEmpty()) QDir::setCurrent(state_.programFolder);
  sampleLine_.clear();
  loadLayoutFile();
}

void DataFileLayoutDialog::buildWindow(const Look& look, const QList<QColor>& rowColours) {
  loading_ = true;  // until the layout file is read
  setWindowTitle(QStringLiteral("Değerlendirme"));
  setModal(true);
  resize(twips(look.width), twips(look.height));
  // Without tracking, moves with no button pressed would not arrive, and mouseMoveEvent could not
  // take back the highlight of a ruler cell.
  setMouseTracking(true);
  const bool coloured = look.background.isValid();
  if (coloured) {
    setWindowColours(this, look.background, kYellow);
    setAutoFillBackground(true);
  }
  const QPalette system = QApplication::palette();
  const int dy = legacy_ ? -480 : 0;  // transferS sits higher without its ruler

  auto label = [&](const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* x = new QLabel(text, this);
    x->setObjectName(name);
    placeTwips(x, l, t, w, h);
    return x;
  };
  auto button = [&](const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Otherwise a focused button would become the default one, and Enter would no longer mean
    // "&Devam".
    b->setAutoDefault(false);
    placeTwips(b, l, t, w, h);
    return b;
  };

  label(QStringLiteral("Label1_0"), QStringLiteral("Dosya Adı "), 240, 360, 1455, 255);
  fileNameBox_ = new QLineEdit(this);
  fileNameBox_->setObjectName(QStringLiteral("Text1"));
  fileNameBox_->setEnabled(false);
  placeTwips(fileNameBox_, 1800, 360, 1935, 285);

  auto* frame = new QGroupBox(QStringLiteral("Adı Soyadı"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  placeTwips(frame, 3840, 120, 3135, 735);
  const char* options[2] = {"Bitişik", "Ayrı"};
  for (int i = 0; i < 2; ++i) {
    option_[i] = new QRadioButton(QString::fromUtf8(options[i]), frame);
    option_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    placeTwips(option_[i], 240 + 1440 * i, 360, 1095, 255);
    // A switch toggles both buttons, one off and one on; reacting only to the one going on runs
    // applyNameOption once.
    connect(option_[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on && !loading_) applyNameOption();
    });
  }
  option_[0]->setChecked(true);

  auto* command1 = button(QStringLiteral("Command1"), QStringLiteral("Ko&ntrol"), 7200, 240, 1575, 495);
  command1->hide();
  connect(command1, &QPushButton::clicked, this, &DataFileLayoutDialog::readSample);
  auto* command5 =
      button(QStringLiteral("Command5"), QStringLiteral("&Tarvok Kağıdı"), 9360, 120, 1335, 615);
  connect(command5, &QPushButton::clicked, this, &DataFileLayoutDialog::applyPreset);
  auto* command4 = legacy_ ? button(QStringLiteral("Command4"), QStringLiteral("&Sonraki"), 9360,
                                    1800, 1335, 615)
                           : button(QStringLiteral("Command4"), QStringLiteral("&Sonraki"), 9240,
                                    1560, 1335, 615);
  connect(command4, &QPushButton::clicked, this, &DataFileLayoutDialog::nextSample);

  // Digit rows; transferS shows the sample line itself under them.
  const QFont mono = sampleFont();
  // Filled with nulls first, because the labels are created in the order 2, 0, 1 but are addressed
  // by index.
  for (int i = 0; i < 3; ++i) rulerLines_ << nullptr;
  rulerLines_[2] = label(QStringLiteral("Label2_2"), {}, 240, 1440 + dy, 8895, 255);
  // With the ruler the units stand at 1680, under the tens at 1440. In the legacy form they move
  // to 1680 - 480 + 120 = 1320, under the tens at 960, which leaves 1680 for the sample line.
  rulerLines_[0] = label(QStringLiteral("Label2_0"), {}, 240, 1680 + dy + (legacy_ ? 120 : 0), 8895, 255);
  rulerLines_[1] = label(QStringLiteral("Label2_1"), {}, 240, 1680, 8895, 255);
  rulerLines_[1]->setVisible(legacy_);
  for (QLabel* l : rulerLines_) {
    l->setFont(mono);
    l->setMouseTracking(true);
    l->installEventFilter(this);
  }

  if (!legacy_) {
    for (int i = 0; i < kCells; ++i) {
      QLabel* c = label(QStringLiteral("Label6_%1").arg(i), {}, 240 + 120 * i, 2040, 135, 255);
      c->setFont(mono);
      c->setAlignment(Qt::AlignCenter);
      c->setAutoFillBackground(true);
      c->setMouseTracking(true);
      c->installEventFilter(this);
      cells_ << c;
    }
  }
  scroll_ = new QScrollBar(Qt::Horizontal, this);
  scroll_->setObjectName(QStringLiteral("HScroll1"));
  placeTwips(scroll_, 240, legacy_ ? 2040 : 2400, 9015, 375);
  // Columns count from 1. The value moves from 0 to 1 here, before the connection below, so
  // refreshRuler does not run on a half-built window.
  scroll_->setRange(1, 1);
  scroll_->setSingleStep(10);
  scroll_->setPageStep(10);
  connect(scroll_, &QScrollBar::valueChanged, this, &DataFileLayoutDialog::refreshRuler);

  const int headTop = legacy_ ? 2520 : 3000;
  const char* heads[3] = {"Başlangıç", "Bitiş", "Örnek"};
  const int headLeft[3] = {2280, 3600, 5040};
  for (int i = 0; i < 3; ++i)
    label(QStringLiteral("Label4_%1").arg(i), QString::fromUtf8(heads[i]), headLeft[i], headTop, 855,
          255);

  const int rowsTop = legacy_ ? 2760 : look.rowsTop;
  for (int r = 0; r < rows_.size(); ++r) {
    const int top = rowsTop + 360 * r;
    const QColor colour = coloured ? rowColours.value(r) : QColor();
    QLabel* caption = label(QStringLiteral("Label1_%1").arg(rows_[r].labelIndex), rows_[r].caption,
                            240, top, 1455, 255);
    if (coloured) paintLabel(caption, colour, system.color(QPalette::WindowText));
    rowCaptionLabels_ << caption;
    widthLabels_ << label(QStringLiteral("Label5_%1").arg(r), {}, 1800, top, 375, 375);
    for (int k = 0; k < 2; ++k) {
      auto* box = new QLineEdit(this);
      // Even boxes are starts, odd ones ends: row 3 has boxes 6 and 7. boxChanged and
      // clickRulerCell rely on this numbering.
      const int index = 2 * r + k;
      box->setObjectName(QStringLiteral("Text2_%1").arg(index));
      placeTwips(box, k == 0 ? 2280 : 3600, top, 1095, 285);
      if (coloured) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, colour);
        box->setPalette(p);
      }
      box->installEventFilter(this);
      connect(box, &QLineEdit::textChanged, this, [this, index] { boxChanged(index); });
      boxes_ << box;
    }
    const int sampleWidth =
        rows_[r].width >= 120 ? 7680 : rows_[r].width >= 30 ? 6600 : 2595;
    QLabel* sample = label(QStringLiteral("Label3_%1").arg(r), {}, 5040, top, sampleWidth, 255);
    sample->setFont(mono);
    rowSampleLabels_ << sample;
    // One entry for each row, since refreshSamples assigns by index.
    samples_ << QString();
  }

  auto* command2 = button(QStringLiteral("Command2"), QStringLiteral("&Devam"), look.proceedLeft,
                          look.buttonsTop, 1575, 495);
  command2->setDefault(true);
  connect(command2, &QPushButton::clicked, this, &DataFileLayoutDialog::proceed);
  auto* command3 = button(QStringLiteral("Command3"), QStringLiteral("Çı&kış"), look.cancelLeft,
                          look.buttonsTop, 1575, 495);
  connect(command3, &QPushButton::clicked, this, &DataFileLayoutDialog::leave);
}

// Fills the boxes with loading_ set, so that the single boxes do not trigger a refresh while the
// plan is half loaded. The name option is applied once at the end, and outside the legacy form
// this also derives the end of row 0 anew.
void DataFileLayoutDialog::loadLayoutFile() {
  loading_ = true;
  const QString path = QDir(state_.programFolder).filePath(sheetLayoutFileName(kind_));
  const SheetLayout l = readSheetLayoutFile(path, sheetLayoutBoxCount(kind_));
  option_[l.nameOption == 1 ? 1 : 0]->setChecked(true);
  // value() gives an empty text for a box the file has no entry for.
  for (int i = 0; i < boxes_.size(); ++i) setBoxText(boxes_[i], l.boxes.value(i));
  loading_ = false;
  applyNameOption();
}

// Hidden boxes are included, so box 2 * r stays the start of row r under either name option.
SheetLayout DataFileLayoutDialog::currentLayout() const {
  SheetLayout l;
  l.nameOption = option_[1]->isChecked() ? 1 : 0;
  for (const QLineEdit* b : boxes_) l.boxes << b->text();
  return l;
}

// The boxes of a hidden row keep their texts, so code that walks the plan has to skip such a row
// itself, as columnColour does.
void DataFileLayoutDialog::setRowVisible(int row, bool visible) {
  rowCaptionLabels_[row]->setVisible(visible);
  boxes_[2 * row]->setVisible(visible);
  boxes_[2 * row + 1]->setVisible(visible);
  rowSampleLabels_[row]->setVisible(visible);
  widthLabels_[row]->setVisible(visible);
}

// Together, row 0 holds the whole name and row 1 is hidden. Separate, both rows take the width
// from separateNameWidth. The new width of row 0 moves its end box at once only outside the legacy
// form; there the end waits for the next change of the start.
void DataFileLayoutDialog::applyNameOption() {
  const bool together = option_[0]->isChecked();
  setRowVisible(1, !together);
  rowCaptionLabels_[0]->setText(together ? rows_[0].caption : QStringLiteral("Ad"));
  if (together) {
    fieldWidths_[0] = rows_[0].width;
  } else {
    fieldWidths_[0] = separateNameWidth(kind_);
    fieldWidths_[1] = separateNameWidth(kind_);
  }
  for (int r = 0; r < widthLabels_.size(); ++r)
    widthLabels_[r]->setText(QString::number(fieldWidths_[r]));
  if (!legacy_) boxChanged(0);
}

// Only a start box moves another box. A change of an end box comes back here with an odd index and
// just refreshes, so the calls do not run in a circle.
void DataFileLayoutDialog::boxChanged(int box) {
  if (loading_) return;
  const bool start = box % 2 == 0;
  auto setEnd = [&] {
    const int r = box / 2;
    // Both columns belong to the field: start 12 with width 5 gives 12 + 5 - 1 = 16.
    setBoxText(boxes_[box + 1], plainNumber(numericValue(boxes_[box]->text()) + fieldWidths_[r] - 1));
  };
  // Here the samples are cut before the end box is moved. The other form moves the end first, so
  // that samples and cell colours are taken from the finished pair.
  if (legacy_) {
    refreshSamples();
    if (start) setEnd();
    return;
  }
  if (start) setEnd();
  refreshSamples();
  refreshRuler();
}

// Default of the hook: the cut text unchanged. The refresh during construction lands here even if
// a member overrides it, but sampleLine_ is still empty then.
QString DataFileLayoutDialog::sampleText(int row, const QString& cut) const {
  Q_UNUSED(row);
  return cut;
}

void DataFileLayoutDialog::refreshSamples() {
  const SheetLayout l = currentLayout();
  for (int r = 0; r < rows_.size(); ++r) {
    samples_[r] = sampleText(r, l.cut(sampleLine_, r));
    rowSampleLabels_[r]->setText(samples_[r]);
  }
}

// Takes a column counted from 1. Where rows overlap, the first one gives the colour.
QColor DataFileLayoutDialog::columnColour(int column) const {
  const SheetLayout l = currentLayout();
  for (int r = 0; r < rows_.size(); ++r) {
    // isHidden() and not !isVisible(): before the dialog is shown no box is visible, yet only the
    // row hidden by the name option must be skipped.
    if (boxes_[2 * r]->isHidden()) continue;
    if (l.start(r) <= column && column <= l.end(r)) return rowColours_.value(r);
  }
  return kUncovered;
}

// Out-of-range cells are ignored, so callers may pass highlightedCell_ unchecked, also in the
// legacy form, where cells_ is empty. Cell 4 at scroll value 11 stands for column 15.
void DataFileLayoutDialog::paintCell(int cell, bool highlighted) {
  if (cell < 0 || cell >= cells_.size()) return;
  const QPalette system = QApplication::palette();
  if (highlighted)
    setWindowColours(cells_[cell], system.color(QPalette::ButtonText), system.color(QPalette::HighlightedText));
  else
    setWindowColours(cells_[cell], columnColour(scroll_->value() + cell), system.color(QPalette::ButtonText));
}

void DataFileLayoutDialog::refreshRuler() {
  const int f = scroll_->value();
  // Columns left from the scroll position on: a line of 100 characters at position 81 leaves 100 -
  // 81 + 1 = 20; at position 1 the limit of 70 applies.
  const int n = qBound(0, int(sampleLine_.size()) - f + 1, kCells);
  rulerLines_[0]->setText(unitsRow_.mid(f - 1, n));
  rulerLines_[2]->setText(tensRow_.mid(f - 1, n));
  if (legacy_) {
    rulerLines_[1]->setText(sampleLine_.mid(f - 1, n));
    return;
  }
  for (int i = 0; i < cells_.size(); ++i) {
    const int c = f + i;
    // Cells past the end of the line are emptied, otherwise they would keep characters of the
    // previous sample.
    cells_[i]->setText(c <= sampleLine_.size() ? QString(sampleLine_[c - 1]) : QString());
    paintCell(i, false);
  }
}

void DataFileLayoutDialog::clearSampleDisplay() {
  for (QLabel* l : rulerLines_) l->clear();
  for (int r = 0; r < 4 && r < rowSampleLabels_.size(); ++r) {
    samples_[r].clear();
    rowSampleLabels_[r]->clear();
  }
}

// Takes line sampleLineNumber_ of the file as the new sample and rebuilds everything derived from
// it. The path comes from the file name box, so that must be filled first.
void DataFileLayoutDialog::readSample() {
  const QString path = fileNameBox_->text();
  if (path.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosya adını giriniz"));
    clearSampleDisplay();
    return;
  }
  if (!QFileInfo(path).isFile()) {
    state_.messages->show(QStringLiteral("Dosya bulunamadı"));
    clearSampleDisplay();
    return;
  }
  // Every line end counts (CR LF, CR, LF), so a file whose lines end in LF alone is read
  // line by line here, without rewriting it. The lines are views: a large file is not copied
  // line by line only to show one of them.
  QByteArray candidate;
  if (const auto content = readWholeFile(path)) {
    const QList<QByteArrayView> lines = lineViews(*content);
    // Past the last line only the message appears; the previous sample and its ruler stay on
    // display.
    if (lines.size() < sampleLineNumber_) {
      state_.messages->show(QStringLiteral("Dosya Sonu"));
      return;
    }
    // The views point into `content`, which ends with this block, so the one line needed is copied
    // out.
    candidate = lines[sampleLineNumber_ - 1].toByteArray();
  }
  sampleLineRead(sampleLineNumber_);
  sampleLine_ = decodeDataFileText(candidate.left(kMaxSample));
  // Length of the decoded sample, which was cut to 1000 bytes before; it is set to 0 for an empty
  // line too.
  state_.values[QStringLiteral("DataFileRecordLength")] = int(sampleLine_.size());
  if (sampleLine_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosya bilgi içermemektedir."));
    clearSampleDisplay();
    return;
  }
  const int len = int(sampleLine_.size());
  unitsRow_.clear();
  tensRow_.clear();
  // Column 9 gets 9, column 10 gets 0, column 11 gets 1.
  for (int c = 1; c <= len; ++c) unitsRow_ += QChar(u'0' + c % 10);
  // Each number is right-aligned in ten places, so 1 ends at column 10 and 2 at column 20. For 25
  // columns three blocks make 30 characters, which are then cut to 25.
  for (int k = 1; tensRow_.size() < len; ++k) tensRow_ += QString::number(k).rightJustified(10);
  tensRow_.truncate(len);
  // Both digit rows must be complete by now: if the old scroll value exceeds the new length, it is
  // clamped and valueChanged runs refreshRuler at once.
  scroll_->setRange(1, len);
  // Counts as an edit of the first start box, which recomputes its end and refreshes the samples.
  // In the legacy form this does not reach the ruler, hence the extra call.
  boxChanged(0);
  if (legacy_) refreshRuler();
}

void DataFileLayoutDialog::nextSample() {
  ++sampleLineNumber_;
  readSample();
}

// Writes start columns only; the ends follow from the field widths in boxChanged.
void DataFileLayoutDialog::applyPreset() {
  for (int r = 0; r < rows_.size(); ++r)
    setBoxText(boxes_[2 * r], QString::number(rows_[r].presetStart));
  option_[0]->setChecked(true);
  if (!legacy_) {
    scroll_->setValue(1);
    // setValue emits nothing when the value is already 1, so the ruler is refreshed explicitly.
    refreshRuler();
  }
}

// Makes the clicked column the start of the current row and moves on to the next row, so
// successive clicks fill the plan from top to bottom. At scroll value 21, cell 4 writes 25.
void DataFileLayoutDialog::clickRulerCell(int cell) {
  if (legacy_ || currentRowBox_ < 0) return;
  // Clears the lowest bit to reach the start box of the row: with the focus in end box 7, box 6 is
  // written.
  int k = currentRowBox_ & ~1;
  setBoxText(boxes_[k], QString::number(scroll_->value() + cell));
  k += 2;
  // Box 2 starts the second row, which is hidden while the name is in one piece; the next click
  // then belongs to box 4.
  if (k == 2 && boxes_[2]->isHidden()) k += 2;
  if (k >= boxes_.size()) {
    currentRowBox_ = -1;  // the last row was written: clicks wait for a box to get the focus
    return;
  }
  boxes_[k]->selectAll();
  boxes_[k]->setFocus();
  currentRowBox_ = k;
  refreshRuler();
}

// Nothing is saved or read until both checks pass. A plan that cannot be saved is reported but
// does not stop the import, and a failed read leaves the dialog open with the plan already saved.
void DataFileLayoutDialog::proceed() {
  const SheetLayout layout = currentLayout();
  const QStringList captions = sheetLayoutCaptions(kind_, layout.nameOption, n_);
  if (auto why = checkSheetLayout(layout, captions)) {
    state_.messages->show(*why, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  // A plan that reads no number or no answer would replace the results with blank sheets.
  if (auto why = missingSheetLayoutColumns(kind_, layout, captions)) {
    state_.messages->show(*why, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  const QDir folder(state_.programFolder);
  QString error;
  if (!writeSheetLayoutFile(folder.filePath(sheetLayoutFileName(kind_)), layout, captions, &error))
    state_.messages->show(error + kLineBreak + QStringLiteral("Sütun planı kaydedilemedi."),
                          MsgButtons::Ok, MsgIcon::Warning);

  SheetFileRead r = readSheetFile(kind_, fileNameBox_->text(), layout, n_, state_.messages);
  if (!r.ok) {
    // Nothing was taken; the user may correct the plan or leave.
    if (!r.message.isEmpty()) state_.messages->show(r.message, MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  sheets_ = std::move(r.sheets);
  // runLayoutDialog goes by this flag and not by the result of exec().
  imported_ = true;
  accept();
}

void DataFileLayoutDialog::leave() { reject(); }

// Only the first show loads the sample; a later one keeps the line and the plan in work.
void DataFileLayoutDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shownOnce_) return;
  shownOnce_ = true;
  // Must come before readSample(), which takes the path from this box.
  setPathBoxText(fileNameBox_, dataFile_);
  sampleLineNumber_ = 1;
  readSample();
}

void DataFileLayoutDialog::mouseMoveEvent(QMouseEvent* e) {
  paintCell(highlightedCell_, false);
  QDialog::mouseMoveEvent(e);
}

bool DataFileLayoutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // The cast pointer is only compared with the boxes, not dereferenced, since labels pass
    // through this filter as well.
    const int k = boxes_.indexOf(static_cast<QLineEdit*>(watched));
    if (k >= 0) currentRowBox_ = k;
  }
  if (auto* l = qobject_cast<QLabel*>(watched)) {
    const int cell = cells_.indexOf(l);
    if (cell >= 0 && event->type() == QEvent::MouseButtonPress) {
      clickRulerCell(cell);
      // The press is consumed here; the other events go on to their widgets.
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      if (cell >= 0 && cell != highlightedCell_) {
        paintCell(highlightedCell_, false);
        paintCell(cell, true);
        highlightedCell_ = cell;
      } else if (cell < 0) {
        paintCell(highlightedCell_, false);
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<HeldSheets> runLayoutDialog(DataFileLayoutDialog& dialog) {
  dialog.exec();
  if (!dialog.imported()) return std::nullopt;
  return dialog.takeSheets();
}

}  // namespace vemor
