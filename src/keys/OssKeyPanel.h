#pragma once

#include "keys/KeyBox.h"

namespace vemor {

// The ÖSS key panel Frame1(0): eight keys of 30 per booklet A to E, stored in Cevap and in the
// report cards' copy.
class OssKeyPanel : public KeyPanel {
  Q_OBJECT

 public:
  OssKeyPanel(AppState& state, QWidget* parent);
  // The boxes in row order: Türkçe 1, Sosyal 1, Matematik 1, Fen 1, then section 2.
  static constexpr int kBoxes[8] = {0, 1, 2, 3, 12, 8, 13, 9};

  void save();

 protected:
  void loadBooklet() override;
};

}  // namespace vemor
