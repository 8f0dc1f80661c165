/*
 * Checks what the analysis preview windows print, without running an analysis first. A test writes
 * finished frequency or results rows, sets the exam type, number, heading and sort choices in the
 * shared state, and calls open(). That loads the named window and returns its laid-out pages,
 * whose texts are then compared by object name. State and tables must be ready before open(),
 * since the layout is made during the load.
 */
#include "analysis_fixture.h"
#include "evaluation/oss_results_table.h"
#include "reports/analysis/answer_listings.h"
#include "reports/analysis/frequency_reports.h"

using namespace vemor;

namespace {

class AnalysisPreviews : public test::AnalysisEnv {
 protected:
  // Loads a preview window as it opens and hands back its laid-out pages.
  const ReportPages* open(const QString& window) {
    // An unknown window name fails the test and returns null instead of going on to dereference
    // the descriptor.
    const PreviewDescriptor* d = findPreviewWindow(window);
    EXPECT_TRUE(d) << window.toStdString();
    if (!d) return nullptr;
    // Replacing the form destroys the previous one together with its pages, so a pointer from an
    // earlier open() must not be used after this.
    form = std::make_unique<ReportPreviewForm>(state, *d);
    // A window may refuse to load, for instance for an exam that was not evaluated; callers see
    // that as null.
    if (!form->load()) return nullptr;
    return form->pages();
  }
  // The lesson is fixed to Fen, so rows differ by booklet and question. Counts and percentages are
  // written only when passed in more.
  void frequencyRow(Database& db, const QString& table, const QString& booklet, int q, const QString& key,
                    const QList<std::pair<QString, QVariant>>& more = {}) {
    QList<std::pair<QString, QVariant>> v = {{"Kitap", booklet}, {"SozelSayisal", "Fen"}, {"SoruNo", q}, {"Dogru", key}};
    add(db, table, v + more);
  }
  // The texts of an object, page by page.
  static QList<QStringList> perPage(const ReportPages* p, const QString& name) {
    QList<QStringList> out;
    for (int i = 0; i < p->count(); ++i) out << p->texts(i, name);
    return out;
  }
  // Held by the fixture because the pages returned by open() belong to the form and are read after
  // open() has ended.
  std::unique_ptr<ReportPreviewForm> form;
};

}  // namespace

TEST_F(AnalysisPreviews, HeadingLinesFollowTheWindowAndExamType) {
  struct Case {
    const char* window;
    ExamType type;
    const char* table;
    bool dbs;
    QString subtitle;
  };
  const Case cases[] = {
      {"preFrekans", ExamType::Oss, "Frekans", false,
       "15.03.2009 Tarihinde yapılan 12 numaralı ÖSS Deneme Sınavı Genel Soru Analizi"},
      {"preFrekans1", ExamType::Oss, "frekans1", false,
       "15.03.2009 Tarihinde yapılan 12 numaralı ÖSS Deneme Sınavı Grup Soru Analizi"},
      {"preFrekans", ExamType::Dbs, "Frekans", true, "15.03.2009 tarihinde yapılan 12 numaralı Ders Başarı Sınavı"},
      {"preFrekans1", ExamType::Dbs, "frekans1", true, "15.03.2009 Tarihinde yapılan 12 numaralı Ders Başarı Sınavı"},
      {"preFrekans2", ExamType::Dbs, "Frekans2", true, "15.03.2009 Tarihinde yapılan 12 numaralı Ders Başarı Sınavı"},
      {"preFrekans", ExamType::Sbs, "frekansF", false,
       "15.03.2009 Tarihinde yapılan 12 numaralı FEN Deneme Sınavı Genel Soru Analizi"},
      {"preFrekans1", ExamType::Fen, "frekans1F", false,
       "15.03.2009 Tarihinde yapılan 12 numaralı FEN Deneme Sınavı Grup Soru Analizi"},
  };
  // The loop empties a case's table before filling it, so Frekans2 has to exist by then.
  ASSERT_TRUE(dbs->createTable(mixedFrequencyTableLayout("Frekans2", false)));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.table);
    state.examType = c.type;
    state.setExamNo(c.type, "12");
    // FEN and SBS keep one title and date, under FEN.
    const ExamType own = c.type == ExamType::Sbs ? ExamType::Fen : c.type;
    state.examTitle[own] = "DENEME SINAVI";
    state.examDate[own] = "15.03.2009";
    // DBS keeps its frequency tables in a database of its own; Frekans and frekans1 exist under
    // the same names in both.
    Database& db = c.dbs ? *dbs : *main;
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(c.table)));
    frequencyRow(db, c.table, "A", 1, "A", {{"Grup", "101"}});
    const ReportPages* p = open(c.window);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->allTexts("AltBaslik").value(0), c.subtitle);
    EXPECT_EQ(p->allTexts("Baslik").value(0), "DENEME SINAVI");
    EXPECT_EQ(p->allTexts("SoruNo"), QStringList({"1"}));
  }
  // The export is offered before the general, not before the group analysis.
  EXPECT_EQ(files.calls.size(), 4);
}

TEST_F(AnalysisPreviews, TheKeyMarksItsOptionAndGivesTheCorrectColumns) {
  state.examType = ExamType::Dbs;
  state.setExamNo(ExamType::Dbs, "1");
  // X and G name no option, so questions 1 and 3 get 0 as correct count and percentage although A
  // has marks there. Key B of question 2 picks up B's 3 and 75.
  frequencyRow(*dbs, "Frekans", "A", 1, "X", {{"A", 2}, {"yuzdeA", 50.0}});
  frequencyRow(*dbs, "Frekans", "A", 2, "B", {{"B", 3}, {"yuzdeB", 75.0}});
  frequencyRow(*dbs, "Frekans", "A", 3, "G", {{"A", 1}, {"yuzdeA", 25.0}});
  const ReportPages* p = open("preFrekans");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->allTexts("DogruTop"), QStringList({"0", "3", "0"}));
  EXPECT_EQ(p->allTexts("DogruYuz"), QStringList({"0", "75", "0"}));
  EXPECT_EQ(p->allTexts("yuzdeB").value(1), "75,0");
  // One silver mark: behind option B of question 2.
  QList<int> marked;
  for (const PlacedItem& it : p->pages[0].items)
    if (it.name.startsWith("Mark")) {
      // Rows count from 0, so row 1 is question 2.
      marked << it.row;
      EXPECT_EQ(it.name, "MarkB");
      EXPECT_EQ(it.fill, QColor(192, 192, 192));
    }
  EXPECT_EQ(marked, QList<int>({1}));
  // Booklet and lesson are printed once for the three rows, not repeated beside them.
  EXPECT_EQ(p->allTexts("Kitap"), QStringList({"A"}));
  EXPECT_EQ(p->allTexts("SozelSayisal"), QStringList({"Fen"}));
}

TEST_F(AnalysisPreviews, PagesBreakAfterQuestion40AndEvery25thAcrossBooklets) {
  state.examType = ExamType::Dbs;
  state.setExamNo(ExamType::Dbs, "1");
  // 45 questions of one booklet pass the limit of 40, leaving 41 to 45 for the second page.
  for (int q = 1; q <= 45; ++q) frequencyRow(*dbs, "Frekans", "A", q, "A");
  const ReportPages* p = open("preFrekans");
  ASSERT_TRUE(p);
  const QList<QStringList> pages = perPage(p, "SoruNo");
  ASSERT_GE(pages.size(), 2);
  EXPECT_EQ(pages[0].last(), "40");
  EXPECT_EQ(pages[1].first(), "41");

  // Frekans2 read in booklet C's order; the "A Kt" column keeps the booklet-A numbers.
  ASSERT_TRUE(dbs->createTable(mixedFrequencyTableLayout("Frekans2", false)));
  // Numbers C in reverse: A's question 30 is C's 1 and A's 1 is C's 30. In C's order the first
  // page of 25 therefore runs from A's 30 down to 6, and the second from 5 to 1.
  for (int q = 1; q <= 30; ++q) frequencyRow(*dbs, "Frekans2", "A", q, "A", {{"SoruNoC", 31 - q}});
  state.analysisBookletChoice = "C";
  p = open("preFrekans2");
  ASSERT_TRUE(p);
  const QList<QStringList> mixed = perPage(p, "SoruNo");
  ASSERT_EQ(mixed.size(), 2);
  EXPECT_EQ(mixed[0].size(), 25);
  EXPECT_EQ(mixed[0].first(), "30");
  EXPECT_EQ(mixed[1], QStringList({"5", "4", "3", "2", "1"}));
  EXPECT_EQ(perPage(p, "SoruNoC")[1], QStringList({"26", "27", "28", "29", "30"}));
  // Any other text keeps the stored order.
  state.analysisBookletChoice = "F";
  p = open("preFrekans2");
  EXPECT_EQ(p->allTexts("SoruNo").value(0), "1");
}

TEST_F(AnalysisPreviews, DbsListingCountsBlanksFromTheExamsCount) {
  // Blanks are the exam's question count less right and wrong answers, never below 0: 40 - 30 - 5
  // = 5, while 40 - 30 - 12 = -2 becomes 0. The count is a text; a leading space is accepted and
  // an empty one counts as 0.
  EXPECT_EQ(dbsListingBlanks(" 40", 30, 5), 5);
  EXPECT_EQ(dbsListingBlanks(" 40", 30, 12), 0);
  EXPECT_EQ(dbsListingBlanks("", 3, 0), 0);

  dbsExam("12", 40, "Fen", "");
  state.examTitle[ExamType::Dbs] = "DBS DENEMESİ";
  {
    // Overwrites the keys in the row that dbsExam has stored, so it must follow that call.
    Table copy(*dbs, "GeciciCevap");
    Row r = copy.rows().first();
    r.set("sozel_a", QString(100, u'A'));
    r.set("sozel_e", QString(60, u'E') + QString(60, u'e').toUpper());
    ASSERT_TRUE(copy.update(r));
  }
  // The 100 marks are longer than one printed line of 60, so they come out as cevap1 with 60 and
  // cevap2 with the remaining 40.
  add(*dbs, "oss12", {{"E_Grno", "101"}, {"E_DERNO", "2"}, {"E_KT", "A"}, {"E_SD", 30}, {"E_SY", 5},
                      {"E_CEVSOS", QString(100, u'B')}, {"E_Adi", "AYŞE"}});
  add(*dbs, "oss12", {{"E_Grno", "101"}, {"E_DERNO", "1"}, {"E_KT", "F"}, {"E_SD", 30}, {"E_SY", 12},
                      {"E_CEVSOS", "C"}, {"E_Adi", "ALİ"}});
  add(*dbs, "oss12", {{"E_Grno", "100"}, {"E_DERNO", "3"}, {"E_KT", "A"}, {"E_SD", 1}, {"E_SY", 1},
                      {"E_CEVSOS", "D"}, {"E_Adi", "CAN"}});
  state.reportSortIndex = "E_DERNO";
  const ReportPages* p = open("PreFrekOgrD");
  ASSERT_TRUE(p);
  // By group, then booklet; the student number order inside.
  EXPECT_EQ(p->allTexts("e_adi"), QStringList({"CAN", "AYŞE", "ALİ"}));
  // From the exam's 40 questions: 40 - 1 - 1 = 38, 40 - 30 - 5 = 5, and 40 - 30 - 12 held at 0.
  EXPECT_EQ(p->allTexts("Bos"), QStringList({"38", "5", "0"}));
  EXPECT_EQ(p->allTexts("cevap1").value(1), QString(60, u'B'));
  EXPECT_TRUE(p->allTexts("cevap2").contains(QString(40, u'B')));
  // Booklet F prints the E keys.
  EXPECT_EQ(p->allTexts("anahtar1").last(), QString(60, u'E'));
  EXPECT_EQ(p->allTexts("SinavNo").value(0), "12");
  EXPECT_EQ(p->allTexts("SoruSayisi").value(0), "40");
  EXPECT_EQ(p->allTexts("Ruler2").value(0), QString("1234567890").repeated(6));

  // Not evaluated: the window says so and gives up.
  state.setExamNo(ExamType::Dbs, "13");
  // Exam 13 has no results, and the earlier messages are dropped so that the last one comes from
  // this load.
  messages.clear();
  EXPECT_FALSE(open("PreFrekOgrD"));
  EXPECT_EQ(messages.last(), kNotEvaluatedMessage);
}

TEST_F(AnalysisPreviews, OssListingCountsQuestionsByTheTrimmedKey) {
  state.examType = ExamType::Oss;
  state.setExamNo(ExamType::Oss, "3");
  ASSERT_TRUE(CreateOssResultsTable(*main, "oss3"));
  {
    Table copy(*main, "GeciciCevap");
    Row r = copy.rows().first();
    // The question count comes from the key's length without trailing blanks: 30 of TUR1A and 15
    // of SOS1A make 45 for booklet A, while D has 10 and E has 20.
    r.set("TUR1A", QString(30, u'A'));
    r.set("SOS1A", QString(15, u'B') + QString(15, u' '));
    r.set("TUR1D", QString(10, u'D'));
    r.set("TUR1E", QString(20, u'E'));
    ASSERT_TRUE(copy.update(r));
  }
  add(*main, "oss3", {{"s_no", "3"}, {"Adi", "ALİ"}, {"Grno", "1"}, {"DERNO", "1"}, {"KT", "A"},
                      {"SOZ1D", 30}, {"SOZ1Y", 10}, {"SOZ1N", 27.5}});
  add(*main, "oss3", {{"s_no", "3"}, {"Adi", "VELİ"}, {"Grno", "1"}, {"DERNO", "2"}, {"KT", "D"},
                      {"SOZ1D", 4}, {"SOZ1Y", 8}, {"SOZ1N", 2}});
  add(*main, "oss3", {{"s_no", "3"}, {"Adi", "CAN"}, {"Grno", "1"}, {"DERNO", "3"}, {"KT", "X"},
                      {"SOZ1D", 0}, {"SOZ1Y", 0}, {"SOZ1N", 0}});
  const ReportPages* p = open("PreFrekOgr");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->allTexts("Adi"), QStringList({"ALİ", "VELİ", "CAN"}));
  // Blanks as they come out, below 0 too; another booklet letter takes the E keys.
  EXPECT_EQ(p->allTexts("bos1"), QStringList({"5", "-2", "20"}));
  EXPECT_EQ(p->allTexts("soz1sayi").value(0), "45");
  // The mean of the three SOZ1N values: (27.5 + 2 + 0) / 3 = 9.83, printed with a decimal comma.
  EXPECT_EQ(p->allTexts("soz1ort").value(0), "9,83");
  EXPECT_EQ(p->allTexts("anahtar1").value(1), QString(10, u'D'));
}
