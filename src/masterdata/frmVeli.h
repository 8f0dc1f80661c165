#pragma once

#include "masterdata/RecordEditorForm.h"

namespace vemor {

// "Veli Bilgi Girişi": the parents' names and e-mail addresses of veli.mdb.
class frmVeli : public RecordEditorForm {
  Q_OBJECT
 public:
  frmVeli(AppState& state, QWidget* owner);

 protected:
  // Typing looks a number up once it has five characters.
  bool keyChangeSearches(const QString& text) const override { return text.size() == 5; }
  bool prepareSave() override;
};

}  // namespace vemor
