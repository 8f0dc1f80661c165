#pragma once

#include <QList>
#include <QWidget>
#include <array>

#include "data/table.h"

class QLabel;

namespace vemor {

struct AppState;
class KeyBox;

// The answer-key record form "Cevap": steps through every row of Cevap of the program
// folder's vemor.mdb and edits four keys of booklet A, section 1.
class sallamasyon : public QWidget {
  Q_OBJECT

 public:
  sallamasyon(AppState& state, QWidget* owner = nullptr);

  void addRecord();     // "&Add"
  void deleteRecord();  // "&Delete"
  void refresh();       // "&Refresh"
  void updateRecord();  // "&Update"
  // The data control's bar: to the first, previous, next or last row.
  void moveTo(int position);
  int position() const { return pos_; }
  int rowCount() const { return rows_.size(); }

 private:
  // Stores the edits of the boxes into the current or the new row; false (after the data
  // error message) when that failed.
  bool storeEdits(bool always);
  void showRow();
  void dataError(const QString& description);

  AppState& state_;
  Table table_;
  QList<Row> rows_;
  int pos_ = -1;
  bool adding_ = false;
  std::array<KeyBox*, 4> boxes_{};
  QLabel* caption_ = nullptr;
};

}  // namespace vemor
