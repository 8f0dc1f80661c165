#include "evaluation/tani_transfer.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "base/codepages.h"
#include "base/lines.h"
#include "data/sheet_tables.h"
#include "sheets/sheet_records.h"

namespace vemor {

namespace {

// Each column's field of the sheet table. The record names its lesson blocks in the table's
// order of the lessons' fields, whatever lessons a one- or three-lesson sheet holds.
constexpr const SheetTable& kSheets = sheet_tables::TGecici;
constexpr std::pair<TaniColumn, std::string_view> kColumnFields[] = {
    {TaniColumn::Name, kSheets.field("E_Adi")},       {TaniColumn::Institution, kSheets.field("E_Kurum")},
    {TaniColumn::StudentNo, kSheets.field("E_DERNO")}, {TaniColumn::Group2, kSheets.field("E_Gr2")},
    {TaniColumn::Group, kSheets.field("E_Grno")},      {TaniColumn::Gender, kSheets.field("E_Cins")},
    {TaniColumn::Booklet, kSheets.field("E_Kt")},      {TaniColumn::Phone, kSheets.field("E_TelNo")},
    {TaniColumn::IdentityNo, kSheets.field("E_TC")},   {TaniColumn::Block1, kSheets.field("E_CEVTUR")},
    {TaniColumn::Block2, kSheets.field("E_CEVMAT")},   {TaniColumn::Block3, kSheets.field("E_Cev5")},
    {TaniColumn::Block4, kSheets.field("E_CevFen")},   {TaniColumn::Block5, kSheets.field("E_CEVSOS")},
    {TaniColumn::Block6, kSheets.field("E_Cev6")}};
static_assert(std::size(kColumnFields) == kTaniColumns);

}  // namespace

// Each column where the TANI sheet record puts its field, found by the field's name, so the
// evaluation cuts a line as the sheet check reads it.
std::array<ColumnSpan, kTaniColumns> taniColumnPlan(int n, int l) {
  std::array<ColumnSpan, kTaniColumns> p{};
  const SheetRecordLayout record = taniSheetRecord(n, l);
  for (const auto& [column, field] : kColumnFields) {
    const int i = record.fieldIndex(sheetText(field));
    if (i >= 0) p[static_cast<int>(column)] = {record.fields[i].start - 1, record.fields[i].width};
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
