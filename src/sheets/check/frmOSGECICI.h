#pragma once

#include "sheets/check/SheetCheckForm.h"

class QPushButton;

namespace vemor {

// The SBS/FEN sheet check window: FNGECICI of vemor.mdb, the 203-column line, keys of
// booklets A and B into Cevap1, the picker FrmGridF.
class frmOSGECICI : public SheetCheckWindow {
  Q_OBJECT

 public:
  explicit frmOSGECICI(AppState& state);

 protected:
  bool storeAnswerKey(const QString& examNo) override;
  bool bookletAllowsKey() const override;
  bool runPicker(bool* changedRows) override;
};

}  // namespace vemor
