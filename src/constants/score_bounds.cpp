/*
 * Computes the lowest and highest weighted sums that the constants allow, for ÖSS from means and
 * deviations and for FEN/SBS from lesson terms. Both calculators gather every problem before
 * reporting and still return the bounds that do not depend on the failing input. The bounds left
 * as nullopt are explained in the message.
 */
#include "constants/score_bounds.h"

#include <QStringList>
#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"

namespace vemor {
namespace {

constexpr const char* kOssRows[4] = {"Türkçe", "Sosyal", "Matematik", "Fen Bilgisi"};

}  // namespace

// Tests 0 to 3 are part 1 and 4 to 7 part 2: test 6 gives row 6 % 4 = 2, Matematik, and part 6 / 4
// + 1 = 2.
QString ossStatisticLabel(int test, bool deviation) {
  return QStringLiteral("%1 %2 (%3. Bölüm)")
      .arg(QString::fromUtf8(kOssRows[test % 4]),
           deviation ? QStringLiteral("Sapma") : QStringLiteral("Ortalama"))
      .arg(test / 4 + 1);
}

OssBounds ossScoreBounds(const std::array<QString, OssTestCount>& means,
                         const std::array<QString, OssTestCount>& deviations) {
  OssBounds out;
  std::array<double, OssTestCount> mean{}, sd{};
  std::array<bool, OssTestCount> usable{};
  QStringList faults;
  auto read = [&](int t, bool isDeviation, double* into) {
    const QString& text = isDeviation ? deviations[t] : means[t];
    const QString label = ossStatisticLabel(t, isDeviation);
    const auto v = convertTurkishNumber(text);
    if (!v) {
      faults << label + (text.trimmed().isEmpty() ? QStringLiteral(": boş")
                                                  : QStringLiteral(": sayı değil"));
      return false;
    }
    // The standard score divides by the deviation, so 0 cannot be used; a mean of 0 can.
    if (isDeviation && *v == 0) {
      faults << label + QStringLiteral(": 0 olamaz");
      return false;
    }
    *into = *v;
    return true;
  };
  for (int t = 0; t < OssTestCount; ++t) {
    // Both boxes are read before the results are combined; a direct && would skip the deviation
    // after a bad mean and lose its fault.
    const bool m = read(t, false, &mean[t]);
    const bool s = read(t, true, &sd[t]);
    usable[t] = m && s;
  }
  bool part1 = true, all = true;
  for (int t = 0; t < OssTestCount; ++t) {
    if (!usable[t]) all = false;
    if (!usable[t] && t < OtT2) part1 = false;
  }

  // With mean 10 and deviation 5, no net gives 50 + 10 × (-2) = 30 and 30 nets give 50 + 10 × 4 =
  // 90.
  for (double nets : {0.0, 30.0}) {
    std::array<double, OssTestCount> z{};
    for (int t = 0; t < OssTestCount; ++t)
      if (usable[t]) z[t] = ossStandardScore(nets, mean[t], sd[t]);
    auto& into = nets == 0 ? out.low : out.high;
    // An unusable test keeps 0 in z, so a score is formed only when its whole part is usable.
    for (int s = 0; s < OssScoreCount; ++s)
      if (ossScoreOfPart2(s) ? all : part1) into[s] = ossWeightedSum(s, z);
  }

  if (!faults.isEmpty()) {
    const QString parts = part1 ? QStringLiteral("2. Bölüm")
                                : QStringLiteral("1. Bölüm ve 2. Bölüm");
    out.message = parts + QStringLiteral(" puan sınırları hesaplanamadı:") + kLineBreak +
                  faults.join(kLineBreak);
  }
  return out;
}

// floor also holds below zero: 12.347 gives 12.35 and -1.237 gives -1.24.
double roundToHundredths(double value) { return std::floor((value + 0.005) * 100) / 100; }

FenSbsBounds fenSbsScoreBounds(const std::array<QString, FenSbsLessonCount>& counts,
                               const std::array<FenSbsConstants, FenSbsLessonCount>& constants,
                               bool institution) {
  FenSbsBounds out;
  QStringList problems;
  // The rounded smallest and biggest sum under one weight; nullopt when a term fails.
  auto sums = [&](FenSbsWeight w) -> std::optional<std::pair<double, double>> {
    double low = 0, high = 0;
    bool ok = true;
    for (int l = 0; l < FenSbsLessonCount; ++l) {
      const FenSbsTerm atZero = fenSbsTerm(l, constants[l], w, 0);
      const FenSbsTerm atCount = fenSbsTerm(l, constants[l], w, numericValue(counts[l]));
      if (!atZero.ok()) {
        problems << atZero.problem;
        ok = false;
        // The sum is already lost, but the remaining lessons are still tried so that their
        // problems are listed too.
        continue;
      }
      low += atZero.value;
      high += atCount.value;
    }
    if (!ok) return std::nullopt;
    return std::pair{roundToHundredths(low), roundToHundredths(high)};
  };
  const auto tm = sums(FenSbsWeight::Tm);
  const auto mf = sums(FenSbsWeight::Mf);
  // The institution's correction comes from the biggest TM sum and is taken off both.
  std::optional<double> k = 0.0;
  // A biggest TM sum of 535.5 gives 535.5 × 33 / 1071 = 16.5 and leaves 519. If the TM sums fail
  // there is no correction, so mfHigh stays empty while mfLow can still be filled.
  if (institution) k = tm ? std::optional<double>(tm->second * 33 / 1071) : std::nullopt;
  if (tm) {
    out.tmLow = tm->first;
    out.tmHigh = tm->second - *k;
  }
  if (mf) {
    out.mfLow = mf->first;
    if (k) out.mfHigh = mf->second - *k;
  }

  QStringList missing;
  if (!out.tmLow) missing << QStringLiteral("En Küçük TM_ASP");
  if (!out.tmHigh) missing << QStringLiteral("En Büyük TM_ASP");
  if (!out.mfLow) missing << QStringLiteral("En Küçük MF_ASP");
  if (!out.mfHigh) missing << QStringLiteral("En Büyük MF_ASP");
  if (!missing.isEmpty()) {
    // A lesson can fail under both weights with the same text, which should appear once.
    problems.removeDuplicates();
    out.message = problems.join(kLineBreak) + kLineBreak + QStringLiteral("Hesaplanamayan kutular: ") +
                  missing.join(QStringLiteral(", "));
  }
  return out;
}

}  // namespace vemor
