#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "data/table.h"

class QLabel;
class QTableView;

namespace vemor {

struct AppState;
class Database;
class PickerModel;

// The record pickers "Son Kontrol": a maximised modal grid over every row of a sheet table in
// its stored order. It opens on the row at PickedRecordPosition and, however it closes, leaves
// the 0-based position of its current row there (-1 when there is none).
class RecordPickerGrid : public QDialog {
  Q_OBJECT

 public:
  struct Column {
    QString header;
    QString field;  // empty: a column without a field
  };
  struct Look {
    QString name;
    QString table;
    QList<Column> columns;
    bool editable = false;
    bool doubleClickPicks = true;
    bool reportsErrors = true;
    QColor colour;  // invalid: the platform's
    QString caption = QStringLiteral("Son Kontrol");
    QString closeCaption = QStringLiteral("&Seç");
    bool handsBackPosition = true;  // false: PickedRecordPosition is left as it was
  };

  RecordPickerGrid(AppState& state, Database* db, const Look& look, QWidget* owner);
  ~RecordPickerGrid() override;

  QTableView* grid() const { return grid_; }
  // The grid changed rows of the table (added, changed or deleted).
  bool changedRows() const;
  int currentPosition() const;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Goes to the row the caller handed over (the row at PickedRecordPosition).
  virtual void reposition();

 private:

  AppState& state_;
  Look look_;
  PickerModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* caption_ = nullptr;
  bool shown_ = false;
};

// The ÖSS sheets of vemor.mdb.
class FrmGrid : public RecordPickerGrid {
  Q_OBJECT
 public:
  FrmGrid(AppState& state, QWidget* owner);
};

// The DBS sheets of dbs.mdb.
class FrmGridD : public RecordPickerGrid {
  Q_OBJECT
 public:
  FrmGridD(AppState& state, QWidget* owner);
};

// The SBS/FEN sheets of vemor.mdb; its grid adds (Insert), deletes (Delete) and changes rows.
class FrmGridF : public RecordPickerGrid {
  Q_OBJECT
 public:
  FrmGridF(AppState& state, QWidget* owner);
};

}  // namespace vemor
