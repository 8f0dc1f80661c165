/*
 * Turns small made-up exams into text that can be compared line by line. A fixture writes
 * constants, answer keys and topic maps into the tables of a fresh program folder, puts
 * fixed-width answer sheets into a data file for the scripted file chooser, and calls the
 * evaluation through evaluation_calls.h. runBlock then lists the outcome, messages and status
 * texts and dumps the folder's databases. Tables, data file and scripted inputs must be in place
 * before the evaluation starts, and the widths in the line builders must agree with the layouts
 * the sheets are read by.
 */
#include "exam_runs.h"

#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/layout.h"
#include "data/table.h"
#include "evaluation/main_window_fakes.h"
#include "evaluation/tani_test_fixture.h"
#include "evaluation_calls.h"
#include "sheets/sheet_import.h"
#include "sheets/sheets_fixture.h"
#include "snapshot_text.h"
#include "support/program_folder.h"

namespace vemor::snapshot {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Pads before encoding, so the width counts characters; code page 857 has one byte a character,
// which makes it the width in bytes too. Longer text is cut, because an overlong name would push
// every later column along: field("9A", 3) gives "9A ", field("00101", 3) gives "001".
QByteArray field(const QString& text, int width) {
  return encodeCp857(text.leftJustified(width, u' ', true));
}

// The count is of repeats, not of marks: rep("AB", 15) is 30 marks long.
QString rep(const char* s, int n) { return QString::fromLatin1(s).repeated(n); }

// A program folder, the scripted messages and file chooser, the recording main window and
// percent panel, wired into one state for exam "12" of `type`.
struct ExamRun {
  // The order of these members matters. The database initialisers open their files through folder,
  // so it must come first, and on destruction the databases go before the folder does.
  test::ProgramFolder folder;
  std::unique_ptr<Database> vemor = folder.open("vemor.mdb");
  std::unique_ptr<Database> dbs = folder.open("dbs.mdb");
  ScriptedMessages messages;
  ScriptedFileChooser files;
  test::RecordingMainWindow main;
  test::ProgressPanel panel;
  AppState state;

  // state keeps plain pointers to the members beside it, so an ExamRun has to stay where it was
  // built. numberOf is the type the exam number is stored under; it is separate from type because
  // the FEN/SBS run evaluates as Sbs with its number under Fen.
  ExamRun(ExamType type, ExamType numberOf, const QString& examNo = QStringLiteral("12")) {
    state.messages = &messages;
    state.files = &files;
    state.mainWindow = &main;
    state.progress.view = &panel;
    state.mainDb = vemor.get();
    state.dbsDb = dbs.get();
    state.programFolder = folder.path();
    state.examType = type;
    state.setExamNo(numberOf, examNo);
  }

  // ASSERT_TRUE returns from this function only: after a refused row the test counts as failed,
  // but the caller goes on filling tables and evaluating. Look at the first failure, since later
  // ones may just follow from it.
  void add(Database& db, const QString& table, const Values& values) {
    Table t(db, table);
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    QString error;
    ASSERT_TRUE(t.add(r, &error)) << table.toStdString() << ": " << error.toStdString();
  }
  void create(Database& db, const TableLayout& layout) { ASSERT_TRUE(db.createTable(layout)) << layout.name.toStdString(); }

  // The data file the chooser offers next, one record a line.
  void offer(const QString& name, const QList<QByteArray>& records) {
    // An empty record still becomes a line of its own, which is how oss() gets blank lines between
    // its sheets. Assigning next replaces the file offered before, so a run with several exams
    // calls offer again ahead of each evaluation.
    QByteArray content;
    for (const QByteArray& l : records) content += l + "\r\n";
    folder.write(name, content);
    files.next = {folder.file(name)};
  }

  // The layout dialog's part as "&Tarvok Kağıdı" leaves it: the sheets read by the preset plan.
  ImportSheets importer(SheetLayoutKind kind, const QString& dbFile) {
    Q_UNUSED(dbFile);
    // The lambda holds this, so it must not be called once the ExamRun is gone. For DBS the
    // student number width is taken from the state when the evaluation calls back, not when
    // importer() is called; the other kinds use 5, the width their line builders write.
    return [this, kind](AppState& s, const QString& dataFile) -> std::optional<HeldSheets> {
      const int n = kind == SheetLayoutKind::Dbs ? s.settings.studentNoWidth : 5;
      SheetFileRead r = readSheetFile(kind, dataFile, test::presetLayout(kind, n), n, s.messages);
      if (!r.ok) {
        // A failed read is noted among the shown messages, with a prefix that tells it apart from
        // what the evaluation itself showed. The evaluation then gets no sheets and decides how
        // the run ends.
        messages.shown << QStringLiteral("(import) ") + r.message;
        return std::nullopt;
      }
      return std::move(r.sheets);
    };
  }

  // Takes the messages, prompts and status texts gathered since they were last cleared, so it
  // belongs after the evaluation.
  QStringList block(const QString& name, const QString& outcome) {
    return runBlock(name, folder.path(), outcome, messages.shown, messages.prompts, main.status);
  }
};

// ---- TANI

// Türkçe 10, Matematik 10, Din Kültürü 5, Fen 10, İnkılap 5, Yabancı Dil 5 questions; four
// wrong answers cancel one correct one; topics over two booklets, one shared by two lessons.
void taniExam(test::TaniFixture& f) {
  // The key strings below follow the same lesson order as these counts and have the same lengths:
  // 10, 10, 5, 10, 5 and 5 marks. A change to a count needs both booklets' keys changed with it.
  f.setConstants(4, {10, 10, 5, 10, 5, 5}, {10, 10, 20, 10, 20, 20});
  f.setKeys('A', {"ABCDABCDAB", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"});
  f.setKeys('B', {"BADCBADCBA", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"});
  // In booklet A, T01 covers Türkçe 1 to 5 and Din Kültürü 1, which is the shared topic. Booklet B
  // puts all ten Türkçe questions under T03, and Fen 1, 2, 9 and 10 get no topic at all.
  f.setTopics("TurA", 1, 5, "T01");
  f.setTopics("TurA", 6, 10, "T02");
  f.setTopics("MatA", 1, 10, "M01");
  f.setTopics("TurB", 1, 10, "T03");
  f.setTopics("DinA", 1, 1, "T01");
  f.setTopics("FenA", 3, 8, "F01");
  f.addRow(*f.vemor, "Gruplar", {{"E_Grno", "8A"}, {"E_GrAd", "8-A Sınıfı"}});
}

// Uses TaniFixture instead of ExamRun, so it writes its own data file and hands the recorded texts
// to runBlock itself. Each call has a new fixture, so the six-lesson and three-lesson runs share
// no tables.
QStringList taniRun(int lessons, const QList<test::SheetLine>& sheets, const QStringList& boxes) {
  test::TaniFixture f(lessons);
  taniExam(f);
  QByteArray content;
  for (const test::SheetLine& s : sheets) content += test::taniLine(s) + "\r\n";
  // Ends the file with an empty line and one of six spaces, so the evaluation also meets lines
  // that hold no sheet.
  content += "\r\n      \r\n";
  f.folder.write("sinav.dat", content);
  f.files.next = QStringList{f.folder.file("sinav.dat")};
  const QString outcome = evaluateTani(f.state, boxes);
  return runBlock(QStringLiteral("TANI %1 ders").arg(lessons), f.folder.path(), outcome, f.messages.shown,
                  f.messages.prompts, f.main.statuses);
}

QStringList tani() {
  // Students 101 and 105 give the same answers in the same group, which makes a tie. 104 repeats
  // booklet B's keys mark for mark, including the X, the G and the blank. The others bring a
  // lower-case and a blank booklet, a lower-case mark and lessons left empty. In Fen, 101's
  // "BBCDABCDAA" differs from the key "ABCDABCDAB" in the first and last marks, so eight of ten
  // agree.
  QStringList out = taniRun(6,
                            {{"ALİ VELİ", "K1", "101", "", "8A", "K", "A",
                              {"ABCDABCDAB", " BCDABCDAC", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"}, "", "111"},
                             {"AYŞE", "K1", "102", "", "8A", "E", "b", {"BADCBADCBA", "", "", "", "", ""}, "", "222"},
                             {"CAN", "K2", "103", "", "8B", " ", " ",
                              {"ABCDABCDA ", " BCDABCDAC", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"}, "", "333"},
                             {"ÖZGÜR ŞEN", "K2", "104", "", "8B", "E", "B",
                              {"BADCBADCBA", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"}, "5551112233", "444"},
                             {"DENİZ", "K1", "105", "", "8A", "K", "A",
                              {"ABCDABCDAB", " BCDABCDAC", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"}, "", "555"}},
                            {});
  // Here the lesson names are passed in as boxes, and not in the order of the lessons in taniExam.
  // The keys for six lessons are still written, though the fixture is made for three.
  out += taniRun(3,
                 {{"BİR", "", "201", "", "9A", "K", "A", {"ABCDABCDAB", "ABCDABCDAB", ""}, "", ""},
                  {"İKİ", "", "202", "", "9A", "E", "A", {"", "ABCDA", ""}, "", ""},
                  {"ÜÇ", "", "203", "", "9B", "E", "B", {"BADCBADCBA", "ABCDABCDAB", "ABCDABCDAB"}, "", ""}},
                 {"Matematik", "Türkçe", "Fen ve Teknoloji"});
  return out;
}

// ---- DBS: six questions; booklet A "ABX DF", B all B, F "EEEEE"; a topic map by TurA/MatA.

QByteArray dbsSheet(const QString& name, const QString& group, const QString& no, const QString& booklet,
                    const QString& answers) {
  // A record is 149 bytes: 20 + 3 + 5 + 1 + 120. The number column is fixed at 5 here while
  // importer() takes its width from the settings, so the two have to be changed together.
  return field(name, 20) + field(group, 3) + field(no, 5) + field(booklet, 1) + field(answers, 120);
}

// Writes one exam in either of two forms. With points, SOZ_SAP is null, B is 1 and PuanTablo gets
// a row for each question; without, SOZ_SAP is 5, B is 0 and PuanTablo stays as it was.
void dbsExam(ExamRun& r, const QString& no, bool points) {
  Database& d = *r.dbs;
  r.add(d, "sabit", {{"S_No", no}, {"tarih", QDate(2024, 5, 1)}, {"Ders1", "Matematik "}, {"Ders2", "ve Geometri"},
                     {"dy", 4}, {"SosSS", 6}, {"SOZ_SAP", points ? QVariant() : QVariant(5)}, {"B", points ? 1 : 0}});
  // Fields and keys are paired by position. Booklet A's key has an X at question 3 and a blank at
  // 4, and the last key has five marks for six questions, so question 6 has none there.
  Values keys = {{"S_No", no}};
  const char* fields[] = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"};
  const QStringList k = {"ABX DF", "BBBBBB", "", "", "", "EEEEE"};
  for (int i = 0; i < 6; ++i) keys.append({fields[i], k[i]});
  r.add(d, "Cevap", keys);
  const QString map = QStringLiteral("KonuD") + no;
  r.create(d, {map,
               {textField("s_No", 4), textField("SoruNo", 3), textField("TurA", 3), textField("TurB", 3),
                textField("MatA", 3)},
               {indexOn("s_no", {"s_No", "SoruNo"})}});
  // Questions 1 and 2 share topic 1, 3 and 4 share topic 2, question 5 has an empty code and 6 has
  // topic 3. MatA is the other way round: "9" for the first five and null for the sixth, so both
  // empty text and null occur.
  const char* turA[] = {"1", "1", "2", "2", "", "3"};
  for (int q = 1; q <= 6; ++q)
    r.add(d, map, {{"s_No", no}, {"SoruNo", QString::number(q)}, {"TurA", turA[q - 1]},
                   {"MatA", q == 6 ? QVariant() : QVariant("9")}});
  // The last booklet runs backwards: the row for q = 2 says question 2 in A and B but question 5
  // in F, worth "3". Question 6 is worth "7,5", a text with a decimal comma.
  if (points)
    for (int q = 1; q <= 6; ++q)
      r.add(d, "PuanTablo", {{"s_no", no}, {"A", QString::number(q)}, {"B", QString::number(q)},
                             {"F", QString::number(7 - q)}, {"Puan", q == 6 ? "7,5" : QString::number(q + 1)}});
}

QStringList dbs() {
  ExamRun r(ExamType::Dbs, ExamType::Dbs);
  dbsExam(r, "12", false);
  dbsExam(r, "13", true);
  // Against "ABX DF", the answers "AB  DA" agree at 1, 2 and 5, differ at 6 and leave 3 and 4
  // blank. Students 101 and 105 share them in different groups, for a tie across groups. "02 " and
  // " 02" are one group number padded on different sides.
  const QList<QByteArray> lines = {
      dbsSheet("ALİ", "001", "101", "A", "AB  DA"),  dbsSheet("VELİ", "001", "102", "F", "EAEEEB"),
      dbsSheet("AYŞE", "02 ", "103", "b", "BBCB"),   dbsSheet("FATMA", " 02", "104", " ", "CCXCC "),
      dbsSheet("ZEYNEP", "003", "105", "A", "AB  DA"), dbsSheet("ÇAĞRI", "003", "106", "B", "BBBBBA"),
  };
  QStringList out;
  // Both exams are evaluated in one folder and only the second makes a block. Its dump also shows
  // the tables of exam 12 and whatever exam 13 did to them; the outcome text of exam 12 is
  // dropped.
  for (const char* no : {"12", "13"}) {
    r.state.setExamNo(ExamType::Dbs, QString::fromLatin1(no));
    r.offer(QStringLiteral("dbs%1.dat").arg(QString::fromLatin1(no)), lines);
    const QString outcome = evaluateDbs(r.state, r.importer(SheetLayoutKind::Dbs, "dbs.mdb"));
    if (QString::fromLatin1(no) == "13") out = r.block(QStringLiteral("DBS"), outcome);
  }
  return out;
}

// ---- ÖSS: part 1 counts fill both blocks; booklet A's keys all "A", B's all "B".

QByteArray ossLine(const QString& name, const QString& group, const QString& number, const QString& booklet,
                   const QString& unit) {
  // The part before the marks is 39 bytes (18 + 3 + 5 + 1 + 1 + 11) and oss() relies on that when
  // it cuts a record there. With 240 marks a record is 279 bytes.
  QByteArray b = field(name, 18) + field(group, 3) + field(number, 5) + field(booklet, 1) + field("S", 1) +
                 field("12345678901", 11);
  // Repeats the unit until the sheet is full and cuts the surplus. An empty unit would never end
  // the loop; a blank sheet is asked for with " ".
  QString marks;
  while (marks.size() < 240) marks += unit;
  return b + field(marks.left(240), 240);
}

QStringList oss() {
  ExamRun r(ExamType::Oss, ExamType::Oss);
  // The part 1 counts add up to 30 a block, the length of a key: 15 + 15 for Mat, 10 + 10 + 10 for
  // Fen, 30 for Tur and 10 + 10 + 10 for Sos. The loop below gives each of the part 2 counts 5.
  Values c = {{"S_No", "12"}, {"dy", 4},       {"formulmu", 1}, {"MatSS", 15}, {"geoss", 15},
              {"fizikss", 10}, {"kimyass", 10}, {"biyoss", 10},  {"TurSS", 30}, {"tarss", 10},
              {"Cogss", 10},   {"felss", 10}};
  for (const char* f : {"Mat2", "Geo2", "fiz2", "kim2", "biy2", "Tur2", "Cog2", "Psi2", "Tar2", "Ucog2", "Sos2", "Man2"})
    c.append({f, 5});
  r.add(*r.vemor, "sabit", c);
  Values keys = {{"S_No", "12"}};
  for (QChar b : QStringLiteral("AB"))
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"})
      keys.append({QString::fromLatin1(stem) + b, QString(30, b)});
  r.add(*r.vemor, "Cevap", keys);
  // The groups "9A" and "9a ", and "10" and " 10", differ only in case or padding. The third sheet
  // has NUL bytes for name and number; 18 + 3 + 5 + 253 keeps it at the full 279 bytes. Student
  // 104 keeps the 39-byte head of a normal record and gets 15 A, 15 B and blanks, so half of the
  // first 30 marks match booklet A's key.
  r.offer("oss.dat", {ossLine("ÇAĞRI ÖZ", "9A", "00101", "b", "B"), "",
                      ossLine("ALİ", "9a ", "102", " ", "A"),
                      QByteArray(18, '\0') + "001" + QByteArray(5, '\0') + QByteArray(253, ' '),
                      ossLine("VELİ", "10", "103", "F", " "), "   ",
                      ossLine("AYŞE", " 10", "104", "A", "A").left(39) + QByteArray(15, 'A') + QByteArray(15, 'B') +
                          QByteArray(210, ' '),
                      ossLine("EMRE", "10", "105", "A", "AB C")});
  const QString outcome = evaluateOss(r.state);
  return r.block(QStringLiteral("ÖSS"), outcome);
}

// ---- FEN/SBS: 30 questions a lesson, both weights; a topic map over booklets A and B.

QByteArray sbsLine(const QString& name, const QString& group, const QString& no, const QString& booklet,
                   const QStringList& lessons /* Tür, Mat, Fen, Sos, Yab */, const QString& group2) {
  // A record is 203 bytes: a head of 50, five lessons of 30 and the second group. value(i) gives
  // empty text past the end of the list, so a caller may pass fewer than five lessons and the rest
  // become blank marks.
  QByteArray b = field(name, 20) + field(group, 3) + field(no, 5) + field("5551234567", 10) +
                 field("12345678901", 11) + field(booklet, 1);
  for (int i = 0; i < 5; ++i) b += field(lessons.value(i), 30);
  return b + field(group2, 3);
}

QStringList fen() {
  // The exam type is Sbs but the number goes under Fen; the single exam type of the other runs
  // would not do here.
  ExamRun r(ExamType::Sbs, ExamType::Fen);
  Values c = {{"S_No", "12"},  {"dy", 3},      {"FenSS", 30},  {"MatSS", 30},  {"TurSS", 30}, {"SosSS", 30},
              {"ingss", 30},   {"EKMFASP", 0}, {"EBMFASP", 10}, {"EKTMASP", 0}, {"EBTMASP", 30}};
  // Builds the same five columns for each lesson from its first letter, such as fsap, fkat1 and
  // fart. kat1 is 1 throughout, while kat2 is 1 only for f and kat3 only for m, so a mix-up of
  // lessons or of these columns changes the result.
  for (const char* l : {"f", "m", "t", "s", "i"}) {
    const QString p = QString::fromLatin1(l);
    c << std::pair{p + "sap", QVariant(0)} << std::pair{p + "kat1", QVariant(1)} << std::pair{p + "art", QVariant(0)}
      << std::pair{p + "kat2", QVariant(p == "f" ? 1 : 0)} << std::pair{p + "kat3", QVariant(p == "m" ? 1 : 0)};
  }
  for (const char* dev : {"Fort", "Mort", "Tort", "s_ort", "iort"}) c.append({dev, 1});
  r.add(*r.vemor, "sabit1", c);
  Values keys = {{"S_No", "12"}};
  for (const char* stem : {"Fen", "Mat", "Tur", "Sos", "Ing"})
    for (QChar b : QStringLiteral("AB")) keys.append({QString::fromLatin1(stem) + "Cev" + b, QString(30, b)});
  r.add(*r.vemor, "Cevap1", keys);
  TableLayout konu{"Konu12", {textField("s_No", 4), textField("SoruNo", 2)}, {indexOn("s_no", {"s_No", "SoruNo"})}};
  // The loop adds ten columns, FenA to IngB, to the two that form the index.
  for (QChar b : QStringLiteral("AB"))
    for (const char* l : {"Fen", "Mat", "Tur", "Sos", "Ing"}) konu.fields << textField(QString::fromLatin1(l) + b, 3);
  r.create(*r.vemor, konu);
  // The rows mix codes that are empty, only spaces or unset. Question numbers are written both "1"
  // and "02", F01 stands at two questions of one lesson, and X1 occurs in two lessons.
  r.add(*r.vemor, "Konu12", {{"s_No", "12"}, {"SoruNo", "1"}, {"FenA", "F01"}, {"FenB", "F02"}, {"MatA", ""},
                             {"TurA", "   "}, {"SosA", "X1"}, {"IngA", "X1"}, {"IngB", "X1"}});
  r.add(*r.vemor, "Konu12", {{"s_No", "12"}, {"SoruNo", "02"}, {"FenA", "F01"}, {"MatB", "M02"}});
  // This row belongs to exam 13 although it lies in the table of exam 12. Its F99 is used nowhere
  // else, so it is easy to spot in the dump if it gets into the results.
  r.add(*r.vemor, "Konu12", {{"s_No", "13"}, {"SoruNo", "3"}, {"FenA", "F99"}, {"FenB", "F99"}});
  // The lists are in sheet order, Tür, Mat, Fen, Sos, Yab, not in the order of the key columns.
  // The first sheet thus has 10 marks in Türkçe, 5 in Matematik and 30 in Fen. Student 104 has
  // booklet C, for which no key was written, and no marks.
  r.offer("sbs.dat", {sbsLine("ALİ", "9A", "101", "A", {rep("A", 10), rep("A", 5), rep("A", 30)}, "OK1"),
                      sbsLine("VELİ", "9a ", "102", "B", {"", rep("B", 20), rep("B", 12), "", rep("B", 30)}, "OK1"),
                      sbsLine("AYŞE", "10", "103", " ", {rep("AB", 15), rep("A", 30), rep("A", 5)}, "OK2"),
                      sbsLine("CAN", "9A", "104", "C", {}, ""),
                      sbsLine("ŞÜKRÜ", "10", "105", "A", {rep("A", 30), rep("A", 30), rep("A", 30), rep("A", 30), rep("A", 30)}, "OK2")});
  // The answer for an input prompt has to be queued before the evaluation runs.
  r.messages.inputs = {"5"};
  const QString outcome = evaluateFenSbs(r.state, r.importer(SheetLayoutKind::Sbs, "vemor.mdb"));
  return r.block(QStringLiteral("FEN/SBS"), outcome);
}

// ---- YGS: the worked example's counts; booklet A's keys all "A", B's all "B".

QString side(const QList<std::pair<int, char>>& runs) {
  // Spells out runs of marks in order, then pads or cuts to the 100 that ygsLine splits in two:
  // {{3, 'A'}, {2, 'B'}} gives "AAABB" and 95 blanks.
  QString s;
  for (const auto& [n, c] : runs) s += QString(n, QChar(c));
  return s.leftJustified(100, u' ', true);
}

// Verbal is Türkçe then Sosyal, numeric Matematik then Fen, each 50 marks on the sheet.
QByteArray ygsLine(const QString& name, const QString& group, const QString& no, const QString& booklet,
                   const QString& verbal, const QString& numeric) {
  // The sheet alternates the two sides, so each is cut at 50: Türkçe, Matematik, Sosyal, Fen. A
  // record is 39 + 200 + 20 = 259 bytes.
  return field(name, 18) + field(group, 3) + field(no, 5) + field(booklet, 1) + field(" ", 1) +
         field("12345678901", 11) + field(verbal.left(50), 50) + field(numeric.left(50), 50) +
         field(verbal.mid(50), 50) + field(numeric.mid(50), 50) + field("3121234567", 10) + field("5551234567", 10);
}

// Prepares everything for one YGS exam, the offered file and the scripted input included, so the
// evaluation has to follow before another offer. no must be the number the ExamRun was given;
// lys() uses this with 5.
void ygsExam(ExamRun& r, const QString& no) {
  r.add(*r.vemor, "sabit2", {{"S_No", no}, {"dy", 4},        {"formulmu", 1}, {"MatSS", 30}, {"geoss", 10},
                             {"fizikss", 14}, {"kimyass", 13}, {"biyoss", 13},  {"TurSS", 40}, {"tarss", 15},
                             {"Cogss", 15},   {"felss", 10}});
  Values keys = {{"S_No", no}};
  for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1"}) {
    keys.append({QString::fromLatin1(stem) + 'A', QString(50, u'A')});
    keys.append({QString::fromLatin1(stem) + 'B', QString(50, u'B')});
  }
  r.add(*r.vemor, "cevap2", keys);
  const QString mapName = QStringLiteral("KonuY") + no;
  TableLayout map{mapName, {textField("s_No", 4), textField("SoruNo", 2)}, {indexOn("s_no", {"s_No", "SoruNo"})}};
  // The map has columns for booklets A to E, though keys are written only for A and B.
  for (const char* stem : {"Tur", "Mat", "Fen", "Sos"})
    for (QChar b : QStringLiteral("ABCDE")) map.fields << textField(QString::fromLatin1(stem) + b, 3);
  r.create(*r.vemor, map);
  r.add(*r.vemor, mapName, {{"s_No", no}, {"SoruNo", "1"}, {"MatA", "M1"}, {"TurA", " "}, {"SosA", ""}});
  // "K" and "k" differ only in case and sit in different lessons. The row for question 45 below
  // lies past the 14 + 13 + 13 = 40 Fen questions.
  r.add(*r.vemor, mapName, {{"s_No", no}, {"SoruNo", "2"}, {"MatA", "K"}, {"TurA", "k"}, {"MatB", "Z"}});
  r.add(*r.vemor, mapName, {{"s_No", no}, {"SoruNo", "45"}, {"FenA", "F9"}});
  // The runs follow the question counts. Matematik's 30 are 20 A, 4 B and 6 blank, and the next 10
  // are 5 A and 5 blank, with 10 more blanks to fill the 50. Then come 14 as 5, 4 and 5, 13 as 6 A
  // and 7 blank, and 13 as 1 A, 8 B and 4 blanks from the padding.
  const QString numeric = side({{20, 'A'}, {4, 'B'}, {6, ' '}, {5, 'A'}, {15, ' '}, {5, 'A'}, {4, 'B'}, {5, ' '},
                                {6, 'A'}, {7, ' '}, {1, 'A'}, {8, 'B'}});
  const QString verbal = side({{30, 'A'}, {8, 'B'}, {12, ' '}, {10, 'A'}, {4, 'B'}, {1, ' '}, {8, 'A'}, {7, ' '},
                               {3, 'A'}, {2, 'B'}});
  const QString full = QString(100, u'B'), none(100, u' ');
  // The last sheet passes the verbal marks as its numeric side, so mostly A marks meet booklet B's
  // keys. Two students have an empty sheet, one with a group and one without.
  r.offer("ygs.dat", {ygsLine("ÇAĞRI ÖZ", "9A ", "101", "B", full, full), ygsLine("ALİ", "9a", "102", " ", verbal, numeric),
                      ygsLine("VELİ", "   ", "103", "F", verbal, numeric), ygsLine("AYŞE", "10 ", "104", "A", none, none),
                      ygsLine("EMRE", "   ", "105", "A", none, none), ygsLine("İPEK", "10 ", "106", "b", full, verbal)});
  r.messages.inputs = {"7"};
}

QStringList ygs() {
  ExamRun r(ExamType::Ygs, ExamType::Ygs);
  ygsExam(r, "12");
  const QString outcome = evaluateYgs(r.state, r.importer(SheetLayoutKind::Ygs, "vemor.mdb"));
  return r.block(QStringLiteral("YGS"), outcome);
}

// ---- LYS1 to LYS4

QByteArray lysLine(const QString& name, const QString& group, const QString& number, const QString& booklet,
                   const QList<QPair<QString, int>>& blocks) {
  // The head is 43 bytes and the phone number 10; between them the blocks differ by exam, so each
  // caller gives the widths: 50 + 30 for LYS1 makes 133 bytes.
  QByteArray b = field(name, 10) + field("SOYAD", 11) + field(group, 4) + field(number, 5) + field(booklet, 1) +
                 field("S", 1) + field("12345678901", 11);
  for (const auto& [marks, width] : blocks) b += field(marks, width);
  return b + field("5551234567", 10);
}

QStringList lysSheets(ExamRun& r, ExamType type, const QString& no, const QList<QByteArray>& lines,
                      const std::function<void(AppState&)>& pickRelated = [](AppState&) {}) {
  // Switches the shared state to the next exam and drops the earlier texts, so the returned lines
  // hold only this exam's. The tables stay, which the linking in LYS1 depends on. Without a
  // pickRelated nothing is linked.
  r.state.examType = type;
  r.state.setExamNo(type, no);
  r.messages.clear();
  r.main.status.clear();
  r.offer(QStringLiteral("lys%1.dat").arg(no), lines);
  // A type other than Lys1 to Lys3 counts as 4, so this must be called with an LYS type.
  const int lysType = type == ExamType::Lys1 ? 1 : type == ExamType::Lys2 ? 2 : type == ExamType::Lys3 ? 3 : 4;
  const QString outcome = evaluateLys(r.state, lysType, pickRelated);
  return {QStringLiteral("## LYS%1 %2: %3").arg(lysType).arg(no, outcome),
          QStringLiteral("messages: ") + noteText(r.messages.shown), QStringLiteral("status: ") + noteText(r.main.status)};
}

// YGS 5, LYS2 7, LYS3 3 and LYS4 4 evaluated first; LYS1 12 then links the first three.
QStringList lys() {
  ExamRun r(ExamType::Ygs, ExamType::Ygs, QStringLiteral("5"));
  QStringList notes;
  ygsExam(r, "5");
  notes << QStringLiteral("## YGS 5: ") + evaluateYgs(r.state, r.importer(SheetLayoutKind::Ygs, "vemor.mdb"))
        << QStringLiteral("messages: ") + noteText(r.messages.shown) << QStringLiteral("status: ") + noteText(r.main.status);

  Database& v = *r.vemor;
  r.add(v, "sabit4", {{"S_NO", "7"}, {"DY", 4}, {"FizSS", 30}, {"KimSS", 30}, {"BiySS", 25}});
  // FIZA has 40 marks for 30 questions and KIMA starts with an X. The Biy block on the sheet is 30
  // wide for 25 questions, so the first student's last five marks lie past the questions.
  r.add(v, "cevap4", {{"S_NO", "7"}, {"FIZA", rep("A", 40)}, {"KIMA", "X" + rep("B", 29)}, {"BIYA", rep("C", 25)},
                      {"FIZB", rep("B", 30)}, {"KIMB", rep("B", 30)}, {"BIYB", rep("B", 25)}});
  notes += lysSheets(r, ExamType::Lys2, "7",
                     {lysLine("ÖĞR", "101", "101", "A", {{rep("A", 30), 30}, {"", 30}, {rep("C", 30), 30}}),
                      lysLine("İKİNCİ", "101", "102", "B", {{rep("B", 20), 30}, {rep("B", 30), 30}, {rep("A", 25), 30}}),
                      lysLine("ÜÇÜNCÜ", "102", "103", " ", {{rep("AB", 15), 30}, {rep("B", 10), 30}, {"", 30}})});

  r.add(v, "sabit5", {{"S_NO", "3"}, {"DY", 4}, {"TDESS", 56}, {"CogSS", 24}});
  r.add(v, "cevap5", {{"S_NO", "3"}, {"TDEA", rep("A", 56)}, {"COGA", rep("A", 24)}, {"TDEB", rep("B", 56)},
                      {"COGB", rep("B", 24)}});
  notes += lysSheets(r, ExamType::Lys3, "3",
                     {lysLine("ÖĞR", "101", "101", "A", {{rep("A", 40), 56}, {rep("A", 24), 24}}),
                      lysLine("İKİNCİ", "102", "102", "B", {{rep("B", 56), 56}, {rep("A", 12), 24}}),
                      lysLine("DÖRDÜNCÜ", "102", "104", "A", {{rep("AB", 28), 56}, {"", 24}})});

  r.add(v, "sabit6", {{"S_NO", "4"}, {"DY", 0}, {"TarSS", 44}, {"Cog2SS", 20}, {"FelSS", 30}});
  // These keys are 44 marks long though Cog2 has 20 questions and Fel 30, and the sheets fill 44
  // as well, so marks beyond the counts are present on both sides.
  r.add(v, "cevap6", {{"S_NO", "4"}, {"TarA", rep("A", 44)}, {"Cog2A", rep("A", 44)}, {"FelA", rep("A", 44)},
                      {"TarB", rep("B", 44)}, {"Cog2B", rep("B", 44)}, {"FelB", rep("B", 44)}});
  QList<QByteArray> lys4;
  const std::tuple<const char*, int, const char*> sheets4[] = {{"101", 20, "A"}, {"101", 10, "B"}, {"101", 40, "A"}, {"102", 30, " "}};
  int no = 101;
  // Numbers run from 101 in list order. Wrapping "B" in a QString compares the text; two char
  // pointers would compare addresses. The booklet B sheet has 10 B marks in its first block and A
  // marks in the rest, which disagree with B's keys.
  for (const auto& [group, right, booklet] : sheets4)
    lys4 << lysLine("ÖĞR", group, QString::number(no++), booklet,
                    {{rep(booklet == QString("B") ? "B" : "A", right), 44}, {rep("A", 44), 44}, {rep("A", 44), 44}});
  notes += lysSheets(r, ExamType::Lys4, "4", lys4);

  r.add(v, "sabit3", {{"S_NO", "12"}, {"DY", 4}, {"MatSS", 40}, {"GeoSS", 30}});
  r.add(v, "cevap3", {{"S_NO", "12"}, {"MATA", rep("A", 50)}, {"GEOA", rep("A", 30)}, {"MATB", rep("B", 50)},
                      {"GEOB", rep("B", 30)}});
  // The student numbers overlap with the linked exams in different ways: 101 and 102 occur in YGS,
  // LYS2 and LYS3, 103 in YGS and LYS2, 104 in YGS and LYS3, and 109 in none. 101 is written
  // "00101" and 102 "  102". The third record has NUL bytes for name and number and adds up to the
  // same 133 bytes as the others.
  notes += lysSheets(
      r, ExamType::Lys1, "12",
      {lysLine("ALİ", "101", "00101", "A", {{rep("A", 30) + rep("B", 10), 50}, {"", 30}}),
       lysLine("VELİ", "101", "  102", " ", {{rep("A", 20), 50}, {rep("A", 30), 30}}),
       QByteArray(10, '\0') + QByteArray(11, ' ') + "101 " + QByteArray(5, '\0') + QByteArray(103, ' '),
       lysLine("AYŞE", "102", "103", "b", {{rep("B", 40), 50}, {"", 30}}),
       lysLine("CAN", "102", "104", "F", {{rep("A", 10), 50}, {"", 30}}),
       lysLine("EMİNE", "102", "109", "A", {{rep("A", 40), 50}, {rep("A", 30), 30}})},
      [](AppState& s) {
        // The numbers must be those evaluated above; LYS4 is left out and has no link.
        s.linkedYgsExamNo = QStringLiteral("5");
        s.linkedLys2ExamNo = QStringLiteral("7");
        s.linkedLys3ExamNo = QStringLiteral("3");
      });
  // The texts of each exam are already in notes, so the three lists stay empty and would otherwise
  // appear twice.
  return runBlock(QStringLiteral("YGS, LYS1 to LYS4"), r.folder.path(), notes.join(u'\n'), {}, {}, {});
}

}  // namespace

// Joins first and escapes afterwards, so two texts, one of them with a line break, still give a
// single line such as a\r\nb // c.
QString noteText(const QStringList& texts) {
  QString s = texts.join(QStringLiteral(" // "));
  s.replace(u'\r', QStringLiteral("\\r"));
  s.replace(u'\n', QStringLiteral("\\n"));
  return s;
}

// The outcome is split so that each of its lines gets a prefix, and an empty one still gives one
// line. Empty lists are left out. The folder is replaced by <KLASÖR> last, over every line,
// because its path may also stand in messages or table values and would differ between runs.
QStringList runBlock(const QString& name, const QString& folder, const QString& outcome,
                     const QStringList& messages, const QStringList& prompts, const QStringList& status) {
  Masks masks;
  masks.addFolder(folder, QStringLiteral("<KLASÖR>"));
  QStringList out = {QStringLiteral("######## %1").arg(name)};
  for (const QString& l : outcome.split(u'\n')) out << QStringLiteral("outcome: ") + l;
  if (!messages.isEmpty()) out << QStringLiteral("messages: ") + noteText(messages);
  if (!prompts.isEmpty()) out << QStringLiteral("prompts: ") + noteText(prompts);
  if (!status.isEmpty()) out << QStringLiteral("status: ") + noteText(status);
  out += dumpDatabases(folder);
  for (QString& l : out) l = masks.apply(l);
  return out;
}

// Each run has its own folder, so this order affects no results, but changing it moves whole
// blocks of the dump.
QStringList evaluatedExamTables() {
  QStringList out;
  out += tani();
  out += dbs();
  out += oss();
  out += fen();
  out += ygs();
  out += lys();
  return out;
}

}  // namespace vemor::snapshot
