#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>

#include "sheets/held_sheets.h"
#include "sheets/sheet_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vemor {

struct AppState;

// The family of modal layout dialogs "Değerlendirme": one line of the data file over a
// column ruler, a start and an end box per field row, the plan kept in the layout file, and
// on "&Devam" every sheet of the file read, checked against the plan, and handed back; the
// dialog stores nothing. The members
// (transferS2, transferY, transferD, transferS) differ in their rows, colours and places.
class DataFileLayoutDialog : public QDialog {
  Q_OBJECT

 public:
  struct Look {
    int width = 13245, height = 9330;  // client area, twips
    QColor background;                 // invalid: the system colours, no row colours
    bool ruler = true;                 // the clickable 70-cell ruler (transferS has none)
    int rowsTop = 3240;
    int buttonsTop = 8040;
    int cancelLeft = 6000;
    int proceedLeft = 120;
  };

  // Over the data file `dataFile`.
  DataFileLayoutDialog(AppState& state, SheetLayoutKind kind, QString dataFile, const Look& look,
                       const QList<QColor>& rowColours, QWidget* parent = nullptr);

  // The plan as the boxes hold it.
  SheetLayout currentLayout() const;
  bool imported() const { return imported_; }
  // The sheets "&Devam" read, once.
  HeldSheets takeSheets() { return std::move(sheets_); }

  // The buttons' actions (also reachable by their objectNames).
  void readSample();    // "Ko&ntrol"
  void nextSample();    // "&Sonraki"
  void applyPreset();   // "&Tarvok Kağıdı"
  void proceed();       // "&Devam"
  void leave();         // "Çı&kış"
  void clickRulerCell(int cell);

 protected:
  void showEvent(QShowEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Hooks of the members.
  virtual void sampleLineRead(int lineNumber) { Q_UNUSED(lineNumber); }
  virtual QString sampleText(int row, const QString& cut) const;

  AppState& state_;
  SheetLayoutKind kind_;
  const QString dataFile_;
  int n_ = 5;  // StudentNoWidth, for DBS
  QList<SheetLayoutRow> rows_;
  QList<int> fieldWidths_;
  QStringList samples_;  // the sample text of every row
  QString sampleLine_;
  int sampleLineNumber_ = 1;
  QList<QLabel*> rowSampleLabels_;
  QList<QLabel*> rowCaptionLabels_;

 private:
  void buildWindow(const Look& look, const QList<QColor>& rowColours);
  void loadLayoutFile();
  void applyNameOption();
  void boxChanged(int box);
  void refreshSamples();
  void refreshRuler();
  void paintCell(int cell, bool highlighted);
  QColor columnColour(int column) const;
  void clearSampleDisplay();
  void setRowVisible(int row, bool visible);

  bool legacy_ = false;  // transferS: no ruler, other refresh rules
  bool loading_ = false;
  bool shownOnce_ = false;
  bool imported_ = false;
  HeldSheets sheets_;
  QString unitsRow_, tensRow_;
  int currentRowBox_ = 0;
  int highlightedCell_ = 0;
  QList<QColor> rowColours_;

  QLineEdit* fileNameBox_ = nullptr;
  QRadioButton* option_[2] = {};
  QList<QLabel*> rulerLines_;  // 0 units, 1 sample (transferS), 2 tens
  QList<QLabel*> cells_;
  QScrollBar* scroll_ = nullptr;
  QList<QLineEdit*> boxes_;
  QList<QLabel*> widthLabels_;
};

// Shows a layout dialog modally: the sheets "&Devam" read; nothing when the user left it.
std::optional<HeldSheets> runLayoutDialog(DataFileLayoutDialog& dialog);

}  // namespace vemor
