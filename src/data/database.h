#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QHash>
#include <QVariant>
#include <memory>
#include <optional>

#include "data/layout.h"

struct sqlite3;

namespace vemor {

// Registers the Turkish collation TRNOCASE on a connection opened outside this class (a copy
// being checked), so its indexes read as the program's connections read them.
void registerTurkishCollation(sqlite3* handle);

// A table or index name as a quoted SQL identifier.
QString quoteIdent(const QString& name);
// The name SQLite keeps for an index: SQLite's index names are global to a database.
QString physicalIndexName(const QString& table, const QString& index);
// The statements createTable() and createIndex() make a table and an index with.
QString createTableStatement(const TableLayout& layout);
QString createIndexStatement(const QString& table, const Index& index);

// One database file of the program folder (vemor.mdb, dbs.mdb, ...), SQLite underneath.
class Database {
 public:
  // Opens an existing database; never creates one. nullptr with a Turkish message in *error.
  static std::unique_ptr<Database> open(const QString& filePath, QString* error = nullptr);
  // Creates a new, empty database file (the program-folder layout tool and tests).
  static std::unique_ptr<Database> create(const QString& filePath, QString* error = nullptr);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  QSqlDatabase& sql() { return db_; }
  QString filePath() const { return path_; }
  sqlite3* handle() const;  // for bulk writes on hot paths

  bool tableExists(const QString& table) const;
  bool indexExists(const QString& table, const QString& index) const;
  // The collation `column` of `table` compares by; empty when the column is not found.
  QString columnCollation(const QString& table, const QString& column) const;
  // The stored layout of a table (fields in order, indexes by their own names).
  std::optional<TableLayout> layout(const QString& table) const;
  QStringList tableNames() const;
  // Whether the stored table is what createTable(layout) makes, to the letter: its statement
  // and exactly the layout's indexes, nothing else made on it (no trigger, no other index).
  bool standsAsMade(const TableLayout& layout) const;

  // Creating a table or index that exists leaves it unchanged (and true).
  bool createTable(const TableLayout& layout, QString* error = nullptr);
  bool createIndex(const QString& table, const Index& index, QString* error = nullptr);
  bool dropTable(const QString& table, QString* error = nullptr);
  bool dropIndex(const QString& table, const QString& index, QString* error = nullptr);
  bool addField(const QString& table, const Field& field, QString* error = nullptr);

  // Schema operations. Each lands whole or leaves the table as it was (a savepoint of its
  // own inside the caller's transaction); names match without regard to case.
  // Renames a field keeping its place, type, size, values and indexes.
  bool renameField(const QString& table, const QString& from, const QString& to,
                   QString* error = nullptr);
  // Deletes a field and its values; refused while an index uses it.
  bool dropField(const QString& table, const QString& field, QString* error = nullptr);
  // Makes a text field `size` characters wide in its place, keeping its values; one already
  // as wide or wider (or a memo) is left alone. A stored value longer than `size` stops it.
  bool widenField(const QString& table, const QString& field, int size,
                  QString* error = nullptr);
  // Rebuilds the stored table `target.name` into `target`: its fields in that order, each
  // with the values of the stored field of the same name (or of the field `sourceOf` names
  // for it; Null where there is none), its rows in their order, and exactly target's indexes.
  // A value longer than its new text field stops it.
  bool rebuildTable(const TableLayout& target, const QHash<QString, QString>& sourceOf = {},
                    QString* error = nullptr);
  // Brings a table to `layout`: a missing table is created; a stored one gets the fields and
  // indexes it lacks and its narrower text fields widened, keeping every field, index and
  // row it has. *changed tells whether anything was done.
  bool bringToLayout(const TableLayout& layout, QString* error = nullptr,
                     bool* changed = nullptr);

  // How many connections of this process are open on the file (maintenance refuses to
  // replace a database someone else holds).
  static int openConnectionCount(const QString& filePath);

  bool begin();
  bool commit();
  bool rollback();
  bool inTransaction() const { return txDepth_ > 0; }

  // Runs a statement with bound values; the query for reading when ok.
  std::optional<QSqlQuery> exec(const QString& statement, const QVariantList& binds = {},
                                QString* error = nullptr);

  QString lastError() const { return lastError_; }

 private:
  Database() = default;
  bool init(const QString& path, bool mustExist, QString* error);

  QSqlDatabase db_;
  QString path_;
  QString connection_;
  int txDepth_ = 0;
  bool counted_ = false;
  mutable QString lastError_;
};

// Opens a transaction and rolls it back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db), active_(db.begin()) {}
  ~Transaction() {
    if (active_) db_.rollback();
  }
  bool ok() const { return active_; }
  bool commit() {
    if (!active_) return false;
    active_ = false;
    return db_.commit();
  }

 private:
  Database& db_;
  bool active_;
};

// A page cache sized for a run that writes and indexes a whole exam's rows (SQLite's default
// 2 MB makes index builds spill to disk and grow faster than the rows); the connection's own
// setting comes back when it ends.
class BulkWriteSettings {
 public:
  explicit BulkWriteSettings(Database& db);
  ~BulkWriteSettings();
  BulkWriteSettings(const BulkWriteSettings&) = delete;
  BulkWriteSettings& operator=(const BulkWriteSettings&) = delete;

  // Enough for the index builds of 100,000 results; more holds memory without saving time.
  static constexpr int kCacheKiB = 32 * 1024;

 private:
  sqlite3* h_;
  long long cacheSize_ = 0;
  bool read_ = false;
  bool fastDelete_ = false;
};

// The Turkish reason of a database failure (locked, read-only, disk full, missing folder or
// no permission, damaged file); a failure it does not know keeps SQLite's text after
// "Veri tabanı hatası: ". `code` is SQLite's result code when known.
QString databaseFailureReason(const QString& raw, int code = -1);
QString databaseFailureReason(const QSqlError& error);
// The same as databaseFailureReason(raw).
QString databaseErrorText(const QString& raw);

}  // namespace vemor
