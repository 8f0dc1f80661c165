#include "evaluation/tani_transfer.h"

#include "base/codepages.h"
#include "base/lines.h"
#include "sheets/sheet_records.h"

namespace vemor {

// The sheet layout of the program's record table, in the evaluation's column order.
std::array<ColumnSpan, kTaniColumns> taniColumnPlan(int n, int l) {
  std::array<ColumnSpan, kTaniColumns> p{};
  const SheetRecordLayout record = taniSheetRecord(n, l);
  const int blocks = static_cast<int>(record.fields.size()) - 9;
  for (int i = 0; i < record.fields.size(); ++i) {
    // Record order: seven identity fields, the lesson blocks, telephone, identity number.
    TaniColumn c;
    if (i < 7) c = static_cast<TaniColumn>(i);
    else if (i < 7 + blocks) c = static_cast<TaniColumn>(static_cast<int>(TaniColumn::Block1) + i - 7);
    else c = i == 7 + blocks ? TaniColumn::Phone : TaniColumn::IdentityNo;
    p[static_cast<int>(c)] = {record.fields[i].start - 1, record.fields[i].width};
  }
  return p;
}

bool isTaniSheetLine(QByteArrayView line) { return !isBlankLine(line); }

namespace {

// The plan of the last sheets cut: every sheet of a run has the same.
const std::array<ColumnSpan, kTaniColumns>& planOf(int n, int l) {
  thread_local int planN = -1, planL = -1;
  thread_local std::array<ColumnSpan, kTaniColumns> plan;
  if (n != planN || l != planL) {
    plan = taniColumnPlan(n, l);
    planN = n;
    planL = l;
  }
  return plan;
}

}  // namespace

TaniSheet cutTaniSheet(QByteArrayView line, int n, int l, const QStringList& boxes) {
  const auto& plan = planOf(n, l);
  auto cut = [&](TaniColumn c) {
    const ColumnSpan s = plan[static_cast<int>(c)];
    if (s.width <= 0 || s.first >= line.size()) return QString();
    return decodeDataFileLine(line.sliced(s.first, qMin<qsizetype>(s.width, line.size() - s.first)));
  };
  TaniSheet s;
  s.name = cut(TaniColumn::Name);
  s.institution = cut(TaniColumn::Institution);
  s.studentNo = cut(TaniColumn::StudentNo);
  s.group2 = cut(TaniColumn::Group2);
  s.group = cut(TaniColumn::Group);
  s.gender = cut(TaniColumn::Gender);
  s.booklet = cut(TaniColumn::Booklet);
  s.phone = cut(TaniColumn::Phone);
  s.identityNo = cut(TaniColumn::IdentityNo);

  auto block = [&](int k) {
    return cut(static_cast<TaniColumn>(static_cast<int>(TaniColumn::Block1) + k));
  };
  if (l == kTaniLessons) {
    for (int k = 0; k < kTaniLessons; ++k) s.answers[k] = block(k);
  } else {
    s.answers.fill(kTaniAbsentLesson);
    for (int k = 0; k < l && k < 3; ++k) {
      const int lesson = taniLessonByName(boxes.value(k));
      if (lesson >= 0) s.answers[lesson] = block(k);
    }
  }

  for (QString& a : s.answers)
    if (a.isEmpty()) a = QString(30, u' ');
  if (s.group.isEmpty()) s.group = QStringLiteral(" ");
  if (s.gender.isEmpty()) s.gender = QStringLiteral(" ");
  s.booklet = s.booklet.toUpper();
  if (s.booklet != u"A" && s.booklet != u"B" && s.booklet != u"C" && s.booklet != u"D")
    s.booklet = QStringLiteral("A");
  return s;
}

}  // namespace vemor
