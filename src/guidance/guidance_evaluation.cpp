#include "guidance/guidance_evaluation.h"

#include <QFileInfo>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "base/progress.h"
#include "data/bulk_write.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/evaluation_texts.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_records.h"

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
    case GuidanceTest::Cddo: return sheet_tables::Gecici.tableName();
    case GuidanceTest::Sko: return sheet_tables::skoGecici.tableName();
    default: return sheet_tables::rehberFNGECICI.tableName();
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
                           MessageSink* messages, const QuestionnaireRecords& each) {
  switch (t) {
    case GuidanceTest::Cddo: return transferCddoSheets(db, path, messages, each);
    case GuidanceTest::Sko: return transferSkoSheets(db, path, messages, each);
    default: return transferAbkoKdeSheets(db, path, messages, each);
  }
}

SheetRecordLayout recordOf(GuidanceTest t) {
  switch (t) {
    case GuidanceTest::Cddo: return cddoSheetRecord();
    case GuidanceTest::Sko: return skoSheetRecord();
    default: return abkoKdeSheetRecord();
  }
}

// The results rows scored from the records as the transfer stores them, on a thread beside its
// cutting and writing: the scoring then neither reads the buffer back nor scores on the
// window's thread. The texts are kept in UTF-8, as the database takes them, and the few texts
// that most rows share (scale names, comments) once each. Kept small and reserved for the
// file's records at once: memory touched for the first time costs more than filling it.
class MadeRows {
 public:
  // Room for about `sheets` rows of `texts` sheet texts, `repeated` shared texts and `numbers`
  // numbers each.
  void reserve(qint64 sheets, int texts, int repeated, int numbers) {
    constexpr int kTextBytes = 12;  // a sheet field's usual size
    textEnds_.reserve(size_t(sheets * texts));
    texts_.reserve(size_t(sheets * texts * kTextBytes));
    repeated_.reserve(size_t(sheets * repeated));
    numbers_.reserve(size_t(sheets * numbers));
  }
  void text(QStringView v) {
    // Most fields are ASCII, taken over as they are; a text made per field cost more.
    const size_t from = texts_.size();
    for (QChar c : v) {
      if (c.unicode() >= 0x80) {
        texts_.resize(from);
        const QByteArray utf8 = v.toUtf8();
        texts_.append(utf8.constData(), size_t(utf8.size()));
        break;
      }
      texts_.push_back(char(c.unicode()));
    }
    textEnds_.push_back(quint32(texts_.size()));
  }
  void repeated(const QString& v) {
    qsizetype i = 0;
    // Most are copies of one of a few texts: their data is the same.
    while (i < shared_.size() && shared_[i].text.constData() != v.constData()) ++i;
    if (i == shared_.size()) i = shared_.indexOf(Shared{v, {}});
    if (i < 0) {
      i = shared_.size();
      shared_.append({v, v.toUtf8()});
    }
    repeated_.push_back(quint16(i));
  }
  // As a Single field takes it: rounded to float, no value as NaN.
  void number(std::optional<double> v) {
    numbers_.push_back(v ? float(*v) : std::numeric_limits<float>::quiet_NaN());
  }
  void endRow() { ++rows_; }
  // No more rows: the sheet after the last one has invalid answers.
  void stopInvalid() { invalid_ = true; }
  bool stopped() const { return invalid_; }

  // The sheet (counted from 0) whose answers are invalid; -1 for none.
  int invalidSheet() const { return invalid_ ? rows_ : -1; }

  // Reads the rows back in the order they were made.
  class Reader {
   public:
    explicit Reader(const MadeRows& m) : m_(m) {}
    QByteArrayView text() {
      const quint32 from = t_ == 0 ? 0 : m_.textEnds_[t_ - 1];
      const quint32 to = m_.textEnds_[t_++];
      return QByteArrayView(m_.texts_.data() + from, qsizetype(to - from));
    }
    QByteArrayView repeated() { return m_.shared_[m_.repeated_[r_++]].utf8; }
    std::optional<double> number() { return m_.numbers_[n_++]; }

   private:
    const MadeRows& m_;
    size_t t_ = 0, r_ = 0, n_ = 0;
  };

 private:
  struct Shared {
    QString text;
    QByteArray utf8;
    bool operator==(const Shared& o) const { return text == o.text; }
  };
  std::string texts_;
  std::vector<quint32> textEnds_;
  QList<Shared> shared_;
  std::vector<quint16> repeated_;
  std::vector<float> numbers_;
  int rows_ = 0;
  bool invalid_ = false;
};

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

// The transfer asks about lines holding control bytes once it has cut them. While the question
// waits the status line shows what it showed before the transfer, and it says again that the
// sheets are transferred only once the answer lets them be.
class AskedDuringTransfer final : public MessageSink {
 public:
  AskedDuringTransfer(MessageSink* messages, std::function<void(const QString&)> status)
      : messages_(messages), status_(std::move(status)) {}
  MsgAnswer show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override {
    if (buttons != MsgButtons::OkCancel) return messages_->show(text, buttons, icon, title);
    status_(QString());
    const MsgAnswer answer = messages_->show(text, buttons, icon, title);
    if (answer == MsgAnswer::Ok) status_(kTransferringSheets);
    return answer;
  }
  bool input(const QString& prompt, const QString& title, const QString& initial, QString* text) override {
    return messages_->input(prompt, title, initial, text);
  }

 private:
  MessageSink* messages_;
  std::function<void(const QString&)> status_;
};

// The run's state, so that every way out restores the window the same way.
class Run {
 public:
  Run(GuidanceTest test, GuidanceRunHost& host) : test_(test), host_(host) {}

  GuidanceRunOutcome go();

 private:
  void status(const QString& s) {
    shown_ = s;
    if (host_.setStatus) host_.setStatus(s);
  }
  void busy(bool on) {
    if (host_.setBusy) host_.setBusy(on);
  }
  void say(const QString& text, MsgIcon icon = MsgIcon::None) {
    if (host_.state && host_.state->messages) host_.state->messages->show(text, MsgButtons::Ok, icon);
  }
  // The early end of the run. A scale leaves the status line alone, which is empty until the
  // transfer; a transfer that failed must not leave its text behind.
  GuidanceRunOutcome early(GuidanceRunOutcome o) {
    busy(false);
    if (scaleTest(test_)) {
      if (host_.progress) host_.progress->hide();
      if (!shown_.isEmpty()) status(QString());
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
  // Scores every record the transfer stores into `made`, made ready for those of the file at
  // `path`.
  QuestionnaireRecords rowMaker(MadeRows& made, const QString& path) const;
  GuidanceRunOutcome score(const QString& results, int sheets, const MadeRows& made);

  GuidanceTest test_;
  GuidanceRunHost& host_;
  NormTable norms_;
  CddoKeys keys_;
  std::optional<LogCopiedAtEnd> logHeld_;
  QString shown_;  // the status line's text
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
    if (state.messages->show(first + kLineBreak + kRetryQuestion, MsgButtons::OkCancelDefaultCancel) !=
        MsgAnswer::Ok)
      return early(GuidanceRunOutcome::Cancelled);
  } else {
    QString error;
    if (!createResults(test_, db, results, &error) || !db.tableExists(results))
      return refuse(results + QStringLiteral(" tablosu oluşturulamadı.") +
                    (error.isEmpty() ? QString() : kLineBreak + error));
  }

  busy(true);
  status(kTransferringSheets);
  // The buffer's commit and the results' are copied into the file together.
  logHeld_.emplace(db);
  MadeRows made;
  AskedDuringTransfer asked(state.messages, [this](const QString& s) { status(s); });
  const SheetImportResult moved =
      transfer(test_, db, path, state.messages ? &asked : nullptr, rowMaker(made, path));
  if (!moved.ok) {
    busy(false);
    // No message: the file's shape was refused or its question cancelled, and said so.
    if (!moved.message.isEmpty()) say(moved.message, MsgIcon::Critical);
    return early(GuidanceRunOutcome::TransferFailed);
  }
  status(QStringLiteral("Değerlendiriliyor...."));
  return score(results, moved.sheets, made);
}

QuestionnaireRecords Run::rowMaker(MadeRows& made, const QString& path) const {
  const SheetRecordLayout record = recordOf(test_);
  const QStringList fields = record.tableFields();
  auto at = [&](const char* name) { return int(fields.indexOf(QLatin1StringView(name))); };
  const qint64 sheets = QFileInfo(path).size() / (record.dataLength + 2);  // CR LF
  if (scaleTest(test_)) {
    const ScaleInventory* inv = test_ == GuidanceTest::Abko ? &abkoInventory() : &kdeInventory();
    made.reserve(sheets, 6, int(inv->bestFields.size()), int(inv->scales.size()));
    QList<int> texts;
    for (const char* f : {"E_Adi", "E_Grno", "E_DERNO", "E_Cins", "E_TelNo", "E_TC"}) texts << at(f);
    const int answers = at("E_CevFen");
    return [this, &made, inv, texts, answers, s = ScaleSheetScores()](const QStringView* f) mutable {
      if (made.stopped()) return;
      scoreScaleSheet(*inv, f[answers], norms_, s);
      if (s.invalidPosition) return made.stopInvalid();
      for (int i : texts) made.text(f[i]);
      for (const std::optional<double>& v : s.scores) made.number(v);
      for (const QString& b : s.best) made.repeated(b);
      made.endRow();
    };
  }
  made.reserve(sheets, 4, 7, test_ == GuidanceTest::Cddo ? 21 : 14);
  QList<int> texts;
  for (const char* f : {"AdSoyad", "Grup", "Numara", "Telefon"}) texts << at(f);
  const int answers = at("Cevap");
  return [this, &made, texts, answers](const QStringView* f) {
    const CategoryScores s = test_ == GuidanceTest::Cddo ? scoreCddoSheet(keys_, f[answers])
                                                         : scoreSkoSheet(f[answers]);
    for (int i : texts) made.text(f[i]);
    for (int k = 0; k < 7; ++k) {
      made.number(s.match[k]);
      made.number(s.differ[k]);
    }
    if (test_ == GuidanceTest::Cddo)
      for (int k = 0; k < 7; ++k) made.number(s.differ[k]);
    for (int k = 0; k < 7; ++k) made.repeated(s.comments[k].value_or(QString()));
    made.endRow();
  };
}

GuidanceRunOutcome Run::score(const QString& results, int sheets, const MadeRows& made) {
  Database& db = *host_.db;
  const bool scales = scaleTest(test_);
  const ScaleInventory* inv =
      test_ == GuidanceTest::Abko ? &abkoInventory() : test_ == GuidanceTest::Kde ? &kdeInventory()
                                                                                  : nullptr;
  QStringList out;
  if (scales) {
    out = {"S_No", "Adi", "Grup", "No", "Cins", "Telefon", "TCKimlik"};
    for (const GuidanceScale& s : inv->scales) out << s.resultField;
    out << inv->bestFields;
  } else {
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
  BulkRows rows(write, results, out, BulkRows::LongTexts::Kept);
  if (!rows.ok()) return writeFailed(write);

  Progress* progress = scales ? host_.progress : nullptr;
  if (progress) {
    // The total is one above the number of sheets, as the transfer counted it.
    progress->total = sheets + 1;
    progress->done = 0;
    progress->reset(ExamType::None);
    if (progress->view) progress->view->setPanelColour(windowsColour(0xC0C000));
  }
  MadeRows::Reader row(made);
  if (scales) {
    const QString examNo = host_.state->guidanceExamNo.value(int(test_));
    for (int i = 0; i < sheets; ++i) {
      if (host_.yield) host_.yield();
      if (progress) {
        progress->done += 1;
        progress->step();
      }
      if (i == made.invalidSheet()) {
        busy(false);
        say(kGuidanceInvalidAnswerMessage);
        return GuidanceRunOutcome::InvalidAnswer;
      }
      int c = 0;
      rows.text(c++, examNo);
      for (int k = 0; k < 6; ++k) rows.utf8(c++, row.text());
      for (qsizetype k = 0; k < inv->scales.size(); ++k) rows.single(c++, row.number());
      for (qsizetype k = 0; k < inv->bestFields.size(); ++k) rows.utf8(c++, row.repeated());
      if (!rows.add()) return writeFailed(write);
    }
  } else {
    const int counts = test_ == GuidanceTest::Cddo ? 21 : 14;  // D and Y, and ÇDDÖ's PUAN
    for (int i = 0; i < sheets; ++i) {
      int c = 0;
      rows.text(c++, QStringLiteral("1"));
      for (int k = 0; k < 4; ++k) rows.utf8(c++, row.text());
      for (int k = 0; k < counts; ++k) rows.single(c++, row.number());
      for (int k = 0; k < 7; ++k) rows.utf8(c++, row.repeated());
      if (!rows.add()) return writeFailed(write);
    }
  }
  if (!write.commit()) return writeFailed(write);
  logHeld_.reset();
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
