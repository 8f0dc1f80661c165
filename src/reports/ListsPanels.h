#pragma once

#include <QFrame>
#include <functional>

class QComboBox;
class QPushButton;

namespace vemor {

struct AppState;

inline const QString kNotAddedYetMessage = QStringLiteral("Bu işlev henüz eklenmedi.");

// A lists panel of the main window: the sort box, the list and report-card buttons and
// "&Kapat". The main window places it (left 60, top PanelTop) and shows it from "Listeler".
class ListsPanel : public QFrame {
  Q_OBJECT
 public:
  QComboBox* sortBox() const { return sortBox_; }
  QPushButton* button(const QString& name) const;
  // Each confirmed exam number brings the box back to "Adı Soyadı".
  void resetSortChoice();

 protected:
  ListsPanel(AppState& state, QWidget* parent, const QString& name, QColor colour, const QString& boxName,
             const QStringList& items);
  void addButton(const QString& name, const QString& caption, std::function<void()> onClick);
  void addCloseButton(const QString& name);
  // Shows a preview window by name once its report is built; until then says so.
  void openPreview(const QString& window);
  void notAddedYet();
  // A button whose report the program does not print: the pointer back and a word.
  void notReady();
  // Opens a written workbook with the system's handler; says so when nothing could.
  void openWorkbook(const QString& path);

  AppState& state_;

 private:
  QComboBox* sortBox_;
  int buttons_ = 0;
};

// The DBS panel Frame9 (sort box Combo6(0), mapping SelectDbsSortOrder).
class DbsListsPanel : public ListsPanel {
  Q_OBJECT
 public:
  DbsListsPanel(AppState& state, QWidget* parent);
  void selectSortOrder();
  // The six list commands Command28(0 to 5): the sort order first, the pointer back last.
  void RunDbsListCommand(int index);

 private:
  void exportListAsPdf();
  void writeTextList();
  void writeNumberWorkbook();
  void writeExcelList();
  void writeMem();
};

// The FEN/SBS panel Frame7 (sort box Combo4, mapping SelectFenSortOrder).
class FenListsPanel : public ListsPanel {
  Q_OBJECT
 public:
  FenListsPanel(AppState& state, QWidget* parent);
  void selectSortOrder();
  // "Liste &Excel": sonuc.xlsx in the chosen order.
  void ExportFenListToExcel();
};

// The ÖSS panel Frame3 (sort box Combo2, mapping SelectOssSortOrder).
class OssListsPanel : public ListsPanel {
  Q_OBJECT
 public:
  OssListsPanel(AppState& state, QWidget* parent);
  void selectSortOrder();
};

}  // namespace vemor
