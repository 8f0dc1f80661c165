#pragma once

// What the exam evaluation benchmarks share: a fresh folder with the shipped databases, the
// exam's database wired into an AppState with scripted messages and file chooser, a run of the
// evaluation as the window starts it, and the exam made and evaluated once before timing, so
// that every timed run is a re-evaluation. The exam's own data, and which tables its
// evaluation stores, stay with each benchmark.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "maintenance/delivered_databases.h"
#include "bare_rows.h"
#include "paired.h"

namespace vemor::bench {

// What an evaluation may show when it runs again: its question whether to evaluate anew and
// the notice of sheets with a booklet outside the exam's, scored as booklet A.
inline const QStringList kReevaluationNotices = {QStringLiteral("Bu sınav daha önceden"),
                                                 QStringLiteral("Kitapçık türü")};

struct ExamFolder {
  static inline const QString kExam = QStringLiteral("1");

  QTemporaryDir dir;
  std::unique_ptr<Database> db;  // where the evaluation stores its results
  QString dataFile;              // what the file chooser hands the evaluation
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;

  // `database`: the state's mainDb (vemor.mdb) or dbsDb (dbs.mdb); `dataName`: the data file's
  // name in the folder. Exam number kExam of `type` is the current one.
  ExamFolder(ExamType type, Database* AppState::*database, const QString& dataName) {
    createDeliveredDatabases(dir.path());
    db = Database::open(path(QString::fromUtf16(database == &AppState::dbsDb ? kDbsDb : kVemorDb)));
    dataFile = path(dataName);
    state.messages = &messages;
    // Every timed run evaluates again: "Tamam" to the question, whose İptal is what Enter gives.
    messages.replies = {{QStringLiteral("Bu sınav daha önceden değerlendirilmiş."), MsgAnswer::Ok}};
    state.files = &files;
    state.*database = db.get();
    state.programFolder = dir.path();
    state.examType = type;
    state.setExamNo(type, kExam);
  }

  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

  // One run of `evaluation` on the data file; false when it showed a message that does not
  // begin with one of `expected`.
  template <typename Evaluation>
  bool evaluateWith(Evaluation&& evaluation, const QStringList& expected = kReevaluationNotices) {
    files.next = {dataFile};
    messages.clear();
    evaluation();
    return std::all_of(messages.shown.begin(), messages.shown.end(), [&](const QString& m) {
      return std::any_of(expected.begin(), expected.end(), [&](const QString& e) { return m.startsWith(e); });
    });
  }
};

// An answer key of `questions` marks as keys are typed in: mostly A to E, now and then a
// cancelled question (X), a blank or a letter beyond the choices (F to O).
// An ÖSS/YGS sheet line up to its marks: an 18-character name, group, five-digit number,
// booklet (some missing or wrong) and identity, then `answers` marks a sixth of them blank;
// `pick(n)` draws from the caller's generator, in this order.
template <typename Pick>
QByteArray candidateSheetLine(int i, int answers, Pick& pick) {
  static constexpr char booklets[] = "ABCDEABCDEb F";
  QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i).leftJustified(18, u' ', true));
  line += QByteArray::number(pick(30)).rightJustified(3, '0');
  line += QByteArray::number(i % 100000).rightJustified(5, '0');
  line += booklets[pick(13)];
  line += "S12345678901";
  for (int q = 0; q < answers; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
  return line;
}

inline QString randomKey(std::mt19937& rnd, int questions) {
  auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  QString key;
  for (int q = 0; q < questions; ++q) {
    const int r = pick(100);
    key += r == 0 ? QChar(u'X') : r == 1 ? QChar(u' ') : r < 5 ? QChar(u'F' + pick(10)) : QChar(u'A' + pick(5));
  }
  return key;
}

// The exam `T` (an ExamFolder with an evaluate()), made and evaluated once, untimed, on first
// use; freed with its folder when the benchmarks end (see atEnd()).
template <typename T>
T& evaluatedOnce() {
  static T* exam = [] {
    auto* e = new T;
    atEnd().push_back([e] { delete e; });
    if (!e->evaluate()) std::fprintf(stderr, "first evaluation failed\n");
    return e;
  }();
  return *exam;
}

// The evaluation of `T` against the floor of what it stored in `tables` and beside their bare
// write; `run` names the RATIO line. The exam returned for counters of its own.
template <typename T>
T& runEvaluationAgainstFloor(benchmark::State& bs, const std::string& name, const std::string& run,
                             const QStringList& tables) {
  T& e = evaluatedOnce<T>();
  runAgainstStored(bs, name, run, {{}, [&] { return e.evaluate(); }}, *e.db, tables);
  bs.counters["sheets"] = sheetCount();
  return e;
}

}  // namespace vemor::bench
