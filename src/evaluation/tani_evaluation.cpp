#include "evaluation/tani_evaluation.h"

#include "data/statement.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

#include "base/app_state.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/scoring.h"
#include "evaluation/tani_ranks.h"
#include "evaluation/tani_results_table.h"
#include "evaluation/tani_scoring.h"
#include "evaluation/tani_transfer.h"
#include "ui/clsDialog.h"

namespace vemor {
namespace {

const QString kDone = QStringLiteral("Değerlendirilme işlemi tamamlandı. ");

QString columnList(const QStringList& fields) {
  QStringList q;
  for (const QString& f : fields) q << quoteIdent(f);
  return q.join(u',');
}

QString marks(int n) {
  QStringList m;
  for (int i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(u',');
}

// One lesson's fields of a results row, in binding order.
QStringList lessonFields(const TaniLesson& l) {
  return {l.answers, l.key, l.percent, l.correct, l.wrong, l.score, l.net};
}

// The results fields one row writes, in binding order.
QStringList resultFields() {
  QStringList f = {"s_no",    "E_Adi",     "E_Grno",     "E_DERNO",    "E_TC",
                   "E_KT",    "E_Kurum",   "GrupAdi",    "tt",         "E_TOPPUAN",
                   "E_TOPPUANT", "E_FENPUANT", "E_MATPUANT", "topbas"};
  for (const TaniLesson& l : taniLessons()) f << lessonFields(l);
  return f;
}

void bindResult(Statement& s, const TaniResultRow& r) {
  int i = 1;
  for (const QString* t : {&r.examNo, &r.name, &r.group, &r.studentNo, &r.identityNo, &r.booklet,
                           &r.institution, &r.groupName})
    s.text(i++, *t);
  for (double v : {r.gender, r.weightedTotal, r.scoreSum, r.questionTotal, r.netSum,
                   r.percentTotal})
    s.single(i++, v);
  for (const TaniLessonResult& l : r.lessons) {
    s.text(i++, l.answers);
    s.text(i++, l.key);
    for (const auto* v : {&l.percent, &l.correct, &l.wrong, &l.score, &l.net}) s.single(i++, *v);
  }
}

std::array<TaniLessonResult, kTaniLessons> readLessons(const Statement& s) {
  std::array<TaniLessonResult, kTaniLessons> out;
  int c = 0;
  for (TaniLessonResult& l : out) {
    l.answers = s.textAt(c++);
    l.key = s.textAt(c++);
    for (auto* v : {&l.percent, &l.correct, &l.wrong, &l.score, &l.net}) *v = s.number(c++);
  }
  return out;
}

// Student numbers of the register are 5 characters, TANI's up to 16: compared trimmed, and
// by value when both are all digits.
QString studentNoKey(const QString& no) {
  const QString t = no.trimmed();
  bool digits = !t.isEmpty();
  for (QChar c : t)
    if (c < u'0' || c > u'9') digits = false;
  if (!digits) return u'T' + taniFoldKey(t);
  int first = 0;
  while (first < t.size() - 1 && t.at(first) == u'0') ++first;
  return u'#' + t.mid(first);
}

// Lets the window repaint and the percent display move, a few times a second.
class Yielder {
 public:
  Yielder() { timer_.start(); }
  void operator()() {
    if (timer_.elapsed() < 40) return;
    QCoreApplication::processEvents();
    timer_.restart();
  }

 private:
  QElapsedTimer timer_;
};

// The percent display, moved only when the shown value changes.
class ProgressSteps {
 public:
  ProgressSteps(Progress& p, double total) : p_(p) {
    p_.total = total;
    p_.done = 0;
    p_.reset(ExamType::Tani);
  }
  void step() {
    p_.done += 1;
    const int now = progressPercent(p_.done, p_.total);
    if (now == shown_) return;
    shown_ = now;
    p_.step();
  }

 private:
  Progress& p_;
  int shown_ = 0;
};

enum class ResultsMode { Create, Recreate, Keep };

class TaniRun {
 public:
  TaniRun(AppState& state, const QStringList& boxes) : st_(state), boxes_(boxes) {
    while (boxes_.size() < 3) boxes_ << QString();
  }

  TaniRunResult run();

 private:
  MsgAnswer say(const QString& text, MsgButtons buttons = MsgButtons::Ok) {
    if (!st_.messages) return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    return st_.messages->show(text, buttons, MsgIcon::None);
  }
  void status(const QString& text) {
    if (st_.mainWindow) st_.mainWindow->setStatusText(text);
  }
  void openConstants() {
    if (st_.openConstantsWindow && !examNo_.isEmpty()) st_.openConstantsWindow();
  }

  bool loadConstants();
  bool loadKeys();
  void loadTopicMap();
  void loadLookups();
  bool write(ResultsMode mode, bool discard, const QList<QByteArray>& lines);
  bool resetTopicResults(bool deleteAll);
  bool transfer(const QList<QByteArray>& lines, int* sheets);
  bool score(const QList<QByteArray>& lines, ResultsMode mode);
  bool rank();
  bool fail(const QString& why) {
    error_ = why;
    return false;
  }

  AppState& st_;
  QStringList boxes_;
  Database* db_ = nullptr;
  QString examNo_;
  QString vem_, madde_, konu_;
  TaniExam exam_;
  QHash<QString, QString> registerNames_;  // group + student number -> name
  QHash<QString, QString> groupNames_;
  QString error_;
  bool keyFault_ = false;
};

bool TaniRun::loadConstants() {
  Table constants(*db_, QStringLiteral("sabit7"));
  if (!constants.isOpen() || constants.count() == 0) {
    say(QStringLiteral("Bu sınava ait sabit değerler girilmemiş") + kLineBreak +
        QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin."));
    openConstants();
    return false;
  }
  const auto row = constants.seek(QStringLiteral("S_NO"), {examNo_});
  if (!row) {
    say(QStringLiteral("Bu sınava ait sabit değerler girilmemiş.") + kLineBreak +
        QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin."));
    openConstants();
    return false;
  }
  auto number = [&](const QString& f) -> std::optional<double> {
    if (!row->has(f) || row->isEmpty(f)) return std::nullopt;
    return row->number(f);
  };
  QStringList missing;
  const auto dy = number(QStringLiteral("DY"));
  if (!dy) missing << QStringLiteral("Kaç yanlış bir doğruyu götürür");
  exam_.divisor = wrongPerRightDivisor(dy.value_or(0));
  for (int l = 0; l < kTaniLessons; ++l) {
    const TaniLesson& ls = taniLessons()[l];
    exam_.questionCount[l] = number(ls.countField);
    exam_.weight[l] = number(ls.weightField);
    if (!exam_.scored(l)) continue;
    if (!exam_.questionCount[l]) missing << ls.name + QStringLiteral(" soru sayısı");
    if (!exam_.weight[l]) missing << ls.name + QStringLiteral(" katsayısı");
  }
  if (!missing.isEmpty()) {
    say(QStringLiteral("Bu sınava ait sabit değerler eksik: ") + missing.join(QStringLiteral(", ")) +
        kLineBreak + QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin."));
    openConstants();
    return false;
  }
  return true;
}

bool TaniRun::loadKeys() {
  Table keys(*db_, QStringLiteral("cevap7"));
  const auto row = keys.isOpen() ? keys.seek(QStringLiteral("S_NO"), {examNo_}) : std::nullopt;
  if (!row) {
    say(QStringLiteral("Cevap anahtarlarını kontrol edin. Tekrar değerlendirin."));
    return false;
  }
  for (int l = 0; l < kTaniLessons; ++l)
    for (int b = 0; b < kTaniBooklets; ++b) {
      const QString k = row->text(taniLessons()[l].keyStem + QChar(u'A' + b));
      exam_.keys[l][b] = k.isEmpty() ? QString(50, u' ') : k;
    }
  if (const auto place = taniKeyFault(exam_)) {
    say(taniKeyFaultMessage(*place));
    return false;
  }
  return true;
}

void TaniRun::loadTopicMap() {
  std::vector<std::array<std::array<QString, kTaniBooklets>, kTaniLessons>> codes(
      kTaniMaxQuestions);
  Table map(*db_, konu_);
  if (map.isOpen() && map.layout().has(QStringLiteral("SoruNo"))) {
    QHash<QString, int> questionOf;
    for (int i = 1; i <= kTaniMaxQuestions; ++i) questionOf.insert(QString::number(i), i - 1);
    QSet<int> seen;
    const QString exam = taniFoldKey(examNo_);
    for (const Row& r : map.rows()) {
      if (taniFoldKey(r.text(QStringLiteral("s_No"))) != exam) continue;
      const int q = questionOf.value(r.text(QStringLiteral("SoruNo")), -1);
      if (q < 0 || seen.contains(q)) continue;  // the first row of a question counts
      seen.insert(q);
      for (int l = 0; l < kTaniLessons; ++l)
        for (int b = 0; b < kTaniBooklets; ++b)
          codes[q][l][b] = r.text(taniLessons()[l].mapStem + QChar(u'A' + b));
    }
  }
  exam_.setTopicMap(codes);
}

void TaniRun::loadLookups() {
  Table groups(*db_, QStringLiteral("Gruplar"));
  for (const Row& r : groups.rows(QStringLiteral("E_Grno"))) {
    const QString key = taniFoldKey(r.text(QStringLiteral("E_Grno")).trimmed());
    if (!groupNames_.contains(key)) groupNames_.insert(key, r.text(QStringLiteral("E_GrAd")));
  }
  if (!st_.settings.namesFromStudentTable || !st_.dbsDb) return;
  Table students(*st_.dbsDb, QStringLiteral("Ogrenci"));
  for (const Row& r : students.rows(QStringLiteral("E_Grno"))) {
    const QString key = taniFoldKey(r.text(QStringLiteral("E_Grno")).trimmed()) + u'\x1f' +
                        studentNoKey(r.text(QStringLiteral("E_DERNO")));
    if (!registerNames_.contains(key)) registerNames_.insert(key, r.text(QStringLiteral("E_Adi")));
  }
}

TaniRunResult TaniRun::run() {
  status(QString());
  db_ = st_.mainDb;
  if (!db_) return TaniRunResult::Failed;
  examNo_ = st_.examNo(ExamType::Tani);
  exam_.examNo = examNo_;
  exam_.lessonCount = st_.settings.taniLessonCount;
  if (exam_.lessonCount != 1 && exam_.lessonCount != 3) exam_.lessonCount = kTaniLessons;
  exam_.lessonBoxes = boxes_;

  if (!loadConstants()) return TaniRunResult::Stopped;
  const auto vem = perExamTable(QStringLiteral("vem"), examNo_);
  if (!vem) {
    say(kExamNoMessage);
    return TaniRunResult::Stopped;
  }
  vem_ = *vem;
  madde_ = *perExamTable(QStringLiteral("MaddeT"), examNo_);
  konu_ = *perExamTable(QStringLiteral("KonuT"), examNo_);

  clsDialog dialog(st_);
  dialog.setFileName(st_.dataFilePath);
  const QString path = dialog.ShowOpen(QStringLiteral("Dosya Aç"), QString(),
                                       QStringLiteral("Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|"),
                                       2048);
  st_.dataFilePath = path;
  if (path.isEmpty()) return TaniRunResult::Stopped;
  if (!QFileInfo(path).isFile()) {
    say(path + QStringLiteral(" isimli dosya bulunamadı"));
    return TaniRunResult::Stopped;
  }

  ResultsMode mode = ResultsMode::Create;
  bool discard = false;
  if (db_->tableExists(vem_)) {
    if (say(QStringLiteral("Bu sınav daha önceden değerlendirilmiş.") + kLineBreak +
                QStringLiteral("Tekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın."),
            MsgButtons::OkCancel) != MsgAnswer::Ok)
      return TaniRunResult::Stopped;
    mode = ResultsMode::Recreate;
    if (exam_.lessonCount != kTaniLessons) {
      const MsgAnswer a = say(QStringLiteral("Daha önceki bilgiler silinsin mi?"),
                              MsgButtons::YesNoCancel);
      if (a == MsgAnswer::Yes)
        discard = true;
      else if (a == MsgAnswer::No)
        mode = ResultsMode::Keep;
      else
        return TaniRunResult::Stopped;
    }
  }

  if (!loadKeys()) return TaniRunResult::Stopped;

  const auto content = readWholeFile(path);
  if (!content) {
    say(path + QStringLiteral(" isimli dosya okunamadı."));
    return TaniRunResult::Stopped;
  }
  const QList<QByteArray> lines = splitLines(*content);
  bool anySheet = false;
  for (const QByteArray& l : lines)
    if (isTaniSheetLine(l)) {
      anySheet = true;
      break;
    }
  if (!anySheet) {
    say(QStringLiteral("Veri dosyasında değerlendirilecek kağıt bulunamadı."));
    return TaniRunResult::Stopped;
  }

  loadTopicMap();
  loadLookups();

  if (!write(mode, discard, lines)) {
    if (keyFault_) return TaniRunResult::Stopped;
    say(QStringLiteral("Değerlendirme sonuçları kaydedilemedi; önceki sonuçlar olduğu gibi "
                       "duruyor.") +
        kLineBreak + databaseErrorText(error_));
    return TaniRunResult::Failed;
  }
  status(kDone);
  return TaniRunResult::Completed;
}

bool TaniRun::write(ResultsMode mode, bool discard, const QList<QByteArray>& lines) {
  Transaction tx(*db_);
  if (!tx.ok()) return fail(db_->lastError());
  QString e;
  status(QStringLiteral("Okunan kağıtlar transfer ediliyor..."));

  // A new results table gets its indexes once its rows are in: one sort per index instead of
  // an index update per row.
  TableLayout layout = taniResultsLayout(vem_);
  const QList<Index> indexes = layout.indexes;
  if (mode != ResultsMode::Keep) {
    if (mode == ResultsMode::Recreate && !db_->dropTable(vem_, &e)) return fail(db_->lastError());
    layout.indexes.clear();
    if (!db_->createTable(layout, &e)) return fail(db_->lastError());
  }
  if (!db_->createTable(topicResultsLayout(madde_), &e)) return fail(db_->lastError());
  if (!resetTopicResults(exam_.lessonCount == kTaniLessons || discard)) return false;

  int sheets = 0;
  if (!transfer(lines, &sheets)) return false;
  status(QStringLiteral("Değerlendiriliyor...."));
  if (!score(lines, mode)) return false;
  status(QStringLiteral("Sıralama yapılıyor..."));
  if (!rank()) return false;
  if (mode != ResultsMode::Keep)
    for (const Index& ix : indexes)
      if (!db_->createIndex(vem_, ix, &e)) return fail(db_->lastError());
  if (!tx.commit()) return fail(db_->lastError());
  return true;
}

bool TaniRun::resetTopicResults(bool deleteAll) {
  sqlite3* h = db_->handle();
  if (deleteAll) {
    Statement del(h, QStringLiteral("DELETE FROM %1").arg(quoteIdent(madde_)));
    return del.ok() && del.run() ? true : fail(del.error());
  }
  // Rows of the lessons evaluated now start again from 0; the others keep their counts.
  QHash<QString, QString> subjectOf;
  Table catalogue(*db_, QStringLiteral("Konular"));
  for (const Row& r : catalogue.rows(QStringLiteral("E_GrNo"))) {
    const QString key = taniFoldKey(r.text(QStringLiteral("E_GrNo")));
    if (!subjectOf.contains(key)) subjectOf.insert(key, r.text(QStringLiteral("E_Ders")));
  }
  Statement rows(h, QStringLiteral("SELECT rowid, Sec_Kod FROM %1").arg(quoteIdent(madde_)));
  Statement zero(h, QStringLiteral("UPDATE %1 SET Sor = 0, Dog = 0, Yan = 0 WHERE rowid = ?")
                        .arg(quoteIdent(madde_)));
  if (!rows.ok() || !zero.ok()) return fail(rows.ok() ? zero.error() : rows.error());
  // A code the catalogue gives no subject belongs to the lessons that use it in this exam's
  // map, or whose topic letter it is; matching it to every lesson would zero the rows of
  // lessons not evaluated now.
  QSet<QString> codesOfChosen;
  for (int l = 0; l < kTaniLessons; ++l) {
    if (!exam_.scored(l)) continue;
    for (const auto& question : exam_.topicOf)
      for (int id : question[l]) codesOfChosen.insert(taniFoldKey(exam_.topicCodes[id]));
  }
  QList<long long> chosen;
  while (rows.next()) {
    const QString code = taniFoldKey(rows.textAt(1));
    const QString key = subjectOf.value(code).left(3);
    bool belongs = key.isEmpty() && codesOfChosen.contains(code);
    for (const QString& box : boxes_)
      if (!key.isEmpty() && !box.isEmpty() && box.contains(key)) belongs = true;
    if (belongs) chosen << rows.int64(0);
  }
  if (!rows.done()) return fail(rows.error());
  for (long long id : chosen) {
    zero.integer(1, id);
    if (!zero.run()) return fail(zero.error());
  }
  return true;
}

bool TaniRun::transfer(const QList<QByteArray>& lines, int* sheets) {
  if (!db_->tableExists(QStringLiteral("TGecici"))) {
    for (const TableLayout& t : shippedVemorTables())
      if (t.name == u"TGecici" && !db_->createTable(t)) return fail(db_->lastError());
  }
  const auto layout = db_->layout(QStringLiteral("TGecici"));
  if (!layout) return fail(db_->lastError());
  sqlite3* h = db_->handle();
  Statement clear(h, QStringLiteral("DELETE FROM %1").arg(quoteIdent(layout->name)));
  if (!clear.ok() || !clear.run()) return fail(clear.error());

  // The fields in the order written; a value longer than its field is not written.
  const QStringList names = {"E_Adi",    "E_DERNO",  "E_TC",   "E_Kt",   "E_CEVTUR",
                             "E_CEVMAT", "E_Cev5",   "E_CevFen", "E_CEVSOS", "E_Cev6",
                             "E_Grno",   "E_Gr2",    "E_Kurum", "E_Cins", "E_TelNo"};
  QStringList present;
  QList<int> slot, width;
  for (int i = 0; i < names.size(); ++i) {
    const int f = layout->fieldIndex(names[i]);
    if (f < 0) continue;
    present << layout->fields[f].name;
    slot << i;
    width << layout->fields[f].size;
  }
  Statement add(h, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(quoteIdent(layout->name), columnList(present), marks(present.size())));
  if (!add.ok()) return fail(add.error());

  const int n = st_.settings.taniStudentNoWidth;
  Yielder yield;
  for (const QByteArray& line : lines) {
    if (!isTaniSheetLine(line)) continue;
    const TaniSheet s = cutTaniSheet(line, n, exam_.lessonCount, boxes_);
    const QString* values[] = {&s.name,       &s.studentNo,  &s.identityNo, &s.booklet,
                               &s.answers[0], &s.answers[1], &s.answers[2], &s.answers[3],
                               &s.answers[4], &s.answers[5], &s.group,      &s.group2,
                               &s.institution, &s.gender,    &s.phone};
    for (int i = 0; i < slot.size(); ++i) {
      const QString& v = *values[slot[i]];
      add.text(i + 1, width[i] > 0 && v.size() > width[i] ? QString() : v);
    }
    if (!add.run()) return fail(add.error());
    ++*sheets;
    yield();
  }
  return true;
}

bool TaniRun::score(const QList<QByteArray>& lines, ResultsMode mode) {
  sqlite3* h = db_->handle();
  const QStringList fields = resultFields();
  QStringList sets;
  for (const QString& f : fields) sets << quoteIdent(f) + QStringLiteral(" = ?");
  QStringList stored;
  for (const TaniLesson& l : taniLessons()) stored << lessonFields(l);
  const QString vem = quoteIdent(vem_);
  const QString madde = quoteIdent(madde_);
  Statement addRow(h, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(vem, columnList(fields), marks(fields.size())));
  Statement editRow(h, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                           .arg(vem, sets.join(u',')));
  Statement storedRow(h, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                             .arg(columnList(stored), vem));
  Statement addTopic(h, QStringLiteral("INSERT INTO %1 (E_DERNO, Sec_Kod, Sor, Dog, Yan) "
                                       "VALUES (?, ?, ?, ?, ?)")
                            .arg(madde));
  Statement findTopic(h, QStringLiteral("SELECT rowid, Sor, Dog, Yan FROM %1 WHERE E_DERNO IS ? "
                                        "AND Sec_Kod = ? ORDER BY rowid LIMIT 1")
                             .arg(madde));
  Statement editTopic(h, QStringLiteral("UPDATE %1 SET Sor = ?, Dog = ?, Yan = ? WHERE rowid = ?")
                             .arg(madde));
  Statement topicStudents(h, QStringLiteral("SELECT E_DERNO FROM %1").arg(madde));
  for (Statement* s : {&addRow, &editRow, &storedRow, &addTopic, &findTopic, &editTopic,
                       &topicStudents})
    if (!s->ok()) return fail(s->error());

  // Students who already have topic rows: theirs are looked up before one is added.
  QSet<QString> withTopics;
  while (topicStudents.next()) withTopics.insert(taniFoldKey(topicStudents.textAt(0)));
  if (!topicStudents.done()) return fail(topicStudents.error());

  // On one- and three-lesson sheets the student number finds the row that gathers a
  // student's lessons: rows kept from before, and rows this run adds.
  const bool gather = exam_.lessonCount != kTaniLessons;
  QHash<QString, long long> rowOf;
  if (gather && mode == ResultsMode::Keep) {
    Statement all(h, QStringLiteral("SELECT rowid, E_DERNO FROM %1 ORDER BY rowid").arg(vem));
    if (!all.ok()) return fail(all.error());
    while (all.next()) {
      const QString key = taniFoldKey(all.textAt(1));
      if (!rowOf.contains(key)) rowOf.insert(key, all.int64(0));
    }
    if (!all.done()) return fail(all.error());
  }

  ProgressSteps progress(st_.progress, lines.size());
  Yielder yield;
  TaniTopicTally tally;
  const int n = st_.settings.taniStudentNoWidth;
  for (const QByteArray& line : lines) {
    if (!isTaniSheetLine(line)) continue;
    yield();
    progress.step();
    const TaniSheet sheet = cutTaniSheet(line, n, exam_.lessonCount, boxes_);
    tally.reset(exam_.topicCodes.size());
    const TaniSheetScore sc = scoreTaniSheet(exam_, sheet, &tally);
    if (sc.badKey) {
      // The keys were checked before the first sheet; this only guards against a change.
      keyFault_ = true;
      say(keyFaultMessage());
      return false;
    }

    QString name = sheet.name;
    if (!registerNames_.isEmpty()) {
      const QString found = registerNames_.value(
          taniFoldKey(sheet.group.trimmed()) + u'\x1f' + studentNoKey(sheet.studentNo));
      if (!found.isEmpty()) name = found;
    }
    const auto g = groupNames_.constFind(taniFoldKey(sheet.group.trimmed()));
    const QString groupName = g != groupNames_.cend() ? *g : QStringLiteral(" ");

    const QString student = taniFoldKey(sheet.studentNo);
    long long rowId = -1;
    std::optional<std::array<TaniLessonResult, kTaniLessons>> before;
    if (gather) {
      rowId = rowOf.value(student, -1);
      if (rowId >= 0) {
        storedRow.integer(1, rowId);
        if (storedRow.next()) before = readLessons(storedRow);
        if (!storedRow.done()) return fail(storedRow.error());
      }
    }
    const TaniResultRow row =
        taniResultRow(exam_, sheet, sc, name, groupName, before ? &*before : nullptr);
    if (rowId >= 0) {
      bindResult(editRow, row);
      editRow.integer(int(fields.size()) + 1, rowId);
      if (!editRow.run()) return fail(editRow.error());
    } else {
      bindResult(addRow, row);
      if (!addRow.run()) return fail(addRow.error());
      if (gather) rowOf.insert(student, sqlite3_last_insert_rowid(h));
    }

    // One row per student and topic: a student met before, or with rows from an earlier
    // run, has each topic looked up first.
    const bool lookUp = withTopics.contains(student);
    withTopics.insert(student);
    for (int id : tally.touched) {
      const TaniTopicTally::Count& c = tally.counts[id];
      const QString& code = exam_.topicCodes[id];
      if (lookUp) {
        findTopic.text(1, sheet.studentNo);
        findTopic.text(2, code);
        if (findTopic.next()) {
          const long long topicRow = findTopic.int64(0);
          const double sor = findTopic.number(1).value_or(0) + c.questions;
          const double dog = findTopic.number(2).value_or(0) + c.correct;
          const double yan = findTopic.number(3).value_or(0) + c.wrong;
          if (!findTopic.done()) return fail(findTopic.error());
          editTopic.single(1, sor);
          editTopic.single(2, dog);
          editTopic.single(3, yan);
          editTopic.integer(4, topicRow);
          if (!editTopic.run()) return fail(editTopic.error());
          continue;
        }
        if (!findTopic.done()) return fail(findTopic.error());
      }
      addTopic.text(1, sheet.studentNo);
      addTopic.text(2, code);
      addTopic.single(3, c.questions);
      addTopic.single(4, c.correct);
      addTopic.single(5, c.wrong);
      if (!addTopic.run()) return fail(addTopic.error());
    }
  }
  return true;
}

bool TaniRun::rank() {
  sqlite3* h = db_->handle();
  const QString vem = quoteIdent(vem_);
  Statement all(h, QStringLiteral("SELECT rowid, %1, E_DERNO, E_Grno FROM %2")
                       .arg(columnList(taniRankScoreFields()), vem));
  QStringList sets;
  for (const QString& f : taniRankFields()) sets << quoteIdent(f) + QStringLiteral(" = ?");
  Statement put(h, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(vem, sets.join(u',')));
  if (!all.ok() || !put.ok()) return fail(all.ok() ? put.error() : all.error());

  std::vector<TaniRankRow> rows;
  while (all.next()) {
    TaniRankRow r;
    r.rowId = all.int64(0);
    for (int i = 0; i < 7; ++i)
      if (const auto v = all.number(1 + i)) r.score[i] = static_cast<float>(*v);
    r.studentNo = all.optionalText(8);
    r.group = all.optionalText(9);
    rows.push_back(std::move(r));
  }
  if (!all.done()) return fail(all.error());
  rankTaniResults(rows);

  ProgressSteps progress(st_.progress, double(rows.size()));
  Yielder yield;
  for (const TaniRankRow& r : rows) {
    yield();
    progress.step();
    for (int i = 0; i < 13; ++i) put.single(i + 1, r.rank[i]);
    put.integer(14, r.rowId);
    if (!put.run()) return fail(put.error());
  }
  return true;
}

}  // namespace

TaniRunResult evaluateTaniExam(AppState& state, const QStringList& lessonBoxes) {
  TaniRunResult result = TaniRun(state, lessonBoxes).run();
  if (state.mainWindow) state.mainWindow->enableMainFrames();
  state.progress.hide();
  return result;
}

}  // namespace vemor
