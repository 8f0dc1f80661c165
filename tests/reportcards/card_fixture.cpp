/*
 * Builds the exam data the card tests read and opens previews over it. Each maker opens its
 * database file, creates results tables whose names end in the exam number that SetUp puts on the
 * state, and adds the rows, while the answer keys go into the GeciciCevap row the file already
 * holds. A test calls a maker first and load() after it, since load() reads the tables at once.
 * The ÖSS maker also sets titles, question counts and the sort index on the state, replacing the
 * sort index SetUp chose.
 */
#include "card_fixture.h"

#include "data/schema.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/oss_results_table.h"
#include "support/table_rows.h"

namespace vemor::test {

namespace {
void addRow(Database& db, const QString& table, const QVariantHash& values) { addTableRow(db, table, values); }

void setSingleRow(Database& db, const QString& table, const QVariantHash& values) {
  Table t(db, table);
  QList<Row> rows = t.rows();
  // The table must already hold its one row. It is changed in place, and fields not named in
  // values keep what they had.
  ASSERT_EQ(rows.size(), 1);
  for (auto it = values.begin(); it != values.end(); ++it) rows[0].set(it.key(), it.value());
  ASSERT_TRUE(t.update(rows[0]));
}
}  // namespace

void CardFixture::makeDbsResults() {
  auto db = folder.open("dbs.mdb");
  ASSERT_TRUE(db);
  ASSERT_TRUE(CreateDbsResultsTable(*db, "oss7"));
  ASSERT_TRUE(CreateTopicResultsTable(*db, "Madde7"));
  for (const DbsStudent& s : dbsStudents())
    addRow(*db, "oss7", {{"s_no", "7"}, {"E_Adi", s.name}, {"E_DERNO", s.no}, {"E_Grno", s.group},
                         {"E_KT", s.booklet}, {"E_SD", s.correct}, {"E_SY", s.wrong}, {"E_SN", s.net},
                         {"E_SOSPUAN", s.score}, {"der_sos", s.rank}, {"E_CEVFEN", s.key}, {"E_CEVSOS", s.marks}});
  // Student 101 gets no topics, T02 has no questions, and 103 leaves one of three blank, so an
  // empty card, a division by zero and a blank answer all occur.
  for (const auto& [no, code, sor, dog, yan] :
       {std::tuple{"102", "M01", 4, 3, 1}, {"102", "T01", 3, 2, 1}, {"102", "T02", 0, 0, 0}, {"103", "T01", 3, 1, 1}})
    addRow(*db, "Madde7", {{"E_DERNO", no}, {"Sec_Kod", code}, {"Sor", sor}, {"Dog", dog}, {"Yan", yan}});
  for (const auto& [code, name, lesson] : {std::tuple{"T01", "Sözcükte Anlam", "Türkçe"},
                                           {"T02", "Paragraf", "Türkçe"}, {"M01", "Kümeler", "Matematik"}})
    addRow(*db, "Konular", {{"E_GrNo", code}, {"E_GrAd", name}, {"E_Ders", lesson}});
  // The key row gives booklet B BCDEA, while the booklet B student's own row holds DCBA. The
  // difference shows which of the two a card printed.
  setSingleRow(*db, "GeciciCevap", {{"S_No", "7"}, {"sozel_a", repeated("ABCDE", 120)}, {"sozel_b", repeated("BCDEA", 120)}});
}

void CardFixture::makeOssResults() {
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db);
  ASSERT_TRUE(CreateOssResultsTable(*db, "oss5"));
  struct S {
    const char* name; const char* no; const char* group; const char* booklet; const char* section;
    double say1, rank;
  };
  const S students[] = {{"ALİ VELİ", "2", "001", "C", "2", 300, 1},
                        {"ÇAĞLA ŞAHİN", "1", "002", "F", "X", 200, 3},
                        {"ZEYNEP ORAL", "3", "001", "A", "1", 250, 2}};
  int i = 0;
  for (const S& s : students) {
    // The counter i keeps Kimlik, SOZ1PUAN and gder_soz2 different in every row. The student
    // ranked 3 is alone in group 002, hence group rank 1; the other two keep 1 and 2.
    QVariantHash v{{"s_no", "5"}, {"Adi", s.name}, {"DERNO", s.no}, {"Grno", s.group}, {"KT", s.booklet},
                   {"Bolum", s.section}, {"Kimlik", "1234567890" + QString::number(i)}, {"SAY1PUAN", s.say1},
                   {"der_say1", s.rank}, {"gder_say1", s.rank > 2 ? 1 : s.rank}, {"SOZ1PUAN", 100.0 + i},
                   {"gder_soz2", 7.0 + i}, {"C_Soz1", "ABcD"}, {"C_Say1", "e"},
                   {"TAR1D", 1}, {"COG1D", 2}, {"FEL1D", 3}, {"TUR2N", 1.25}, {"COG2N", 2.5}, {"PSI2N", 0.5}};
    addRow(*db, "oss5", v);
    ++i;
  }
  setSingleRow(*db, "GeciciCevap",
               {{"TUR1C", repeated("ABCDE", 30)}, {"SOS1C", repeated("EDCBA", 30)}, {"TUR1E", repeated("E", 30)},
                {"SOS1E", repeated("D", 28)}, {"MAT1C", repeated("A", 30)}, {"FEN1C", repeated("B", 30)},
                {"TARSS", 5}, {"COGSS", 5}, {"FELSS", 5}, {"TURSS", 30}, {"TUR2", 10}, {"COG2", 6}, {"PSI2", 4}});
  state.examTitle[ExamType::Oss] = QStringLiteral("ÖSS DENEME 5");
  state.examDate[ExamType::Oss] = QStringLiteral("01.03.2010");
  state.values[QStringLiteral("TurkishQuestionCount")] = QStringLiteral("30");
  state.values[QStringLiteral("GeometryQuestionCount")] = QString();
  state.values[QStringLiteral("Turkish2QuestionCount")] = QStringLiteral("10");
  // The ÖSS name field has no E_ prefix, so the E_Adi left by SetUp would not fit here.
  state.reportSortIndex = QStringLiteral("Adi");
}

std::unique_ptr<ReportPreviewForm> CardFixture::load(const QString& window, const RowFilter& selection) {
  const PreviewDescriptor* d = findPreviewWindow(window);
  if (!d) return nullptr;
  auto form = std::make_unique<ReportPreviewForm>(state, *d);
  // The selection has to be set before load(), which reads the rows and lays out the pages. An
  // unknown window and a refused load both return null.
  form->setSelection(selection);
  if (!form->load()) return nullptr;
  return form;
}

}  // namespace vemor::test
