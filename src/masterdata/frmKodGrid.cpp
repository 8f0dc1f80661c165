/*
 * Shows a topic catalogue as a modal, read-only list placed on a given code. showCodeTable checks
 * the table name, opens the database and runs the grid, which looks up its row in reposition.
 */
#include "masterdata/frmKodGrid.h"

#include <QDir>
#include <QTableView>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"

namespace vemor {
namespace {

RecordPickerGrid::Look codeLook(const QString& table) {
  RecordPickerGrid::Look look;
  look.name = QStringLiteral("frmKodGrid");
  look.table = table;
  look.columns = {{QStringLiteral("Kodu"), QStringLiteral("E_GrNo")},
                  {QStringLiteral("Karşılık"), QStringLiteral("E_GrAd")}};
  look.editable = false;
  look.doubleClickPicks = false;
  look.reportsErrors = false;
  look.caption = QStringLiteral("Tablo");
  look.closeCaption = QStringLiteral("&Kapat");
  look.handsBackPosition = false;
  return look;
}

}  // namespace

frmKodGrid::frmKodGrid(AppState& state, Database* db, const QString& tableName,
                       const QString& code, QWidget* owner)
    : RecordPickerGrid(state, db, codeLook(tableName), owner), code_(code) {}

void frmKodGrid::reposition() {
  QAbstractItemModel* m = grid()->model();
  const int n = m->rowCount();
  // With no code the current row is left as it is.
  if (code_.isEmpty() || n == 0) return;
  // Codes are compared as text: 5 is not 005.
  for (int r = 0; r < n; ++r)
    if (m->index(r, 0).data().toString() == code_) {
      grid()->setCurrentIndex(m->index(r, 0));
      return;
    }
  grid()->setCurrentIndex(m->index(n - 1, 0));
}

bool frmKodGrid::showCodeTable(AppState& state, const QString& tableName, const QString& code,
                               QWidget* owner) {
  const QString failed = QStringLiteral("Kod tablosu açılamadı: ") + tableName;
  // Only the two catalogue names get through, so any other name is turned down before the database
  // is opened.
  if (tableName != QLatin1String("Konular") && tableName != QLatin1String("KonularY")) {
    state.messages->show(failed, MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  QString error;
  auto db = Database::open(QDir(state.programFolder).filePath(QString::fromUtf16(kVemorDb)),
                           &error);
  // A failed open and a table that does not exist share one message; the error text is added on a
  // line of its own when there is one.
  if (!db || !db->tableExists(tableName)) {
    state.messages->show(error.isEmpty() ? failed : failed + kLineBreak + error,
                         MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  // The grid uses the connection db owns. Being declared after it, the grid is destroyed first.
  frmKodGrid grid(state, db.get(), tableName, code, owner);
  grid.exec();
  return true;
}

}  // namespace vemor
