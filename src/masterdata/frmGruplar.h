#pragma once

#include "masterdata/RecordEditorForm.h"

namespace vemor {

// "Kod Girişi": the groups (classes) of vemor.mdb.
class frmGruplar : public RecordEditorForm {
  Q_OBJECT
 public:
  frmGruplar(AppState& state, QWidget* owner);

 protected:
  bool prepareSave() override;
};

}  // namespace vemor
