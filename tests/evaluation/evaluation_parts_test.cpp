#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/schema.h"
#include "data/student_register.h"
#include "data/table.h"
#include "base/pipeline.h"
#include "evaluation/evaluation_progress.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

struct EvaluationParts : ::testing::Test {
  void SetUp() override {
    vemor = folder.open("vemor.mdb");
    dbs = folder.open("dbs.mdb");
    state.messages = &messages;
  }
  void add(Database& db, const QString& table, const QList<std::pair<QString, QVariant>>& values) {
    Table t(db, table);
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    QString e;
    ASSERT_TRUE(t.add(r, &e)) << e.toStdString();
  }

  test::ProgramFolder folder;
  std::unique_ptr<Database> vemor, dbs;
  ScriptedMessages messages;
  AppState state;
};

TEST_F(EvaluationParts, ConstantsRowAndMissingValues) {
  int opened = 0;
  const std::function<void()> open = [&] { ++opened; };
  EXPECT_FALSE(findConstantsRow(state, *vemor, "sabit", "5", open));
  EXPECT_EQ(messages.last(),
            "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirin.");
  add(*vemor, "sabit", {{"S_No", "6"}, {"dy", 4}, {"MatSS", 0}});
  EXPECT_FALSE(findConstantsRow(state, *vemor, "sabit", "5", open));
  EXPECT_EQ(messages.last(),
            "Bu sınava ait sabit değerler girilmemiş.\rBilgileri girdikten sonra tekrar değerlendirin.");
  EXPECT_EQ(opened, 2);

  const auto row = findConstantsRow(state, *vemor, "sabit", "6", open);
  ASSERT_TRUE(row);
  ConstantsCheck check(*row);
  EXPECT_EQ(check.need("dy", "Kaç Yanlış 1 Doğruyu Götürsün?"), 4.0);
  EXPECT_EQ(check.need("MatSS", "Matematik Soru Sayısı (1. Bölüm)"), 0.0);  // 0 is a value
  EXPECT_FALSE(check.need("geoss", "Geometri Soru Sayısı (1. Bölüm)"));
  EXPECT_FALSE(check.need("NoSuchField", "Yok"));
  check.notZero(0.0, "Türkçe Sapma (1. Bölüm)");
  EXPECT_FALSE(check.passes(state, open));
  EXPECT_EQ(messages.last(),
            "Bu sınava ait sabit değerler eksik: Geometri Soru Sayısı (1. Bölüm), Yok\r"
            "Bilgileri girdikten sonra tekrar değerlendirin.");
  EXPECT_EQ(opened, 3);

  // Values no score can use are named once nothing is missing.
  ConstantsCheck unusable(*row);
  unusable.notZero(0.0, "Türkçe Sapma (1. Bölüm)");
  unusable.notZero(std::nullopt, "Fen Bilgisi Sapma (1. Bölüm)");
  unusable.notEqual(120.0, 120.0, "Sözel En Yüksek (1. Bölüm)", "Sözel En Düşük (1. Bölüm)");
  unusable.notEqual(120.0, 80.0, "Sayısal En Yüksek (1. Bölüm)", "Sayısal En Düşük (1. Bölüm)");
  EXPECT_EQ(unusable.message(),
            "Bu sınava ait sabit değerlerle puan hesaplanamıyor: Türkçe Sapma (1. Bölüm) 0 olamaz, "
            "Sözel En Yüksek (1. Bölüm) ile Sözel En Düşük (1. Bölüm) eşit olamaz\r"
            "Bilgileri düzelttikten sonra tekrar değerlendirin.");
}

TEST_F(EvaluationParts, AddedPointsBox) {
  const struct {
    QStringList typed;  // what the box gets, one answer after another; none left is Cancel
    double points;
    int complaints;
  } cases[] = {
      {{""}, 0, 0}, {{}, 0, 0}, {{"5"}, 5, 0}, {{"2,5"}, 2.5, 0}, {{" -1 "}, -1, 0},
      {{"x", "3"}, 3, 1}, {{"x", "beş"}, 0, 2},
  };
  for (const auto& c : cases) {
    messages.clear();
    messages.inputs = c.typed;
    EXPECT_DOUBLE_EQ(askAddedPoints(state, "FEN"), c.points) << c.typed.join('|').toStdString();
    EXPECT_EQ(messages.shown.size(), c.complaints);
    for (const QString& m : messages.shown) EXPECT_EQ(m, "İlave edilecek puan bir sayı olmalıdır.");
    ASSERT_FALSE(messages.prompts.isEmpty());
    EXPECT_EQ(messages.prompts.first(), "Toplam puanlara ilave edilecek puan = ");
  }
}

TEST_F(EvaluationParts, RegisterLookupByValueAndWithoutCase) {
  add(*dbs, "Ogrenci", {{"E_Grno", "001"}, {"E_DERNO", "00123"}, {"E_Adi", "SIFIRLI"}});
  add(*dbs, "Ogrenci", {{"E_Grno", "1"}, {"E_DERNO", "123"}, {"E_Adi", "İKİNCİ KAYIT"}});
  add(*dbs, "Ogrenci", {{"E_Grno", "a1"}, {"E_DERNO", "b7"}, {"E_Adi", "HARFLİ"}});
  add(*dbs, "Ogrenci", {{"E_Grno", "2"}, {"E_DERNO", "9"}, {"E_OgrNo", "2024000123"}, {"E_Adi", "DBS"}});
  add(*dbs, "Ogrenci", {{"E_Grno", "3"}, {"E_DERNO", "0A12"}, {"E_Adi", "SIFIRLI HARF"}});
  const StudentRegister r = StudentRegister::load(dbs.get());
  EXPECT_EQ(r.nameOf(" 1", "123  "), "SIFIRLI");  // the first in the register's order counts
  EXPECT_EQ(r.nameOf("A1", "B7"), "HARFLİ");
  EXPECT_EQ(r.nameOf("2", "2024000123"), "DBS");
  EXPECT_EQ(r.nameOf("2", "9"), "");           // E_OgrNo holds this student's number
  EXPECT_EQ(r.nameOf("3", "A12"), "");         // not all digits: "A12" is not "0A12"
  EXPECT_EQ(r.nameOf("4", "123"), "");

  Row row(std::make_shared<TableLayout>(*dbs->layout("Ogrenci")));
  row.set("E_DERNO", "12");
  row.set("E_OgrNo", "   ");
  EXPECT_EQ(registerStudentNo(row), "12");
  row.set("E_OgrNo", "777");
  EXPECT_EQ(registerStudentNo(row), "777");

  add(*vemor, "Gruplar", {{"E_Grno", "9a "}, {"E_GrAd", "9-A Şubesi"}});
  const GroupNames g = GroupNames::load(*vemor);
  EXPECT_EQ(g.nameOf(" 9A"), "9-A Şubesi");
  EXPECT_FALSE(g.nameOf("9B"));
}

TEST(Ranking, TiesEmptyScoresAndGroups) {
  // Scores (slot 0) and groups of six sheets; slot 1 ranks overall, slot 2 within the group.
  const std::optional<double> scores[] = {50, std::nullopt, 70, 50, 50.000001, 90};
  const char* groups[] = {"9a", "9A ", "10", " 9a", "", ""};
  Ranking r(6, 1, 2);
  for (int i = 0; i < 6; ++i) {
    r.setScore(i, 0, scores[i]);
    r.setGroup(i, groups[i]);
  }
  int steps = 0;
  r.run({{0, 0}, {0, 1, 0}}, [&] { ++steps; });
  EXPECT_EQ(steps, 12);
  // 50.000001 is 50 as a Single: it ties, and the earlier sheet comes first.
  const int overall[] = {3, 6, 2, 4, 5, 1};
  const int inGroup[] = {1, 3, 1, 2, 2, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.rank(i, 0), overall[i]) << i;
    EXPECT_EQ(r.rank(i, 1), inGroup[i]) << i;
  }
}

// What the percent display was told, in order.
struct ShownProgress : ProgressView {
  QStringList calls;
  void setDigits(int tens, int units) override { calls << QStringLiteral("%1%2").arg(tens).arg(units); }
  void setPanelColour(const QColor&) override { calls << QStringLiteral("colour"); }
  void setPanelVisible(bool visible) override { calls << (visible ? QStringLiteral("shown") : QStringLiteral("hidden")); }
};

// Units handed on many at a time move the display through every percent that steps of one
// show, and end where they end: totals that divide by 100 and that do not, lumps that cross
// several percents, end exactly on one or run past the total, and a total of 0.
TEST(EvaluationProgress, StepsOfManyUnitsShowWhatStepsOfOneShow) {
  struct Case {
    double total;
    std::vector<int> lumps;  // repeated until the units are used up
    int units;
  };
  const Case cases[] = {
      {300, {1}, 300},      {300, {7}, 300},       {300, {3, 250, 1}, 320}, {7, {2}, 9},
      {1000003, {4096}, 1000003}, {1200000, {100000, 1, 299999}, 1200000}, {0, {5}, 20},
      {99, {99}, 99},       {250, {1000}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    auto shown = [&](bool inLumps) {
      AppState state;
      ShownProgress view;
      state.progress.view = &view;
      EvaluationProgress progress(state);
      progress.begin(c.total);
      for (int done = 0, k = 0; done < c.units; ++k) {
        const int n = std::min(inLumps ? c.lumps[size_t(k) % c.lumps.size()] : 1, c.units - done);
        progress.step(n);
        done += n;
      }
      view.calls << QString::number(state.progress.done);
      return view.calls;
    };
    EXPECT_EQ(shown(true), shown(false));
  }
}

TEST(Ranking, WorkDoneMeanwhileLeavesTheRanksAndTheDisplayAsTheyWere) {
  // Enough rows for every percent; ties, rows without a score and groups in every walk kind.
  const int rows = 3000;
  auto ranked = [&](const std::function<void()>& meanwhile, QStringList* shown) {
    Ranking r(rows, 2, 4);
    for (int i = 0; i < rows; ++i) {
      r.setScore(i, 0, i % 7 == 0 ? std::nullopt : std::optional<double>((i * 37) % 101));
      r.setScore(i, 1, (i * 11) % 13);
      r.setGroup(i, QString::number(i % 5));
    }
    AppState state;
    ShownProgress view;
    state.progress.view = &view;
    EvaluationProgress progress(state);
    rankResults(state, r, overallThenByGroup(2), progress, meanwhile);
    *shown = view.calls;
    std::vector<int> ranks;
    for (int i = 0; i < rows; ++i)
      for (int slot = 0; slot < 4; ++slot) ranks.push_back(r.rank(i, slot));
    return ranks;
  };
  QStringList alone, beside;
  int meanwhile = 0;
  const std::vector<int> expected = ranked({}, &alone);
  EXPECT_EQ(ranked([&] { ++meanwhile; }, &beside), expected);
  EXPECT_EQ(meanwhile, 1);
  EXPECT_EQ(beside, alone);
  EXPECT_EQ(alone.first(), "hidden");
  EXPECT_EQ(alone.last(), "99");
}

TEST(RowsMadeAhead, EveryRowInOrderThroughFewSlotsAndAFailureStops) {
  // Row counts around the kept and the hand-over batch (a quarter of the kept).
  for (const int rows : {0, 1, 3, 4, 5, 8, 9, 1000}) {
    std::vector<int> kept(8, -1);
    std::vector<int> written;
    const bool ok = writeRowsMadeAhead(
        rows, int(kept.size()), [&](int row, int slot) { kept[size_t(slot)] = row * 7; },
        [&](int row, int slot) {
          written.push_back(kept[size_t(slot)] / 7);
          return row >= 0;
        });
    EXPECT_TRUE(ok) << rows;
    std::vector<int> expected(static_cast<size_t>(rows));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(written, expected) << rows;
  }
  // A failed write ends the run there; the maker stops too.
  std::vector<int> kept(4);
  int made = 0, written = 0;
  EXPECT_FALSE(writeRowsMadeAhead(
      100000, int(kept.size()), [&](int row, int slot) {
        kept[size_t(slot)] = row;
        ++made;
      },
      [&](int row, int slot) {
        ++written;
        return !(row == 10 && kept[size_t(slot)] == 10);
      }));
  EXPECT_EQ(written, 11);
  EXPECT_LE(made, 11 + 4);
}

TEST_F(EvaluationParts, WriteReplacesRowsAndKeepsIndexes) {
  TableLayout t{"sonuc", {textField("No", 3), singleField("Puan")}, {indexOn("Puan", {"Puan"})}};
  {
    ResultsWrite w(*vemor);
    ASSERT_TRUE(w.replaceRows(t));
    EXPECT_FALSE(vemor->indexExists("sonuc", "Puan"));  // built after the rows
    BulkRows rows(w, "sonuc", {"No", "Puan"});
    for (const char* no : {"1", "2", "1234", ""}) {
      rows.text(0, no);
      rows.single(1, 1.1);
      ASSERT_TRUE(rows.add());
    }
    ASSERT_TRUE(w.commit());
  }
  EXPECT_TRUE(vemor->indexExists("sonuc", "Puan"));
  auto all = Table(*vemor, "sonuc").rows();
  ASSERT_EQ(all.size(), 4);
  EXPECT_TRUE(all[2].isEmpty("No"));  // longer than its field: no value
  EXPECT_FLOAT_EQ(all[0].number("Puan"), 1.1f);

  // A failing row leaves the table as it was, indexes included.
  vemor->exec("CREATE TRIGGER refuse BEFORE INSERT ON sonuc WHEN NEW.No = '9' "
              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  {
    ResultsWrite w(*vemor);
    ASSERT_TRUE(w.replaceRows(t));
    BulkRows rows(w, "sonuc", {"No"});
    rows.text(0, "8");
    EXPECT_TRUE(rows.add());
    rows.text(0, "9");
    EXPECT_FALSE(rows.add());
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(w.error(), "Diskte yer kalmadı; veri tabanına yazılamadı.");
  }
  EXPECT_EQ(Table(*vemor, "sonuc").count(), 4);
  EXPECT_TRUE(vemor->indexExists("sonuc", "Puan"));
}

// Topic rows stored as they are made, into a table that holds rows of an earlier run.
TEST_F(EvaluationParts, TopicRowsStoredAsMadeAddIntoTheFirstStoredRow) {
  ASSERT_TRUE(vemor->createTable(topicResultsLayout("MaddeT9")));
  add(*vemor, "MaddeT9", {{"E_DERNO", "a1"}, {"Sec_Kod", "K1"}, {"Sor", 2}, {"Dog", 1}, {"Yan", 1}});
  add(*vemor, "MaddeT9", {{"E_DERNO", "A1"}, {"Sec_Kod", "K1"}, {"Sor", 9}, {"Dog", 9}, {"Yan", 9}});
  add(*vemor, "MaddeT9", {{"E_DERNO", "A1"}, {"Sec_Kod", "K2"}, {"Sor", 1}});
  add(*vemor, "MaddeT9", {{"E_DERNO", "B2"}, {"Sec_Kod", "K1"}, {"Sor", 5}, {"Dog", 5}, {"Yan", 0}});
  {
    ResultsWrite w(*vemor);
    TopicResults topics(4);
    ASSERT_TRUE(topics.storeAsMade(w, "MaddeT9", {"K1", "K2", "", "K3"}, upperTr,
                                   BulkRows::LongTexts::Kept));
    topics.keep("A1");
    topics.keep("c3");
    topics.seed(1, "a1", 0, 2, 1, 1);
    topics.seed(2, "A1", 0, 9, 9, 9);  // not the first of its student and topic
    topics.seed(3, "A1", 1, 1, 0, 0);
    topics.seed(4, "B2", 0, 5, 5, 0);  // no sheet of his comes
    const struct {
      const char* student;
      QList<std::array<int, 3>> questions;  // topic, right, wrong
    } sheets[] = {
        {"a1", {{0, 1, 0}, {3, 0, 1}, {2, 0, 0}}},
        {"x9", {{0, 0, 0}}},  // not kept: his rows are only stored
        {"C3", {{3, 1, 0}}},
        {"A1", {{3, 1, 0}, {2, 0, 0}, {1, 0, 1}}},
    };
    for (const auto& sheet : sheets) {
      for (const auto& [topic, right, wrong] : sheet.questions) topics.count(topic, right, wrong);
      ASSERT_TRUE(topics.endSheet(sheet.student));
    }
    ASSERT_TRUE(w.commit());
  }
  QStringList stored;
  for (const Row& r : Table(*vemor, "MaddeT9").rows())
    stored << QStringLiteral("%1/%2 %3 %4 %5")
                  .arg(r.text("E_DERNO"), r.text("Sec_Kod"))
                  .arg(r.number("Sor"))
                  .arg(r.number("Dog"))
                  .arg(r.number("Yan"));
  // New rows in the order made across the students; a topic without a code is never found.
  EXPECT_EQ(stored, QStringList({"a1/K1 3 2 1", "A1/K1 9 9 9", "A1/K2 2 0 1", "B2/K1 5 5 0",
                                 "a1/K3 2 1 1", "a1/ 1 0 0", "x9/K1 1 0 0", "C3/K3 1 1 0",
                                 "A1/ 1 0 0"}));
}

// Held topic rows: one student per number as written, "012" and "12" two, over enough
// students that their table grows well past its first size.
TEST_F(EvaluationParts, TopicRowsHeldArePerNumberAsWritten) {
  QStringList numbers;
  for (int i = 0; i < 3000; ++i) numbers << QString::number(i * 7919);
  numbers << "012" << "12" << "0012" << "12" << "a1" << "A1" << "a1" << "99999999999999999"
          << "099999999999999999" << "99999999999999999" << "0" << "00";
  for (int i = 0; i < 3000; i += 3) numbers << QString::number(i * 7919);  // again: added into
  TopicResults topics(2);
  for (const QString& no : numbers) {
    topics.count(1, true, false);
    topics.count(0, false, true);
    topics.endSheet(no);
  }
  {
    ResultsWrite w(*vemor);
    // Wider numbers than the shipped table takes: the 17 and 18 digits either side of a key.
    TableLayout wide = topicResultsLayout("Madde9");
    wide.fields[0] = textField("E_DERNO", 20);
    ASSERT_TRUE(w.replaceRows(wide));
    ASSERT_TRUE(topics.write(w, "Madde9", {"K0", "K1"}, nullptr));
    ASSERT_TRUE(w.commit());
  }
  QStringList expected;
  QHash<QString, int> sheets;
  for (const QString& no : numbers)
    if (sheets[no]++ == 0) expected << no;
  QStringList stored;
  QList<Row> rows = Table(*vemor, "Madde9").rows();
  ASSERT_EQ(rows.size(), 2 * expected.size());
  for (int i = 0; i < rows.size(); i += 2) {
    const QString no = rows[i].text("E_DERNO");
    stored << no;
    const int n = sheets.value(no);
    EXPECT_EQ(rows[i].text("Sec_Kod"), "K1") << no.toStdString();
    EXPECT_EQ(rows[i].number("Dog"), n) << no.toStdString();
    EXPECT_EQ(rows[i + 1].number("Yan"), n) << no.toStdString();
  }
  EXPECT_EQ(stored, expected);
}

TEST_F(EvaluationParts, NoticesAfterTheCommit) {
  OtherBooklets none;
  none.notice(state, "A-E");
  EXPECT_TRUE(messages.shown.isEmpty());

  OtherBooklets others;
  for (int i = 1; i <= 12; ++i) others.add(QString::number(100 + i) + "  ");
  others.notice(state, "A-E");
  EXPECT_EQ(messages.last(),
            "Kitapçık türü A-E dışında olan 12 kağıt A kitapçığına göre değerlendirildi: "
            "101, 102, 103, 104, 105, 106, 107, 108, 109, 110");

  RepeatedNumbers repeated;
  for (const char* no : {"7", "007", "8", " 7", "A1", "a1", ""}) repeated.add(no);
  repeated.notice(state, "Son satır.");
  EXPECT_EQ(messages.last(),
            "Aynı öğrenci numarası birden fazla kağıtta var:\r7 (3 kağıt)\rA1 (2 kağıt)\rSon satır.");

  messages.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(confirmMissingLinks(state, {"YGS 5 numaralı sınav değerlendirilmemiş; netleri 0 sayılacak."}));
  EXPECT_EQ(messages.last(), "YGS 5 numaralı sınav değerlendirilmemiş; netleri 0 sayılacak.\r"
                             "Devam etmek için Tamam'ı vazgeçmek için İptal'i tıklatın.");
  noticeMissingLinkedRows(state, {{"YGS 5", 12}, {"LYS2 12", 0}, {"Veri tabanı", 4}});
  EXPECT_EQ(messages.last(), "Bağlı sınavlarda bulunamayan öğrenciler (netleri 0 sayıldı):\r"
                             "YGS 5: 12\rVeri tabanı: 4");
}

}  // namespace

// Numbers of digits are one number by value however many zeros lead them, also past what 18
// digits hold; a text that folds to "#" and such digits is that number as well.
TEST_F(EvaluationParts, RepeatedNumbersByValueAndByKey) {
  const QString longNo = "1234567890123456789012";
  const struct {
    QStringList numbers;
    QString notice;
  } cases[] = {
      {{"0", "000", " 00 "}, "0 (3 kağıt)"},
      {{longNo, "00" + longNo}, longNo + " (2 kağıt)"},
      {{"12", "#12", "#012"}, "12 (2 kağıt)"},
      {{"#012", "#012", "12"}, "012 (2 kağıt)"},
      {{"999999999999999999", "0999999999999999999", "1999999999999999999"},
       "999999999999999999 (2 kağıt)"},
  };
  for (const auto& c : cases) {
    RepeatedNumbers repeated;
    for (const QString& no : c.numbers) repeated.add(no);
    messages.clear();
    repeated.notice(state, {});
    EXPECT_EQ(messages.last(), "Aynı öğrenci numarası birden fazla kağıtta var:\r" + c.notice)
        << c.numbers.join('|').toStdString();
  }

  // Thousands of numbers without room made for them: every repeat is still found, in order.
  RepeatedNumbers many;
  for (int i = 0; i < 5000; ++i) many.add(QString::number(i * 7919));
  for (int i = 4999; i >= 0; i -= 250) many.add("0" + QString::number(i * 7919));
  messages.clear();
  many.notice(state, {});
  const QStringList lines = messages.last().split('\r');
  ASSERT_EQ(lines.size(), 21);
  EXPECT_EQ(lines[1], QString::number(4999 * 7919) + " (2 kağıt)");
  EXPECT_EQ(lines[20], QString::number(249 * 7919) + " (2 kağıt)");
}
