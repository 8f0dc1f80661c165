/*
 * Edits the Veli table, one row per student number, on top of the base editor. The constructor
 * places the four boxes and the pictures, and prepareSave checks the entries and fills in an empty
 * mail box.
 */
#include "masterdata/frmVeli.h"

#include "base/app_state.h"
#include "base/messages.h"
#include "data/schema.h"
#include "ui/box_text.h"

namespace vemor {

frmVeli::frmVeli(AppState& state, QWidget* owner)
    : RecordEditorForm(state,
                       {QStringLiteral("frmVeli"), QStringLiteral("Veli Bilgi Girişi"),
                        QString::fromUtf16(kVeliDb), QStringLiteral("Veli"),
                        QStringLiteral("txtFields"), 1, QStringLiteral("Derno"),
                        kEditorDuplicateNumber, QSize(7455, 4890), QColor(0, 0, 128),
                        QColor(255, 255, 0)},
                       owner) {
  // The captions here are longer, so all boxes start further right, with a caption width that fits
  // in front of them.
  constexpr int kLeft = 2400, kCaption = 2040;
  auto* name = addBox(0, QStringLiteral("Adi"), 25, 2, QStringLiteral("Veli Adı"), kLeft, 780,
                      4200, kCaption);
  auto* key = addBox(1, QStringLiteral("Derno"), 5, 1, QStringLiteral("Öğrenci No"), kLeft, 300,
                     900, kCaption);
  auto* surname = addBox(2, QStringLiteral("Soyadi"), 25, 3, QStringLiteral("Veli Soyadı"), kLeft,
                         1260, 4200, kCaption);
  auto* mail = addBox(3, QStringLiteral("ePostasi"), 255, 4, QStringLiteral("Veli e-Posta adresi"),
                      kLeft, 1740, 4800, kCaption);
  // Tab follows the boxes from top to bottom: number, name, surname, mail; the indexes run
  // differently.
  setTabOrder(key, name);
  setTabOrder(name, surname);
  setTabOrder(surname, mail);
  placePicture(6, 8, QStringLiteral("Ara"), 3420, 240);
  placeStandardPictures(2460);
  finishLayout(true);
}

bool frmVeli::prepareSave() {
  // Name and student number are required; the surname may stay empty.
  if (box(0)->text().isEmpty() || box(1)->text().isEmpty()) {
    state_.messages->show(kEditorMissingEntry);
    return false;
  }
  // An empty mail address becomes a single space, but only once the required entries are there.
  if (box(3)->text().isEmpty()) setBoxText(box(3), QStringLiteral(" "));
  return true;
}

}  // namespace vemor
