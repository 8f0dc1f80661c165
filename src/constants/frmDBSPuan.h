#pragma once

#include <QDialog>

#include "constants/dbs_points.h"

class QTableView;

namespace vemor {

struct AppState;
class DbsPointsModel;

// "DBS Soru No ve Puan Girişi": each question's number in booklets A to F and its points.
class frmDBSPuan : public QDialog {
  Q_OBJECT

 public:
  frmDBSPuan(AppState& state, QWidget* owner);
  ~frmDBSPuan() override;

  void sortByBooklet(int index);  // 0 = A ... 5 = F

 private:
  AppState& state_;
  DbsPointsModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

}  // namespace vemor
