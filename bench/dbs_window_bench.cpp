// A DBS evaluation of VEMOR_BENCH_SHEETS sheets (100,000 by default) as a user runs it: the main
// window started offscreen on a fresh program folder, the exam of dbs_exam.h made in its dbs.mdb,
// "Değerlendirme" run from the menu's command, the layout dialog given its preset plan and
// "&Devam". VEMOR_BENCH_ROUNDS evaluations (1 unless set), the later ones re-evaluations. Each
// prints its time and the process's peak memory so far; the whole run's peak is what
// /usr/bin/time -v reports.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "dbs_exam.h"
#include "exams/ExamNumberPanel.h"
#include "ui/QtStartup.h"

using namespace vemor;

namespace {

// A line of /proc/self/status in MB: "VmHWM" the peak resident memory so far, "VmRSS" now.
double statusMb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = QByteArray(field) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(head))
      return line.mid(head.size()).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}
double peakMb() { return statusMb("VmHWM"); }

QAbstractButton* button(QWidget* w, const char* name) {
  return w->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prepareQtApplication(QCoreApplication::applicationDirPath());

  QTemporaryDir dir;
  if (!createShippedDatabases(dir.path())) return 1;
  const QString dataFile = QDir(dir.path()).filePath(QStringLiteral("sinav.dat"));
  {
    auto db = Database::open(QDir(dir.path()).filePath(QString::fromUtf16(kDbsDb)));
    if (!db || !bench::makeDbsExam(*db, bench::ExamFolder::kExam, dataFile)) return 1;
  }
  std::printf("made: peak %.0f MB, now %.0f MB\n", peakMb(), statusMb("VmRSS"));

  ScriptedMessages messages;
  ScriptedFileChooser files;
  Ana ana(dir.path(), messages, files);
  if (!ana.load()) return 1;
  ana.show();
  ana.activate();
  ana.examNumberPanel()->Cancel();
  AppState& state = ana.state();
  state.settings.studentNoWidth = bench::kDbsNumberWidth;
  ana.SelectExamType(ExamType::Dbs);
  state.setExamNo(ExamType::Dbs, bench::ExamFolder::kExam);
  std::printf("window started: peak %.0f MB, now %.0f MB\n", peakMb(), statusMb("VmRSS"));

  // The layout dialog, once it shows: its preset plan, then "&Devam".
  QTimer dialogUser;
  QObject::connect(&dialogUser, &QTimer::timeout, [] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || m->objectName() != QLatin1String("transferD")) return;
    button(m, "Command5")->click();
    button(m, "Command2")->click();
  });
  dialogUser.start(10);

  const int rounds = bench::envInt("VEMOR_BENCH_ROUNDS", 1);
  for (int r = 0; r < rounds; ++r) {
    files.next = {dataFile};
    messages.clear();
    const auto t0 = std::chrono::steady_clock::now();
    ana.run(QStringLiteral("RunEvaluation"));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const int stored = Table(*state.dbsDb, QStringLiteral("oss") + bench::ExamFolder::kExam).count();
    std::printf("WINDOW dbs round %d: %.0f ms, %d rows, peak %.0f MB\n", r + 1, ms, stored, peakMb());
    for (const QString& m : messages.shown) std::printf("  message: %s\n", qPrintable(m.left(80)));
    if (stored != bench::sheetCount()) return 1;
  }
  std::fflush(stdout);
  return 0;
}
