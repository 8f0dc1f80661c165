#pragma once

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <memory>

#include "app/frmPrinterSetUp.h"
#include "app/openers.h"
#include "base/app_state.h"
#include "base/progress.h"
#include "data/database.h"
#include "data/table.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QTextBrowser;

namespace vemor {

class ExamNumberPanel;
class GenSabit;
class Picture;

// The table recordsets the main window keeps open for the whole run.
struct MainRecordsets {
  Table taniConstants;      // sabit7
  Table taniAnswerKeys;     // cevap7
  Table ossFrequency;       // Frekans (vemor)
  Table ossGroupFrequency;  // frekans1 (vemor)
  Table dbsFrequency;       // Frekans (dbs)
  Table dbsGroupFrequency;  // frekans1 (dbs)
  Table dbsSheets;          // OSGECICI (dbs)
  Table dbsStudents;        // Ogrenci
  Table taniSheets;         // TGecici
  Table dbsAnswerKeys;      // Cevap (dbs)
  Table dbsConstants;       // sabit (dbs)
  Table dbsTempAnswerKeys;  // GeciciCevap (dbs)
};

// The main window: start-up, activation and exit, the command strip and side panel, the
// background picture and the status line; it owns the program-wide values, the two
// connections and the recordsets.
class Ana : public QMainWindow, public MainWindowLink, public ProgressView {
  Q_OBJECT

 public:
  Ana(const QString& programFolder, MessageSink& messages, FileChooser& files,
      QWidget* parent = nullptr);
  ~Ana() override;

  // Start-up. False when a required table or database is missing: the message has been shown
  // and the program must end.
  bool load();
  // Runs every time the window becomes the active window.
  void activate();
  // Lets go of both connections and every recordset on them (the maintenance commands), and
  // opens them again through start-up's code; false, after start-up's message, when a
  // required table is missing: the program ends.
  void ReleaseMainDatabases();
  bool ReattachMainDatabases();

  AppState& state() { return state_; }
  MainRecordsets& recordsets() { return rs_; }
  Database* mainDatabase() { return mainDb_.get(); }
  Database* dbsDatabase() { return dbsDb_.get(); }
  bool firstPassPending() const { return firstPassPending_; }
  void setFirstPassPending(bool on) { firstPassPending_ = on; }
  int panelTop() const { return panelTop_; }
  const std::array<QString, 15>& answerCodeTable() const { return answerCodeTable_; }

  // The command of that name (see openers.cpp); tests and later windows may replace one.
  void run(const QString& command);
  void setOpener(const QString& command, Opener opener);
  // False, after "Sınav no girilmedi", when the type has no current exam number.
  bool requireExamNo(ExamType type);

  void LayoutMainWindow();
  void RefreshVisiblePanels();
  void UpdateExamCaption();
  // The exam-type switch of the menu "Sinav" and the two pictures.
  void SelectExamType(ExamType type);
  QColor backgroundColour() const;

  // MainWindowLink
  void disableMainFrames() override;
  void enableMainFrames() override;
  void setStatusText(const QString& text) override;

  // ProgressView
  void setDigits(int tens, int units) override;
  void setPanelColour(const QColor& colour) override;
  void setPanelVisible(bool visible) override;

  // The answer-key grid's result written into its box once, right after the dialog closed.
  void writeBackKeyEntry();

  void ExitProgram();
  void openGeneralSettings();
  void showInformation();
  void DeleteExam();
  ExamNumberPanel* examNumberPanel() { return examPanel_; }
  QFrame* analysisPanel() { return analysisPanel_; }
  QWidget* client() { return centralWidget(); }

  static QPixmap digitPicture(int digit);
  // The pictures of the command strip, drawn by the program.
  static QPixmap commandPicture(const QString& name);

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildWindow();
  bool openMainDatabases();
  void shareCommand(const QString& command);
  void setBackgroundColour(const QColor& colour);
  void buildMainPanel(QWidget* central);
  void buildSidePanel(QWidget* central);
  void buildMenus();
  void buildAnalysisPanel(QWidget* central);
  Picture* addPicture(QWidget* parent, const QString& name, int left, int top,
                      const QString& command, const QString& hover);
  QAbstractButton* addLabel(QWidget* parent, const QString& name, const QString& caption,
                            int left, int top, int width, int height, const QString& command);
  void themeChosen(int index);
  void loadStartPage();
  void resetListChoices();

  AppState state_;
  AppPrinterDialog printerDialog_{state_};
  std::unique_ptr<Database> mainDb_;
  std::unique_ptr<Database> dbsDb_;
  MainRecordsets rs_;
  std::array<QString, 15> answerCodeTable_;
  bool firstPassPending_ = true;
  int panelTop_ = 2100;
  QHash<QString, Opener> openers_;

  QFrame* commandStrip_ = nullptr;
  QFrame* sidePanel_ = nullptr;
  QFrame* percentPanel_ = nullptr;
  QFrame* analysisPanel_ = nullptr;
  QComboBox* themeCombo_ = nullptr;
  QLabel* backgroundPicture_ = nullptr;
  QLabel* emptyPicture_ = nullptr;
  QTextBrowser* startPage_ = nullptr;
  QLabel* statusText_ = nullptr;
  ExamNumberPanel* examPanel_ = nullptr;
  QMenu* examMenu_ = nullptr;
  QHash<ExamType, QAction*> typeActions_;
  QAction* allExamsByGroupItem_ = nullptr;
  QAction* allExamsByStudentItem_ = nullptr;
  std::array<QLabel*, 12> percentDigits_{};
  GenSabit* genSabit_ = nullptr;
};

}  // namespace vemor
