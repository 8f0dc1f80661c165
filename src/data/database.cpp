/*
 * Holds one SQLite connection per object, used both through Qt's SQL classes and through the raw
 * sqlite3 handle, and creates, compares and changes tables from TableLayout descriptions.
 * Statements that change a table go through exec, which keeps the raw error in lastError_ and
 * gives the caller a Turkish text. Layout changes read the stored table first and return early
 * when nothing has to change. Work of several steps that must stand or fall together runs in a
 * Transaction, and these may nest because begin, commit and rollback count their depth.
 */
#include "data/database.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include "base/failure_reason.h"
#include "data/trnocase.h"

namespace vemor {
namespace {

// This wording also ends up in the text that standsAsMade compares with the stored SQL, so
// changing it makes tables created before count as different. The collation named here must be
// registered on a connection before it compares or sorts such a column.
QString columnDefinition(const Field& f) {
  QString def = quoteIdent(f.name) + u' ' + declaredType(f);
  if (f.type == FieldType::Text || f.type == FieldType::Memo)
    def += QStringLiteral(" COLLATE TRNOCASE");
  return def;
}

// Gives each connection a name of its own: addDatabase replaces an existing connection when a name
// is used twice.
QAtomicInt connectionCounter;

// Open connections per file, for the maintenance commands' check.
QMutex openFilesLock;
QHash<QString, int>& openFiles() {
  static QHash<QString, int> files;
  return files;
}
// The canonical path resolves links, so two routes to one file share a count. It is empty for a
// file that does not exist, and the absolute path is used then.
QString fileKey(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString missingFieldMessage(const QString& table, const QString& field, bool tableFound) {
  return tableFound ? QStringLiteral("%1 tablosunda %2 alanı yok.").arg(table, field)
                    : QStringLiteral("%1 tablosu bulunamadı.").arg(table);
}

QString tooLongMessage(const QString& field, int size) {
  return QStringLiteral("%1 alanındaki bir değer %2 karakterden uzun; alan genişletilemedi.")
      .arg(field)
      .arg(size);
}

}  // namespace

// A collation belongs to the connection and is not stored in the file, so each connection that
// uses these tables needs this call.
void registerTurkishCollation(sqlite3* handle) {
  sqlite3_create_collation(handle, kTurkishCollationName, SQLITE_UTF8, nullptr, &turkishCollation);
}

// Names cannot be bound as parameters, so they are written into the statement; a quote inside is
// doubled, turning a"b into "a""b".
QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace(u'"', QStringLiteral("\"\""));
  return u'"' + q + u'"';
}

// Index names are shared by the whole database in SQLite, so the table's name goes in front: an
// index S_NO of sabit7 is stored as sabit7__S_NO. layout() takes the same prefix off again.
QString physicalIndexName(const QString& table, const QString& index) {
  return table + QStringLiteral("__") + index;
}

// An extended code carries its primary code in the low byte: 517 is masked to 5, SQLITE_BUSY. A
// code of -1 becomes 255, matches no case and leaves the decision to the text. Each call to itself
// passes a code that has a case above, so it goes one level deep at most.
QString databaseFailureReason(const QString& raw, int code) {
  // SQLite's primary result codes; the text decides where no code came with it.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("Veri tabanı başka bir program tarafından kullanılıyor (kilitli).");
    case SQLITE_READONLY: return QStringLiteral("Veri tabanına yazılamıyor (salt okunur).");
    case SQLITE_FULL: return QStringLiteral("Diskte yer kalmadı; veri tabanına yazılamadı.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("Veri tabanı dosyası bozuk ya da tanınmıyor.");
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return QStringLiteral("Veri tabanı dosyası açılamadı: klasörü yok ya da erişim izniniz yok.");
    default: break;
  }
  const QString r = raw.toLower();
  if (r.contains("not a database") || r.contains("malformed"))
    return databaseFailureReason(raw, SQLITE_NOTADB);
  if (r.contains("unable to open database"))
    return databaseFailureReason(raw, SQLITE_CANTOPEN);
  if (r.contains("busy")) return databaseFailureReason(raw, SQLITE_BUSY);
  switch (failureCauseOf(raw)) {
    case FailureCause::Locked: return databaseFailureReason(raw, SQLITE_BUSY);
    case FailureCause::ReadOnly: return databaseFailureReason(raw, SQLITE_READONLY);
    case FailureCause::DiskFull: return databaseFailureReason(raw, SQLITE_FULL);
    case FailureCause::NoPermission:
    case FailureCause::MissingFolder:
    case FailureCause::MissingFile: return databaseFailureReason(raw, SQLITE_CANTOPEN);
    case FailureCause::Unknown: break;
  }
  return QStringLiteral("Veri tabanı hatası: %1").arg(raw);
}

QString databaseFailureReason(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  QString text = error.databaseText();
  if (text.isEmpty()) text = error.text();
  // A native code that is not a number is passed as -1, which makes the text decide.
  return databaseFailureReason(text, ok ? code : -1);
}

QString databaseErrorText(const QString& raw) { return databaseFailureReason(raw); }

std::unique_ptr<Database> Database::open(const QString& filePath, QString* error) {
  std::unique_ptr<Database> db(new Database);
  if (!db->init(filePath, true, error)) return nullptr;
  return db;
}

// Unlike open, this accepts a missing file, which SQLite then makes. A file that already stands
// there is not refused or emptied but opened as it is.
std::unique_ptr<Database> Database::create(const QString& filePath, QString* error) {
  std::unique_ptr<Database> db(new Database);
  if (!db->init(filePath, false, error)) return nullptr;
  return db;
}

// May stop halfway: open and create then drop the object, and the destructor takes back just the
// steps that were reached.
bool Database::init(const QString& path, bool mustExist, QString* error) {
  path_ = QFileInfo(path).absoluteFilePath();
  if (mustExist && !QFileInfo(path_).isFile()) {
    if (error) *error = QStringLiteral("%1 bulunamadı.").arg(QFileInfo(path).fileName());
    return false;
  }
  connection_ = QStringLiteral("vemor-db-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db_.setDatabaseName(path_);
  // A statement that meets a lock keeps trying for up to 5000 ms before it fails as busy.
  db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!db_.open()) {
    if (error) *error = databaseFailureReason(db_.lastError());
    return false;
  }
  sqlite3* h = handle();
  if (!h) {
    if (error) *error = QStringLiteral("Veri tabanı açılamadı.");
    return false;
  }
  registerTurkishCollation(h);
  {
    QMutexLocker lock(&openFilesLock);
    // Counted only after a successful open. counted_ tells the destructor that there is an entry
    // to take back, also when a later step of init fails.
    ++openFiles()[fileKey(path_)];
    counted_ = true;
  }
  QString e;
  // Windows of the program hold connections of their own to the same file: readers must not
  // block a writer.
  exec(QStringLiteral("PRAGMA journal_mode=WAL"));
  exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
  // A file that is not a database fails here, not at its first use.
  if (!exec(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &e)) {
    if (error) *error = e;
    return false;
  }
  return true;
}

int Database::openConnectionCount(const QString& filePath) {
  QMutexLocker lock(&openFilesLock);
  return openFiles().value(fileKey(filePath), 0);
}

Database::~Database() {
  if (counted_) {
    QMutexLocker lock(&openFilesLock);
    const QString key = fileKey(path_);
    // The entry is removed at zero, so the table of open files holds only files with a live
    // connection.
    if (--openFiles()[key] <= 0) openFiles().remove(key);
  }
  if (db_.isValid()) {
    if (txDepth_ > 0) db_.rollback();
    db_.close();
  }
  // The member has to let go of the connection first; removeDatabase warns about a connection that
  // is still in use.
  db_ = QSqlDatabase();
  if (!connection_.isEmpty()) QSqlDatabase::removeDatabase(connection_);
}

// The variant holds a pointer, and its type name is checked before its storage is read as one,
// since the cast itself checks nothing. The handle belongs to Qt's connection: it must not be
// closed by whoever gets it and is dead once the connection closes.
sqlite3* Database::handle() const {
  const QVariant v = db_.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.data());
}

// Binds fill the placeholders in order. nullopt means failure; a statement that yields no rows
// still returns a query. A returned SELECT stays open on its table until it is read to the end or
// destroyed, which matters before a DROP.
std::optional<QSqlQuery> Database::exec(const QString& statement, const QVariantList& binds,
                                        QString* error) {
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  bool ok = q.prepare(statement);
  if (ok) {
    for (const QVariant& b : binds) q.addBindValue(b);
    ok = q.exec();
  }
  if (!ok) {
    lastError_ = q.lastError().text();
    if (error) *error = databaseErrorText(lastError_);
    return std::nullopt;
  }
  return q;
}

// A failed query also gives false, so the answer does not tell a missing table from an unreadable
// database.
bool Database::tableExists(const QString& table) const {
  QSqlQuery q(db_);
  q.prepare(QStringLiteral(
      "SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
  q.addBindValue(table);
  return q.exec() && q.next();
}

QString Database::columnCollation(const QString& table, const QString& column) const {
  const QByteArray t = table.toUtf8(), c = column.toUtf8();
  const char* collation = nullptr;
  if (sqlite3_table_column_metadata(handle(), nullptr, t.constData(), c.constData(), nullptr,
                                    &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
    return {};
  return QString::fromUtf8(collation);
}

QStringList Database::tableNames() const {
  QStringList names;
  QSqlQuery q(db_);
  if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                            "AND name NOT LIKE 'sqlite_%' ORDER BY name")))
    while (q.next()) names << q.value(0).toString();
  return names;
}

bool Database::indexExists(const QString& table, const QString& index) const {
  QSqlQuery q(db_);
  q.prepare(QStringLiteral(
      "SELECT 1 FROM sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE"));
  q.addBindValue(physicalIndexName(table, index));
  return q.exec() && q.next();
}

std::optional<TableLayout> Database::layout(const QString& table) const {
  QSqlQuery q(db_);
  q.prepare(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
  q.addBindValue(table);
  if (!q.exec() || !q.next()) return std::nullopt;
  TableLayout t;
  // The stored spelling replaces the caller's, as the lookup ignores case.
  t.name = q.value(0).toString();
  QSqlQuery info(db_);
  if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(t.name))))
    return std::nullopt;
  while (info.next())
    t.fields.append(fieldFromDeclared(info.value(1).toString(), info.value(2).toString()));
  QSqlQuery list(db_);
  if (list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(t.name)))) {
    const QString prefix = physicalIndexName(t.name, QString());
    while (list.next()) {
      const QString physical = list.value(1).toString();
      // Passes over indexes not named by physicalIndexName, among them the ones SQLite makes for
      // constraints. With an empty index name the prefix is, for example, sabit7__.
      if (!physical.startsWith(prefix, Qt::CaseInsensitive)) continue;
      Index ix;
      ix.name = physical.mid(prefix.size());
      ix.unique = list.value(2).toInt() != 0;
      QSqlQuery cols(db_);
      // index_xinfo is asked because index_info does not give the sort direction. It also lists
      // the rowid that SQLite appends to the key, which the flag in column 5 sorts out.
      if (cols.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteIdent(physical)))) {
        while (cols.next()) {
          if (cols.value(5).toInt() == 0) continue;  // not a key column
          ix.fields << cols.value(2).toString();
          ix.descending << (cols.value(3).toInt() != 0);
        }
      }
      t.indexes.append(ix);
    }
  }
  return t;
}

QString createTableStatement(const TableLayout& layout) {
  QStringList cols;
  for (const Field& f : layout.fields) cols << columnDefinition(f);
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(layout.name), cols.join(QStringLiteral(", ")));
}

QString createIndexStatement(const QString& table, const Index& index) {
  QStringList cols;
  // The descending list may be shorter than the fields; a position it lacks is ascending.
  for (int i = 0; i < index.fields.size(); ++i)
    cols << quoteIdent(index.fields[i]) +
                (index.descending.value(i, false) ? QStringLiteral(" DESC") : QString());
  return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
      .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
           quoteIdent(physicalIndexName(table, index.name)), quoteIdent(table),
           cols.join(QStringLiteral(", ")));
}

// An existing table is not compared with the layout, it only gets the indexes it lacks. The steps
// share no transaction of their own, so a caller who wants all or nothing has to open one.
bool Database::createTable(const TableLayout& layout, QString* error) {
  if (!tableExists(layout.name)) {
    if (!exec(createTableStatement(layout), {}, error)) return false;
  }
  for (const Index& ix : layout.indexes)
    if (!createIndex(layout.name, ix, error)) return false;
  return true;
}

bool Database::createIndex(const QString& table, const Index& index, QString* error) {
  // Only the name is looked at: an index of that name over other fields counts as present and is
  // left alone.
  if (indexExists(table, index.name)) return true;
  // SQLite would read a field it does not know as a text constant and index that.
  const auto l = layout(table);
  for (const QString& f : index.fields)
    if (!l || !l->has(f)) {
      if (error) *error = missingFieldMessage(table, f, l.has_value());
      return false;
    }
  return exec(createIndexStatement(table, index), {}, error).has_value();
}

// Accounts for every entry that sqlite_master holds for the table. The texts are compared exactly,
// so even a different letter case in a name makes the table count as changed.
bool Database::standsAsMade(const TableLayout& layout) const {
  QSqlQuery q(db_);
  q.prepare(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE"));
  q.addBindValue(layout.name);
  if (!q.exec()) return false;
  QStringList wanted;
  for (const Index& ix : layout.indexes) wanted << createIndexStatement(layout.name, ix);
  bool table = false;
  while (q.next()) {
    const QString type = q.value(0).toString();
    if (q.value(1).isNull() && type == u"index") continue;  // a constraint's, made with the table
    const QString sql = q.value(1).toString();
    // removeOne strikes each index off the wanted list as it is met. An index that is not wanted
    // or a trigger ends in false here, and a missing index stays on the list and fails the final
    // test.
    if (type == u"table" && !table && sql == createTableStatement(layout)) table = true;
    else if (type != u"index" || !wanted.removeOne(sql)) return false;
  }
  return table && wanted.isEmpty();
}

// A table that is not there counts as dropped, because of IF EXISTS; dropIndex treats a missing
// index the same way.
bool Database::dropTable(const QString& table, QString* error) {
  return exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdent(table)), {}, error)
      .has_value();
}

bool Database::dropIndex(const QString& table, const QString& index, QString* error) {
  return exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                  .arg(quoteIdent(physicalIndexName(table, index))),
              {}, error)
      .has_value();
}

bool Database::addField(const QString& table, const Field& field, QString* error) {
  const auto l = layout(table);
  if (!l) {
    if (error) *error = QStringLiteral("%1 tablosu bulunamadı.").arg(table);
    return false;
  }
  // A field that is already there is success, whatever its type or width; bringToLayout widens
  // separately.
  if (l->fieldIndex(field.name) >= 0) return true;
  return exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                  .arg(quoteIdent(table), columnDefinition(field)),
              {}, error)
      .has_value();
}

namespace {

std::optional<long long> pragmaValue(sqlite3* h, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<long long> v;
  if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return v;
}

void setPragma(sqlite3* h, const char* name, long long value) {
  const QByteArray sql = QByteArray("PRAGMA ") + name + '=' + QByteArray::number(value);
  sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
}

}  // namespace

BulkWriteSettings::BulkWriteSettings(Database& db) : h_(db.handle()) {
  if (!h_) return;
  const auto cache = pragmaValue(h_, "PRAGMA cache_size");
  if (!cache) return;
  // Kept with its sign, so the destructor gives back the same unit: negative values are KiB,
  // positive ones pages.
  cacheSize_ = *cache;
  read_ = true;
  // Only ever larger: a connection set up for more keeps what it has. (The temporary store
  // stays on disk: in memory it costs more than it saves, the sorts of the index builds
  // spilling into it.)
  const long long kib = cacheSize_ < 0 ? -cacheSize_ : cacheSize_ * 4;
  // The comparison counts a page as 4 KiB, so settings of -2000 and 500 both come to 2000 KiB. The
  // minus sign asks SQLite for a size in KiB whatever the page size.
  if (kib < kCacheKiB) setPragma(h_, "cache_size", -kCacheKiB);
  // Where SQLite was built to zero every freed page, the old results of a re-evaluation
  // would each be written once more only to be cleared; FAST still clears what is deleted
  // on pages written anyway, and the freed pages take the new rows at once.
  if (pragmaValue(h_, "PRAGMA secure_delete") == 1) {
    sqlite3_exec(h_, "PRAGMA secure_delete=FAST", nullptr, nullptr, nullptr);
    // Set only when the old value was 1, which is what the destructor writes back; a connection
    // with another setting is left alone.
    fastDelete_ = true;
  }
}

// The cache size is written back even if it was not raised, which just repeats the value in force.
BulkWriteSettings::~BulkWriteSettings() {
  if (read_) setPragma(h_, "cache_size", cacheSize_);
  if (fastDelete_) setPragma(h_, "secure_delete", 1);
}

bool Database::renameField(const QString& table, const QString& from, const QString& to,
                           QString* error) {
  const auto l = layout(table);
  const int at = l ? l->fieldIndex(from) : -1;
  if (at < 0) {
    if (error) *error = missingFieldMessage(table, from, l.has_value());
    return false;
  }
  const int taken = l->fieldIndex(to);
  // The same position is allowed, so a new name that leads back to the field itself is not
  // reported as taken.
  if (taken >= 0 && taken != at) {
    if (error) *error = QStringLiteral("%1 tablosunda %2 alanı zaten var.").arg(l->name, to);
    return false;
  }
  return exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                  .arg(quoteIdent(l->name), quoteIdent(l->fields[at].name), quoteIdent(to)),
              {}, error)
      .has_value();
}

bool Database::dropField(const QString& table, const QString& field, QString* error) {
  const auto l = layout(table);
  const int at = l ? l->fieldIndex(field) : -1;
  if (at < 0) {
    if (error) *error = missingFieldMessage(table, field, l.has_value());
    return false;
  }
  // SQLite refuses to drop an indexed column as well; looking first lets the message name the
  // index.
  for (const Index& ix : l->indexes)
    for (const QString& f : ix.fields)
      if (f.compare(field, Qt::CaseInsensitive) == 0) {
        if (error)
          *error = QStringLiteral("%1 alanı %2 dizininde kullanılıyor; silinemedi.")
                       .arg(l->fields[at].name, ix.name);
        return false;
      }
  return exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                  .arg(quoteIdent(l->name), quoteIdent(l->fields[at].name)),
              {}, error)
      .has_value();
}

bool Database::widenField(const QString& table, const QString& field, int size,
                          QString* error) {
  const auto l = layout(table);
  const int at = l ? l->fieldIndex(field) : -1;
  if (at < 0) {
    if (error) *error = missingFieldMessage(table, field, l.has_value());
    return false;
  }
  const Field& f = l->fields[at];
  // Never narrows: asking for 25 on a field of 50 succeeds without a change, and so does asking on
  // a field that is not Text.
  if (f.type != FieldType::Text || f.size >= size) return true;
  TableLayout target = *l;
  target.fields[at].size = size;
  return rebuildTable(target, {}, error);
}

// Makes the table again under a spare name, copies the rows and takes over the old name, since
// ALTER TABLE cannot change a column's declared type. sourceOf maps a target field to the stored
// field that fills it; a field not in it is filled from the one of its own name. Stored fields
// that no target field draws on are gone afterwards.
bool Database::rebuildTable(const TableLayout& target, const QHash<QString, QString>& sourceOf,
                            QString* error) {
  const auto stored = layout(target.name);
  if (!stored) {
    if (error) *error = QStringLiteral("%1 tablosu bulunamadı.").arg(target.name);
    return false;
  }
  auto sourceField = [&](const Field& f) -> QString {
    for (auto it = sourceOf.constBegin(); it != sourceOf.constEnd(); ++it)
      if (it.key().compare(f.name, Qt::CaseInsensitive) == 0) {
        const int i = stored->fieldIndex(it.value());
        return i < 0 ? QString() : stored->fields[i].name;
      }
    const int i = stored->fieldIndex(f.name);
    return i < 0 ? QString() : stored->fields[i].name;
  };
  // The rowid is copied by name, so rows keep their ids and anything that refers to them still
  // fits.
  QStringList into{QStringLiteral("rowid")}, from{QStringLiteral("rowid")}, cols;
  for (const Field& f : target.fields) {
    cols << columnDefinition(f);
    const QString src = sourceField(f);
    // A field without a source is created but stays out of the INSERT, so no old value reaches it.
    if (src.isEmpty()) continue;
    // A field that keeps its width keeps what it holds; one that gets a new width is checked.
    const Field& was = stored->fields[stored->fieldIndex(src)];
    const bool sameWidth = was.type == FieldType::Text && was.size == f.size;
    // The widest value is measured before anything is changed. For an empty table max gives null,
    // which reads as 0 and passes.
    if (f.type == FieldType::Text && f.size > 0 && !sameWidth) {
      auto q = exec(QStringLiteral("SELECT max(length(%1)) FROM %2")
                              .arg(quoteIdent(src), quoteIdent(stored->name)),
                          {}, error);
      if (!q) return false;
      // Both query objects end with this block. A read still open on the table would make the DROP
      // TABLE below fail as locked.
      QSqlQuery longest = std::move(*q);
      if (longest.next() && longest.value(0).toInt() > f.size) {
        if (error) *error = tooLongMessage(src, f.size);
        return false;
      }
    }
    into << quoteIdent(f.name);
    from << quoteIdent(src);
  }
  QString temp = stored->name + QStringLiteral("__yeni");
  // Tries the name ending in __yeni first, then __yeni2, __yeni3 and so on, so a table that
  // already has such a name is not touched.
  for (int n = 2; tableExists(temp); ++n) temp = stored->name + QStringLiteral("__yeni%1").arg(n);

  // Covers the copy, the drop and the rename together. Returning early leaves tx without a commit,
  // which keeps the old table.
  Transaction tx(*this);
  if (!tx.ok()) {
    if (error) *error = databaseErrorText(lastError_);
    return false;
  }
  if (!exec(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(quoteIdent(temp), cols.join(QStringLiteral(", "))),
            {}, error) ||
      !exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                .arg(quoteIdent(temp), into.join(QStringLiteral(", ")),
                     from.join(QStringLiteral(", ")), quoteIdent(stored->name)),
            {}, error) ||
      !exec(QStringLiteral("DROP TABLE %1").arg(quoteIdent(stored->name)), {}, error) ||
      !exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                .arg(quoteIdent(temp), quoteIdent(stored->name)),
            {}, error))
    return false;
  // Only now are the index names free: they went with the dropped table, and createIndex would
  // have taken the old ones for present.
  for (const Index& ix : target.indexes)
    if (!createIndex(stored->name, ix, error)) return false;
  if (!tx.commit()) {
    if (error) *error = databaseErrorText(lastError_);
    return false;
  }
  return true;
}

// Only ever adds: missing fields and indexes are made and Text fields that are too narrow are
// widened. A stored width of 25 grows to a wanted 50, but a stored 50 stays when 25 is wanted, and
// extra fields or another type are kept.
bool Database::bringToLayout(const TableLayout& wanted, QString* error, bool* changed) {
  if (changed) *changed = false;
  if (!tableExists(wanted.name)) {
    if (!createTable(wanted, error)) return false;
    if (changed) *changed = true;
    return true;
  }
  const auto stored = layout(wanted.name);
  if (!stored) {
    if (error) *error = QStringLiteral("%1 tablosu okunamadı.").arg(wanted.name);
    return false;
  }
  TableLayout target = *stored;
  bool widen = false;
  QList<Field> missing;
  for (const Field& f : wanted.fields) {
    const int at = target.fieldIndex(f.name);
    if (at < 0) {
      missing << f;
    } else if (f.type == FieldType::Text && target.fields[at].type == FieldType::Text &&
               target.fields[at].size < f.size) {
      target.fields[at].size = f.size;
      widen = true;
    }
  }
  QList<Index> newIndexes;
  for (const Index& ix : wanted.indexes)
    if (!target.index(ix.name)) newIndexes << ix;
  // Leaves before a transaction is opened, so a table that already fits costs only reads, and
  // changed stays false.
  if (!widen && missing.isEmpty() && newIndexes.isEmpty()) return true;

  Transaction tx(*this);
  if (!tx.ok()) {
    if (error) *error = databaseErrorText(lastError_);
    return false;
  }
  // rebuildTable opens a Transaction inside this one, which becomes a savepoint. target holds only
  // the stored fields, so the missing ones are added after it, and the new indexes come last
  // because they may name those fields.
  if (widen && !rebuildTable(target, {}, error)) return false;
  for (const Field& f : missing)
    if (!addField(stored->name, f, error)) return false;
  for (const Index& ix : newIndexes)
    if (!createIndex(stored->name, ix, error)) return false;
  if (!tx.commit()) {
    if (error) *error = databaseErrorText(lastError_);
    return false;
  }
  // Set after the commit, so true means the change is in the database.
  if (changed) *changed = true;
  return true;
}

// The outermost level is a real transaction, deeper ones are savepoints. The name uses the depth
// before it goes up, while commit and rollback use it after it has gone down, so a level opened at
// depth 1 is sp1 in all three.
bool Database::begin() {
  const QString sp = QStringLiteral("sp%1").arg(txDepth_);
  const bool ok = txDepth_ == 0 ? db_.transaction()
                                : exec(QStringLiteral("SAVEPOINT ") + sp).has_value();
  if (ok) ++txDepth_;
  else lastError_ = db_.lastError().text();
  return ok;
}

bool Database::commit() {
  if (txDepth_ == 0) return false;
  // The level counts as ended even if the statement below fails, so a failed commit must not be
  // followed by a rollback for the same level.
  --txDepth_;
  if (txDepth_ == 0) {
    if (db_.commit()) return true;
    lastError_ = db_.lastError().text();
    // A commit that fails, for instance as busy, can leave SQLite's transaction open; ending it
    // here keeps it in step with a depth of 0.
    db_.rollback();
    return false;
  }
  return exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(txDepth_)).has_value();
}

bool Database::rollback() {
  if (txDepth_ == 0) return false;
  --txDepth_;
  if (txDepth_ == 0) return db_.rollback();
  const QString sp = QStringLiteral("sp%1").arg(txDepth_);
  // ROLLBACK TO undoes the changes but leaves the savepoint standing; the RELEASE takes it away,
  // so the name is free for the next begin at this depth.
  return exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp).has_value() &&
         exec(QStringLiteral("RELEASE SAVEPOINT ") + sp).has_value();
}

}  // namespace vemor
