#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "data/table.h"

namespace vemor {

// The five FEN/SBS lessons in the order their scores are added.
enum FenSbsLesson { FbFen, FbMatematik, FbTurkce, FbSosyal, FbYabanciDil, FenSbsLessonCount };
// The six constants of a subject, in the column order of the constants window.
enum FenSbsBox { FbMean, FbDeviation, FbFactor, FbIncrement, FbMfWeight, FbTmWeight, FenSbsBoxCount };
enum class FenSbsWeight { Mf, Tm };

// Captions and sabit1 fields of a subject. The means lie in the *sap fields and the
// deviations in the *ort ones, as the constants window has always stored them.
struct FenSbsLessonInfo {
  const char* caption;  // the constants window's row caption
  const char* count;    // question count field
  std::array<const char*, FenSbsBoxCount> fields;
};
inline constexpr std::array<FenSbsLessonInfo, FenSbsLessonCount> kFenSbsLessons = {{
    {"Fen Bilgisi", "FenSS", {"fsap", "Fort", "fkat1", "fart", "fkat2", "fkat3"}},
    {"Matematik", "MatSS", {"msap", "Mort", "mkat1", "mart", "mkat2", "mkat3"}},
    {"Türkçe", "TurSS", {"tsap", "Tort", "tkat1", "tart", "tkat2", "tkat3"}},
    {"Sosyal", "SosSS", {"ssap", "s_ort", "skat1", "sart", "skat2", "skat3"}},
    {"Yabancı Dil", "ingss", {"isap", "iort", "ikat1", "iart", "ikat2", "ikat3"}},
}};
QString fenSbsLessonCaption(int subject);
// "Ortalama", "Sapma", "Katsayı 1", "Artım", "MF Katsayı", "TM Katsayı".
QString fenSbsBoxCaption(int box);

// A constant as a box or a field holds it.
struct FenSbsValue {
  enum State { Empty, Number, NotNumber };
  State state = Empty;
  double value = 0;

  // A box's text in the Turkish number format; blanks alone are empty.
  static FenSbsValue ofText(const QString& text);
  // A stored field: Null is empty.
  static FenSbsValue ofStored(const QVariant& stored);
};
using FenSbsConstants = std::array<FenSbsValue, FenSbsBoxCount>;

FenSbsConstants fenSbsConstantsOfRow(const Row& row, int subject);
FenSbsConstants fenSbsConstantsOfTexts(const std::array<QString, FenSbsBoxCount>& texts);

struct FenSbsTerm {
  double value = 0;
  QString problem;  // not empty: the term cannot be formed; it names the subject and its boxes
  bool ok() const { return problem.isEmpty(); }
};

// A subject's score for `net` nets under one weight w:
// w × ("Artım" + "Katsayı 1" × (net − "Ortalama") / "Sapma"), evaluated as
// ((((net − Ortalama) / Sapma) × Katsayı 1) + Artım) × w. An empty weight or a weight of 0
// gives 0 whatever the other boxes hold; otherwise the four boxes must be numbers and "Sapma"
// must not be 0.
FenSbsTerm fenSbsTerm(int subject, const FenSbsConstants& constants, FenSbsWeight weight,
                      double net);

// What keeps the five subjects' scores from being formed under either weight, one line per
// fault (each names the subject); empty when every score can be formed.
QStringList fenSbsConstantsProblems(const std::array<FenSbsConstants, FenSbsLessonCount>& all);

}  // namespace vemor
