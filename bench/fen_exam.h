/*
 * Builds a complete exam on disk, then evaluates it on request. The constructor fills the main
 * database with lesson constants, answer keys, a topic map and groups, fills the register with
 * students, and writes the sheet file, all from one generator with a fixed seed. It then hands the
 * evaluation a hook that reads the file without a dialog. evaluate() needs all of this in place
 * and can be called repeatedly, as the constructor's data is not rebuilt between runs.
 */
#pragma once

// The FEN/SBS exam of the FEN/SBS benchmarks: exam kExam of VEMOR_BENCH_SHEETS sheets, booklets
// A and B, five topics a lesson, names from a register of as many students in dbs.mdb, its data
// file written out in the layout dialog's preset columns.
#include <QDir>
#include <memory>
#include <random>

#include "base/codepages.h"
#include "data/table.h"
#include "evaluation/fen_evaluation.h"
#include "exams/topic_maps.h"
#include "sheets/sheet_import.h"

#include "exam_folder.h"

namespace vemor::bench {

// Student i belongs to group i % 40 + 1 in the register and on the sheet alike, so both places
// must use this count.
constexpr int kFenGroups = 40;

struct FenExam : ExamFolder {
  std::unique_ptr<Database> dbs;  // the register the names come from
  SheetLayout layout;
  ExamEvaluationHooks hooks;

  // The base is built first, so path(), dataFile and db are ready here. Keys are drawn before
  // sheets from the same generator, so an added or removed draw changes all the data after it.
  FenExam() : ExamFolder(ExamType::Sbs, &AppState::mainDb, "sbs.dat") {
    dbs = Database::open(path("dbs.mdb"));
    std::mt19937 rnd(20240611);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const int sheets = sheetCount();

    {
      Transaction tx(*db);
      Table sabit(*db, "sabit1");
      Row c = sabit.newRow();
      c.set("S_No", kExam);
      c.set("dy", 3);
      const char* lessons[] = {"f", "m", "t", "s", "i"};
      // Five lessons of 30 questions make the 150 marks written on each sheet below; the key
      // length and the topic map's 30 rows depend on the same number.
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
          // Question 7 gets F2 in booklet A, from 6 / 6 + 1, and F4 in booklet B, from 23 / 6 + 1.
          m.set(QString::fromLatin1(l) + "A", QString::fromLatin1(l).left(1) + QString::number((q - 1) / 6 + 1));
          m.set(QString::fromLatin1(l) + "B", QString::fromLatin1(l).left(1) + QString::number((30 - q) / 6 + 1));
        }
        map.add(m);
      }
      Table groups(*db, "Gruplar");
      for (int g = 0; g < kFenGroups; ++g) {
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
      for (int i = 0; i < sheets; ++i) {
        Row r = students.newRow();
        r.set("E_Grno", QString::number(i % kFenGroups + 1));
        r.set("E_DERNO", QString::number(i).rightJustified(5, u'0'));
        r.set("E_Adi", QStringLiteral("KAYITLI ÖĞRENCİ %1").arg(i));
        students.add(r);
      }
      tx.commit();
    }

    // Each field gives two boxes, its first and last column, both inclusive: a start of 21 and a
    // width of 3 give 21 and 23.
    for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Sbs))
      layout.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);
    QByteArray content;
    // 205 is the exact line length: 20 + 3 + 5 + 21 + 1 + 150 + 3 characters and two for the line
    // end.
    content.reserve(qsizetype(sheets) * 205);
    for (int i = 0; i < sheets; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i).leftJustified(20, u' ', true));
      line += QByteArray::number(i % kFenGroups + 1).leftJustified(3, ' ');
      line += QByteArray::number(i).rightJustified(5, '0');
      line += "5551234567" "12345678901";
      line += "AB"[pick(2)];
      for (int q = 0; q < 150; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      line += "OK1";
      content += line + "\r\n";
    }
    writeFile(dataFile, content);

    state.dbsDb = dbs.get();
    state.settings.namesFromStudentTable = true;
    // What transferS2 does on "Devam": the sheets read by its plan.
    hooks.layOutSheets = [this](AppState&, SheetLayoutKind, const QString& file) -> std::optional<HeldSheets> {
      SheetFileRead r = readSheetFile(SheetLayoutKind::Sbs, file, layout, 5);
      if (!r.ok) return std::nullopt;
      return std::move(r.sheets);
    };
  }

  // Only the re-evaluation question: every sheet has its booklet.
  bool evaluate() {
    // The count is checked only if the messages were as expected. It also requires a repeated run
    // to replace its rows, since appended ones would exceed the number of sheets.
    return evaluateWith([&] { EvaluateFenSbsExam(state, hooks); }, {"Bu sınav daha önceden"}) &&
           Table(*db, "fen" + kExam).count() == sheetCount();
  }
};

}  // namespace vemor::bench
