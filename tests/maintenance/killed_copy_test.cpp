// Copies killed midway or failing as on a full disk, in a child process: this same test program
// run again with MaintenanceChild.DISABLED_Run and the scenario in its environment.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "maintenance/maintenance_commands.h"
#include "maintenance_fixture.h"

using namespace vemor;
using vemor::test::DatabaseDump;
using vemor::test::dumpDatabase;
using vemor::test::MaintenanceFixture;

namespace {

const char* const kScenario = "VEMOR_MAINT_CHILD";
const char* const kFolder = "VEMOR_MAINT_FOLDER";
const char* const kDrive = "VEMOR_MAINT_DRIVE";
// 262144 bytes. It has to lie below the size of a copy of the enlarged vemor.mdb, so that copying
// it fails, and above that of dbs.mdb, which the full disk case expects to be compacted.
const qint64 kFileLimit = 256 * 1024;

// A database large enough to take many backup steps.
void enlarge(const QString& path) { MaintenanceFixture::fill(path, 24000); }

struct Child {
  QProcess process;
  QString marker;

  // Starts the process at once, so the folders must be ready before. The marker must not exist
  // yet, or killWhenHeld would take an old one for this child's.
  Child(const QString& scenario, const MaintenanceFixture& fx) {
    marker = fx.program("held");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kScenario, scenario);
    env.insert(kFolder, fx.folder.path());
    env.insert(kDrive, fx.driveE.path());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests", "--gtest_filter=MaintenanceChild.DISABLED_Run"});
  }
  // Waits until the child holds its copy midway, then kills it.
  bool killWhenHeld() {
    // Polls up to 600 times, 50 ms apart, about 30 seconds. The loop also ends when the time is
    // up, so the marker is looked for once more before the kill.
    for (int i = 0; i < 600 && !QFile::exists(marker); ++i) {
      if (process.state() == QProcess::NotRunning) return false;
      QThread::msleep(50);
    }
    if (!QFile::exists(marker)) return false;
    // On Unix this sends SIGKILL, so the child runs no destructor or cleanup and its files stay as
    // they were at that moment.
    process.kill();
    return process.waitForFinished(10000);
  }
  QString finish() {
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAll());
  }
};

// What the old copies and the two databases hold before a child runs.
struct Snapshot {
  QHash<QString, QByteArray> copies;
  DatabaseDump vemor, dbs;

  explicit Snapshot(const MaintenanceFixture& fx) {
    for (const QString& f : {fx.program("ossyedek.mdb"), fx.program("dbsyedek.mdb"),
                             fx.onE("vemor.mdb"), fx.onE("dbs.mdb")})
      copies[f] = MaintenanceFixture::bytes(f);
    vemor = dumpDatabase(fx.program("vemor.mdb"));
    dbs = dumpDatabase(fx.program("dbs.mdb"));
  }
  void expectUnchanged(const MaintenanceFixture& fx, const char* what) const {
    for (auto it = copies.begin(); it != copies.end(); ++it)
      EXPECT_TRUE(MaintenanceFixture::bytes(it.key()) == it.value()) << what << ' ' << it.key().toStdString();
    for (const auto& [file, before] : {std::pair{"vemor.mdb", vemor}, {"dbs.mdb", dbs}}) {
      const DatabaseDump now = dumpDatabase(fx.program(file));
      // Equality of two dumps ignores their integrity text, so damage that leaves the rows
      // readable needs this separate check.
      EXPECT_EQ(now.integrity, "ok") << what << ' ' << file;
      EXPECT_TRUE(now == before) << what << ' ' << file;
    }
  }
};

// A first complete run: the program folder and the drive hold old copies.
void completeRun(MaintenanceFixture& fx) {
  fx.messages.inputs = {"E"};
  CompactAndBackupDatabases(fx.state, fx.host);
  ASSERT_TRUE(fx.messages.shown.isEmpty()) << fx.messages.last().toStdString();
}

}  // namespace

// The child: one scenario, the messages it gets on its output.
TEST(MaintenanceChild, DISABLED_Run) {
  const QByteArray scenario = qgetenv(kScenario);
  ASSERT_FALSE(scenario.isEmpty());
  ScriptedMessages messages;
  AppState state;
  state.programFolder = QString::fromLocal8Bit(qgetenv(kFolder));
  state.messages = &messages;
  MaintenanceHost host;
  const QString drive = QString::fromLocal8Bit(qgetenv(kDrive));
  host.driveRoot = [drive](QChar) { return drive; };
  host.copy.pagesPerStep = 8;
  messages.inputs = {"E"};
  // The end of the scenario's name picks the fault and its start picks the command: "backup-held"
  // stops while the drive's vemor.mdb is being copied, "restore-limit" runs the restore under the
  // file size limit.
  if (scenario.endsWith("-limit")) {
    // Writes beyond the limit fail as on a full disk instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process and, with the hard limit lowered too, cannot be raised
    // again without privilege; set in the test process itself, it would stay in force for the
    // tests that follow.
    const rlimit limit{static_cast<rlim_t>(kFileLimit), static_cast<rlim_t>(kFileLimit)};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  } else {
    const QString live = QDir(state.programFolder).filePath("vemor.mdb");
    const QString previous = QDir(state.programFolder).filePath("ossyedek.mdb");
    const QString backup = QDir(drive).filePath("vemor.mdb");
    const bool toDrive = scenario.startsWith("backup");
    // Captured by value because these locals end with the block, before the command below makes
    // the calls.
    host.copy.afterStep = [=](const QString& target, int remaining, int total) {
      // With 1000 pages in total, 499 remaining counts as midway, 500 does not, and 0 is a
      // finished copy.
      const bool midway = remaining > 0 && remaining < total / 2;
      // SQLite may still hold the first pages in memory; waiting until the .tmp file has bytes
      // makes sure that the kill leaves a cut-off file behind. For the live database this check is
      // skipped.
      const bool written = target == live || QFileInfo(target + ".tmp").size() > 0;
      const bool watched = toDrive ? target == backup : target == previous || target == live;
      if (midway && written && watched) {
        // The empty file is the parent's sign to kill. It is closed before the wait begins, and
        // the wait is a loop because pause() returns after a handled signal.
        QFile(QDir(state.programFolder).filePath("held")).open(QIODevice::WriteOnly);
        for (;;) pause();  // until killed
      }
    };
  }
  if (scenario.startsWith("compact") || scenario.startsWith("backup"))
    CompactAndBackupDatabases(state, host);
  else RestoreDatabasesFromBackup(state, host);
  for (const QString& m : messages.shown) std::printf("MESSAGE %s\n", m.toUtf8().constData());
}

TEST(KilledCopy, ACompactionKilledMidCopyLeavesEverythingAndTheNextRunSucceeds) {
  MaintenanceFixture fx;
  completeRun(fx);
  enlarge(fx.program("vemor.mdb"));
  const Snapshot before(fx);
  Child child("compact-held", fx);
  ASSERT_TRUE(child.killWhenHeld()) << child.finish().toStdString();
  before.expectUnchanged(fx, "killed");

  // With no scripted answer the drive prompt counts as cancelled, so this run is about the copies
  // in the program folder alone.
  fx.messages.inputs = {};
  CompactAndBackupDatabases(fx.state, fx.host);
  EXPECT_TRUE(fx.messages.shown.isEmpty()) << fx.messages.last().toStdString();
  EXPECT_TRUE(dumpDatabase(fx.program("ossyedek.mdb")) == before.vemor);
  EXPECT_FALSE(QFile::exists(fx.program("ossyedek.mdb.tmp")));
}

TEST(KilledCopy, ABackupKilledMidCopyLeavesTheOldBackupAndTheNextRestoreClearsWhatItLeft) {
  MaintenanceFixture fx;
  completeRun(fx);
  // Read before the growth, so that both the killed copy and the later restore are measured
  // against the old backup's content.
  const DatabaseDump backedUp = dumpDatabase(fx.onE("vemor.mdb"));
  enlarge(fx.program("vemor.mdb"));
  Child child("backup-held", fx);
  ASSERT_TRUE(child.killWhenHeld()) << child.finish().toStdString();
  ASSERT_GT(QFileInfo(fx.onE("vemor.mdb.tmp")).size(), 0);  // the cut-off copy
  EXPECT_TRUE(dumpDatabase(fx.onE("vemor.mdb")) == backedUp);

  fx.messages.inputs = {"E"};
  RestoreDatabasesFromBackup(fx.state, fx.host);
  EXPECT_TRUE(fx.messages.shown.isEmpty()) << fx.messages.last().toStdString();
  EXPECT_TRUE(dumpDatabase(fx.program("vemor.mdb")) == backedUp);
  EXPECT_FALSE(QFile::exists(fx.onE("vemor.mdb.tmp")));
}

TEST(KilledCopy, ACompactionAndBackupOnAFullDiskLeaveEverythingAndTheNextRunSucceeds) {
  MaintenanceFixture fx;
  completeRun(fx);
  enlarge(fx.program("vemor.mdb"));
  const Snapshot before(fx);
  Child child("compact-limit", fx);
  const QString out = child.finish();
  // Exit code 0 means that the child met the failing writes, reported them as messages and
  // returned, with none of its own assertions failing.
  EXPECT_EQ(child.process.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("MESSAGE vemor.mdb düzenlenemedi: ")) << out.toStdString();
  EXPECT_TRUE(out.contains("Dosya düzenlendi ancak yedek alınamadı")) << out.toStdString();
  // dbs.mdb is small enough to be compacted under the limit; its rows stay all the same.
  Snapshot after = before;
  after.copies.remove(fx.program("dbsyedek.mdb"));
  after.expectUnchanged(fx, "full disk");

  completeRun(fx);
  EXPECT_TRUE(dumpDatabase(fx.program("ossyedek.mdb")) == before.vemor);
  EXPECT_TRUE(dumpDatabase(fx.onE("vemor.mdb")) == before.vemor);
}

TEST(KilledCopy, ARestoreKilledOrFailingLeavesTheLiveDatabaseWhole) {
  MaintenanceFixture fx;
  // Enlarged before the backup is made, since it is the copy on the drive that must be large
  // enough for the restore to be held midway.
  enlarge(fx.program("vemor.mdb"));
  completeRun(fx);
  const DatabaseDump backedUp = dumpDatabase(fx.program("vemor.mdb"));
  MaintenanceFixture::fill(fx.program("vemor.mdb"), 0);  // the live one moves on
  auto db = Database::open(fx.program("vemor.mdb"));
  db->exec("DELETE FROM OgrenciDB");
  db.reset();
  const DatabaseDump live = dumpDatabase(fx.program("vemor.mdb"));
  ASSERT_FALSE(live == backedUp);

  {
    Child child("restore-held", fx);
    ASSERT_TRUE(child.killWhenHeld()) << child.finish().toStdString();
    const DatabaseDump now = dumpDatabase(fx.program("vemor.mdb"));
    EXPECT_EQ(now.integrity, "ok");
    // The kill may fall on either side of the point where the restore takes effect, so both states
    // pass, but a mixture of the two does not.
    EXPECT_TRUE(now == live || now == backedUp);
  }
  {
    QFile::remove(fx.program("held"));
    Child child("restore-limit", fx);
    const QString out = child.finish();
    EXPECT_TRUE(out.contains("Yedek geri yüklenemedi")) << out.toStdString();
    const DatabaseDump now = dumpDatabase(fx.program("vemor.mdb"));
    EXPECT_EQ(now.integrity, "ok");
    EXPECT_TRUE(now == live);
  }
  fx.messages.inputs = {"E"};
  RestoreDatabasesFromBackup(fx.state, fx.host);
  EXPECT_TRUE(fx.messages.shown.isEmpty()) << fx.messages.last().toStdString();
  EXPECT_TRUE(dumpDatabase(fx.program("vemor.mdb")) == backedUp);
}
