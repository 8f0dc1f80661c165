/*
 * A static table describes the four LYS exams, and the other functions look their exam up in it,
 * so loading, totalling, checking and storing differ between exams only in data. Entry i of an
 * exam's subjects and counts[i] of the form belong together throughout. lysFormFromRow turns a
 * stored row into box texts; saveLysConstants goes the other way and reaches the store only after
 * no box was refused.
 */
#include "constants/lys_constants.h"

#include <cmath>

#include "base/numbers.h"
#include "constants/constants_heading.h"
#include "constants/constants_rules.h"

namespace vemor {

const LysExam& lysExam(int type) {
  static const LysExam exams[4] = {
      {1, ExamType::Lys1, "sabit3", "cevap3",
       {{"Matematik", "MatSS", "MAT", 50, 50}, {"Geometri", "GeoSS", "GEO", 30, 30}}},
      {2, ExamType::Lys2, "sabit4", "cevap4",
       {{"Fizik", "FizSS", "FIZ", 30, 30},
        {"Kimya", "KimSS", "KIM", 30, 30},
        {"Biyoloji", "BiySS", "BIY", 30, 30}}},
      {3, ExamType::Lys3, "sabit5", "cevap5",
       {{"T.D. Edebiyatı", "TDESS", "TDE", 56, 56}, {"Coğrafya 1", "CogSS", "COG", 24, 24}}},
      {4, ExamType::Lys4, "sabit6", "cevap6",
       {{"Tarih", "TarSS", "Tar", 44, 44},
        {"Coğrafya 2", "Cog2SS", "Cog2", 16, 44},
        {"Felsefe", "FelSS", "Fel", 30, 44}}},
  };
  // A type outside 1 to 4 is clamped, not refused: the 0 that lysTypeOf gives for another exam
  // would select LYS1, so a caller has to test for 0 itself.
  return exams[qBound(1, type, 4) - 1];
}

int lysTypeOf(ExamType type) {
  switch (type) {
    case ExamType::Lys1: return 1;
    case ExamType::Lys2: return 2;
    case ExamType::Lys3: return 3;
    case ExamType::Lys4: return 4;
    default: return 0;
  }
}

std::optional<Row> findLysConstants(Database& db, int type, const QString& examNo) {
  return Table(db, lysExam(type).constantsTable).seek(QStringLiteral("S_NO"), {examNo});
}

LysForm lysFormFromRow(int type, const Row& row) {
  LysForm f;
  readHeading(row, kUpperHeadingFields, f);
  const QList<LysSubject>& subjects = lysExam(type).subjects;
  // LYS1 and LYS3 have two subjects, so their third text stays empty.
  for (int i = 0; i < subjects.size(); ++i)
    f.counts[i] = storedNumberText(row.value(subjects[i].countField));
  return f;
}

QString lysCountCaption(const LysSubject& subject) {
  return subject.name + QStringLiteral(" Soru Sayısı");
}

double lysQuestionTotal(int type, const LysForm& f) {
  double s = 0;
  for (int i = 0; i < lysExam(type).subjects.size(); ++i) s += numericValue(f.counts[i]);
  return s;
}

bool lysCanSave(int type, const LysForm& f) {
  return lysQuestionTotal(type, f) != 0 && parseTurkishDate(f.date).has_value();
}

SaveOutcome saveLysConstants(Database& db, int type, LysForm& f, QString* message) {
  const LysExam& exam = lysExam(type);
  BoxChecks checks;
  const HeadingValues heading = checkHeading(checks, f);
  std::array<double, kMaxLysSubjects> counts{};
  for (int i = 0; i < exam.subjects.size(); ++i) {
    const LysSubject& s = exam.subjects[i];
    const QString text = f.counts[i].trimmed();
    // An empty box counts as 0, which lets a subject be left out. For Coğrafya 2 of LYS4, 16
    // passes while 17 and -1 are refused; the limit is `examined`, not the 44 of `block`.
    const auto v = text.isEmpty() ? std::optional<double>(0) : convertTurkishNumber(text);
    if (!v || *v < 0 || *v > s.examined || *v != std::floor(*v))
      checks.add(wholeNumberMessage(lysCountCaption(s), s.examined));
    else
      counts[i] = *v;
  }
  if (checks.ok() && lysQuestionTotal(type, f) == 0)
    checks.add(QStringLiteral("En az bir dersin soru sayısını girin."));
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }
  return storeConstantsRow(db, exam.constantsTable, f.number, [&](Row& row) {
    writeHeading(row, kUpperHeadingFields, f, heading);
    // LYSSS is summed from the checked counts, not from the box texts, so it agrees with the
    // fields written beside it: 50 and 30 give 80.
    double total = 0;
    for (int i = 0; i < exam.subjects.size(); ++i) {
      row.set(exam.subjects[i].countField, counts[i]);
      total += counts[i];
    }
    row.set(QStringLiteral("LYSSS"), total);
  }, message);
}

}  // namespace vemor
