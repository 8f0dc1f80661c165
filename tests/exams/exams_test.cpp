/*
 * Tests how an exam is chosen, captioned, loaded and deleted, first through the functions alone
 * and then through the main window. The function tests add rows to one of the two databases of an
 * Exams state, set type and number with select, call a loader and read the outcome from the state
 * or from tables such as the topic map and the key copy. The window tests drive a real Ana with
 * scripted messages, typing into the number panel and pressing its button. State outlives a change
 * of exam, so several tests load a second exam without rows to see what is cleared.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "exams/ExamNumberPanel.h"
#include "exams/SecondExamPanel.h"
#include "exams/exam_caption.h"
#include "exams/exam_deletion.h"
#include "exams/exam_list.h"
#include "exams/exam_loaders.h"
#include "exams/exam_number.h"
#include "exams/topic_maps.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/typing.h"

using namespace vemor;

namespace {

// A program folder with both databases open in a program-wide state.
struct Exams : test::ProgramState {
  // Refers to the base's pointer rather than to a Database, so it still leads to the right one
  // when wireState fills that pointer in the constructor body.
  std::unique_ptr<Database>& main = vemor;
  Exams() { wireState({.dbs = true}); }
  Database& db(bool inDbs) { return inDbs ? *dbs : *main; }
  // Fills a new row field by field and adds it. A refused row throws, which gtest reports as a
  // failure, so no test goes on with part of its data. Static, so that the window tests can add
  // rows to the databases of a real Ana.
  static void add(Database& db, const QString& table, const QVariantMap& values) {
    Table t(db, table);
    Row r = t.newRow();
    for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
    QString error;
    if (!t.add(r, &error)) throw std::runtime_error(error.toStdString());
  }
  // Changes the state only and makes no topic map, unlike storeExamNo. The loaders and examCaption
  // take the exam from here, so this call comes before them.
  void select(ExamType type, const QString& no) {
    state.examType = type;
    state.setExamNo(type, no);
  }
  QVariant v(const char* name) const { return state.values.value(QString::fromLatin1(name)); }
};

// Dates as the program shows them: the Turkish short date, day and month in two digits.
QString shortDate(QDate d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

TEST(ExamNumber, WhatTamamAccepts) {
  struct Case {
    const char* text;
    ExamNoChoice::Kind kind;
    const char* number;
  };
  // The text is trimmed but otherwise kept, so "0007" keeps its zeros. What is not a whole number
  // from 0 to 9999 is refused, and so are digits followed by letters, as in "12ab5". Blank text is
  // Empty rather than Refused, which lets the caller tell the two apart.
  const Case cases[] = {
      {"7", ExamNoChoice::Accepted, "7"},       {"  12 ", ExamNoChoice::Accepted, "12"},
      {"0007", ExamNoChoice::Accepted, "0007"}, {"9999", ExamNoChoice::Accepted, "9999"},
      {"0", ExamNoChoice::Accepted, "0"},       {"12345", ExamNoChoice::Refused, ""},
      {"9999.5", ExamNoChoice::Refused, ""},    {"-1", ExamNoChoice::Refused, ""},
      {"abc", ExamNoChoice::Refused, ""},       {"12ab5", ExamNoChoice::Refused, ""},
      {"T5", ExamNoChoice::Refused, ""},        {"#1", ExamNoChoice::Refused, ""},
      {"1 2", ExamNoChoice::Refused, ""},       {"", ExamNoChoice::Empty, ""},
      {"    ", ExamNoChoice::Empty, ""},
  };
  for (const Case& c : cases) {
    const ExamNoChoice got = readExamNoChoice(QString::fromLatin1(c.text), nullptr);
    EXPECT_EQ(got.kind, c.kind) << c.text;
    EXPECT_EQ(got.number, QString::fromLatin1(c.number)) << c.text;
  }
  // A picked entry stands for its row's number, not for its text.
  const QString picked = "7";
  const ExamNoChoice got = readExamNoChoice("7     - 01.02.2024  Deneme", &picked);
  EXPECT_EQ(got.kind, ExamNoChoice::Accepted);
  EXPECT_EQ(got.number, QStringLiteral("7"));
}

TEST(ExamList, EntriesInDateOrder) {
  Exams e;
  e.add(*e.main, "sabit7", {{"S_NO", "12"}, {"TARIH", QDate(2024, 3, 1)}, {"Aciklama", "Deneme"}});
  e.add(*e.main, "sabit7", {{"S_NO", "7"}, {"TARIH", QDate(2024, 1, 5)}});
  e.add(*e.main, "sabit7", {{"S_NO", "3"}, {"Aciklama", "Tarihsiz"}});
  e.add(*e.main, "sabit7", {{"TARIH", QDate(2024, 2, 1)}});  // no number: left out
  // Exam 3 has no date and comes first, then 7 of January and 12 of March, though 12 was added
  // first. The number is padded to one width, which is why "12" is followed by one blank fewer
  // than "7". The dash belongs to the date, so an undated exam goes straight on to its
  // description.
  const QList<ExamListEntry> list = examList(e.state, ExamType::Tani);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].text, QStringLiteral("3     Tarihsiz"));
  EXPECT_EQ(list[1].text, QStringLiteral("7     - ") + shortDate(QDate(2024, 1, 5)));
  EXPECT_EQ(list[2].text, QStringLiteral("12    - ") + shortDate(QDate(2024, 3, 1)) + "  Deneme");
  EXPECT_EQ(list[1].examNo, QStringLiteral("7"));

  e.add(*e.dbs, "sabit", {{"S_No", "37"}, {"tarih", QDate(2024, 1, 1)}, {"Ders8", "Fizik"}});
  e.add(*e.dbs, "sabit", {{"S_No", "38"}, {"tarih", QDate(2024, 1, 2)}});
  // DBS entries show Ders8 in place of a date and keep the dash when it is empty. The list for the
  // second exam leaves out the current one, 37 here.
  const QList<ExamListEntry> dbs = examList(e.state, ExamType::Dbs);
  ASSERT_EQ(dbs.size(), 2);
  EXPECT_EQ(dbs[0].text, QStringLiteral("37       - Fizik"));
  EXPECT_EQ(dbs[1].text, QStringLiteral("38       - "));
  e.state.setExamNo(ExamType::Dbs, "37");
  const QList<ExamListEntry> second = secondDbsExamList(e.state);
  ASSERT_EQ(second.size(), 1);
  EXPECT_EQ(second[0].examNo, QStringLiteral("38"));
}

TEST(ExamCaption, PerTypeWithAndWithoutDescription) {
  struct Case {
    ExamType type;
    const char* table;
    const char* noField;
    bool inDbs;
    const char* expectedWith;  // the exam "12" with the description "Deneme"
    const char* expectedNone;  // no number
  };
  const Case cases[] = {
      {ExamType::Oss, "sabit", "S_No", false, "ÖSS  Sınav no: 12 : Deneme", "ÖSS  Sınav no girilmedi"},
      {ExamType::Ygs, "sabit2", "S_No", false, "YGS  Sınav no: 12 : Deneme", "YGS  Sınav no girilmedi"},
      {ExamType::Lys1, "sabit3", "S_NO", false, "LYS1  Sınav no: 12 : Deneme", "LYS1  Sınav no girilmedi"},
      {ExamType::Lys2, "sabit4", "S_NO", false, "LYS2  Sınav no: 12 : Deneme", "LYS2  Sınav no girilmedi"},
      {ExamType::Lys3, "sabit5", "S_NO", false, "LYS3  Sınav no: 12 : Deneme", "LYS3  Sınav no girilmedi"},
      {ExamType::Lys4, "sabit6", "S_NO", false, "LYS4  Sınav no: 12 : Deneme", "LYS4  Sınav no girilmedi"},
      {ExamType::Fen, "sabit1", "S_No", false, "SBS  Sınav no: 12 : ", "SBS  Sınav no girilmedi"},
      {ExamType::Sbs, "sabit1", "S_No", false, "SBS  Sınav no: 12 : ", "SBS  Sınav no girilmedi"},
      {ExamType::Dbs, "sabit", "S_No", true, "DBS  Sınav no: 12 : ", "DBS  Sınav no girilmedi"},
      {ExamType::Tani, "sabit7", "S_NO", false, "Vemor Sınav:  Sınav no: 12 : Deneme",
       "Vemor Sınav:  Sınav no girilmedi"},
  };
  for (const Case& c : cases) {
    Exams e;
    e.state.examType = c.type;
    // The three checks follow a number's life: none, chosen but without a constants row, then with
    // its row. The caption changes once the row is added although the state is the same, so
    // examCaption has to look in the table again on a later call.
    EXPECT_EQ(examCaption(e.state), QString::fromUtf8(c.expectedNone));
    e.select(c.type, "12");
    // No row yet: the caption ends with " : ".
    const QString withoutRow = QString::fromUtf8(c.expectedWith).section(" : ", 0, 0) + " : ";
    EXPECT_EQ(examCaption(e.state), withoutRow);
    // DBS gets its description in Ders8, the others in Aciklama. The row has one for DBS, FEN and
    // SBS too, but their expected caption still ends with the colon: for them the description must
    // not show.
    const QString descField = c.type == ExamType::Dbs ? "Ders8" : "Aciklama";
    e.add(e.db(c.inDbs), c.table, {{c.noField, "12"}, {descField, "Deneme"}});
    EXPECT_EQ(examCaption(e.state), QString::fromUtf8(c.expectedWith));
  }
}

TEST(TopicMaps, CreatedOnceKeepingTheirRows) {
  Exams e;
  struct Case {
    ExamType type;
    bool inDbs;
    const char* name;
    int fields;
  };
  for (const Case& c : {Case{ExamType::Tani, false, "KonuT7", 26}, Case{ExamType::Ygs, false, "KonuY7", 22},
                        Case{ExamType::Dbs, true, "KonuD7", 25}}) {
    Database& db = e.db(c.inDbs);
    ASSERT_TRUE(createTopicMap(db, c.type, "7"));
    const auto layout = db.layout(c.name);
    ASSERT_TRUE(layout) << c.name;
    EXPECT_EQ(layout->fields.size(), c.fields) << c.name;
    EXPECT_EQ(layout->fields[1].size, c.type == ExamType::Dbs ? 3 : 2);
    EXPECT_TRUE(db.indexExists(c.name, "s_no"));
    EXPECT_EQ(db.indexExists(c.name, "E_GrNo"), c.type == ExamType::Dbs);
    e.add(db, c.name, {{"s_No", "7"}, {"SoruNo", "1"}, {"TurA", "T01"}});
    // A second call must succeed and leave the table alone, so the row added above is still the
    // only one. Building the map anew would lose the topics entered for the exam.
    ASSERT_TRUE(createTopicMap(db, c.type, "7"));
    EXPECT_EQ(Table(db, c.name).count(), 1) << c.name;
  }
  // Two grounds for refusal: ÖSS has no topic map, and T5 is no exam number, which matters because
  // the number becomes part of the table's name, as in KonuT7.
  EXPECT_FALSE(createTopicMap(*e.main, ExamType::Oss, "7"));
  EXPECT_FALSE(createTopicMap(*e.main, ExamType::Tani, "T5"));
}

TEST(TopicMaps, DbsGroupIndexOnlyOnAnEvaluatedExam) {
  Exams e;
  addDbsGroupIndex(*e.dbs, "4");  // not evaluated: nothing happens
  EXPECT_FALSE(e.dbs->tableExists("oss4"));
  ASSERT_TRUE(e.dbs->createTable({"oss4", {textField("E_Grno", 3), textField("E_DERNO", 16)}, {}}));
  addDbsGroupIndex(*e.dbs, "4");
  EXPECT_TRUE(e.dbs->indexExists("oss4", "GrupNo"));
  // Confirming a DBS number makes the map and the index.
  ASSERT_TRUE(e.dbs->createTable({"oss5", {textField("E_Grno", 3), textField("E_DERNO", 16)}, {}}));
  // storeExamNo works on the type in the state, so that is set first. The GrupNo index can only be
  // made because oss5 exists by then.
  e.state.examType = ExamType::Dbs;
  storeExamNo(e.state, "5");
  EXPECT_TRUE(e.dbs->tableExists("KonuD5"));
  EXPECT_TRUE(e.dbs->indexExists("oss5", "GrupNo"));
  EXPECT_EQ(e.state.examNo(ExamType::Dbs), QStringLiteral("5"));
}

TEST(Loaders, Tani) {
  Exams e;
  e.add(*e.main, "sabit7",
        {{"S_NO", "7"}, {"DER_ADI", "Kurum"}, {"TARIH", QDate(2024, 5, 2)}, {"MatSS", 20},
         {"FenSS", 0}, {"Ders1", "Türkçe"}, {"Ders6", "Din"}});
  e.add(*e.main, "cevap7", {{"S_NO", "7"}, {"MatCevA", QString(40, 'B')}, {"FenCevC", "ABC"}});
  e.select(ExamType::Tani, "7");
  loadTaniExam(e.state);
  EXPECT_TRUE(e.main->tableExists("KonuT7"));
  EXPECT_EQ(e.state.examTitle[ExamType::Tani], QStringLiteral("Kurum"));
  EXPECT_EQ(e.state.examDate[ExamType::Tani], shortDate(QDate(2024, 5, 2)));
  // A filled count is kept as text with a leading blank, even when it is 0, while an empty one
  // becomes the number 0. In the DBS, YGS, ÖSS and LYS tests below an empty count gives an empty
  // text instead.
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QStringLiteral(" 20")));
  EXPECT_EQ(e.v("ScienceQuestionCount"), QVariant(QStringLiteral(" 0")));
  EXPECT_EQ(e.v("TurkishQuestionCount"), QVariant(0));  // empty: the number 0
  EXPECT_EQ(e.v("TaniLessonName1"), QVariant(QStringLiteral("Türkçe")));
  EXPECT_EQ(e.v("TaniLessonName2"), QVariant(QString()));
  EXPECT_EQ(e.v("MathAnswerKeyA"), QVariant(QString(40, 'B')));
  // An empty key field in an existing row gives blanks for the whole key, 50 here; a missing key
  // row gives an empty text, as with exam 8 below.
  EXPECT_EQ(e.v("ScienceAnswerKeyA"), QVariant(QString(50, ' ')));  // booklet C not loaded

  // A row with an empty date gives today's.
  e.add(*e.main, "sabit7", {{"S_NO", "8"}});
  e.select(ExamType::Tani, "8");
  loadTaniExam(e.state);
  EXPECT_EQ(e.state.examDate[ExamType::Tani], shortDate(QDate::currentDate()));
  EXPECT_EQ(e.v("MathAnswerKeyA"), QVariant(QString()));  // no key row

  // No constants row: the values are cleared, no date is made up.
  e.select(ExamType::Tani, "9");
  loadTaniExam(e.state);
  EXPECT_TRUE(e.main->tableExists("KonuT9"));
  EXPECT_EQ(e.state.examTitle[ExamType::Tani], QString());
  EXPECT_EQ(e.state.examDate[ExamType::Tani], QString());
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QString()));
}

TEST(Loaders, TaniCountsOutliveAnotherTypesChoice) {
  // The shared count names follow the type chosen last; TANI's reports read its own.
  Exams e;
  e.add(*e.main, "sabit7", {{"S_NO", "7"}, {"TurSS", 20}, {"MatSS", 15}, {"Ce5SS", 10}, {"Ce6SS", 12}});
  e.add(*e.main, "sabit1", {{"S_NO", "3"}, {"TurSS", 30}, {"MatSS", 40}});
  e.select(ExamType::Tani, "7");
  loadTaniExam(e.state);
  e.select(ExamType::Fen, "3");
  loadFenSbsExam(e.state);
  EXPECT_EQ(e.v("TurkishQuestionCount"), QVariant(QStringLiteral(" 30")));
  // Expected texts by lesson, null where the row has no count. Ce5SS fills lesson 3 and Ce6SS
  // lesson 6, so the field's digit is not always the lesson number. The FEN load has set the
  // shared Türkçe count to 30, yet lesson 1 keeps its 20.
  const char* tani[] = {" 20", " 15", " 10", nullptr, nullptr, " 12"};
  for (int lesson = 1; lesson <= 6; ++lesson) {
    const QVariant v = e.state.values.value(taniQuestionCountName(lesson));
    if (tani[lesson - 1]) EXPECT_EQ(v, QVariant(QString::fromLatin1(tani[lesson - 1]))) << lesson;
    else EXPECT_EQ(v, QVariant(0)) << lesson;  // empty: the number 0
  }
}

TEST(Loaders, Dbs) {
  Exams e;
  e.add(*e.dbs, "sabit",
        {{"S_No", "3"}, {"der_adi", "Okul"}, {"Ders1", "Matematik "}, {"Ders2", " "},
         {"SosSS", 40}, {"Ders8", "Açık"}, {"B", 1}, {"tarih", QDate(2024, 4, 1)}});
  e.add(*e.dbs, "Cevap", {{"S_No", "3"}, {"sozel_a", "ABCD"}, {"sozel_b", "E"}});
  e.select(ExamType::Dbs, "3");
  loadDbsExam(e.state);
  EXPECT_EQ(e.state.examTitle[ExamType::Dbs], QStringLiteral("Okul"));
  // Ders1 and Ders2 are joined as they are, without trimming or separator: "Matematik " and " "
  // leave two blanks at the end. Nothing is joined when Ders1 is empty, so exam 4, with Fizik in
  // Ders2, gets an empty text.
  EXPECT_EQ(e.state.dbsLessonNames, QStringLiteral("Matematik  "));
  EXPECT_EQ(e.v("DbsQuestionCount"), QVariant(QStringLiteral(" 40")));
  EXPECT_EQ(e.v("DbsExamDescription"), QVariant(QStringLiteral("Açık")));
  EXPECT_TRUE(e.state.dbsUsesScoreTable);
  EXPECT_EQ(e.v("DbsAnswerKeyA"), QVariant(QStringLiteral("ABCD")));
  EXPECT_EQ(e.v("DbsAnswerKeyC"), QVariant(QString(100, ' ')));
  // GeciciCevap holds a copy of the chosen exam's number and keys. The tests read its first row
  // after a load, so the loader has to replace what the earlier exam left there: after exam 4 the
  // row reads 4 and its keys are empty.
  Row copy = Table(*e.dbs, "GeciciCevap").rows().first();
  EXPECT_EQ(copy.text("S_No"), QStringLiteral("3"));
  EXPECT_EQ(copy.text("sozel_a"), QStringLiteral("ABCD"));
  EXPECT_EQ(copy.text("sozel_c"), QString(100, ' '));

  // Lesson names need Ders1; no key row leaves empty keys in the copy too.
  e.add(*e.dbs, "sabit", {{"S_No", "4"}, {"Ders2", "Fizik"}, {"B", 0}});
  e.select(ExamType::Dbs, "4");
  loadDbsExam(e.state);
  EXPECT_EQ(e.state.dbsLessonNames, QString());
  EXPECT_FALSE(e.state.dbsUsesScoreTable);
  EXPECT_EQ(e.v("DbsQuestionCount"), QVariant(QString()));
  EXPECT_EQ(e.v("DbsAnswerKeyA"), QVariant(QString()));
  copy = Table(*e.dbs, "GeciciCevap").rows().first();
  EXPECT_EQ(copy.text("S_No"), QStringLiteral("4"));
  EXPECT_TRUE(copy.isEmpty("sozel_a"));

  // No constants row: the previous exam's titles do not stay.
  e.select(ExamType::Dbs, "3");
  loadDbsExam(e.state);
  e.select(ExamType::Dbs, "5");
  loadDbsExam(e.state);
  EXPECT_EQ(e.state.examTitle[ExamType::Dbs], QString());
  EXPECT_EQ(e.v("DbsExamDescription"), QVariant(QString()));
  EXPECT_FALSE(e.state.dbsUsesScoreTable);
}

TEST(Loaders, Ygs) {
  Exams e;
  e.add(*e.main, "sabit2", {{"S_No", "2"}, {"der_adi", "Dershane"}, {"TurSS", 40}, {"Say1ss", 80}});
  e.add(*e.main, "cevap2", {{"S_No", "2"}, {"Mat1B", "ABCDE"}});
  e.select(ExamType::Ygs, "2");
  loadYgsExam(e.state);
  EXPECT_TRUE(e.main->tableExists("KonuY2"));
  EXPECT_EQ(e.state.examTitle[ExamType::Ygs], QStringLiteral("Dershane"));
  EXPECT_EQ(e.state.examDate[ExamType::Ygs], QString());  // no date: none made up
  EXPECT_EQ(e.v("TurkishQuestionCount"), QVariant(QStringLiteral(" 40")));
  EXPECT_EQ(e.v("NumericPart1QuestionCount"), QVariant(QStringLiteral(" 80")));
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QString()));
  const QVariantMap keys = e.v("YgsAnswerKeys").toMap();
  // The keys go into one map under their field names, and all 20 entries are present although the
  // row fills only Mat1B.
  EXPECT_EQ(keys.size(), 20);
  EXPECT_EQ(keys.value("Mat1B").toString(), QStringLiteral("ABCDE"));
  e.select(ExamType::Ygs, "3");
  loadYgsExam(e.state);
  EXPECT_EQ(e.state.examTitle[ExamType::Ygs], QString());
  EXPECT_EQ(e.v("TurkishQuestionCount"), QVariant(QString()));
}

TEST(Loaders, OssWritesTheReportCardCopy) {
  Exams e;
  e.add(*e.main, "sabit",
        {{"S_No", "1"}, {"der_adi", "ÖSS Deneme"}, {"MatSS", 30}, {"geoss", 0}, {"Man2", 5},
         {"Soz2ss", 60}, {"OObp", 2.5}});
  e.add(*e.main, "Cevap", {{"S_No", "1"}, {"Tur1A", "AB"}, {"Fen2E", "E"}});
  e.select(ExamType::Oss, "1");
  // Picks the loader from the type that select put in the state. For ÖSS the copy in GeciciCevap
  // takes the counts as well as the keys, and it lies in the main database, not in the DBS one.
  loadChosenExam(e.state);
  EXPECT_EQ(e.state.examTitle[ExamType::Oss], QStringLiteral("ÖSS Deneme"));
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QStringLiteral(" 30")));
  EXPECT_EQ(e.v("GeometryQuestionCount"), QVariant(QStringLiteral(" 0")));
  EXPECT_EQ(e.v("PhysicsQuestionCount"), QVariant(QString()));
  EXPECT_EQ(e.v("VerbalPart2QuestionCount"), QVariant(QStringLiteral(" 60")));
  EXPECT_EQ(e.v("ExtraPoints"), QVariant(QStringLiteral("2,5")));
  Row copy = Table(*e.main, "GeciciCevap").rows().first();
  EXPECT_EQ(copy.text("Tur1A"), QStringLiteral("AB"));
  EXPECT_EQ(copy.text("Fen2E"), QStringLiteral("E"));
  // The copy keeps a count of 0 apart from no count: geoss was given as 0 and is not empty, while
  // fizikss was not given and is.
  EXPECT_EQ(copy.number("MatSS"), 30);
  EXPECT_EQ(copy.number("Man2"), 5);
  EXPECT_FALSE(copy.isEmpty("geoss"));
  EXPECT_TRUE(copy.isEmpty("fizikss"));  // an empty count becomes Null
  // Another number without rows empties the keys and counts of the copy.
  e.select(ExamType::Oss, "2");
  loadChosenExam(e.state);
  copy = Table(*e.main, "GeciciCevap").rows().first();
  EXPECT_TRUE(copy.isEmpty("Tur1A"));
  EXPECT_TRUE(copy.isEmpty("MatSS"));
  EXPECT_EQ(e.state.examTitle[ExamType::Oss], QString());
  EXPECT_EQ(e.v("ExtraPoints"), QVariant(QString()));
}

TEST(Loaders, FenSbs) {
  Exams e;
  e.add(*e.main, "sabit1", {{"S_No", "6"}, {"der_adi", "Fen"}, {"MatSS", 30}});
  e.add(*e.main, "Cevap1", {{"S_No", "6"}, {"MatCevA", "ABCDEABCDEAB"}});
  // Set before the load to show that the loader shared by FEN and SBS leaves the foreign language
  // key alone. The count of that lesson is special too: the text "0" without a blank, where an
  // empty Fen count is the number 0.
  e.state.values["ForeignLanguageAnswerKeyA"] = "keep";
  e.select(ExamType::Sbs, "6");
  loadChosenExam(e.state);
  // SBS keeps its title and date under FEN, as the two types share one number and one set of
  // tables.
  EXPECT_EQ(e.state.examTitle[ExamType::Fen], QStringLiteral("Fen"));
  EXPECT_EQ(e.state.examDate[ExamType::Fen], shortDate(QDate::currentDate()));
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QStringLiteral(" 30")));
  EXPECT_EQ(e.v("ScienceQuestionCount"), QVariant(0));
  EXPECT_EQ(e.v("ForeignLanguageQuestionCount"), QVariant(QStringLiteral("0")));
  EXPECT_EQ(e.v("MathAnswerKeyA"), QVariant(QStringLiteral("ABCDEABCDEAB")));
  EXPECT_EQ(e.v("TurkishAnswerKeyB"), QVariant(QString(30, ' ')));
  EXPECT_EQ(e.v("ForeignLanguageAnswerKeyA"), QVariant(QStringLiteral("keep")));
  // FEN reads the same number; a number without rows clears.
  e.select(ExamType::Fen, "7");
  EXPECT_EQ(e.state.examNo(ExamType::Sbs), QStringLiteral("7"));
  loadChosenExam(e.state);
  EXPECT_EQ(e.state.examDate[ExamType::Fen], QString());
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QString()));
  EXPECT_EQ(e.v("MathAnswerKeyA"), QVariant(QString()));
}

TEST(Loaders, Lys) {
  Exams e;
  e.add(*e.main, "sabit4", {{"S_NO", "1"}, {"FizSS", 30}, {"BiySS", 0}});
  e.state.values["MathQuestionCount"] = " 99";
  e.select(ExamType::Lys2, "1");
  // The second argument is the LYS number and decides the constants table: 2 reads sabit4 and 4
  // reads sabit6. A load touches only the counts of its own subjects, so the 99 set for Matematik
  // survives it.
  loadLysExam(e.state, 2);
  EXPECT_EQ(e.v("PhysicsQuestionCount"), QVariant(QStringLiteral(" 30")));
  EXPECT_EQ(e.v("ChemistryQuestionCount"), QVariant(QString()));
  EXPECT_EQ(e.v("BiologyQuestionCount"), QVariant(QStringLiteral(" 0")));
  EXPECT_EQ(e.v("MathQuestionCount"), QVariant(QStringLiteral(" 99")));  // not LYS2's
  e.add(*e.main, "sabit6", {{"S_NO", "1"}, {"Cog2SS", 12}});
  e.select(ExamType::Lys4, "1");
  loadLysExam(e.state, 4);
  EXPECT_EQ(e.v("Geography2QuestionCount"), QVariant(QStringLiteral(" 12")));
  e.select(ExamType::Lys2, "2");  // no row
  loadLysExam(e.state, 2);
  EXPECT_EQ(e.v("PhysicsQuestionCount"), QVariant(QString()));
}

TEST(SecondDbsExam, NumberAndLessonNames) {
  Exams e;
  e.add(*e.dbs, "sabit", {{"S_No", "8"}, {"Ders1", "Türkçe"}, {"Ders2", " Edebiyat"}});
  e.add(*e.dbs, "sabit", {{"S_No", "9"}, {"Ders2", "Yalnız"}});
  e.add(*e.dbs, "sabit", {{"S_No", "1234"}, {"Ders1", "Fizik"}});
  // The number is the text's first four characters, whether an entry was chosen or typed.
  const struct {
    const char* text;
    // For "8       - x" the first four characters are 8 and three blanks, trimmed to 8. "1234"
    // fills all four, so the cut ends just before the blanks.
    const char* number;
    const char* subtitle;
  } cases[] = {
      {"8       - x", "8", "Türkçe Edebiyat"}, {" 9 ", "9", ""},
      {"1234       - Fizik", "1234", "Fizik"},   {"  8", "8", "Türkçe Edebiyat"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // An old subtitle is put in first, so that an empty result must come from the call itself.
    // Exam 9 gives one: its Ders1 is empty, so Ders2 is not used.
    e.state.reportSubtitle = "eski";
    chooseSecondDbsExam(e.state, QString::fromUtf8(c.text));
    EXPECT_EQ(e.state.secondDbsExamNo, QString::fromUtf8(c.number)) << c.text;
    EXPECT_EQ(e.state.reportSubtitle, QString::fromUtf8(c.subtitle)) << c.text;
  }

  // The panel lists the other exams; its "Tamam" hands the picked one to the preview.
  e.state.setExamNo(ExamType::Dbs, "9");
  // Declared before panel, which is given its address, so that it is destroyed after it.
  QWidget lists;
  SecondExamPanel panel(e.state, &lists);
  panel.Fill();
  auto* combo = panel.findChild<QComboBox*>("Combo12_1");
  auto* tamam = panel.findChild<QPushButton*>("Command44_1");
  ASSERT_EQ(combo->count(), 2);
  combo->setCurrentIndex(combo->findText("8", Qt::MatchStartsWith));
  tamam->click();
  EXPECT_TRUE(panel.isHidden());
  EXPECT_EQ(e.state.secondDbsExamNo, QStringLiteral("8"));
  EXPECT_EQ(e.state.reportSubtitle, QStringLiteral("Türkçe Edebiyat"));
  EXPECT_EQ(e.messages.last(), QStringLiteral("Bu işlev henüz eklenmedi."));

  // An entry's text pasted, no entry chosen: the same exam.
  panel.Fill();
  // setEditText changes the text without choosing an entry, as the check on currentIndex confirms,
  // so the number has to come from the text.
  combo->setEditText(QStringLiteral("8       - "));
  ASSERT_EQ(combo->currentIndex(), -1);
  tamam->click();
  EXPECT_EQ(e.state.secondDbsExamNo, QStringLiteral("8"));
  // A typed "1" stays "1", though an entry of exam 1234 begins with it.
  panel.Fill();
  // Goes through typeInto because Qt's completion answers typing, not setEditText, and could turn
  // 1 into the entry of exam 1234. Exam 1 has no row: its number is taken all the same and the
  // subtitle is cleared.
  test::typeInto(combo, QStringLiteral("1"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("1"));
  tamam->click();
  EXPECT_EQ(e.state.secondDbsExamNo, QStringLiteral("1"));
  EXPECT_EQ(e.state.reportSubtitle, QString());
}

namespace {

// What deleteExam has to find for one exam type: the database, the constants and key tables with
// their number fields, and the prefix of the results table, to which the number is appended, as in
// oss5. ÖSS and DBS have the same table names, so only inDbs tells their data apart.
struct DeletionCase {
  ExamType type;
  bool inDbs;
  const char* constants;
  const char* constantsNo;
  const char* keys;
  const char* keysNo;
  const char* results;
  const char* named;  // how the question names the type's exams
};

const DeletionCase kDeletionCases[] = {
    {ExamType::Oss, false, "sabit", "S_No", "Cevap", "S_No", "oss", "ÖSS"},
    {ExamType::Fen, false, "sabit1", "S_No", "Cevap1", "S_No", "fen", "SBS"},
    {ExamType::Sbs, false, "sabit1", "S_No", "Cevap1", "S_No", "fen", "SBS"},
    {ExamType::Dbs, true, "sabit", "S_No", "Cevap", "S_No", "oss", "DBS"},
    {ExamType::Ygs, false, "sabit2", "S_No", "cevap2", "S_No", "ygs", "YGS"},
    {ExamType::Lys1, false, "sabit3", "S_NO", "cevap3", "S_NO", "lys1", "LYS1"},
    {ExamType::Lys2, false, "sabit4", "S_NO", "cevap4", "S_NO", "lys2", "LYS2"},
    {ExamType::Lys3, false, "sabit5", "S_NO", "cevap5", "S_NO", "lys3", "LYS3"},
    {ExamType::Lys4, false, "sabit6", "S_NO", "cevap6", "S_NO", "lys4", "LYS4"},
    {ExamType::Tani, false, "sabit7", "S_NO", "cevap7", "S_NO", "vem", "TANI"},
};

// Exams 5 and 6 of the type, both with constants, keys and results; 6 is current.
void twoExams(Exams& e, const DeletionCase& c) {
  Database& db = e.db(c.inDbs);
  for (const char* no : {"5", "6"}) {
    e.add(db, c.constants, {{c.constantsNo, no}});
    e.add(db, c.keys, {{c.keysNo, no}});
    db.createTable({QString::fromLatin1(c.results) + no, {textField("E_DERNO", 16)}, {}});
  }
  // Exam 6 is made current because the current exam cannot be deleted. That leaves 5 to delete,
  // and 6 to show that its rows and results table survive.
  e.select(c.type, "6");
}

}  // namespace

TEST(DeleteExam, RemovesWhatTheTypeHoldsAfterConfirmation) {
  for (const DeletionCase& c : kDeletionCases) {
    Exams e;
    twoExams(e, c);
    Database& db = e.db(c.inDbs);
    Database& other = e.db(!c.inDbs);
    const QString results = QString::fromLatin1(c.results) + "5";
    // A results table of the same name in the database that the type does not use, so that a
    // deletion in the wrong one is noticed.
    other.createTable({results, {textField("E_DERNO", 16)}, {}});  // the other database's
    e.messages.inputs << " 5 ";
    e.messages.answers << MsgAnswer::Yes;
    deleteExam(e.state);
    // The two messages are the question and the final report; the input box is not counted among
    // them. ASSERT ends the test before a missing one is indexed.
    ASSERT_EQ(e.messages.shown.size(), 2) << c.constants;
    EXPECT_EQ(e.messages.shown[0],
              QString::fromUtf8(c.named) +
                  " 5 numaralı sınavın sonuç tablosu, cevap anahtarı ve sabitleri silinecek.\r"
                  "Emin misiniz?");
    EXPECT_TRUE(e.messages.shown[1].startsWith(QString::fromUtf8(c.named) + " 5 numaralı sınav silindi:"))
        << e.messages.shown[1].toStdString();
    EXPECT_FALSE(db.tableExists(results)) << c.results;
    EXPECT_TRUE(other.tableExists(results)) << c.results;
    EXPECT_TRUE(db.tableExists(QString::fromLatin1(c.results) + "6"));
    EXPECT_FALSE(Table(db, c.constants).seek("S_NO", {"5"})) << c.constants;
    EXPECT_FALSE(Table(db, c.keys).seek("S_NO", {"5"})) << c.keys;
    EXPECT_TRUE(Table(db, c.constants).seek("S_NO", {"6"}));
    EXPECT_TRUE(Table(db, c.keys).seek("S_NO", {"6"}));
  }
}

TEST(DeleteExam, RefusalsAndWhatIsSaid) {
  // Taken by position: TANI is the last of the ten entries, and one inserted before it would shift
  // the index.
  const DeletionCase& tani = kDeletionCases[9];
  struct Case {
    const char* name;
    const char* typed;     // null: the input box is cancelled
    bool answerNo;         // "Hayır" to the confirmation
    bool dropResults;      // exam 5 has no results table
    const char* lastText;  // the last message, or null for none
    bool deleted;
  };
  const Case cases[] = {
      {"cancelled", nullptr, false, false, nullptr, false},
      {"blank", "   ", false, false, nullptr, false},
      {"current exam, blanks around", " 6 ", false, false,
       "Şu an aktif olan dosyayı silmeye çalıştınız.\rSınav No Değiştirdikten sonra deneyiniz.",
       false},
      {"not a number", "5a", false, false, "Sınav numarası 0 ile 9999 arasında bir sayı olmalıdır.",
       false},
      {"no constants row", "8", false, false, "8 numaralı sınav kayıtlı değil. Hiçbir şey silinmedi.",
       false},
      {"not confirmed", "5", true, false, nullptr, false},
      {"never evaluated", "5", false, true, "- sonuç tablosu yoktu", true},
  };
  for (const Case& c : cases) {
    Exams e;
    twoExams(e, tani);
    if (c.dropResults) e.main->dropTable("vem5");
    if (c.typed) e.messages.inputs << QString::fromLatin1(c.typed);
    // Yes is queued even for the cases that must stop before the question. If one got that far, an
    // exam would be deleted, and the checks on rows 5 and 6 below would show it.
    e.messages.answers << (c.answerNo ? MsgAnswer::No : MsgAnswer::Yes);
    deleteExam(e.state);
    // The case that is not confirmed rests on the row checks alone, as its last message is the
    // question itself. Refusals are compared whole, while the deletion report only has to contain
    // its line on the missing results table.
    if (c.lastText && !c.answerNo) {
      if (c.deleted) EXPECT_TRUE(e.messages.last().contains(QString::fromUtf8(c.lastText))) << c.name;
      else EXPECT_EQ(e.messages.last(), QString::fromUtf8(c.lastText)) << c.name;
    } else if (!c.answerNo) {
      EXPECT_TRUE(e.messages.shown.isEmpty()) << c.name;
    }
    EXPECT_EQ(!Table(*e.main, "sabit7").seek("S_NO", {"5"}).has_value(), c.deleted) << c.name;
    EXPECT_TRUE(Table(*e.main, "sabit7").seek("S_NO", {"6"})) << c.name;
  }
}

namespace {

// A real main window on its own program folder, with scripted answers in place of dialogs. Its
// widgets are found by object name; the suffix _0 marks those of the exam number panel, _1 those
// of the second exam panel. ana stands last so that it is destroyed before the folder, messages
// and file chooser it was built with.
struct MainWindow {
  test::ProgramFolder folder;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  std::unique_ptr<Ana> ana;
  MainWindow() {
    ana = std::make_unique<Ana>(folder.path(), messages, files);
    if (!ana->load()) throw std::runtime_error("start-up failed");
  }
  ExamNumberPanel* panel() { return ana->examNumberPanel(); }
  QComboBox* combo() { return panel()->findChild<QComboBox*>("Combo12_0"); }
  void type(const QString& text) { test::typeInto(combo(), text); }
  void tamam() { panel()->findChild<QPushButton*>("Command44_0")->click(); }
  bool panelsEnabled() { return ana->findChild<QWidget*>("Frame18")->isEnabled(); }
};

}  // namespace

TEST(ExamNumberPanel, FirstActivationOpensItForTaniAndSevenIsLoaded) {
  MainWindow w;
  Exams::add(*w.ana->mainDatabase(), "sabit7",
             {{"S_NO", "7"}, {"Aciklama", "Deneme"}, {"DER_ADI", "Kurum"}, {"MatSS", 20}});
  Exams::add(*w.ana->mainDatabase(), "cevap7", {{"S_NO", "7"}, {"TurCevA", "ABCDE"}});
  // The rows are added before activate(), because that opens the panel with its list already
  // filled: the one entry counted below is exam 7.
  w.ana->activate();
  EXPECT_EQ(w.ana->state().examType, ExamType::Tani);
  EXPECT_FALSE(w.panel()->isHidden());
  EXPECT_FALSE(w.panelsEnabled());
  EXPECT_EQ(w.ana->windowTitle(), QStringLiteral("Vemor Sınav:  Sınav no girilmedi"));
  EXPECT_EQ(w.panel()->palette().color(QPalette::Window), examTypeColour(ExamType::Tani));
  EXPECT_EQ(w.combo()->count(), 1);

  // A refused number: the message, the panel stays open and nothing changes.
  w.type("T5");
  w.tamam();
  EXPECT_EQ(w.messages.shown, QStringList{kExamNoMessage});
  EXPECT_FALSE(w.panel()->isHidden());
  EXPECT_EQ(w.ana->state().examNo(ExamType::Tani), QString());
  EXPECT_TRUE(w.ana->firstPassPending() == false);

  w.type(" 7 ");
  w.tamam();
  // A reference, so the check after the second Tamam reads the state as it is by then.
  const AppState& s = w.ana->state();
  EXPECT_TRUE(w.panel()->isHidden());
  EXPECT_TRUE(w.panelsEnabled());
  EXPECT_EQ(s.examNo(ExamType::Tani), QStringLiteral("7"));
  EXPECT_TRUE(w.ana->mainDatabase()->tableExists("KonuT7"));
  EXPECT_EQ(w.ana->windowTitle(), QStringLiteral("Vemor Sınav:  Sınav no: 7 : Deneme"));
  EXPECT_EQ(s.examTitle.value(ExamType::Tani), QStringLiteral("Kurum"));
  EXPECT_EQ(s.value("MathQuestionCount"), QStringLiteral(" 20"));
  EXPECT_EQ(s.value("TurkishAnswerKeyA"), QStringLiteral("ABCDE"));

  // Picking the list entry gives the row's number.
  w.ana->run("ShowExamList");
  EXPECT_FALSE(w.panelsEnabled());
  w.combo()->setCurrentIndex(0);
  EXPECT_TRUE(w.combo()->currentText().startsWith("7   "));
  w.tamam();
  EXPECT_EQ(s.examNo(ExamType::Tani), QStringLiteral("7"));
}

TEST(ExamNumberPanel, TypedNumberIsTakenAsTyped) {
  MainWindow w;
  Exams::add(*w.ana->mainDatabase(), "sabit7", {{"S_NO", "12"}, {"Aciklama", "Deneme"}});
  w.ana->activate();
  ASSERT_EQ(w.combo()->count(), 1);
  // Typing "1" with exam 12 listed: Qt completes nothing, exam 1 becomes current.
  w.type("1");
  EXPECT_EQ(w.combo()->currentText(), QStringLiteral("1"));
  w.tamam();
  EXPECT_EQ(w.ana->state().examNo(ExamType::Tani), QStringLiteral("1"));
  // An entry's whole text pasted, no entry chosen, stands for that entry's exam.
  w.ana->run("ShowExamList");
  const QString entry = w.combo()->itemText(0);
  w.combo()->setEditText(entry);
  ASSERT_EQ(w.combo()->currentIndex(), -1);
  w.messages.shown.clear();
  w.tamam();
  EXPECT_TRUE(w.messages.shown.isEmpty()) << w.messages.shown.join(" | ").toStdString();
  EXPECT_EQ(w.ana->state().examNo(ExamType::Tani), QStringLiteral("12"));
}

TEST(ExamNumberPanel, EachTypeKeepsItsNumber) {
  MainWindow w;
  w.ana->activate();
  w.type("4");
  w.tamam();
  // A type without a number opens the panel; one that has a number is switched to without asking,
  // as TANI is below with its 4.
  w.ana->SelectExamType(ExamType::Dbs);  // DBS has no number yet
  EXPECT_FALSE(w.panel()->isHidden());
  EXPECT_EQ(w.panel()->palette().color(QPalette::Window), examTypeColour(ExamType::Dbs));
  EXPECT_EQ(w.ana->backgroundColour(), examTypeColour(ExamType::Dbs));
  w.type("9");
  w.tamam();
  EXPECT_TRUE(w.ana->dbsDatabase()->tableExists("KonuD9"));
  EXPECT_EQ(w.ana->windowTitle(), QStringLiteral("DBS  Sınav no: 9 : "));
  w.ana->SelectExamType(ExamType::Tani);
  EXPECT_TRUE(w.panel()->isHidden());
  EXPECT_EQ(w.ana->windowTitle(), QStringLiteral("Vemor Sınav:  Sınav no: 4 : "));
  // SBS and FEN share one number.
  w.ana->SelectExamType(ExamType::Sbs);
  w.type("2");
  w.tamam();
  w.ana->SelectExamType(ExamType::Fen);
  EXPECT_TRUE(w.panel()->isHidden());
  EXPECT_EQ(w.ana->windowTitle(), QStringLiteral("SBS  Sınav no: 2 : "));
  // A switch made while the panel is open (through the menu) closes it and frees the panels.
  w.ana->SelectExamType(ExamType::Lys3);
  // LYS3 has no number, so the switch opened the panel and disabled the rest. Going on to DBS,
  // which has 9, must undo both without Tamam or İptal, or the window would stay locked.
  // currentLysType remains 3, since DBS is no LYS type.
  EXPECT_FALSE(w.panelsEnabled());
  EXPECT_EQ(w.ana->state().currentLysType, 3);
  w.ana->SelectExamType(ExamType::Dbs);
  EXPECT_TRUE(w.panel()->isHidden());
  EXPECT_TRUE(w.panelsEnabled());
  EXPECT_EQ(w.ana->state().currentLysType, 3);
  // "İptal" leaves the type without a number.
  w.ana->SelectExamType(ExamType::Oss);
  w.panel()->Cancel();
  EXPECT_EQ(w.ana->state().examNo(ExamType::Oss), QString());
  EXPECT_TRUE(w.panelsEnabled());
}

TEST(ExamTypeSwitch, LabelStates) {
  MainWindow w;
  // The numbers are set beforehand so that no switch below opens the number panel. An open panel
  // disables others, and in Qt a child of a disabled widget reports isEnabled() as false, which
  // could hide a label's own state. For the same reason Cancel closes the panel that activate()
  // opens for TANI.
  for (ExamType t : {ExamType::Oss, ExamType::Ygs, ExamType::Lys1, ExamType::Fen})
    w.ana->state().setExamNo(t, "1");
  w.ana->activate();
  w.panel()->Cancel();
  auto on = [&](const char* name) { return w.ana->findChild<QWidget*>(name)->isEnabled(); };
  // The order of the switches matters. Command73 is on for ÖSS and off for YGS, and LYS1 leaves it
  // alone, so its being off there comes from YGS. FEN comes last to show that it enables again
  // what the earlier types had disabled.
  w.ana->SelectExamType(ExamType::Oss);
  EXPECT_FALSE(on("Label9"));
  EXPECT_TRUE(on("Label51"));
  EXPECT_TRUE(on("Command73"));
  w.ana->SelectExamType(ExamType::Ygs);
  EXPECT_FALSE(on("Label53"));
  EXPECT_FALSE(on("Command73"));
  w.ana->SelectExamType(ExamType::Lys1);  // leaves Command73 as it was
  EXPECT_FALSE(on("Label52"));
  EXPECT_FALSE(on("Command73"));
  w.ana->SelectExamType(ExamType::Fen);  // as SBS
  for (const char* l : {"Label9", "Label15", "Label40", "Label50_0", "Label50_1", "Label51",
                        "Label52", "Label53", "Command73"})
    EXPECT_TRUE(on(l)) << l;
}
