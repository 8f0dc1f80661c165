/*
 * Runs the restore command against backups that are complete, damaged, partly missing or
 * surrounded by leftovers, and checks messages and database contents afterwards. The first case
 * goes through the main window, whose recordsets must read the restored files without being
 * reopened by the caller; the others call the command directly on a fixture whose drives are
 * temporary folders. Direct cases that need a backup make one with the compaction command, change
 * the live databases and only then restore, so that restored and untouched rows can be told apart.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/Ana.h"
#include "maintenance/maintenance_commands.h"
#include "maintenance_fixture.h"

using namespace vemor;
using vemor::test::DatabaseDump;
using vemor::test::dumpDatabase;
using vemor::test::MaintenanceFixture;

namespace {

// Compared as a whole with the messages shown, line ends (\r) included, so a change of the
// command's wording has to be made here too.
const QString kRestoreFailure =
    "Bir hata oluştu. Muhtemel sebepler:\r1 - Sürücü hazır değil ya da dolu olabilir\r"
    "2 - Girmiş olduğunuz sürücü harfi yanlış olabilir\rYedek geri yüklenemedi";

QString statusOf(Ana& a) { return a.findChild<QLabel*>("staLabel")->text(); }

// The drive E holds this run's copies; afterwards the live databases change.
void backUpThenChange(MaintenanceFixture& fx) {
  fx.messages.inputs = {"E"};
  CompactAndBackupDatabases(fx.state, fx.host);
  ASSERT_TRUE(fx.messages.shown.isEmpty());
  // Both connections close when the function returns, so the restore that follows does not meet
  // them on the files.
  auto vemor = Database::open(fx.program("vemor.mdb"));
  vemor->exec("DELETE FROM OgrenciDB");
  auto dbs = Database::open(fx.program("dbs.mdb"));
  dbs->exec("UPDATE Cevap SET sozel_a = 'EEEEE'");
}

}  // namespace

TEST(Restore, TheMainWindowReadsTheRestoredDatabasesAtOnce) {
  test::ProgramFolder folder;
  QTemporaryDir drive;
  {
    // The connections of this block are gone before the window opens the same files.
    auto vemor = folder.open("vemor.mdb");
    vemor->exec("INSERT INTO sabit7 (S_NO, DER_ADI) VALUES ('9', 'Deneme 9')");
    vemor->exec("INSERT INTO cevap7 (S_NO, TurCevA) VALUES ('9', 'ABCDA')");
    folder.open("dbs.mdb")->exec("INSERT INTO Cevap (S_No, sozel_a) VALUES ('9', 'CCCCC')");
  }
  ScriptedMessages messages;
  ScriptedFileChooser files;
  Ana a(folder.path(), messages, files);
  ASSERT_TRUE(a.load());

  files.next = {drive.path()};  // no drive letters here: the drive is a folder choice
  a.run("CompactAndBackupDatabases");
  ASSERT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_EQ(statusOf(a), "Dosya Düzenleme işlemi tamamlandı.");
  ASSERT_TRUE(a.state().mainDb && a.recordsets().taniConstants.isOpen());
  a.state().mainDb->exec("DELETE FROM sabit7");
  a.state().mainDb->exec("UPDATE cevap7 SET TurCevA = 'EEEEE'");
  a.state().dbsDb->exec("DELETE FROM Cevap");

  files.next = {drive.path()};
  a.run("RestoreDatabasesFromBackup");
  ASSERT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_EQ(statusOf(a), "Yedekten geri yükleme tamamlandı.");
  // The state and the window each give access to the databases; after the restore both must give
  // the same ones.
  EXPECT_EQ(a.state().mainDb, a.mainDatabase());
  EXPECT_EQ(a.state().dbsDb, a.dbsDatabase());
  MainRecordsets& rs = a.recordsets();
  const auto constants = rs.taniConstants.seek("S_NO", {"9"});
  ASSERT_TRUE(constants);
  EXPECT_EQ(constants->text("DER_ADI"), "Deneme 9");
  EXPECT_EQ(rs.taniAnswerKeys.seek("S_NO", {"9"})->text("TurCevA"), "ABCDA");
  EXPECT_EQ(rs.dbsAnswerKeys.seek("S_No", {"9"})->text("sozel_a"), "CCCCC");
  EXPECT_TRUE(rs.dbsSheets.isOpen() && rs.taniSheets.isOpen() && rs.dbsTempAnswerKeys.isOpen());

  // A modeless window (a constants window, say) makes every maintenance command refuse.
  QWidget constantsWindow;
  constantsWindow.setObjectName("TaniSabit");
  constantsWindow.show();
  files.next = {drive.path()};
  for (const char* command : {"RestoreDatabasesFromBackup", "CompactAndBackupDatabases",
                              "UpgradeTables"})
    a.run(command);
  EXPECT_EQ(messages.shown, QStringList(3, kDatabasesInUse));
  // The folder choice still waiting shows that no command got as far as taking a folder before it
  // refused.
  EXPECT_EQ(files.next.size(), 1);
}

TEST(Restore, ASourceThatIsNotWholeChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(MaintenanceFixture&)> spoil;
  };
  // Each case spoils only vemor.mdb and leaves a good dbs.mdb on the drive, so the check of
  // dbs.mdb below shows that one bad file stops the restore of both.
  const Case cases[] = {
      {"no vemor.mdb on the drive", [](MaintenanceFixture& fx) { QFile::remove(fx.onE("vemor.mdb")); }},
      {"not a database",
       [](MaintenanceFixture& fx) {
         QFile::remove(fx.onE("vemor.mdb"));
         QFile f(fx.onE("vemor.mdb"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // Has the size of a small database but not the header text with which an SQLite file
         // begins.
         f.write(QByteArray(8192, 'x'));
       }},
      {"cut short",
       [](MaintenanceFixture& fx) {
         // The header stays intact while the second half of the pages is missing, so the file
         // still starts like a database.
         QFile f(fx.onE("vemor.mdb"));
         ASSERT_TRUE(f.resize(f.size() / 2));
       }},
      {"another program's database",
       [](MaintenanceFixture& fx) {
         // Removed first because QFile::copy does not overwrite an existing file.
         QFile::remove(fx.onE("vemor.mdb"));
         QFile::copy(fx.program("veli.mdb"), fx.onE("vemor.mdb"));
       }},
  };
  for (const Case& c : cases) {
    MaintenanceFixture fx;
    backUpThenChange(fx);
    c.spoil(fx);
    const DatabaseDump vemor = dumpDatabase(fx.program("vemor.mdb"));
    const DatabaseDump dbs = dumpDatabase(fx.program("dbs.mdb"));
    fx.messages.inputs = {"E"};
    RestoreDatabasesFromBackup(fx.state, fx.host);
    EXPECT_EQ(fx.messages.shown, QStringList{kRestoreFailure}) << c.name;
    EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")), vemor) << c.name;
    EXPECT_EQ(dumpDatabase(fx.program("dbs.mdb")), dbs) << c.name;
  }
}

TEST(Restore, ADriveWithoutDbsRestoresVemorOnly) {
  MaintenanceFixture fx;
  // Taken before the backup is made: compaction moves pages but keeps schema and rows, so this
  // dump also describes the copy on the drive.
  const DatabaseDump backedUp = dumpDatabase(fx.program("vemor.mdb"));
  backUpThenChange(fx);
  QFile::remove(fx.onE("dbs.mdb"));
  const DatabaseDump dbs = dumpDatabase(fx.program("dbs.mdb"));
  fx.messages.inputs = {"E"};
  RestoreDatabasesFromBackup(fx.state, fx.host);
  // The failure message comes up even though vemor.mdb has been restored, because dbs.mdb was not.
  EXPECT_EQ(fx.messages.shown, QStringList{kRestoreFailure});
  EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")), backedUp);
  EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")).integrity, "ok");
  EXPECT_EQ(dumpDatabase(fx.program("dbs.mdb")), dbs);
}

TEST(Restore, CancelAndTheProgramFolderRestoreNothing) {
  for (const QStringList& answer : {QStringList{}, QStringList{"P"}}) {
    MaintenanceFixture fx;
    // Replaces the fixture's mapping so that every letter leads to the program folder; the answer
    // "P" then names the very folder the restore would write to. An empty list of answers is the
    // cancelled prompt.
    fx.host.driveRoot = [&](QChar) { return fx.folder.path(); };
    const DatabaseDump vemor = dumpDatabase(fx.program("vemor.mdb"));
    fx.messages.inputs = answer;
    RestoreDatabasesFromBackup(fx.state, fx.host);
    EXPECT_EQ(fx.messages.prompts,
              QStringList{"Yedeği geri yüklemek için lütfen sürücü harfi giriniz"});
    EXPECT_EQ(fx.messages.shown,
              answer.isEmpty() ? QStringList{}
                               : QStringList{"Yedek, programın kendi klasöründen geri yüklenemez."});
    EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")), vemor);
  }
}

// What cut-off copies leave: a half copy, or a whole one, beside the backup or in its place,
// and garbage under the names of their companions and of the previous states' copies.
TEST(Restore, CutOffCopiesInEitherFolderAreRemovedAndNeverTakenForABackup) {
  for (const bool backupThere : {true, false}) {
    SCOPED_TRACE(backupThere ? "beside the backup" : "in place of the backup");
    MaintenanceFixture fx;
    backUpThenChange(fx);
    const DatabaseDump backedUp = dumpDatabase(fx.onE("vemor.mdb"));
    const DatabaseDump live = dumpDatabase(fx.program("vemor.mdb"));
    const QByteArray copy = MaintenanceFixture::bytes(fx.onE("vemor.mdb"));
    if (backupThere) {
      MaintenanceFixture::leave(fx.onE("vemor.mdb.tmp"), copy.left(copy.size() / 2));
    } else {
      QFile::remove(fx.onE("vemor.mdb"));
      // A whole copy under the .tmp name is a readable database, yet the restore must still report
      // failure: only the final name marks a finished backup.
      MaintenanceFixture::leave(fx.onE("vemor.mdb.tmp"), copy);
    }
    const QStringList left = {fx.onE("vemor.mdb.tmp"), fx.onE("dbs.mdb.tmp"),
                              fx.onE("dbs.mdb.tmp-journal"), fx.program("ossyedek.mdb.tmp"),
                              fx.program("dbsyedek.mdb.tmp-wal")};
    // Skips the first entry, which already holds the half or whole copy planted above.
    for (const QString& f : left.mid(1)) MaintenanceFixture::leave(f, QByteArray(3000, '\xA5'));

    fx.messages.inputs = {"E"};
    RestoreDatabasesFromBackup(fx.state, fx.host);
    EXPECT_EQ(fx.messages.shown, backupThere ? QStringList{} : QStringList{kRestoreFailure});
    EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")), backupThere ? backedUp : live);
    EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")).integrity, "ok");
    // The leftovers must go in both cases, also when the restore itself reports failure.
    for (const QString& f : left) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
  }
}
