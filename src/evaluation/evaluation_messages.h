#pragma once

// What an evaluation says: its messages and status line, the check of the constants row and
// of the keys, and the notices after the commit. Nothing here opens a window of its own:
// messages go through the message seam.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "base/messages.h"
#include "base/text_hash.h"
#include "base/value_slots.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
class Row;

// A message box without a title of its own; OK (or the first button) when there is no seam.
MsgAnswer evaluationMessage(AppState& state, const QString& text,
                            MsgButtons buttons = MsgButtons::Ok);
// The status line of the main window.
void evaluationStatus(AppState& state, const QString& text);

// What a run needs of the constants row, named by the constants window's captions. Collect
// with need()/missing()/notZero()/notEqual(), then passes() refuses with one message.
class ConstantsCheck {
 public:
  // The row must outlive the check.
  explicit ConstantsCheck(const Row& row) : row_(row) {}

  // The field's number; nullopt when it is empty or the row has no such field.
  std::optional<double> value(const QString& field) const;
  // The same, noting `caption` as missing when there is none.
  std::optional<double> need(const QString& field, const QString& caption);
  void missing(const QString& caption) { missing_ << caption; }
  // A deviation a score divides by: 0 makes it impossible.
  void notZero(std::optional<double> v, const QString& caption);
  // A pair of bounds a score is mapped between: equal ones make it impossible.
  void notEqual(std::optional<double> a, std::optional<double> b, const QString& captionA,
                const QString& captionB);

  bool ok() const { return missing_.isEmpty() && unusable_.isEmpty(); }
  const QStringList& missingCaptions() const { return missing_; }
  // The message for what was found: missing values first ("Bu sınava ait sabit değerler
  // eksik: ..."), else the values no score can use; empty when ok().
  QString message() const;
  // ok(), or the message, then `openWindow`, and false.
  bool passes(AppState& state, const std::function<void()>& openWindow) const;

 private:
  const Row& row_;
  QStringList missing_, unusable_;
};

QString missingConstantsMessage(const QStringList& captions);

// A key character the per-question rule can score: "X", a blank, or a letter checkAnswer
// takes (A to U; P to U are always wrong).
bool isKeyLetter(QChar k);
// keyFaultMessage with the type's place line ("Kitapçık: B Soru No: 7").
void reportKeyFault(AppState& state, const QString& place);

// The refusal of a run whose sheet table the database lacks.
QString missingSheetTableMessage(const QString& table);

// "Değerlendirme sonuçları kaydedilemedi." + the reason + "Önceki sonuçlar değiştirilmedi."
void reportWriteFailure(AppState& state, const QString& reason);

// ---- Notices after the commit ---------------------------------------------------------------

// Student numbers met on more than one sheet (compared as lookupKey), in the order met.
class RepeatedNumbers {
 public:
  void add(const QString& studentNo) { add(QStringView(studentNo)); }
  void add(QStringView studentNo);
  // Room for this many sheets, so that a long run never grows the table (each growth hashes
  // every number again).
  void reserve(qsizetype sheets) { numbers_.reserve(sheets); }
  bool isEmpty() const { return order_.isEmpty(); }
  // "Aynı öğrenci numarası birden fazla kağıtta var:" and one line per number, "n (k kağıt)".
  void notice(AppState& state, const QString& lastLine) const;

 private:
  int sheets(const QString& key) const;
  ValueSlots numbers_;           // numbers of digits alone, by value
  TextHash<int> sheets_;         // every other number, by its lookupKey
  QStringList order_;
};

// Sheets whose booklet letter has no keys and were scored as booklet A.
class OtherBooklets {
 public:
  void add(QStringView studentNo) { numbers_ << studentNo.trimmed().toString(); }
  int count() const { return int(numbers_.size()); }
  // "Kitapçık türü A-E dışında olan 3 kağıt A kitapçığına göre değerlendirildi: 12, 13, 14"
  // (up to ten numbers); nothing when there was none.
  void notice(AppState& state, const QString& booklets) const;

 private:
  QStringList numbers_;
};

// Before anything is written: links to exams that were never evaluated (each line, e.g.
// "YGS 5 numaralı sınav değerlendirilmemiş; netleri 0 sayılacak."), one question with OK
// and Cancel. True when there is none or the user answers OK.
bool confirmMissingLinks(AppState& state, const QStringList& lines);
// After the commit: per linked source ("YGS 5", "Veri tabanı") the sheets that found no row
// there; nothing when every count is 0.
void noticeMissingLinkedRows(AppState& state, const QList<std::pair<QString, int>>& perSource);

}  // namespace vemor
