/*
 * Builds the TANI key window with six lessons of equal width and moves their keys between the
 * boxes and the database. The constructor only lays out the controls; booklet A, the real lesson
 * names and the exam's row come with the first show. Saving pads the keys and shows the stored
 * form, and closing re-enables the main window's frames.
 */
#include "keys/TaniCevap.h"

#include <QCloseEvent>

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "ui/twips.h"

namespace vemor {

TaniCevap::TaniCevap(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("TaniCevap"), windowsColour(0x00C00000),
               taniKeyTable().booklets, QStringLiteral("Combo3")) {
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Vemor Sınav Cevaplar"));
  resize(twips(12345), twips(7740));
  const QColor yellow = windowsColour(0x0000FFFF);
  static constexpr int kLabels[6] = {11, 9, 10, 8, 1, 0};
  for (int k = 0; k < 6; ++k) {
    const int top = 600 + 900 * k;
    addRuler(this, QStringLiteral("Label13_%1").arg(2 * k),
             QStringLiteral("Label13_%1").arg(2 * k + 1), tensRuler(50), unitsRuler(50), 2070,
             top - 375, 5415, 8.25, yellow);
    // The captions start as "Ders 1" to "Ders 6"; the labels are kept so that the first show can
    // put the lesson names in.
    lessonLabels_[k] =
        addCaption(this, QStringLiteral("lblLabels_%1").arg(kLabels[k]),
                   QStringLiteral("Ders %1").arg(k + 1), 120, top + 30, 1860, 255, yellow);
    // Position k ties a box to its field: the third row, k = 2, uses box 6 and the stem Cev5.
    addBox(kBoxes[k], taniKeyTable().width, 2040, top, 5415, 315, 8.25);
  }
  addBookletChoice(QStringLiteral("Label24"), 5940, 2040, QStringLiteral("Label25"), 6420, 7335,
                   615, yellow);

  addKeyLegend(this, QStringLiteral("Label23"), false, 8400, 9240, 600, 1080, 360, 0, yellow);

  addButton(QStringLiteral("Command10"), QStringLiteral("Kay&det"), 9600, 7080, [this] { save(); });
  addButton(QStringLiteral("Command11"), QStringLiteral("&Kapat"), 10920, 7080,
            [this] { closePanel(); });
}

void TaniCevap::showEvent(QShowEvent* e) {
  KeyPanel::showEvent(e);
  // Later shows return here, so showing the window again does not reload booklet A over unsaved
  // typing.
  if (!firstActivation_) return;
  firstActivation_ = false;
  // Booklet A first, then the row: an exam that gets its row here shows empty boxes.
  selectBooklet(u'A');
  for (int k = 0; k < 6; ++k)
    lessonLabels_[k]->setText(state_.value(QStringLiteral("TaniLessonName%1").arg(k + 1)));
  ensureAnswerKeyRow(state_.mainDb, taniKeyTable(), state_.examNo(ExamType::Tani));
}

void TaniCevap::loadBooklet() { loadBoxes(taniKeyTable(), ExamType::Tani, kBoxes); }

void TaniCevap::save() {
  QStringList texts = boxTexts(kBoxes);
  const KeyWrite w = saveTaniBooklet(state_, booklet(), texts);
  // Leaving before setBoxTexts keeps the typed text on screen when the save fails.
  if (!w.ok) return showError(w.error);
  setBoxTexts(kBoxes, texts);
}

void TaniCevap::closePanel() { close(); }

void TaniCevap::closeEvent(QCloseEvent* e) {
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  e->accept();
}

}  // namespace vemor
