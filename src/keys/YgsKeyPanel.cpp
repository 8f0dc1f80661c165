/*
 * Lays out the YGS key panel, four subject keys of equal width under one ruler, and connects it to
 * the YGS key table. Loading and saving both walk kBoxes, so row order is also field order. A
 * successful save updates the database and the keys held in the application state, then shows the
 * padded keys.
 */
#include "keys/YgsKeyPanel.h"

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "ui/twips.h"

namespace vemor {

YgsKeyPanel::YgsKeyPanel(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("FrameYgs"), windowsColour(0x00808000),
               ygsKeyTable().booklets, QStringLiteral("ComboYgs")) {
  const QColor text = windowsColour(0x00FFFFFF);
  const int width = ygsKeyTable().width;
  resize(twips(10560), twips(4260));
  addRuler(this, QStringLiteral("LabelYgs_0"), QStringLiteral("LabelYgs_1"), tensRuler(width),
           unitsRuler(width), 1470, 120, 5430, 8.25, text);
  // These captions must stay in the order of kBoxes and of the stems in ygsKeyTable; a swap here
  // would mislabel a key without changing where it is stored.
  const char16_t* const captions[4] = {u"Türkçe", u"Sosyal", u"Matematik", u"Fen"};
  for (int k = 0; k < 4; ++k) {
    const int rowTop = 540 + 420 * k;
    addCaption(this, QStringLiteral("lblLabels_%1").arg(kBoxes[k]), QString::fromUtf16(captions[k]),
               120, rowTop + 30, 1260, 255, text);
    addBox(kBoxes[k], width, 1440, rowTop, 5430, 315, 8.25);
  }
  addBookletChoice(QStringLiteral("LabelYgs_2"), 2460, 1440, QStringLiteral("LabelYgs_3"), 3000,
                   6750, 975, text);
  addButton(QStringLiteral("CommandYgs_0"), QStringLiteral("Kay&det"), 4440, 2340,
            [this] { save(); });
  addButton(QStringLiteral("CommandYgs_1"), QStringLiteral("Çı&kış"), 5760, 2340,
            [this] { closePanel(); });
  addKeyLegend(this, QStringLiteral("LabelYgs_4"), true, 7080, 7920, 120, 420, 300, 0, text);
}

void YgsKeyPanel::loadBooklet() { loadBoxes(ygsKeyTable(), ExamType::Ygs, kBoxes); }

void YgsKeyPanel::save() {
  QStringList texts = boxTexts(kBoxes);
  // saveYgsBooklet pads texts in place, which is why it is a named variable and can be shown
  // afterwards.
  const KeyWrite w = saveYgsBooklet(state_, booklet(), texts);
  if (!w.ok) return showError(w.error);
  setBoxTexts(kBoxes, texts);
}

}  // namespace vemor
