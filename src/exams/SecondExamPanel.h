#pragma once

#include <QFrame>
#include <functional>

class QComboBox;

namespace vemor {

struct AppState;

// "Sınav Seçimi": the second DBS exam of the two-exam list, inside the DBS lists panel.
class SecondExamPanel : public QFrame {
  Q_OBJECT

 public:
  SecondExamPanel(AppState& state, QWidget* parent);

  // Shows the panel at the top left of its parent with the other DBS exams.
  void Fill();
  // "Tamam": hands the chosen exam over and opens the two-exam preview.
  void Confirm();
  // "İptal": hides the panel alone.
  void Cancel();

  // Opens the two-exam preview; until the DBS lists come it says so.
  std::function<void(AppState&)> openPreview;

 private:
  AppState& state_;
  QComboBox* combo_ = nullptr;
};

}  // namespace vemor
