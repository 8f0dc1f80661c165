#include "maintenance/database_copy.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "maintenance/platform.h"

namespace vemor {
namespace {

// A connection of SQLite's own, for a copy being written or checked: the program's Database
// would turn the file into a WAL database on opening it.
class RawConnection {
 public:
  RawConnection(const QString& path, int flags) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, flags, nullptr) != SQLITE_OK) {
      error_ = reason();
      sqlite3_close_v2(h_);
      h_ = nullptr;
      return;
    }
    sqlite3_busy_timeout(h_, 5000);
    registerTurkishCollation(h_);
  }
  ~RawConnection() { close(); }
  void close() {
    if (h_) sqlite3_close_v2(h_);
    h_ = nullptr;
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  sqlite3* handle() const { return h_; }
  QString error() const { return error_; }
  QString reason() const {
    return h_ ? databaseFailureReason(QString::fromUtf8(sqlite3_errmsg(h_)),
                                      sqlite3_extended_errcode(h_))
              : databaseFailureReason(QStringLiteral("out of memory"), SQLITE_NOMEM);
  }
  bool exec(const char* sql) {
    if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = reason();
    return false;
  }
  // The first column of each row a statement gives.
  bool column(const char* sql, QStringList* out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) != SQLITE_OK) {
      error_ = reason();
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      *out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    error_ = reason();
    return false;
  }

 private:
  sqlite3* h_ = nullptr;
  QString error_;
};

void removeWithCompanions(const QString& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + suffix);
}

// Runs the backup from `from` into `to` in steps; SQLITE_DONE when the copy is whole.
int runBackup(sqlite3* to, sqlite3* from, const QString& target, const CopyHooks& hooks) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) return sqlite3_errcode(to);
  const int step = hooks.pagesPerStep > 0 ? hooks.pagesPerStep : -1;
  int rc;
  int busy = 0;
  do {
    rc = sqlite3_backup_step(b, step);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      if (++busy > 50) break;
      sqlite3_sleep(100);
      continue;
    }
    if (hooks.afterStep && (rc == SQLITE_OK || rc == SQLITE_DONE))
      hooks.afterStep(target, sqlite3_backup_remaining(b), sqlite3_backup_pagecount(b));
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  const int finish = sqlite3_backup_finish(b);
  return rc == SQLITE_DONE && finish != SQLITE_OK ? finish : rc;
}

QString failureOf(sqlite3* a, sqlite3* b) {
  for (sqlite3* h : {a, b}) {
    const int code = sqlite3_extended_errcode(h);
    if (code != SQLITE_OK && code != SQLITE_DONE)
      return databaseFailureReason(QString::fromUtf8(sqlite3_errmsg(h)), code);
  }
  return databaseFailureReason(QStringLiteral("copy failed"));
}

bool quickCheckResult(RawConnection& c, const QString& sql, QString* error) {
  QStringList result;
  if (!c.column(sql.toUtf8().constData(), &result)) {
    *error = c.error();
    return false;
  }
  if (result == QStringList{QStringLiteral("ok")}) return true;
  *error = databaseFailureReason(QStringLiteral("malformed"), SQLITE_CORRUPT);
  return false;
}

// PRAGMA quick_check; a large file is checked table by table on a few connections at once
// (each table with its indexes), which keeps the check of a backup near the time of its copy.
bool quickCheck(RawConnection& c, const QString& path, qint64 pages, QString* error) {
  QStringList tables;
  if (!c.column("SELECT name FROM sqlite_master WHERE type = 'table'", &tables)) {
    *error = c.error();
    return false;
  }
  const int threads = std::min<int>(4, std::max(1u, std::thread::hardware_concurrency()));
  if (pages < 4096 || tables.size() < 2 || threads < 2)
    return quickCheckResult(c, QStringLiteral("PRAGMA quick_check"), error);
  std::atomic<int> next{0};
  std::vector<QString> failures(threads);
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w)
    workers.emplace_back([&, w] {
      RawConnection own(path, SQLITE_OPEN_READONLY);
      own.exec("PRAGMA mmap_size=268435456");
      if (!own.handle()) {
        failures[w] = own.error();
        return;
      }
      for (int i; failures[w].isEmpty() && (i = next++) < tables.size();)
        quickCheckResult(own, QStringLiteral("PRAGMA quick_check(%1)").arg(quoteIdent(tables[i])),
                         &failures[w]);
    });
  for (std::thread& t : workers) t.join();
  for (const QString& f : failures)
    if (!f.isEmpty()) {
      *error = f;
      return false;
    }
  return true;
}

bool checkOpen(RawConnection& c, const QString& path, const QStringList& requiredTables,
               QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  QStringList pages, pageSize;
  if (!c.column("PRAGMA page_count", &pages) || !c.column("PRAGMA page_size", &pageSize))
    return fail(c.error());
  QString why;
  if (!quickCheck(c, path, pages.value(0).toLongLong(), &why)) return fail(why);
  // A file cut short can still pass the check of the pages it has.
  if (QFileInfo(path).size() < pages.value(0).toLongLong() * pageSize.value(0).toLongLong())
    return fail(databaseFailureReason(QStringLiteral("malformed"), SQLITE_CORRUPT));
  QStringList tables;
  if (!c.column("SELECT lower(name) FROM sqlite_master WHERE type = 'table'", &tables))
    return fail(c.error());
  for (const QString& t : requiredTables)
    if (!tables.contains(t.toLower()))
      return fail(QStringLiteral("%1 bu programın veri tabanı değil: %2 tablosu yok.")
                      .arg(QFileInfo(path).fileName(), t));
  return true;
}

}  // namespace

bool copyDatabaseTo(Database& source, const QString& target, const CopyHooks& hooks,
                    QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QString temp = target + QStringLiteral(".tmp");
  removeWithCompanions(temp);  // what a killed run left
  {
    RawConnection dest(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!dest.handle()) return fail(dest.error());
    // Nothing trusts the temporary file before it is checked: it needs no journal, a small
    // cache writes it as it goes, and it reaches the disk while it is checked (below).
    dest.exec("PRAGMA journal_mode=OFF");
    dest.exec("PRAGMA cache_size=-256");
    dest.exec("PRAGMA synchronous=OFF");
    // The source's pages are read in place for the copy.
    sqlite3_exec(source.handle(), "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    const int rc = runBackup(dest.handle(), source.handle(), target, hooks);
    sqlite3_exec(source.handle(), "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    if (rc != SQLITE_DONE) {
      const QString why = failureOf(dest.handle(), source.handle());
      dest.close();
      removeWithCompanions(temp);
      return fail(why);
    }
    // The pages carry the source's WAL mark; a copy of its own is a plain file.
    if (!dest.exec("PRAGMA journal_mode=DELETE")) {
      const QString why = dest.error();
      dest.close();
      removeWithCompanions(temp);
      return fail(why);
    }
  }
  {
    // The disk's write and the check's reading overlap.
    bool synced = false;
    std::thread sync([&] { synced = syncFileToDisk(temp); });
    RawConnection check(temp, SQLITE_OPEN_READONLY);
    check.exec("PRAGMA mmap_size=268435456");
    QString why = check.error();
    const bool whole = check.handle() && checkOpen(check, temp, {}, &why);
    sync.join();
    check.close();
    if (!whole || !synced) {
      removeWithCompanions(temp);
      return fail(whole ? QStringLiteral("%1 diske yazılamadı.").arg(QFileInfo(target).fileName())
                        : why);
    }
  }
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                          std::filesystem::path(target.toStdU16String()), ec);
  if (ec) {
    removeWithCompanions(temp);
    return fail(QStringLiteral("%1 yerine yazılamadı: %2")
                    .arg(QFileInfo(target).fileName(), QString::fromLocal8Bit(ec.message())));
  }
  return true;
}

bool checkDatabaseFile(const QString& path, const QStringList& requiredTables, QString* error) {
  if (!QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("%1 bulunamadı.").arg(QFileInfo(path).fileName());
    return false;
  }
  RawConnection c(path, SQLITE_OPEN_READONLY);
  if (!c.handle()) {
    if (error) *error = c.error();
    return false;
  }
  return checkOpen(c, path, requiredTables, error);
}

bool restoreDatabaseFrom(const QString& source, Database& live, const QStringList& requiredTables,
                         const CopyHooks& hooks, QString* error) {
  if (!QFileInfo(source).isFile()) {
    if (error) *error = QStringLiteral("%1 bulunamadı.").arg(QFileInfo(source).fileName());
    return false;
  }
  RawConnection src(source, SQLITE_OPEN_READONLY);
  if (!src.handle() || !checkOpen(src, source, requiredTables, error)) {
    if (error && !src.handle()) *error = src.error();
    return false;
  }
  // The live file stays in WAL mode: the copy lands with one commit, or not at all.
  if (runBackup(live.handle(), src.handle(), live.filePath(), hooks) != SQLITE_DONE) {
    if (error) *error = failureOf(live.handle(), src.handle());
    return false;
  }
  live.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  return true;
}

bool compactDatabase(Database& db, QString* error) {
  if (!db.exec(QStringLiteral("VACUUM"), {}, error)) return false;
  db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  return true;
}

}  // namespace vemor
