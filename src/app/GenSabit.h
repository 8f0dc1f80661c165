#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vemor {

struct AppState;

// "Genel Sabitler": shows sinav.ini and rewrites it whole with "&Tamam".
class GenSabit : public QWidget {
  Q_OBJECT

 public:
  explicit GenSabit(AppState& state, QWidget* parent = nullptr);

  void load();
  // "&Tamam": false when the file could not be written (the window then stays open).
  bool save();

 private:
  void themeChosen(const QString& theme);

  AppState& state_;
  QLineEdit* institution_ = nullptr;
  QLineEdit* width_ = nullptr;
  std::array<QLineEdit*, 6> lessons1_{};
  std::array<QLineEdit*, 6> lessons2_{};
  QCheckBox* logo_ = nullptr;
  QCheckBox* names_ = nullptr;
  QComboBox* theme_ = nullptr;
  std::array<QRadioButton*, 3> lessonCount_{};
};

}  // namespace vemor
