#include "guidance/guidance_evaluation.h"

#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "base/progress.h"
#include "data/bulk_write.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/statement.h"
#include "data/table.h"
#include "sheets/sheet_import.h"

namespace vemor {
namespace {

bool scaleTest(GuidanceTest t) { return t == GuidanceTest::Abko || t == GuidanceTest::Kde; }

QString prefixOf(GuidanceTest t) {
  switch (t) {
    case GuidanceTest::Abko: return QStringLiteral("abko");
    case GuidanceTest::Kde: return QStringLiteral("kde");
    case GuidanceTest::Cddo: return QStringLiteral("reh");
    case GuidanceTest::Sko: return QStringLiteral("sko");
    default: return {};
  }
}

QString bufferOf(GuidanceTest t) {
  switch (t) {
    case GuidanceTest::Cddo: return QStringLiteral("Gecici");
    case GuidanceTest::Sko: return QStringLiteral("skoGecici");
    default: return QStringLiteral("FNGECICI");
  }
}

bool createResults(GuidanceTest t, Database& db, const QString& name, QString* error) {
  switch (t) {
    case GuidanceTest::Abko: return CreateAbkoResultsTable(db, name, error);
    case GuidanceTest::Kde: return CreateKdeResultsTable(db, name, error);
    case GuidanceTest::Cddo: return CreateCddoResultsTable(db, name, error);
    default: return CreateSkoResultsTable(db, name, error);
  }
}

SheetImportResult transfer(GuidanceTest t, Database& db, const QString& path,
                           MessageSink* messages) {
  switch (t) {
    case GuidanceTest::Cddo: return transferCddoSheets(db, path, messages);
    case GuidanceTest::Sko: return transferSkoSheets(db, path, messages);
    default: return transferAbkoKdeSheets(db, path, messages);
  }
}

QString joinedFields(const QStringList& fields) {
  QStringList q;
  for (const QString& f : fields) q << quoteIdent(f);
  return q.join(QStringLiteral(", "));
}

QStringList categorySuffixed(const QString& suffix) {
  QStringList f;
  for (const CddoCategory& c : cddoCategories()) f << QString(c.letter) + suffix;
  return f;
}

QStringList countFields() {
  QStringList f;
  for (const CddoCategory& c : cddoCategories())
    f << QString(c.letter) + u'D' << QString(c.letter) + u'Y';
  return f;
}

// The run's state, so that every way out restores the window the same way.
class Run {
 public:
  Run(GuidanceTest test, GuidanceRunHost& host) : test_(test), host_(host) {}

  GuidanceRunOutcome go();

 private:
  void status(const QString& s) {
    if (host_.setStatus) host_.setStatus(s);
  }
  void busy(bool on) {
    if (host_.setBusy) host_.setBusy(on);
  }
  void say(const QString& text, MsgIcon icon = MsgIcon::None) {
    if (host_.state && host_.state->messages) host_.state->messages->show(text, MsgButtons::Ok, icon);
  }
  // The early end of the run.
  GuidanceRunOutcome early(GuidanceRunOutcome o) {
    busy(false);
    if (scaleTest(test_)) {
      if (host_.progress) host_.progress->hide();
    } else {
      status(QString());
    }
    return o;
  }
  GuidanceRunOutcome refuse(const QString& text) {
    busy(false);
    say(text, MsgIcon::Critical);
    return early(GuidanceRunOutcome::Refused);
  }
  // `why` as the database said it.
  GuidanceRunOutcome writeFailed(const QString& why) {
    return writeFailedFor(why.isEmpty() ? QString() : databaseErrorText(why));
  }
  GuidanceRunOutcome writeFailed(const ResultsWrite& write) { return writeFailedFor(write.error()); }
  GuidanceRunOutcome writeFailedFor(const QString& reason) {
    busy(false);
    if (host_.progress) host_.progress->hide();
    status(QString());
    say(QStringLiteral("Değerlendirme sonuçları kaydedilemedi; önceki sonuçlar olduğu gibi "
                       "duruyor.") +
            (reason.isEmpty() ? QString() : kLineBreak + reason),
        MsgIcon::Critical);
    return GuidanceRunOutcome::WriteFailed;
  }
  GuidanceRunOutcome score(const QString& results);

  GuidanceTest test_;
  GuidanceRunHost& host_;
  NormTable norms_;
  CddoKeys keys_;
};

GuidanceRunOutcome Run::go() {
  AppState& state = *host_.state;
  status(QString());
  const QString path = host_.chooseFile ? host_.chooseFile() : QString();
  state.dataFilePath = path;
  if (path.isEmpty()) return early(GuidanceRunOutcome::Cancelled);
  if (!QFileInfo(path).isFile()) {
    say(path + QStringLiteral(" isimli dosya bulunamadı"));
    return early(GuidanceRunOutcome::FileMissing);
  }
  const QString results =
      guidanceResultsTable(test_, state.guidanceExamNo.value(int(test_)));
  if (results.isEmpty()) return refuse(kExamNoMessage);
  if (!host_.db) return refuse(QStringLiteral("rehber.mdb veritabanı açılamadı."));
  Database& db = *host_.db;

  // Everything the run reads must open before anything changes.
  const QString buffer = bufferOf(test_);
  if (!db.tableExists(buffer)) return refuse(buffer + QStringLiteral(" tablosu açılamadı."));
  if (scaleTest(test_)) {
    // Without its norm table a scale keeps its bounded sum.
    norms_ = NormTable::read(db, test_ == GuidanceTest::Abko ? abkoInventory() : kdeInventory());
  } else if (test_ == GuidanceTest::Cddo) {
    for (const QString& t : {QStringLiteral("Kategori"), QStringLiteral("Yorum")})
      if (!db.tableExists(t)) return refuse(t + QStringLiteral(" tablosu açılamadı."));
    keys_ = CddoKeys::read(db);
    if (keys_.questionRows() == 0) return refuse(kEmptyKategoriMessage);
  }

  if (db.tableExists(results)) {
    const QString first = scaleTest(test_) ? QStringLiteral("Bu değerlendirme daha önceden yapılmış.")
                                           : QStringLiteral("Bu test daha önceden değerlendirilmiş.");
    if (state.messages->show(first + kLineBreak + kRetryQuestion, MsgButtons::OkCancel) !=
        MsgAnswer::Ok)
      return early(GuidanceRunOutcome::Cancelled);
  } else {
    QString error;
    if (!createResults(test_, db, results, &error) || !db.tableExists(results))
      return refuse(results + QStringLiteral(" tablosu oluşturulamadı.") +
                    (error.isEmpty() ? QString() : kLineBreak + error));
  }

  busy(true);
  status(QStringLiteral("Okunan kağıtlar transfer ediliyor..."));
  const SheetImportResult moved = transfer(test_, db, path, state.messages);
  if (!moved.ok) {
    busy(false);
    // No message: the file's shape was refused or its question cancelled, and said so.
    if (!moved.message.isEmpty()) say(moved.message, MsgIcon::Critical);
    return early(GuidanceRunOutcome::TransferFailed);
  }
  status(QStringLiteral("Değerlendiriliyor...."));
  return score(results);
}

GuidanceRunOutcome Run::score(const QString& results) {
  Database& db = *host_.db;
  const bool scales = scaleTest(test_);
  const ScaleInventory* inv =
      test_ == GuidanceTest::Abko ? &abkoInventory() : test_ == GuidanceTest::Kde ? &kdeInventory()
                                                                                  : nullptr;
  QStringList in, out;
  if (scales) {
    in = {"E_Adi", "E_Grno", "E_DERNO", "E_Cins", "E_TelNo", "E_TC", "E_CevFen"};
    out = {"S_No", "Adi", "Grup", "No", "Cins", "Telefon", "TCKimlik"};
    for (const GuidanceScale& s : inv->scales) out << s.resultField;
    out << inv->bestFields;
  } else {
    in = {"AdSoyad", "Grup", "Numara", "Telefon", "Cevap"};
    out = QStringList{"s_no", "Adi", "Grno", "DERNO", "Telefon"} + countFields();
    if (test_ == GuidanceTest::Cddo) out << categorySuffixed(QStringLiteral("PUAN"));
    out << categorySuffixed(QStringLiteral("Yorum"));
  }

  ResultsWrite write(db);
  if (!write.ok()) return writeFailed(write);
  // The name index is built once after the rows rather than kept up row by row.
  if (!write.holdIndexes(results)) return writeFailed(write);
  QString error;
  if (!db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(results)), {}, &error))
    return writeFailed(error);
  Statement read(db.handle(), QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                  .arg(joinedFields(in), quoteIdent(bufferOf(test_))));
  BulkRows rows(write, results, out, BulkRows::LongTexts::Kept);
  if (!read.ok()) return writeFailed(read.error());
  if (!rows.ok()) return writeFailed(write);

  Progress* progress = scales ? host_.progress : nullptr;
  if (progress) {
    int rows = 0;
    if (auto q = db.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdent(bufferOf(test_))));
        q && q->next())
      rows = q->value(0).toInt();
    // The total is one above the number of sheets, as the transfer counted it.
    progress->total = rows + 1;
    progress->done = 0;
    progress->reset(ExamType::None);
    if (progress->view) progress->view->setPanelColour(windowsColour(0xC0C000));
  }
  const QString examNo = host_.state->guidanceExamNo.value(int(test_));
  if (scales) {
    // One row scored and added; false when the sheet's answers are invalid or the row was
    // not added (*invalid tells which).
    auto addScaleRow = [&](bool* invalid) {
      const ScaleSheetScores s = scoreScaleSheet(*inv, read.textAt(6), norms_);
      *invalid = s.invalidPosition.has_value();
      if (*invalid) return false;
      int c = 0;
      rows.text(c++, examNo);
      for (int i = 0; i < 6; ++i) rows.textOf(c++, read, i);
      for (const std::optional<double>& v : s.scores) rows.single(c++, v);
      for (const QString& b : s.best) rows.text(c++, b);
      return rows.add();
    };
    // The sheets are read, scored and added on a thread of their own while this one lets the
    // window's events through before every sheet: the yield costs about as much as the rest.
    // Nothing else touches the connection meanwhile, the window's commands being shut while
    // a run goes.
    struct {
      std::mutex m;
      std::condition_variable changed;
      int added = 0;     // sheets the thread is through with
      int wanted = 0;    // this one waits until that many are
      int stopped = 0;   // the sheet it stopped at, 0 while none
      bool invalid = false;
      bool finished = false;
    } feed;
    std::thread writer([&] {
      int n = 0;
      while (read.next()) {
        bool invalid = false;
        const bool added = addScaleRow(&invalid);
        const std::lock_guard lock(feed.m);
        feed.added = ++n;
        if (!added) {
          feed.stopped = n;
          feed.invalid = invalid;
          break;
        }
        if (n == feed.wanted) feed.changed.notify_one();
      }
      const std::lock_guard lock(feed.m);
      feed.finished = true;
      feed.changed.notify_one();
    });
    for (int i = 1;; ++i) {
      int stopped = 0;
      bool invalid = false;
      {
        std::unique_lock lock(feed.m);
        // Once caught up, this one sleeps until a stretch of sheets is ready rather than
        // waking for every one.
        if (feed.added < i) feed.wanted = i + 255;
        feed.changed.wait(lock, [&] {
          return (feed.added >= i && feed.added >= feed.wanted) || feed.finished;
        });
        if (feed.added < i) break;
        if (feed.stopped == i) {
          stopped = i;
          invalid = feed.invalid;
        }
      }
      if (host_.yield) host_.yield();
      if (progress) {
        progress->done += 1;
        progress->step();
      }
      if (!stopped) continue;
      writer.join();
      if (!invalid) return writeFailed(write);
      busy(false);
      say(kGuidanceInvalidAnswerMessage);
      return GuidanceRunOutcome::InvalidAnswer;
    }
    writer.join();
  } else {
    while (read.next()) {
      const QString answers = read.textAt(4);
      const CategoryScores s = test_ == GuidanceTest::Cddo ? scoreCddoSheet(keys_, answers)
                                                           : scoreSkoSheet(answers);
      int c = 0;
      rows.text(c++, QStringLiteral("1"));
      for (int i = 0; i < 4; ++i) rows.textOf(c++, read, i);
      for (int k = 0; k < 7; ++k) {
        rows.single(c++, s.match[k]);
        rows.single(c++, s.differ[k]);
      }
      if (test_ == GuidanceTest::Cddo)
        for (int k = 0; k < 7; ++k) rows.single(c++, s.differ[k]);
      for (int k = 0; k < 7; ++k) rows.text(c++, s.comments[k].value_or(QString()));
      if (!rows.add()) return writeFailed(write);
    }
  }
  if (!read.done()) return writeFailed(read.error());
  if (!write.commit()) return writeFailed(write);
  if (progress) progress->hide();
  status(scales ? kAbkoKdeDone : kCddoSkoDone);
  busy(false);
  return GuidanceRunOutcome::Done;
}

}  // namespace

QString guidanceResultsTable(GuidanceTest test, const QString& examNo) {
  const QString prefix = prefixOf(test);
  if (prefix.isEmpty()) return {};
  return perExamTable(prefix, examNo).value_or(QString());
}

GuidanceRunOutcome EvaluateGuidanceTest(GuidanceTest test, GuidanceRunHost& host) {
  if (!host.state) return GuidanceRunOutcome::Refused;
  Run run(test, host);
  return run.go();
}

}  // namespace vemor
