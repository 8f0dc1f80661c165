/*
 * Runs the two maintenance commands over vemor.mdb and dbs.mdb: compaction followed by an optional
 * backup, and restoring from a backup. Both go through the same order: refuse while the databases
 * are in use, disable the main frames, release, do the file work, reattach, then report and enable
 * the frames. The file work opens its own short-lived connections in the program folder and leaves
 * copying, checking and compacting to the database_copy functions. Whether the host has a
 * driveRoot decides both how the backup place is asked for and which texts are shown.
 */
#include "maintenance/maintenance_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/schema.h"

namespace vemor {
namespace {

const QString kVemor = QString::fromUtf16(kVemorDb);
const QString kDbs = QString::fromUtf16(kDbsDb);

void setStatus(AppState& state, const QString& text) {
  if (state.mainWindow) state.mainWindow->setStatusText(text);
}

bool sameFolder(const QString& a, const QString& b) {
  // The canonical path resolves links and "..", so two spellings of one folder compare equal. It
  // is empty for a path that does not exist, and two missing folders must not count as the same.
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Keeps the state before in `previous`, then compacts; a database whose previous copy
// cannot be written is not compacted.
bool compactKeepingPrevious(AppState& state, const MaintenanceHost& host, const QString& file,
                            const QString& previous) {
  const QDir folder(state.programFolder);
  QString error;
  auto db = Database::open(folder.filePath(file), &error);
  // The order carries the guarantee: && stops at the first failure, so compactDatabase runs only
  // once the previous state is in place. All three steps write their reason into the same error,
  // which the message below shows.
  if (db && copyDatabaseTo(*db, folder.filePath(previous), host.copy, &error) &&
      compactDatabase(*db, &error))
    return true;
  state.messages->show(QStringLiteral("%1 düzenlenemedi: %2").arg(file, error), MsgButtons::Ok,
                       MsgIcon::Critical);
  return false;
}

// A copy cut off by a kill leaves its temporary file beside the old copy; the next command
// that names the folder clears it.
void removeCutOffCopies(const QString& folder, const QStringList& files) {
  for (const QString& f : files) removeCutOffCopy(QDir(folder).filePath(f));
}

// The program folder's copies are the previous states the compaction keeps; a restore writes
// into the live databases, whose own journal undoes a cut-off write.
void removeCutOffCopiesOfProgramFolder(const AppState& state) {
  removeCutOffCopies(state.programFolder,
                     {QStringLiteral("ossyedek.mdb"), QStringLiteral("dbsyedek.mdb")});
}

bool copyToDrive(AppState& state, const MaintenanceHost& host, const QString& root,
                 const QString& file) {
  // This connection lives only for the one copy. The reason for a failure is dropped here, since
  // the caller shows a general message with the likely causes.
  auto db = Database::open(QDir(state.programFolder).filePath(file));
  return db && copyDatabaseTo(*db, QDir(root).filePath(file), host.copy, nullptr);
}

bool restoreFromDrive(AppState& state, const MaintenanceHost& host, const QString& root,
                      const QString& file) {
  auto live = Database::open(QDir(state.programFolder).filePath(file));
  // The backup must hold these tables before anything is written to the live database, so another
  // program's file under the same name is turned away.
  return live && restoreDatabaseFrom(QDir(root).filePath(file), *live,
                                     requiredStartupTables(file), host.copy, nullptr);
}

// Both databases copied to the backup folder, vemor.mdb first.
bool backUpTo(AppState& state, const MaintenanceHost& host, const QString& root) {
  removeCutOffCopies(root, {kVemor, kDbs});
  // When the first copy fails the second is not tried, and the dbs.mdb already in the backup
  // folder stays as it was.
  return copyToDrive(state, host, root, kVemor) && copyToDrive(state, host, root, kDbs);
}

// Both databases restored from the backup folder, vemor.mdb first.
bool restoreFrom(AppState& state, const MaintenanceHost& host, const QString& root) {
  removeCutOffCopies(root, {kVemor, kDbs});
  return restoreFromDrive(state, host, root, kVemor) && restoreFromDrive(state, host, root, kDbs);
}

}  // namespace

QStringList requiredStartupTables(const QString& dbFile) {
  // A name that is neither database gets an empty list, with which a check still tests that the
  // file is whole but asks for no table.
  if (dbFile == kVemor) return {"sabit7", "cevap7", "Frekans", "frekans1"};
  if (dbFile == kDbs) return {"Frekans", "frekans1"};
  return {};
}

bool refuseWhileDatabasesInUse(AppState& state, const MaintenanceHost& host) {
  const QDir folder(state.programFolder);
  // The program's own connection to each database is allowed for: with mainDb set, a count of 1
  // passes (1 > 1 is false) and 2 is busy; with mainDb null, a single connection is already busy.
  const bool busy =
      (host.otherWindowOpen && host.otherWindowOpen()) ||
      Database::openConnectionCount(folder.filePath(kVemor)) > (state.mainDb ? 1 : 0) ||
      Database::openConnectionCount(folder.filePath(kDbs)) > (state.dbsDb ? 1 : 0);
  if (busy) state.messages->show(kDatabasesInUse, MsgButtons::Ok, MsgIcon::Warning);
  return busy;
}

const BackupPlaceTexts& backupPlaceTexts(const MaintenanceHost& host) {
  // Both sets are built once and live until the program ends, so callers may hold the returned
  // reference. The choice tests driveRoot just as AskBackupDrive does, which keeps the wording in
  // step with the question asked.
  static const BackupPlaceTexts letters{
      QStringLiteral("Yedek almak için lütfen sürücü harfi giriniz"),
      QStringLiteral("Yedeği geri yüklemek için lütfen sürücü harfi giriniz"),
      QStringLiteral("1 - Sürücü hazır değil ya da dolu olabilir"),
      QStringLiteral("2 - Girmiş olduğunuz sürücü harfi yanlış olabilir"),
      QStringLiteral("Lütfen başka bir sürücü harfi giriniz.")};
  static const BackupPlaceTexts folders{
      QStringLiteral("Yedek almak için lütfen yedek klasörünü seçiniz"),
      QStringLiteral("Yedeği geri yüklemek için lütfen yedek klasörünü seçiniz"),
      QStringLiteral("1 - Klasöre erişilemiyor ya da disk dolu olabilir"),
      QStringLiteral("2 - Seçmiş olduğunuz klasör yanlış olabilir"),
      QStringLiteral("Lütfen başka bir klasör seçiniz.")};
  return host.driveRoot ? letters : folders;
}

QString AskBackupDrive(AppState& state, const MaintenanceHost& host, const QString& prompt) {
  if (!host.driveRoot) {
    // An empty result means no place was chosen, and both commands then skip their copying without
    // an error message. A missing file chooser counts the same way.
    return state.files ? state.files->chooseFolder(prompt, QDir::rootPath()) : QString();
  }
  QString answer;
  if (!state.messages->input(prompt, QString(), QString(), &answer) || answer.isEmpty())
    return {};
  // Only the first character counts, so "E:" and "E" give the same root. The empty answer has to
  // be caught above, because at(0) needs a character.
  return host.driveRoot(answer.at(0));
}

void ShowDriveFailure(AppState& state, const MaintenanceHost& host, const QString& closingLine) {
  const BackupPlaceTexts& texts = backupPlaceTexts(host);
  state.messages->show(QStringList{QStringLiteral("Bir hata oluştu. Muhtemel sebepler:"),
                                   texts.notReady, texts.wrongPlace, closingLine}
                           .join(kLineBreak),
                       MsgButtons::Ok, MsgIcon::None);
}

void CompactAndBackupDatabases(AppState& state, MaintenanceHost& host) {
  // This comes before the frames are disabled and the connections released, so a refusal has
  // nothing to undo.
  if (refuseWhileDatabasesInUse(state, host)) return;
  if (state.mainWindow) state.mainWindow->disableMainFrames();
  setStatus(state, QStringLiteral("Dosya Düzenleme işlemi yapılıyor..."));
  if (host.release) host.release();

  const QDir folder(state.programFolder);
  QFile::remove(folder.filePath(QStringLiteral("osskemo.mdb")));  // left by an older run
  removeCutOffCopiesOfProgramFolder(state);
  // Each result is kept in its own variable so that a failure on the first database does not skip
  // the second. The backup is offered whatever the results.
  const bool mainDone = compactKeepingPrevious(state, host, kVemor, QStringLiteral("ossyedek.mdb"));
  const bool dbsDone = compactKeepingPrevious(state, host, kDbs, QStringLiteral("dbsyedek.mdb"));

  const BackupPlaceTexts& texts = backupPlaceTexts(host);
  const QString root = AskBackupDrive(state, host, texts.backupPrompt);
  if (!root.isEmpty()) {
    // Backups keep the databases' own file names, so in the program folder the copy's target would
    // be the live file itself.
    if (sameFolder(root, state.programFolder)) {
      state.messages->show(QStringLiteral("Yedek, programın kendi klasörüne alınamaz. ") +
                               texts.otherPlace,
                           MsgButtons::Ok, MsgIcon::Warning);
    } else if (!backUpTo(state, host, root)) {
      ShowDriveFailure(state, host, QStringLiteral("Dosya düzenlendi ancak yedek alınamadı"));
    }
  }

  // When reattach reports failure, the command ends without a closing status and without enabling
  // the frames. A host with no reattach goes on as if it had succeeded.
  if (host.reattach && !host.reattach()) return;
  // The status speaks of the compaction alone; a failed or skipped backup does not change it.
  setStatus(state, mainDone && dbsDone ? QStringLiteral("Dosya Düzenleme işlemi tamamlandı.")
                                       : QStringLiteral("Dosya Düzenleme işlemi tamamlanamadı."));
  if (state.mainWindow) state.mainWindow->enableMainFrames();
}

void RestoreDatabasesFromBackup(AppState& state, MaintenanceHost& host) {
  if (refuseWhileDatabasesInUse(state, host)) return;
  if (state.mainWindow) state.mainWindow->disableMainFrames();
  setStatus(state, QStringLiteral("Yedekten geri yükleniyor..."));
  if (host.release) host.release();

  removeCutOffCopiesOfProgramFolder(state);
  // Stays empty when no place is chosen, so the closing setStatus clears the progress text instead
  // of reporting a result.
  QString status;
  const QString root = AskBackupDrive(state, host, backupPlaceTexts(host).restorePrompt);
  if (!root.isEmpty()) {
    // Set ahead for both failing branches below; only a full restore replaces it.
    status = QStringLiteral("Yedekten geri yükleme tamamlanamadı.");
    if (sameFolder(root, state.programFolder)) {
      state.messages->show(QStringLiteral("Yedek, programın kendi klasöründen geri yüklenemez."),
                           MsgButtons::Ok, MsgIcon::Warning);
    } else if (!restoreFrom(state, host, root)) {
      // A restored vemor.mdb stays beside the dbs.mdb that was.
      ShowDriveFailure(state, host, QStringLiteral("Yedek geri yüklenemedi"));
    } else {
      status = QStringLiteral("Yedekten geri yükleme tamamlandı.");
    }
  }

  if (host.reattach && !host.reattach()) return;
  setStatus(state, status);
  if (state.mainWindow) state.mainWindow->enableMainFrames();
}

}  // namespace vemor
