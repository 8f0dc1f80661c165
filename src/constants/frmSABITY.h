#pragma once

#include <array>

#include "constants/ConstantsWindow.h"
#include "constants/ygs_constants.h"

class QPushButton;
class QRadioButton;

namespace vemor {

// "Sabitlerin Girilmesi" of a YGS exam: its sabit2 row.
class frmSABITY : public ConstantsWindow {
  Q_OBJECT

 public:
  explicit frmSABITY(AppState& state, QWidget* parent = nullptr);

  // Boxes of the subjects in kYgsSubjectFields order, and of the two totals.
  static constexpr int kSubjectBoxes[9] = {1, 11, 2, 3, 4, 6, 7, 8, 9};
  static constexpr int kNumericTotalBox = 0;
  static constexpr int kVerbalTotalBox = 5;

 private:
  void load();
  YgsForm form() const;
  void showForm(const YgsForm& form);
  void boxChanged();
  void save();

  QPushButton* save_ = nullptr;
  std::array<QRadioButton*, 2> formula_{};
};

}  // namespace vemor
