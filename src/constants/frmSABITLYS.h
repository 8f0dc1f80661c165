#pragma once

#include "constants/ConstantsWindow.h"
#include "constants/lys_constants.h"

class QPushButton;

namespace vemor {

// "Sabitlerin Girilmesi" of an LYS exam, for the ticked LYS type: the row of sabit3 to sabit6
// with frmSABITY's boxes (no formula choice) and a count box per subject, txtFields_0 on.
class frmSABITLYS : public ConstantsWindow {
  Q_OBJECT

 public:
  explicit frmSABITLYS(AppState& state, QWidget* parent = nullptr);
  int lysType() const { return type_; }

 signals:
  // After a save, for the exam's values to be loaded again.
  void saved();

 private:
  void load();
  LysForm form() const;
  void showForm(const LysForm& form);
  void save();

  int type_;
  QPushButton* save_ = nullptr;
};

}  // namespace vemor
