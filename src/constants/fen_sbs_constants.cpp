/*
 * Carries the FEN/SBS constants between an exam's sabit1 row, the window's boxes and the values
 * shared through AppState. The tables kFenSbsGrid and kFenSbsLessons tie a lesson and column to a
 * box and a field, so loading, saving and previewing walk them with the same two indexes. Saving
 * checks every box before the row is touched, and a refusal leaves the database alone. The shared
 * values are set by a separate call, which copies the box texts and checks nothing.
 */
#include "constants/fen_sbs_constants.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "base/turkish.h"
#include "constants/constants_rules.h"

namespace vemor {
namespace {

const QString kTable = QStringLiteral("sabit1");

QString field(const char* name) { return QString::fromLatin1(name); }

const QString kDateMessage = QStringLiteral("Tarihi kontrol edin");

}  // namespace

// The argument is a txtFields index, not a lesson. Lesson counts sit in boxes 0 to 3 and 49, so a
// new count box needs a case here as well as in kFenSbsCountBoxes; an index without a case gives
// an empty caption.
QString fenSbsFieldCaption(int box) {
  switch (box) {
    case 0: return QStringLiteral("Fen Bilgisi Soru Sayısı");
    case 1: return QStringLiteral("Matematik Soru Sayısı");
    case 2: return QStringLiteral("Türkçe Soru Sayısı");
    case 3: return QStringLiteral("Sosyal Soru Sayısı");
    case 49: return QStringLiteral("Y. Dil Soru Sayısı");
    case FbBoxNumber: return QStringLiteral("Sınav Numarası");
    case FbBoxDate: return QStringLiteral("Tarih");
    case FbBoxInstitution: return QStringLiteral("Kurum Adı");
    case FbBoxDivisor: return QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?");
    case FbBoxDescription: return QStringLiteral("Açıklama");
    case 44: return QStringLiteral("En Küçük TM_ASP");
    case 45: return QStringLiteral("En Büyük TM_ASP");
    case 46: return QStringLiteral("En Küçük MF_ASP");
    case 47: return QStringLiteral("En Büyük MF_ASP");
    default: return QString();
  }
}

QString fenSbsGridCaption(int lesson, int column) {
  return fenSbsLessonCaption(lesson) + u' ' + fenSbsBoxCaption(column);
}

std::optional<Row> findFenSbsConstants(Database& db, const QString& examNo) {
  Table t(db, kTable);
  return t.seek(QStringLiteral("S_NO"), {examNo});
}

void showFenSbsRow(const Row& row, FenSbsForm& f) {
  f.fields[FbBoxNumber] = row.text(QStringLiteral("S_No"));
  f.fields[FbBoxDate] = turkishDateText(row.value(QStringLiteral("tarih")));
  f.fields[FbBoxInstitution] = row.text(QStringLiteral("der_adi"));
  f.fields[FbBoxDescription] = row.text(QStringLiteral("Aciklama"));
  f.fields[FbBoxDivisor] = storedNumberText(row.value(QStringLiteral("dy")));
  for (int l = 0; l < FenSbsLessonCount; ++l)
    f.fields[kFenSbsCountBoxes[l]] = storedNumberText(row.value(field(kFenSbsLessons[l].count)));
  // Columns 0 to 4 skip nulls, so a box keeps the text it had before the row was shown.
  for (int l = 0; l < FenSbsLessonCount; ++l)
    for (int c = 0; c < FbTmWeight; ++c) {
      const QVariant v = row.value(field(kFenSbsLessons[l].fields[c]));
      if (!v.isNull()) f.grid[kFenSbsGrid[l][c]] = storedNumberText(v);
    }
  // The TM weight has its own loop because it is written even when the field is null, replacing
  // whatever the box held.
  for (int l = 0; l < FenSbsLessonCount; ++l)
    f.grid[kFenSbsGrid[l][FbTmWeight]] =
        storedNumberText(row.value(field(kFenSbsLessons[l].fields[FbTmWeight])));
  for (int i = 0; i < 4; ++i) {
    const QVariant v = row.value(field(kFenSbsBoundFields[i]));
    if (!v.isNull()) f.fields[kFenSbsBoundBoxes[i]] = storedNumberText(v);
  }
}

bool fenSbsCanSave(const FenSbsForm& f) {
  // Boxes 0 to 7 are four counts plus number, date, institution and divisor. The foreign language
  // count in box 49 is not required. The text is not trimmed, so a lone space counts as filled.
  for (int i = 0; i <= 7; ++i)
    if (f.fields[i].isEmpty()) return false;
  return true;
}

SaveOutcome saveFenSbsConstants(Database& db, FenSbsForm& f, const QString& examNo,
                                QString* message) {
  // Faults are collected rather than returned one by one; the refusal comes after the last box has
  // been checked.
  BoxChecks checks;
  const auto date = parseTurkishDate(f.fields[FbBoxDate]);
  if (!date) checks.add(kDateMessage);
  // This changes the caller's form at once, so the " " stays even when a later check refuses the
  // save.
  if (f.fields[FbBoxDescription].trimmed().isEmpty()) f.fields[FbBoxDescription] = QStringLiteral(" ");
  checks.length(fenSbsFieldCaption(FbBoxInstitution), f.fields[FbBoxInstitution], 50);
  checks.length(fenSbsFieldCaption(FbBoxDescription), f.fields[FbBoxDescription], 25);
  qint64 divisor = 0;
  if (!parseWholeNumber(f.fields[FbBoxDivisor], 0, 9, &divisor))
    checks.add(wholeNumberMessage(fenSbsFieldCaption(FbBoxDivisor), 9));
  // An empty count or weight is 0; other empty constants and bounds store nothing.
  std::array<qint64, FenSbsLessonCount> counts{};
  for (int l = 0; l < FenSbsLessonCount; ++l) {
    const int b = kFenSbsCountBoxes[l];
    // A blank box skips the parse and leaves the count at its initial 0; otherwise whole numbers
    // from 0 to 99 are accepted.
    if (!f.fields[b].trimmed().isEmpty() && !parseWholeNumber(f.fields[b], 0, 99, &counts[l]))
      checks.add(wholeNumberMessage(fenSbsFieldCaption(b), 99));
  }
  std::array<std::array<QVariant, FenSbsBoxCount>, FenSbsLessonCount> grid;
  for (int l = 0; l < FenSbsLessonCount; ++l)
    for (int c = 0; c < FenSbsBoxCount; ++c) {
      // For lesson 1, column 4 the text comes from box 9 and ends up in field mkat2. Blank, it
      // becomes 0.0 because it is a weight, while a blank column 0 (box 5, field msap) becomes an
      // empty QVariant.
      const auto v = checks.number(fenSbsGridCaption(l, c), f.grid[kFenSbsGrid[l][c]]);
      const bool weight = c == FbMfWeight || c == FbTmWeight;
      grid[l][c] = v ? QVariant(*v) : weight ? QVariant(0.0) : QVariant();
    }
  std::array<QVariant, 4> bounds;
  for (int i = 0; i < 4; ++i) {
    const int b = kFenSbsBoundBoxes[i];
    if (const auto v = checks.number(fenSbsFieldCaption(b), f.fields[b])) bounds[i] = *v;
  }
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }

  // Dereferencing date relies on the refusal above, since a date that did not parse has added a
  // fault. The row's number comes from examNo, not from the number box.
  return storeConstantsRow(db, kTable, examNo, [&](Row& row) {
    row.set(QStringLiteral("S_No"), examNo);
    row.set(QStringLiteral("tarih"), *date);
    row.set(QStringLiteral("der_adi"), f.fields[FbBoxInstitution]);
    row.set(QStringLiteral("Aciklama"), f.fields[FbBoxDescription]);
    row.set(QStringLiteral("dy"), static_cast<double>(divisor));
    for (int l = 0; l < FenSbsLessonCount; ++l) {
      row.set(field(kFenSbsLessons[l].count), static_cast<double>(counts[l]));
      for (int c = 0; c < FenSbsBoxCount; ++c) row.set(field(kFenSbsLessons[l].fields[c]), grid[l][c]);
    }
    for (int i = 0; i < 4; ++i) row.set(field(kFenSbsBoundFields[i]), bounds[i]);
  }, message);
}

void setFenSbsSharedValues(AppState& state, const FenSbsForm& f) {
  // These are the texts as typed, not the parsed numbers. A blank foreign language count is
  // therefore shared as an empty text although the row holds 0.
  state.examTitle[ExamType::Fen] = f.fields[FbBoxInstitution];
  state.examDate[ExamType::Fen] = f.fields[FbBoxDate];
  state.values[QStringLiteral("MathQuestionCount")] = f.fields[1];
  state.values[QStringLiteral("ScienceQuestionCount")] = f.fields[0];
  state.values[QStringLiteral("TurkishQuestionCount")] = f.fields[2];
  state.values[QStringLiteral("SocialQuestionCount")] = f.fields[3];
  state.values[QStringLiteral("ForeignLanguageQuestionCount")] = f.fields[49];
}

std::array<FenSbsConstants, FenSbsLessonCount> fenSbsGridConstants(const FenSbsForm& f) {
  std::array<FenSbsConstants, FenSbsLessonCount> all;
  for (int l = 0; l < FenSbsLessonCount; ++l) {
    std::array<QString, FenSbsBoxCount> texts;
    // Column c of the grid becomes entry c of the constants, which fenSbsTerm later reads by
    // FenSbsBox index.
    for (int c = 0; c < FenSbsBoxCount; ++c) texts[c] = f.grid[kFenSbsGrid[l][c]];
    all[l] = fenSbsConstantsOfTexts(texts);
  }
  return all;
}

QString fenSbsPreview(int lesson, const FenSbsForm& f) {
  // The letters follow the lesson order of FenSbsLesson. Cells are pasted in as text without
  // parsing, so a half-typed or blank box still gives a preview: lesson 1 with 45, 12, 10, 50 and
  // 3 shows ((((m-45)/12)x10)+50)x3.
  static constexpr char kLetters[FenSbsLessonCount] = {'f', 'm', 't', 's', 'y'};
  auto cell = [&](int c) { return f.grid[kFenSbsGrid[lesson][c]].trimmed(); };
  return QStringLiteral("((((") + QChar::fromLatin1(kLetters[lesson]) + u'-' + cell(FbMean) +
         QStringLiteral(")/") + cell(FbDeviation) + QStringLiteral(")x") + cell(FbFactor) +
         QStringLiteral(")+") + cell(FbIncrement) + QStringLiteral(")x") + cell(FbMfWeight);
}

}  // namespace vemor
