#pragma once

#include "keys/KeyBox.h"

namespace vemor {

// The DBS key panel Frame8: one key of up to 120 questions per booklet A to F, in two boxes of
// 60 (booklet F in sozel_a1).
class DbsKeyPanel : public KeyPanel {
  Q_OBJECT

 public:
  DbsKeyPanel(AppState& state, QWidget* parent);

  void save();
  // "Çı&kış": the program-wide DBS keys and the report cards' copy follow the stored row.
  void closePanel() override;

 protected:
  void loadBooklet() override;
};

}  // namespace vemor
