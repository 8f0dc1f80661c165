#pragma once

#include "sheets/check/SheetCheckForm.h"

namespace vemor {

// The DBS sheet check window: OSGECICI of dbs.mdb, the DBS line of StudentNoWidth, keys of
// booklets A to F into Cevap and GeciciCevap of dbs.mdb, the picker FrmGridD.
class frmDBSGECICI : public SheetCheckWindow {
  Q_OBJECT

 public:
  explicit frmDBSGECICI(AppState& state);

 protected:
  bool storeAnswerKey(const QString& examNo) override;
  bool bookletAllowsKey() const override;
  bool runPicker(bool* changedRows) override;
  void beforeLoad() override;
};

}  // namespace vemor
