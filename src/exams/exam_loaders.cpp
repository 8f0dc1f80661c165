/*
 * Fills the program-wide values from the database rows of the exam whose number is current for its
 * type. A loader finds the constants row first, takes title, date and counts from it and then
 * turns to the answer keys, though the LYS loader takes counts only. Several types write the same
 * names in state.values, such as MathQuestionCount, so such a name holds what the last loader
 * wrote. The DBS and ÖSS loaders also copy their keys into the one row of GeciciCevap, and the
 * TANI and YGS loaders have the exam's topic map created before they read.
 */
#include "exams/exam_loaders.h"

#include <QDate>
#include <QVariantMap>

#include "base/app_state.h"
#include "base/numbers.h"
#include "base/turkish.h"
#include "data/schema.h"
#include "exams/exam_record.h"
#include "exams/exam_types.h"
#include "exams/topic_maps.h"

namespace vemor {
namespace {

// What a constants field gives when it is empty.
enum class IfEmpty { Text, Zero, ZeroText };

// field is a column of the constants table, value the name in state.values that receives it.
// loadOssExam uses field a second time as the column of GeciciCevap, so for kPart1 and kPart2 both
// tables must spell it alike.
struct CountField {
  const char* field;
  const char* value;
};

using Counts = QList<CountField>;

// The subjects of part one and part two of the ÖSS (part one is also YGS's), and their totals.
const Counts kPart1 = {{"MatSS", "MathQuestionCount"},      {"geoss", "GeometryQuestionCount"},
                       {"fizikss", "PhysicsQuestionCount"}, {"kimyass", "ChemistryQuestionCount"},
                       {"biyoss", "BiologyQuestionCount"},  {"TurSS", "TurkishQuestionCount"},
                       {"tarss", "HistoryQuestionCount"},   {"Cogss", "GeographyQuestionCount"},
                       {"felss", "PhilosophyQuestionCount"}};
// Apart from kPart1 because loadOssExam copies the subject counts to GeciciCevap but not the
// totals; the same holds for kPart2Totals.
const Counts kPart1Totals = {{"Soz1ss", "VerbalPart1QuestionCount"},
                             {"Say1ss", "NumericPart1QuestionCount"}};
const Counts kPart2 = {{"Mat2", "Math2QuestionCount"},      {"Geo2", "Geometry2QuestionCount"},
                       {"fiz2", "Physics2QuestionCount"},   {"kim2", "Chemistry2QuestionCount"},
                       {"biy2", "Biology2QuestionCount"},   {"Tur2", "Turkish2QuestionCount"},
                       {"Cog2", "Geography2QuestionCount"}, {"Psi2", "PsychologyQuestionCount"},
                       {"Tar2", "History2QuestionCount"},   {"Ucog2", "WorldGeographyQuestionCount"},
                       {"Sos2", "SociologyQuestionCount"},  {"Man2", "LogicQuestionCount"}};
const Counts kPart2Totals = {{"Soz2ss", "VerbalPart2QuestionCount"},
                             {"Say2ss", "NumericPart2QuestionCount"}};

// Without a row each value becomes an empty text, whatever ifEmpty says; ifEmpty decides only for
// a row whose field is empty. Under IfEmpty::Zero a missing exam therefore gives an empty text,
// while an exam with a blank count gives 0.
void loadCounts(AppState& state, const std::optional<Row>& row, const Counts& counts,
                IfEmpty ifEmpty) {
  for (const CountField& c : counts) {
    const QString name = QString::fromLatin1(c.value);
    const QString field = QString::fromLatin1(c.field);
    if (!row) {
      state.values[name] = QString();
    } else if (!isEmptyField(*row, field)) {
      state.values[name] = countText(row->value(field));
    } else {
      state.values[name] = ifEmpty == IfEmpty::Zero       ? QVariant(0)
                           : ifEmpty == IfEmpty::ZeroText ? QVariant(QStringLiteral("0"))
                                                          : QVariant(QString());
    }
  }
}

QString todayText() { return turkishDateText(QDate::currentDate()); }

// Title and date of a found row (an empty date gives today's where the type says so); a
// missing row empties both.
void loadTitleAndDate(AppState& state, ExamType type, const std::optional<Row>& row,
                      bool todayForEmptyDate) {
  state.examTitle[type] = row ? row->text("der_adi") : QString();
  QString date;
  // Today's date goes only into the state; the row keeps its empty field, so the same exam shows
  // another date tomorrow.
  if (row) date = !isEmptyField(*row, "tarih") ? fieldAsText(*row, "tarih")
                  : todayForEmptyDate          ? todayText()
                                               : QString();
  state.examDate[type] = date;
}

// field is a column of the keys table, slot the name in state.values.
struct KeySlot {
  const char* field;
  const char* slot;
};

// Key keySlots cleared first, then filled from the key row: a stored key as it is, an empty one
// as `blanks` blanks.
void loadKeySlots(AppState& state, Database* db, const QString& table, const QString& examNo,
                  const QList<KeySlot>& keySlots, int blanks) {
  // Clearing comes before the search because a number without a key row returns early; the keys of
  // the exam before would otherwise stay.
  for (const KeySlot& k : keySlots) state.values[QString::fromLatin1(k.slot)] = QString();
  const auto row = findExamRow(db, table, examNo);
  if (!row) return;
  for (const KeySlot& k : keySlots) {
    const QString f = QString::fromLatin1(k.field);
    // The blanks tell an exam with an empty key from one without a key row, whose slots stay
    // empty. A stored key shorter than `blanks` is not padded.
    state.values[QString::fromLatin1(k.slot)] =
        isEmptyField(*row, f) ? QString(blanks, u' ') : row->text(f);
  }
}

// Shared by TANI (cevap7) and FEN/SBS (Cevap1), whose tables use the same field names; they differ
// in the blanks for an empty key, 50 and 30.
const QList<KeySlot> kEightSlots = {
    {"FenCevA", "ScienceAnswerKeyA"}, {"MatCevA", "MathAnswerKeyA"},
    {"TurCevA", "TurkishAnswerKeyA"}, {"SosCevA", "SocialAnswerKeyA"},
    {"FenCevB", "ScienceAnswerKeyB"}, {"MatCevB", "MathAnswerKeyB"},
    {"TurCevB", "TurkishAnswerKeyB"}, {"SosCevB", "SocialAnswerKeyB"}};

// The names serve both to read Cevap and to write GeciciCevap, so the two tables must agree on
// them.
QStringList ossKeyFields() {
  return perBooklet({"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"}, "ABCDE");
}

}  // namespace

void loadDbsExam(AppState& state) {
  const QString no = state.examNo(ExamType::Dbs);
  const auto row = examConstantsRow(state, ExamType::Dbs, no);
  loadTitleAndDate(state, ExamType::Dbs, row, false);
  // The defaults are stored even when no row is found, which is how an unknown number clears the
  // lesson names, count and description and switches the score table off.
  QString lessons, count, description;
  bool usesScoreTable = false;
  if (row) {
    if (!isEmptyField(*row, "Ders1")) lessons = row->text("Ders1") + row->text("Ders2");
    if (!isEmptyField(*row, "SosSS")) count = countText(row->value("SosSS"));
    description = row->text("Ders8");
    // Only a stored 1 switches the score table on; an empty B or another number leaves it off.
    usesScoreTable = !isEmptyField(*row, "B") && row->number("B") == 1;
  }
  state.dbsLessonNames = lessons;
  state.values["DbsQuestionCount"] = count;
  state.values["DbsExamDescription"] = description;
  state.dbsUsesScoreTable = usesScoreTable;

  loadKeySlots(state, state.dbsDb, "Cevap", no,
               {{"sozel_a", "DbsAnswerKeyA"}, {"sozel_b", "DbsAnswerKeyB"},
                {"sozel_c", "DbsAnswerKeyC"}, {"sozel_d", "DbsAnswerKeyD"},
                {"sozel_e", "DbsAnswerKeyE"}},
               100);

  // The report cards print the keys from the one-row copy.
  if (!state.dbsDb) return;
  // The copy reads the slots, so loadKeySlots must have run: sozel_a gets DbsAnswerKeyA, which is
  // 100 blanks for an empty stored key and an empty text when the exam has no key row.
  Table copy(*state.dbsDb, "GeciciCevap");
  const QList<Row> rows = copy.rows();
  // The row is only overwritten, never inserted; an empty table stays empty.
  if (rows.isEmpty()) return;
  Row r = rows.first();
  r.set("S_No", no);
  for (QChar b : QStringLiteral("abcde"))
    r.set(QStringLiteral("sozel_") + b, state.value(QStringLiteral("DbsAnswerKey") + b.toUpper()));
  copy.update(r);
}

void loadTaniExam(AppState& state) {
  const QString no = state.examNo(ExamType::Tani);
  // The map is asked for before the constants row is looked up, so an exam without that row gets
  // one too. The result is not used: a refused number or a failed creation does not stop the
  // loading.
  if (state.mainDb) createTopicMap(*state.mainDb, ExamType::Tani, no);
  const auto row = examConstantsRow(state, ExamType::Tani, no);
  loadTitleAndDate(state, ExamType::Tani, row, true);
  loadCounts(state, row,
             {{"MatSS", "MathQuestionCount"}, {"FenSS", "ScienceQuestionCount"},
              {"TurSS", "TurkishQuestionCount"}, {"SosSS", "SocialQuestionCount"},
              {"Ce5SS", "HistoryQuestionCount"}, {"Ce6SS", "GeographyQuestionCount"}},
             IfEmpty::Zero);
  // The same counts under TANI's own names, in the order of its lessons.
  const char* shared[] = {"TurkishQuestionCount", "MathQuestionCount",   "HistoryQuestionCount",
                          "ScienceQuestionCount", "SocialQuestionCount", "GeographyQuestionCount"};
  // shared[i] is lesson i + 1 of taniLessons(). HistoryQuestionCount stands third because Ce5SS,
  // the Din Kültürü count, was loaded into it above, and GeographyQuestionCount sixth because it
  // holds Ce6SS, the Yabancı Dil count. loadCounts must therefore run first.
  for (int i = 0; i < 6; ++i)
    state.values[taniQuestionCountName(i + 1)] = state.values.value(QString::fromLatin1(shared[i]));
  for (int i = 1; i <= 6; ++i)
    state.values[QStringLiteral("TaniLessonName%1").arg(i)] =
        row ? row->text(QStringLiteral("Ders%1").arg(i)) : QString();
  loadKeySlots(state, state.mainDb, "cevap7", no, kEightSlots, 50);
}

void loadYgsExam(AppState& state) {
  const QString no = state.examNo(ExamType::Ygs);
  if (state.mainDb) createTopicMap(*state.mainDb, ExamType::Ygs, no);
  const auto row = examConstantsRow(state, ExamType::Ygs, no);
  loadTitleAndDate(state, ExamType::Ygs, row, false);
  loadCounts(state, row, kPart1 + kPart1Totals, IfEmpty::Text);
  // The map gets an entry for each field even without a key row, then with empty texts. Unlike in
  // loadKeySlots, an empty stored key is not turned into blanks.
  QVariantMap keys;
  const auto keyRow = findExamRow(state.mainDb, "cevap2", no);
  for (const QString& f : perBooklet({"Tur1", "Sos1", "Mat1", "Fen1"}, "ABCDE"))
    keys[f] = keyRow ? keyRow->text(f) : QString();
  state.values["YgsAnswerKeys"] = keys;
}

void loadOssExam(AppState& state) {
  const QString no = state.examNo(ExamType::Oss);
  const auto row = examConstantsRow(state, ExamType::Oss, no);
  loadTitleAndDate(state, ExamType::Oss, row, false);
  loadCounts(state, row, kPart1 + kPart1Totals + kPart2 + kPart2Totals, IfEmpty::Text);
  // The extra points as the constants window shows them ("0" when the field is empty).
  QString extra;
  // Without a row the text stays empty rather than "0". QString::number writes a decimal point in
  // any locale, so it is replaced: 2.5 becomes "2,5".
  if (row)
    extra = isEmptyField(*row, "OObp")
                ? QStringLiteral("0")
                : QString::number(row->number("OObp"), 'g', 15).replace(u'.', u',');
  state.values["ExtraPoints"] = extra;

  // With no database open no row was found either, so the values above are already emptied and
  // only the copy is left out.
  if (!state.mainDb) return;
  const auto keyRow = findExamRow(state.mainDb, "Cevap", no);
  Table copy(*state.mainDb, "GeciciCevap");
  const QList<Row> rows = copy.rows();
  if (rows.isEmpty()) return;
  Row r = rows.first();
  // A missing key row clears the copy's keys, so those of the exam before do not remain.
  for (const QString& f : ossKeyFields()) r.set(f, keyRow ? keyRow->text(f) : QString());
  // The counts are read back from state.values, so loadCounts must have filled them for this exam
  // before.
  for (const CountField& c : kPart1 + kPart2) {
    // An empty count becomes Null; whole numbers are rounded by the field.
    const QString text = state.value(QString::fromLatin1(c.value)).trimmed();
    r.set(QString::fromLatin1(c.field), text.isEmpty() ? QVariant() : QVariant(numericValue(text)));
  }
  copy.update(r);
}

// Serves Fen and Sbs alike, with number, title and date under ExamType::Fen; both types name
// sabit1 and Cevap1.
void loadFenSbsExam(AppState& state) {
  const QString no = state.examNo(ExamType::Fen);
  const auto row = examConstantsRow(state, ExamType::Fen, no);
  loadTitleAndDate(state, ExamType::Fen, row, true);
  loadCounts(state, row,
             {{"MatSS", "MathQuestionCount"}, {"FenSS", "ScienceQuestionCount"},
              {"TurSS", "TurkishQuestionCount"}, {"SosSS", "SocialQuestionCount"}},
             IfEmpty::Zero);
  // Separate from the call above because an empty ingss gives the text "0", not the number 0.
  loadCounts(state, row, {{"ingss", "ForeignLanguageQuestionCount"}}, IfEmpty::ZeroText);
  loadKeySlots(state, state.mainDb, "Cevap1", no, kEightSlots, 30);
}

// Sets no title, date or keys, and touches only the counts of its own type: after lysType 1,
// PhysicsQuestionCount is still what an earlier loader left.
void loadLysExam(AppState& state, int lysType) {
  static const ExamType types[] = {ExamType::Lys1, ExamType::Lys2, ExamType::Lys3,
                                   ExamType::Lys4};
  // lysType counts from 1 and the array from 0, so 3 gives types[2], Lys3. Other values return
  // before the array is read and leave the state unchanged.
  if (lysType < 1 || lysType > 4) return;
  const ExamType type = types[lysType - 1];
  const auto row = examConstantsRow(state, type, state.examNo(type));
  switch (lysType) {
    case 1:
      loadCounts(state, row, {{"MatSS", "MathQuestionCount"}, {"GeoSS", "GeometryQuestionCount"}},
                 IfEmpty::Text);
      break;
    case 2:
      loadCounts(state, row,
                 {{"FizSS", "PhysicsQuestionCount"}, {"KimSS", "ChemistryQuestionCount"},
                  {"BiySS", "BiologyQuestionCount"}},
                 IfEmpty::Text);
      break;
    case 3: loadCounts(state, row, {{"CogSS", "GeographyQuestionCount"}}, IfEmpty::Text); break;
    case 4:
      loadCounts(state, row,
                 {{"TarSS", "HistoryQuestionCount"}, {"Cog2SS", "Geography2QuestionCount"},
                  {"FelSS", "PhilosophyQuestionCount"}},
                 IfEmpty::Text);
      break;
  }
}

}  // namespace vemor
