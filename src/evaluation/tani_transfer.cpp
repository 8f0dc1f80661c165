#include "evaluation/tani_transfer.h"

#include "base/codepages.h"
#include "base/lines.h"

namespace vemor {

std::array<ColumnSpan, kTaniColumns> taniColumnPlan(int n, int l) {
  std::array<ColumnSpan, kTaniColumns> p{};
  auto set = [&](TaniColumn c, int first1, int width) {
    p[static_cast<int>(c)] = {first1 - 1, width};
  };
  set(TaniColumn::Name, 1, 20);
  set(TaniColumn::Institution, 21, 8);
  set(TaniColumn::StudentNo, 29, n);
  set(TaniColumn::Group2, n + 29, 3);
  set(TaniColumn::Group, n + 32, 3);
  set(TaniColumn::Gender, n + 35, 1);
  set(TaniColumn::Booklet, n + 36, 1);
  for (int k = 1; k <= l && k <= kTaniLessons; ++k)
    set(static_cast<TaniColumn>(static_cast<int>(TaniColumn::Block1) + k - 1),
        n + 37 + 30 * (k - 1), 30);
  set(TaniColumn::Phone, n + 37 + 30 * l, 10);
  set(TaniColumn::IdentityNo, n + 47 + 30 * l, 11);
  return p;
}

bool isTaniSheetLine(const QByteArray& line) { return !isBlankLine(line); }

TaniSheet cutTaniSheet(const QByteArray& line, int n, int l, const QStringList& boxes) {
  const auto plan = taniColumnPlan(n, l);
  auto cut = [&](TaniColumn c) {
    const ColumnSpan s = plan[static_cast<int>(c)];
    if (s.width <= 0 || s.first >= line.size()) return QString();
    return decodeDataFileText(line.mid(s.first, s.width));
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
