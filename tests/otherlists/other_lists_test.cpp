// The lists and graphs other windows open, laid out from tables the project's creators make.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/tani_results_table.h"
#include "guidance/guidance_scoring.h"
#include "reports/DetailedCardPanel.h"
#include "reports/ReportPreviewForm.h"
#include "reports/lists/other_lists.h"
#include "support/program_state.h"
#include "support/table_rows.h"

namespace vemor::test {

namespace {

void addRow(Database& db, const QString& table, const QVariantHash& values) { addTableRow(db, table, values); }

// Texts of an object on every page, in print order.
QStringList texts(const ReportPages& pages, const QString& name) { return pages.allTexts(name); }

// The page that first prints a text of that object and value.
int pageOf(const ReportPages& pages, const QString& name, const QString& text) {
  // Walks the pages from the front, so a text printed on several pages gives the lowest index, and
  // a text found nowhere gives -1.
  for (int p = 0; p < pages.count(); ++p)
    if (pages.texts(p, name).contains(text)) return p;
  return -1;
}

// Gives the first chart in page order, or null when no placed item of that name carries one. The
// placed item keeps ownership, so the pointer is good only while the pages, and the form that
// holds them, are alive.
const ChartData* chart(const ReportPages& pages, const QString& name) {
  for (int p = 0; p < pages.count(); ++p)
    for (const PlacedItem* it : pages.find(p, name))
      if (it->chart) return it->chart.get();
  return nullptr;
}

// Takes the main window's place and keeps the last thing it was told. The status starts as
// "önceki" so that a test can see it being cleared: an empty status can then only come from a
// setStatusText call.
class Link : public MainWindowLink {
 public:
  void disableMainFrames() override { enabled = false; }
  void enableMainFrames() override { enabled = true; }
  void setStatusText(const QString& text) override { status = text; }
  bool enabled = true;
  QString status = QStringLiteral("önceki");
};

// Runs previews against the state, databases and message recorder that ProgramStateTest provides.
// Tests write their rows first and then load a window, because the pages are laid out from the
// tables as they stand at that moment.
class OtherLists : public ProgramStateTest {
 protected:
  void SetUp() override {
    // state.mainDb is left out of the wiring; the detailed card test, which needs it, sets it
    // itself.
    wireState({.mainDbOnState = false, .dbs = true, .mainWindow = &link});
    ASSERT_TRUE(vemor && dbs);
  }
  // Missed-question previews open as top-level windows that no test variable owns. When an ASSERT
  // ends a test before its own delete, the form is removed here, so it can't be found by a later
  // test's openPreview().
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ReportPreviewForm*>(w)) delete w;
  }

  // Lays out a window without showing it and hands ownership to the caller; null means that load()
  // refused. The name must be one findPreviewWindow knows, since its result is dereferenced at
  // once.
  std::unique_ptr<ReportPreviewForm> load(const QString& window) {
    auto form = std::make_unique<ReportPreviewForm>(state, *findPreviewWindow(window));
    if (!form->load()) return nullptr;
    return form;
  }
  // The one open preview of that name (a missed-question list opens modeless).
  ReportPreviewForm* openPreview(const QString& window) {
    // A form counts as open only while it is visible, and it is recognised by its object name,
    // which equals the window name.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<ReportPreviewForm*>(w); f && f->objectName() == window && f->isVisible()) return f;
    return nullptr;
  }

  Link link;
};

// --- All-exams lists ---

TEST_F(OtherLists, DbsAllExamsFrameEachStudentUnderEveryGroupHeSat) {
  // The combined table is named ossgenel here too, but it lies in the dbs database; the ÖSS one of
  // the next test lies in vemor.
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "ossgenel"));
  // Stored as the merge leaves them: exam after exam. Ali sat three exams, Can changed group.
  for (const auto& [exam, no, name, group, score] :
       {std::tuple{"1", "12", "ALİ VELİ", "001", 310.5}, {"1", "15", "CAN ÖZ", "001", 280.0},
        {"2", "12", "ALİ VELİ", "001", 320.0}, {"2", "15", "CAN ÖZ", "002", 290.0},
        {"3", "12", "ALİ VELİ", "001", 330.0}})
    addRow(*dbs, "ossgenel", {{"s_no", exam}, {"E_DERNO", no}, {"E_Adi", name}, {"E_Grno", group},
                              {"E_SD", 30}, {"E_SY", 5}, {"tt", 5}, {"E_SN", 28.75}, {"E_SOSPUAN", score}});
  // Only exams 1 and 2 get a heading row. Exam 3 has results but no row in sabit, which is why its
  // title is expected to print empty.
  for (const auto& [no, date, title] : {std::tuple{"1", QDate(2010, 3, 1), "BİRİNCİ DENEME"},
                                        {"2", QDate(2010, 4, 1), "İKİNCİ DENEME"}})
    addRow(*dbs, "sabit", {{"S_No", no}, {"tarih", date}, {"der_adi", title}, {"Ders1", "Türkçe"}, {"Ders2", " Dil"}});
  // Group 002 gets no name row, so its heading must print with an empty name instead of dropping
  // out.
  addRow(*vemor, "Gruplar", {{"E_Grno", "001"}, {"E_GrAd", "9-A"}});
  // The chosen exam is 2, yet the list must still print the rows of exams 1 and 3.
  state.setExamNo(ExamType::Dbs, "2");
  state.examTitle[ExamType::Dbs] = "DERS BAŞARI";
  state.examTitle[ExamType::Oss] = "2010-2011 ÖSS DENEMELERİ";

  auto form = load("PreListeDTum");
  ASSERT_TRUE(form) << messages.last().toStdString();
  const ReportPages& p = *form->pages();
  EXPECT_EQ(texts(p, "E_DERNO"), (QStringList{"12", "15", "15"}));  // one block per student and group
  EXPECT_EQ(texts(p, "FrameTop").size(), 3);
  EXPECT_EQ(texts(p, "FrameBottom").size(), 3);
  // Rows are regrouped from exam order to student order: Ali's 1, 2, 3, then Can's 1 in group 001,
  // then his 2 in group 002.
  EXPECT_EQ(texts(p, "s_no"), (QStringList{"1", "2", "3", "1", "2"}));
  EXPECT_EQ(texts(p, "sabit.DER_ADI"), (QStringList{"BİRİNCİ DENEME", "İKİNCİ DENEME", "", "BİRİNCİ DENEME", "İKİNCİ DENEME"}));
  EXPECT_EQ(texts(p, "sabit.TARIH").first(), "01.03.2010");
  // Scores print with three decimals and a decimal comma, so 310.5 becomes 310,500.
  EXPECT_EQ(texts(p, "E_SOSPUAN").first(), "310,500");
  // Ali's three exams lie in his frame on one page, Can's second group on a page of its own.
  EXPECT_EQ(pageOf(p, "s_no", "3"), pageOf(p, "E_Adi", "ALİ VELİ"));
  EXPECT_EQ(texts(p, "Gruplar.E_GrAd"), (QStringList{"9-A", ""}));
  EXPECT_EQ(texts(p, "Text19").first(), "DERS BAŞARI");
  // Ders2 is stored with a leading blank, and the joined text has exactly one blank between the
  // two lesson names.
  EXPECT_EQ(texts(p, "Text17").first(), "Türkçe Dil");
  EXPECT_EQ(texts(p, "Text23").value(0), "");
  // The page header of every page carries the ÖSS title, not its design text.
  ASSERT_EQ(p.count(), 2);
  EXPECT_EQ(texts(p, "Text4"), QStringList(2, "2010-2011 ÖSS DENEMELERİ"));
  for (const PlacedItem* t : p.find(0, "Text4")) EXPECT_GE(t->font.pixelSize(), 160) << "whole, at its size";
}

TEST_F(OtherLists, OssAllExamsLists) {
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "ossgenel"));
  // Student 7 of group 002 is stored ahead of student 3 of group 001 in both exams, so the
  // expected order can't come from the stored order.
  for (const auto& [exam, no, group] : {std::tuple{"1", "7", "002"}, {"1", "3", "001"}, {"2", "7", "002"}, {"2", "3", "001"}})
    addRow(*vemor, "ossgenel", {{"s_no", exam}, {"DERNO", no}, {"Adi", "AD " + QString(no)}, {"Grno", group},
                                {"SAY1PUAN", 250.125}, {"SAY2PUAN", 260.0}, {"der_ea1", 4}});
  state.examTitle[ExamType::Oss] = "ÖSS DENEMELERİ";

  auto perStudent = load("PreListe2");
  ASSERT_TRUE(perStudent);
  const ReportPages& a = *perStudent->pages();
  EXPECT_EQ(texts(a, "Text4").first(), "ÖSS DENEMELERİ");
  EXPECT_EQ(texts(a, "DERNO"), (QStringList{"3", "7"}));  // group 001 first
  // Within each student the exams run 1, 2, though the table holds both students' exam 1 before
  // either one's exam 2.
  EXPECT_EQ(texts(a, "s_no"), (QStringList{"1", "2", "1", "2"}));
  EXPECT_EQ(texts(a, "SAY1PUAN").first(), "250,125");
  EXPECT_EQ(texts(a, "SAY2PUAN").first(), "260,000");
  EXPECT_EQ(texts(a, "Blok0"), (QStringList{"SAYISAL", "SAYISAL"}));  // each student's block

  auto byGroup = load("PreListe3");
  ASSERT_TRUE(byGroup);
  const ReportPages& b = *byGroup->pages();
  // The block labels and column headings stand at every group.
  EXPECT_EQ(texts(b, "Grno"), (QStringList{"001", "002"}));
  EXPECT_EQ(texts(b, "Blok2"), (QStringList{"EŞİT AĞIRLIKLI", "EŞİT AĞIRLIKLI"}));
  // One heading for each of the two groups; a heading printed once per page or per student could
  // give another count.
  EXPECT_EQ(texts(b, "HeadSNo").size(), 2);

  // No combined table: the window says so and closes.
  vemor->dropTable("ossgenel");
  // Emptying the record first lets the comparison with a one-entry list prove that this message,
  // and no other, was shown.
  messages.clear();
  EXPECT_FALSE(load("PreListe3"));
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
}

// --- Study-behaviour list ---

TEST_F(OtherLists, StudyBehaviourListReadsTheChosenTest) {
  auto rehber = folder.open("rehber.mdb");
  ASSERT_TRUE(rehber);
  ASSERT_TRUE(CreateCddoResultsTable(*rehber, "reh7"));
  // A second test's table stands beside the chosen one. Its row BAŞKA TEST would raise the page
  // count above two if the wrong table, or both, were read.
  ASSERT_TRUE(CreateCddoResultsTable(*rehber, "reh3"));
  addRow(*rehber, "reh3", {{"Adi", "BAŞKA TEST"}, {"Grno", "001"}, {"DERNO", "1"}});
  addRow(*rehber, "reh7", {{"Adi", "ZEYNEP"}, {"Grno", "002"}, {"DERNO", "4"}, {"APUAN", 12.0}, {"AYorum", "Düzenli"}});
  addRow(*rehber, "reh7", {{"Adi", "AHMET"}, {"Grno", "001"}, {"DERNO", "9"}, {"GPUAN", 3.0}});
  // The number completes the table name: "7" selects reh7.
  state.guidanceExamNo[4] = "7";

  auto form = load("PreListeDReh");
  ASSERT_TRUE(form) << messages.last().toStdString();
  const ReportPages& p = *form->pages();
  // Zeynep is stored first but belongs to group 002, so Ahmet of group 001 takes page 0. The count
  // is asserted because the lines below index both pages.
  ASSERT_EQ(p.count(), 2);  // a page per student, by group
  EXPECT_EQ(p.texts(0, "Adi"), QStringList{"AHMET"});
  EXPECT_EQ(p.texts(0, "Grno"), QStringList{"001"});
  EXPECT_EQ(p.texts(1, "Adi"), QStringList{"ZEYNEP"});
  EXPECT_EQ(p.texts(1, "DERNO"), QStringList{"4"});
  EXPECT_EQ(p.texts(1, "AYorum"), QStringList{"Düzenli"});
  EXPECT_EQ(texts(p, "Text19").first(), "Çalışma Davranışını Değerlendirme Ölçeği");
  EXPECT_EQ(p.texts(0, "KategoriA"), QStringList{"A - Çalışmaya başlamak ve sürdürmek "});
  EXPECT_EQ(p.texts(0, "KategoriG"), QStringList{"G - Sınavlara hazırlanmak ve sınava girmek"});
  // A category without a comment still prints its box.
  ASSERT_EQ(p.find(0, "KutuB").size(), 1);
  // Ahmet's row sets no comment at all, so this height is the least a box keeps when there is no
  // text to stretch it.
  EXPECT_GE(p.find(0, "KutuB").first()->rect.height(), 960);

  // The test made only reh3 and reh7, so none of these numbers leads to a table. Each must end in
  // the one message and no form, whatever the shape of the number.
  for (const char* no : {"5", "T5", "12345"}) {
    state.guidanceExamNo[4] = no;
    messages.clear();
    EXPECT_FALSE(load("PreListeDReh")) << no;
    EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage}) << no;
  }
}

// --- Missed-question lists ---

TEST(MissedQuestionRule, WrongAndBlankMarksMissTheQuestion) {
  // Key and marks hold one character per question, and the cases differ in the second one. In the
  // marks a small letter is a wrong answer and a blank is no answer, while the case of the key
  // letter doesn't matter.
  const struct {
    const char* key;
    const char* marks;
    bool missed;
  } cases[] = {
      {"ABC", "AdC", true},   // wrong, as the evaluation stores it
      {"ABC", "A C", true},   // blank
      {"ABC", "ABC", false},  // right
      {"AbC", "ABC", false},  // a key read in capitals
      {"AFC", "AaC", false},  // F is A or B: both right
      {"AFC", "ABC", false},
      {"AFC", "AcC", true},
      {"AXC", "A C", false},  // X is right for everyone
      {"A C", "AdC", false},  // a cancelled question misses nobody
      {"A", "A", false},      // beyond the key: cancelled
      {"ABC", "A*C", true},   // an invalid mark
  };
  // Questions count from 1, so 2 compares the second characters: key B against mark d in the first
  // case.
  for (const auto& c : cases)
    EXPECT_EQ(missesQuestion(QString::fromUtf8(c.key), QString::fromUtf8(c.marks), 2), c.missed)
        << c.key << " / " << c.marks;
  // There is no question 0, so nobody misses it, even with every mark wrong.
  EXPECT_FALSE(missesQuestion("ABC", "ddd", 0));
}

TEST_F(OtherLists, DbsMissedQuestionListCountsEachGroupAnew) {
  // DBS results use the same oss prefix as the ÖSS ones but lie in the dbs database; exam number 7
  // completes the name.
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss7"));
  // Question 2, booklet A: missed by 11 and 13 of group 001 and 21 of group 002.
  for (const auto& [no, group, booklet, marks] :
       {std::tuple{"13", "001", "A", "A "}, {"21", "002", "A", "Ac"}, {"11", "001", "A", "Ad"},
        {"12", "001", "A", "AB"}, {"14", "001", "B", "Ad"}, {"22", "002", "a", "AB"}})
    addRow(*dbs, "oss7", {{"E_DERNO", no}, {"E_Grno", group}, {"E_Adi", "Ö " + QString(no)}, {"E_Kt", booklet},
                          {"E_CEVFEN", "AB"}, {"E_CEVSOS", marks}});
  state.setExamNo(ExamType::Dbs, "7");
  state.examTitle[ExamType::Dbs] = "DBS";
  state.examDate[ExamType::Dbs] = "01.02.2011";
  state.reportSortIndex = "E_SOSPUAN";  // the DBS list keeps group and number order whatever is chosen
  // The request names the fields to compare: E_CEVSOS holds the marks and E_CEVFEN the key, and
  // bookletField is matched with the chosen booklet.
  MissedQuestionRequest r;
  r.kind = MissedQuestionKind::Dbs;
  r.subtitle = "DBS   2";
  r.booklet = "A";
  r.bookletField = "E_Kt";
  r.answerField = "E_CEVSOS";
  r.keyField = "E_CEVFEN";
  r.question = 2;
  showMissedQuestionList(state, r);
  ReportPreviewForm* form = openPreview("PreYapamayan");
  ASSERT_TRUE(form) << messages.last().toStdString();
  const ReportPages& p = *form->pages();
  // 12 and 22 marked B as the key has it, and 14 sat booklet B, so three rows remain. They were
  // stored as 13, 21, 11 and must come out by group, then number.
  EXPECT_EQ(texts(p, "E_DERNO"), (QStringList{"11", "13", "21"}));
  // The running number starts again at 1 with group 002.
  EXPECT_EQ(texts(p, "SiraNo"), (QStringList{"1", "2", "1"}));
  EXPECT_EQ(texts(p, "LineGroup").size(), 2);
  EXPECT_EQ(texts(p, "Text5").first(), "01.02.2011 Tarihinde yapılan 7 numaralı DBS Deneme Sınavı");
  // The fixed ending is added straight after the subtitle, so the subtitle has to end in the
  // question number: "DBS   2" becomes "DBS   2. soruyu ...".
  EXPECT_EQ(texts(p, "Text6").first(), "DBS   2. soruyu yapamayan öğrenci listesi");
  form->close();
  // The form has to be gone before the next run, or openPreview could find this one instead of
  // showing that none was opened.
  delete form;

  // Without an evaluated exam the list says so.
  state.setExamNo(ExamType::Dbs, "8");
  showMissedQuestionList(state, r);
  EXPECT_EQ(messages.last(), kNotEvaluatedMessage);
  EXPECT_FALSE(openPreview("PreYapamayan"));
}

TEST_F(OtherLists, FenOssAndTaniMissedQuestionLists) {
  ASSERT_TRUE(CreateFenResultsTable(*vemor, "fen4"));
  // All three miss question 1: two marked b against key A and one left it blank. Only the order is
  // under test, with ranks 2, 3 and 1 set against the stored order.
  for (const auto& [no, group, marks, rank] : {std::tuple{"1", "002", "b", 2.0}, {"2", "001", "b", 3.0}, {"3", "001", " ", 1.0}})
    addRow(*vemor, "fen4", {{"E_DERNO", no}, {"E_Grno", group}, {"E_KT", "A"}, {"E_CEVMAT", marks},
                            {"DMAT", "A"}, {"der_mat", rank}});
  state.setExamNo(ExamType::Fen, "4");
  MissedQuestionRequest r;
  r.kind = MissedQuestionKind::FenSbs;
  r.booklet = "A";
  r.bookletField = "E_KT";
  r.answerField = "E_CEVMAT";
  r.keyField = "DMAT";
  r.question = 1;
  const struct {
    const char* index;
    QStringList order;
  } orders[] = {{"der_mat", {"3", "2", "1"}}, {"Adi", {"2", "3", "1"}}};  // "Adi" is no index of fen: stored order
  // Groups come first under either index. With der_mat, group 001 gives 3 (rank 1) before 2 (rank
  // 3), and student 1 follows with group 002 despite his rank of 2. With "Adi", group 001 keeps
  // its stored order 2, 3.
  for (const auto& o : orders) {
    state.reportSortIndex = o.index;
    showMissedQuestionList(state, r);
    ReportPreviewForm* form = openPreview("PreYapamayan");
    ASSERT_TRUE(form) << messages.last().toStdString();
    EXPECT_EQ(texts(*form->pages(), "E_DERNO"), o.order) << o.index;
    // Each turn removes its form so that the next openPreview call can't return the list in the
    // former order.
    delete form;
  }

  // ÖSS, opened by name with the selection, as the missed-question commands may: the Yapamayan
  // shape over the ÖSS fields; the booklets other than the chosen one stay out.
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss6"));
  // Question 2 against key AB: 5 marked e in booklet B and is listed, 6 marked B and is right, and
  // 7 is wrong too but sat booklet A.
  for (const auto& [no, booklet, marks] : {std::tuple{"5", "B", "Ae"}, {"6", "B", "AB"}, {"7", "A", "Ae"}})
    addRow(*vemor, "oss6", {{"DERNO", no}, {"Grno", "003"}, {"Adi", "Ö" + QString(no)}, {"KT", booklet},
                            {"C_Say1", marks}, {"D_Say1", "AB"}});
  state.setExamNo(ExamType::Oss, "6");
  state.examTitle[ExamType::Oss] = "ÖSS";
  // This path goes to showPreview directly instead of through showMissedQuestionList, so the kind
  // and the subtitle have to be put on the state by hand; booklet, fields and question travel in
  // the selection.
  state.values[kMissedQuestionKindValue] = int(MissedQuestionKind::Oss);
  state.reportSubtitle = "Sayısal - 1   2";
  // Filled by position: kind, subtitle, booklet, booklet field, answer field, key field, question.
  // The subtitle stays empty because state.reportSubtitle carries it.
  MissedQuestionRequest oss{MissedQuestionKind::Oss, {}, "B", "KT", "C_Say1", "D_Say1", 2};
  ReportPreviewForm::showPreview(state, QStringLiteral("PreYapamayan"), nullptr, missedQuestionSelection(oss));
  ReportPreviewForm* ossList = openPreview("PreYapamayan");
  ASSERT_TRUE(ossList) << messages.last().toStdString();
  EXPECT_EQ(texts(*ossList->pages(), "DERNO"), QStringList{"5"});
  EXPECT_EQ(texts(*ossList->pages(), "Adi"), QStringList{"Ö5"});
  EXPECT_EQ(texts(*ossList->pages(), "Text4").first(), "ÖSS");
  EXPECT_EQ(texts(*ossList->pages(), "Text6").first(), "Sayısal - 1   2. soruyu yapamayan öğrenci listesi");
  delete ossList;

  ASSERT_TRUE(vemor->createTable(taniResultsLayout("vem5")));
  // Everyone marked e against key D, so all three are listed and the ranks decide the order inside
  // group 001.
  for (const auto& [no, group, rank] : {std::tuple{"1", "002", 1.0}, {"2", "001", 3.0}, {"3", "001", 2.0}})
    addRow(*vemor, "vem5", {{"E_Derno", no}, {"E_Grno", group}, {"E_KT", "A"}, {"E_CEV5", "e"}, {"DCE5", "D"},
                            {"der_top", rank}});
  state.setExamNo(ExamType::Tani, "5");
  // The request of the fen list is used again: booklet A, field E_KT and question 1 carry over,
  // and only what differs is set.
  r.kind = MissedQuestionKind::Tani;
  r.answerField = "E_CEV5";
  r.keyField = "DCE5";
  r.subtitle = "Din    1";
  showMissedQuestionList(state, r);  // the save dialog comes first, and is cancelled
  ReportPreviewForm* tani = openPreview("PreYapamayanT");
  ASSERT_TRUE(tani);
  // The count covers the whole test, so the fen and ÖSS lists above asked for no file name, and
  // cancelling the one dialog still let the preview open.
  EXPECT_EQ(files.calls.size(), 1);
  const ReportPages& t = *tani->pages();
  EXPECT_EQ(texts(t, "E_Derno"), (QStringList{"3", "2", "1"}));  // by group, then rank
  // Unlike SiraNo in the DBS list, this number doesn't start again when the group changes.
  EXPECT_EQ(texts(t, "RecordNumber"), (QStringList{"1", "2", "3"}));  // numbered on across groups
  EXPECT_EQ(texts(t, "Text1").first(), "Din    1. soruyu yapamayan öğrenci listesi");
}

// --- Group graphs ---

TEST_F(OtherLists, GroupGraphsAverageEachGroup) {
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss5"));
  // Group 002 has two rows, averaging (100 + 120) / 2 = 110 and (300 + 340) / 2 = 320. Group 001
  // has one, so its averages are 200 and 150. It is stored second but must be the first label.
  for (const auto& [group, soz1, soz2] : {std::tuple{"002", 100.0, 300.0}, {"001", 200.0, 150.0}, {"002", 120.0, 340.0}})
    addRow(*vemor, "oss5", {{"Grno", group}, {"SOZ1PUAN", soz1}, {"SOZ2PUAN", soz2}});
  state.setExamNo(ExamType::Oss, "5");
  auto total = load("preToplam");
  ASSERT_TRUE(total);
  const ReportPages& p = *total->pages();
  EXPECT_EQ(texts(p, "Grafik5Baslik").first(), "  Sözel Puan 2'ye Göre Grup Grafiği");
  ASSERT_TRUE(chart(p, "Grafik5"));
  EXPECT_EQ(chart(p, "Grafik5")->labels, (QStringList{"001", "002"}));
  EXPECT_EQ(chart(p, "Grafik5")->values, (QVector<double>{150.0, 320.0}));  // a group of one: its score
  // Grafik2 plots SOZ1PUAN, where Grafik5 plots SOZ2PUAN.
  EXPECT_EQ(chart(p, "Grafik2")->values, (QVector<double>{200.0, 110.0}));
  // Printed averages have two decimals, where the lists print scores with three.
  EXPECT_EQ(texts(p, "soz2ort"), (QStringList{"150,00", "320,00"}));

  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss3"));
  // One row per group makes the average equal the score, leaving only the order of the bars to
  // check: 300, 200, 100.
  for (const auto& [group, score] : {std::tuple{"001", 100.0}, {"002", 300.0}, {"003", 200.0}})
    addRow(*dbs, "oss3", {{"E_Grno", group}, {"E_SOSPUAN", score}});
  state.setExamNo(ExamType::Dbs, "3");
  auto dbsGraph = load("preToplamD");
  ASSERT_TRUE(dbsGraph);
  EXPECT_EQ(dbsGraph->pages()->orientation, PaperOrientation::Landscape);
  EXPECT_EQ(chart(*dbsGraph->pages(), "Grafik1")->labels, (QStringList{"002", "003", "001"}));  // highest first

  ASSERT_TRUE(vemor->createTable(taniResultsLayout("vem9")));
  // Averages are (60 + 80) / 2 = 70 and (10 + 30) / 2 = 20.
  for (const auto& [group, tur, yab] : {std::tuple{"004", 60.0, 10.0}, {"004", 80.0, 30.0}})
    addRow(*vemor, "vem9", {{"E_Grno", group}, {"E_TurPuan", tur}, {"E_6PUAN", yab}});
  state.setExamNo(ExamType::Tani, "9");
  state.examType = ExamType::Dbs;  // the lessons graph is the TANI exam's whatever is chosen
  auto lessons = load("preGenel");
  ASSERT_TRUE(lessons);
  const ReportPages& g = *lessons->pages();
  EXPECT_EQ(chart(g, "Grafik1")->values, QVector<double>{70.0});  // one group, one bar
  EXPECT_EQ(texts(g, "turort").first(), "70,00");
  EXPECT_EQ(texts(g, "yabort").first(), "20,00");
  EXPECT_EQ(texts(g, "Grafik6Baslik").first(), "Yabancı Dil");

  // An empty exam number counts as no evaluated exam and gives the same message as a missing
  // table.
  state.setExamNo(ExamType::Tani, "");
  messages.clear();
  EXPECT_FALSE(load("preGenel"));
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
}

// --- Detailed report card ---

TEST_F(OtherLists, DetailedCardListsEarlierFenExams) {
  QWidget client;
  // The fixture leaves mainDb unset, and the exam headings in sabit1 are written to this database.
  state.mainDb = vemor.get();
  // Exam i is dated i days after 1 January 2010, so number order and date order agree: exam 1 is
  // 02.01.2010 and exam 50 is 20.02.2010.
  for (int i = 1; i <= 60; ++i)
    addRow(*vemor, "sabit1", {{"S_No", QString::number(i)}, {"tarih", QDate(2010, 1, 1).addDays(i)}});
  // The oldest date of all, but no exam number: this row must be left out, or it would stand near
  // the top of the list.
  addRow(*vemor, "sabit1", {{"S_No", ""}, {"tarih", QDate(2009, 1, 1)}});
  addRow(*vemor, "sabit1", {{"S_No", "777"}});  // no date: first in date order
  state.examType = ExamType::Sbs;
  // The trailing blank is deliberate input: the current exam must still be recognised as 3 and
  // left out.
  state.setExamNo(ExamType::Fen, "3 ");
  ShowDetailedReportCard(state, &client, 2100);
  auto* panel = client.findChild<DetailedCardPanel*>();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisibleTo(&client));
  EXPECT_FALSE(link.enabled);
  EXPECT_EQ(link.status, "");
  QStringList entries;
  for (int i = 0; i < panel->earlierExams()->count(); ++i) entries << panel->earlierExams()->item(i)->text();
  // Sixty exams qualify: 1 to 60 without exam 3, plus 777. The list stops at 50, and the skipped
  // exam takes up no place, so the last entry is exam 50.
  ASSERT_EQ(entries.size(), 50);
  EXPECT_EQ(entries[0], " 777          ");
  // The number is right-aligned in four places, followed by two blanks and the date; an exam
  // without a date gets blanks instead.
  EXPECT_EQ(entries[1], "   1  02.01.2010");
  EXPECT_EQ(entries[2], "   2  03.01.2010");
  EXPECT_EQ(entries[3], "   4  05.01.2010");  // the current exam is not listed
  EXPECT_EQ(entries[49], "  50  20.02.2010");
  // Closing has to undo both effects of opening: the main frames are enabled again and the panel
  // is hidden.
  QTest::mouseClick(panel->findChild<QPushButton*>("Command_Kapat"), Qt::LeftButton);
  EXPECT_TRUE(link.enabled);
  EXPECT_FALSE(panel->isVisibleTo(&client));

  // ÖSS only says so; DBS does nothing; TANI shows the panel empty.
  state.examType = ExamType::Oss;
  ShowDetailedReportCard(state, &client, 2100);
  // The whole record is compared, so this also shows that opening and closing the panel above gave
  // no message.
  EXPECT_EQ(messages.shown, QStringList{"Bu bölüm henuz hazırlanmadı."});
  state.examType = ExamType::Dbs;
  ShowDetailedReportCard(state, &client, 2100);
  EXPECT_TRUE(link.enabled);
  EXPECT_FALSE(panel->isVisibleTo(&client));
  state.examType = ExamType::Tani;
  ShowDetailedReportCard(state, &client, 2100);
  // The pointer found at the first opening is read again: the same panel is reused, and its 50
  // earlier entries have to be cleared.
  EXPECT_EQ(panel->earlierExams()->count(), 0);
  EXPECT_FALSE(link.enabled);
}

}  // namespace

}  // namespace vemor::test
