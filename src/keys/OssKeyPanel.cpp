#include "keys/OssKeyPanel.h"

#include <QPushButton>

#include "app/twips.h"
#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "keys/key_grid.h"
#include "keys/prepared_keys.h"

namespace vemor {

OssKeyPanel::OssKeyPanel(AppState& state, QWidget* parent)
    : KeyPanel(state, parent, QStringLiteral("Frame1_0"), windowsColour(0x000080FF),
               ossKeyTable().booklets, QStringLiteral("Combo1")) {
  const QColor text = windowsColour(0x00000000);
  resize(twips(9375), twips(6315));
  for (int section = 0; section < 2; ++section) {
    const int top = 120 + section * 2160;
    addRuler(this, QStringLiteral("Label1_%1").arg(2 * section),
             QStringLiteral("Label1_%1").arg(2 * section + 1), tensRuler(30), unitsRuler(30),
             1470, top, 3255, 8.25, text);
    for (int k = 0; k < 4; ++k) {
      const int row = 4 * section + k;
      const int rowTop = top + 420 + 420 * k;
      addCaption(this, QStringLiteral("lblLabels_%1").arg(kBoxes[row]),
                 QString::fromUtf16(keyGridPictures()[row].title), 120, rowTop + 30, 1260, 255,
                 text);
      addBox(kBoxes[row], ossKeyTable().width, 1440, rowTop, 3255, 315, 8.25);
      addGridPicture(row, 4800, rowTop - 20);
    }
  }
  addCaption(this, QStringLiteral("Label3"), QStringLiteral("Kitapçık Türü"), 120, 4560, 1260,
             255, text);
  placeTwips(combo_, 1440, 4500, 2535, 315);
  QLabel* warning =
      addCaption(this, QStringLiteral("Label4"), kBookletReminder, 120, 5040, 4455, 975, text);
  warning->setAlignment(Qt::AlignCenter);
  warning->setWordWrap(true);
  QFont bold(QStringLiteral("Arial"), 12, QFont::Bold);
  warning->setFont(bold);

  auto* saveButton = new QPushButton(QStringLiteral("Kay&det"), this);
  saveButton->setObjectName(QStringLiteral("Command1"));
  placeTwips(saveButton, 4680, 4500, 1095, 495);
  connect(saveButton, &QPushButton::clicked, this, &OssKeyPanel::save);
  auto* exitButton = new QPushButton(QStringLiteral("Çı&kış"), this);
  exitButton->setObjectName(QStringLiteral("Command2"));
  placeTwips(exitButton, 4680, 5100, 1095, 495);
  connect(exitButton, &QPushButton::clicked, this, [this] { closePanel(); });

  addKeyLegend(this, QStringLiteral("Label5"), true, 5520, 6360, 120, 420, 300, 0, text);
  addPreparedKeyGroup(this, state_, ossPreparedKeys(),
                      {QStringLiteral("Frame15"), 3, 2, QStringLiteral("Command53"),
                       QStringLiteral("Command52"), {71, 70, 69, 68}},
                      5760, 4020, windowsColour(0x000080FF));
}

void OssKeyPanel::loadBooklet() {
  const auto keys =
      loadBookletKeys(state_.mainDb, ossKeyTable(), state_.examNo(ExamType::Oss), booklet());
  if (!keys) return;
  for (int i = 0; i < 8; ++i) box(kBoxes[i])->setText(keys->value(i));
}

void OssKeyPanel::save() {
  QStringList texts;
  for (int b : kBoxes) texts << box(b)->text();
  const KeyWrite w = saveOssBooklet(state_, booklet(), texts);
  if (!w.ok) showError(w.error);
}

}  // namespace vemor
