/*
 * Turns the nets typed for an exam and its stored constants row into scores, for two kinds of
 * exam. The row comes from calculatorConstants and is then handed with the nets to fenSbsScores or
 * ossScores, which do not touch the database themselves. fenSbsScores stops at the first obstacle
 * and leaves a message, while ossScores gathers its problems and still gives the scores it can
 * form. The label functions turn a flat index into the name that ossScores puts into its problem
 * texts.
 */
#include "constants/score_calculators.h"

#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"
#include "constants/fen_sbs_terms.h"

namespace vemor {

std::optional<Row> calculatorConstants(Database* db, const QString& table, const QString& examNo,
                                       QString* message) {
  const QString retry = kLineBreak + QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");
  std::optional<Row> row;
  int count = 0;
  if (db) {
    Table t(*db, table);
    // The count is taken apart from the seek so that an empty table and a missing exam can be told
    // apart below. Without a database it stays 0, which reads as the empty table.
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

// The panel's row of each subject of the term table.
constexpr int kPanelRowOf[FenSbsLessonCount] = {FsFen, FsMatematik, FsTurkce, FsSosyal,
                                                 FsYabanciDil};

double num(const Row& r, const char* field) { return r.number(QString::fromLatin1(field)); }

}  // namespace

FenSbsScores fenSbsScores(const std::array<QString, FsSubjectCount>& nets, const Row& c) {
  FenSbsScores out;
  std::array<FenSbsConstants, FenSbsLessonCount> constants;
  for (int s = 0; s < FenSbsLessonCount; ++s) constants[s] = fenSbsConstantsOfRow(c, s);
  const QStringList problems = fenSbsConstantsProblems(constants);
  if (!problems.isEmpty()) {
    out.message = problems.join(kLineBreak);
    return out;
  }
  // The totals add the subjects in the evaluation's order.
  double mfSum = 0, tmSum = 0;
  for (int s = 0; s < FenSbsLessonCount; ++s) {
    // s walks the term table and i is the panel row of the same subject: s = 0 gives i = FsFen =
    // 2, so the first term reads nets[2] and lands in mf[2]. Constants go by s, nets and results
    // by i.
    const int i = kPanelRowOf[s];
    const double net = parseTurkishNumber(nets[i]);
    out.mf[i] = fenSbsTerm(s, constants[s], FenSbsWeight::Mf, net).value;
    out.tm[i] = fenSbsTerm(s, constants[s], FenSbsWeight::Tm, net).value;
    mfSum += out.mf[i];
    tmSum += out.tm[i];
  }
  const double mfLow = num(c, "EKMFASP"), mfHigh = num(c, "EBMFASP");
  // Equal bounds would divide by zero below. The subject scores are already in out by now, so
  // message has to be looked at before anything else in it is used.
  if (mfHigh == mfLow) {
    out.message = QStringLiteral("En Küçük ve En Büyük MF_ASP değerlerini kontrol edin");
    return out;
  }
  const double tmLow = num(c, "EKTMASP"), tmHigh = num(c, "EBTMASP");
  if (tmHigh == tmLow) {
    out.message = QStringLiteral("En Küçük ve En Büyük TM_ASP değerlerini kontrol edin");
    return out;
  }
  // Maps the low bound to 100 and the high bound to 700: with bounds 20 and 80 a sum of 50 gives
  // 100 + 600 * 30 / 60 = 400. There is no clamp here, unlike in ossScores.
  out.mfTotal = 100 + 600 * (mfSum - mfLow) / (mfHigh - mfLow);
  out.tmTotal = 100 + 600 * (tmSum - tmLow) / (tmHigh - tmLow);
  return out;
}

namespace {

constexpr const char* kOssTestNames[4] = {"TÜRKÇE", "SOSYAL BİLGİLER", "MATEMATİK", "FEN"};
constexpr const char* kOssScoreNames[3] = {"SÖZEL PUAN", "SAYISAL PUAN", "E.A. PUAN"};

QString partName(int part) { return QStringLiteral("%1. Bölüm").arg(part); }

}  // namespace

QString ossTestLabel(int test) {
  // Test 5 gives name 5 % 4 = 1, SOSYAL BİLGİLER, and section 5 / 4 + 1 = 2.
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
    // An empty box is no problem yet, since a whole section may be left blank; the checks after
    // the loop decide whether it is missed.
    empty[i] = nets[i].trimmed().isEmpty();
    if (empty[i]) continue;
    const auto net = convertTurkishNumber(nets[i]);
    if (!net) {
      out.problems << badNumberMessage(ossTestLabel(i));
      continue;
    }
    const double sd = num(c, kOssDeviationFields[i]);
    if (sd == 0) {
      out.problems << QStringLiteral("%1 testinin standart sapması 0; standart puan hesaplanamadı.")
                          .arg(ossTestLabel(i));
      continue;
    }
    standard[i] = ossStandardScore(*net, num(c, kOssMeanFields[i]), sd);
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
    // Empty, unreadable and zero-deviation tests all lack a standard score, so this covers the
    // three cases, and the dereference of standard[i] below relies on it.
    return std::all_of(standard.begin(), standard.begin() + to, [](const auto& s) { return s.has_value(); });
  };
  const bool part1 = ready(4);
  const bool part2 = part2Filled && ready(8);
  for (int s = 0; s < OssScoreCount; ++s) {
    if (!(s < 3 ? part1 : part2)) continue;
    std::array<double, OssTestCount> z{};
    // The scores of the first section leave the last four entries at 0, so ossWeightedSum gets a
    // full array either way.
    for (int i = 0; i < (s < 3 ? 4 : OssTestCount); ++i) z[i] = *standard[i];
    const double x = ossWeightedSum(s, z);
    const double high = num(c, kOssHighFields[s]), low = num(c, kOssLowFields[s]);
    if (high == low) {
      out.problems << QStringLiteral("%1 için En Yüksek ve En Düşük değerler eşit; puan hesaplanamadı.")
                          .arg(ossScoreLabel(s));
      continue;
    }
    // With bounds 40 and 60, x = 50 gives 200, while x = 65 would give 350 and is cut to 300.
    out.scores[s] = std::clamp(100 + 200 * (x - low) / (high - low), 100.0, 300.0);
  }
  return out;
}

}  // namespace vemor
