/*
 * Runs the OSS evaluation of exam 12 from data file to stored results and reads back what it left:
 * the messages, the status line, the sheets in OSGECICI and the rows of oss12. The fixture offers
 * seven lines, four of them sheets, and a test changes lines, constants, keys or queued answers
 * before it starts the run. The tests of refusals first store a good evaluation and then compare
 * both tables with that state after a stop. The last test needs no database and checks
 * cutOssSheets alone on some 20,000 lines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/oss_evaluation.h"
#include "sheets/sheet_import.h"
#include "evaluation/scoring.h"
#include "oss_fixture.h"

using namespace vemor;

namespace {

using test::OssEvaluation;
using test::ossLine;

TEST_F(OssEvaluation, ScoresRanksAndStoresTheSheets) {
  // Starts as false, so the check further down shows that the run itself enabled the frames.
  main.enabled = false;
  evaluate();
  EXPECT_EQ(messages.shown,
            QStringList({"Kitapçık türü A-E dışında olan 1 kağıt A kitapçığına göre değerlendirildi: 103"}));
  EXPECT_EQ(main.status.mid(1), QStringList({"Okunan kağıtlar transfer ediliyor...", "Değerlendiriliyor....",
                                             "Sıralama yapılıyor...", kEvaluationDone}));
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(panel.visible);

  // The sheets as read: NUL records and blank lines passed over, the booklet upper-cased, a
  // blank one "A", the name's code page 857 letters converted.
  const QStringList sheets = dump("OSGECICI");
  ASSERT_EQ(sheets.size(), 4);
  EXPECT_TRUE(sheets[0].startsWith("ÇAĞRI ÖZ          |9A |00101|B|S|12345678901|BBBB")) << sheets[0].toStdString();
  EXPECT_TRUE(sheets[1].startsWith("ALİ               |9a |102  |A|")) << sheets[1].toStdString();
  EXPECT_TRUE(sheets[2].contains("|103  |F|"));

  const auto r = results();
  ASSERT_EQ(r.keys(), QStringList({"00101", "102", "103", "104"}));
  // The map is const, so operator[] returns a copy of the row; binding it to a reference keeps
  // that copy alive to the end of the test.
  const Row& first = r["00101"];
  EXPECT_EQ(first.text("s_no"), "12");
  EXPECT_EQ(first.text("KT"), "B");
  EXPECT_EQ(first.text("C_Say1"), QString(60, u'B'));
  EXPECT_EQ(first.text("D_Say1"), QString(60, u'B'));
  EXPECT_EQ(first.text("C_Say2"), QString(60, u' '));  // part 2 has no question
  // The marks and booklet B's keys are all "B", so all 60 positions are right; TUR1 has 30
  // questions and FEL1 10, and with nothing wrong the net equals the count.
  EXPECT_EQ(first.number("SAY1D"), 60);
  EXPECT_EQ(first.number("TUR1D"), 30);
  EXPECT_EQ(first.number("FEL1N"), 10);
  EXPECT_FLOAT_EQ(first.number("SAY1PUAN"), 300);
  // Part 2 has no question, so only the four part 1 nets of 30 add to the constant: 115.23 + 30 *
  // 3.742 = 227.49.
  EXPECT_FLOAT_EQ(first.number("SAY2PUAN"), 115.23 + 30 * (0.801 + 0.563 + 1.191 + 1.187));
  EXPECT_TRUE(first.isEmpty("tt"));
  // Booklet F is scored with A's keys and keeps its letter.
  EXPECT_EQ(r["103"].text("KT"), "F");
  EXPECT_EQ(r["103"].text("D_Soz1"), QString(60, u'A'));
  // All marks of 103 are blank, so its nets are 0 and the formula's constant is left alone.
  EXPECT_FLOAT_EQ(r["103"].number("SOZ1PUAN"), 127.05);
  const Row& last = r["104"];
  // Against keys of "A" the 15 marks "A" are right and keep their capitals, while the 15 marks "B"
  // are wrong and turn to lower case. All 30 fall within Türkçe.
  EXPECT_EQ(last.text("C_Soz1"), QString(15, u'A') + QString(15, u'b') + QString(30, u' '));
  EXPECT_EQ(last.number("TUR1D"), 15);
  EXPECT_EQ(last.number("TUR1Y"), 15);

  // Equal scores in sheet order; "9A" and "9a " are one group, "10" and " 10" another.
  const struct {
    const char* no;
    double say1, gsay1, soz2, gsoz2;
  } ranks[] = {{"00101", 1, 1, 1, 1}, {"102", 2, 2, 2, 2}, {"104", 3, 1, 3, 1}, {"103", 4, 2, 4, 2}};
  // 00101 and 102 have every mark right, yet take ranks 1 and 2 instead of sharing one. Group
  // ranks count afresh: 104 is third overall but first in its group, ahead of the blank sheet 103.
  for (const auto& x : ranks) {
    EXPECT_EQ(r[x.no].number("der_say1"), x.say1) << x.no;
    EXPECT_EQ(r[x.no].number("gder_say1"), x.gsay1) << x.no;
    EXPECT_EQ(r[x.no].number("der_soz2"), x.soz2) << x.no;
    EXPECT_EQ(r[x.no].number("gder_soz2"), x.gsoz2) << x.no;
  }
  EXPECT_EQ(db->layout("oss12")->indexes.size(), 20);
}

TEST_F(OssEvaluation, ReEvaluationReplacesRowsAndKeepsTheTable) {
  evaluate();
  // A field the evaluation does not know marks the table: if the run dropped and rebuilt oss12,
  // Ekstra would be gone.
  ASSERT_TRUE(db->addField("oss12", textField("Ekstra", 5)));
  // With one sheet left, the rows of 102, 103 and 104 have to disappear, not just be joined by a
  // new one.
  lines = {lines[0]};
  messages.clear();
  messages.answers = {MsgAnswer::Ok};
  evaluate();
  EXPECT_TRUE(messages.shown[0].startsWith("Bu sınav daha önceden değerlendirilmiş."));
  EXPECT_EQ(results().keys(), QStringList({"00101"}));
  EXPECT_EQ(dump("OSGECICI").size(), 1);
  EXPECT_TRUE(db->layout("oss12")->has("Ekstra"));
  EXPECT_EQ(db->layout("oss12")->indexes.size(), 20);
}

// Every refusal comes before anything is written, and a failing write changes nothing.
TEST_F(OssEvaluation, RefusalsLeaveEarlierResultsAndSheets) {
  // The re-evaluation case needs results of an earlier run, or there would be nothing to ask
  // about.
  evaluate();
  const QStringList before = dump("oss12"), sheetsBefore = dump("OSGECICI");
  ASSERT_EQ(before.size(), 4);
  const QList<QByteArray> goodLines = lines;
  const QString retry = "\rBilgileri girdikten sonra tekrar değerlendirin.";

  const struct {
    const char* what;
    // Called after the loop has put the good state back; it captures by reference, so it changes
    // the fixture itself.
    std::function<void()> arrange;
    QString message;  // the last message; "" for none
    bool opensConstants;
  } cases[] = {
      {"no constants at all", [&] { Table(*db, "sabit").removeAll(); },
       "Bu sınava ait sabit değerler girilmemiş" + retry, true},
      {"no constants of the exam", [&] { state.setExamNo(ExamType::Oss, "13"); },
       "Bu sınava ait sabit değerler girilmemiş." + retry, true},
      {"no divisor", [&] { setConstants({{"dy", QVariant()}}); },
       "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?" + retry, true},
      {"standard mode without its constants", [&] { setConstants({{"formulmu", 0}}); },
       "Bu sınava ait sabit değerler eksik: Türkçe Ortalama (1. Bölüm), Türkçe Sapma (1. Bölüm), "
       "Sosyal Ortalama (1. Bölüm), Sosyal Sapma (1. Bölüm), Matematik Ortalama (1. Bölüm), "
       "Matematik Sapma (1. Bölüm), Fen Bilgisi Ortalama (1. Bölüm), Fen Bilgisi Sapma (1. Bölüm), "
       "Sözel En Yüksek (1. Bölüm), Sözel En Düşük (1. Bölüm), Sayısal En Yüksek (1. Bölüm), "
       "Sayısal En Düşük (1. Bölüm), Eşit Ağırlıklı En Yüksek (1. Bölüm), Eşit Ağırlıklı En "
       "Düşük (1. Bölüm)" + retry,
       true},
      {"dialog cancelled", [&] { files.next.clear(); }, "", false},
      {"no such file", [&] { files.next = {folder.file("yok.dat")}; },
       folder.file("yok.dat") + " isimli dosya bulunamadı", false},
      {"lines of another length",
       [&] {
         lines[2] = lines[2].left(100);
         lines << lines[0] + "X";
       },
       "Şu satırların uzunluğu 279 karakter değil; hiçbir kağıt aktarılmadı.\rSatır 3: 100 "
       "karakter\rSatır 8: 280 karakter",
       false},
      {"no sheet", [&] { lines = {"", QByteArray(279, '\0'), "  "}; },
       "Veri dosyasında değerlendirilecek kağıt bulunamadı.", false},
      {"re-evaluation refused", [&] { messages.answers = {MsgAnswer::Cancel}; },
       "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
       "İptal'i tıklatın.",
       false},
      {"no keys", [&] { Table(*db, "Cevap").removeAll(); },
       "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.", false},
      {"a bad key letter of an unused booklet",
       [&] {
         // Twelve good letters and then "k" make question 13 the fault. No sheet carries booklet
         // E, so the keys are checked whatever booklets the sheets name.
         Table t(*db, "Cevap");
         Row k = *t.seek("S_No", {"12"});
         k.set("Sos1E", "AAAAAAAAAAAAk");
         t.update(k);
       },
       keyFaultMessage("Kitapçık: E Ders: Sosyal-1, Soru No: 13"), false},
      {"a failing write",
       [&] {
         // The trigger aborts the first insert into oss12, so the run fails while it is storing;
         // the dumps match only if anything already changed is taken back.
         db->exec("CREATE TRIGGER refuse BEFORE INSERT ON oss12 "
                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
       },
       "Değerlendirme sonuçları kaydedilemedi.\rDiskte yer kalmadı; veri tabanına yazılamadı.\r"
       "Önceki sonuçlar değiştirilmedi.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setConstants({});
    // The key row is removed and not just overwritten: setKeys writes the columns of one booklet
    // and would leave the bad letter standing in Sos1E.
    Table(*db, "Cevap").removeAll();
    setKeys('A', "A");
    setKeys('B', "B");
    state.setExamNo(ExamType::Oss, "12");
    lines = goodLines;
    db->exec("DROP TRIGGER IF EXISTS refuse");
    constantsOpened = 0;
    messages.clear();
    main.status.clear();
    // Set to false for each case, so that each way out has to enable the frames again.
    main.enabled = false;
    c.arrange();
    // Put together after arrange, which may have changed the lines.
    QByteArray content;
    for (const QByteArray& l : lines) content += l + "\r\n";
    folder.write("oss.dat", content);
    // These two cases choose files.next themselves; setting it here would undo them.
    if (QString(c.what) != "dialog cancelled" && QString(c.what) != "no such file")
      files.next = {folder.file("oss.dat")};
    EvaluateOssExam(state);
    EXPECT_EQ(messages.last(), c.message);
    EXPECT_EQ(constantsOpened, c.opensConstants ? 1 : 0);
    EXPECT_TRUE(main.enabled);
    EXPECT_FALSE(main.status.contains(kEvaluationDone));
    EXPECT_EQ(dump("oss12"), before);
    EXPECT_EQ(dump("OSGECICI"), sheetsBefore);
  }
}

// A line holding control bytes is asked about before anything is stored; a file of nothing else
// is refused; a file of NUL records only still has no sheet. No stop before the transfer says
// that sheets are being transferred.
TEST_F(OssEvaluation, OddLinesAreAskedAboutAndStopsBeforeTheTransferSayNothingOfIt) {
  evaluate();
  const QStringList before = dump("oss12"), sheetsBefore = dump("OSGECICI");
  ASSERT_EQ(before.size(), 4);
  const QList<QByteArray> goodLines = lines;
  QByteArray control = ossLine({"DENİZ", "9A", "105", "A", "A"});
  // The marks start at byte 39, so byte 60 is one of them: the line keeps its length of 279 and
  // only its content is odd.
  control[60] = '\x01';
  const QString question =
      "Veri dosyasında 1 satır beklenen biçimde değil (satır 8). Yine de devam edilsin mi?";
  const struct {
    const char* what;
    std::function<void()> arrange;
    QString message;  // the last message
    bool stored;      // the results were replaced
  } cases[] = {
      {"a line with a control byte, cancelled",
       [&] {
         // Appended to the seven good lines, it becomes the "satır 8" of the question.
         lines << control;
         messages.answers = {MsgAnswer::Cancel};
       },
       question, false},
      {"nothing but control bytes", [&] { lines = {QByteArray(279, '\x01'), control}; },
       "Bu dosya seçilen sınav türünün veri dosyasına benzemiyor.", false},
      {"NUL records only", [&] { lines = {QByteArray(279, '\0'), QByteArray(18, '\0') + "001" + QByteArray(258, '\0')}; },
       "Veri dosyasında değerlendirilecek kağıt bulunamadı.", false},
      {"lines of another length", [&] { lines[2] = lines[2].left(100); },
       "Şu satırların uzunluğu 279 karakter değil; hiçbir kağıt aktarılmadı.\rSatır 3: 100 karakter", false},
      {"re-evaluation refused", [&] { messages.answers = {MsgAnswer::Cancel}; },
       "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
       "İptal'i tıklatın.",
       false},
      // Last: it replaces the results the others keep.
      {"a line with a control byte, accepted", [&] { lines << control; },
       "Kitapçık türü A-E dışında olan 1 kağıt A kitapçığına göre değerlendirildi: 103", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lines = goodLines;
    messages.clear();
    // With no answer queued the run goes on, as the accepted case shows, so only the cancelling
    // cases queue one.
    messages.answers.clear();
    main.status.clear();
    c.arrange();
    evaluate();
    EXPECT_EQ(messages.last(), c.message);
    if (c.stored) {
      EXPECT_EQ(messages.shown.first(), question);
      EXPECT_EQ(main.status.last(), kEvaluationDone);
      // The four good sheets and 105, the line with the control byte.
      EXPECT_EQ(results().size(), 5);
      continue;
    }
    EXPECT_EQ(main.status, QStringList{""});
    EXPECT_EQ(dump("oss12"), before);
    EXPECT_EQ(dump("OSGECICI"), sheetsBefore);
  }
}

// A file long enough to be cut in several runs: the sheets come back in line order and every
// odd line keeps its own number, wherever the runs meet.
TEST(OssSheetReading, ALongFileKeepsItsLineOrder) {
  const int count = 20003;
  const QList<int> odd = {2, 5000, 5001, 10001, 15002, count};  // line numbers, from 1
  QByteArray content;
  QStringList numbers;
  for (int line = 1; line <= count; ++line) {
    // Twenty lines, 997 to 19940, are by turns two spaces or empty. They give neither a sheet nor
    // a bad line but still count in the line numbers.
    if (line % 997 == 0) {
      content += line % 2 ? "  \r\n" : "\r\n";
      continue;
    }
    const QString number = QString::number(line % 100000);
    QByteArray b = ossLine({QStringLiteral("ÖĞR %1").arg(line), "1", number, line % 3 ? "b" : " ", "AB"});
    if (odd.contains(line)) b.chop(line % 7);
    else numbers << number.leftJustified(5, u' ');
    // The last line has no line end and is also a short one, so the end of the file is covered by
    // its entry in bad.
    content += b + (line < count ? "\r\n" : "");
  }
  const CutSheets read = cutOssSheets(content);
  QList<std::pair<int, int>> expectedBad;
  for (int line : odd) expectedBad.append({line, 279 - line % 7});
  QList<std::pair<int, int>> bad;
  // A problem's text starts with the length found, so its first word is compared as a number.
  for (const ParsedSheets::BadLine& b : read.bad) bad.append({b.line, b.problems.value(0).section(u' ', 0, 0).toInt()});
  EXPECT_EQ(bad, expectedBad);
  QStringList readNumbers;
  for (int i = 0; i < read.sheets.count(); ++i) readNumbers << read.sheets.value(i, 2).toString();
  EXPECT_EQ(readNumbers, numbers);
  ASSERT_GE(read.sheets.count(), 2);
  QStringList first;
  // Field 6 holds the first 60 of the 240 marks, hence "AB" 30 times.
  for (int f = 0; f < 7; ++f) first << read.sheets.value(0, f).toString();
  EXPECT_EQ(first, (QStringList{QStringLiteral("ÖĞR 1").leftJustified(18), "1  ", "1    ", "B",
                                "S", "12345678901", QStringLiteral("AB").repeated(30)}));
  EXPECT_EQ(read.sheets.value(1, 3), u"A");
}

}  // namespace
