/*
 * Drives complete questionnaire evaluations through the fixture: a test writes a data file of
 * fixed-width lines, calls f.run with a questionnaire, a test number and that file, and then reads
 * back what the run left behind. The outcome, the messages, the status texts, the percent display
 * and the stored tables are each checked, because a run first copies sheets into a buffer table
 * and then scores them into a results table named after the test number. Answers to questions are
 * queued in f.messages.answers before the run that will ask them. Messages and statuses pile up
 * across runs of one fixture, so a test clears them where it wants to see one run alone.
 */
#include "guidance_fixture.h"

#include "base/exam_type.h"
#include "data/exam_tables.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// Compared as a whole string, so the bare carriage return between the two sentences is part of
// what the tests expect.
const QString kAbkoAgain =
    "Bu değerlendirme daha önceden yapılmış.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
    "İptal'i tıklatın.";
const QString kCddoAgain =
    "Bu test daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
    "İptal'i tıklatın.";

// Trims because the tables keep names padded to their column width. The default field suits the
// results tables; the buffer of the SKÖ sheets calls the same column "AdSoyad", so callers pass
// that name for it.
QStringList names(const QList<Row>& rows, const QString& field = "Adi") {
  QStringList out;
  for (const Row& r : rows) out << r.text(field).trimmed();
  return out;
}

// Questions 1 to 63 in the categories A to G in turn, each answered "A".
void addKategoriRows(Database& rehber) {
  // The 63 questions over 7 categories give 9 questions each, which is where the 9s expected in
  // the ÇDDÖ test come from.
  Table kategori(rehber, "Kategori");
  for (int i = 1; i <= 63; ++i) {
    Row r = kategori.newRow();
    r.set("SoruNo", i);
    // Question 1 gives A, 7 gives G, 8 gives A again and 63 gives G.
    r.set("Kategori", QString(QChar(u'A' + (i - 1) % 7)));
    r.set("Cevap", "A");
    // A failed ASSERT here returns from this helper only; the calling test is marked as failed but
    // goes on running.
    ASSERT_TRUE(kategori.add(r));
  }
}

}  // namespace

TEST(GuidanceFrame, CancelledDialogAndMissingFileOpenNothing) {
  GuidanceFixture f;
  EXPECT_EQ(f.run(GuidanceTest::Abko, "1", ""), GuidanceRunOutcome::Cancelled);
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_EQ(f.lastStatus(), "");
  EXPECT_FALSE(f.rehber->tableExists("abko1"));
  // Accepts a run that never reported itself busy as well as one that did and then took it back;
  // what may not happen is ending while still busy.
  EXPECT_TRUE(f.busy.isEmpty() || !f.busy.last());

  const QString missing = f.folder.file("yok.dat");
  EXPECT_EQ(f.run(GuidanceTest::Sko, "1", missing), GuidanceRunOutcome::FileMissing);
  EXPECT_EQ(f.messages.shown, QStringList{missing + " isimli dosya bulunamadı"});
  // The chosen path is kept in the shared state even though the file does not exist and nothing
  // was evaluated.
  EXPECT_EQ(f.state.dataFilePath, missing);
  EXPECT_FALSE(f.rehber->tableExists("sko1"));
}

// The first run creates the table without asking; the second asks, Cancel keeps the rows and
// OK replaces them all.
TEST(GuidanceFrame, SecondEvaluationAsksBeforeReplacing) {
  GuidanceFixture f;
  // Byte 0xDD is the Windows-1254 code of İ, so this name also checks that the file's bytes are
  // decoded on their way to the table.
  const QString two = f.file(crlf({abkoLine("AYDIN AL\xDD", QByteArray(230, 'A')),
                                   abkoLine("BAYRAK", QByteArray(230, 'D'), "00077")}));
  EXPECT_EQ(f.run(GuidanceTest::Abko, "12", two), GuidanceRunOutcome::Done);
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_EQ(f.lastStatus(), "Değerlendirme işlemi tamamlandı. ");
  EXPECT_FALSE(f.busy.last());
  QList<Row> rows = f.rows("abko12");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].text("S_No"), "12");
  // The stored name is the full 19-character column: 9 characters of name and 10 spaces of
  // padding. The group below likewise keeps its third, blank character.
  EXPECT_EQ(rows[0].text("Adi"), "AYDIN ALİ          ");
  EXPECT_EQ(rows[0].text("Grup"), "9A ");
  EXPECT_EQ(rows[1].text("No"), "00077");
  EXPECT_EQ(rows[0].text("Cins"), "K");
  EXPECT_EQ(rows[0].text("Telefon"), "5551234567");
  EXPECT_EQ(rows[0].text("TCKimlik"), "12345678901");
  EXPECT_TRUE(rows[0].isEmpty("Tarih"));
  EXPECT_TRUE(rows[0].isEmpty("Cevaplar"));
  EXPECT_EQ(rows[0].number("YSoz"), 16);
  EXPECT_EQ(rows[1].number("ITic"), 39);
  EXPECT_EQ(rows[0].text("Yetenek"), "Sözel");
  EXPECT_EQ(rows[0].text("Ilgi"), "Fen");
  EXPECT_EQ(rows[1].text("Ilgi"), "Sosyal");
  EXPECT_TRUE(f.rehber->indexExists("abko12", "Adi"));

  const QString one = f.file(crlf({abkoLine("AYHAN", QByteArray(230, 'B'))}), "bir.dat");
  // Enter on the question evaluates nothing again.
  EXPECT_EQ(f.run(GuidanceTest::Abko, "12", one), GuidanceRunOutcome::Cancelled);
  EXPECT_EQ(f.messages.shown, QStringList{kAbkoAgain});
  EXPECT_EQ(names(f.rows("abko12")), QStringList({"AYDIN ALİ", "BAYRAK"}));
  EXPECT_EQ(f.rows("FNGECICI").size(), 2);  // the buffer too is untouched

  f.messages.clear();
  f.messages.answers = {MsgAnswer::Ok};
  // Only now does the single AYHAN sheet take the place of both earlier rows, which shows that
  // rows are replaced and not appended.
  EXPECT_EQ(f.run(GuidanceTest::Abko, "12", one), GuidanceRunOutcome::Done);
  EXPECT_EQ(names(f.rows("abko12")), QStringList({"AYHAN"}));
  // Another test number is another table; the first one stays.
  EXPECT_EQ(f.run(GuidanceTest::Abko, "0012", two), GuidanceRunOutcome::Done);
  // The test number goes into the table name as typed, leading zeros included, so "0012" and "12"
  // do not share results.
  EXPECT_EQ(f.rows("abko0012").size(), 2);
  EXPECT_EQ(f.rows("abko12").size(), 1);
}

TEST(GuidanceFrame, FourSheetsShowTwentyToEightyPercent) {
  GuidanceFixture f;
  QList<QByteArray> lines;
  for (const char* n : {"A", "B", "C", "D"}) lines << abkoLine(n, QByteArray(230, 'C'));
  EXPECT_EQ(f.run(GuidanceTest::Kde, "3", f.file(crlf(lines))), GuidanceRunOutcome::Done);
  // Four sheets give five values: a starting 0 and then a step of 20 for each sheet, so the
  // display ends at 80 and not at 100 before it is hidden.
  EXPECT_EQ(f.view.shown, QList<int>({0, 20, 40, 60, 80}));
  EXPECT_FALSE(f.view.visible);
  EXPECT_EQ(f.view.colour, windowsColour(0xC0C000));
  EXPECT_EQ(f.yields, 4);
  EXPECT_EQ(f.rows("kde3").size(), 4);
  EXPECT_EQ(f.rows("kde3")[0].text("Degerler"), "Yeteneği Kullanma");
  // The leading empty text is part of the run: the status line is emptied before the transfer is
  // announced.
  EXPECT_EQ(f.statuses, QStringList({"", "Okunan kağıtlar transfer ediliyor...",
                                     "Değerlendiriliyor....", "Değerlendirme işlemi tamamlandı. "}));
}

// Each questionnaire shows its phases in order; a database another program holds locked, or a
// file of lines of the wrong length, ends the run with the status line emptied, as its other
// early ends leave it.
TEST(GuidanceFrame, StatusLineOfASoundRunAndOfARefusal) {
  const QString transferring = "Okunan kağıtlar transfer ediliyor...";
  // The closing text is a field of its own because ABKÖ and KDE end with a different sentence than
  // ÇDDÖ and SKÖ.
  struct Case {
    GuidanceTest test;
    QByteArray line;
    QString done;
  };
  const QList<Case> cases = {
      {GuidanceTest::Abko, abkoLine("AYDIN", QByteArray(230, 'A')), "Değerlendirme işlemi tamamlandı. "},
      {GuidanceTest::Kde, abkoLine("AYDIN", QByteArray(230, 'B')), "Değerlendirme işlemi tamamlandı. "},
      {GuidanceTest::Cddo, cddoLine("AYDIN", QByteArray(73, 'A')), "Değerlendirildi."},
      {GuidanceTest::Sko, skoLine("AYDIN", QByteArray(50, 'D')), "Değerlendirildi."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.test));
    // A new fixture for each case means results table "1" does not exist yet, so the first run
    // asks no question and needs no queued answer.
    GuidanceFixture f;
    // Only ÇDDÖ depends on these rows; the other tests run ABKÖ, KDE and SKÖ without them.
    addKategoriRows(*f.rehber);
    const QString sound = f.file(crlf({c.line, c.line}));
    ASSERT_EQ(f.run(c.test, "1", sound), GuidanceRunOutcome::Done) << f.messages.last().toStdString();
    EXPECT_EQ(f.statuses, QStringList({"", transferring, "Değerlendiriliyor....", c.done}));

    auto other = Database::open(f.rehber->filePath());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so this second
    // connection blocks the run's own writes until the ROLLBACK below.
    ASSERT_TRUE(other && other->exec("BEGIN IMMEDIATE"));
    f.statuses.clear();
    // Answers the question about existing results, which the successful first run has made
    // necessary.
    f.messages.answers = {MsgAnswer::Ok};
    EXPECT_NE(f.run(c.test, "1", sound), GuidanceRunOutcome::Done);
    EXPECT_TRUE(f.messages.last().contains("kilitli")) << f.messages.last().toStdString();
    EXPECT_EQ(f.lastStatus(), "");
    // The lock has to be released here, or the next run would fail because of it and not because
    // of the bad file.
    ASSERT_TRUE(other->exec("ROLLBACK"));

    f.statuses.clear();
    f.messages.clear();
    f.messages.answers = {MsgAnswer::Ok};
    // Cutting to 80 characters makes the second line too short for every case, as the full widths
    // are 279, 110 and 87.
    EXPECT_EQ(f.run(c.test, "1", f.file(crlf({c.line, c.line.left(80)}), "kotu.dat")),
              GuidanceRunOutcome::TransferFailed);
    EXPECT_EQ(f.lastStatus(), "");
    // Both sheets of the first run survive the locked attempt and the bad file alike.
    EXPECT_EQ(f.rows(guidanceResultsTable(c.test, "1")).size(), 2);
  }
}

// A line holding a control byte is asked about once the transfer has cut it: the status line
// says the sheets are transferred only after "Tamam", and "İptal" stores nothing and leaves
// the status line as it stood before the transfer.
TEST(GuidanceFrame, ControlByteQuestionSetsTheStatusAfterItsAnswer) {
  GuidanceFixture f;
  const QString path = f.file(crlf({abkoLine("AYDIN", QByteArray(230, 'A')),
                                    abkoLine("BAY\x01RAK", QByteArray(230, 'B'))}));
  const QString transferring = "Okunan kağıtlar transfer ediliyor...";
  f.messages.answers = {MsgAnswer::Cancel};
  EXPECT_EQ(f.run(GuidanceTest::Abko, "4", path), GuidanceRunOutcome::TransferFailed);
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.last().contains("(satır 2)")) << f.messages.last().toStdString();
  EXPECT_EQ(f.statuses, QStringList({"", transferring, ""}));
  EXPECT_TRUE(f.rows("abko4").isEmpty());
  EXPECT_TRUE(f.rows("FNGECICI").isEmpty());

  f.statuses.clear();
  f.messages.answers = {MsgAnswer::Ok, MsgAnswer::Ok};  // the table made by the first run, then the line
  EXPECT_EQ(f.run(GuidanceTest::Abko, "4", path), GuidanceRunOutcome::Done);
  // The transfer text appears twice with an empty text between them. That empty text is the point
  // at which the cancelled run above stopped; after "Tamam" the text is set again and the run goes
  // on.
  EXPECT_EQ(f.statuses, QStringList({"", transferring, "", transferring, "Değerlendiriliyor....",
                                     "Değerlendirme işlemi tamamlandı. "}));
  EXPECT_EQ(f.rows("abko4").size(), 2);
}

// An invalid answer in the third of five sheets: the message alone, the previous results
// whole, all five sheets in the buffer, the status line and the percent display as they were.
TEST(GuidanceFrame, InvalidAnswerKeepsThePreviousResults) {
  GuidanceFixture f;
  // These two rows are the earlier results that the failing run must leave in place.
  EXPECT_EQ(f.run(GuidanceTest::Abko, "5",
                  f.file(crlf({abkoLine("ESKI1", QByteArray(230, 'A')),
                               abkoLine("ESKI2", QByteArray(230, 'A'))}))),
            GuidanceRunOutcome::Done);
  QList<QByteArray> lines;
  for (int i = 1; i <= 5; ++i) {
    QByteArray answers(230, 'B');
    // Index 99 is answer 100. Two valid sheets come before this one, so a run that kept rows as it
    // scored them would leave YENI1 and YENI2 in the results.
    if (i == 3) answers[99] = 'E';
    lines << abkoLine("YENI" + QByteArray::number(i), answers);
  }
  f.messages.answers = {MsgAnswer::Ok};
  f.statuses.clear();
  EXPECT_EQ(f.run(GuidanceTest::Abko, "5", f.file(crlf(lines), "yeni.dat")),
            GuidanceRunOutcome::InvalidAnswer);
  EXPECT_EQ(f.messages.shown, QStringList({kAbkoAgain, kGuidanceInvalidAnswerMessage}));
  EXPECT_EQ(names(f.rows("abko5")), QStringList({"ESKI1", "ESKI2"}));
  // The transfer finishes before scoring starts and is not undone by a scoring failure, so the
  // buffer already holds the new sheets while the results are still the old ones.
  EXPECT_EQ(f.rows("FNGECICI").size(), 5);
  EXPECT_EQ(f.lastStatus(), "Değerlendiriliyor....");
  EXPECT_TRUE(f.view.visible);
  EXPECT_FALSE(f.busy.last());

  // Positions 171 to 230 stop KDE but not ABKÖ.
  QByteArray tail(230, 'A');
  // Index 200 is answer 201, inside the range that only KDE checks, so the same file is refused by
  // one questionnaire and evaluated by the other.
  tail[200] = '9';
  const QString t = f.file(crlf({abkoLine("X", tail)}), "kuyruk.dat");
  f.messages.clear();
  EXPECT_EQ(f.run(GuidanceTest::Kde, "1", t), GuidanceRunOutcome::InvalidAnswer);
  EXPECT_EQ(f.rows("kde1").size(), 0);
  EXPECT_EQ(f.run(GuidanceTest::Abko, "1", t), GuidanceRunOutcome::Done);
  EXPECT_EQ(f.rows("abko1").size(), 1);
}

TEST(GuidanceFrame, BadInputChangesNothingStored) {
  GuidanceFixture f;
  ASSERT_EQ(f.run(GuidanceTest::Sko, "2", f.file(crlf({skoLine("ESKI", QByteArray(50, 'D'))}))),
            GuidanceRunOutcome::Done);
  // Lines of the wrong length: the transfer's message with their numbers.
  const QString bad = f.file(crlf({skoLine("A", ""), skoLine("B", "").left(80),
                                   skoLine("C", "") + "XYZ"}),
                             "kotu.dat");
  f.messages.answers = {MsgAnswer::Ok};
  EXPECT_EQ(f.run(GuidanceTest::Sko, "2", bad), GuidanceRunOutcome::TransferFailed);
  ASSERT_EQ(f.messages.shown.size(), 2);
  // The second sheet was cut to 80 characters, and the third has the full 87 plus "XYZ", which
  // makes 90.
  EXPECT_TRUE(f.messages.last().contains("Satır 2: 80 karakter")) << f.messages.last().toStdString();
  EXPECT_TRUE(f.messages.last().contains("Satır 3: 90 karakter"));
  EXPECT_EQ(names(f.rows("sko2")), QStringList{"ESKI"});
  // Unlike an invalid answer, which is found after the transfer, a wrong line length leaves the
  // previous sheets in the buffer too.
  EXPECT_EQ(names(f.rows("skoGecici"), "AdSoyad"), QStringList{"ESKI"});
  EXPECT_EQ(f.lastStatus(), "");
  // A file without sheets.
  f.messages.clear();
  f.messages.answers = {MsgAnswer::Ok};
  // Lines with nothing in them do not count as sheets, so this file has none and the run stops in
  // the transfer.
  EXPECT_EQ(f.run(GuidanceTest::Sko, "2", f.file("\r\n\r\n", "bos.dat")),
            GuidanceRunOutcome::TransferFailed);
  EXPECT_EQ(f.rows("sko2").size(), 1);
  // A refused test number opens no table.
  f.messages.clear();
  // A letter, a fifth digit and a leading space are each refused. The path is that of the file
  // written just above, so the refusal cannot come from a missing file.
  for (const QString& no : {QString("T5"), QString("12345"), QString(" 7")}) {
    EXPECT_EQ(f.run(GuidanceTest::Abko, no, f.folder.file("bos.dat")), GuidanceRunOutcome::Refused);
    EXPECT_EQ(f.messages.last(), kExamNoMessage);
  }
  EXPECT_FALSE(f.rehber->tableExists("abkoT5"));
}

// ÇDDÖ refuses without Kategori rows, before anything changes; with them it scores by
// category, fills the comments from Yorum, writes "1" in s_no.
TEST(GuidanceFrame, CddoNeedsKategoriAndUsesYorum) {
  GuidanceFixture f;
  const QString path = f.file(crlf({cddoLine("AYDIN", QByteArray(73, 'A')),
                                    cddoLine("BAYRAK", QByteArray(73, 'B'))}));
  EXPECT_EQ(f.run(GuidanceTest::Cddo, "7", path), GuidanceRunOutcome::Refused);
  EXPECT_EQ(f.messages.shown, QStringList{kEmptyKategoriMessage});
  EXPECT_FALSE(f.rehber->tableExists("reh7"));
  EXPECT_TRUE(f.rows("Gecici").isEmpty());

  addKategoriRows(*f.rehber);
  Table yorum(*f.rehber, "Yorum");
  // Each key is a category letter followed by a level. The set has gaps on purpose of the checks
  // below: "A2" and "C1" are looked up there and have no row.
  for (const char* k : {"A1", "A3", "B1", "B3", "C3", "D3", "E3", "F3", "G1", "G3"}) {
    Row r = yorum.newRow();
    r.set("Sec_Kod", k);
    r.set("Yorumu", QString("Yorum ") + k);
    ASSERT_TRUE(yorum.add(r));
  }
  f.messages.clear();
  EXPECT_EQ(f.run(GuidanceTest::Cddo, "7", path), GuidanceRunOutcome::Done);
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_EQ(f.lastStatus(), "Değerlendirildi.");
  const QList<Row> rows = f.rows("reh7");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].text("s_no"), "1");
  EXPECT_EQ(rows[0].text("Grno"), "9A ");
  EXPECT_EQ(rows[0].text("DERNO"), "00012");
  // Every answer of the first sheet equals the key "A", so category A counts 9 matches in AD and
  // none in AY. APUAN follows the count of differing answers, which makes it 0 here, while GPUAN
  // of the all-B second sheet is 9.
  EXPECT_EQ(rows[0].number("AD"), 9);
  EXPECT_EQ(rows[0].number("AY"), 0);
  EXPECT_EQ(rows[0].number("APUAN"), 0);
  EXPECT_EQ(rows[0].text("AYorum"), "Yorum A3");
  EXPECT_EQ(rows[1].number("GY"), 9);
  EXPECT_EQ(rows[1].number("GPUAN"), 9);
  EXPECT_EQ(rows[1].text("GYorum"), "Yorum G1");
  EXPECT_EQ(rows[1].number("AY"), 9);
  EXPECT_TRUE(rows[1].isEmpty("AYorum"));  // A 9 is level 2, and "A2" has no row
  EXPECT_EQ(rows[1].text("CYorum"), "");  // C 9 >= 6: level 1, and "C1" has no row
  EXPECT_TRUE(rows[1].isEmpty("der"));
  EXPECT_TRUE(rows[1].isEmpty("tt"));

  f.messages.answers = {MsgAnswer::Cancel};
  EXPECT_EQ(f.run(GuidanceTest::Cddo, "7", path), GuidanceRunOutcome::Cancelled);
  EXPECT_EQ(f.messages.shown, QStringList{kCddoAgain});
  EXPECT_EQ(f.lastStatus(), "");
}

TEST(GuidanceFrame, SkoRowsAndIndex) {
  GuidanceFixture f;
  QByteArray mixed(50, 'Y');
  // The listed question numbers start at 1, hence the i - 1: question 3 is index 2. The other 46
  // answers stay 'Y'.
  for (int i : {3, 14, 17, 25}) mixed[i - 1] = 'D';
  ASSERT_EQ(f.run(GuidanceTest::Sko, "3",
                  f.file(crlf({skoLine("AYDIN", QByteArray(50, 'D')), skoLine("AYDIN", mixed)}))),
            GuidanceRunOutcome::Done);
  // SKÖ neither yields between sheets nor moves the percent display, unlike the KDE run, which
  // yielded once for each of its four sheets.
  EXPECT_EQ(f.yields, 0);
  EXPECT_TRUE(f.view.shown.isEmpty());
  const QList<Row> rows = f.rows("sko3");
  ASSERT_EQ(rows.size(), 2);  // the same name twice gives two rows
  // The column holds "1" although the test number of this run is "3".
  EXPECT_EQ(rows[0].text("s_no"), "1");
  EXPECT_EQ(rows[0].number("FD"), 10);
  EXPECT_EQ(rows[0].text("FYorum"), skoComment(5, true));
  // All four 'D' answers fall into group A, where four 'Y' answers stand against them. This tie
  // must give the same kind of comment as a majority of 'D', the one chosen by true; group B,
  // without any 'D', gets the one chosen by false.
  EXPECT_EQ(rows[1].number("AD"), 4);
  EXPECT_EQ(rows[1].number("AY"), 4);
  EXPECT_EQ(rows[1].text("AYorum"), skoComment(0, true));
  EXPECT_EQ(rows[1].text("BYorum"), skoComment(1, false));
  EXPECT_TRUE(rows[1].isEmpty("tt"));
  // The index covers group and name, and both sheets here agree in the two, so it has to admit
  // duplicates.
  EXPECT_EQ(f.rehber->layout("sko3")->index("Adi")->fields, QStringList({"Grno", "Adi"}));
}

// Many sheets: every one yields and moves the display once, in order, and a stop part way
// (an invalid answer, a row the database refuses) yields up to that sheet and no further.
TEST(GuidanceFrame, ManySheetsYieldOncePerSheetUpToWhereTheRunStops) {
  GuidanceFixture f;
  // Sheets are numbered from 1, so passing 0 for invalidAt spoils none of them. Each sheet repeats
  // one letter: sheet 1 is all B, sheet 4 all A.
  auto sheets = [](int count, int invalidAt) {
    QList<QByteArray> lines;
    for (int i = 1; i <= count; ++i) {
      QByteArray answers(230, "ABCD"[i % 4]);
      if (i == invalidAt) answers[5] = 'E';
      lines << abkoLine("OGR" + QByteArray::number(i), answers,
                        QByteArray::number(i).rightJustified(5, '0'));
    }
    return crlf(lines);
  };
  ASSERT_EQ(f.run(GuidanceTest::Abko, "4", f.file(sheets(700, 0))), GuidanceRunOutcome::Done);
  EXPECT_EQ(f.yields, 700);
  EXPECT_EQ(f.progress.done, 700);
  const QList<Row> all = f.rows("abko4");
  ASSERT_EQ(all.size(), 700);
  for (int i : {0, 254, 255, 699})
    EXPECT_EQ(all[i].text("No"), QString::number(i + 1).rightJustified(5, '0'));

  // One of the two positions is 0 in each entry, so their sum is the sheet at which the run stops.
  // The loop uses that sum as the trace label and as the expected number of yields.
  struct Stop {
    int invalidAt;
    int refusedAt;  // the row the database refuses, 0 for none
    GuidanceRunOutcome outcome;
  } stops[] = {{1, 0, GuidanceRunOutcome::InvalidAnswer},
               {600, 0, GuidanceRunOutcome::InvalidAnswer},
               {0, 257, GuidanceRunOutcome::WriteFailed}};
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.invalidAt + s.refusedAt);
    QString error;
    // Removes a trigger left by an earlier pass, so the entries of the list can stand in any
    // order.
    ASSERT_TRUE(f.rehber->exec("DROP TRIGGER IF EXISTS dolu", {}, &error)) << error.toStdString();
    if (s.refusedAt) {
      // With refusedAt 257 the limit is 256: the first 256 inserts pass and the 257th finds 256
      // rows and is aborted. This works only if the run empties the table before inserting; with
      // the 700 old rows still there, the very first insert would be refused.
      ASSERT_TRUE(f.rehber->exec(QString("CREATE TRIGGER dolu BEFORE INSERT ON abko4 WHEN (SELECT "
                                         "COUNT(*) FROM abko4) >= %1 BEGIN SELECT RAISE(ABORT, "
                                         "'dolu'); END")
                                     .arg(s.refusedAt - 1),
                                 {}, &error))
          << error.toStdString();
    }
    f.yields = 0;
    f.messages.clear();
    f.messages.answers = {MsgAnswer::Ok};
    EXPECT_EQ(f.run(GuidanceTest::Abko, "4", f.file(sheets(700, s.invalidAt))), s.outcome);
    EXPECT_EQ(f.yields, s.invalidAt + s.refusedAt);
    EXPECT_EQ(f.progress.done, s.invalidAt + s.refusedAt);
    // In the refused case the old rows were already removed when the insert failed, so finding all
    // 700 again shows that the removal was undone together with the new rows.
    EXPECT_EQ(f.rows("abko4").size(), 700);  // the previous results, whole
    EXPECT_TRUE(f.rehber->indexExists("abko4", "Adi"));
    // The first message is the question about the existing results, the second is the reason for
    // stopping.
    ASSERT_EQ(f.messages.shown.size(), 2);
    const QString expected = s.refusedAt ? QString("Değerlendirme sonuçları kaydedilemedi")
                                         : kGuidanceInvalidAnswerMessage;
    EXPECT_TRUE(f.messages.last().startsWith(expected)) << f.messages.last().toStdString();
  }
}

// Every results row carries the texts of its own sheet as the buffer holds them, for the
// scale tests and for the category tests, with names of several lengths and Turkish letters.
TEST(GuidanceFrame, EveryResultsRowCarriesItsOwnSheetsTexts) {
  GuidanceFixture f;
  QList<QByteArray> abko, sko;
  for (int i = 0; i < 300; ++i) {
    // The three bytes are İŞĞ in Windows-1254. Up to 3 of them, then "OGR" and up to 8 X's, make
    // at most 14 characters, so no name is cut by its 19-character column.
    const QByteArray name = QByteArray("\xDD\xDE\xD0").left(i % 4) + "OGR" + QByteArray(i % 9, 'X');
    const QByteArray no = QByteArray::number(i).rightJustified(5, '0');
    // The LL suffix is needed because the base exceeds a 32-bit int. The largest value, for i =
    // 299, is 5552367781, still 10 digits.
    const QByteArray phone = QByteArray::number(5550000000LL + i * 7919);
    abko << cols({{name, 19}, {QByteArray::number(9 + i % 3) + "AB"[i % 2], 3}, {no, 5}, {phone, 10},
                  {QByteArray::number(10000000000LL + i), 11}, {i % 3 ? "K" : "E", 1},
                  {QByteArray(230, "ABCD"[i % 4]), 230}});
    sko << cols({{name, 19}, {"9A", 3}, {no, 5}, {phone, 10}, {QByteArray(50, "ABCD"[i % 4]), 50}});
  }
  // sheetFields and resultFields are paired by position, so an entry added to one list needs its
  // partner at the same place in the other.
  struct Case {
    GuidanceTest test;
    QList<QByteArray> lines;
    QString buffer, results;
    QStringList sheetFields, resultFields;
  } cases[] = {
      {GuidanceTest::Abko, abko, "FNGECICI", "abko1",
       {"E_Adi", "E_Grno", "E_DERNO", "E_Cins", "E_TelNo", "E_TC"},
       {"Adi", "Grup", "No", "Cins", "Telefon", "TCKimlik"}},
      {GuidanceTest::Sko, sko, "skoGecici", "sko1", {"AdSoyad", "Grup", "Numara", "Telefon"},
       {"Adi", "Grno", "DERNO", "Telefon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.results.toStdString());
    ASSERT_EQ(f.run(c.test, "1", f.file(crlf(c.lines))), GuidanceRunOutcome::Done);
    const QList<Row> sheets = f.rows(c.buffer), results = f.rows(c.results);
    ASSERT_EQ(sheets.size(), 300);
    ASSERT_EQ(results.size(), 300);
    // Checks the decoding itself, which the loop below cannot do: it only compares the two tables,
    // and they would also agree if both held the same garbled letters.
    EXPECT_EQ(sheets[3].text(c.sheetFields[0]).left(6), "İŞĞOGR");
    // Rows are matched by index, so this also requires both tables to return the sheets in the
    // same order.
    for (int i = 0; i < 300; ++i)
      for (int k = 0; k < c.sheetFields.size(); ++k)
        ASSERT_EQ(results[i].text(c.resultFields[k]), sheets[i].text(c.sheetFields[k]))
            << i << " " << c.resultFields[k].toStdString();
  }
}
