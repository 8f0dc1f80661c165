/*
 * Counts for every question how many students chose each option, left it blank or marked it
 * invalidly, and stores counts and percentages in the tables of the given plans.
 * runFrequencyAnalysis reads the results table once and passes each student to Counter::add, which
 * updates one slot per plan. The tables are filled by writePlan after the last student has been
 * read, all within one ResultsWrite that is committed at the end. runAndReport wraps this run,
 * hides the progress display and shows a failure.
 */
#include "analysis/frequency_count.h"

#include <algorithm>
#include <array>

#include "analysis/analysis_register.h"
#include "base/app_state.h"
#include "base/event_gate.h"
#include "base/messages.h"
#include "data/bulk_write.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/statement.h"

namespace vemor {

// A character outside this set gives -1 and is counted nowhere. The student still belongs to the
// divisor, so the percentages of a question can add up to less than 100.
int markSlot(QChar mark) {
  switch (mark.unicode()) {
    case 'A': case 'a': return kSlotA;
    case 'B': case 'b': return kSlotB;
    case 'C': case 'c': return kSlotC;
    case 'D': case 'd': return kSlotD;
    case 'E': case 'e': return kSlotE;
    case ' ': return kSlotBlank;
    case '*': return kSlotInvalid;
    default: return -1;
  }
}

// The order must follow the kSlot numbers, because writePlan puts counts[m] into the m-th of these
// columns.
const QStringList& countFields() {
  static const QStringList f = {"A", "B", "C", "D", "E", "Bos", "gecersiz"};
  return f;
}

// Same order as countFields: the percentage of slot m stands in the m-th column here.
const QStringList& percentFields() {
  static const QStringList f = {"yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeE", "yuzdeBos", "yuzdeG"};
  return f;
}

// Changes a to z and nothing else, so "b" and "B" share a slot while a letter such as "ş" stays as
// it is and gets its own.
QString upperBooklet(const QString& booklet) {
  // Most letters are upper case already: no copy then.
  if (std::none_of(booklet.cbegin(), booklet.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
    return booklet;
  QString b = booklet;
  for (QChar& c : b)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
  return b;
}

namespace {

// A larger count makes writePlan give up before the row is added.
constexpr int kCountLimit = 32767;
const QString kAcrossBooklets = QStringLiteral("BCDE");

struct Cell {
  std::array<int, kMarkSlots> counts{};
  QChar key;
  // False leaves Dogru null. That happens on rows across booklets when no booklet-A student
  // supplied a key letter.
  bool keySet = false;
  // writePlan skips cells where this is false, so a question that no student of the slot reached
  // gets no row.
  bool reached = false;
};

// The rows of one booklet, group, group-and-booklet or of all students: every question of
// every lesson, and the students it stands for.
struct Slot {
  QString booklet;
  QString group;
  // The divisor of all percentages of the slot, including students whose marks were not counted.
  int students = 0;
  QVector<Cell> cells;
};

struct PlanCounts {
  const FrequencyPlan* plan = nullptr;
  // Holds positions in groups rather than pointers, since groups grows while students are read.
  // The rows are later written in the order in which the slots first appeared.
  QHash<std::pair<QString, QString>, int> slotOf;
  QList<Slot> groups;
};


// Where lesson l, question q (both 0-based) stands among a slot's cells.
struct CellIndex {
  // Lessons of 20 and 30 questions start at 0 and 20 and give a total of 50; a negative count
  // takes no cells.
  QVector<int> lessonStart;
  int total = 0;
  explicit CellIndex(const QList<AnalysisLesson>& lessons) {
    for (const AnalysisLesson& l : lessons) {
      lessonStart << total;
      total += qMax(0, l.count);
    }
  }
};

// What tells one slot from another: (group, booklet) as far as the rows are kept apart.
std::pair<QString, QString> slotKey(RowsPer per, const QString& booklet, const QString& group) {
  // The parts that are not kept apart stay empty. Under Booklet, students of groups 1 and 2 with
  // booklet A meet in the key ("", "A"); under All, everyone shares one key.
  switch (per) {
    case RowsPer::Booklet: return {QString(), booklet};
    case RowsPer::GroupAndBooklet: return {group, booklet};
    case RowsPer::Group: return {group, QString()};
    case RowsPer::All: return {};
  }
  return {};
}

// markSlot for the counting loop: one look-up per mark.
struct MarkTable {
  std::array<signed char, 128> slot{};
  MarkTable() {
    for (int c = 0; c < 128; ++c) slot[c] = static_cast<signed char>(markSlot(QChar(c)));
  }
  int operator()(QChar c) const { return c.unicode() < 128 ? slot[c.unicode()] : -1; }
};

// Keeps a reference to the description and pointers to its plans and keys, so the description must
// outlive the counter and stay unchanged. Call prepareAcrossBooklets before the first add, or
// booklets other than A are not counted across booklets.
class Counter {
 public:
  explicit Counter(const AnalysisDescription& desc)
      : spec_(desc), cells_(desc.lessons), bookletKey_(desc.lessons.size(), nullptr) {
    for (const FrequencyPlan& p : desc.plans) {
      PlanCounts pc;
      pc.plan = &p;
      plans_ << pc;
    }
    // Every booklet-A question has its row across booklets, students or not.
    for (PlanCounts& pc : plans_)
      if (pc.plan->rowsPer == RowsPer::All) slotFor(pc, QString(), QString());
  }

  // One student: `answers` and `keys` per lesson (keys empty where the lesson has no key field).
  void add(const QString& rawBooklet, const QString& group, const QStringList& answers, const QStringList& keys) {
    const QString booklet = upperBooklet(rawBooklet);
    const bool countsNothing = spec_.blankBookletCountsNothing && booklet.trimmed().isEmpty();
    // Each lesson's key for this booklet, where the lesson has no key field.
    const auto perLesson = spec_.bookletLessonKeys.constFind(booklet);
    const auto k = spec_.bookletKeys.constFind(booklet);
    const QString* common = k != spec_.bookletKeys.constEnd() ? &k.value() : &empty_;
    // A key from bookletLessonKeys comes first, then the booklet's common key, then the empty
    // text. A lesson beyond the end of the per-lesson list also falls back to the common key.
    for (int l = 0; l < spec_.lessons.size(); ++l)
      bookletKey_[l] = perLesson != spec_.bookletLessonKeys.constEnd() && l < perLesson->size()
                           ? &(*perLesson)[l]
                           : common;
    for (PlanCounts& pc : plans_) {
      Slot& slot = slotFor(pc, booklet, group);
      // Counted before the checks below: a student with a blank booklet, or one without question
      // numbers, still enlarges the divisor although no mark is added.
      ++slot.students;
      if (countsNothing) continue;
      const bool across = pc.plan->acrossBooklets();
      const QVector<int>* numbers = nullptr;
      if (across && booklet != QLatin1String("A")) {
        const auto n = numbersOf_.constFind(booklet);
        if (n == numbersOf_.constEnd()) continue;  // no question numbers for this booklet
        numbers = &n.value();
      }
      for (int l = 0; l < spec_.lessons.size(); ++l) {
        const AnalysisLesson& lesson = spec_.lessons[l];
        const QString& answer = answers[l];
        const bool ownKey = !lesson.keyField.isEmpty();
        const QString& key = ownKey ? keys[l] : *bookletKey_[l];
        // A single blank in both the marks and the lesson's own key field means the student did
        // not have this lesson; its cells are then not even reached.
        if (spec_.absentLessonCountsNothing && ownKey && answer == QLatin1String(" ") &&
            key == QLatin1String(" "))
          continue;
        const int start = cells_.lessonStart[l];
        // Question q stands at offset + q of both texts; a text that ends early has no mark or
        // key character there.
        const int offset = qMax(0, lesson.offset);
        // With offset 20 and a text of 15 characters the pointer stops at the end and the count
        // below becomes 0, so nothing past the text is read.
        const QChar* marks = answer.constData() + qMin(offset, int(answer.size()));
        const int markCount = qMax(0, int(answer.size()) - offset);
        const QChar* keyText = key.constData() + qMin(offset, int(key.size()));
        const int keyCount = qMax(0, int(key.size()) - offset);
        // Question numbers lead to positions within the whole slot, so the base is its first cell;
        // without them q is relative to the start of the lesson.
        Cell* cells = slot.cells.data() + (numbers ? 0 : start);
        const int* rowOf = numbers ? numbers->constData() + start : nullptr;
        if (rowOf) countLesson<true>(cells, rowOf, lesson.count, marks, markCount, keyText, keyCount);
        else countLesson<false>(cells, rowOf, lesson.count, marks, markCount, keyText, keyCount);
      }
    }
  }

  // The questions of one lesson for one student: each reaches its row and counts its mark.
  // Across booklets a booklet other than A reaches the rows through its question numbers and
  // gives no key letter.
  template <bool kNumbers>
  void countLesson(Cell* cells, const int* rowOf, int count, const QChar* marks, int markCount,
                   const QChar* keyText, int keyCount) const {
    for (int q = 0; q < count; ++q) {
      const int row = kNumbers ? rowOf[q] : q;
      // No booklet-A question carries this number, so the mark has no row to count on.
      if (kNumbers && row < 0) continue;
      Cell& c = cells[row];
      c.reached = true;
      if (!kNumbers) {
        // Each student overwrites the key letter, so the last one read decides it. A key that is
        // too short gives a blank.
        c.key = q < keyCount ? keyText[q] : QChar(u' ');
        c.keySet = true;
      }
      if (q < markCount) {
        const int m = marks_(marks[q]);
        if (m >= 0) ++c.counts[m];
      }
    }
  }

  // Turns the numbering around: the input gives booklet X's number for each booklet-A question,
  // while add needs the A row for each question of X. For one lesson with the numbers 3, 1, 2 the
  // map becomes 1, 2, 0, so the first mark of X counts on row 1, which is booklet-A question 2.
  void prepareAcrossBooklets() {
    // booklet X -> per cell of a slot (the questions of booklet X in lesson order) the row it counts on
    for (auto it = spec_.bookletNumbers.constBegin(); it != spec_.bookletNumbers.constEnd(); ++it) {
      QVector<int> map(cells_.total, -1);
      for (int l = 0; l < spec_.lessons.size(); ++l) {
        const int start = cells_.lessonStart[l];
        const int n = qMax(0, spec_.lessons[l].count);
        // The first booklet-A question (in question order) carrying each number.
        for (int a = n - 1; a >= 0; --a) {
          // Numbers count from 1 within the lesson; 0 or a number above n is left out. Going
          // backwards lets the lowest booklet-A question win when a number occurs twice.
          const int x = it.value().value(start + a, 0);
          if (x >= 1 && x <= n) map[start + x - 1] = start + a;
        }
      }
      numbersOf_.insert(it.key(), map);
    }
  }

  QList<PlanCounts>& plans() { return plans_; }
  const CellIndex& cells() const { return cells_; }

 private:
  // Finds the slot or creates it. The reference holds until the next new slot of the same plan,
  // because appending can move the list.
  Slot& slotFor(PlanCounts& pc, const QString& booklet, const QString& group) {
    const RowsPer per = pc.plan->rowsPer;
    const auto key = slotKey(per, booklet, group);
    auto it = pc.slotOf.constFind(key);
    if (it != pc.slotOf.constEnd()) return pc.groups[it.value()];
    Slot s;
    // Rows joined across booklets are labelled "A", since they follow the question order of that
    // booklet.
    s.booklet = per == RowsPer::Booklet || per == RowsPer::GroupAndBooklet ? booklet : QStringLiteral("A");
    s.group = per == RowsPer::GroupAndBooklet || per == RowsPer::Group ? group : QString();
    s.cells.resize(cells_.total);
    // Marked as reached from the start, so that every question gets a row even when no student
    // touches it.
    if (pc.plan->acrossBooklets())
      for (Cell& c : s.cells) c.reached = true;
    pc.slotOf.insert(key, pc.groups.size());
    pc.groups << s;
    return pc.groups.last();
  }

  const AnalysisDescription& spec_;
  CellIndex cells_;
  QList<PlanCounts> plans_;
  QHash<QString, QVector<int>> numbersOf_;
  QVector<const QString*> bookletKey_;
  const MarkTable marks_;
  const QString empty_;
};

AnalysisFailure saveFailure(const QString& table, const QString& reason) {
  QString text = kAnalysisSaveFailed + table;
  if (!reason.isEmpty()) text += kLineBreak + databaseErrorText(reason);
  return {text};
}

AnalysisFailure writeFailure(const QString& table, const ResultsWrite& write) {
  return {kAnalysisSaveFailed + table + kLineBreak + write.error()};
}

// Replaces the contents of one plan's table and registers the exam for it. It works inside the
// caller's write and does not commit; any returned failure makes the caller stop before the
// commit.
std::optional<AnalysisFailure> writePlan(ResultsWrite& write, const AnalysisDescription& desc,
                                         PlanCounts& pc, const CellIndex& cells) {
  Database& db = write.db();
  const FrequencyPlan& plan = *pc.plan;
  const bool across = plan.acrossBooklets();
  QString error;
  if (across) {
    // The table is dropped first because the creators below leave an existing one as it is. They
    // create Frekans3 or Frekans2 by fixed name, so a plan across booklets must name that same
    // table.
    if (!db.dropTable(plan.table, &error)) return saveFailure(plan.table, error);
    const bool made = plan.rowsPer == RowsPer::Group ? CreateMixedGroupFrequencyTable(db, &error)
                                                     : CreateMixedFrequencyTable(db, &error);
    if (!made) return saveFailure(plan.table, error);
  } else {
    if (!db.tableExists(plan.table)) return saveFailure(plan.table, QString());
    if (!db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(plan.table)), {}, &error))
      return saveFailure(plan.table, error);
  }

  // The order fixes the column numbers used below: five leading fields at 0 to 4, counts from 5,
  // percentages from 12 and the question numbers of booklets B to E from 19.
  QStringList cols = {"Kitap", "SozelSayisal", "SoruNo", "Dogru", "Grup"};
  cols += countFields();
  cols += percentFields();
  if (across) cols << "SoruNoB" << "SoruNoC" << "SoruNoD" << "SoruNoE";
  BulkRows rows(write, plan.table, cols, BulkRows::LongTexts::Kept);
  if (!rows.ok()) return writeFailure(plan.table, write);

  for (const Slot& slot : pc.groups) {
    for (int l = 0; l < desc.lessons.size(); ++l) {
      const AnalysisLesson& lesson = desc.lessons[l];
      const int start = cells.lessonStart[l];
      for (int q = 0; q < lesson.count; ++q) {
        const Cell& c = slot.cells[start + q];
        if (!c.reached) continue;
        rows.text(0, slot.booklet);
        rows.text(1, lesson.label);
        rows.integer(2, q + 1);
        if (c.keySet) rows.text(3, QString(c.key));
        else rows.null(3);
        rows.text(4, slot.group);
        for (int m = 0; m < kMarkSlots; ++m) {
          // Without an option E its count and percentage are null, which keeps it distinct from an
          // option that nobody chose.
          if (m == kSlotE && !desc.optionE) {
            rows.null(5 + m);
            rows.null(5 + kMarkSlots + m);
            continue;
          }
          const int n = c.counts[m];
          if (n > kCountLimit) return saveFailure(plan.table, QString());
          // A count of zero is stored as null, and so is its percentage, unless the plan asks for
          // zeros.
          const bool empty = n == 0 && !plan.emptyCountIsZero;
          if (empty) rows.null(5 + m);
          else rows.integer(5 + m, n);
          // 12 marks among 48 students give 25.0. A slot without students gets null, which also
          // avoids dividing by zero.
          if (empty || slot.students == 0) rows.single(5 + kMarkSlots + m, std::nullopt);
          else rows.single(5 + kMarkSlots + m, double(n) / double(slot.students) * 100.0);
        }
        if (across) {
          int i = 5 + 2 * kMarkSlots;
          for (QChar b : kAcrossBooklets) {
            const QVector<int> numbers = desc.bookletNumbers.value(QString(b));
            rows.integer(i++, numbers.value(start + q, 0));
          }
        }
        if (!rows.add()) return writeFailure(plan.table, write);
      }
    }
  }
  // Done on the same database before the commit, so the register entry belongs to the same write
  // as the rows it describes.
  if (!recordAnalysis(db, plan.table, desc.examTypeName, desc.examNo, &error)) return saveFailure(plan.table, error);
  return std::nullopt;
}

}  // namespace

std::optional<AnalysisFailure> runFrequencyAnalysis(AppState& state, Database& db, const AnalysisDescription& desc) {
  Counter counter(desc);
  counter.prepareAcrossBooklets();

  bool needsGroup = false;
  for (const FrequencyPlan& p : desc.plans)
    needsGroup |= p.rowsPer == RowsPer::Group || p.rowsPer == RowsPer::GroupAndBooklet;
  // The columns read: booklet, group, then each lesson's marks and key.
  // A field that several lessons share (two lessons of one marks text) is read once.
  QStringList quoted = {quoteIdent(desc.bookletField)};
  QStringList read;
  // Returns the position in the SELECT list, where the booklet holds 0 and the first field added
  // gets 1. Names are compared without regard to case.
  auto column = [&](const QString& field) {
    for (int i = 0; i < read.size(); ++i)
      if (read[i].compare(field, Qt::CaseInsensitive) == 0) return i + 1;
    read << field;
    quoted << quoteIdent(field);
    return int(read.size());
  };
  const int groupCol = needsGroup ? column(desc.groupField) : -1;
  QVector<int> answerCol, keyCol;
  for (const AnalysisLesson& l : desc.lessons) {
    answerCol << column(l.answerField);
    keyCol << (l.keyField.isEmpty() ? -1 : column(l.keyField));
  }
  const int columns = quoted.size();
  QStringList order;
  for (const QString& f : desc.orderBy) order << quoteIdent(f);
  const QString table = quoteIdent(desc.resultsTable);

  int students = 0;
  {
    // The total serves the progress display; a results table that cannot be queried ends the run
    // here with the message that the exam was not evaluated.
    Statement count(db.handle(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    if (!count.ok()) return AnalysisFailure{kNotAnalysedYetMessage};
    if (count.next()) students = int(count.int64(0));
    count.done();
  }
  if (students > 0 && !desc.quiet) {
    state.progress.total = students;
    state.progress.done = 0;
    state.progress.reset(state.examType);
  }

  // The order matters beyond appearance: it decides the order of the slots in the tables and which
  // student's key letter is kept last.
  Statement rows(db.handle(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                  .arg(quoted.join(u','), table,
                                       order.isEmpty() ? QStringLiteral("rowid") : order.join(u',')));
  if (!rows.ok()) return AnalysisFailure{kNotAnalysedYetMessage};
  const int lessons = desc.lessons.size();
  QStringList values, answers, keys;
  for (int i = 0; i < columns; ++i) values << QString();
  for (int i = 0; i < lessons; ++i) {
    answers << QString();
    keys << QString();
  }
  EventGate yield(EventGate::First::AfterInterval);
  while (rows.next()) {
    if (!desc.quiet) {
      yield();
      ++state.progress.done;
      state.progress.step();
    }
    for (int c = 0; c < columns; ++c) values[c] = rows.textAt(c);
    for (int l = 0; l < lessons; ++l) {
      answers[l] = values[answerCol[l]];
      // Where a lesson has no key field its entry stays empty, and add takes the booklet's key
      // instead.
      if (keyCol[l] >= 0) keys[l] = values[keyCol[l]];
    }
    counter.add(values[0], groupCol >= 0 ? values[groupCol] : QString(), answers, keys);
  }
  // The loop also ends on a read error. Checking here, before any table is touched, keeps partial
  // counts from replacing an earlier analysis.
  if (!rows.done()) return saveFailure(desc.resultsTable, rows.error());

  if (!desc.percentStatus.isEmpty() && state.mainWindow) state.mainWindow->setStatusText(desc.percentStatus);

  // One write covers all plans, so a failure in the second table also returns before the first one
  // is committed.
  ResultsWrite write(db);
  if (!write.ok()) return writeFailure(desc.plans.value(0).table, write);
  for (PlanCounts& pc : counter.plans())
    if (auto failure = writePlan(write, desc, pc, counter.cells())) return failure;
  if (!write.commit()) return writeFailure(desc.plans.value(0).table, write);
  return std::nullopt;
}

// An empty result means that there is nothing to analyse and the user has been told, if messages
// are available; the caller just stops.
QString examNoToAnalyse(AppState& state, ExamType type) {
  const QString no = state.examNo(type);
  if (no.isEmpty() && state.messages) state.messages->show(kNoExamNoMessage, MsgButtons::Ok);
  return no;
}

std::optional<QString> resultsTableToAnalyse(AppState& state, Database* db, const QString& prefix,
                                             const QString& examNo) {
  const auto table = perExamTable(prefix, examNo);
  // No database, no valid table name and a missing table all lead to the same message and an empty
  // result.
  if (db && table && db->tableExists(*table)) return table;
  if (state.messages) state.messages->show(kNotAnalysedYetMessage, MsgButtons::Ok);
  return std::nullopt;
}

bool runAndReport(AppState& state, Database& db, const AnalysisDescription& desc) {
  const auto failure = runFrequencyAnalysis(state, db, desc);
  // Hidden on success and failure alike, and before the error message appears.
  state.progress.hide();
  if (failure) {
    if (state.messages) state.messages->error(failure->message);
    return false;
  }
  return true;
}

}  // namespace vemor
