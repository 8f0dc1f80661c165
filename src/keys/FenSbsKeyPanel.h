#pragma once

#include "keys/KeyBox.h"

namespace vemor {

// The FEN/SBS key panel Frame6: five keys of 30 per booklet A and B in Cevap1, with the
// prepared keys.
class FenSbsKeyPanel : public KeyPanel {
  Q_OBJECT

 public:
  FenSbsKeyPanel(AppState& state, QWidget* parent);
  // The boxes in the order keys are loaded and saved: Fen, Mat, Tur, Sos, Ing.
  static constexpr int kBoxes[5] = {6, 7, 4, 5, 14};

  void save();
  // Empties the two prepared-key number boxes (each opening does).
  void clearPreparedNumbers();

 protected:
  void loadBooklet() override;
};

}  // namespace vemor
