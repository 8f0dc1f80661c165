#pragma once

#include <QFrame>
#include <QStringList>
#include <array>

#include "evaluation/evaluation_dispatch.h"

class QComboBox;
class QLabel;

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
  void cancelChoice();        // "İ&ptal"
  void evaluateWithChoice();  // "&Devam"

  AppState& state_;
  std::array<QComboBox*, 3> lessonBoxes_{};
  QLabel* keyHint_ = nullptr;
};

// The lesson choice as "Değerlendirme" leaves it for a sheet of `lessonCount` lessons: shown
// in `client` (created there on first use) for one or three, hidden for any other count. It
// never evaluates: for one or three lessons "&Devam" does, otherwise the dispatcher.
void showTaniLessonChoice(AppState& state, QWidget* client, int lessonCount);

// The TANI hooks of "Değerlendirme" as the main window wires them: the lesson choice in
// `client` and the evaluation, each run once by the dispatcher.
void setTaniEvaluationHooks(EvaluationHooks& hooks, QWidget* client);

// The evaluation itself with the hourglass pointer, for the callers above.
void evaluateTaniExamWithPointer(AppState& state, const QStringList& lessonBoxes);

}  // namespace vemor
