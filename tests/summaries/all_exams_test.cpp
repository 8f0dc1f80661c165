// The all-exams merge: every exam of the register in date order, into the type's all-exams
// table, in one transaction.
#include <QSqlQuery>

#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/ygs_results_table.h"
#include "reports/summaries/SummaryPanels.h"
#include "reports/summaries/all_exams.h"
#include "summaries_fixture.h"

namespace vemor::test {
namespace {

class AllExams : public SummariesTest {
 protected:
  // Five exams registered out of date order; the third by date has no results table.
  void fiveExams(Database& db, const QString& reg, const QString& prefix, bool (*create)(Database&, const QString&, QString*),
                 const char* nameField, const char* noField) {
    const int days[] = {30, 10, 20, 50, 40};  // exams 1..5: by date 2, 3, 1, 5, 4
    for (int e = 1; e <= 5; ++e) registerExam(db, reg, QString::number(e), days[e - 1]);
    for (int e : {1, 2, 4, 5}) {
      const QString table = prefix + QString::number(e);
      ASSERT_TRUE(create(db, table, nullptr));
      for (int s = 0; s < e; ++s)  // exam e has e students
        addTableRow(db, table, {{"S_No", QString::number(e)}, {nameField, QStringLiteral("ÖĞR %1-%2").arg(e).arg(s)},
                                {noField, QString::number(100 + s)}});
    }
  }
};

TEST_F(AllExams, OssMergesEveryEvaluatedExamInDateOrderAndSaysSo) {
  fiveExams(*vemor, "sabit", "oss", CreateOssResultsTable, "Adi", "Derno");
  // Exam 3 is registered but never evaluated; ossgenel does not exist yet.
  ASSERT_FALSE(vemor->tableExists("ossgenel"));
  state.examType = ExamType::Oss;
  ListAllExamsPerStudent(state, false);
  EXPECT_EQ(status.text, QStringLiteral("Tüm sınavlar tablosu hazırlandı: 4 sınav, 12 satır."));
  // Date order: exam 2, (3 missing), 1, 5, 4; stored order within each.
  const auto rows = rowsOf(*vemor, "ossgenel", {"S_No", "Adi", "Derno", "KT"});
  QStringList got;
  for (const QStringList& r : rows) got << r[0] + "/" + r[2];
  EXPECT_EQ(got, QStringList({"2/100", "2/101", "1/100", "5/100", "5/101", "5/102", "5/103", "5/104", "4/100",
                              "4/101", "4/102", "4/103"}));
  EXPECT_EQ(rows[0][1], QStringLiteral("ÖĞR 2-0"));
  EXPECT_TRUE(rows[0][3].isEmpty());  // a field outside the list stays empty
  EXPECT_EQ(vemor->layout("ossgenel")->fields.size(), ossResultsLayout("x").fields.size());
}

TEST_F(AllExams, FenGoesOnPastAMissingExam) {
  fiveExams(*vemor, "sabit1", "fen", CreateFenResultsTable, "E_Adi", "E_DERNO");
  state.examType = ExamType::Sbs;
  const AllExamsOutcome out = mergeAllExams(state, state.examType);
  ASSERT_TRUE(out.ok) << out.message.toStdString();
  EXPECT_EQ(out.exams, 4);
  EXPECT_EQ(out.rows, 12);
  EXPECT_EQ(rowsOf(*vemor, "fengenel", {"S_No"}).size(), 12);

  // Again over the table the first run left: its rows replaced, every index of the layout
  // there as after the first run.
  const AllExamsOutcome again = mergeAllExams(state, state.examType);
  ASSERT_TRUE(again.ok) << again.message.toStdString();
  EXPECT_EQ(rowsOf(*vemor, "fengenel", {"S_No"}).size(), 12);
  const auto layout = fenResultsLayout("fengenel");
  ASSERT_FALSE(layout.indexes.isEmpty());
  EXPECT_EQ(vemor->layout("fengenel")->indexes.size(), layout.indexes.size());
  for (const Index& ix : layout.indexes) EXPECT_TRUE(vemor->indexExists("fengenel", ix.name)) << ix.name.toStdString();
}

TEST_F(AllExams, DbsTakesTheRegistersNumberAndASecondRunOnlyItsOwnRows) {
  registerExam(*dbs, "sabit", "7", 1);
  registerExam(*dbs, "sabit", "12", 2);
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss7"));
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss12"));
  // The results rows' own s_no is not what the all-exams row takes.
  addTableRow(*dbs, "oss7", {{"s_no", "x"}, {"E_Adi", "ALİ"}, {"E_DERNO", "10"}, {"E_Kt", "B"}, {"E_SD", 12},
                             {"E_CEVSOS", "abC"}, {"E_CevFen", "ABC"}, {"tt", 3}, {"E_SOSPUAN", 71.5}, {"E_FD", 9}});
  addTableRow(*dbs, "oss12", {{"E_Adi", "CAN"}, {"E_DERNO", "11"}});
  state.examType = ExamType::Dbs;
  AllExamsOutcome out = mergeAllExams(state, ExamType::Dbs);
  ASSERT_TRUE(out.ok) << out.message.toStdString();
  auto rows = rowsOf(*dbs, "ossgenel", {"s_no", "E_Adi", "E_Kt", "E_SD", "E_CEVSOS", "E_CEVFEN", "tt", "E_SOSPUAN", "E_FD"});
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0], QStringList({"7", "ALİ", "B", "12", "abC", "ABC", "3", "71.5", ""}));
  EXPECT_EQ(rows[1][0], "12");
  EXPECT_TRUE(dbs->indexExists("ossgenel", "GrupNo"));

  // Exam 12 is deleted; the next run holds exam 7 alone, once.
  ASSERT_TRUE(dbs->dropTable("oss12"));
  out = mergeAllExams(state, ExamType::Dbs);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.exams, 1);
  rows = rowsOf(*dbs, "ossgenel", {"s_no", "E_Adi"});
  EXPECT_EQ(rows, QList<QStringList>({{"7", "ALİ"}}));
}

TEST_F(AllExams, AFailingWriteKeepsThePreviousRowsAndOpensNoPreview) {
  registerExam(*vemor, "sabit", "1", 1);
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss1"));
  addTableRow(*vemor, "oss1", {{"Adi", "ALİ"}, {"S_No", "1"}});
  state.examType = ExamType::Oss;
  ASSERT_TRUE(mergeAllExams(state, ExamType::Oss).ok);

  // A second exam, and an all-exams table that refuses new rows.
  registerExam(*vemor, "sabit", "2", 2);
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss2"));
  addTableRow(*vemor, "oss2", {{"Adi", "CAN"}, {"S_No", "2"}});
  ASSERT_TRUE(vemor->exec("CREATE TRIGGER refuse BEFORE INSERT ON ossgenel BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
  status.text = QStringLiteral("eski");
  ListAllExamsPerStudent(state, true);
  ASSERT_EQ(messages.shown.size(), 1);  // the failure, and no preview's word
  EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Tüm sınavlar tablosu ossgenel (vemor.mdb) hazırlanamadı: ")))
      << messages.last().toStdString();
  EXPECT_EQ(rowsOf(*vemor, "ossgenel", {"Adi"}), QList<QStringList>({{"ALİ"}}));
  EXPECT_TRUE(status.text.isEmpty());

  // DBS with its database locked by another program: the table and its rows stay.
  registerExam(*dbs, "sabit", "3", 1);
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss3"));
  addTableRow(*dbs, "oss3", {{"E_Adi", "EMRE"}});
  ASSERT_TRUE(mergeAllExams(state, ExamType::Dbs).ok);
  auto other = folder.open("dbs.mdb");
  ASSERT_TRUE(other->exec("BEGIN EXCLUSIVE"));
  const AllExamsOutcome out = mergeAllExams(state, ExamType::Dbs);
  EXPECT_FALSE(out.ok);
  EXPECT_TRUE(out.message.contains(QStringLiteral("ossgenel (dbs.mdb)"))) << out.message.toStdString();
  ASSERT_TRUE(other->exec("ROLLBACK"));
  EXPECT_EQ(rowsOf(*dbs, "ossgenel", {"E_Adi"}), QList<QStringList>({{"EMRE"}}));
}

TEST_F(AllExams, TypesWithoutAnAllExamsTableOnlyClearTheStatusLine) {
  for (ExamType t : {ExamType::Tani, ExamType::Lys1, ExamType::Lys4}) {
    state.examType = t;
    status.text = QStringLiteral("eski");
    ListAllExamsPerStudent(state, false);
    EXPECT_TRUE(status.text.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
  }
  EXPECT_FALSE(vemor->tableExists("ossgenel"));
}

}  // namespace
}  // namespace vemor::test

namespace vemor::test {
namespace {

// A field of a list that its results layout lacks would be left empty in every row without a
// word: each list names fields of its layout only.
TEST(AllExamsFields, EveryListedFieldIsAFieldOfTheResultsLayout) {
  const struct {
    ExamType type;
    TableLayout layout;
    int count;
  } cases[] = {{ExamType::Oss, ossResultsLayout("x"), 30},
               {ExamType::Fen, fenResultsLayout("x"), 38},
               {ExamType::Ygs, ygsResultsLayout("x"), 53},
               {ExamType::Dbs, dbsResultsLayout("x"), 12}};
  for (const auto& c : cases) {
    const AllExamsSource* src = allExamsSource(c.type);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->fields.size(), c.count);
    for (const QString& f : src->fields) EXPECT_TRUE(c.layout.has(f)) << f.toStdString();
  }
  EXPECT_EQ(allExamsSource(ExamType::Sbs), allExamsSource(ExamType::Fen));
}

}  // namespace
}  // namespace vemor::test
