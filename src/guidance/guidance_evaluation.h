#pragma once

#include <QString>
#include <functional>

#include "guidance/guidance_scoring.h"

namespace vemor {

struct AppState;
class Database;
class Progress;

inline const QString kGuidanceInvalidAnswerMessage =
    QStringLiteral("Bir hata oluştu. Lütfen FMT ve DAT dosyasını kontrol ediniz");
inline const QString kEmptyKategoriMessage =
    QStringLiteral("Kategori tablosunda soru bilgisi yok; ÇDDÖ değerlendirilemez.");
inline const QString kRetryQuestion =
    QStringLiteral("Tekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın.");
inline const QString kAbkoKdeDone = QStringLiteral("Değerlendirme işlemi tamamlandı. ");
inline const QString kCddoSkoDone = QStringLiteral("Değerlendirildi.");

// What the questionnaire window lends a guidance evaluation.
struct GuidanceRunHost {
  AppState* state = nullptr;
  Database* db = nullptr;                            // rehber.mdb
  std::function<QString()> chooseFile;               // "Dosya Aç"; "" when cancelled
  std::function<void(const QString&)> setStatus;     // shown at once
  std::function<void(bool)> setBusy;                 // the hourglass
  Progress* progress = nullptr;                      // the window's percent display
  std::function<void()> yield;                       // lets the event loop run
};

enum class GuidanceRunOutcome {
  Cancelled,       // no file chosen, or the re-evaluation declined
  FileMissing,
  Refused,         // a table did not open, the test number is not valid, Kategori is empty
  TransferFailed,  // the data file brought no sheet or has wrong lines
  InvalidAnswer,
  WriteFailed,
  Done,
};

// The results table of a test: its prefix followed by the test number, or "" when the number
// is not valid.
QString guidanceResultsTable(GuidanceTest test, const QString& examNo);

// One guidance evaluation from the file choice to the closing status text. The results are
// emptied and written in one transaction: a run that stops keeps the previous results whole.
GuidanceRunOutcome EvaluateGuidanceTest(GuidanceTest test, GuidanceRunHost& host);

}  // namespace vemor
