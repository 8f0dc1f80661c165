#include "constants/score_calculators.h"

#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"

namespace vemor {

std::optional<Row> calculatorConstants(Database* db, const QString& table, const QString& examNo,
                                       QString* message) {
  const QString retry = kLineBreak + QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");
  std::optional<Row> row;
  int count = 0;
  if (db) {
    Table t(*db, table);
    count = t.count();
    if (count > 0) row = t.seek(QStringLiteral("S_NO"), {examNo});
  }
  if (!row && message)
    *message = (count == 0 ? QStringLiteral("Bu sınava ait sabit değerler girilmemiş")
                           : QStringLiteral("Bu sınava ait sabit değerler girilmemiş.")) +
               retry;
  return row;
}

namespace {

struct FenSbsFields {
  const char* name;
  const char* mean;
  const char* sd;
  const char* k1;
  const char* art;
  const char* mf;
  const char* tm;
};

// The means lie in the *sap fields and the deviations in the *ort ones, as the FEN/SBS
// constants window stores them.
constexpr FenSbsFields kFenSbs[FsSubjectCount] = {
    {"TÜRKÇE", "tsap", "Tort", "tkat1", "tart", "tkat2", "tkat3"},
    {"MATEMATİK", "msap", "Mort", "mkat1", "mart", "mkat2", "mkat3"},
    {"FEN", "fsap", "Fort", "fkat1", "fart", "fkat2", "fkat3"},
    {"SOSYAL BİLGİLER", "ssap", "s_ort", "skat1", "sart", "skat2", "skat3"},
    {"YABANCI DİL", "isap", "iort", "ikat1", "iart", "ikat2", "ikat3"},
};

double num(const Row& r, const char* field) { return r.number(QString::fromLatin1(field)); }

}  // namespace

FenSbsScores fenSbsScores(const std::array<QString, FsSubjectCount>& nets, const Row& c) {
  FenSbsScores out;
  QStringList zeroSd;
  for (const auto& s : kFenSbs)
    if (num(c, s.sd) == 0) zeroSd << QString::fromUtf8(s.name);
  if (!zeroSd.isEmpty()) {
    out.message = QStringLiteral("Standart sapması 0 olan ders: %1. Sabit değerleri kontrol edin.")
                      .arg(zeroSd.join(QStringLiteral(", ")));
    return out;
  }
  double mfSum = 0, tmSum = 0;
  for (int i = 0; i < FsSubjectCount; ++i) {
    const auto& s = kFenSbs[i];
    const double base =
        (parseTurkishNumber(nets[i]) - num(c, s.mean)) / num(c, s.sd) * num(c, s.k1) + num(c, s.art);
    out.mf[i] = base * num(c, s.mf);
    out.tm[i] = base * num(c, s.tm);
    mfSum += out.mf[i];
    tmSum += out.tm[i];
  }
  const double mfLow = num(c, "EKMFASP"), mfHigh = num(c, "EBMFASP");
  if (mfHigh == mfLow) {
    out.message = QStringLiteral("En Küçük ve En Büyük MF_ASP değerlerini kontrol edin");
    return out;
  }
  const double tmLow = num(c, "EKTMASP"), tmHigh = num(c, "EBTMASP");
  if (tmHigh == tmLow) {
    out.message = QStringLiteral("En Küçük ve En Büyük TM_ASP değerlerini kontrol edin");
    return out;
  }
  out.mfTotal = 100 + 600 * (mfSum - mfLow) / (mfHigh - mfLow);
  out.tmTotal = 100 + 600 * (tmSum - tmLow) / (tmHigh - tmLow);
  return out;
}

namespace {

constexpr const char* kOssTestNames[4] = {"TÜRKÇE", "SOSYAL BİLGİLER", "MATEMATİK", "FEN"};
constexpr const char* kOssMean[OssTestCount] = {"TUR_ORT",  "SOS_ORT",  "MAT_ORT",  "FEN_ORT",
                                                "TUR2_ORT", "SOS2_ORT", "MAT2_ORT", "FEN2_ORT"};
constexpr const char* kOssSd[OssTestCount] = {"TUR_SAP",  "SOS_SAP",  "MAT_SAP",  "FEN_SAP",
                                              "TUR2_SAP", "SOS2_SAP", "MAT2_SAP", "FEN2_SAP"};
constexpr const char* kOssScoreNames[3] = {"SÖZEL PUAN", "SAYISAL PUAN", "E.A. PUAN"};
// Highest and lowest weighted sum of each score.
constexpr const char* kOssHigh[OssScoreCount] = {"Sozsoz", "Saysoz", "Easoz",
                                                 "Soz2soz", "Say2soz", "Ea2soz"};
constexpr const char* kOssLow[OssScoreCount] = {"Sozsay", "Saysay", "Easay",
                                                "Soz2say", "Say2say", "Ea2say"};
constexpr double kOssWeights[OssScoreCount][OssTestCount] = {
    {1, 0.7, 0.3, 0.2, 0, 0, 0, 0},          {0.3, 0.2, 1, 0.7, 0, 0, 0, 0},
    {0.8, 0.3, 0.9, 0.2, 0, 0, 0, 0},        {0.5, 0.35, 0.3, 0.2, 0.5, 0.35, 0, 0},
    {0.3, 0.2, 0.5, 0.35, 0, 0, 0.5, 0.35},  {0.4, 0.3, 0.45, 0.2, 0.4, 0, 0.45, 0},
};

QString partName(int part) { return QStringLiteral("%1. Bölüm").arg(part); }

}  // namespace

QString ossTestLabel(int test) {
  return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kOssTestNames[test % 4]),
                                       partName(test / 4 + 1));
}

QString ossScoreLabel(int score) {
  return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kOssScoreNames[score % 3]),
                                       partName(score / 3 + 1));
}

OssScores ossScores(const std::array<QString, OssTestCount>& nets, const Row& c) {
  OssScores out;
  std::array<std::optional<double>, OssTestCount> standard;
  std::array<bool, OssTestCount> empty{};
  for (int i = 0; i < OssTestCount; ++i) {
    empty[i] = nets[i].trimmed().isEmpty();
    if (empty[i]) continue;
    const auto net = convertTurkishNumber(nets[i]);
    if (!net) {
      out.problems << badNumberMessage(ossTestLabel(i));
      continue;
    }
    const double sd = num(c, kOssSd[i]);
    if (sd == 0) {
      out.problems << QStringLiteral("%1 testinin standart sapması 0; standart puan hesaplanamadı.")
                          .arg(ossTestLabel(i));
      continue;
    }
    standard[i] = 50 + 10 * (*net - num(c, kOssMean[i])) / sd;
  }

  // "1. Bölüm" rests on its own four tests, "2. Bölüm" on all eight.
  auto emptyNames = [&](int from, int to) {
    QStringList names;
    for (int i = from; i < to; ++i)
      if (empty[i]) names << ossTestLabel(i);
    return names;
  };
  auto anyFilled = [&](int from, int to) {
    return std::any_of(empty.begin() + from, empty.begin() + to, [](bool e) { return !e; });
  };
  const bool part1Filled = anyFilled(0, 4);
  const bool part2Filled = anyFilled(4, 8);
  if (!part1Filled && !part2Filled) {
    out.problems << QStringLiteral("Netleri girin.");
    return out;
  }
  if (part1Filled && !emptyNames(0, 4).isEmpty())
    out.problems << QStringLiteral("1. Bölüm puanları için şu kutular boş: %1")
                        .arg(emptyNames(0, 4).join(QStringLiteral(", ")));
  if (part2Filled && !emptyNames(0, 8).isEmpty())
    out.problems << QStringLiteral("2. Bölüm puanları için şu kutular boş: %1")
                        .arg(emptyNames(0, 8).join(QStringLiteral(", ")));

  auto ready = [&](int to) {
    return std::all_of(standard.begin(), standard.begin() + to, [](const auto& s) { return s.has_value(); });
  };
  const bool part1 = ready(4);
  const bool part2 = part2Filled && ready(8);
  for (int s = 0; s < OssScoreCount; ++s) {
    if (!(s < 3 ? part1 : part2)) continue;
    double x = 0;
    for (int i = 0; i < OssTestCount; ++i)
      if (kOssWeights[s][i] != 0) x += kOssWeights[s][i] * *standard[i];
    const double high = num(c, kOssHigh[s]), low = num(c, kOssLow[s]);
    if (high == low) {
      out.problems << QStringLiteral("%1 için En Yüksek ve En Düşük değerler eşit; puan hesaplanamadı.")
                          .arg(ossScoreLabel(s));
      continue;
    }
    out.scores[s] = std::clamp(100 + 200 * (x - low) / (high - low), 100.0, 300.0);
  }
  return out;
}

}  // namespace vemor
