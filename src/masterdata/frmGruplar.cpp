/*
 * Edits the Gruplar table as a code and a name, leaving the record handling to the base editor and
 * adding only the layout and the check for empty boxes.
 */
#include "masterdata/frmGruplar.h"

#include "base/app_state.h"
#include "base/messages.h"
#include "data/schema.h"

namespace vemor {

// The 1 beside E_Grno is the index of the box that holds the key, so the two must change together.
frmGruplar::frmGruplar(AppState& state, QWidget* owner)
    : RecordEditorForm(state,
                       {QStringLiteral("frmGruplar"), QStringLiteral("Kod Girişi"),
                        QString::fromUtf16(kVemorDb), QStringLiteral("Gruplar"),
                        QStringLiteral("txtFields"), 1, QStringLiteral("E_Grno"),
                        kEditorDuplicateCode, QSize(7455, 3795), QColor(192, 0, 0),
                        QColor(255, 255, 0)},
                       owner) {
  auto* name = addBox(0, QStringLiteral("E_GrAd"), 50, 2, QStringLiteral("Grup Adı"), 1740, 780,
                      5400);
  auto* key = addBox(1, QStringLiteral("E_Grno"), 3, 1, QStringLiteral("Grup No"), 1740, 300, 900);
  // The key box has the higher index but stands on top, so Tab goes from it down to the name.
  setTabOrder(key, name);
  placePicture(6, 8, QStringLiteral("Ara"), 2760, 240);
  placeStandardPictures(1500);
  finishLayout(true);
}

bool frmGruplar::prepareSave() {
  if (box(0)->text().isEmpty() || box(1)->text().isEmpty()) {
    state_.messages->show(kEditorMissingEntry);
    return false;
  }
  return true;
}

}  // namespace vemor
