#pragma once

#include <QList>
#include <QWidget>

#include "base/progress.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vemor {

struct AppState;

// "Dosya Aktarımı": the school's student list from a fixed-column text file or from the
// workbook Okul.xls (Okul.xlsx) into the student register Ogrenci of dbs.mdb. Modeless.
//
// An import's progress shows on the main window's percent panel and on a panel of the window's
// own: on a small screen the window stands over the main window's.
class transfer : public QWidget, public ProgressView {
  Q_OBJECT

 public:
  explicit transfer(AppState& state);

  // "Ko&ntrol": reads the named file's first line for the preview.
  void check();
  // "&Aktar".
  void import();
  void ShowLinePreview(int first);
  void ClearLinePreview();

  QString sampleLine() const { return sampleLine_; }
  bool fileNameChanged() const { return fileNameChanged_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void setDigits(int tens, int units) override;
  void setPanelColour(const QColor& colour) override;
  void setPanelVisible(bool visible) override;

 private:
  void applyOptions();
  void refreshSamples();
  QString filePath() const;

  AppState& state_;
  QString sampleLine_, rulerDigits_, rulerTens_;
  bool fileNameChanged_ = false;
  bool importing_ = false;  // while the window's events are let through
  bool closeAsked_ = false;  // while importing: the import ends, and the window after it
  Progress progress_;

  QLineEdit* fileNameBox_ = nullptr;
  QLineEdit* sectionOrderBox_ = nullptr;
  QList<QLineEdit*> textColumnBoxes_, sheetColumnBoxes_;
  QList<QLabel*> samples_;
  QLabel* preview_[3] = {};  // units ruler, sample line, tens ruler (Label2_0, _1, _2)
  QList<QRadioButton*> options_;
  QGroupBox* textLayoutGroup_ = nullptr;
  QGroupBox* sheetLayoutGroup_ = nullptr;
  QPushButton* check_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QLabel* nameCaption_ = nullptr;
  QLabel* surnameCaption_ = nullptr;
  QFrame* percentPanel_ = nullptr;
  QLabel* percentDigits_[12] = {};
};

}  // namespace vemor
