#pragma once

#include <QFrame>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace vemor {

struct AppState;

// The lesson choice of a one- or three-lesson TANI sheet: which lesson each block of the
// sheet holds. The picks stay in the boxes for the rest of the run.
class Frame26 : public QFrame {
  Q_OBJECT

 public:
  Frame26(AppState& state, QWidget* parent);

  // Shown by "Değerlendirme" for a one- or three-lesson sheet.
  void showFor(int lessonCount);
  // The texts of the three lesson boxes.
  QStringList lessonChoice() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Command75_Click(int index);

  AppState& state_;
  std::array<QComboBox*, 3> combo13_{};
  std::array<QPushButton*, 2> command75_{};
  QLabel* label22_ = nullptr;
};

// The TANI branch of "Değerlendirme" (the main panels are disabled and the percent panel
// shown): on a one- or three-lesson sheet it shows the lesson choice in `client` (created
// there on first use), otherwise it hides it and evaluates at once.
void runTaniEvaluationCommand(AppState& state, QWidget* client);

// The evaluation itself with the hourglass pointer, for the callers above.
void evaluateTaniExamWithPointer(AppState& state, const QStringList& lessonBoxes);

}  // namespace vemor
