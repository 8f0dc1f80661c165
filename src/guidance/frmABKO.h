#pragma once

#include <QDialog>
#include <memory>

#include "base/progress.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vemor {

struct AppState;
class Database;
class clsDialog;

// The questionnaire window of the chosen guidance test: check, evaluate, list, close. It holds
// the connection to rehber.mdb, the file dialog, its status line and its percent display.
class frmABKO : public QDialog, public ProgressView {
  Q_OBJECT

 public:
  frmABKO(AppState& state, QWidget* owner);
  ~frmABKO() override;

  // False when rehber.mdb or FNGECICI did not open at load (the window was told so).
  bool loaded() const { return db_ != nullptr; }
  bool running() const { return running_; }
  Database* guidanceDatabase() const { return db_.get(); }
  QLabel* statusLine() const { return statusLine_; }

  void runCheckWindow();  // "K&ontrol": the check window, waited for
  void runEvaluation();   // "&Değerlendirme"
  void showReport();      // "&Rapor"

  // ProgressView: Frame5 with the digit pictures.
  void setDigits(int tens, int units) override;
  void setPanelColour(const QColor& colour) override;
  void setPanelVisible(bool visible) override;

  // The back colour of a test at activation; invalid for one that keeps the design colour.
  static QColor testColour(int testIndex);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void applyColour();
  void setStatus(const QString& text);

  AppState& state_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<clsDialog> dialog_;
  Progress progress_;
  bool running_ = false;
  QFrame* percentPanel_ = nullptr;
  QLabel* percentDigits_[12] = {};
  QLabel* statusLine_ = nullptr;
  QPushButton* commands_[4] = {};
};

// Loads the questionnaire window and shows it modal over `owner`; returns when it closes.
void runQuestionnaireWindow(AppState& state, QWidget* owner);

}  // namespace vemor
