/*
 * Edits the five FEN/SBS keys of a booklet and offers the group that takes and stores prepared
 * keys. Rows are laid out in the order of grid pictures 8 to 12, while loading and saving go
 * through kBoxes, whose order is different. A change to either order must leave the other alone.
 */
#include "keys/FenSbsKeyPanel.h"

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "keys/key_grid.h"
#include "keys/prepared_keys.h"
#include "ui/twips.h"

namespace vemor {

FenSbsKeyPanel::FenSbsKeyPanel(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("Frame6"), windowsColour(0x00C00000),
               fenSbsKeyTable().booklets, QStringLiteral("Combo3")) {
  const QColor yellow = windowsColour(0x0000FFFF);
  // 30 twips short of its design height, so that it ends above the main window's status line.
  resize(twips(9015), twips(6585));
  // Rows on screen: Türkçe, Matematik, Fen Bilgisi, Sosyal, Yabancı Dil (pictures 8 to 12).
  static constexpr int kLabels[5] = {11, 9, 10, 8, 27};
  for (int k = 0; k < 5; ++k) {
    // For k = 1 this is picture 9 with its box at top 720 + 840 = 1560 and its ruler at 1560 - 375
    // = 1185.
    const int picture = 8 + k;
    // The box index comes from the same table that the grid button uses, so an accepted grid key
    // lands in the box of its own row.
    const int index = keyGridPictures()[picture].box;
    const int top = 720 + 840 * k;
    addRuler(this, QStringLiteral("Label13_%1").arg(2 * k),
             QStringLiteral("Label13_%1").arg(2 * k + 1), tensRuler(30), unitsRuler(30), 1230,
             top - 375, 3255, 8.25, yellow);
    addCaption(this, QStringLiteral("lblLabels_%1").arg(kLabels[k]),
               QString::fromUtf16(keyGridPictures()[picture].title), k % 2 ? 240 : 120, top + 30,
               k % 2 ? 960 : 1080, 255, yellow);  // up to the box
    addBox(index, fenSbsKeyTable().width, 1200, top, 3255, 315, 8.25);
    addGridPicture(picture, 4560, top - 20);
  }
  addBookletChoice(QStringLiteral("Label24"), 4920, 1440, QStringLiteral("Label25"), 5400, 4335,
                   975, yellow);

  addKeyLegend(this, QStringLiteral("Label23"), false, 5520, 6360, 360, 840, 360, 0, yellow);
  // The legend above numbers its Label12 names from 0, so the group uses 64 to 67 to keep them
  // apart.
  addPreparedKeyGroup(this, state_, fenSbsPreparedKeys(),
                      {QStringLiteral("Frame14"),
                       0,
                       1,
                       QStringLiteral("Command49"),
                       QStringLiteral("Command50"),
                       {64, 65, 66, 67}},
                      5280, 3720, windowsColour(0x000000C0));

  addButton(QStringLiteral("Command10"), QStringLiteral("Kay&det"), 5400, 6000, [this] { save(); });
  addButton(QStringLiteral("Command11"), QStringLiteral("&Kapat"), 7800, 6000,
            [this] { closePanel(); });
}

void FenSbsKeyPanel::clearPreparedNumbers() {
  for (int i : {0, 1})
    if (auto* b = findChild<QLineEdit*>(QStringLiteral("Text2_%1").arg(i))) b->clear();
}

void FenSbsKeyPanel::loadBooklet() { loadBoxes(fenSbsKeyTable(), ExamType::Fen, kBoxes); }

void FenSbsKeyPanel::save() {
  // kBoxes sets the order both ways: box 6 is texts[0] and box 14 is texts[4]. After a successful
  // save the list goes back into the boxes, and after a failure they keep what was typed.
  QStringList texts = boxTexts(kBoxes);
  const KeyWrite w = saveFenSbsBooklet(state_, booklet(), texts);
  if (!w.ok) return showError(w.error);
  setBoxTexts(kBoxes, texts);
}

}  // namespace vemor
