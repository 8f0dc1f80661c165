#pragma once

#include "constants/ConstantsWindow.h"
#include "constants/dbs_constants.h"

class QCheckBox;
class QPushButton;

namespace vemor {

// "Sabitlerin Girilmesi" of a DBS exam: its row of dbs.mdb `sabit`, and the way to the
// question points of the exam.
class frmSABITd : public ConstantsWindow {
  Q_OBJECT

 public:
  explicit frmSABITd(AppState& state, QWidget* parent = nullptr);

 private:
  void load();
  DbsForm form() const;
  void showForm(const DbsForm& form);
  void computeCoefficient();
  void openPointsGrid();
  void save();

  QCheckBox* perQuestion_ = nullptr;
};

}  // namespace vemor
