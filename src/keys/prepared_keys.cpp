/*
 * Moves whole sets of keys between the current exam's row and a numbered slot row of the same key
 * table. Both directions find the source row, read its carried fields, ask before an existing
 * target is overwritten, and write through writeRow(). When the kind asks for it, the report
 * cards' copy is written last, and only after the row itself was stored.
 */
#include "keys/prepared_keys.h"

#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"

namespace vemor {

const PreparedKeyKind& ossPreparedKeys() {
  static const PreparedKeyKind k{&ossKeyTable(), ExamType::Oss, ossKeyTable().allFields(),
                                 ossKeyTable().fields(u'A'), true};
  return k;
}

const PreparedKeyKind& fenSbsPreparedKeys() {
  static const PreparedKeyKind k{&fenSbsKeyTable(), ExamType::Fen, fenSbsKeyTable().allFields(),
                                 fenSbsKeyTable().fields(u'A'), false};
  return k;
}

// The cast drops a fraction, so a box value of 3 gives "#3". Slots are looked up through the same
// number field as exams; the "#" marks them.
QString preparedKeySlot(const QString& numberBox) {
  return QStringLiteral("#") + QString::number(static_cast<qint64>(numericValue(numberBox)));
}

namespace {

void tell(AppState& state, const QString& text) {
  if (state.messages) state.messages->show(text, MsgButtons::Ok, MsgIcon::None);
}

// Without a message service the answer is no, so an existing row is never overwritten unasked.
bool replaceConfirmed(AppState& state) {
  return state.messages && state.messages->show(kPreparedKeyReplace, MsgButtons::OkCancelDefaultCancel,
                                                MsgIcon::None) == MsgAnswer::Ok;
}

void reportFailure(AppState& state, const QString& error) {
  if (state.messages) state.messages->show(error, MsgButtons::Ok, MsgIcon::Critical);
}

QVariantList carriedValues(const Row& row, const QStringList& fields) {
  QVariantList out;
  for (const QString& f : fields) out << row.value(f);
  return out;
}

// `values` must be in the order of `fields`, as carriedValues() returns them; a missing entry is
// set as an invalid QVariant.
void setCarried(Row& row, const QStringList& fields, const QVariantList& values) {
  for (int i = 0; i < fields.size(); ++i) row.set(fields[i], values.value(i));
}

// Adds a row under `no` or rewrites the found one; false (after telling why) on failure.
bool writeRow(AppState& state, Table& t, const QString& noField, std::optional<Row> row,
              const QString& no, bool setNo, const QStringList& fields,
              const QVariantList& values) {
  QString error;
  bool ok;
  if (!row) {
    Row r = t.newRow();
    r.set(noField, no);
    setCarried(r, fields, values);
    ok = t.add(r, &error);
  } else {
    // A slot row gets its number again; an exam row was found by its number and keeps it.
    if (setNo) row->set(noField, no);
    setCarried(*row, fields, values);
    ok = t.update(*row, &error);
  }
  if (!ok) reportFailure(state, kKeySaveFailed + kLineBreak + error);
  return ok;
}

void writeOssCopy(AppState& state, const PreparedKeyKind& kind, const QVariantList& values) {
  if (!kind.writesOssKeyCopy) return;
  QList<QPair<QString, QVariant>> copy;
  for (int i = 0; i < kind.carried.size(); ++i) copy.append({kind.carried[i], values.value(i)});
  const KeyWrite w = writeKeyCopy(state.mainDb, copy);
  if (!w.ok) reportFailure(state, w.error);
}

}  // namespace

void storePreparedAnswerKey(AppState& state, const PreparedKeyKind& kind,
                            const QString& numberBox) {
  const QString slot = preparedKeySlot(numberBox);
  Database* db = keyDatabase(state, *kind.keys);
  if (!db) return reportFailure(state, kKeySaveFailed);
  Table t(*db, kind.keys->table);
  const auto exam = findKeyRow(t, kind.keys->noField, state.examNo(kind.type));
  if (!exam) return tell(state, kPreparedKeyIncomplete);
  QString joined;
  // Only booklet A is tested. The other booklets go into the slot as they are, empty ones
  // included.
  for (const QString& f : kind.bookletATest) {
    if (exam->isEmpty(f)) return tell(state, kPreparedKeyIncomplete);
    joined += exam->text(f);
  }
  // Fields filled with nothing but blanks pass the test above but hold only cancelled questions:
  // eight ÖSS keys of 30 blanks join to 240 blanks, which trim to nothing.
  if (joined.trimmed().isEmpty()) return tell(state, kPreparedKeyIncomplete);
  const QVariantList values = carriedValues(*exam, kind.carried);

  const auto prepared = findKeyRow(t, kind.keys->noField, slot);
  if (prepared && !replaceConfirmed(state)) return;
  if (!writeRow(state, t, kind.keys->noField, prepared, slot, true, kind.carried, values)) return;
  // The values come from the current exam, so the copy receives that exam's keys here too.
  writeOssCopy(state, kind, values);
}

bool takePreparedAnswerKey(AppState& state, const PreparedKeyKind& kind, const QString& numberBox) {
  const QString slot = preparedKeySlot(numberBox);
  Database* db = keyDatabase(state, *kind.keys);
  if (!db) {
    reportFailure(state, kKeySaveFailed);
    return false;
  }
  Table t(*db, kind.keys->table);
  const auto prepared = findKeyRow(t, kind.keys->noField, slot);
  if (!prepared) {
    tell(state, kPreparedKeyMissing);
    return false;
  }
  const QVariantList values = carriedValues(*prepared, kind.carried);

  const QString no = state.examNo(kind.type);
  const auto exam = findKeyRow(t, kind.keys->noField, no);
  // An exam without a row gets one without a question; an existing row needs the user's consent.
  if (!exam || replaceConfirmed(state)) {
    if (writeRow(state, t, kind.keys->noField, exam, no, false, kind.carried, values))
      writeOssCopy(state, kind, values);
  }
  // Also reached when the user declined or the write failed (already reported): the panel then
  // reloads what the row really holds.
  return true;
}

}  // namespace vemor
