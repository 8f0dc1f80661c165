#include <gtest/gtest.h>

#include "constants/fen_sbs_terms.h"
#include "constants/oss_weights.h"

using namespace vemor;

namespace {

FenSbsConstants texts(const char* mean, const char* sd, const char* factor, const char* inc,
                      const char* mf, const char* tm) {
  return fenSbsConstantsOfTexts({QString::fromUtf8(mean), QString::fromUtf8(sd),
                                 QString::fromUtf8(factor), QString::fromUtf8(inc),
                                 QString::fromUtf8(mf), QString::fromUtf8(tm)});
}

}  // namespace

TEST(FenSbsTerm, ScoresAndFaults) {
  const struct {
    FenSbsConstants c;
    FenSbsWeight weight;
    double net;
    double value;
    const char* problem;
  } cases[] = {
      // Mean 10, deviation 5, factor 10, increment 50: 30 at no net, 70 at 20 nets.
      {texts("10", "5", "10", "50", "1", "3"), FenSbsWeight::Mf, 0, 30, ""},
      {texts("10", "5", "10", "50", "1", "3"), FenSbsWeight::Mf, 20, 70, ""},
      {texts("10", "5", "10", "50", "1", "3"), FenSbsWeight::Tm, 0, 90, ""},
      {texts("10", "3", "10", "50", "1", "1"), FenSbsWeight::Mf, 0, 50 - 100.0 / 3, ""},
      {texts("12,5", "2,5", "1", "0", "-2", ""), FenSbsWeight::Mf, 15, -2, ""},
      // No weight: nothing else is looked at, a deviation of 0 included.
      {texts("", "0", "x", "", "", "1"), FenSbsWeight::Mf, 20, 0, ""},
      {texts("10", "0", "10", "50", "0", "1"), FenSbsWeight::Mf, 20, 0, ""},
      {texts("", "", "", "", "  ", ""), FenSbsWeight::Tm, 20, 0, ""},
      // A weight: the four boxes must be numbers and the deviation must not be 0.
      {texts("10", "0", "10", "50", "1", "1"), FenSbsWeight::Mf, 20, 0,
       "Matematik dersinin puanı hesaplanamıyor: \"Sapma\" 0 olamaz."},
      {texts("", "5", "1.0.0", "50", "1", "1"), FenSbsWeight::Tm, 20, 0,
       "Matematik dersinin puanı hesaplanamıyor: \"Ortalama\" boş, \"Katsayı 1\" sayı değil."},
      {texts("10", "5", "10", "50", "bir", "1"), FenSbsWeight::Mf, 20, 0,
       "Matematik dersinin puanı hesaplanamıyor: \"MF Katsayı\" sayı değil."},
  };
  for (const auto& c : cases) {
    const FenSbsTerm t = fenSbsTerm(FbMatematik, c.c, c.weight, c.net);
    EXPECT_EQ(t.problem, QString::fromUtf8(c.problem));
    EXPECT_DOUBLE_EQ(t.value, c.value) << c.problem;
  }
}

TEST(FenSbsTerm, StoredRowsAndTheProblemsOfAllSubjects) {
  std::array<FenSbsConstants, FenSbsLessonCount> all;
  all[FbFen] = texts("10", "5", "10", "50", "1", "1");
  all[FbTurkce] = texts("10", "0", "10", "50", "1", "1");  // fails under both weights: one line
  all[FbSosyal] = texts("10", "5", "", "50", "0", "2");    // only the TM score needs the factor
  all[FbYabanciDil] = texts("", "", "", "", "", "");       // an exam without a foreign language
  EXPECT_EQ(fenSbsConstantsProblems(all),
            (QStringList{"Türkçe dersinin puanı hesaplanamıyor: \"Sapma\" 0 olamaz.",
                         "Sosyal dersinin puanı hesaplanamıyor: \"Katsayı 1\" boş."}));

  // Null fields are empty; the means lie in the *sap fields, the deviations in the *ort ones.
  auto layout = std::make_shared<TableLayout>();
  layout->name = QStringLiteral("sabit1");
  for (const char* f : kFenSbsLessons[FbSosyal].fields)
    layout->fields << doubleField(QString::fromLatin1(f));
  Row row(layout);
  row.set(QStringLiteral("ssap"), 10.0);
  row.set(QStringLiteral("s_ort"), 4.0);
  row.set(QStringLiteral("skat1"), 2.0);
  row.set(QStringLiteral("sart"), 1.0);
  row.set(QStringLiteral("skat2"), 3.0);
  const FenSbsConstants c = fenSbsConstantsOfRow(row, FbSosyal);
  EXPECT_EQ(c[FbTmWeight].state, FenSbsValue::Empty);
  EXPECT_DOUBLE_EQ(fenSbsTerm(FbSosyal, c, FenSbsWeight::Mf, 18).value, 3 * (1 + 2 * 2.0));
  EXPECT_TRUE(fenSbsTerm(FbSosyal, c, FenSbsWeight::Tm, 18).ok());
}

TEST(OssWeights, EveryScoreWeighsTwoPointTwoOverItsPart) {
  for (int s = 0; s < OssScoreCount; ++s) {
    std::array<double, OssTestCount> ones;
    ones.fill(1);
    EXPECT_NEAR(ossWeightedSum(s, ones), 2.2, 1e-12) << s;
    for (int i = 0; i < kOssWeights[s].count; ++i)
      EXPECT_EQ(kOssWeights[s].terms[i].test >= OtT2, ossScoreOfPart2(s) && i >= 4) << s;
  }
  // Eşit Ağırlıklı adds Matematik and Fen Bilgisi first.
  EXPECT_EQ(kOssWeights[OsEa1].terms[0].test, OtM1);
  EXPECT_EQ(kOssWeights[OsEa2].terms[5].test, OtM2);
  EXPECT_DOUBLE_EQ(ossStandardScore(0, 15, 5), 20);
  EXPECT_DOUBLE_EQ(ossStandardScore(30, 24, 4), 65);
}
