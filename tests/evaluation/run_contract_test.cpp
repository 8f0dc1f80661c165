// What every exam type's evaluation holds to, whatever its plan: a sound run stores its sheets
// with its results; a run that stops stores no results, and its sheet table holds the layout
// dialog's sheets once the dialog has handed them back (as when the dialog stored them itself),
// the old ones otherwise and after a commit that failed.

#include <gtest/gtest.h>

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "base/turkish.h"
#include "data/database.h"
#include "data/table.h"
#include "dbs_fixture.h"
#include "evaluation/evaluation_texts.h"
#include "evaluation/scoring.h"
#include "evaluation/tani_scoring.h"
#include "exams/exam_types.h"
#include "fen_fixture.h"
#include "lys_fixture.h"
#include "oss_fixture.h"
#include "tani_test_fixture.h"
#include "ygs_fixture.h"

namespace vemor::test {
namespace {

const QString kDiskFull = "Diskte yer kalmadı; veri tabanına yazılamadı.";
const QString kNotSaved =
    "Değerlendirme sonuçları kaydedilemedi.\r" + kDiskFull + "\rÖnceki sonuçlar değiştirilmedi.";
const QString kAgain =
    "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
    "İptal'i tıklatın.";

// What the contract needs to know of a type beside its fixture.
struct RunFacts {
  const char* name;
  ExamType type;
  QStringList stored;  // the results and topic tables
  QString sheetTable;
  QString failing;  // a table the run writes rows into, which a trigger can refuse
  QString done;     // the status line's last text after a sound run
  QString notSaved;  // the write failure's message, of a full disk
  QString refused;   // the status line's last text after the database refused the write
};

// A rank field of the results, the score field it ranks and the rank within the group that
// follows it (empty: none).
struct RankOf {
  QString rank, score, groupRank;
};

// What a type's stored ranks follow: the descending score as stored, rounded to Single, a row
// without one last; equal scores in sheet order, or by `tiesBy` descending and then the later
// sheet first. A group rank numbers a group's rows in the order of the overall rank; the
// group is the group field trimmed (kept whole with `tiesBy`) and compared without regard to
// case.
struct RankRules {
  QString group;
  QList<RankOf> ranks;
  QString tiesBy;
};

QList<RankOf> ranksWithGroups(const QList<std::pair<QString, QString>>& rankAndScore) {
  QList<RankOf> out;
  for (const auto& [rank, score] : rankAndScore) out.append({rank, score, u'g' + rank});
  return out;
}

// The status line of a sound run: emptied, then each phase in the order the type works in.
QStringList phasesEndingWith(const QString& done) {
  return {"", kTransferringSheets, kEvaluating, kRanking, done};
}

// One field of exam 12's key row.
void changeKey(Database& db, const QString& table, const QString& field, const QString& key) {
  Table t(db, table);
  auto row = t.seek("S_No", {"12"});
  ASSERT_TRUE(row);
  row->set(field, key);
  EXPECT_TRUE(t.update(*row));
}

// Each type: its fixture's sound exam; takeNewSheets() gives the run other sheets than the
// earlier one read and says their numbers as the sheet table holds them; spoilKey() puts a
// lower-case letter where the exam has a question and says what the run answers to it. A type
// with a layout dialog can close it as the user leaves it.

struct Ygs : YgsEvaluation {
  // Beside the fixture's sheets, one strong in the verbal tests alone and one in the numeric:
  // the scores rank them apart.
  void SetUp() override {
    YgsEvaluation::SetUp();
    const QString none(100, u' '), right(100, u'A');
    sheets += {{"DENİZ", "10", "106", "A", right, none}, {"EREN", "10", "107", "A", none, right}};
  }
  inline static const RunFacts facts{"Ygs", ExamType::Ygs, {"ygs12", "MaddeY12"}, "YGGecici",
                                     "MaddeY12", kEvaluationDone, kNotSaved,
                                     kLeftWithoutEvaluation};
  inline static const RankRules ranked{"Grno", ranksWithGroups({{"der1", "YGS1P"}, {"der2", "YGS2P"},
                                                                {"der3", "YGS3P"}, {"der4", "YGS4P"},
                                                                {"der5", "YGS5P"}, {"der6", "YGS6P"}})};
  QStringList takeNewSheets() {
    sheets = {sheets[1], sheets[0]};
    return {"102", "101"};
  }
  QString spoilKey() {
    changeKey(*db, "cevap2", "Mat1A", "AAa" + QString(47, u'A'));
    return keyFaultMessage("Kitapçık: A Ders: Matematik, Soru No: 3");
  }
  void closeDialog() { leaveLayoutDialog = true; }
};

struct FenSbs : FenEvaluation {
  inline static const RunFacts facts{"FenSbs", ExamType::Fen, {"fen12", "Madde12"}, "FNGECICI",
                                     "Madde12", kEvaluationCompleted, kNotSaved,
                                     kLeftWithoutEvaluation};
  inline static const RankRules ranked{
      "E_Grno", ranksWithGroups({{"der_fen", "E_FENPUAN"}, {"der_mat", "E_MATPUAN"}, {"der_tur", "E_TURPUAN"},
                                 {"der_sos", "E_SOSPUAN"}, {"der_ing", "E_INGPUAN"}, {"der_top", "E_TOPPUAN"}}) +
                    QList<RankOf>{{"E_Top_Der", "E_TOPPUANT", "E_Top_Gr_Der"}}};
  QStringList takeNewSheets() {
    sheets = {sheets[1], sheets[0]};
    return {"102", "101"};
  }
  QString spoilKey() {
    setKeys({{"FenCevA", "AAa" + QString(27, u'A')}});
    return keyFaultMessage("Kitapçık: A Ders: Fen, Soru No: 3");
  }
  void closeDialog() { leaveDialog = true; }
};

struct Dbs : DbsEvaluation {
  inline static const RunFacts facts{"Dbs", ExamType::Dbs, {"oss12", "Madde12"}, "OSGECICI",
                                     "Madde12", kEvaluationDone, kNotSaved,
                                     kLeftWithoutEvaluation};
  inline static const RankRules ranked{"E_Grno", ranksWithGroups({{"der_sos", "E_SOSPUAN"}})};
  QStringList takeNewSheets() {
    sheets = {kDbsSheets[1], kDbsSheets[0]};
    return {"102", "101"};
  }
  QString spoilKey() {
    setKeys({"ABa DF", "BBBBBB", "", "", "", "EEEEE"});
    return keyFaultMessage("Kitapçık: A Soru No: 3");
  }
  void closeDialog() { importSucceeds = false; }
};

struct Oss : OssEvaluation {
  // Beside the fixture's sheets, one right in the first block alone and one in the second: the
  // scores rank them apart.
  void SetUp() override {
    OssEvaluation::SetUp();
    const QByteArray head = ossLine({"DENİZ", "10", "105", "A", " "}).left(39);
    const QByteArray none(60, ' '), right(60, 'A');
    lines << head + right + none + none + none << head + none + right + none + none;
  }
  inline static const RunFacts facts{"Oss", ExamType::Oss, {"oss12"}, "OSGECICI", "oss12",
                                     kEvaluationDone, kNotSaved, ""};
  inline static const RankRules ranked{
      "Grno", ranksWithGroups({{"der_say1", "SAY1PUAN"}, {"der_soz1", "SOZ1PUAN"}, {"der_ea1", "EA1PUAN"},
                               {"der_say2", "SAY2PUAN"}, {"der_soz2", "SOZ2PUAN"}, {"der_ea2", "EA2PUAN"}})};
  QStringList takeNewSheets() {
    lines = {lines[2], lines[0]};
    return {"102", "00101"};
  }
  QString spoilKey() {
    changeKey(*db, "Cevap", "Tur1A", "AAk" + QString(27, u'A'));
    return keyFaultMessage("Kitapçık: A Ders: Türkçe-1, Soru No: 3");
  }
};

struct Lys1 : LysEvaluation {
  inline static const RunFacts facts{"Lys1", ExamType::Lys1, {"lys112"}, "L1Gecici", "lys112",
                                     kEvaluationDone, kNotSaved, kLeftWithoutEvaluation};
  inline static const RankRules ranked{
      "Grno", ranksWithGroups({{"derMF1", "LYSMF1"}, {"derMF2", "LYSMF2"}, {"derMF3", "LYSMF3"},
                               {"derMF4", "LYSMF4"}, {"derTM1", "LYSTM1"}, {"derTM2", "LYSTM2"},
                               {"derTM3", "LYSTM3"}})};
  QStringList takeNewSheets() {
    lines = {lines[1], lines[0]};
    return {"124", "00123"};
  }
  QString spoilKey() {
    setKeys({{"MATA", "AAz" + rep("A", 47)}});
    return keyFaultMessage("Kitapçık: A Ders: Matematik, Soru No: 3");
  }
};

struct Tani : ::testing::Test, TaniFixture {
  Tani() : TaniFixture(6) {}
  void SetUp() override { setExam(); }
  inline static const RunFacts facts{
      "Tani6", ExamType::Tani, {"vem12", "MaddeT12"}, "TGecici", "MaddeT12", kEvaluationCompleted,
      "Değerlendirme sonuçları kaydedilemedi; önceki sonuçlar olduğu gibi duruyor.\r" + kDiskFull,
      ""};
  inline static const RankRules ranked{
      "E_Grno",
      ranksWithGroups({{"der_fen", "E_FENPUAN"}, {"der_sos", "E_SOSPUAN"}, {"der_mat", "E_MATPUAN"},
                       {"der_tur", "E_TURPUAN"}, {"der_5", "E_5PUAN"}, {"der_6", "E_6PUAN"}}) +
          QList<RankOf>{{"der_top", "E_TOPPUAN", ""}},
      "E_DERNO"};
  void evaluate() {
    const QList<MsgAnswer> answers = messages.answers;
    TaniFixture::evaluate(lines, {}, answers);
  }
  QStringList takeNewSheets() {
    lines = {lines[4], lines[0]};
    return {"103", "101"};
  }
  QString spoilKey() {
    setKeys('A', {"ABCDxBCDAB", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"});
    return taniKeyFaultMessage("Kitapçık: A Ders: Türkçe, Soru No: 5");
  }
  QList<QByteArray> lines = sixLessonSheets();
};

struct TypeNames {
  template <class T>
  static std::string GetName(int) {
    return T::facts.name;
  }
};

// An earlier evaluation stands, its results and sheets stored; the run reads other sheets.
template <class Exam>
class EvaluationContract : public Exam {
 protected:
  enum class Sheets { Old, New };
  static constexpr bool kDialog = requires(Exam& e) { e.closeDialog(); };
  // The sheet table after a stop at the keys or the write: a dialog's sheets are stored alone,
  // sheets the type cut itself only with its results.
  static constexpr Sheets kStoppedLate = kDialog ? Sheets::New : Sheets::Old;

  void SetUp() override {
    Exam::SetUp();
    if (this->HasFatalFailure()) return;
    this->state.mainWindow = &window;
    run();
    ASSERT_EQ(lastStatus(), facts().done) << this->messages.last().toStdString();
    for (const QString& t : facts().stored) before.insert(t, dump(t));
    oldSheets = dump(facts().sheetTable);
    newNumbers = this->takeNewSheets();
    ASSERT_NE(sheetNumbers(), newNumbers);
  }

  static const RunFacts& facts() { return Exam::facts; }

  void run() {
    window.enabled = false;
    window.status.clear();
    this->messages.clear();
    this->evaluate();
  }

  Database& db() { return *examDatabase(this->state, facts().type); }
  QStringList dump(const QString& table) { return dumpTable(db(), table); }
  QStringList sheetNumbers() {
    QStringList out;
    for (const Row& r : Table(db(), facts().sheetTable).rows()) out << r.text("E_DERNO").trimmed();
    return out;
  }
  QString lastStatus() const { return window.status.value(window.status.size() - 1); }

  void expectStopped(const QString& message, Sheets sheets) {
    EXPECT_EQ(this->messages.last().toStdString(), message.toStdString());
    EXPECT_TRUE(window.enabled);
    EXPECT_NE(lastStatus(), facts().done);
    for (const QString& t : facts().stored) EXPECT_EQ(dump(t), before[t]) << t.toStdString();
    if (sheets == Sheets::Old)
      EXPECT_EQ(dump(facts().sheetTable), oldSheets);
    else
      EXPECT_EQ(sheetNumbers(), newNumbers);
  }

  RecordingMainWindow window;
  QMap<QString, QStringList> before;
  QStringList oldSheets, newNumbers;
};

using ExamTypes = ::testing::Types<Ygs, FenSbs, Dbs, Oss, Lys1, Tani>;
TYPED_TEST_SUITE(EvaluationContract, ExamTypes, TypeNames);

TYPED_TEST(EvaluationContract, ASoundRunStoresTheNewSheetsWithItsResults) {
  this->run();
  EXPECT_EQ(this->lastStatus(), this->facts().done) << this->messages.last().toStdString();
  EXPECT_TRUE(this->window.enabled);
  EXPECT_EQ(this->sheetNumbers(), this->newNumbers);
  for (const QString& t : this->facts().stored)
    EXPECT_NE(this->dump(t), this->before[t]) << t.toStdString();
}

// The ranks worked out again from the stored rows, by the score each rank field names.
TYPED_TEST(EvaluationContract, EachStoredRankFollowsTheStoredScoreItsColumnNames) {
  const RankRules& rules = TypeParam::ranked;
  const bool tiesInSheetOrder = rules.tiesBy.isEmpty();
  for (const RankOf& of : rules.ranks) {
    SCOPED_TRACE(of.rank.toStdString());
    struct Stored {
      std::optional<float> score;
      std::optional<QString> tie;
      QString group;
      double rank, groupRank;  // -1: empty
    };
    const auto stored = [](const QVariant& v) { return v.isNull() ? -1.0 : v.toDouble(); };
    QList<Stored> rows;  // in sheet order, as the rows went in
    auto q = this->db().exec(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 ORDER BY rowid")
                                 .arg(of.score, of.rank, of.groupRank.isEmpty() ? "NULL" : of.groupRank,
                                      rules.group, tiesInSheetOrder ? "NULL" : rules.tiesBy,
                                      this->facts().stored[0]));
    ASSERT_TRUE(q) << this->db().lastError().toStdString();
    while (q->next()) {
      Stored r;
      if (!q->value(0).isNull()) r.score = static_cast<float>(q->value(0).toDouble());
      r.rank = stored(q->value(1));
      r.groupRank = stored(q->value(2));
      r.group = upperTr(tiesInSheetOrder ? q->value(3).toString().trimmed() : q->value(3).toString());
      if (!q->value(4).isNull()) r.tie = upperTr(q->value(4).toString());
      rows.append(r);
    }
    ASSERT_GE(rows.size(), 2);
    std::vector<int> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const Stored &x = rows[a], &y = rows[b];
      if (x.score.has_value() != y.score.has_value()) return x.score.has_value();
      if (x.score && *x.score != *y.score) return *x.score > *y.score;
      if (tiesInSheetOrder) return false;
      if (x.tie != y.tie) return y.tie < x.tie;  // no number last
      return a > b;
    });
    QMap<QString, int> inGroup;
    for (int position = 0; position < int(order.size()); ++position) {
      const Stored& r = rows[order[size_t(position)]];
      const int sheet = order[size_t(position)] + 1;
      EXPECT_EQ(r.rank, position + 1) << "sheet " << sheet;
      if (!of.groupRank.isEmpty()) {
        EXPECT_EQ(r.groupRank, ++inGroup[r.group]) << of.groupRank.toStdString() << ", sheet " << sheet;
      }
    }
  }
}

TYPED_TEST(EvaluationContract, TheStatusLineShowsThePhasesInTheirOrder) {
  this->run();
  EXPECT_EQ(this->window.status, phasesEndingWith(this->facts().done));
}

// Another program holds the database's write lock: the run is refused as its other stops are,
// in one box worded as the type words a failed write, with no phase it did not reach left in
// the status line.
TYPED_TEST(EvaluationContract, ALockedDatabaseStopsAsTheOtherStopsDo) {
  auto other = Database::open(this->db().filePath());
  ASSERT_TRUE(other && other->exec("BEGIN IMMEDIATE"));
  this->run();
  ASSERT_TRUE(other->exec("ROLLBACK"));
  const QString locked = "Veri tabanı başka bir program tarafından kullanılıyor (kilitli).";
  QStringList said = this->messages.shown;
  said.removeAll(kAgain);
  EXPECT_EQ(said.join("\n--\n").toStdString(),
            QString(this->facts().notSaved).replace(kDiskFull, locked).toStdString());
  EXPECT_FALSE(this->window.status.contains(kRanking));
  EXPECT_EQ(this->lastStatus(), this->facts().refused);
  EXPECT_TRUE(this->window.enabled);
  for (const QString& t : this->facts().stored) EXPECT_EQ(this->dump(t), this->before[t]) << t.toStdString();
}

TYPED_TEST(EvaluationContract, AFailingWriteStoresNoResults) {
  ASSERT_TRUE(this->db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                                  .arg(this->facts().failing)));
  this->run();
  this->expectStopped(this->facts().notSaved, this->kStoppedLate);
  EXPECT_EQ(this->lastStatus().toStdString(), this->facts().refused.toStdString());
}

// Every row goes in, and the commit finds a row without its parent.
TYPED_TEST(EvaluationContract, ACommitThatFailsKeepsTheOldSheets) {
  Database& db = this->db();
  ASSERT_TRUE(db.exec("PRAGMA foreign_keys = ON"));
  ASSERT_TRUE(db.exec("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
  ASSERT_TRUE(db.exec("CREATE TABLE child (p INTEGER REFERENCES parent (id) "
                      "DEFERRABLE INITIALLY DEFERRED)"));
  ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER orphan AFTER INSERT ON %1 "
                                     "BEGIN INSERT INTO child VALUES (1); END")
                          .arg(this->facts().failing)));
  this->run();
  // The reason in the database's own words; the type's wording around it.
  const QString reason = this->messages.last().split(u'\r').filter("FOREIGN KEY constraint failed").value(0);
  ASSERT_FALSE(reason.isEmpty()) << this->messages.last().toStdString();
  this->expectStopped(QString(this->facts().notSaved).replace(kDiskFull, reason),
                      TestFixture::Sheets::Old);
  EXPECT_EQ(this->lastStatus().toStdString(), this->facts().refused.toStdString());
}

TYPED_TEST(EvaluationContract, AKeyFaultStopsBeforeAnythingIsWritten) {
  const QString message = this->spoilKey();
  this->run();
  this->expectStopped(message, this->kStoppedLate);
}

// A database without the sheet table: the run is refused before it asks anything, and no
// table is made, emptied or filled.
TYPED_TEST(EvaluationContract, AMissingSheetTableIsRefusedAndNothingChanges) {
  Database& db = this->db();
  const QString sheets = this->facts().sheetTable;
  ASSERT_TRUE(db.dropTable(sheets));
  QMap<QString, QStringList> before;
  for (const QString& t : db.tableNames()) before.insert(t, this->dump(t));
  this->run();
  EXPECT_EQ(this->messages.shown.value(0).toStdString(),
            ("Okunan kağıtların tablosu (" + sheets + ") veri tabanında bulunamadı.\rSınav değerlendirilmedi.")
                .toStdString());
  EXPECT_EQ(this->messages.shown.size(), 1);
  EXPECT_TRUE(this->window.enabled);
  EXPECT_NE(this->lastStatus(), this->facts().done);
  EXPECT_EQ(db.tableNames(), before.keys());
  for (const QString& t : before.keys()) EXPECT_EQ(this->dump(t), before[t]) << t.toStdString();
}

TYPED_TEST(EvaluationContract, RefusalsLeaveEveryTableAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString message;
    std::function<void()> also = {};
  };
  QList<Case> cases = {
      {"Enter on the re-evaluation question", [this] { this->messages.replies.clear(); }, kAgain},
      {"re-evaluation refused", [this] { this->messages.answers = {MsgAnswer::Cancel}; }, kAgain}};
  if constexpr (TestFixture::kDialog)
    cases.append({"layout dialog left",
                  [this] {
                    this->messages.replies = {kEvaluateAgain};
                    this->closeDialog();
                  },
                  kAgain,
                  // The next "Dosya Aç" does not offer the file left in the dialog.
                  [this] { EXPECT_EQ(this->state.dataFilePath, QString()); }});
  // Last: the others need the constants.
  cases.append({"no constants",
                [this] { Table(this->db(), examTypeInfo(this->facts().type).constantsTable).removeAll(); },
                "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirin."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    this->run();
    this->expectStopped(c.message, TestFixture::Sheets::Old);
    if (c.also) c.also();
  }
}

}  // namespace
}  // namespace vemor::test
