#pragma once

#include <QString>

#include "base/exam_type.h"

namespace vemor {

class Database;

inline const QString kNoExamNoMessage = QStringLiteral("Sınav no girilmedi");
inline const QString kNotAnalysedYetMessage = QStringLiteral("Bu sınav değerlendirilmemiş");
inline const QString kNoAnalysisMessage = QStringLiteral("Bu sınavın soru analizi henüz yapılmamış.");
inline const QString kAnalysisSaveFailed = QStringLiteral("Soru analizi kaydedilemedi: ");

// The register's name of an exam type: its menu item's, FEN and SBS both "Fen".
QString analysisTypeName(ExamType type);

// Records, inside the caller's transaction, that `table` now holds the analysis of this exam.
bool recordAnalysis(Database& db, const QString& table, const QString& typeName, const QString& examNo,
                    QString* error = nullptr);
// True when `table` holds the analysis of this exam.
bool analysisHeldFor(Database& db, const QString& table, ExamType type, const QString& examNo);

// The creators of the analysis tables; an existing table is never altered.
bool CreateFrequencyTables(Database& mainDb, QString* error = nullptr);           // Frekans1Y, FrekansY
bool CreateMixedFrequencyTable(Database& dbsDb, QString* error = nullptr);        // Frekans2
bool CreateMixedGroupFrequencyTable(Database& dbsDb, QString* error = nullptr);   // Frekans3

}  // namespace vemor
