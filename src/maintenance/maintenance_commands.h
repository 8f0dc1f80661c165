#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "base/app_state.h"
#include "maintenance/database_copy.h"
#include "maintenance/platform.h"

namespace vemor {

// What the maintenance commands need of the main window.
struct MaintenanceHost {
  // True while another window (or a panel of the main window) may hold the databases.
  std::function<bool()> otherWindowOpen;
  // ReleaseMainDatabases and ReattachMainDatabases; a false reattach has ended the program.
  std::function<void()> release;
  std::function<bool()> reattach;
  // The root of a typed drive letter; null: the platform has none, a folder is chosen.
  DriveRootFunction driveRoot = platformDriveRoot();
  CopyHooks copy;
  // Test seam of the upgrade steps: false fails the step of that table before it lands.
  std::function<bool(const QString& table)> beforeStepCommit;
};

inline const QString kDatabasesInUse = QStringLiteral(
    "Başka bir pencere veri tabanını kullanıyor. Lütfen açık pencereleri kapatıp tekrar "
    "deneyin.");

// The tables start-up cannot do without, per database file.
QStringList requiredStartupTables(const QString& dbFile);

// True, after kDatabasesInUse, while another window or another connection than the main
// window's is open on vemor.mdb or dbs.mdb.
bool refuseWhileDatabasesInUse(AppState& state, const MaintenanceHost& host);

// What the backup commands say of the place a backup goes: a drive letter typed, or a folder
// chosen where the platform has none (`MaintenanceHost::driveRoot` null).
struct BackupPlaceTexts {
  QString backupPrompt, restorePrompt;
  QString notReady;    // the first reason of a failed copy
  QString wrongPlace;  // the second
  QString otherPlace;  // asked for after the program's own folder was named
};
const BackupPlaceTexts& backupPlaceTexts(const MaintenanceHost& host);

// The root folder of the backup drive the user names; empty when none is named (an empty
// answer or Cancel). A typed answer gives its first character as the letter.
QString AskBackupDrive(AppState& state, const MaintenanceHost& host, const QString& prompt);
// The four-line message of a failed copy to or from the drive.
void ShowDriveFailure(AppState& state, const MaintenanceHost& host, const QString& closingLine);

// "Dosya Düzenleme": both databases compacted in place, each keeping its state before in
// ossyedek.mdb or dbsyedek.mdb, then both copied to the drive the user names.
void CompactAndBackupDatabases(AppState& state, MaintenanceHost& host);
// "Yedekten Geri Yükle": vemor.mdb, then dbs.mdb, replaced by the drive's copies.
void RestoreDatabasesFromBackup(AppState& state, MaintenanceHost& host);

}  // namespace vemor
