#pragma once

#include <QString>
#include <array>
#include <optional>

#include "constants/fen_sbs_terms.h"
#include "constants/oss_weights.h"

namespace vemor {

// ÖSS "Hesapla": the lowest (no net) and highest (30 nets in every test) weighted sum of each
// score, from the mean and deviation boxes of the eight tests (Turkish number texts). The
// "1. Bölüm" bounds need its eight boxes, the "2. Bölüm" bounds all sixteen; bounds that
// cannot be computed stay nullopt and `message` names the boxes that kept them.
struct OssBounds {
  std::array<std::optional<double>, OssScoreCount> low;
  std::array<std::optional<double>, OssScoreCount> high;
  QString message;
};
OssBounds ossScoreBounds(const std::array<QString, OssTestCount>& means,
                         const std::array<QString, OssTestCount>& deviations);
// "Türkçe Ortalama (1. Bölüm)": a mean or deviation box as the messages name it.
QString ossStatisticLabel(int test, bool deviation);

// R(v) = ⌊(v + 0.005) × 100⌋ / 100: to the nearest hundredth, in double arithmetic.
double roundToHundredths(double value);

// FEN/SBS "Hesapla (OSYM)" and, with `institution`, "Hesapla (Kurum)": the smallest (no net)
// and biggest (every lesson's question count as nets) TM- and MF-weighted sums, rounded by R.
// The institution formula takes K = B × 33 / 1071 of the biggest TM sum B off both biggest
// sums, without rounding again. Counts are read by their leading number; sums whose terms
// cannot be formed stay nullopt and `message` says why.
struct FenSbsBounds {
  std::optional<double> tmLow, tmHigh, mfLow, mfHigh;
  QString message;
};
FenSbsBounds fenSbsScoreBounds(const std::array<QString, FenSbsLessonCount>& counts,
                               const std::array<FenSbsConstants, FenSbsLessonCount>& constants,
                               bool institution);

}  // namespace vemor
