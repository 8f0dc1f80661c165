#pragma once

#include <QString>
#include <QStringList>

#include "base/exam_type.h"
#include "keys/answer_keys.h"

namespace vemor {

struct AppState;

// Reusable keys kept in rows "#0" to "#9" of a key table, beside the exam rows.
struct PreparedKeyKind {
  const KeyTable* keys;
  ExamType type;             // whose current exam number the keys are taken from and into
  QStringList carried;       // the fields a prepared key holds
  QStringList bookletATest;  // the fields that must hold a key before "Sakla"
  bool writesOssKeyCopy;     // the ÖSS report cards' copy follows
};

// ÖSS: the forty keys Tur1A to Fen2E, tested on the eight of booklet A.
const PreparedKeyKind& ossPreparedKeys();
// FEN/SBS: the ten keys of both booklets, tested on the five of booklet A.
const PreparedKeyKind& fenSbsPreparedKeys();

// The row key of the slot the number box names: "#" and its number; anything but a digit
// names slot 0.
QString preparedKeySlot(const QString& numberBox);

inline const QString kPreparedKeyIncomplete =
    QStringLiteral("Tüm kitapçıkların cevaplarını girdikten sonra saklayın");
inline const QString kPreparedKeyMissing =
    QStringLiteral("Girdiğiniz cevap anahtarı numarası daha önce kaydedilmemiş");
inline const QString kPreparedKeyReplace =
    QStringLiteral("Daha önceden kayıtlı olan Cevap Anahtarı değiştirilsin mi?");

// "Sakla": the current exam's stored keys into the slot.
void storePreparedAnswerKey(AppState& state, const PreparedKeyKind& kind, const QString& numberBox);
// "Al": the slot's keys into the current exam. True when the panel is to show booklet A of
// the exam's row again.
bool takePreparedAnswerKey(AppState& state, const PreparedKeyKind& kind, const QString& numberBox);

}  // namespace vemor
