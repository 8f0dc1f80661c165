#pragma once

#include <QDialog>
#include <array>

#include "constants/related_exams.h"

class QComboBox;
class QLabel;

namespace vemor {

struct AppState;

// "Diğer Sınavlar": the YGS and LYS exams an LYS exam is scored with.
class SinavAlimi : public QDialog {
  Q_OBJECT

 public:
  SinavAlimi(AppState& state, QWidget* owner);

  // "Tamam": hands the chosen numbers over; false (the dialog stays) when one is refused.
  bool takeChoice();
  // "İptal", Esc and the close box.
  void reject() override;

 private:
  void fill();

  AppState& state_;
  QList<RelatedExamList> lists_;
  std::array<QComboBox*, 3> combos_{};
  std::array<QLabel*, 4> titles_{};
};

}  // namespace vemor
