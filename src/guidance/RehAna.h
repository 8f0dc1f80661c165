#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QToolBar;

namespace vemor {

struct AppState;

// The guidance window: the tests on its toolbar and on the panel Frame1; a test and its test
// number open the questionnaire window.
class RehAna : public QDialog {
  Q_OBJECT

 public:
  RehAna(AppState& state, QWidget* owner);

  // The toolbar's handler, by the key of the clicked button.
  void OpenGuidanceTest(const QString& key);
  // The panel's handler, by the button's index 0 to 5.
  void OpenPanelTest(int index);
  void CollapseTestPanel();
  // Grows the panel while it waits to grow.
  void GrowTestPanel();
  bool testPanelCollapsed() const { return collapsed_; }

  // Opens the questionnaire window (tests replace it); "Çı&kış" of the panel ends the program.
  std::function<void()> openQuestionnaire;
  std::function<void()> exitProgram;

  static QIcon toolbarIcon(const QString& key);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Asks the test number; false when nothing may open.
  bool askExamNo(int index);

  AppState& state_;
  QToolBar* toolbar_ = nullptr;
  QFrame* testPanel_ = nullptr;
  bool collapsed_ = true;
};

// Opens the guidance window modal over `owner`.
void runGuidanceWindow(AppState& state, QWidget* owner, std::function<void()> exitProgram);

}  // namespace vemor
