#pragma once

#include <QString>

#include "sheets/check/RecordPicker.h"

namespace vemor {

// The code table grid "Tablo": a read-only list of a topic catalogue of vemor.mdb, codes and
// names side by side. It opens on the row of the code handed to it (the first row for none,
// the last when no row has it) and hands nothing back.
class frmKodGrid : public RecordPickerGrid {
  Q_OBJECT

 public:
  frmKodGrid(AppState& state, Database* db, const QString& tableName, const QString& code,
             QWidget* owner);

  // Opens vemor.mdb of the program folder and shows the grid modal; a table that is no topic
  // catalogue, or that cannot be opened, gives a message and no grid. False then.
  static bool showCodeTable(AppState& state, const QString& tableName, const QString& code,
                            QWidget* owner);

 protected:
  void reposition() override;

 private:
  QString code_;
};

}  // namespace vemor
