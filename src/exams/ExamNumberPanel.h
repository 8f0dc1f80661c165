#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

namespace vemor {

struct AppState;

// "Sınav Numarası": picks or types the current exam of the checked exam type.
class ExamNumberPanel : public QFrame {
  Q_OBJECT

 public:
  ExamNumberPanel(AppState& state, QWidget* parent);

  // Fills the list of the checked type, locks the main panels and shows the panel.
  void FillExamList();
  // "Tamam".
  void SelectExamNumber();
  // "İptal".
  void Cancel();

 signals:
  // The first pass of the main window is over ("Tamam" or "İptal").
  void firstPassDone();
  // A number was made current: the caption and the list panels follow it.
  void examNoStored();

 private:
  AppState& state_;
  QComboBox* combo_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace vemor
