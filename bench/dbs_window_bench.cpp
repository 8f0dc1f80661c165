// An exam evaluation of VEMOR_BENCH_SHEETS sheets (100,000 by default) as a user runs it: the
// main window started offscreen on a fresh program folder holding the exam, "Değerlendirme" run
// from the menu's command, the layout dialog given its preset plan and "&Devam", the linked
// exams' picker given their numbers. VEMOR_BENCH_EXAM picks the exam: dbs (dbs_exam.h, unless
// set), fen (fen_exam.h), lys1 (lys_exam.h), oss (oss_exam.h), ygs (ygs_exam.h) or tani6 (tani_exam.h, six lessons). VEMOR_BENCH_ROUNDS evaluations (1 unless set), the
// later ones re-evaluations. Each prints its time, the peak memory since the exam was made and
// what the process holds after it (memory a re-evaluation cannot use again shows there);
// the whole run's peak, making included, is what /usr/bin/time -v reports.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "dbs_exam.h"
#include "fen_exam.h"
#include "lys_exam.h"
#include "oss_exam.h"
#include "tani_exam.h"
#include "ygs_exam.h"
#include "exams/ExamNumberPanel.h"
#include "maintenance/delivered_databases.h"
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

// The peak so far forgotten, so that the next one is the window's and its evaluation's.
void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// What differs between the exams: the folder with the exam in it, where the evaluation stores
// its rows, and the settings the user has made.
struct Setup {
  std::shared_ptr<void> exam;  // keeps the folder of the exams but dbs (and deletes it whole)
  QTemporaryDir own;           // the folder of dbs
  QString folder, dataFile, results;
  ExamType type = ExamType::Dbs;
  Database* AppState::*database = &AppState::dbsDb;
  int numberWidth = bench::kDbsNumberWidth;
  bool namesFromStudentTable = false;
  int taniLessons = 0;  // the lessons of a TANI exam
};

bool makeExam(const QByteArray& name, Setup& s) {
  const QString no = bench::ExamFolder::kExam;
  if (name == "dbs") {
    s.folder = s.own.path();
    if (!createDeliveredDatabases(s.folder)) return false;
    s.dataFile = QDir(s.folder).filePath(QStringLiteral("sinav.dat"));
    s.results = QStringLiteral("oss") + no;
    auto db = Database::open(QDir(s.folder).filePath(QString::fromUtf16(kDbsDb)));
    return db && bench::makeDbsExam(*db, no, s.dataFile);
  }
  std::shared_ptr<bench::ExamFolder> folder;
  if (name == "fen") {
    auto e = std::make_shared<bench::FenExam>();
    e->dbs.reset();
    s.type = ExamType::Sbs;
    s.results = QStringLiteral("fen") + no;
    s.numberWidth = 5;
    s.namesFromStudentTable = true;
    folder = std::move(e);
  } else if (name == "lys1") {
    auto e = std::make_shared<bench::Lys1Exam>();
    // The picker takes only exams whose constants are stored.
    for (const auto& [table, linked] : {std::pair{"sabit2", "5"}, std::pair{"sabit4", "7"}, std::pair{"sabit5", "3"}}) {
      Table t(*e->db, QString::fromLatin1(table));
      Row r = t.newRow();
      r.set("S_NO", QString::fromLatin1(linked));
      t.add(r);
    }
    s.type = ExamType::Lys1;
    s.results = QStringLiteral("lys1") + no;
    folder = std::move(e);
  } else if (name == "oss") {
    folder = std::make_shared<bench::OssExam>();
    s.type = ExamType::Oss;
    s.results = QStringLiteral("oss") + no;
  } else if (name == "ygs") {
    folder = std::make_shared<bench::YgsExam>();
    s.type = ExamType::Ygs;
    s.results = QStringLiteral("ygs") + no;
    s.numberWidth = 5;
  } else if (name == "tani6") {
    auto e = std::make_shared<bench::TaniExam>();
    s.database = &AppState::mainDb;
    s.folder = e->folder;
    s.dataFile = e->dataFile;
    s.type = ExamType::Tani;
    s.results = QStringLiteral("vem1");
    s.taniLessons = 6;
    s.exam = std::move(e);
    return true;
  } else {
    return false;
  }
  s.database = &AppState::mainDb;
  folder->db.reset();
  s.folder = folder->dir.path();
  s.dataFile = folder->dataFile;
  s.exam = std::move(folder);
  return true;
}

QAbstractButton* button(QWidget* w, const char* name) {
  return w->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prepareQtApplication(QCoreApplication::applicationDirPath());

  const QByteArray examName = qEnvironmentVariableIsSet("VEMOR_BENCH_EXAM") ? qgetenv("VEMOR_BENCH_EXAM") : "dbs";
  Setup setup;
  if (!makeExam(examName, setup)) return 1;
  std::printf("made: peak %.0f MB, now %.0f MB\n", peakMb(), statusMb("VmRSS"));
  resetPeak();

  ScriptedMessages messages;
  // Every round evaluates again, the earlier results given up.
  messages.replies = {{QStringLiteral("Bu sınav daha önceden değerlendirilmiş."), MsgAnswer::Ok},
                      {QStringLiteral("Daha önceki bilgiler silinsin mi?"), MsgAnswer::Yes}};
  ScriptedFileChooser files;
  Ana ana(setup.folder, messages, files);
  if (!ana.load()) return 1;
  ana.show();
  ana.activate();
  ana.examNumberPanel()->Cancel();
  AppState& state = ana.state();
  state.settings.studentNoWidth = setup.numberWidth;
  state.settings.namesFromStudentTable = setup.namesFromStudentTable;
  if (setup.taniLessons) state.settings.taniLessonCount = setup.taniLessons;
  ana.SelectExamType(setup.type);
  state.setExamNo(setup.type, bench::ExamFolder::kExam);
  std::printf("window started: peak %.0f MB, now %.0f MB\n", peakMb(), statusMb("VmRSS"));

  // The layout dialog, once it shows: its preset plan, then "&Devam"; the linked exams' picker:
  // the numbers of the exams the LYS1 exam was made beside, then "Tamam".
  QTimer dialogUser;
  QObject::connect(&dialogUser, &QTimer::timeout, [] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    if (m->objectName().startsWith(QLatin1String("transfer"))) {
      button(m, "Command5")->click();
      button(m, "Command2")->click();
    } else if (m->objectName() == QLatin1String("SinavAlimi")) {
      for (const auto& [combo, linked] : {std::pair{"Combo12", "5"}, std::pair{"Combo1", "7"}, std::pair{"Combo2", "3"}})
        m->findChild<QComboBox*>(QString::fromLatin1(combo))->setEditText(QString::fromLatin1(linked));
      button(m, "Command44")->click();
    }
  });
  dialogUser.start(10);

  const int rounds = bench::envInt("VEMOR_BENCH_ROUNDS", 1);
  for (int r = 0; r < rounds; ++r) {
    files.next = {setup.dataFile};
    messages.clear();
    const auto t0 = std::chrono::steady_clock::now();
    ana.run(QStringLiteral("RunEvaluation"));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const int stored = Table(*(state.*setup.database), setup.results).count();
    std::printf("WINDOW %s round %d: %.0f ms, %d rows, peak %.0f MB, after it %.0f MB\n", examName.constData(),
                r + 1, ms, stored, peakMb(), statusMb("VmRSS"));
    for (const QString& m : messages.shown) std::printf("  message: %s\n", qPrintable(m.left(80)));
    if (stored != bench::sheetCount()) return 1;
  }
  std::fflush(stdout);
  return 0;
}
