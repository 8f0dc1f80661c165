/*
 * Edits the DBS key of one booklet, shown as two boxes of 60 characters. Choosing a booklet loads
 * the stored key and splits it over both boxes, and save() hands both halves to saveDbsBooklet().
 * Closing refreshes the program-wide keys before the panel hides.
 */
#include "keys/DbsKeyPanel.h"

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "ui/box_text.h"
#include "ui/twips.h"

namespace vemor {

DbsKeyPanel::DbsKeyPanel(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("Frame8"), windowsColour(0x00C0C000),
               dbsKeyTable().booklets, QStringLiteral("Combo5")) {
  const QColor black = windowsColour(0x00000000);
  resize(twips(12000), twips(5775));
  addCaption(this, QStringLiteral("lblLabels_13"), QStringLiteral("Test"), 240, 840, 900, 255,
             black);
  addRuler(this, QStringLiteral("Label42"), QStringLiteral("Label41"), tensRuler(60),
           unitsRuler(60), 1230, 240, 7335, 9.75, black);
  addRuler(this, QStringLiteral("Label44"), QStringLiteral("Label43"),
           QStringLiteral("6         7         8         9       10        11        12"),
           unitsRuler(60), 1230, 1080, 7335, 9.75, black);
  // Box 10 takes questions 1 to 60 and box 11 takes 61 to 120. loadBooklet() and save() address
  // them by these indexes.
  addBox(10, 60, 1200, 720, 7335, 360, 9.75);
  addBox(11, 60, 1200, 1560, 7335, 360, 9.75);

  addKeyLegend(this, QStringLiteral("Label35"), true, 8640, 9480, 240, 720, 360, 0, black);
  addBookletChoice(QStringLiteral("Label36"), 4560, 1440, QStringLiteral("Label37"), 5040, 6255,
                   615, black);
  addButton(QStringLiteral("Command18"), QStringLiteral("Kay&det"), 6600, 5160, [this] { save(); });
  addButton(QStringLiteral("Command19"), QStringLiteral("Çı&kış"), 7800, 5160,
            [this] { closePanel(); });
}

void DbsKeyPanel::loadBooklet() {
  const auto keys =
      loadBookletKeys(state_.dbsDb, dbsKeyTable(), state_.examNo(ExamType::Dbs), booklet());
  if (!keys) return;
  // value(0) gives an empty string for an empty list, so the split needs no size check.
  const auto [upper, lower] = splitDbsKey(keys->value(0));
  setBoxText(box(10), upper);
  setBoxText(box(11), lower);
}

void DbsKeyPanel::save() {
  const KeyWrite w = saveDbsBooklet(state_, booklet(), box(10)->text(), box(11)->text());
  if (!w.ok) showError(w.error);
}

void DbsKeyPanel::closePanel() {
  // Gets only the state, so text typed but not saved does not reach the program keys. The panel
  // closes even when this fails, which enables the main frames again.
  const KeyWrite w = refreshDbsProgramKeys(state_);
  if (!w.ok) showError(w.error);
  KeyPanel::closePanel();
}

}  // namespace vemor
