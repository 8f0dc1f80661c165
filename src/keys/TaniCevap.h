#pragma once

#include <array>

#include "keys/KeyBox.h"

namespace vemor {

// The TANI key window: six lessons of 50 questions per booklet A to D, in cevap7.
class TaniCevap : public KeyPanel {
  Q_OBJECT

 public:
  explicit TaniCevap(AppState& state, QWidget* parent = nullptr);
  // The boxes of lessons 1 to 6, top to bottom.
  static constexpr int kBoxes[6] = {4, 7, 6, 5, 1, 0};

  void save();
  void closePanel() override;

 protected:
  void loadBooklet() override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  std::array<QLabel*, 6> lessonLabels_{};
  bool firstActivation_ = true;
};

}  // namespace vemor
