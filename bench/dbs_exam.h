#pragma once

// The DBS exam of the DBS benchmarks: exam kExam of VEMOR_BENCH_SHEETS sheets (100,000 by
// default), 120 questions, six booklets and five topics per booklet, its constants, keys and
// topic map in dbs.mdb and its data file written out, as the layout dialog's preset reads it.

#include <QByteArray>
#include <QString>
#include <random>

#include "base/codepages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "exam_folder.h"
#include "sheets/sheet_layout.h"

namespace vemor::bench {

constexpr int kDbsQuestions = 120;
constexpr int kDbsNumberWidth = 6;

// The preset column plan of the layout dialog for kDbsNumberWidth.
inline SheetLayout dbsPresetLayout() {
  SheetLayout layout;
  for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Dbs, kDbsNumberWidth))
    layout.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);
  return layout;
}

// Untimed: the exam `exam` made in `db` and its data file written to `dataFile`.
inline bool makeDbsExam(Database& db, const QString& exam, const QString& dataFile) {
  std::mt19937 rnd(12345);
  auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  Transaction tx(db);
  Table sabit(db, "sabit");
  Row c = sabit.newRow();
  c.set("S_No", exam);
  c.set("dy", 4);
  c.set("SosSS", kDbsQuestions);
  c.set("SOZ_SAP", 0.8333);
  c.set("B", 0);
  c.set("Ders1", "Matematik");
  sabit.add(c);

  Table keys(db, "Cevap");
  Row k = keys.newRow();
  k.set("S_No", exam);
  for (const char* field : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"})
    k.set(field, randomKey(rnd, kDbsQuestions));
  keys.add(k);

  db.createTable({"KonuD" + exam,
                  {textField("s_No", 4), textField("SoruNo", 3), textField("TurA", 3),
                   textField("TurB", 3), textField("TurC", 3), textField("TurD", 3),
                   textField("TurE", 3), textField("MatA", 3)},
                  {indexOn("s_no", {"s_No", "SoruNo"})}});
  Table map(db, "KonuD" + exam);
  const char* fields[] = {"TurA", "TurB", "TurC", "TurD", "TurE", "MatA"};
  for (int q = 1; q <= kDbsQuestions; ++q) {
    Row m = map.newRow();
    m.set("s_No", exam);
    m.set("SoruNo", QString::number(q));
    for (int b = 0; b < 6; ++b) m.set(fields[b], QString::number((b + 1) * 10 + (q * 7 + b) % 5));
    map.add(m);
  }
  tx.commit();

  // The data file: name, group, number, booklet, 120 answers; names in code page 857.
  QByteArray content;
  const int n = sheetCount();
  for (int i = 0; i < n; ++i) {
    QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i)).leftJustified(20, ' ', true) +
                      QByteArray::number(pick(30)).rightJustified(3, '0') +
                      QByteArray::number(100000 + i).rightJustified(kDbsNumberWidth, ' ') +
                      "ABCDEF b"[pick(8)];
    for (int q = 0; q < kDbsQuestions; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
    content += line + "\r\n";
  }
  return writeFile(dataFile, content);
}

}  // namespace vemor::bench
