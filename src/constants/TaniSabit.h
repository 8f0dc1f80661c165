#pragma once

#include "constants/ConstantsWindow.h"
#include "constants/tani_constants.h"

class QPushButton;

namespace vemor {

// "Sabitlerin Girilmesi" of a TANI exam: its sabit7 row.
class TaniSabit : public ConstantsWindow {
  Q_OBJECT

 public:
  explicit TaniSabit(AppState& state, QWidget* parent = nullptr);

  // Box numbers of lesson slots 1 to 6.
  static constexpr int kNameBoxes[6] = {11, 10, 9, 8, 17, 20};
  static constexpr int kCountBoxes[6] = {2, 1, 0, 3, 18, 21};
  static constexpr int kWeightBoxes[6] = {13, 14, 15, 12, 16, 19};

 private:
  void load();
  TaniForm form() const;
  void showForm(const TaniForm& form);
  void applyDefaults(int set);
  void computeWeights();
  void save();
  void updateSaveEnabled();

  QPushButton* save_ = nullptr;
};

}  // namespace vemor
