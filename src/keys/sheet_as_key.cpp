/*
 * Turns a scanned ÖSS sheet into the answer key of its booklet for the current exam. The checks
 * come first, then the key row is written, then the report cards' copy, and last the sheet is
 * handed to the delete command. A failure before the row is stored ends the run with the sheet
 * kept; a failed copy is only reported.
 */
#include "keys/sheet_as_key.h"

#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/exam_tables.h"
#include "keys/answer_keys.h"

namespace vemor {

// Pairs a name in the program's values with the copy field it fills; both are plain Latin-1 text.
const std::array<QuestionCountField, 21>& ossQuestionCountFields() {
  static const std::array<QuestionCountField, 21> f{{
      {"MathQuestionCount", "MatSS"},           {"GeometryQuestionCount", "geoss"},
      {"PhysicsQuestionCount", "fizikss"},      {"ChemistryQuestionCount", "kimyass"},
      {"BiologyQuestionCount", "biyoss"},       {"TurkishQuestionCount", "TurSS"},
      {"HistoryQuestionCount", "tarss"},        {"GeographyQuestionCount", "Cogss"},
      {"PhilosophyQuestionCount", "felss"},     {"Math2QuestionCount", "Mat2"},
      {"Geometry2QuestionCount", "Geo2"},       {"Physics2QuestionCount", "fiz2"},
      {"Chemistry2QuestionCount", "kim2"},      {"Biology2QuestionCount", "biy2"},
      {"Turkish2QuestionCount", "Tur2"},        {"Geography2QuestionCount", "Cog2"},
      {"PsychologyQuestionCount", "Psi2"},      {"History2QuestionCount", "Tar2"},
      {"WorldGeographyQuestionCount", "Ucog2"}, {"SociologyQuestionCount", "Sos2"},
      {"LogicQuestionCount", "Man2"},
  }};
  return f;
}

namespace {

void show(AppState& state, const QString& text, MsgIcon icon) {
  if (state.messages) state.messages->show(text, MsgButtons::Ok, icon);
}

}  // namespace

SheetKeyOutcome assignOssSheetAsAnswerKey(AppState& state, const OssSheetBoxes& boxes,
                                          const std::function<void()>& deleteSheet) {
  const KeyTable& keys = ossKeyTable();
  // The length is tested first, so at(0) is read only from a box of exactly one character.
  if (boxes.booklet.size() != 1 || !keys.hasBooklet(boxes.booklet.at(0))) {
    show(state, kCheckBookletMessage, MsgIcon::None);
    return SheetKeyOutcome::BadBooklet;
  }
  const QChar booklet = boxes.booklet.at(0);
  const QString no = state.examNo(ExamType::Oss);
  if (!validExamNo(no)) {
    show(state, kSheetKeyNoExam, MsgIcon::Warning);
    return SheetKeyOutcome::NoExam;
  }

  QStringList values;
  // A box of 20 answers gets 10 blanks, the code of a cancelled question. The values follow the
  // box order, which is also the field order of keys.fields().
  for (const QString& a : boxes.answers) values << padKey(a, keys.width);
  const QStringList names = keys.fields(booklet);

  QString error = QStringLiteral("Veri tabanı açık değil.");
  bool stored = false;
  if (state.mainDb) {
    Table t(*state.mainDb, keys.table);
    auto row = findKeyRow(t, keys.noField, no);
    // Starting from the found row keeps the keys of the other booklets; a new row holds just this
    // one.
    Row r = row ? *row : t.newRow();
    for (int i = 0; i < names.size(); ++i) r.set(names[i], values[i]);
    r.set(keys.noField, no);
    // Set before the open test so that a closed table has its own text; update() or add() may
    // replace it.
    error = QStringLiteral("%1 tablosu açılamadı.").arg(keys.table);
    if (t.isOpen()) stored = row ? t.update(r, &error) : t.add(r, &error);
  }
  if (!stored) {
    show(state, kKeySaveFailed + kLineBreak + error, MsgIcon::Critical);
    return SheetKeyOutcome::Failed;
  }

  QList<QPair<QString, QVariant>> copy;
  for (int i = 0; i < names.size(); ++i) copy.append({names[i], values[i]});
  for (const QuestionCountField& c : ossQuestionCountFields()) {
    const QString text = state.value(QString::fromLatin1(c.value));
    // A blank count is written as Null rather than as 0.
    copy.append({QString::fromLatin1(c.field),
                 text.trimmed().isEmpty() ? QVariant() : QVariant(numericValue(text))});
  }
  const KeyWrite w = writeKeyCopy(state.mainDb, copy);
  if (!w.ok) show(state, w.error, MsgIcon::Critical);

  // Set before the delete command runs, because its question shows this notice in front.
  state.pendingNotice = kSheetKeyAssigned + kLineBreak;
  if (deleteSheet) {
    deleteSheet();
  } else {
    show(state, kSheetKeyAssigned, MsgIcon::Information);
    // Already shown here, so it must not appear again with a later question.
    state.pendingNotice.clear();
  }
  return SheetKeyOutcome::Assigned;
}

}  // namespace vemor
