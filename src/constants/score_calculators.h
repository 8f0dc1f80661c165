#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "data/database.h"
#include "data/table.h"
#include "constants/oss_weights.h"

namespace vemor {

inline const QString kNoExamNumberMessage = QStringLiteral("Sınav numarası girilmemiş");

// The exam's constants row for a calculator. When the table is empty or holds no row of the
// exam, nullopt and the message to show (the two differ by their full stop).
std::optional<Row> calculatorConstants(Database* db, const QString& table, const QString& examNo,
                                       QString* message);

// FEN/SBS: subjects in the panel's row order.
enum FenSbsSubject { FsTurkce, FsMatematik, FsFen, FsSosyal, FsYabanciDil, FsSubjectCount };

struct FenSbsScores {
  QString message;  // not empty: nothing is to be written
  std::array<double, FsSubjectCount> mf{};
  std::array<double, FsSubjectCount> tm{};
  double mfTotal = 0;
  double tmTotal = 0;
};

// Nets as typed (Turkish way; an empty or non-numeric net counts as 0) and the sabit1 row.
// A subject whose weight is empty or 0 scores 0 under it; constants that keep a score from
// being formed give the message naming the subject and its boxes.
FenSbsScores fenSbsScores(const std::array<QString, FsSubjectCount>& nets, const Row& constants);

struct OssScores {
  std::array<std::optional<double>, OssScoreCount> scores;  // nullopt: not computed
  QStringList problems;                                     // shown to the user, one a line
};

// Nets as typed in the Turkish number format and the sabit row. A section is computed only
// when all its nets (for "2. Bölüm" also those of "1. Bölüm") are numbers.
OssScores ossScores(const std::array<QString, OssTestCount>& nets, const Row& constants);
QString ossTestLabel(int test);
QString ossScoreLabel(int score);

}  // namespace vemor
