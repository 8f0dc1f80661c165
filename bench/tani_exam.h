/*
 * Builds a complete exam on disk when a TaniExam is constructed, so that a benchmark only has to
 * open the databases in `folder` and hand over `dataFile`. The constructor writes the constants,
 * the answer keys and the topic map into vemor.mdb, then the sheets as fixed-width lines. Keys and
 * sheets draw from one seeded generator, so adding or moving a draw changes the data that comes
 * after it. The temporary folder lives only as long as the object.
 */
#pragma once

// The TANI exam of the TANI benchmarks: six lessons of 30 questions, booklets A to D, five topics
// a lesson, exam 1 of VEMOR_BENCH_SHEETS sheets in a folder of its own (`folder`, with the shipped
// databases) and its data file.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "maintenance/delivered_databases.h"
#include "paired.h"

namespace vemor::bench {

// Cuts longer values as well as padding shorter ones, so that no field can shift the columns after
// it.
inline QByteArray taniField(const QByteArray& v, int width) { return v.leftJustified(width, ' ', true); }

constexpr int kTaniQuestions = 30;
constexpr int kTaniTopicsPerLesson = 5;
// The order must match the letters TMDFSI that make the topic codes, as both are indexed by
// lesson: index 2 is Din and D.
inline const char* const kTaniMapStems[] = {"Tur", "Mat", "Din", "Fen", "Sos", "Ing"};  // lessons 1 to 6
inline const char* const kTaniKeyStems[] = {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"};

struct TaniExam {
  QTemporaryDir dir;
  QString folder, dataFile;
  QStringList codes;  // the topic codes, lesson by lesson

  TaniExam() {
    folder = dir.filePath("eval");
    QDir().mkpath(folder);
    createDeliveredDatabases(folder);
    auto db = Database::open(QDir(folder).filePath("vemor.mdb"));
    QRandomGenerator rnd(7);

    Table constants(*db, "sabit7");
    Row c = constants.newRow();
    c.set("S_NO", "1");
    c.set("DY", 4);
    for (const char* f : {"TurSS", "MatSS", "Ce5SS", "FenSS", "SosSS", "Ce6SS"}) c.set(f, kTaniQuestions);
    for (int i = 1; i <= 6; ++i) c.set(QStringLiteral("KAT%1").arg(i), 100.0 / kTaniQuestions);
    constants.add(c);

    Table keys(*db, "cevap7");
    Row k = keys.newRow();
    k.set("S_NO", "1");
    for (const char* stem : kTaniKeyStems)
      for (QChar b : QStringLiteral("ABCD")) {
        QString key;
        for (int q = 0; q < kTaniQuestions; ++q) key += QChar(u'A' + rnd.bounded(4));
        k.set(QString::fromLatin1(stem) + b, key);
      }
    keys.add(k);

    TableLayout map{"KonuT1", {textField("s_No", 4), textField("SoruNo", 2)}, {}};
    for (const char* stem : {"Tur", "Mat", "Fen", "Sos", "Ing", "Din"})
      for (QChar b : QStringLiteral("ABCD")) map.fields << textField(QString::fromLatin1(stem) + b, 3);
    map.indexes << indexOn("s_no", {"s_No", "SoruNo"});
    db->createTable(map);
    Table m(*db, "KonuT1");
    for (int l = 0; l < 6; ++l)
      for (int t = 1; t <= kTaniTopicsPerLesson; ++t) codes << QStringLiteral("%1%2").arg(QChar("TMDFSI"[l])).arg(t);
    for (int q = 1; q <= kTaniQuestions; ++q) {
      Row r = m.newRow();
      r.set("s_No", "1");
      r.set("SoruNo", QString::number(q));
      // Whole-number division gives each topic six questions: 1 to 6 yield 0, 7 to 12 yield 1.
      // Question 7 of lesson index 2 takes codes[2 * 5 + 1], which is D2, in all four booklets.
      for (int l = 0; l < 6; ++l)
        for (QChar b : QStringLiteral("ABCD"))
          r.set(QString::fromLatin1(kTaniMapStems[l]) + b,
                codes[l * kTaniTopicsPerLesson + (q - 1) * kTaniTopicsPerLesson / kTaniQuestions]);
      m.add(r);
    }

    QByteArray content;
    const int n = sheetCount();
    for (int i = 0; i < n; ++i) {
      QByteArray line = taniField("OGRENCI " + QByteArray::number(i), 20) + taniField("KURUM", 8) +
                        taniField(QByteArray::number(100000 + i), 6) + "   " +
                        taniField(QByteArray::number(1 + i % 20), 3) + (i % 2 ? "K" : "E") +
                        QByteArray(1, char('A' + rnd.bounded(4)));
      // The keys hold only A to D, so a blank or an E drawn here never matches one.
      for (int b = 0; b < 6 * kTaniQuestions; ++b) line += " ABCDE"[rnd.bounded(6)];
      line += taniField("5550000000", 10) + taniField(QByteArray::number(10000000000LL + i), 11);
      content += line + "\r\n";
    }
    dataFile = QDir(folder).filePath("tani.dat");
    QFile f(dataFile);
    f.open(QIODevice::WriteOnly);
    // The file is flushed and closed when f goes out of scope at the end of the constructor.
    f.write(content);
  }
};

}  // namespace vemor::bench
