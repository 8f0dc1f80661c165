#include "maintenance/database_copy.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <algorithm>
#include <cstring>
#include <atomic>
#include <thread>
#include <vector>

#include "data/raw_connection.h"
#include "maintenance/platform.h"

namespace vemor {
namespace {

// The backup API writes the copy a page at a time, and a system call per page costs several
// times the page's own copy. The copy's file is written through this layer instead, which
// gathers consecutive pages into large writes; whatever reads, sizes, syncs or closes the
// file writes out what it holds first, so SQLite sees the file as it wrote it.
constexpr int kFlushOp = 0x56454d31;  // file control: write out what is held, report the result
// The Unix layer takes no more than 128 KiB less a byte in one write.
constexpr sqlite3_int64 kGatherBytes = 64 * 1024;
const char* const kGatherVfs = "vemor-gather";

struct GatherFile {
  sqlite3_file base;
  sqlite3_file* real;
  char* buffer;           // only the main database file gathers
  sqlite3_int64 start;    // where the held bytes go
  sqlite3_int64 held;
  int failed;             // the first failed write, reported by everything after it
};

int writeHeld(GatherFile* f) {
  if (f->failed != SQLITE_OK) return f->failed;
  if (f->held == 0) return SQLITE_OK;
  const int rc = f->real->pMethods->xWrite(f->real, f->buffer, int(f->held), f->start);
  f->held = 0;
  if (rc != SQLITE_OK) f->failed = rc;
  return rc;
}

GatherFile* gf(sqlite3_file* p) { return reinterpret_cast<GatherFile*>(p); }

int gatherClose(sqlite3_file* p) {
  GatherFile* f = gf(p);
  writeHeld(f);
  sqlite3_free(f->buffer);
  f->buffer = nullptr;
  return f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
}
int gatherRead(sqlite3_file* p, void* out, int n, sqlite3_int64 at) {
  GatherFile* f = gf(p);
  const int rc = writeHeld(f);
  return rc != SQLITE_OK ? rc : f->real->pMethods->xRead(f->real, out, n, at);
}
int gatherWrite(sqlite3_file* p, const void* in, int n, sqlite3_int64 at) {
  GatherFile* f = gf(p);
  if (f->failed != SQLITE_OK) return f->failed;
  if (f->buffer && n < kGatherBytes) {
    if (f->held > 0 && (at != f->start + f->held || f->held + n > kGatherBytes)) {
      const int rc = writeHeld(f);
      if (rc != SQLITE_OK) return rc;
    }
    if (f->held == 0) f->start = at;
    std::memcpy(f->buffer + f->held, in, size_t(n));
    f->held += n;
    return SQLITE_OK;
  }
  const int rc = writeHeld(f);
  return rc != SQLITE_OK ? rc : f->real->pMethods->xWrite(f->real, in, n, at);
}
int gatherTruncate(sqlite3_file* p, sqlite3_int64 size) {
  GatherFile* f = gf(p);
  const int rc = writeHeld(f);
  return rc != SQLITE_OK ? rc : f->real->pMethods->xTruncate(f->real, size);
}
int gatherSync(sqlite3_file* p, int flags) {
  GatherFile* f = gf(p);
  const int rc = writeHeld(f);
  return rc != SQLITE_OK ? rc : f->real->pMethods->xSync(f->real, flags);
}
int gatherFileSize(sqlite3_file* p, sqlite3_int64* size) {
  GatherFile* f = gf(p);
  const int rc = writeHeld(f);
  return rc != SQLITE_OK ? rc : f->real->pMethods->xFileSize(f->real, size);
}
int gatherLock(sqlite3_file* p, int level) { return gf(p)->real->pMethods->xLock(gf(p)->real, level); }
int gatherUnlock(sqlite3_file* p, int level) {
  GatherFile* f = gf(p);
  writeHeld(f);  // a later call reports a failure
  return f->real->pMethods->xUnlock(f->real, level);
}
int gatherCheckReservedLock(sqlite3_file* p, int* out) {
  return gf(p)->real->pMethods->xCheckReservedLock(gf(p)->real, out);
}
int gatherFileControl(sqlite3_file* p, int op, void* arg) {
  GatherFile* f = gf(p);
  if (op == kFlushOp) return writeHeld(f);
  return f->real->pMethods->xFileControl(f->real, op, arg);
}
int gatherSectorSize(sqlite3_file* p) { return gf(p)->real->pMethods->xSectorSize(gf(p)->real); }
int gatherDeviceCharacteristics(sqlite3_file* p) {
  return gf(p)->real->pMethods->xDeviceCharacteristics(gf(p)->real);
}
// A base layer of an older version has no shared memory and no mapping: SQLite then keeps
// to what it can do without them.
bool hasShm(sqlite3_file* p) { return gf(p)->real->pMethods->iVersion >= 2; }
int gatherShmMap(sqlite3_file* p, int page, int size, int extend, void volatile** out) {
  if (!hasShm(p)) return SQLITE_IOERR_SHMMAP;
  return gf(p)->real->pMethods->xShmMap(gf(p)->real, page, size, extend, out);
}
int gatherShmLock(sqlite3_file* p, int offset, int n, int flags) {
  if (!hasShm(p)) return SQLITE_IOERR_SHMLOCK;
  return gf(p)->real->pMethods->xShmLock(gf(p)->real, offset, n, flags);
}
void gatherShmBarrier(sqlite3_file* p) {
  if (hasShm(p)) gf(p)->real->pMethods->xShmBarrier(gf(p)->real);
}
int gatherShmUnmap(sqlite3_file* p, int remove) {
  return hasShm(p) ? gf(p)->real->pMethods->xShmUnmap(gf(p)->real, remove) : SQLITE_OK;
}
int gatherFetch(sqlite3_file* p, sqlite3_int64 at, int n, void** out) {
  GatherFile* f = gf(p);
  *out = nullptr;
  const int rc = writeHeld(f);
  if (rc != SQLITE_OK || f->real->pMethods->iVersion < 3) return rc;
  return f->real->pMethods->xFetch(f->real, at, n, out);
}
int gatherUnfetch(sqlite3_file* p, sqlite3_int64 at, void* page) {
  if (gf(p)->real->pMethods->iVersion < 3) return SQLITE_OK;
  return gf(p)->real->pMethods->xUnfetch(gf(p)->real, at, page);
}

const sqlite3_io_methods gatherMethods = {
    3, gatherClose, gatherRead, gatherWrite, gatherTruncate, gatherSync, gatherFileSize,
    gatherLock, gatherUnlock, gatherCheckReservedLock, gatherFileControl, gatherSectorSize,
    gatherDeviceCharacteristics, gatherShmMap, gatherShmLock, gatherShmBarrier, gatherShmUnmap,
    gatherFetch, gatherUnfetch};

sqlite3_vfs gatherVfs;

sqlite3_vfs* baseOf(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }

int gatherOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* p, int flags, int* outFlags) {
  sqlite3_vfs* real = baseOf(vfs);
  GatherFile* f = gf(p);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->buffer = nullptr;
  f->held = f->start = 0;
  f->failed = SQLITE_OK;
  const int rc = real->xOpen(real, name, f->real, flags, outFlags);
  if (rc != SQLITE_OK || !f->real->pMethods) {
    p->pMethods = nullptr;
    return rc;
  }
  if (flags & SQLITE_OPEN_MAIN_DB) {
    f->buffer = static_cast<char*>(sqlite3_malloc64(kGatherBytes));
    if (!f->buffer) {
      f->real->pMethods->xClose(f->real);
      p->pMethods = nullptr;
      return SQLITE_NOMEM;
    }
  }
  p->pMethods = &gatherMethods;
  return rc;
}

// The layer over the platform's own, registered once and never the default.
const char* gatheringVfs() {
  static const bool registered = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real) return false;
    gatherVfs = *real;
    gatherVfs.pNext = nullptr;
    gatherVfs.zName = kGatherVfs;
    gatherVfs.pAppData = real;
    gatherVfs.szOsFile = int(sizeof(GatherFile)) + real->szOsFile;
    gatherVfs.xOpen = gatherOpen;
    // The platform's calls get the platform's own layer.
    gatherVfs.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
      return baseOf(v)->xDelete(baseOf(v), name, syncDir);
    };
    gatherVfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
      return baseOf(v)->xAccess(baseOf(v), name, flags, out);
    };
    gatherVfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
      return baseOf(v)->xFullPathname(baseOf(v), name, n, out);
    };
    gatherVfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
      return baseOf(v)->xRandomness(baseOf(v), n, out);
    };
    gatherVfs.xSleep = [](sqlite3_vfs* v, int us) { return baseOf(v)->xSleep(baseOf(v), us); };
    gatherVfs.xCurrentTime = [](sqlite3_vfs* v, double* out) {
      return baseOf(v)->xCurrentTime(baseOf(v), out);
    };
    gatherVfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
      return baseOf(v)->xGetLastError(baseOf(v), n, out);
    };
    if (real->iVersion >= 2 && real->xCurrentTimeInt64)
      gatherVfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
        return baseOf(v)->xCurrentTimeInt64(baseOf(v), out);
      };
    return sqlite3_vfs_register(&gatherVfs, 0) == SQLITE_OK;
  }();
  return registered ? kGatherVfs : nullptr;
}

void removeWithCompanions(const QString& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + suffix);
}

QString temporaryCopyOf(const QString& target) { return target + QStringLiteral(".tmp"); }

// Whatever the copy's file layer still holds written out; its failure, if any.
int writeOut(sqlite3* to) {
  const int rc = sqlite3_file_control(to, "main", kFlushOp, nullptr);
  return rc == SQLITE_NOTFOUND ? SQLITE_OK : rc;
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
    if (rc == SQLITE_OK || rc == SQLITE_DONE) {
      if (const int written = writeOut(to); written != SQLITE_OK) {
        rc = written;
        break;
      }
      if (hooks.afterStep)
        hooks.afterStep(target, sqlite3_backup_remaining(b), sqlite3_backup_pagecount(b));
    }
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  const int finish = sqlite3_backup_finish(b);
  return rc == SQLITE_DONE && finish != SQLITE_OK ? finish : rc;
}

// Why a backup ended with `rc`: the connections' own errors first.
QString failureOf(sqlite3* a, sqlite3* b, int rc) {
  for (sqlite3* h : {a, b}) {
    const int code = sqlite3_extended_errcode(h);
    if (code != SQLITE_OK && code != SQLITE_DONE)
      return databaseFailureReason(QString::fromUtf8(sqlite3_errmsg(h)), code);
  }
  if (rc != SQLITE_OK && rc != SQLITE_DONE)
    return databaseFailureReason(QString::fromUtf8(sqlite3_errstr(rc)), rc);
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
  const QString temp = temporaryCopyOf(target);
  removeWithCompanions(temp);  // what a killed run left
  {
    RawConnection dest(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, gatheringVfs());
    if (!dest.handle()) return fail(dest.error());
    // Nothing trusts the temporary file before it is checked: it needs no journal, a small
    // cache writes it as it goes, and it reaches the disk while it is checked (below).
    dest.exec("PRAGMA journal_mode=OFF");
    dest.exec("PRAGMA cache_size=-256");
    dest.exec("PRAGMA synchronous=OFF");
    // The source is read through its cache, not mapped: the copy touches each page once, and
    // a fault per mapped page costs more than reading it.
    const int rc = runBackup(dest.handle(), source.handle(), target, hooks);
    if (rc != SQLITE_DONE) {
      const QString why = failureOf(dest.handle(), source.handle(), rc);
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

void removeCutOffCopy(const QString& target) { removeWithCompanions(temporaryCopyOf(target)); }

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
  if (const int rc = runBackup(live.handle(), src.handle(), live.filePath(), hooks);
      rc != SQLITE_DONE) {
    if (error) *error = failureOf(live.handle(), src.handle(), rc);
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
