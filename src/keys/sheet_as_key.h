#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace vemor {

struct AppState;

// What the ÖSS sheet browser shows of one sheet: its booklet box and its eight answer boxes
// (Türkçe 1, Sosyal 1, Matematik 1, Fen 1, Türkçe 2, Sosyal 2, Matematik 2, Fen 2).
struct OssSheetBoxes {
  QString booklet;
  std::array<QString, 8> answers;
};

inline const QString kCheckBookletMessage = QStringLiteral("Kitapçık türünü kontrol edin");
inline const QString kSheetKeyAssigned = QStringLiteral("Cevap Anahtarı olarak atama tamam.");
inline const QString kSheetKeyNoExam =
    QStringLiteral("Cevap anahtarı atanamadı: önce bir ÖSS sınav numarası seçin.");

// The 21 question counts (names in AppState::values) and the copy fields they fill.
struct QuestionCountField {
  const char* value;
  const char* field;
};
const std::array<QuestionCountField, 21>& ossQuestionCountFields();

enum class SheetKeyOutcome { BadBooklet, NoExam, Failed, Assigned };

// "&Cevap Anahtarı Olarak Ata": the shown sheet becomes the current ÖSS exam's key of its
// booklet, in Cevap and in the report cards' copy with the question counts. Only once the key
// row is stored, PendingNotice is set and `deleteSheet` (the browser's delete command, which
// asks with PendingNotice in front of "Bu kayıt silinecek") runs.
SheetKeyOutcome assignOssSheetAsAnswerKey(AppState& state, const OssSheetBoxes& boxes,
                                          const std::function<void()>& deleteSheet);

}  // namespace vemor
