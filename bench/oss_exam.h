/*
 * Prepares an exam with its constants, answer keys and data file, ready to be scored. The
 * constructor fills one sabit row and one Cevap row under the same exam number, commits them, and
 * then writes the sheets; evaluate() runs the scoring on that state. Keys and sheets draw from one
 * seeded generator in that order, so an added draw changes what comes after it.
 */
#pragma once

// The ÖSS exam of the ÖSS benchmarks: exam kExam of VEMOR_BENCH_SHEETS sheets, five booklets,
// standard scores of both parts, its data file of fixed records.
#include <random>

#include "base/codepages.h"
#include "data/table.h"
#include "evaluation/oss_evaluation.h"

#include "exam_folder.h"

namespace vemor::bench {

struct OssExam : ExamFolder {
  OssExam() : ExamFolder(ExamType::Oss, &AppState::mainDb, "oss.dat") {
    std::mt19937 rnd(20240517);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };

    Transaction tx(*db);
    Table sabit(*db, "sabit");
    Row c = sabit.newRow();
    c.set("S_No", kExam);
    c.set("dy", 4);
    c.set("formulmu", 0);
    c.set("OobpSec", 1);
    c.set("OObp", 2.5);
    // The counts add up to 240, 120 in the first nine and 120 in the other twelve. That equals the
    // eight keys of 30 below and the 240 passed to candidateSheetLine.
    const QList<std::pair<const char*, int>> counts = {
        {"MatSS", 15}, {"geoss", 15}, {"fizikss", 10}, {"kimyass", 10}, {"biyoss", 10},
        {"TurSS", 30}, {"tarss", 10}, {"Cogss", 10},   {"felss", 10},   {"Mat2", 15},
        {"Geo2", 15},  {"fiz2", 10},  {"kim2", 10},    {"biy2", 10},    {"Tur2", 10},
        {"Cog2", 10},  {"Psi2", 10},  {"Tar2", 8},     {"Ucog2", 8},    {"Sos2", 7},
        {"Man2", 7}};
    for (const auto& [f, n] : counts) c.set(f, n);
    // The empty suffix gives names such as TUR_ORT and Sozsay, the other TUR2_ORT and Soz2say.
    for (const char* p : {"", "2"}) {
      for (const char* t : {"TUR", "SOS", "MAT", "FEN"}) {
        c.set(QString(t) + p + "_ORT", 12.5);
        c.set(QString(t) + p + "_SAP", 6.25);
      }
      for (const char* s : {"Soz", "Say", "Ea"}) {
        c.set(QString(s) + p + "say", 70);
        c.set(QString(s) + p + "soz", 170);
      }
    }
    sabit.add(c);

    Table keys(*db, "Cevap");
    Row k = keys.newRow();
    k.set("S_No", kExam);
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"})
      for (QChar b : QStringLiteral("ABCDE")) k.set(QString(stem) + b, randomKey(rnd, 30));
    keys.add(k);
    tx.commit();

    QByteArray content;
    const int sheets = sheetCount();
    content.reserve(qsizetype(sheets) * 281);
    for (int i = 0; i < sheets; ++i) {
      QByteArray line = candidateSheetLine(i, 240, pick);
      content += line + "\r\n";
    }
    writeFile(dataFile, content);
  }

  bool evaluate() { return evaluateWith([&] { EvaluateOssExam(state); }); }
};

}  // namespace vemor::bench
