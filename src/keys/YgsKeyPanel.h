#pragma once

#include "keys/KeyBox.h"

namespace vemor {

// The YGS key panel: four keys of 50 (Türkçe, Sosyal, Matematik, Fen) per booklet A to E,
// stored in cevap2.
class YgsKeyPanel : public KeyPanel {
  Q_OBJECT

 public:
  YgsKeyPanel(AppState& state, QWidget* parent);
  // The boxes in row order, which is the order of cevap2's fields: Tur1, Sos1, Mat1, Fen1.
  static constexpr int kBoxes[4] = {16, 17, 18, 19};

  void save();

 protected:
  void loadBooklet() override;
};

}  // namespace vemor
