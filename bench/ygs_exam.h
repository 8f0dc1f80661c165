#pragma once

// The YGS exam of the YGS benchmarks: exam kExam of VEMOR_BENCH_SHEETS sheets, five booklets and
// a topic map of five topics per block and booklet, its data file written out in the layout
// dialog's preset columns.
#include <random>

#include "base/codepages.h"
#include "data/table.h"
#include "evaluation/ygs_evaluation.h"
#include "evaluation/ygs_results_table.h"
#include "sheets/sheet_import.h"

#include "exam_folder.h"

namespace vemor::bench {

// The layout dialog's preset plan ("&Tarvok Kağıdı") as its boxes hold it.
inline SheetLayout ygsPresetLayout() {
  SheetLayout l;
  for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Ygs)) {
    l.boxes << QString::number(r.presetStart)
            << QString::number(r.presetStart > 0 ? r.presetStart + r.width - 1 : 0);
  }
  return l;
}

struct YgsExam : ExamFolder {
  ExamEvaluationHooks hooks;

  YgsExam() : ExamFolder(ExamType::Ygs, &AppState::mainDb, "ygs.dat") {
    std::mt19937 rnd(20241101);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };

    Transaction tx(*db);
    Table sabit(*db, "sabit2");
    Row c = sabit.newRow();
    c.set("S_No", kExam);
    c.set("dy", 4);
    c.set("formulmu", 0);
    const QList<std::pair<const char*, int>> counts = {
        {"MatSS", 30}, {"geoss", 10}, {"fizikss", 14}, {"kimyass", 13}, {"biyoss", 13},
        {"TurSS", 40}, {"tarss", 15}, {"Cogss", 15},   {"felss", 10}};
    for (const auto& [f, n] : counts) c.set(f, n);
    sabit.add(c);

    Table keys(*db, "cevap2");
    Row k = keys.newRow();
    k.set("S_No", kExam);
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1"})
      for (QChar b : QStringLiteral("ABCDE")) k.set(QString(stem) + b, randomKey(rnd, 50));
    keys.add(k);

    // Five topics per block and booklet over questions 1 to 40.
    TableLayout mapLayout{"KonuY" + kExam, {textField("s_No", 4), textField("SoruNo", 2)},
                          {indexOn("s_no", {"s_No", "SoruNo"})}};
    for (const char* stem : {"Tur", "Mat", "Fen", "Sos"})
      for (QChar b : QStringLiteral("ABCDE")) mapLayout.fields << textField(QString(stem) + b, 3);
    db->createTable(mapLayout);
    Table map(*db, mapLayout.name);
    for (int q = 1; q <= 40; ++q) {
      Row m = map.newRow();
      m.set("s_No", kExam);
      m.set("SoruNo", QString::number(q));
      for (const char* stem : {"Tur", "Mat", "Fen", "Sos"})
        for (QChar b : QStringLiteral("ABCDE"))
          m.set(QString(stem) + b, QString(QChar(stem[0])) + b + QString::number((q * 3 + b.unicode()) % 5));
      map.add(m);
    }
    tx.commit();

    QByteArray content;
    const int sheets = sheetCount();
    content.reserve(qsizetype(sheets) * 261);
    for (int i = 0; i < sheets; ++i) {
      QByteArray line = candidateSheetLine(i, 200, pick);
      line += "0312345678" "0532123456";
      content += line + "\r\n";
    }
    writeFile(dataFile, content);

    // transferY's "&Devam": the sheets read by its preset plan.
    hooks.layOutSheets = [this](AppState&, SheetLayoutKind, const QString& file) -> std::optional<HeldSheets> {
      SheetFileRead r = readSheetFile(SheetLayoutKind::Ygs, file, ygsPresetLayout(), 5, &messages);
      if (!r.ok) return std::nullopt;
      return std::move(r.sheets);
    };
  }

  bool evaluate() { return evaluateWith([&] { EvaluateYgsExam(state, hooks); }); }
};

}  // namespace vemor::bench
