#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <memory>

#include "base/app_state.h"
#include "base/progress.h"
#include "data/database.h"
#include "data/table.h"

class QFrame;
class QMenu;

namespace vemor {

class GenSabit;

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

// The main window: start-up, activation and exit; it owns the program-wide values, the two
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

  AppState& state() { return state_; }
  MainRecordsets& recordsets() { return rs_; }
  Database* mainDatabase() { return mainDb_.get(); }
  Database* dbsDatabase() { return dbsDb_.get(); }
  bool firstPassPending() const { return ilkGecis_; }
  void setFirstPassPending(bool on) { ilkGecis_ = on; }
  int panelTop() const { return panelTop_; }
  const std::array<QString, 15>& answerCodeTable() const { return answerCodeTable_; }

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

  static QPixmap digitPicture(int digit);

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildWindow();
  void layoutMainWindow();
  void refreshVisiblePanels();

  AppState state_;
  std::unique_ptr<Database> mainDb_;
  std::unique_ptr<Database> dbsDb_;
  MainRecordsets rs_;
  std::array<QString, 15> answerCodeTable_;
  bool ilkGecis_ = true;
  int panelTop_ = 2100;

  QFrame* frame18_ = nullptr;
  QFrame* frame20_ = nullptr;
  QFrame* frame5_ = nullptr;
  QLabel* staLabel_ = nullptr;
  std::array<QLabel*, 12> image13_{};
  GenSabit* genSabit_ = nullptr;
};

}  // namespace vemor
