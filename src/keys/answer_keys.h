#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

#include "data/table.h"

namespace vemor {

struct AppState;

// The characters a key may hold: A to E one option, F to O two options, X every option,
// the blank a cancelled question.
inline const QString kAnswerKeyCodes = QStringLiteral("ABCDEFGHIJKLMNOX ");
bool isAnswerKeyCode(QChar c);
// The key of question `question` (0-based): a key shorter than the exam leaves its missing
// questions cancelled.
QChar answerKeyChar(const QString& key, int question);
// The key filled up with blanks to `width`; a longer key is kept as it is.
QString padKey(const QString& key, int width);

// The legend "Hatalı Sorular için": the codes of a five-option or a four-option key in the
// order shown, and the text of each ("Soru İptal" for the blank).
QString legendCodes(bool fiveOptions);
QString answerKeyCodeText(QChar code);

// The two ruler lines over a key box of `length` questions: the tens ("         1 ...")
// and the units ("1234567890...").
QString tensRuler(int length);
QString unitsRuler(int length);

// One key table: its database, exam-number field, key width, booklets and lesson stems.
struct KeyTable {
  enum class Db { Main, Dbs };
  Db db;
  QString table;
  QString noField;
  int width;
  QString booklets;
  QStringList stems;

  // The field of one lesson and booklet: the stem and the letter ("Tur1" + 'C' = "Tur1C").
  QString field(int lesson, QChar booklet) const;
  QStringList fields(QChar booklet) const;
  QStringList allFields() const;  // booklet by booklet
  bool hasBooklet(QChar booklet) const;
};

// Cevap of vemor.mdb; lessons in the panel's row order Tur1, Sos1, Mat1, Fen1, Tur2 ... Fen2.
const KeyTable& ossKeyTable();
// Cevap1, shared by FEN and SBS; lessons in the order boxes are loaded and saved:
// Fen, Mat, Tur, Sos, Ing.
const KeyTable& fenSbsKeyTable();
// cevap7; lessons 1 to 6 of the TANI sheet: TurCev, MatCev, Cev5, FenCev, SosCev, Cev6.
const KeyTable& taniKeyTable();
// cevap3 to cevap6 of LYS1 to LYS4, booklets A to E; lessons in the order of the exam's
// subjects (MAT, GEO; FIZ, KIM, BIY; TDE, COG; Tar, Cog2, Fel). The width is the widest key.
const KeyTable& lysKeyTable(int lysType);
// How many questions a lesson's key holds: as many as the lesson is scored at (LYS1 50, 30;
// LYS2 30 each; LYS3 56, 24; LYS4 44, 16, 30).
int lysKeyWidth(int lysType, int lesson);
// Cevap of dbs.mdb; one key of 120 per booklet A to F, booklet F in sozel_a1.
const KeyTable& dbsKeyTable();
// cevap2; four keys of 50 per booklet A to E: Tur1, Sos1, Mat1, Fen1.
const KeyTable& ygsKeyTable();

Database* keyDatabase(const AppState& state, const KeyTable& keys);

// The first row whose exam-number field equals `examNo`.
std::optional<Row> findKeyRow(const Table& table, const QString& noField, const QString& examNo);
// Adds the exam's row, holding only its number, when the table has none.
bool ensureAnswerKeyRow(Database* db, const KeyTable& keys, const QString& examNo);

// The outcome of a command that writes keys: on failure a Turkish message for the user.
struct KeyWrite {
  bool ok = false;
  QString error;
};

inline const QString kKeySaveFailed = QStringLiteral("Cevap anahtarı kaydedilemedi.");
inline const QString kKeyCopyFailed =
    QStringLiteral("Cevap anahtarının karne kopyası (GeciciCevap) yazılamadı.");

// The stored keys of one booklet, lesson by lesson (Null as ""); nullopt without a row.
std::optional<QStringList> loadBookletKeys(Database* db, const KeyTable& keys,
                                           const QString& examNo, QChar booklet);
// Writes one booklet's keys, exactly as given, into the exam's existing row.
KeyWrite storeBookletKeys(Database* db, const KeyTable& keys, const QString& examNo, QChar booklet,
                          const QStringList& values);

// Sets fields of the first row of a one-row key copy (GeciciCevap); a copy without a row,
// or without one of the fields, is left as it is.
KeyWrite writeKeyCopy(Database* db, const QList<QPair<QString, QVariant>>& values);

// ÖSS "Kay&det": the eight boxes in row order, each filled up to 30, into Cevap and into the
// report cards' copy.
KeyWrite saveOssBooklet(AppState& state, QChar booklet, const QStringList& boxes);
// FEN/SBS and TANI "Kay&det": the boxes filled up to the key width, in place (the boxes show
// the filled text afterwards).
KeyWrite saveFenSbsBooklet(AppState& state, QChar booklet, QStringList& boxes);
KeyWrite saveTaniBooklet(AppState& state, QChar booklet, QStringList& boxes);
// LYS "Kay&det": each box filled up to its lesson's width, in place, into the row of the
// current exam of the type.
KeyWrite saveLysBooklet(AppState& state, int lysType, QChar booklet, QStringList& boxes);
// YGS "Kay&det": the same into cevap2; the loader's YgsAnswerKeys follow the stored keys.
KeyWrite saveYgsBooklet(AppState& state, QChar booklet, QStringList& boxes);

// DBS: questions 1 to 60 in the upper box, 61 to 120 in the lower one.
QString joinDbsKey(const QString& upper, const QString& lower);
std::pair<QString, QString> splitDbsKey(const QString& stored);
// DBS "Kay&det"; the program-wide keys and the copy follow the stored row.
KeyWrite saveDbsBooklet(AppState& state, QChar booklet, const QString& upper, const QString& lower);
// The stored keys of the current DBS exam into DbsAnswerKeyA to DbsAnswerKeyE (an empty key
// as 100 blanks, no row as empty texts) and into the six keys of the DBS copy.
KeyWrite refreshDbsProgramKeys(AppState& state);
// The name in AppState::values of the program-wide DBS key of booklet 0 (A) to 4 (E).
QString dbsAnswerKeyName(int booklet);

}  // namespace vemor
