#pragma once

#include <QMap>
#include <array>

#include "constants/ConstantsWindow.h"
#include "constants/fen_sbs_constants.h"

class QPushButton;

namespace vemor {

struct BoxTexts;

// "Sabitlerin Girilmesi" of a FEN or SBS exam: its sabit1 row, the grade defaults of
// varsayilan.ini and the two score-bound calculators.
class frmSabitSBS : public ConstantsWindow {
  Q_OBJECT

 public:
  explicit frmSabitSBS(AppState& state, QWidget* parent = nullptr);

 private:
  void build();
  void load();
  FenSbsForm form() const;
  void showForm(const FenSbsForm& form);
  void fill(const BoxTexts& texts);
  void loadDefaults(int grade);
  void updateSaveEnabled();
  void updatePreviews();
  void computeBounds(bool institution);
  void save();

  QPushButton* save_ = nullptr;
  std::array<QLineEdit*, 30> grid_{};
  std::array<QLabel*, FenSbsLessonCount> previews_{};
};

}  // namespace vemor
