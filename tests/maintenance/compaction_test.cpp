/*
 * Checks CompactAndBackupDatabases, and where they share rules RestoreDatabasesFromBackup, on real
 * database files in temporary folders. A successful run keeps each database's previous state in
 * ossyedek.mdb or dbsyedek.mdb, compacts the live file and then copies both databases to the place
 * the user names. The fixture queues the user's answers and records messages and prompts, so an
 * answer has to be queued before the command that reads it. Contents are compared as dumps taken
 * before and after a run, free pages show whether a file was compacted, and blocked paths or
 * leftover files stand for failures.
 */
#include <gtest/gtest.h>

#include "maintenance/maintenance_commands.h"
#include "maintenance_fixture.h"

using namespace vemor;
using vemor::test::dumpDatabase;
using vemor::test::MaintenanceFixture;

namespace {

// A main window that only records what the commands make of it.
struct FakeMainWindow : MainWindowLink {
  QStringList calls;
  QString status;
  void disableMainFrames() override { calls << "disable"; }
  void enableMainFrames() override { calls << "enable"; }
  // Keeps the last text only, so a check made after the command sees the closing status.
  void setStatusText(const QString& text) override { status = text; }
};

// What a failed copy to a drive letter reports. Its last sentence separates the two steps: the
// compaction worked, the backup did not.
const QString kDriveFailure =
    "Bir hata oluştu. Muhtemel sebepler:\r1 - Sürücü hazır değil ya da dolu olabilir\r"
    "2 - Girmiş olduğunuz sürücü harfi yanlış olabilir\rDosya düzenlendi ancak yedek alınamadı";

// Reads the names in the order of the Soyadi index, so an index rebuilt with another collation
// shows up as a wrong order. The connection closes on return, which matters because an open one
// makes the commands refuse to run.
QStringList surnames(const QString& path) {
  auto db = Database::open(path);
  QStringList out;
  for (const Row& r : Table(*db, "OgrenciDB").rows("Soyadi")) out << r.text("E_Soyadi");
  return out;
}

}  // namespace

TEST(Compaction, KeepsThePreviousStateCompactsAndBacksUpToTheDrive) {
  MaintenanceFixture fx;
  FakeMainWindow window;
  fx.state.mainWindow = &window;
  int released = 0, reattached = 0;
  // Counts that the program gives up its own connections once and takes them back once.
  fx.host.release = [&] { ++released; };
  fx.host.reattach = [&] { return ++reattached > 0; };
  fx.folder.write("osskemo.mdb", "left by an older run");
  // There must be free pages to begin with, or the zero expected after the run would prove
  // nothing.
  ASSERT_GT(MaintenanceFixture::pragma(fx.program("vemor.mdb"), "freelist_count"), 0);
  const auto vemorBefore = dumpDatabase(fx.program("vemor.mdb"));
  const auto dbsBefore = dumpDatabase(fx.program("dbs.mdb"));
  fx.messages.inputs = {"E:\\klasör"};  // the first character is the letter

  CompactAndBackupDatabases(fx.state, fx.host);

  // An empty list of messages means that no step failed.
  EXPECT_EQ(fx.messages.shown, QStringList{});
  EXPECT_EQ(fx.messages.prompts, QStringList{"Yedek almak için lütfen sürücü harfi giriniz"});
  EXPECT_EQ(window.status, "Dosya Düzenleme işlemi tamamlandı.");
  // The main window is locked before it is unlocked again, and each happens once.
  EXPECT_EQ(window.calls, (QStringList{"disable", "enable"}));
  EXPECT_EQ(released, 1);
  EXPECT_EQ(reattached, 1);
  EXPECT_FALSE(fx.folder.exists("osskemo.mdb"));
  EXPECT_EQ(MaintenanceFixture::pragma(fx.program("vemor.mdb"), "freelist_count"), 0);
  // For both databases three files must match the state before the run: the compacted live file,
  // the previous copy beside it and the copy on the drive.
  for (const auto& [live, previous, before] :
       {std::tuple{"vemor.mdb", "ossyedek.mdb", vemorBefore},
        std::tuple{"dbs.mdb", "dbsyedek.mdb", dbsBefore}}) {
    const auto now = dumpDatabase(fx.program(live));
    EXPECT_EQ(now, before) << live;
    EXPECT_EQ(now.integrity, "ok");
    EXPECT_EQ(dumpDatabase(fx.program(previous)), before) << previous;
    EXPECT_EQ(dumpDatabase(fx.onE(live)), before) << live;
    // Each copy is one file of its own, in no WAL mode.
    EXPECT_FALSE(QFile::exists(fx.onE(live) + "-wal"));
    // Byte 18 of an SQLite header is the write version: 1 stands for a rollback journal, 2 for
    // WAL.
    EXPECT_EQ(MaintenanceFixture::bytes(fx.onE(live)).at(18), 1);
  }
  // The rebuilt indexes still sort the Turkish way.
  EXPECT_EQ(surnames(fx.program("vemor.mdb")),
            (QStringList{"c", "ç", "d", "ı", "i", "s", "ş", "t"}));

  // A second run keeps the state before it, not the first run's, and replaces the drive's
  // copies.
  MaintenanceFixture::fill(fx.program("vemor.mdb"), 40);
  const auto secondBefore = dumpDatabase(fx.program("vemor.mdb"));
  // Makes sure the added rows changed the contents; otherwise the checks below could not tell the
  // second state from the first.
  ASSERT_FALSE(secondBefore == vemorBefore);
  fx.messages.inputs = {"E"};
  CompactAndBackupDatabases(fx.state, fx.host);
  EXPECT_EQ(fx.messages.shown, QStringList{});
  EXPECT_EQ(dumpDatabase(fx.program("ossyedek.mdb")), secondBefore);
  EXPECT_EQ(dumpDatabase(fx.onE("vemor.mdb")), secondBefore);
  EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")), secondBefore);
  // No temporary file of the copy may stay behind once the copy is complete.
  EXPECT_FALSE(QFile::exists(fx.program("ossyedek.mdb.tmp")));
}

TEST(Compaction, DriveFailuresAndAnswersThatNameNoDrive) {
  struct Case {
    const char* name;
    QStringList inputs;
    QStringList shown;
    bool copiesOnE;
  };
  // Cancelling and an empty answer both mean no backup and bring no message. In " E" the first
  // character is the blank, which is taken as the letter without trimming, so it fails like an
  // unknown drive.
  const Case cases[] = {
      {"cancel", {}, {}, false},
      {"empty answer", {""}, {}, false},
      {"a letter without a root", {"Z"}, {kDriveFailure}, false},
      {"a leading blank", {" E"}, {kDriveFailure}, false},
      {"the program folder", {"P"},
       {"Yedek, programın kendi klasörüne alınamaz. Lütfen başka bir sürücü harfi giriniz."},
       false},
  };
  for (const Case& c : cases) {
    MaintenanceFixture fx;
    FakeMainWindow window;
    fx.state.mainWindow = &window;
    // Copied before the replacement, since the new lambda passes the other letters on to it.
    // Calling fx.host.driveRoot from inside would make the lambda call itself without end.
    auto root = fx.host.driveRoot;
    fx.host.driveRoot = [&](QChar l) { return l == u'P' ? fx.folder.path() : root(l); };
    const auto before = dumpDatabase(fx.program("vemor.mdb"));
    fx.messages.inputs = c.inputs;
    CompactAndBackupDatabases(fx.state, fx.host);
    EXPECT_EQ(fx.messages.shown, c.shown) << c.name;
    // The closing status speaks of the compaction, which succeeded in all these cases, so it stays
    // the same when the backup fails or is skipped.
    EXPECT_EQ(window.status, "Dosya Düzenleme işlemi tamamlandı.") << c.name;
    EXPECT_EQ(QDir(fx.driveE.path()).entryList(QDir::Files), QStringList{}) << c.name;
    EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")), before) << c.name;
    // The previous copy lies in the program folder and does not depend on the answer about the
    // drive.
    EXPECT_EQ(dumpDatabase(fx.program("ossyedek.mdb")), before) << c.name;
  }
}

TEST(Compaction, AFailedDbsCopyKeepsTheDrivesOldCopyAndTheNewVemor) {
  MaintenanceFixture fx;
  // A folder where dbs.mdb's copy has to go cannot take a file.
  QDir(fx.driveE.path()).mkpath("dbs.mdb/dolu");
  fx.messages.inputs = {"E"};
  CompactAndBackupDatabases(fx.state, fx.host);
  EXPECT_EQ(fx.messages.shown, QStringList{kDriveFailure});
  // vemor.mdb is copied first, and its finished copy is not taken back when dbs.mdb fails.
  EXPECT_EQ(dumpDatabase(fx.onE("vemor.mdb")), dumpDatabase(fx.program("vemor.mdb")));
  EXPECT_TRUE(QFileInfo(fx.onE("dbs.mdb")).isDir());
  // The failed attempt also has to clear away its temporary file.
  EXPECT_FALSE(QFile::exists(fx.onE("dbs.mdb.tmp")));
}

TEST(Compaction, ABackupWhoseFirstCopyFailsStillClearsWhatCutOffCopiesLeft) {
  MaintenanceFixture fx;
  // A folder with another folder inside stands where the first copy has to go. It cannot be
  // replaced like a file, nor removed like an empty folder.
  QDir(fx.driveE.path()).mkpath("vemor.mdb/dolu");
  // Leftovers of both databases, on the drive and in the program folder, as temporary files and as
  // their journals. dbs.mdb.tmp has to go although the backup already fails at vemor.mdb.
  const QStringList left = {fx.onE("dbs.mdb.tmp"), fx.onE("vemor.mdb.tmp-journal"),
                            fx.program("ossyedek.mdb.tmp-journal"), fx.program("dbsyedek.mdb.tmp")};
  for (const QString& f : left) MaintenanceFixture::leave(f, QByteArray(3000, '\xA5'));
  fx.messages.inputs = {"E"};
  CompactAndBackupDatabases(fx.state, fx.host);
  EXPECT_EQ(fx.messages.shown, QStringList{kDriveFailure});
  for (const QString& f : left) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

TEST(Compaction, APreviousCopyThatCannotBeWrittenLeavesThatDatabaseUncompacted) {
  MaintenanceFixture fx;
  FakeMainWindow window;
  fx.state.mainWindow = &window;
  // Blocks the previous copy of vemor.mdb, without which the database must not be compacted.
  QDir(fx.folder.path()).mkpath("ossyedek.mdb/dolu");
  const QByteArray vemor = MaintenanceFixture::bytes(fx.program("vemor.mdb"));
  const int freePages = MaintenanceFixture::pragma(fx.program("vemor.mdb"), "freelist_count");
  CompactAndBackupDatabases(fx.state, fx.host);
  ASSERT_EQ(fx.messages.shown.size(), 1);
  // Only the start is compared, because the reason of the failure follows it.
  EXPECT_TRUE(fx.messages.shown[0].startsWith("vemor.mdb düzenlenemedi: "));
  EXPECT_EQ(window.status, "Dosya Düzenleme işlemi tamamlanamadı.");
  // An unchanged number of free pages shows that vemor.mdb was not rebuilt.
  EXPECT_EQ(MaintenanceFixture::pragma(fx.program("vemor.mdb"), "freelist_count"), freePages);
  EXPECT_EQ(dumpDatabase(fx.program("vemor.mdb")).integrity, "ok");
  EXPECT_TRUE(QFile::exists(fx.program("dbsyedek.mdb")));  // dbs.mdb went on
}

TEST(Compaction, BothCommandsRefuseWhileAnotherWindowOrConnectionHoldsADatabase) {
  // Pass 0 reports another open window, pass 1 holds a real connection to dbs.mdb. Either one
  // alone must be enough for a refusal.
  for (int kind = 0; kind < 2; ++kind) {
    MaintenanceFixture fx;
    FakeMainWindow window;
    fx.state.mainWindow = &window;
    bool released = false;
    fx.host.release = [&] { released = true; };
    // Declared outside the if so that the connection stays open while both commands run.
    std::unique_ptr<Database> other;
    if (kind == 0) fx.host.otherWindowOpen = [] { return true; };
    else other = Database::open(fx.program("dbs.mdb"));  // as the e-mail window holds one
    const QByteArray before = MaintenanceFixture::bytes(fx.program("vemor.mdb"));
    fx.messages.inputs = {"E"};
    CompactAndBackupDatabases(fx.state, fx.host);
    RestoreDatabasesFromBackup(fx.state, fx.host);
    // One message from the backup and one from the restore.
    EXPECT_EQ(fx.messages.shown, QStringList(2, kDatabasesInUse)) << kind;
    // The refusal comes before anything is touched: the program keeps its connections, the main
    // window is not locked and no previous copy is made.
    EXPECT_FALSE(released);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_FALSE(fx.folder.exists("ossyedek.mdb"));
    EXPECT_EQ(MaintenanceFixture::bytes(fx.program("vemor.mdb")), before);
  }
}

TEST(Compaction, WithoutDriveLettersTheDriveIsAFolderChoice) {
  MaintenanceFixture fx;
  // An empty function means a platform without drive letters, where the command asks for a folder
  // through the file dialog instead of a text prompt.
  fx.host.driveRoot = {};
  fx.files.next = {fx.driveF.path()};
  CompactAndBackupDatabases(fx.state, fx.host);
  ASSERT_EQ(fx.files.calls.size(), 1);
  EXPECT_EQ(fx.files.calls[0].title, "Yedek almak için lütfen yedek klasörünü seçiniz");
  EXPECT_TRUE(fx.messages.prompts.isEmpty());
  EXPECT_EQ(dumpDatabase(QDir(fx.driveF.path()).filePath("dbs.mdb")),
            dumpDatabase(fx.program("dbs.mdb")));
}

// Both commands ask for the place and name it when a copy fails or the program's own folder
// was given: a drive letter where there are letters, a folder where there are none.
TEST(Compaction, TheCommandsSpeakOfADriveLetterOrOfAFolderAsThePlatformHasThem) {
  struct Case {
    bool letters;
    bool restore;
    const char* prompt;
    const char* notReady;    // the reasons of a failed copy
    const char* wrongPlace;
    const char* ownFolder;   // the answer to the program's own folder
  };
  // Letters or folders combined with backup or restore give four sets of wording. The reasons for
  // a failed copy depend on the first, the refusal of the program's own folder on both.
  const Case cases[] = {
      {true, false, "Yedek almak için lütfen sürücü harfi giriniz",
       "1 - Sürücü hazır değil ya da dolu olabilir", "2 - Girmiş olduğunuz sürücü harfi yanlış olabilir",
       "Yedek, programın kendi klasörüne alınamaz. Lütfen başka bir sürücü harfi giriniz."},
      {true, true, "Yedeği geri yüklemek için lütfen sürücü harfi giriniz",
       "1 - Sürücü hazır değil ya da dolu olabilir", "2 - Girmiş olduğunuz sürücü harfi yanlış olabilir",
       "Yedek, programın kendi klasöründen geri yüklenemez."},
      {false, false, "Yedek almak için lütfen yedek klasörünü seçiniz",
       "1 - Klasöre erişilemiyor ya da disk dolu olabilir", "2 - Seçmiş olduğunuz klasör yanlış olabilir",
       "Yedek, programın kendi klasörüne alınamaz. Lütfen başka bir klasör seçiniz."},
      {false, true, "Yedeği geri yüklemek için lütfen yedek klasörünü seçiniz",
       "1 - Klasöre erişilemiyor ya da disk dolu olabilir", "2 - Seçmiş olduğunuz klasör yanlış olabilir",
       "Yedek, programın kendi klasöründen geri yüklenemez."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters ? "letters " : "folders ") + (c.restore ? "restore" : "backup"));
    MaintenanceFixture fx;
    // A path that is not created, so using it has to fail.
    const QString missing = QDir(fx.driveE.path()).filePath("yok");
    if (c.letters) {
      fx.host.driveRoot = [&](QChar l) { return l == u'P' ? fx.folder.path() : missing; };
      // Two answers for two runs: Z leads to the missing path and brings the failure text, P leads
      // to the program folder and is refused.
      fx.messages.inputs = {"Z", "P"};
    } else {
      fx.host.driveRoot = {};
      fx.files.next = {missing, fx.folder.path()};
    }
    QStringList asked;
    for (int run = 0; run < 2; ++run) {
      if (c.restore) RestoreDatabasesFromBackup(fx.state, fx.host);
      else CompactAndBackupDatabases(fx.state, fx.host);
    }
    // Collects the dialog titles and the text prompts in one list, so the same check serves both
    // platforms and also fails if a command asks twice.
    for (const auto& call : fx.files.calls) asked << call.title;
    asked << fx.messages.prompts;
    EXPECT_EQ(asked, QStringList(2, QString::fromUtf8(c.prompt)));
    // The backup's closing sentence says that the compaction was done all the same; the restore
    // has no such part to report.
    const QString closing = c.restore ? "Yedek geri yüklenemedi" : "Dosya düzenlendi ancak yedek alınamadı";
    // The first message comes from the run with the missing place, the second from the run with
    // the program's own folder.
    EXPECT_EQ(fx.messages.shown,
              (QStringList{"Bir hata oluştu. Muhtemel sebepler:\r" + QString::fromUtf8(c.notReady) + "\r" +
                               QString::fromUtf8(c.wrongPlace) + "\r" + closing,
                           QString::fromUtf8(c.ownFolder)}));
  }
}
