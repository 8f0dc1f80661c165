/*
 * Evaluates four guidance questionnaires one after another on a single fixture and returns one
 * block for them. Their texts are gathered in notes as the runs go, and the shared database is
 * dumped once at the end.
 */
#include <gtest/gtest.h>

#include "evaluation_calls.h"
#include "exam_runs.h"
#include "guidance/guidance_fixture.h"

namespace vemor::snapshot {

QStringList evaluatedGuidanceTables() {
  test::GuidanceFixture f;
  QStringList notes;
  // Number and file must be set before the evaluation, and clearing the texts keeps each
  // questionnaire's notes to itself.
  auto run = [&](GuidanceTest t, const char* what, const QString& no, const QList<QByteArray>& lines) {
    f.state.guidanceExamNo[int(t)] = no;
    f.nextFiles = {f.file(test::crlf(lines), QStringLiteral("%1%2.dat").arg(QString::fromLatin1(what), no))};
    f.messages.clear();
    f.statuses.clear();
    notes << QStringLiteral("## %1 %2: %3").arg(QString::fromLatin1(what), no, evaluateGuidance(t, f.host))
          << QStringLiteral("messages: ") + noteText(f.messages.shown) << QStringLiteral("status: ") + noteText(f.statuses);
  };

  QByteArray mixed(230, 'C');
  // Every seventh answer changes: index 0 becomes A, 7 D, 14 C, 21 B, then A again.
  for (int i = 0; i < 230; i += 7) mixed[i] = "ABCD"[i % 4];
  run(GuidanceTest::Abko, "abko", "12",
      {test::abkoLine("AYDIN AL\xDD", QByteArray(230, 'A')), test::abkoLine("BAYRAK", QByteArray(230, 'D'), "00077"),
       test::abkoLine("CEYLAN", mixed, "00078")});
  QList<QByteArray> kde;
  for (const char* n : {"A", "B", "C", "D"}) kde << test::abkoLine(n, QByteArray(230, 'C'));
  kde << test::abkoLine("KARMA", mixed, "00079");
  run(GuidanceTest::Kde, "kde", "3", kde);

  QByteArray sko(50, 'Y');
  // Question numbers count from 1, hence i - 1.
  for (int i : {3, 14, 17, 25}) sko[i - 1] = 'D';
  run(GuidanceTest::Sko, "sko", "3",
      {test::skoLine("AYDIN", QByteArray(50, 'D')), test::skoLine("AYDIN", sko), test::skoLine("BAYRAK", QByteArray(50, 'Y'))});

  Table kategori(*f.rehber, "Kategori");
  // Categories go round A to G, nine questions each; every third question has B as its answer.
  for (int i = 1; i <= 63; ++i) {
    Row r = kategori.newRow();
    r.set("SoruNo", i);
    r.set("Kategori", QString(QChar(u'A' + (i - 1) % 7)));
    r.set("Cevap", i % 3 ? "A" : "B");
    EXPECT_TRUE(kategori.add(r));
  }
  Table yorum(*f.rehber, "Yorum");
  // C, D, E and F have no entry ending in 1, so some lookups can find no text.
  for (const char* k : {"A1", "A3", "B1", "B3", "C3", "D3", "E3", "F3", "G1", "G3"}) {
    Row r = yorum.newRow();
    r.set("Sec_Kod", k);
    r.set("Yorumu", QString("Yorum ") + k);
    EXPECT_TRUE(yorum.add(r));
  }
  QByteArray cddo(73, 'A');
  for (int i = 0; i < 73; i += 4) cddo[i] = 'B';
  run(GuidanceTest::Cddo, "cddo", "7",
      {test::cddoLine("AYDIN", QByteArray(73, 'A')), test::cddoLine("BAYRAK", QByteArray(73, 'B')),
       test::cddoLine("CEYLAN", cddo)});
  return runBlock(QStringLiteral("Rehberlik: ABKÖ, KDE, SKO, ÇDDÖ"), f.folder.path(), notes.join(u'\n'), {}, {}, {});
}

}  // namespace vemor::snapshot
