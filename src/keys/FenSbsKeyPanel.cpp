#include "keys/FenSbsKeyPanel.h"

#include <QPushButton>

#include "app/twips.h"
#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "keys/key_grid.h"
#include "keys/prepared_keys.h"

namespace vemor {

FenSbsKeyPanel::FenSbsKeyPanel(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("Frame6"), windowsColour(0x00C00000),
               fenSbsKeyTable().booklets, QStringLiteral("Combo3")) {
  const QColor yellow = windowsColour(0x0000FFFF);
  resize(twips(9015), twips(6615));
  // Rows on screen: Türkçe, Matematik, Fen Bilgisi, Sosyal, Yabancı Dil (pictures 8 to 12).
  static constexpr int kLabels[5] = {11, 9, 10, 8, 27};
  for (int k = 0; k < 5; ++k) {
    const int picture = 8 + k;
    const int index = keyGridPictures()[picture].box;
    const int top = 720 + 840 * k;
    addRuler(this, QStringLiteral("Label13_%1").arg(2 * k), QStringLiteral("Label13_%1").arg(2 * k + 1),
             tensRuler(30), unitsRuler(30), 1230, top - 375, 3255, 8.25, yellow);
    addCaption(this, QStringLiteral("lblLabels_%1").arg(kLabels[k]),
               QString::fromUtf16(keyGridPictures()[picture].title), k % 2 ? 240 : 120,
               top + 30, 1080, 255, yellow);
    addBox(index, fenSbsKeyTable().width, 1200, top, 3255, 315, 8.25);
    addGridPicture(picture, 4560, top - 20);
  }
  addCaption(this, QStringLiteral("Label24"), QStringLiteral("Kitapçık Türü"), 120, 4920, 1260,
             255, yellow);
  placeTwips(combo_, 1440, 4860, 2535, 315);
  QLabel* warning =
      addCaption(this, QStringLiteral("Label25"), kBookletReminder, 120, 5400, 4335, 975, yellow);
  warning->setAlignment(Qt::AlignCenter);
  warning->setWordWrap(true);
  warning->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));

  addKeyLegend(this, QStringLiteral("Label23"), false, 5520, 6360, 360, 840, 360, 0, yellow);
  addPreparedKeyGroup(this, state_, fenSbsPreparedKeys(),
                      {QStringLiteral("Frame14"), 0, 1, QStringLiteral("Command49"),
                       QStringLiteral("Command50"), {64, 65, 66, 67}},
                      5280, 3720, windowsColour(0x000000C0));

  auto* saveButton = new QPushButton(QStringLiteral("Kay&det"), this);
  saveButton->setObjectName(QStringLiteral("Command10"));
  placeTwips(saveButton, 5400, 6000, 1095, 495);
  connect(saveButton, &QPushButton::clicked, this, &FenSbsKeyPanel::save);
  auto* closeButton = new QPushButton(QStringLiteral("&Kapat"), this);
  closeButton->setObjectName(QStringLiteral("Command11"));
  placeTwips(closeButton, 7800, 6000, 1095, 495);
  connect(closeButton, &QPushButton::clicked, this, [this] { closePanel(); });
}

void FenSbsKeyPanel::clearPreparedNumbers() {
  for (int i : {0, 1})
    if (auto* b = findChild<QLineEdit*>(QStringLiteral("Text2_%1").arg(i))) b->clear();
}

void FenSbsKeyPanel::loadBooklet() {
  const auto keys = loadBookletKeys(state_.mainDb, fenSbsKeyTable(),
                                    state_.examNo(ExamType::Fen), booklet());
  if (!keys) return;
  for (int i = 0; i < 5; ++i) box(kBoxes[i])->setText(keys->value(i));
}

void FenSbsKeyPanel::save() {
  QStringList texts;
  for (int b : kBoxes) texts << box(b)->text();
  const KeyWrite w = saveFenSbsBooklet(state_, booklet(), texts);
  if (!w.ok) return showError(w.error);
  for (int i = 0; i < 5; ++i) box(kBoxes[i])->setText(texts[i]);
}

}  // namespace vemor
