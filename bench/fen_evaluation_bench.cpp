// A FEN/SBS exam of 100,000 sheets, booklets A and B, a Konu map of five topics per lesson,
// names from a register of 100,000 students and group names, evaluated end to end (transferS2's
// import into FNGECICI, scoring, 25 topic rows a student, fourteen ranks, commit), beside a
// baseline that only writes the same FNGECICI, fen1 (with its 24 indexes) and Madde1 rows.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <random>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/fen_evaluation.h"
#include "evaluation/fen_results_table.h"
#include "exams/topic_maps.h"
#include "sheets/sheet_import.h"
#include "bench_support.h"

using namespace vemor;
using namespace vemor::bench;

namespace {

constexpr int kSheets = 100000;
constexpr int kGroups = 40;
const QString kExam = QStringLiteral("1");

struct Exam {
  QTemporaryDir dir;
  std::unique_ptr<Database> db, dbs;
  QString dataFile;
  SheetLayout layout;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  FenSbsEvaluationHooks hooks;
  QList<QList<Row>> stored;  // FNGECICI, fen1, Madde1 after an evaluation

  Exam() {
    createShippedDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("vemor.mdb"));
    dbs = Database::open(QDir(dir.path()).filePath("dbs.mdb"));
    dataFile = QDir(dir.path()).filePath("sbs.dat");
    std::mt19937 rnd(20240611);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };

    {
      Transaction tx(*db);
      Table sabit(*db, "sabit1");
      Row c = sabit.newRow();
      c.set("S_No", kExam);
      c.set("dy", 3);
      const char* lessons[] = {"f", "m", "t", "s", "i"};
      for (const char* count : {"FenSS", "MatSS", "TurSS", "SosSS", "ingss"}) c.set(count, 30);
      for (int l = 0; l < 5; ++l) {
        const QString p = QString::fromLatin1(lessons[l]);
        c.set(p + "sap", 12.5);
        c.set(p + "kat1", 10);
        c.set(p + "art", 50);
        c.set(p + "kat2", 1 + l % 3);
        c.set(p + "kat3", 2);
      }
      for (const char* dev : {"Fort", "Mort", "Tort", "s_ort", "iort"}) c.set(dev, 6.25);
      c.set("EKMFASP", 150);
      c.set("EBMFASP", 750);
      c.set("EKTMASP", 250);
      c.set("EBTMASP", 1000);
      sabit.add(c);

      Table keys(*db, "Cevap1");
      Row k = keys.newRow();
      k.set("S_No", kExam);
      for (const char* stem : {"FenCev", "MatCev", "TurCev", "SosCev", "IngCev"})
        for (QChar b : QStringLiteral("AB")) {
          QString key;
          for (int q = 0; q < 30; ++q) {
            const int r = pick(100);
            key += r == 0 ? QChar(u'X') : r == 1 ? QChar(u' ') : QChar(u'A' + pick(5));
          }
          k.set(QString::fromLatin1(stem) + b, key);
        }
      keys.add(k);

      // Five topics a lesson, six questions each; booklet B in the reverse order.
      db->createTable(topicMapLayout(ExamType::Fen, "Konu" + kExam));
      Table map(*db, "Konu" + kExam);
      for (int q = 1; q <= 30; ++q) {
        Row m = map.newRow();
        m.set("s_No", kExam);
        m.set("SoruNo", QString::number(q));
        for (const char* l : {"Fen", "Mat", "Tur", "Sos", "Ing"}) {
          m.set(QString::fromLatin1(l) + "A", QString::fromLatin1(l).left(1) + QString::number((q - 1) / 6 + 1));
          m.set(QString::fromLatin1(l) + "B", QString::fromLatin1(l).left(1) + QString::number((30 - q) / 6 + 1));
        }
        map.add(m);
      }
      Table groups(*db, "Gruplar");
      for (int g = 0; g < kGroups; ++g) {
        Row r = groups.newRow();
        r.set("E_Grno", QString::number(g + 1));
        r.set("E_GrAd", QStringLiteral("%1. Sınıf").arg(g + 1));
        groups.add(r);
      }
      tx.commit();
    }
    {
      Transaction tx(*dbs);
      Table students(*dbs, "Ogrenci");
      for (int i = 0; i < kSheets; ++i) {
        Row r = students.newRow();
        r.set("E_Grno", QString::number(i % kGroups + 1));
        r.set("E_DERNO", QString::number(i).rightJustified(5, u'0'));
        r.set("E_Adi", QStringLiteral("KAYITLI ÖĞRENCİ %1").arg(i));
        students.add(r);
      }
      tx.commit();
    }

    for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Sbs))
      layout.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);
    QByteArray content;
    content.reserve(qsizetype(kSheets) * 205);
    for (int i = 0; i < kSheets; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i).leftJustified(20, u' ', true));
      line += QByteArray::number(i % kGroups + 1).leftJustified(3, ' ');
      line += QByteArray::number(i).rightJustified(5, '0');
      line += "5551234567" "12345678901";
      line += "AB"[pick(2)];
      for (int q = 0; q < 150; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      line += "OK1";
      content += line + "\r\n";
    }
    QFile f(dataFile);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();

    state.messages = &messages;
    state.files = &files;
    state.mainDb = db.get();
    state.dbsDb = dbs.get();
    state.programFolder = dir.path();
    state.examType = ExamType::Sbs;
    state.setExamNo(ExamType::Fen, kExam);
    state.settings.namesFromStudentTable = true;
    // What transferS2 does on "Devam": the import on a connection of its own.
    hooks.importSheets = [this](AppState& s) {
      auto own = Database::open(QDir(dir.path()).filePath("vemor.mdb"));
      return own && importSheetFile(*own, SheetLayoutKind::Sbs, s.dataFilePath, layout, 5).ok;
    };
  }

  bool evaluate() {
    files.next = {dataFile};
    messages.clear();
    EvaluateFenSbsExam(state, hooks);
    // Only the re-evaluation question.
    for (const QString& m : messages.shown)
      if (!m.startsWith("Bu sınav daha önceden")) return false;
    return Table(*db, "fen" + kExam).count() == kSheets;
  }
};

Exam& exam() {
  static Exam* e = [] {
    auto* x = new Exam;
    x->evaluate();  // every timed run is a re-evaluation
    return x;
  }();
  return *e;
}

void BM_FenEvaluation(benchmark::State& bs) {
  Exam& e = exam();
  figures.evaluationMs = timeEvaluations(bs, [&] { return e.evaluate(); }, kSheets);
}

// The rows as the evaluation left them, written again through one prepared INSERT per table.
bool insertRows(Database& db, const QString& table, const QList<Row>& rows) {
  if (rows.isEmpty()) return true;
  const TableLayout& l = rows.first().layout();
  QStringList names, marks;
  for (const Field& f : l.fields) {
    names << quoteIdent(f.name);
    marks << QStringLiteral("?");
  }
  Statement st(db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoteIdent(table), names.join(u','), marks.join(u',')));
  if (!st.ok()) return false;
  for (const Row& r : rows) {
    for (int i = 0; i < l.fields.size(); ++i) {
      const QVariant& v = r.value(i);
      if (v.isNull()) st.text(i + 1, QString());
      else if (l.fields[i].type == FieldType::Text) st.text(i + 1, v.toString());
      else st.single(i + 1, v.toDouble());
    }
    if (!st.run()) return false;
  }
  return true;
}

// The same rows with one prepared INSERT per table, in one transaction: into tables of their
// layouts with the indexes (the baseline), or without any (bare).
double writeSameRows(benchmark::State& bs, bool indexed) {
  Exam& e = exam();
  Database& db = *e.db;
  const QStringList sources = {"FNGECICI", "fen" + kExam, "Madde" + kExam};
  if (e.stored.isEmpty())
    for (const QString& t : sources) e.stored << Table(db, t).rows();
  QList<TableLayout> layouts;
  for (const QString& t : sources) {
    TableLayout l = *db.layout(t);
    l.name = t + "base";
    layouts << l;
  }
  layouts[1] = fenResultsLayout("fenbase");  // with its 24 indexes
  layouts[2] = topicResultsLayout("Maddebase");
  if (!indexed)
    for (TableLayout& l : layouts) l.indexes.clear();
  const double ms = timeBaselineWrites(bs, db, layouts, [&] {
    bool ok = true;
    for (int i = 0; i < 3; ++i) ok = ok && insertRows(db, layouts[i].name, e.stored[i]);
    return ok;
  });
  bs.counters["sheets"] = double(e.stored[1].size());
  bs.counters["topic_rows"] = double(e.stored[2].size());
  return ms;
}

void BM_WriteSameRowsBaseline(benchmark::State& bs) { figures.baselineMs = writeSameRows(bs, true); }
void BM_WriteSameRowsBareBaseline(benchmark::State& bs) { figures.bareMs = writeSameRows(bs, false); }

BENCHMARK(BM_WriteSameRowsBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameRowsBareBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FenEvaluation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runAndPrintRatios(argc, argv, "FEN/SBS evaluation", "baseline"); }
