#pragma once

#include <QString>

namespace vemor {

// The status line and messages every evaluation shares.
inline const QString kTransferringSheets = QStringLiteral("Okunan kağıtlar transfer ediliyor...");
inline const QString kEvaluating = QStringLiteral("Değerlendiriliyor....");
inline const QString kRanking = QStringLiteral("Sıralama yapılıyor...");
inline const QString kCheckKeys = QStringLiteral("Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.");
inline const QString kNoSheetToEvaluate =
    QStringLiteral("Veri dosyasında değerlendirilecek kağıt bulunamadı.");
inline const QString kEvaluationDone = QStringLiteral("Değerlendirme işlemi tamamlandı. ");
// The end of a FEN/SBS or TANI run is spelt so.
inline const QString kEvaluationCompleted = QStringLiteral("Değerlendirilme işlemi tamamlandı. ");
inline const QString kLeftWithoutEvaluation = QStringLiteral("Değerlendirilmeden çıkıldı.");

}  // namespace vemor
