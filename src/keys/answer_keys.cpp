/*
 * Describes where each exam's answer keys are stored and reads and writes them booklet by booklet.
 * A KeyTable gives database, table, number field, key width, booklets and field stems; the load
 * and store functions work from that description alone. The exam-specific savers pad the texts,
 * store them in the row found by exam number and, for some exams, refresh a copy in GeciciCevap or
 * in the application state. Storing needs an existing row, which ensureAnswerKeyRow creates.
 */
#include "keys/answer_keys.h"

#include "base/app_state.h"
#include "base/messages.h"

namespace vemor {

bool isAnswerKeyCode(QChar c) { return kAnswerKeyCodes.contains(c); }

// Questions count from 0. A position outside the key reads as a blank, the same code as a
// cancelled question, so a short key needs no padding before it is read.
QChar answerKeyChar(const QString& key, int question) {
  return question >= 0 && question < key.size() ? key.at(question) : QChar(u' ');
}

// Only lengthens: a key already longer than the width comes back uncut.
QString padKey(const QString& key, int width) {
  return key.size() >= width ? key : key + QString(width - key.size(), u' ');
}

// With four options the pairs containing E drop out, which removes I, L, N and O.
QString legendCodes(bool fiveOptions) {
  return fiveOptions ? QStringLiteral(" FGHIJKLMNOX") : QStringLiteral(" FGHJKMX");
}

// Codes F to O index the pairs by their distance from F: J is 4, "B hem C". Single answers A to E,
// like unknown characters, give an empty text.
QString answerKeyCodeText(QChar code) {
  static const char* const pairs[] = {"A hem B", "A hem C", "A hem D", "A hem E", "B hem C",
                                      "B hem D", "B hem E", "C hem D", "C hem E", "D hem E"};
  if (code == u' ') return QStringLiteral("Soru İptal");
  if (code == u'X') return QStringLiteral("Bütün şıklar doğru");
  if (code >= u'F' && code <= u'O')
    return QStringLiteral("Hem %1 doğru").arg(QLatin1String(pairs[code.unicode() - u'F']));
  return {};
}

QString tensRuler(int length) {
  QString out;
  // Each position adds exactly one character, which keeps the ruler aligned with a fixed-pitch
  // box. Position 20 shows "2", and position 100 shows "0" because only the tens digit is kept.
  for (int i = 1; i <= length; ++i)
    out += i % 10 == 0 ? QString::number(i / 10 % 10) : QStringLiteral(" ");
  return out;
}

QString unitsRuler(int length) {
  QString out;
  for (int i = 1; i <= length; ++i) out += QChar(u'0' + i % 10);
  return out;
}

// Joins stem and booklet letter: Tur1 and B give Tur1B in the main database, while the DBS letters
// are lower-cased, as in sozel_b. DBS booklet F does not follow the pattern and has its own field
// name.
QString KeyTable::field(int lesson, QChar booklet) const {
  if (db == Db::Dbs && booklet == u'F') return QStringLiteral("sozel_a1");
  const QChar letter = db == Db::Dbs ? booklet.toLower() : booklet;
  return stems.value(lesson) + letter;
}

QStringList KeyTable::fields(QChar booklet) const {
  QStringList out;
  for (int i = 0; i < stems.size(); ++i) out << field(i, booklet);
  return out;
}

QStringList KeyTable::allFields() const {
  QStringList out;
  for (QChar b : booklets) out << fields(b);
  return out;
}

// The null check keeps an unset booklet from being looked up as a character.
bool KeyTable::hasBooklet(QChar booklet) const {
  return !booklet.isNull() && booklets.contains(booklet);
}

const KeyTable& ossKeyTable() {
  static const KeyTable t{KeyTable::Db::Main,
                          "Cevap",
                          "S_No",
                          30,
                          "ABCDE",
                          {"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"}};
  return t;
}

const KeyTable& fenSbsKeyTable() {
  static const KeyTable t{KeyTable::Db::Main,
                          "Cevap1",
                          "S_No",
                          30,
                          "AB",
                          {"FenCev", "MatCev", "TurCev", "SosCev", "IngCev"}};
  return t;
}

const KeyTable& taniKeyTable() {
  static const KeyTable t{KeyTable::Db::Main,
                          "cevap7",
                          "S_NO",
                          50,
                          "ABCD",
                          {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"}};
  return t;
}

const KeyTable& dbsKeyTable() {
  static const KeyTable t{KeyTable::Db::Dbs, "Cevap", "S_No", 120, "ABCDEF", {"sozel_"}};
  return t;
}

// An out-of-range type is clamped, so 0 gives LYS1 and 9 gives LYS4. The width here is that of the
// widest subject; lysKeyWidth has the width of each one.
const KeyTable& lysKeyTable(int type) {
  static const KeyTable t[4] = {
      {KeyTable::Db::Main, "cevap3", "S_NO", 50, "ABCDE", {"MAT", "GEO"}},
      {KeyTable::Db::Main, "cevap4", "S_NO", 30, "ABCDE", {"FIZ", "KIM", "BIY"}},
      {KeyTable::Db::Main, "cevap5", "S_NO", 56, "ABCDE", {"TDE", "COG"}},
      {KeyTable::Db::Main, "cevap6", "S_NO", 44, "ABCDE", {"Tar", "Cog2", "Fel"}},
  };
  return t[qBound(1, type, 4) - 1];
}

// Returns 0 for a lesson number outside 0 to 2 and for the third place of LYS1 and LYS3, which
// have two subjects. LYS4's second subject has 16.
int lysKeyWidth(int type, int lesson) {
  static const int widths[4][3] = {{50, 30, 0}, {30, 30, 30}, {56, 24, 0}, {44, 16, 30}};
  return lesson >= 0 && lesson < 3 ? widths[qBound(1, type, 4) - 1][lesson] : 0;
}

const KeyTable& ygsKeyTable() {
  static const KeyTable t{
      KeyTable::Db::Main, "cevap2", "S_No", 50, "ABCDE", {"Tur1", "Sos1", "Mat1", "Fen1"}};
  return t;
}

Database* keyDatabase(const AppState& state, const KeyTable& keys) {
  return keys.db == KeyTable::Db::Dbs ? state.dbsDb : state.mainDb;
}

std::optional<Row> findKeyRow(const Table& table, const QString& noField, const QString& examNo) {
  if (!table.isOpen()) return std::nullopt;
  if (table.layout().index(noField)) return table.seek(noField, {examNo});
  // A table that lost its index is searched row by row.
  for (const Row& r : table.rows())
    if (r.text(noField) == examNo) return r;
  return std::nullopt;
}

// Returns true when the row exists already, so repeated calls add no second row for the same exam.
// A new row gets only its exam number here.
bool ensureAnswerKeyRow(Database* db, const KeyTable& keys, const QString& examNo) {
  if (!db) return false;
  Table t(*db, keys.table);
  if (!t.isOpen()) return false;
  if (findKeyRow(t, keys.noField, examNo)) return true;
  Row r = t.newRow();
  r.set(keys.noField, examNo);
  return t.add(r);
}

namespace {

KeyWrite failure(const QString& first, const QString& detail) {
  return {false, detail.isEmpty() ? first : first + kLineBreak + detail};
}

}  // namespace

// No result means the database, booklet or row is missing, which differs from a row whose keys are
// empty: that gives a list of empty texts in stem order.
std::optional<QStringList> loadBookletKeys(Database* db, const KeyTable& keys,
                                           const QString& examNo, QChar booklet) {
  if (!db || !keys.hasBooklet(booklet)) return std::nullopt;
  Table t(*db, keys.table);
  const auto row = findKeyRow(t, keys.noField, examNo);
  if (!row) return std::nullopt;
  QStringList out;
  for (const QString& f : keys.fields(booklet)) out << row->text(f);
  return out;
}

// The checks run from database to table to row to booklet, so the message names the first
// obstacle. The row must exist already; it is not created here.
KeyWrite storeBookletKeys(Database* db, const KeyTable& keys, const QString& examNo, QChar booklet,
                          const QStringList& values) {
  if (!db) return failure(kKeySaveFailed, QStringLiteral("Veri tabanı açık değil."));
  Table t(*db, keys.table);
  if (!t.isOpen())
    return failure(kKeySaveFailed, QStringLiteral("%1 tablosu açılamadı.").arg(keys.table));
  auto row = findKeyRow(t, keys.noField, examNo);
  if (!row)
    return failure(
        kKeySaveFailed,
        QStringLiteral("%1 numaralı sınavın cevap anahtarı kaydı bulunamadı.").arg(examNo));
  if (!keys.hasBooklet(booklet))
    return failure(kKeySaveFailed, QStringLiteral("Kitapçık türü seçilmemiş."));
  const QStringList names = keys.fields(booklet);
  // Stops at the shorter list, so fields without a value keep what they held, as do the other
  // booklets' fields.
  for (int i = 0; i < names.size() && i < values.size(); ++i) row->set(names[i], values[i]);
  QString error;
  if (!t.update(*row, &error)) return failure(kKeySaveFailed, error);
  return {true, {}};
}

// The copy is optional: without a database, table or row there is nothing to update and the result
// is success. Only a failed update is reported, with its own message, because the main keys may be
// stored by then.
KeyWrite writeKeyCopy(Database* db, const QList<QPair<QString, QVariant>>& values) {
  if (!db) return {true, {}};
  Table t(*db, QStringLiteral("GeciciCevap"));
  if (!t.isOpen()) return {true, {}};
  const QList<Row> rows = t.rows();
  if (rows.isEmpty()) return {true, {}};
  // The copy lives in the table's first row, whichever exam is being saved; fields not named in
  // values are left alone.
  Row r = rows.first();
  for (const auto& [name, value] : values) r.set(name, value);
  QString error;
  if (!t.update(r, &error)) return failure(kKeyCopyFailed, error);
  return {true, {}};
}

namespace {

QStringList padded(const QStringList& boxes, int width) {
  QStringList out;
  for (const QString& b : boxes) out << padKey(b, width);
  return out;
}

}  // namespace

// The copy is written only after the exam's own row was stored, and with the same padded values,
// so a failed save cannot put unsaved keys into it.
KeyWrite saveOssBooklet(AppState& state, QChar booklet, const QStringList& boxes) {
  const KeyTable& keys = ossKeyTable();
  const QStringList values = padded(boxes, keys.width);
  const QString no = state.examNo(ExamType::Oss);
  KeyWrite w = storeBookletKeys(state.mainDb, keys, no, booklet, values);
  if (!w.ok) return w;
  QList<QPair<QString, QVariant>> copy;
  const QStringList names = keys.fields(booklet);
  for (int i = 0; i < names.size(); ++i) copy.append({names[i], values.value(i)});
  return writeKeyCopy(state.mainDb, copy);
}

namespace {

KeyWrite savePadded(AppState& state, const KeyTable& keys, ExamType type, QChar booklet,
                    QStringList& boxes) {
  // Without a valid booklet the boxes stay unpadded, and storeBookletKeys is called just for its
  // checks, so that a missing database or row is still reported first.
  if (!keys.hasBooklet(booklet))
    return storeBookletKeys(state.mainDb, keys, state.examNo(type), booklet, {});
  boxes = padded(boxes, keys.width);
  return storeBookletKeys(state.mainDb, keys, state.examNo(type), booklet, boxes);
}

}  // namespace

KeyWrite saveFenSbsBooklet(AppState& state, QChar booklet, QStringList& boxes) {
  return savePadded(state, fenSbsKeyTable(), ExamType::Fen, booklet, boxes);
}

KeyWrite saveTaniBooklet(AppState& state, QChar booklet, QStringList& boxes) {
  return savePadded(state, taniKeyTable(), ExamType::Tani, booklet, boxes);
}

KeyWrite saveLysBooklet(AppState& state, int type, QChar booklet, QStringList& boxes) {
  static const ExamType types[4] = {ExamType::Lys1, ExamType::Lys2, ExamType::Lys3, ExamType::Lys4};
  const KeyTable& keys = lysKeyTable(type);
  const QString no = state.examNo(types[qBound(1, type, 4) - 1]);
  if (!keys.hasBooklet(booklet)) return storeBookletKeys(state.mainDb, keys, no, booklet, {});
  // Each subject is padded to its own width, not the table's: for LYS4 the three texts become 44,
  // 16 and 30 characters.
  for (int i = 0; i < boxes.size(); ++i) boxes[i] = padKey(boxes[i], lysKeyWidth(type, i));
  return storeBookletKeys(state.mainDb, keys, no, booklet, boxes);
}

KeyWrite saveYgsBooklet(AppState& state, QChar booklet, QStringList& boxes) {
  const KeyTable& keys = ygsKeyTable();
  KeyWrite w = savePadded(state, keys, ExamType::Ygs, booklet, boxes);
  if (!w.ok) return w;
  // The map is taken out as a copy, changed and put back. Only this booklet's four entries, such
  // as Tur1A, are replaced, so the other booklets stay loaded.
  QVariantMap loaded = state.values.value(QStringLiteral("YgsAnswerKeys")).toMap();
  const QStringList names = keys.fields(booklet);
  for (int i = 0; i < names.size(); ++i) loaded[names[i]] = boxes.value(i);
  state.values[QStringLiteral("YgsAnswerKeys")] = loaded;
  return w;
}

// Both halves are padded so that the lower one starts at position 60. Neither is cut, so the upper
// half must not exceed 60 characters or splitDbsKey would divide the text elsewhere.
QString joinDbsKey(const QString& upper, const QString& lower) {
  return padKey(upper, 60) + padKey(lower, 60);
}

// A shorter stored key gives shorter halves: 70 characters split into 60 and 10.
std::pair<QString, QString> splitDbsKey(const QString& stored) {
  return {stored.left(60), stored.mid(60, 60)};
}

// The row is stored first because refreshDbsProgramKeys reads the keys back from the table.
KeyWrite saveDbsBooklet(AppState& state, QChar booklet, const QString& upper,
                        const QString& lower) {
  KeyWrite w = storeBookletKeys(state.dbsDb, dbsKeyTable(), state.examNo(ExamType::Dbs), booklet,
                                {joinDbsKey(upper, lower)});
  if (!w.ok) return w;
  return refreshDbsProgramKeys(state);
}

QString dbsAnswerKeyName(int booklet) {
  return QStringLiteral("DbsAnswerKey") + QChar(u'A' + booklet);
}

// Rebuilds all six booklets, not just one. Without a database or exam row the texts stay empty and
// still replace the earlier state values, so the keys of a previous exam do not linger.
KeyWrite refreshDbsProgramKeys(AppState& state) {
  const KeyTable& keys = dbsKeyTable();
  QStringList found(6);  // A to E, then F
  if (state.dbsDb) {
    Table t(*state.dbsDb, keys.table);
    if (const auto row = findKeyRow(t, keys.noField, state.examNo(ExamType::Dbs))) {
      for (int i = 0; i < 6; ++i) {
        const QString stored = row->text(keys.field(0, keys.booklets.at(i)));
        found[i] = stored.isEmpty() ? QString(100, u' ') : stored;
      }
    }
  }
  QList<QPair<QString, QVariant>> copy;
  for (int i = 0; i < 6; ++i) {
    // Only A to E get an entry in the state; F, at index 5, goes to the table copy alone.
    if (i < 5) state.values[dbsAnswerKeyName(i)] = found[i];
    copy.append({keys.field(0, keys.booklets.at(i)), found[i]});
  }
  return writeKeyCopy(state.dbsDb, copy);
}

}  // namespace vemor
