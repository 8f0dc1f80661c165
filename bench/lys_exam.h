/*
 * Builds an exam whose database rows and data file agree with each other, then scores it on
 * request. The constructor draws keys, linked nets and sheets from one generator with a fixed
 * seed, so the same sheet count draws the same numbers; it commits the tables before writing the
 * file. evaluate() passes on the hooks that the constructor set, which name the linked exams
 * filled here.
 */
#pragma once

// The LYS1 exam of the LYS1 benchmarks: exam kExam of VEMOR_BENCH_SHEETS sheets and five
// booklets, linked to YGS exam 5, LYS2 exam 7 and LYS3 exam 3 of as many stored rows each.
#include <sqlite3.h>

#include <random>
#include <utility>

#include "base/codepages.h"
#include "data/table.h"
#include "evaluation/lys_evaluation.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/ygs_results_table.h"

#include "exam_folder.h"

namespace vemor::bench {

struct Lys1Exam : ExamFolder {
  ExamEvaluationHooks hooks;

  Lys1Exam() : ExamFolder(ExamType::Lys1, &AppState::mainDb, "lys1.dat") {
    std::mt19937 rnd(20240601);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const int sheets = sheetCount();
    // Linked rows and sheets both take their student number from here, so sheet 7 and DERNO 00007
    // in the three linked tables are the same student. It wraps after 100,000 sheets: index 100000
    // gives 00000 again.
    auto number = [](int i) { return QString::number(i % 100000).rightJustified(5, u'0'); };

    Transaction tx(*db);
    Table sabit(*db, "sabit3");
    Row c = sabit.newRow();
    c.set("S_NO", kExam);
    c.set("DY", 4);
    c.set("MatSS", 50);
    c.set("GeoSS", 28);
    sabit.add(c);
    Table keys(*db, "cevap3");
    Row k = keys.newRow();
    k.set("S_NO", kExam);
    for (const auto& [stem, width] : {std::pair{"MAT", 50}, std::pair{"GEO", 30}})
      for (QChar b : QStringLiteral("ABCDE")) k.set(QString::fromLatin1(stem) + b, randomKey(rnd, width));
    keys.add(k);

    // The linked exams' stored rows, in the order their evaluations would have left them.
    CreateYgsResultsTable(*db, "ygs5");
    CreateLys2ResultsTable(*db, "lys27");
    CreateLys3ResultsTable(*db, "lys33");
    const struct {
      const char* table;
      QStringList nets;
    } linked[] = {{"ygs5", {"TUR1N", "MAT1N", "GEO1N", "FIZ1N", "KIM1N", "BIY1N", "TAR1N", "COG1N", "FEL1N"}},
                  {"lys27", {"FizN", "KimN", "BiyN"}},
                  {"lys33", {"TDEN", "CogN"}}};
    for (const auto& l : linked) {
      QStringList names = {quoteIdent("DERNO")}, marks = {"?"};
      for (const QString& f : l.nets) {
        names << quoteIdent(f);
        marks << "?";
      }
      // Names and marks grow together in the loop above, so their counts agree: lys33 gets DERNO,
      // TDEN and CogN with three marks.
      const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quoteIdent(l.table), names.join(','), marks.join(','))
                                 .toUtf8();
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
      for (int i = 0; i < sheets; ++i) {
        const QString no = number(i);
        sqlite3_bind_text16(st, 1, no.utf16(), int(no.size() * 2), SQLITE_TRANSIENT);
        // Parameter 1 is DERNO, so net f goes to parameter f + 2. The nets run from 0.0 to 29.9.
        for (int f = 0; f < l.nets.size(); ++f) sqlite3_bind_double(st, f + 2, pick(300) / 10.0);
        sqlite3_step(st);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    tx.commit();

    QByteArray content;
    // A record is 10 + 11 + 4 + 5 + 1 + 12 + 80 + 10 = 133 bytes, 135 with its line end. Changing
    // the width of one piece below shifts those after it.
    content.reserve(qsizetype(sheets) * 135);
    // Ten of the thirteen characters are booklets with keys; b, blank and F make up the rest, so
    // some sheets carry a mark without a key.
    const char booklets[] = "ABCDEABCDEb F";
    for (int i = 0; i < sheets; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ").leftJustified(10, u' ') +
                                    QString::number(i).leftJustified(11, u' '));
      line += QByteArray::number(pick(30)).rightJustified(4, '0');
      line += number(i).toLatin1();
      line += booklets[pick(13)];
      line += "S12345678901";
      // Fifty MAT and thirty GEO positions, the widths of the keys above, with about one in six
      // left blank.
      for (int q = 0; q < 80; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      line += "5551234567";
      content += line + "\r\n";
    }
    writeFile(dataFile, content);

    // The numbers must match the tables filled above: ygs5, lys27 (LYS2, exam 7) and lys33 (LYS3,
    // exam 3).
    hooks.pickRelatedExams = [](AppState& s) {
      s.linkedYgsExamNo = "5";
      s.linkedLys2ExamNo = "7";
      s.linkedLys3ExamNo = "3";
      return 0;
    };
  }

  // Every student is in every link: no notice of missing ones.
  bool evaluate() { return evaluateWith([&] { EvaluateLysExam(state, 1, hooks); }); }
};

}  // namespace vemor::bench
