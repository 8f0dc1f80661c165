/*
 * Builds the answer key window for one of the four LYS exams and moves its keys between the boxes
 * and the database. The exam type is read from the application state at construction and decides
 * the table, subjects, box widths and layout. The first show makes sure the exam's row exists and
 * then loads booklet A; saving pads each key to its subject's width and shows the padded text.
 */
#include "keys/LysCevap.h"

#include <QCloseEvent>

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "ui/twips.h"

namespace vemor {
namespace {

const ExamType kTypes[4] = {ExamType::Lys1, ExamType::Lys2, ExamType::Lys3, ExamType::Lys4};

// The subjects' names beside their boxes.
const QStringList& subjectNames(int type) {
  // The order must match the stems in lysKeyTable and the widths in lysKeyWidth, because subject k
  // is paired with both by position alone.
  static const QStringList names[4] = {{"Matematik", "Geometri"},
                                       {"Fizik", "Kimya", "Biyoloji"},
                                       {"T.D. Edebiyatı", "Coğrafya 1"},
                                       {"Tarih", "Coğrafya 2", "Felsefe"}};
  return names[type - 1];
}

int typeOf(const AppState& state) { return qBound(1, state.currentLysType, 4); }

}  // namespace

// The base class gets typeOf(state) because type_ is not yet initialised while KeyPanel is being
// constructed.
LysCevap::LysCevap(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("LysCevap"), windowsColour(0x00C00000),
               lysKeyTable(typeOf(state)).booklets, QStringLiteral("Combo3")),
      type_(typeOf(state)) {
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("LYS%1 Cevap Anahtarları").arg(type_));
  const QColor yellow = windowsColour(0x0000FFFF);
  const QStringList& names = subjectNames(type_);
  // A box of 56 characters needs the width the TANI window gives 50, and a little more.
  constexpr int kCharTwips = 5415 / 50 + 1;
  int top = 600;
  for (int k = 0; k < names.size(); ++k, top += 900) {
    const int width = lysKeyWidth(type_, k);
    // LYS3's 56 characters give 109 * 56 + 120 = 6224 twips, so that box ends at 8264, left of the
    // legend at 8760.
    const int boxTwips = kCharTwips * width + 120;
    addRuler(this, QStringLiteral("Label13_%1").arg(2 * k), QStringLiteral("Label13_%1").arg(2 * k + 1),
             tensRuler(width), unitsRuler(width), 2070, top - 375, boxTwips, 8.25, yellow);
    addCaption(this, QStringLiteral("lblLabels_%1").arg(k), names[k], 120, top + 30, 1860, 255, yellow);
    addBox(k, width, 2040, top, boxTwips, 315, 8.25);
    // This list hides KeyPanel's map of the same name; its order is the field order for loading
    // and saving.
    boxes_ << k;
  }
  const int below = top + 240;
  addBookletChoice(QStringLiteral("Label24"), below, 2040, QStringLiteral("Label25"), below + 480,
                   7335, 615, yellow);
  addKeyLegend(this, QStringLiteral("Label23"), true, 8760, 9600, 600, 1080, 300, 0, yellow);
  // The buttons go below both the reminder and the twelve legend rows: with three subjects that is
  // max(4860, 4920) = 4920.
  const int buttons = std::max(below + 1320, 1080 + 300 * 12 + 240);
  addButton(QStringLiteral("Command10"), QStringLiteral("Kay&det"), 9600, buttons, [this] { save(); });
  addButton(QStringLiteral("Command11"), QStringLiteral("&Kapat"), 10920, buttons,
            [this] { closePanel(); });
  resize(twips(12345), twips(buttons + 900));
}

void LysCevap::showEvent(QShowEvent* e) {
  KeyPanel::showEvent(e);
  if (!firstActivation_) return;
  firstActivation_ = false;
  // The exam's row first, so that booklet A loads what it holds (nothing for a new exam).
  ensureAnswerKeyRow(state_.mainDb, lysKeyTable(type_), state_.examNo(kTypes[type_ - 1]));
  selectBooklet(u'A');
}

void LysCevap::loadBooklet() { loadBoxes(lysKeyTable(type_), kTypes[type_ - 1], boxes_); }

void LysCevap::save() {
  QStringList texts = boxTexts(boxes_);
  const KeyWrite w = saveLysBooklet(state_, type_, booklet(), texts);
  if (!w.ok) return showError(w.error);
  setBoxTexts(boxes_, texts);
}

// Goes through closeEvent, so the Kapat button and the title bar both re-enable the main window's
// frames.
void LysCevap::closePanel() { close(); }

void LysCevap::closeEvent(QCloseEvent* e) {
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  e->accept();
}

}  // namespace vemor
