#include "evaluation/dbs_evaluation.h"

#include "data/statement.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <array>
#include <numeric>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/scoring.h"
#include "ui/clsDialog.h"

namespace vemor {
namespace {

constexpr int kMaxQuestions = 120;
constexpr int kBooklets = 6;
const char* const kKeyFields[kBooklets] = {"sozel_a", "sozel_b", "sozel_c",
                                           "sozel_d", "sozel_e", "sozel_a1"};
const char* const kTopicFields[kBooklets] = {"TurA", "TurB", "TurC", "TurD", "TurE", "MatA"};
const QString kNoTopic = QStringLiteral("T");

void setStatus(AppState& state, const QString& text) {
  if (state.mainWindow) state.mainWindow->setStatusText(text);
}

MsgAnswer say(AppState& state, const QString& text, MsgButtons buttons = MsgButtons::Ok) {
  return state.messages ? state.messages->show(text, buttons) : MsgAnswer::Ok;
}

void yieldToEventLoop() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Student, group and question numbers are compared trimmed, and by value when all digits.
QString comparableNo(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return t;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return t;
  qsizetype zeros = 0;
  while (zeros + 1 < t.size() && t.at(zeros) == u'0') ++zeros;
  return t.mid(zeros);
}

// 0 for A ... 5 for F; any other letter (after upper-casing) is scored as booklet A.
int bookletIndex(const QString& booklet) {
  const QString b = booklet.trimmed();
  if (b.size() != 1) return 0;
  const char16_t c = b.at(0).toUpper().unicode();
  return c >= u'A' && c <= u'F' ? c - u'A' : 0;
}

struct Constants {
  int questionCount = 0;
  double coefficient = 0;
  int divisor = 0;
  bool usePoints = false;
};

bool readConstants(AppState& state, Database& db, const QString& examNo,
                   const DbsEvaluationHooks& hooks, Constants* out) {
  const QString tail = kLineBreak + QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");
  auto refuse = [&](const QString& text) {
    say(state, text + tail);
    if (hooks.openConstantsForm) hooks.openConstantsForm(state);
    return false;
  };
  Table sabit(db, QStringLiteral("sabit"));
  if (sabit.count() == 0) return refuse(QStringLiteral("Bu sınava ait sabit değerler girilmemiş"));
  const auto row = sabit.seek(QStringLiteral("S_NO"), {examNo});
  if (!row) return refuse(QStringLiteral("Bu sınava ait sabit değerler girilmemiş."));

  const bool usePoints = !row->isEmpty("B") && row->number("B") == 1;
  QStringList missing;
  if (row->isEmpty("dy")) missing << QStringLiteral("\"Kaç Yanlış 1 Doğruyu Götürsün?\"");
  if (row->isEmpty("SosSS")) missing << QStringLiteral("\"Soru Sayısı\"");
  if (!usePoints && row->isEmpty("SOZ_SAP")) missing << QStringLiteral("\"Katsayı\"");
  if (!missing.isEmpty())
    return refuse(QStringLiteral("Bu sınavın sabit değerleri eksik: ") +
                  missing.join(QStringLiteral(", ")));

  out->divisor = wrongPerRightDivisor(row->number("dy"));
  out->coefficient = row->number("SOZ_SAP");
  out->questionCount =
      std::clamp(static_cast<int>(roundHalfEven(row->number("SosSS"))), 0, kMaxQuestions);
  out->usePoints = usePoints;
  state.wrongPerRightDivisor = out->divisor;
  state.dbsLessonNames = row->text("Ders1");
  state.dbsUsesScoreTable = usePoints;
  return true;
}

struct Sheet {
  QString name, group, number, booklet, answers;
};

QString columnText(sqlite3_stmt* st, int i) {
  const void* p = sqlite3_column_text16(st, i);
  if (!p) return {};
  return QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(st, i) / 2);
}

QString sqliteError(sqlite3* h) {
  return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(h)));
}

// The sheets in the order they were added.
bool readSheets(Database& db, QVector<Sheet>* sheets, QString* error) {
  sqlite3* h = db.handle();
  sqlite3_stmt* st = nullptr;
  const char* sql = "SELECT E_ADI, E_GRNO, E_DERNO, E_KT, E_CEVSOS FROM OSGECICI ORDER BY rowid";
  if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
    *error = sqliteError(h);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    sheets->append({columnText(st, 0), columnText(st, 1), columnText(st, 2), columnText(st, 3),
                    columnText(st, 4)});
  if (rc != SQLITE_DONE) *error = sqliteError(h);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

using Points = std::array<std::array<float, kMaxQuestions>, kBooklets>;

// Per booklet, the points of question q: the row whose booklet field carries q.
void loadPoints(Database& db, const QString& examNo, Points* points) {
  for (auto& b : *points) b.fill(0);
  Table t(db, QStringLiteral("PuanTablo"));
  if (!t.isOpen()) return;
  const QList<Row> rows = t.seekAll(QStringLiteral("s_no"), {examNo});
  for (int b = 0; b < kBooklets; ++b) {
    std::array<bool, kMaxQuestions> seen{};
    const QString letter(QChar(u'A' + b));
    for (const Row& r : rows) {
      bool ok = false;
      const int q = comparableNo(r.text(letter)).toInt(&ok);
      if (!ok || q < 1 || q > kMaxQuestions || seen[q - 1]) continue;
      seen[q - 1] = true;
      // Points are typed by hand: a decimal comma counts like a point.
      QString p = r.text(QStringLiteral("Puan"));
      p.replace(u',', u'.');
      (*points)[b][q - 1] = static_cast<float>(numericValue(p));
    }
  }
}

// The topic code of every question of every booklet, as ids into `codes` (0 = "T").
struct TopicMap {
  QStringList codes{kNoTopic};
  std::array<std::array<int, kMaxQuestions>, kBooklets> of{};
};

void loadTopicMap(Database& db, const QString& examNo, TopicMap* map) {
  const auto name = perExamTable(QStringLiteral("KonuD"), examNo);
  if (!name) return;
  Table t(db, *name);
  if (!t.isOpen()) return;
  QHash<QString, int> ids{{kNoTopic, 0}};
  std::array<bool, kMaxQuestions> seen{};
  for (const Row& r : t.rows(QStringLiteral("s_no"))) {
    if (r.text("s_No").trimmed() != examNo) continue;
    bool ok = false;
    const int q = comparableNo(r.text("SoruNo")).toInt(&ok);
    if (!ok || q < 1 || q > kMaxQuestions || seen[q - 1]) continue;
    seen[q - 1] = true;
    for (int b = 0; b < kBooklets; ++b) {
      const QString code = r.text(QString::fromLatin1(kTopicFields[b])).trimmed();
      if (code.isEmpty()) continue;
      auto it = ids.constFind(code);
      if (it == ids.constEnd()) {
        it = ids.insert(code, map->codes.size());
        map->codes << code;
      }
      map->of[b][q - 1] = *it;
    }
  }
}

// Register names by (group, number); the first row in the register's order wins.
QHash<QString, QString> loadRegister(Database& db) {
  QHash<QString, QString> names;
  for (const Row& r : Table(db, QStringLiteral("Ogrenci")).rows(QStringLiteral("E_Grno"))) {
    const QString name = r.text("E_Adi");
    if (name.isEmpty()) continue;
    const QString key = comparableNo(r.text("E_Grno")) + u'\n' + comparableNo(r.text("E_DERNO"));
    if (!names.contains(key)) names.insert(key, name);
  }
  return names;
}

struct Result {
  QString name;
  QString answers;
  int booklet = 0;
  float correct = 0, wrong = 0, blank = 0, netScore = 0, score = 0;
  int rank = 0, groupRank = 0;
};

struct TopicCount {
  int topic;
  int asked, right, wrong;
};

struct StudentTopics {
  QString number;
  QVector<TopicCount> topics;
};

// Key letters the per-question rule would stop at; checked before the first sheet.
bool checkKeys(AppState& state, const std::array<QString, kBooklets>& keys, int count) {
  for (int b = 0; b < kBooklets; ++b)
    for (int q = 0; q < count && q < keys[b].size(); ++q) {
      const QChar k = keys[b].at(q);
      if (k == u'X' || k == u' ' || checkAnswer(k, QChar(u'A')) != 0) continue;
      say(state, keyFaultMessage(QStringLiteral("Kitapçık: ") + QChar(u'A' + b) +
                                 QStringLiteral(" Soru No: ") + QString::number(q + 1)));
      return false;
    }
  return true;
}

// Overall ranks by descending score (ties in sheet order); within each group (trimmed group
// text) the members count in the order of their overall rank.
void rank(const QVector<Sheet>& sheets, QVector<Result>& results) {
  const int n = results.size();
  QVector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return results[a].score > results[b].score; });
  QHash<QString, int> nextInGroup;
  for (int i = 0; i < n; ++i) {
    Result& r = results[order[i]];
    r.rank = i + 1;
    r.groupRank = ++nextInGroup[sheets[order[i]].group.trimmed()];
  }
}

void bindText(sqlite3_stmt* st, int i, const QString& s, int size) {
  // The table refuses a zero-length text and a text longer than its field: it stays empty.
  if (s.isEmpty() || s.size() > size) sqlite3_bind_null(st, i);
  else sqlite3_bind_text16(st, i, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_STATIC);
}

struct Scored {
  QVector<Result> results;
  QVector<StudentTopics> topics;
  QStringList duplicates;  // "number (n kağıt)"
};

bool writeResults(AppState& state, Database& db, const QString& examNo, const QVector<Sheet>& sheets,
                  const std::array<QString, kBooklets>& keys, const TopicMap& map,
                  const Scored& scored, QString* error) {
  const QString oss = *perExamTable(QStringLiteral("oss"), examNo);
  const QString madde = *perExamTable(QStringLiteral("Madde"), examNo);
  sqlite3* h = db.handle();

  // A fresh table fills faster with its indexes built afterwards.
  QList<Index> maddeIndexes;
  if (db.tableExists(madde)) {
    if (!db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(madde)), {}, error)) return false;
  } else {
    TableLayout l = topicResultsLayout(madde);
    maddeIndexes = l.indexes;
    l.indexes.clear();
    if (!db.createTable(l, error)) return false;
  }
  if (!db.dropTable(oss, error)) return false;
  TableLayout ossLayout = dbsResultsLayout(oss);
  const QList<Index> ossIndexes = ossLayout.indexes;
  ossLayout.indexes.clear();
  if (!db.createTable(ossLayout, error)) return false;

  auto failed = [&](const Statement& s) {
    *error = databaseErrorText(s.error());
    return false;
  };

  Statement insOss(h, QStringLiteral("INSERT INTO %1 (s_no, E_Adi, E_Grno, E_DERNO, E_KT, E_SD, "
                                     "E_SY, E_CEVSOS, E_CEVFEN, tt, E_SN, E_SOSPUAN, der_sos, "
                                     "gder_sos) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                          .arg(quoteIdent(oss)));
  if (!insOss.ok()) return failed(insOss);
  sqlite3_stmt* st = insOss.get();
  for (int i = 0; i < sheets.size(); ++i) {
    const Sheet& s = sheets[i];
    const Result& r = scored.results[i];
    bindText(st, 1, examNo, 4);
    bindText(st, 2, r.name, 26);
    bindText(st, 3, s.group, 3);
    bindText(st, 4, s.number, 16);
    bindText(st, 5, s.booklet, 1);
    sqlite3_bind_double(st, 6, r.correct);
    sqlite3_bind_double(st, 7, r.wrong);
    bindText(st, 8, r.answers, 120);
    bindText(st, 9, keys[r.booklet], 120);
    sqlite3_bind_double(st, 10, r.blank);
    sqlite3_bind_double(st, 11, r.netScore);
    sqlite3_bind_double(st, 12, r.score);
    sqlite3_bind_double(st, 13, r.rank);
    sqlite3_bind_double(st, 14, r.groupRank);
    if (!insOss.run()) return failed(insOss);
    ++state.progress.done;
    if ((i & 255) == 0) {
      state.progress.step();
      yieldToEventLoop();
    }
  }
  for (const Index& ix : ossIndexes)
    if (!db.createIndex(oss, ix, error)) return false;

  Statement insMadde(
      h, QStringLiteral("INSERT INTO %1 (E_DERNO, Sec_Kod, Sor, Dog, Yan) VALUES (?,?,?,?,?)")
             .arg(quoteIdent(madde)));
  if (!insMadde.ok()) return failed(insMadde);
  st = insMadde.get();
  for (const StudentTopics& s : scored.topics)
    for (const TopicCount& t : s.topics) {
      bindText(st, 1, s.number, 16);
      bindText(st, 2, map.codes[t.topic], 3);
      sqlite3_bind_double(st, 3, t.asked);
      sqlite3_bind_double(st, 4, t.right);
      sqlite3_bind_double(st, 5, t.wrong);
      if (!insMadde.run()) return failed(insMadde);
    }
  for (const Index& ix : maddeIndexes)
    if (!db.createIndex(madde, ix, error)) return false;
  return true;
}

void score(AppState& state, const Constants& c, const QVector<Sheet>& sheets,
           const std::array<QString, kBooklets>& keys, const Points& points, const TopicMap& map,
           const QHash<QString, QString>* names, Scored* out) {
  const int n = sheets.size();
  out->results.resize(n);
  QHash<QString, int> studentOf;
  QHash<QString, int> sheetsPerNo;
  QStringList noOrder;
  const int topicCount = map.codes.size();
  QVector<TopicCount> local(topicCount);
  QVector<int> touched;
  touched.reserve(topicCount);

  state.progress.total = n;
  state.progress.done = 0;
  state.progress.reset(ExamType::Dbs);
  for (int i = 0; i < n; ++i) {
    if ((i & 255) == 0) yieldToEventLoop();
    ++state.progress.done;
    state.progress.step();

    const Sheet& s = sheets[i];
    Result& r = out->results[i];
    r.booklet = bookletIndex(s.booklet);
    const QString& key = keys[r.booklet];
    const auto& pts = points[r.booklet];
    const auto& topicOf = map.of[r.booklet];
    int right = 0, wrong = 0, blank = 0;
    float sum = 0;
    QString text(c.questionCount, u' ');
    QChar* out16 = text.data();
    touched.clear();
    for (int q = 0; q < c.questionCount; ++q) {
      const QChar a = q < s.answers.size() ? s.answers.at(q) : QChar(u' ');
      int outcome = 0;  // 1 right, 2 wrong
      switch (scoreQuestion(key, s.answers, q)) {
        case QuestionResult::Correct:
          ++right;
          sum += pts[q];
          out16[q] = a;
          outcome = 1;
          break;
        case QuestionResult::Wrong:
          ++wrong;
          out16[q] = a.toLower();
          outcome = 2;
          break;
        case QuestionResult::Cancelled:
          if (a != u' ') ++blank;
          out16[q] = a.toLower();
          break;
        case QuestionResult::Blank:
        case QuestionResult::BadKey:  // ruled out by the key check
          ++blank;
          break;
      }
      TopicCount& t = local[topicOf[q]];
      if (t.asked == 0) {
        t.topic = topicOf[q];
        touched.append(topicOf[q]);
      }
      ++t.asked;
      t.right += outcome == 1;
      t.wrong += outcome == 2;
    }
    r.correct = static_cast<float>(right);
    r.wrong = static_cast<float>(wrong);
    r.blank = static_cast<float>(blank);
    const double netScore = net(right, wrong, c.divisor);
    r.netScore = static_cast<float>(netScore);
    r.score = static_cast<float>(c.usePoints ? sum : netScore * c.coefficient);
    r.answers = text;
    r.name = s.name;
    if (names) {
      const auto it =
          names->constFind(comparableNo(s.group) + u'\n' + comparableNo(s.number));
      if (it != names->constEnd()) r.name = *it;
    }

    // Sheets with the same number add into the same topic rows.
    auto st = studentOf.constFind(s.number);
    if (st == studentOf.constEnd()) {
      st = studentOf.insert(s.number, out->topics.size());
      out->topics.append({s.number, {}});
    }
    QVector<TopicCount>& rows = out->topics[*st].topics;
    for (int id : touched) {
      TopicCount& t = local[id];
      auto found = std::find_if(rows.begin(), rows.end(),
                                [&](const TopicCount& x) { return x.topic == id; });
      if (found == rows.end()) rows.append(t);
      else {
        found->asked += t.asked;
        found->right += t.right;
        found->wrong += t.wrong;
      }
      t = TopicCount{};
    }

    const QString no = comparableNo(s.number);
    if (!no.isEmpty() && ++sheetsPerNo[no] == 2) noOrder << no;
  }
  for (const QString& no : noOrder)
    out->duplicates << QStringLiteral("%1 (%2 kağıt)").arg(no).arg(sheetsPerNo.value(no));
}

void reportDuplicates(AppState& state, const QStringList& duplicates) {
  if (duplicates.isEmpty()) return;
  constexpr int kShown = 20;
  QStringList lines = duplicates.mid(0, kShown);
  if (duplicates.size() > kShown)
    lines << QStringLiteral("... ve %1 numara daha").arg(duplicates.size() - kShown);
  say(state, QStringLiteral("Aynı öğrenci numarası birden fazla kağıtta var:") + kLineBreak +
                 lines.join(kLineBreak) + kLineBreak +
                 QStringLiteral("Bu kağıtların konu sonuçları birlikte toplandı."));
}

// Everything up to the common end; the caller ends.
void evaluate(AppState& state, const DbsEvaluationHooks& hooks) {
  setStatus(state, {});
  if (!state.dbsDb) return;
  Database& db = *state.dbsDb;
  const QString examNo = state.examNo(ExamType::Dbs);

  Constants c;
  if (!readConstants(state, db, examNo, hooks, &c)) return;
  const auto ossName = perExamTable(QStringLiteral("oss"), examNo);
  if (!ossName) {
    say(state, kExamNoMessage);
    return;
  }

  clsDialog localDialog(state);
  clsDialog& dialog = hooks.fileDialog ? *hooks.fileDialog : localDialog;
  state.dataFilePath = dialog.ShowOpen(QStringLiteral("Dosya Aç"), {}, {}, 2048);
  if (state.dataFilePath.isEmpty()) return;
  if (!QFileInfo(state.dataFilePath).isFile()) {
    say(state, state.dataFilePath + QStringLiteral(" isimli dosya bulunamadı"));
    return;
  }

  if (db.tableExists(*ossName) &&
      say(state,
          QStringLiteral("Bu sınav daha önceden değerlendirilmiş.") + kLineBreak +
              QStringLiteral(
                  "Tekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın."),
          MsgButtons::OkCancel) != MsgAnswer::Ok)
    return;

  setStatus(state, QStringLiteral("Okunan kağıtlar transfer ediliyor..."));
  if (!hooks.importSheets) {
    say(state, kNotBuiltYet);
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }
  if (!hooks.importSheets(state) || state.dataFilePath.isEmpty()) {
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }
  setStatus(state, QStringLiteral("Değerlendiriliyor...."));

  QVector<Sheet> sheets;
  QString error;
  if (!readSheets(db, &sheets, &error)) {
    say(state, QStringLiteral("Okunan kağıtlar alınamadı:") + kLineBreak + databaseErrorText(error));
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }
  if (sheets.isEmpty()) {
    say(state, QStringLiteral("Veri dosyasından hiç kağıt okunamadı.") + kLineBreak +
                   QStringLiteral("Veri dosyasını ve okuma düzenini kontrol edin. Tekrar değerlendirin."));
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }

  const auto keyRow = Table(db, QStringLiteral("Cevap")).seek(QStringLiteral("S_No"), {examNo});
  if (!keyRow) {
    say(state, QStringLiteral("Cevap anahtarlarını kontrol edin. Tekrar değerlendirin."));
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }
  std::array<QString, kBooklets> keys;
  for (int b = 0; b < kBooklets; ++b) {
    keys[b] = keyRow->text(QString::fromLatin1(kKeyFields[b]));
    if (keys[b].isEmpty()) keys[b] = QString(kMaxQuestions, u' ');
  }
  if (!checkKeys(state, keys, c.questionCount)) {
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }

  Points points{};
  if (c.usePoints) loadPoints(db, examNo, &points);
  TopicMap map;
  loadTopicMap(db, examNo, &map);
  QHash<QString, QString> names;
  if (state.settings.namesFromStudentTable) names = loadRegister(db);

  Scored scored;
  score(state, c, sheets, keys, points, map,
        state.settings.namesFromStudentTable ? &names : nullptr, &scored);

  state.progress.hide();
  state.progress.total = 2.0 * sheets.size();
  state.progress.done = 0;
  state.progress.reset(ExamType::Dbs);
  setStatus(state, QStringLiteral("Sıralama yapılıyor..."));
  rank(sheets, scored.results);
  state.progress.done = sheets.size();
  state.progress.step();

  // The old results, topic rows and ranks go only with the commit of the new ones.
  Transaction tx(db);
  if (!tx.ok() || !writeResults(state, db, examNo, sheets, keys, map, scored, &error) ||
      !tx.commit()) {
    if (error.isEmpty()) error = databaseErrorText(db.lastError());
    say(state, QStringLiteral("Değerlendirme sonuçları kaydedilemedi.") + kLineBreak + error +
                   kLineBreak + QStringLiteral("Önceki sonuçlar değiştirilmedi."));
    setStatus(state, kLeftWithoutEvaluation);
    return;
  }
  setStatus(state, kEvaluationDone);
  reportDuplicates(state, scored.duplicates);
}

}  // namespace

void EvaluateDbsExam(AppState& state, const DbsEvaluationHooks& hooks) {
  evaluate(state, hooks);
  finishEvaluation(state);
}

}  // namespace vemor
