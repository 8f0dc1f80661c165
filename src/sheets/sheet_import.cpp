#include "sheets/sheet_import.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/codepages.h"
#include "base/files.h"
#include "base/pipeline.h"
#include "base/lines.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/database.h"
#include "data/sheet_tables.h"
#include "sheets/data_file_check.h"

namespace vemor {
namespace {

constexpr int kListedLines = 20;  // lines named in one message box
constexpr int kMaxFields = 12;
const QString kBadValuesMessage =
    QStringLiteral("Veri dosyasında alanına sığmayan değerler var; hiçbir kağıt aktarılmadı.");
const QString kNoSheetMessage = QStringLiteral("Veri dosyasında aktarılacak kağıt bulunamadı.");

const QString kBlank = QStringLiteral(" ");
const QString kThreeBlanks = QStringLiteral("   ");

// Calls `each(lineNumber, text)` for every line that is not empty or all blank.
template <typename F>
void forEachSheetLine(const QByteArray& content, F each) {
  int lineNo = 0;
  QString text;
  forEachLine(content, [&](QByteArrayView line) {
    ++lineNo;
    if (isBlankLine(line)) return;
    decodeDataFileLine(line, text);
    each(lineNo, std::as_const(text));
  });
}

QString badLinesMessage(const QString& head, const QList<ParsedSheets::BadLine>& bad) {
  QString m = head;
  for (int i = 0; i < bad.size() && i < kListedLines; ++i)
    m += kLineBreak + QStringLiteral("Satır %1: %2").arg(bad[i].line).arg(bad[i].problems.join(", "));
  if (bad.size() > kListedLines)
    m += kLineBreak + QStringLiteral("... ve %1 satır daha").arg(bad.size() - kListedLines);
  return m;
}

bool allBlank(QStringView s) {
  for (QChar c : s)
    if (c != u' ') return false;
  return true;
}

// One sheet being built from a line: views into the line or into buffers kept from line to
// line, so that reading a large file allocates little.
struct SheetBuilder {
  const SheetLayout& layout;
  QStringList captions;
  QList<int> starts, ends;
  QStringView line;
  QStringView out[kMaxFields];
  QString buf[kMaxFields];
  QStringList problems;

  SheetBuilder(const SheetLayout& l, SheetLayoutKind kind, int n)
      : layout(l), captions(sheetLayoutCaptions(kind, l.nameOption, n)) {
    for (int r = 0; r < l.rowCount(); ++r) {
      starts << l.start(r);
      ends << l.end(r);
    }
  }
  void begin(QStringView text) {
    line = text;
    problems.clear();
  }
  QStringView cut(int row) const {
    const int s = starts[row], e = ends[row];
    if (s < 1 || e < s - 1 || s - 1 >= line.size()) return {};
    return line.mid(s - 1, qMin<qsizetype>(e - s + 1, line.size() - (s - 1)));
  }
  void fits(QStringView v, int width, int row) {
    if (v.size() > width) problems << captions[row];
  }
  // Trimmed; `whenEmpty` when nothing is left; checked against the field's width.
  QStringView plain(int row, const QString& whenEmpty, int width) {
    QStringView v = cut(row).trimmed();
    if (v.isEmpty()) v = whenEmpty;
    fits(v, width, row);
    return v;
  }
  // The buffers are written in place: appending piece by piece cost more than the cutting.
  static QChar* sized(QString& b, qsizetype size) {
    b.resize(size);
    return b.data();
  }
  QStringView name(int slot, int width) {
    const QStringView surname = layout.nameOption == 1 ? cut(kSurnameLayoutRow).trimmed() : QStringView();
    joinFitted(cut(kNameLayoutRow).trimmed(), surname, width, buf[slot]);
    return buf[slot];
  }
  QStringView number(int slot, int row, int width) {
    const QStringView v = cut(row).trimmed();
    fits(v, width, row);
    const qsizetype zeros = qMax<qsizetype>(0, width - v.size());
    QChar* d = sized(buf[slot], zeros + v.size());
    std::fill(d, d + zeros, QChar(u'0'));
    std::copy_n(v.data(), v.size(), d + zeros);
    return buf[slot];
  }
  QStringView booklet(int slot, int row) {
    const QStringView v = cut(row).trimmed();
    if (v.isEmpty()) return kBlank;
    QChar* d = sized(buf[slot], v.size());
    for (QChar c : v) *d++ = upperCaseKey(c);
    fits(buf[slot], 1, row);
    return buf[slot];
  }
};

// Runs `build` over every sheet line; good rows go to `sink` until the first bad line, after
// which only the bad lines are gathered.
template <typename Build, typename Sink>
QList<ParsedSheets::BadLine> runSheets(const QByteArray& content, SheetBuilder& b, Build build,
                                       Sink sink) {
  QList<ParsedSheets::BadLine> bad;
  forEachSheetLine(content, [&](int lineNo, const QString& text) {
    b.begin(text);
    build(b);
    if (!b.problems.isEmpty()) bad.append({lineNo, b.problems});
    else if (bad.isEmpty()) sink(b.out);
  });
  return bad;
}

// The values go where their sheet table has them (data/sheet_tables.h).
const QStringList kDbsFields = sheet_tables::dbsOSGECICI.fieldNames();
const QStringList kSbsFields = sheet_tables::FNGECICI.fieldNames();
const QStringList kYgsFields = sheet_tables::YGGecici.fieldNames();
static_assert(std::max({kDbsSheetFields.size(), kSbsSheetFields.size(), kYgsSheetFields.size()}) <=
              std::size_t(kMaxFields));

void buildDbs(SheetBuilder& b, int n) {
  static const QString noAnswers(120, u' ');
  constexpr const SheetTable& f = sheet_tables::dbsOSGECICI;
  using R = DbsLayoutRow;
  b.out[f.at("E_GRNO")] = b.plain(R::Group, kThreeBlanks, 3);
  b.out[f.at("E_DERNO")] = b.number(2, R::Number, n);
  b.out[f.at("E_ADI")] = b.name(0, 20);
  b.out[f.at("E_KT")] = b.booklet(3, R::Booklet);
  QStringView answers = b.cut(R::Answers);
  if (answers.isEmpty() || answers == kBlank) answers = noAnswers;
  b.fits(answers, 120, R::Answers);
  b.out[f.at("E_CEVSOS")] = answers;
}

void buildSbs(SheetBuilder& b) {
  static const QString noAnswers(30, u' ');
  constexpr const SheetTable& f = sheet_tables::FNGECICI;
  using R = SbsLayoutRow;
  b.out[f.at("E_DERNO")] = b.number(2, R::Number, 5);
  b.out[f.at("E_Adi")] = b.name(0, 20);
  b.out[f.at("E_Grno")] = b.plain(R::Group, kThreeBlanks, 3);
  auto answers = [&](int row) {
    QStringView v = b.cut(row);
    if (allBlank(v)) v = noAnswers;
    b.fits(v, 30, row);
    return v;
  };
  b.out[f.at("E_TelNo")] = b.plain(R::Phone, kBlank, 10);
  b.out[f.at("E_TC")] = b.plain(R::Identity, kBlank, 11);
  b.out[f.at("E_Kt")] = b.booklet(3, R::Booklet);
  b.out[f.at("E_CEVTUR")] = answers(R::Turkish);
  b.out[f.at("E_CEVMAT")] = answers(R::Math);
  b.out[f.at("E_CevFen")] = answers(R::Science);
  b.out[f.at("E_CEVSOS")] = answers(R::Social);
  b.out[f.at("E_CEVING")] = answers(R::Language);
  b.out[f.at("E_Gr2")] = b.plain(R::Group2, kBlank, 3);
}

void buildYgs(SheetBuilder& b) {
  constexpr const SheetTable& f = sheet_tables::YGGecici;
  using R = YgsLayoutRow;
  b.out[f.at("E_DERNO")] = b.number(2, R::Number, 5);
  b.out[f.at("E_Adi")] = b.name(0, 18);
  b.out[f.at("E_Grno")] = b.plain(R::Group, kThreeBlanks, 3);
  b.out[f.at("E_Kt")] = b.booklet(3, R::Booklet);
  b.out[f.at("E_Bolum")] = b.plain(R::Department, kBlank, 1);
  b.out[f.at("E_Kimlik")] = b.plain(R::Identity, kBlank, 11);
  // Türkçe then Sosyal, Matematik then Fen: the first half padded to 50.
  auto join = [&](int slot, int first, int second) {
    QStringView a = b.cut(first), z = b.cut(second);
    if (a.isEmpty()) a = kBlank;
    if (z.isEmpty()) z = kBlank;
    b.fits(a, 50, first);
    b.fits(z, 50, second);
    QString& t = b.buf[slot];
    t.clear();
    t += a;
    if (t.size() < 50) t.resize(50, u' ');
    t += z;
    return QStringView(t);
  };
  constexpr int verbal = f.at("E_CevSoz1"), numeric = f.at("E_CevSay1");
  b.out[verbal] = join(verbal, R::Turkish, R::Social);
  b.out[numeric] = join(numeric, R::Math, R::Science);
  b.out[f.at("E_Evtel")] = b.plain(R::HomePhone, kBlank, 10);
  b.out[f.at("E_Ceptel")] = b.plain(R::MobilePhone, kBlank, 10);
}

const QStringList& fieldsOf(SheetLayoutKind kind) {
  switch (kind) {
    case SheetLayoutKind::Sbs: return kSbsFields;
    case SheetLayoutKind::Ygs: return kYgsFields;
    case SheetLayoutKind::Dbs: break;
  }
  return kDbsFields;
}

template <typename Sink>
QList<ParsedSheets::BadLine> runKind(SheetLayoutKind kind, const QByteArray& content,
                                     const SheetLayout& l, int n, Sink sink) {
  SheetBuilder b(l, kind, n);
  switch (kind) {
    case SheetLayoutKind::Sbs: return runSheets(content, b, buildSbs, sink);
    case SheetLayoutKind::Ygs: return runSheets(content, b, buildYgs, sink);
    case SheetLayoutKind::Dbs: break;
  }
  return runSheets(content, b, [n](SheetBuilder& x) { buildDbs(x, n); }, sink);
}

ParsedSheets parseKind(SheetLayoutKind kind, const QByteArray& content, const SheetLayout& l,
                       int n) {
  ParsedSheets p;
  p.rows.fields = fieldsOf(kind);
  const int width = int(p.rows.fields.size());
  p.bad = runKind(kind, content, l, n, [&](const QStringView* v) {
    for (int i = 0; i < width; ++i) p.rows.values << v[i].toString();
  });
  return p;
}

}  // namespace

const SheetTable& sheetTableOf(SheetLayoutKind kind) {
  switch (kind) {
    case SheetLayoutKind::Sbs: return sheet_tables::FNGECICI;
    case SheetLayoutKind::Ygs: return sheet_tables::YGGecici;
    case SheetLayoutKind::Dbs: break;
  }
  return sheet_tables::dbsOSGECICI;
}

ParsedSheets parseDbsSheets(const QByteArray& content, const SheetLayout& l, int n) {
  return parseKind(SheetLayoutKind::Dbs, content, l, n);
}

ParsedSheets parseSbsSheets(const QByteArray& content, const SheetLayout& l) {
  return parseKind(SheetLayoutKind::Sbs, content, l, 5);
}

ParsedSheets parseYgsSheets(const QByteArray& content, const SheetLayout& l) {
  return parseKind(SheetLayoutKind::Ygs, content, l, 5);
}

namespace {

bool allNul(QStringView s) {
  for (QChar c : s)
    if (c != QChar(0)) return false;
  return !s.isEmpty();
}

void cutFields(const SheetRecordLayout& record, const QString& line, QStringList& out) {
  out = cutSheetFields(record, line);
}

// The same fields as views into the line, for a reader that copies them at once: no text is
// made per field.
void cutFields(const SheetRecordLayout& record, const QString& line,
               std::vector<QStringView>& out) {
  out.resize(size_t(record.fields.size()));
  for (qsizetype i = 0; i < record.fields.size(); ++i) {
    const SheetField& f = record.fields[i];
    out[size_t(i)] =
        f.start - 1 < line.size() ? QStringView(line).mid(f.start - 1, f.width) : QStringView();
  }
}

// Fixed records read as lines; `sink` gets the cut fields of every good record until the first
// bad line, after which only the bad lines are gathered. `Fields` is what they are cut into.
template <typename Fields = QStringList, typename Sink>
QList<ParsedSheets::BadLine> runFixed(const QByteArray& content, const SheetRecordLayout& record,
                                      int nameField, int noField, Sink sink) {
  QList<ParsedSheets::BadLine> bad;
  Fields f;
  forEachSheetLine(content, [&](int lineNo, const QString& line) {
    if (allNul(line)) return;
    if (line.size() != record.dataLength) {
      bad.append({lineNo, {QStringLiteral("%1 karakter").arg(line.size())}});
      return;
    }
    cutFields(record, line, f);
    if (allNul(f[nameField]) && allNul(f[noField])) return;
    if (bad.isEmpty()) sink(std::as_const(f));
  });
  return bad;
}

// `build` turns the cut fields into the row.
template <typename F>
ParsedSheets parseFixed(const QByteArray& content, const SheetRecordLayout& record,
                        int nameField, int noField, F build) {
  ParsedSheets p;
  p.rows.fields = record.tableFields();
  p.bad = runFixed(content, record, nameField, noField,
                   [&](const QStringList& f) { p.rows.values << build(f); });
  return p;
}

}  // namespace

namespace {

// An LYS record as its sheet table holds it, each value at its field's place, found by name
// once: name and surname joined, the booklet upper-cased (a blank one "A"), the rest as cut.
class LysSheetValues {
 public:
  LysSheetValues(const SheetRecordLayout& record, const SheetTable& table)
      : from_(table.fields.size(), -1), out_(table.fields.size()) {
    const QStringList names = table.fieldNames();
    for (int r = 0; r < int(record.fields.size()); ++r) {
      const int at = int(names.indexOf(record.fields[r].tableField));
      if (at == kName) nameParts_.push_back(r);
      else if (at >= 0 && from_[size_t(at)] < 0) from_[size_t(at)] = r;
    }
  }

  template <typename Fields, typename Add>
  void operator()(const Fields& f, Add add) {
    name_.clear();
    for (size_t k = 0; k < nameParts_.size(); ++k) {
      if (k > 0) name_ += u' ';
      name_ += QStringView(f[nameParts_[k]]).trimmed();
    }
    for (size_t t = 0; t < from_.size(); ++t)
      out_[t] = from_[t] < 0 ? QStringView() : QStringView(f[size_t(from_[t])]);
    booklet_ = out_[size_t(kBooklet)].toString();
    for (QChar& c : booklet_) c = upperCaseKey(c);
    if (booklet_ == u" ") booklet_ = QStringLiteral("A");
    out_[size_t(kName)] = name_;
    out_[size_t(kBooklet)] = booklet_;
    add(std::as_const(out_));
  }

 private:
  // Every LYS table starts with the same head.
  static constexpr int kName = sheet_tables::lysHead.at("E_Adi");
  static constexpr int kBooklet = sheet_tables::lysHead.at("E_Kt");
  std::vector<int> nameParts_;  // the record's fields of the name, in order
  std::vector<int> from_;       // by table field, the record's field it takes
  QString name_, booklet_;
  std::vector<QStringView> out_;
};

// Lines [from, to) of `lines`, cut by `cut(slice, firstLine)` on a few runs side by side, and
// joined in line order; a bad line keeps its number over the whole file.
template <typename Cut>
CutSheets cutInRuns(const QByteArray& content, const QStringList& fields, Cut cut) {
  const QList<QByteArrayView> lines = lineViews(content);
  const int n = int(lines.size());
  std::vector<CutSheets> parts(size_t(runsFor(n)));
  inRuns(n, [&](int from, int to, int run) {
    const char* const fileEnd = content.constData() + content.size();
    const char* begin = from < n ? lines[from].data() : fileEnd;
    const char* end = to < n ? lines[to].data() : fileEnd;
    CutSheets& part = parts[size_t(run)];
    part.sheets = HeldSheets(fields);
    part.bad = cut(QByteArray::fromRawData(begin, end - begin), part.sheets);
    for (ParsedSheets::BadLine& b : part.bad) b.line += from;
  });
  CutSheets out{HeldSheets(fields), {}};
  for (CutSheets& part : parts) {
    out.sheets.append(std::move(part.sheets));
    out.bad.append(std::move(part.bad));
  }
  return out;
}

}  // namespace

ParsedSheets parseLysSheets(const QByteArray& content, int lysType) {
  const SheetRecordLayout record = lysSheetRecord(lysType);
  const SheetTable& table = sheet_tables::lys(lysType);
  ParsedSheets p;
  p.rows.fields = table.fieldNames();
  // Room for as many records as the file can hold: a long file's list is not grown, and
  // copied, again and again.
  p.rows.reserve(int(content.size() / (record.dataLength + 1)));
  LysSheetValues values(record, table);
  p.bad = runFixed<std::vector<QStringView>>(content, record, 0, 3, [&](const std::vector<QStringView>& f) {
    values(f, [&](const std::vector<QStringView>& v) {
      for (QStringView x : v) p.rows.values << x.toString();
    });
  });
  return p;
}

CutSheets cutLysSheets(const QByteArray& content, int lysType) {
  const SheetRecordLayout record = lysSheetRecord(lysType);
  const SheetTable& table = sheet_tables::lys(lysType);
  return cutInRuns(content, table.fieldNames(), [&](const QByteArray& slice, HeldSheets& out) {
    LysSheetValues values(record, table);
    return runFixed<std::vector<QStringView>>(slice, record, 0, 3, [&](const std::vector<QStringView>& f) {
      values(f, [&](const std::vector<QStringView>& v) { out.add(v); });
    });
  });
}

CutSheets cutOssSheets(const QByteArray& content) {
  const SheetRecordLayout record = ossSheetRecord();
  const QStringList names = sheet_tables::OSGECICI.fieldNames();
  // Where each OSGECICI field stands in a line: its record fields lie side by side.
  struct Span {
    qsizetype from = -1, width = 0;
  };
  std::vector<Span> spans(size_t(names.size()));
  for (const SheetField& f : record.fields) {
    const qsizetype at = names.indexOf(f.tableField);
    if (at < 0) continue;
    Span& sp = spans[size_t(at)];
    if (sp.from < 0) sp.from = f.start - 1;
    sp.width += f.width;
  }
  constexpr int nameAt = sheet_tables::OSGECICI.at("E_Adi");
  constexpr int numberAt = sheet_tables::OSGECICI.at("E_DERNO");
  constexpr int bookletAt = sheet_tables::OSGECICI.at("E_Kt");
  return cutInRuns(content, names, [&](const QByteArray& slice, HeldSheets& out) {
    QList<ParsedSheets::BadLine> bad;
    std::vector<QStringView> values(spans.size());
    QString booklet;
    forEachSheetLine(slice, [&](int lineNo, const QString& line) {
      if (allNul(line)) return;
      if (line.size() != record.dataLength) {
        bad.append({lineNo, {QStringLiteral("%1 karakter").arg(line.size())}});
        return;
      }
      for (size_t f = 0; f < spans.size(); ++f) values[f] = QStringView(line).mid(spans[f].from, spans[f].width);
      if (allNul(values[size_t(nameAt)]) && allNul(values[size_t(numberAt)])) return;
      booklet = values[size_t(bookletAt)].toString();
      if (booklet == u" ") booklet = QStringLiteral("A");
      else
        for (QChar& c : booklet) c = upperCaseKey(c);
      values[size_t(bookletAt)] = booklet;
      out.add(values);
    });
    return bad;
  });
}

ParsedSheets parseQuestionnaireSheets(const QByteArray& content,
                                      const SheetRecordLayout& record) {
  return parseFixed(content, record, 0, 2, [](const QStringList& f) { return f; });
}

SheetImportResult storeParsedSheets(Database& db, const QString& table, const ParsedSheets& p) {
  SheetImportResult r;
  if (!p.bad.isEmpty()) {
    r.message = badLinesMessage(kBadValuesMessage, p.bad);
    return r;
  }
  if (p.rows.count() == 0) {
    r.message = kNoSheetMessage;
    return r;
  }
  QString error;
  if (!replaceSheetRows(db, table, p.rows, &error)) {
    r.message = error + kLineBreak + QStringLiteral("Kağıtlar aktarılamadı.");
    return r;
  }
  r.ok = true;
  r.sheets = p.rows.count();
  return r;
}

namespace {

// Cut sheets handed from the thread that cuts the lines to those that read them: their values
// one after another in one text, shared by the readers and let go by the last.
struct SheetBatch {
  static constexpr size_t kSheets = 1024;
  QString text;
  std::vector<qsizetype> ends;  // where each value ends in `text`
  void add(QStringView v) {
    text += v;
    ends.push_back(text.size());
  }
  QStringView value(size_t i) const {
    const qsizetype from = i == 0 ? 0 : ends[i - 1];
    return QStringView(text).mid(from, ends[i] - from);
  }
};
using HeldBatch = std::shared_ptr<const SheetBatch>;

// Some batches at a time (a few MB), so that a large file is never held cut as a whole.
class SheetBatches {
 public:
  void push(HeldBatch b) {
    std::unique_lock lock(m_);
    changed_.wait(lock, [&] { return full_.size() < kHeld || cancelled_; });
    if (!cancelled_) full_.push_back(std::move(b));
    changed_.notify_all();
  }
  void finish() {
    const std::lock_guard lock(m_);
    done_ = true;
    changed_.notify_all();
  }
  // The reader has failed or stopped: what is still cut is dropped.
  void cancel() {
    const std::lock_guard lock(m_);
    cancelled_ = true;
    full_.clear();
    changed_.notify_all();
  }
  bool cancelled() const { return cancelled_; }
  // Null after the last batch.
  HeldBatch pop() {
    std::unique_lock lock(m_);
    changed_.wait(lock, [&] { return !full_.empty() || done_ || cancelled_; });
    if (full_.empty()) return nullptr;
    HeldBatch b = std::move(full_.front());
    full_.pop_front();
    changed_.notify_all();
    return b;
  }

 private:
  static constexpr size_t kHeld = 4;
  std::mutex m_;
  std::condition_variable changed_;
  std::deque<HeldBatch> full_;
  bool done_ = false;
  std::atomic<bool> cancelled_ = false;  // read by the cutting thread at every sheet
};

// What the writing thread saw of a file's sheets, for the caller to word the result.
struct StoredSheets {
  QList<ParsedSheets::BadLine> bad;
  int cut = 0;      // sheets handed over to be written
  int written = 0;  // of those, added to the transaction
};

// The lines are cut on a thread of their own from the start, while this one runs `check` on
// the file's shape and then writes the sheets cut before. `cut(add)` calls `add` with the
// values of every good sheet and returns the bad lines; `check()` gives the result when the
// file is refused. The sheets go straight into the table's transaction, which only `finish`
// commits: a bad line or a failed write drops it, so the table stays as it was. `beside`, when
// given, gets the values of every sheet handed over to be written, in order, on a third
// thread, so that its work neither waits for the writes nor holds up the cutting; it has had
// them all when this returns.
template <typename Cut, typename Check, typename Finish>
SheetImportResult storeWhileCutting(Database& db, const QString& table, const QStringList& fields,
                                    Cut cut, Check check, Finish finish,
                                    const QuestionnaireRecords& beside = {}) {
  const int width = int(fields.size());
  SheetBatches batches, besideBatches;
  StoredSheets seen;
  // On kept threads: the next import takes its memory where this one lets it go.
  std::optional<Beside> cutter, reader;
  cutter.emplace(sideThread(SideThread::ImportCutting), [&] {
    auto batch = std::make_shared<SheetBatch>();
    const auto hand = [&] {
      if (beside) besideBatches.push(batch);
      batches.push(std::exchange(batch, {}));
    };
    seen.bad = cut([&](const auto& v) {
      if (batches.cancelled()) return;
      for (int i = 0; i < width; ++i) batch->add(v[i]);
      if (batch->ends.size() < size_t(width) * SheetBatch::kSheets) return;
      const qsizetype room = batch->text.size();
      hand();
      batch = std::make_shared<SheetBatch>();
      batch->text.reserve(room);
      batch->ends.reserve(size_t(width) * SheetBatch::kSheets);
    });
    if (!batch->ends.empty()) hand();
    besideBatches.finish();
    batches.finish();
  });
  if (beside)
    reader.emplace(sideThread(SideThread::ImportHanding), [&] {
      std::vector<QStringView> values(static_cast<size_t>(width));
      while (const HeldBatch b = besideBatches.pop())
        for (size_t at = 0; at < b->ends.size(); at += size_t(width)) {
          for (int i = 0; i < width; ++i) values[size_t(i)] = b->value(at + size_t(i));
          beside(values.data());
        }
    });
  // Whatever way this ends early, the threads are stopped first.
  const struct Stopped {
    SheetBatches &batches, &besideBatches;
    std::optional<Beside> &cutter, &reader;
    ~Stopped() {
      if (!cutter && !reader) return;
      batches.cancel();
      besideBatches.cancel();
      cutter.reset();
      reader.reset();
    }
  } stopped{batches, besideBatches, cutter, reader};
  if (std::optional<SheetImportResult> refused = check()) return *std::move(refused);
  SheetTableWriter writer(db, table, fields);
  std::vector<QStringView> values(static_cast<size_t>(width));
  while (const HeldBatch b = batches.pop()) {
    bool written = true;
    seen.cut += int(b->ends.size() / size_t(width));
    for (size_t at = 0; at < b->ends.size() && written; at += size_t(width)) {
      for (int i = 0; i < width; ++i) values[size_t(i)] = b->value(at + size_t(i));
      written = writer.add(values.data());
      seen.written += written;
    }
    if (!written) batches.cancel();
  }
  cutter.reset();
  SheetImportResult result = finish(std::as_const(seen), writer);
  // The commit has run beside the last of its reading.
  reader.reset();
  return result;
}

QString notStoredMessage(const SheetTableWriter& writer) {
  return writer.error() + kLineBreak + QStringLiteral("Kağıtlar aktarılamadı.");
}

}  // namespace

SheetFileRead readSheetFile(SheetLayoutKind kind, const QString& path, const SheetLayout& layout,
                            int studentNoWidth, MessageSink* messages) {
  SheetFileRead r;
  const auto content = readWholeFile(path);
  if (!content) {
    r.message = kDataFileErrorMessage;
    return r;
  }
  // The lines are cut while their shape is looked at; a refused file waits for the cutting.
  HeldSheets sheets(fieldsOf(kind));
  QList<ParsedSheets::BadLine> bad;
  {
    Beside cutter(sideThread(SideThread::ImportCutting), [&](const std::stop_token& stop) {
      bad = runKind(kind, *content, layout, studentNoWidth, [&](const QStringView* v) {
        if (!stop.stop_requested()) sheets.add(v);
      });
    });
    if (!acceptSheetLines(*content, firstAnswerColumn(kind, layout), messages, &r.message)) return r;
    cutter.join();
  }
  if (!bad.isEmpty()) {
    r.message = badLinesMessage(kBadValuesMessage, bad);
    return r;
  }
  if (sheets.isEmpty()) {
    r.message = kNoSheetMessage;
    return r;
  }
  r.ok = true;
  r.sheets = std::move(sheets);
  return r;
}

bool storeHeldSheets(Database& db, const QString& table, const HeldSheets& sheets, QString* error) {
  SheetTableWriter writer(db, table, sheets.fields());
  std::vector<QStringView> values(size_t(sheets.width()));
  for (int i = 0; i < sheets.count() && writer.ok(); ++i) {
    const HeldSheets::Sheet s = sheets.sheet(i);
    for (int f = 0; f < sheets.width(); ++f) values[size_t(f)] = s.value(f);
    if (!writer.add(values.data())) break;
  }
  if (writer.commit()) return true;
  if (error) *error = writer.error() + kLineBreak + QStringLiteral("Kağıtlar aktarılamadı.");
  return false;
}

SheetImportResult importSheetFile(Database& db, SheetLayoutKind kind, const QString& path,
                                  const SheetLayout& layout, int studentNoWidth,
                                  MessageSink* messages) {
  SheetFileRead read = readSheetFile(kind, path, layout, studentNoWidth, messages);
  if (!read.ok) return {false, 0, read.message};
  QString error;
  if (!storeHeldSheets(db, sheetTableOf(kind).tableName(), read.sheets, &error)) return {false, 0, error};
  return {true, read.sheets.count(), {}};
}

namespace {

// The questionnaire records go to the table as cut, a value per field.
SheetImportResult transferQuestionnaire(Database& db, const QString& table, const QString& path,
                                        const SheetRecordLayout& record, MessageSink* messages,
                                        const QuestionnaireRecords& each) {
  constexpr int nameField = 0, noField = 2;
  // Mapped rather than read: its pages come from the system's cache as the file is checked
  // and cut, without a copy of the whole file made first.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {false, 0, path + QStringLiteral(" isimli dosya bulunamadı")};
  const qint64 size = file.size();
  const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
  const std::optional<QByteArray> content =
      mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.readAll();
  // Lines of another length are named by the cutting; the bytes are looked at beside it and
  // the writes, and the file refused or asked about before anything is committed: a refused or
  // cancelled file still stores nothing, and the question still comes before any other message.
  std::future<DataFileShape> shape = std::async(std::launch::async, [&] {
    return sheetLinesShape(*content, 0, [&](QByteArrayView line) {
      return isNulRecord(record, nameField, noField, line);
    });
  });
  return storeWhileCutting(
      db, table, record.tableFields(),
      [&](const auto& add) {
        return runFixed<std::vector<QStringView>>(*content, record, nameField, noField, add);
      },
      []() -> std::optional<SheetImportResult> { return std::nullopt; },
      [&](const StoredSheets& s, SheetTableWriter& writer) -> SheetImportResult {
        QString why;
        if (!acceptDataFileShape(shape.get(), messages, &why)) return {false, 0, why};
        if (!s.bad.isEmpty()) return {false, 0, badLengthMessage(record.dataLength, s.bad)};
        if (s.cut == 0) return {false, 0, kNoSheetMessage};
        if (!writer.ok() || !writer.commit()) return {false, 0, notStoredMessage(writer)};
        return {true, s.written, {}};
      },
      each);
}

}  // namespace

QString badLengthMessage(int length, const QList<ParsedSheets::BadLine>& bad) {
  return badLinesMessage(
      QStringLiteral("Şu satırların uzunluğu %1 karakter değil; hiçbir kağıt aktarılmadı.").arg(length), bad);
}

SheetImportResult transferAbkoKdeSheets(Database& rehber, const QString& path,
                                        MessageSink* messages, const QuestionnaireRecords& each) {
  return transferQuestionnaire(rehber, sheet_tables::rehberFNGECICI.tableName(), path, abkoKdeSheetRecord(),
                               messages, each);
}

SheetImportResult transferSkoSheets(Database& rehber, const QString& path, MessageSink* messages,
                                    const QuestionnaireRecords& each) {
  return transferQuestionnaire(rehber, sheet_tables::skoGecici.tableName(), path, skoSheetRecord(),
                               messages, each);
}

SheetImportResult transferCddoSheets(Database& rehber, const QString& path, MessageSink* messages,
                                     const QuestionnaireRecords& each) {
  return transferQuestionnaire(rehber, sheet_tables::Gecici.tableName(), path, cddoSheetRecord(), messages,
                               each);
}

}  // namespace vemor
