#pragma once

#include <array>

namespace vemor {

// The eight ÖSS tests whose standard scores weigh into the scores: "1. Bölüm" then
// "2. Bölüm", each Türkçe, Sosyal, Matematik, Fen Bilgisi.
enum OssTest { OtT1, OtS1, OtM1, OtF1, OtT2, OtS2, OtM2, OtF2, OssTestCount };
// The six weighted scores: Sözel, Sayısal, Eşit Ağırlıklı of "1. Bölüm", then of "2. Bölüm".
enum OssScore { OsSoz1, OsSay1, OsEa1, OsSoz2, OsSay2, OsEa2, OssScoreCount };

// The sabit fields of each test's mean and standard deviation.
inline constexpr std::array<const char*, OssTestCount> kOssMeanFields = {
    "TUR_ORT", "SOS_ORT", "MAT_ORT", "FEN_ORT", "TUR2_ORT", "SOS2_ORT", "MAT2_ORT", "FEN2_ORT"};
inline constexpr std::array<const char*, OssTestCount> kOssDeviationFields = {
    "TUR_SAP", "SOS_SAP", "MAT_SAP", "FEN_SAP", "TUR2_SAP", "SOS2_SAP", "MAT2_SAP", "FEN2_SAP"};
// The sabit fields of each score's highest and lowest weighted sum (the 300 and 100 ends).
inline constexpr std::array<const char*, OssScoreCount> kOssHighFields = {
    "Sozsoz", "Saysoz", "Easoz", "Soz2soz", "Say2soz", "Ea2soz"};
inline constexpr std::array<const char*, OssScoreCount> kOssLowFields = {
    "Sozsay", "Saysay", "Easay", "Soz2say", "Say2say", "Ea2say"};

struct OssTerm {
  OssTest test;
  double weight;
};

// The terms of one score in the order they are added: the sum is formed left to right, so the
// order is part of the result. Every score's weights add up to 2.2.
struct OssWeightedScore {
  int count;
  std::array<OssTerm, 6> terms;
};

// One table for the bounds calculator, the score calculator and the ÖSS evaluation. The
// Eşit Ağırlıklı scores add Matematik and Fen Bilgisi before Türkçe and Sosyal.
inline constexpr std::array<OssWeightedScore, OssScoreCount> kOssWeights = {{
    {4, {{{OtT1, 1}, {OtS1, 0.7}, {OtM1, 0.3}, {OtF1, 0.2}}}},
    {4, {{{OtT1, 0.3}, {OtS1, 0.2}, {OtM1, 1}, {OtF1, 0.7}}}},
    {4, {{{OtM1, 0.9}, {OtF1, 0.2}, {OtT1, 0.8}, {OtS1, 0.3}}}},
    {6, {{{OtT1, 0.5}, {OtS1, 0.35}, {OtM1, 0.3}, {OtF1, 0.2}, {OtT2, 0.5}, {OtS2, 0.35}}}},
    {6, {{{OtT1, 0.3}, {OtS1, 0.2}, {OtM1, 0.5}, {OtF1, 0.35}, {OtM2, 0.5}, {OtF2, 0.35}}}},
    {6, {{{OtM1, 0.45}, {OtF1, 0.2}, {OtT1, 0.4}, {OtS1, 0.3}, {OtT2, 0.4}, {OtM2, 0.45}}}},
}};

// 50 + 10 × ((net − mean) / deviation), in that order.
inline double ossStandardScore(double net, double mean, double deviation) {
  return 50 + 10 * ((net - mean) / deviation);
}

// The weighted sum of one score over the standard scores of the eight tests.
inline double ossWeightedSum(int score, const std::array<double, OssTestCount>& standard) {
  const OssWeightedScore& s = kOssWeights[score];
  double sum = 0;
  for (int i = 0; i < s.count; ++i) sum += s.terms[i].weight * standard[s.terms[i].test];
  return sum;
}

// Whether a score uses "2. Bölüm" tests (then it needs all eight).
constexpr bool ossScoreOfPart2(int score) { return score >= OsSoz2; }

}  // namespace vemor
