/*
 * Lays out the ÖSS key panel as two sections of four keys and connects it to the ÖSS key table.
 * One running row number links caption, box, grid picture and database field, so the orders of
 * kBoxes, keyGridPictures and the table's stems must agree. The booklet list drives loading
 * through loadBooklet, and saving hands the eight texts to saveOssBooklet.
 */
#include "keys/OssKeyPanel.h"

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "keys/key_grid.h"
#include "keys/prepared_keys.h"
#include "ui/twips.h"

namespace vemor {

OssKeyPanel::OssKeyPanel(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("Frame1_0"), windowsColour(0x000080FF),
               ossKeyTable().booklets, QStringLiteral("Combo1")) {
  const QColor text = windowsColour(0x00000000);
  resize(twips(9375), twips(6315));
  for (int section = 0; section < 2; ++section) {
    const int top = 120 + section * 2160;
    addRuler(this, QStringLiteral("Label1_%1").arg(2 * section),
             QStringLiteral("Label1_%1").arg(2 * section + 1), tensRuler(30), unitsRuler(30), 1470,
             top, 3255, 8.25, text);
    for (int k = 0; k < 4; ++k) {
      // Section 1, k = 1 is row 5: box index 8, field stem Sos2, at 2280 + 420 + 420 = 3120 twips.
      const int row = 4 * section + k;
      const int rowTop = top + 420 + 420 * k;
      addCaption(this, QStringLiteral("lblLabels_%1").arg(kBoxes[row]),
                 QString::fromUtf16(keyGridPictures()[row].title), 120, rowTop + 30, 1260, 255,
                 text);
      addBox(kBoxes[row], ossKeyTable().width, 1440, rowTop, 3255, 315, 8.25);
      // The picture is identified by its row, not by the txtFields index that the box uses.
      addGridPicture(row, 4800, rowTop - 20);
    }
  }
  addBookletChoice(QStringLiteral("Label3"), 4560, 1440, QStringLiteral("Label4"), 5040, 4455, 975,
                   text);
  addButton(QStringLiteral("Command1"), QStringLiteral("Kay&det"), 4680, 4500, [this] { save(); });
  addButton(QStringLiteral("Command2"), QStringLiteral("Çı&kış"), 4680, 5100,
            [this] { closePanel(); });

  addKeyLegend(this, QStringLiteral("Label5"), true, 5520, 6360, 120, 420, 300, 0, text);
  addPreparedKeyGroup(this, state_, ossPreparedKeys(),
                      {QStringLiteral("Frame15"),
                       3,
                       2,
                       QStringLiteral("Command53"),
                       QStringLiteral("Command52"),
                       {71, 70, 69, 68}},
                      5760, 4020, windowsColour(0x000080FF));
}

void OssKeyPanel::loadBooklet() { loadBoxes(ossKeyTable(), ExamType::Oss, kBoxes); }

void OssKeyPanel::save() {
  // Padding happens on a copy inside saveOssBooklet, so the boxes keep the text as typed. A
  // failure may also come from the report cards' copy, when the keys themselves are already
  // stored.
  const KeyWrite w = saveOssBooklet(state_, booklet(), boxTexts(kBoxes));
  if (!w.ok) showError(w.error);
}

}  // namespace vemor
