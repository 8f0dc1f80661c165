#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

#include "constants/lys_constants.h"

namespace vemor {

class Row;

// The nets an LYS score can take, in the order the terms are added to the intercept.
enum LysNet {
  kMatN, kGeoN, kFizN, kKimN, kBiyN, kTdeN, kCogN, kTarN, kCog2N, kFelN,
  kYgsTurkishNet, kYgsMathNet, kYgsSocialNet, kYgsScienceNet,
  kLysNets
};
using LysNets = std::array<double, kLysNets>;

// The nine score types, in the order of the results tables' fields.
enum LysScoreType { kMF1, kMF2, kMF3, kMF4, kTS1, kTS2, kTM1, kTM2, kTM3, kLysScoreTypes };
// "MF1" ...: the score field is "LYS" + it, its ranks "der" + it and "gder" + it.
QString lysScoreSuffix(int score);
// Intercept plus coefficient × net over the nets the score takes; above 500 is 500, then
// below 100 is 100. MF serves LYS1 and LYS2, TM LYS1 and LYS3, TS LYS3 and LYS4.
double lysScore(int score, const LysNets& nets);

// An exam's questions as the run scores them: per subject its count, bounded by the questions
// it is scored at (0 when empty), and per booklet A to E its keys, each filled with blanks (or
// cut) to the questions examined.
struct LysKeys {
  int type = 1;
  std::array<int, kMaxLysSubjects> limit{};
  std::array<std::array<QString, kMaxLysSubjects>, 5> keys;
  // The stored keys of booklet b (0 for A) as read from the key row (cut to the block), blanks
  // of the block for an empty one.
  std::array<std::array<QString, kMaxLysSubjects>, 5> stored;

  void setCounts(const std::array<std::optional<double>, kMaxLysSubjects>& counts);
  void setKeys(const Row& keyRow);
};

// The key check before the first sheet: booklets A to E, question by question and, within a
// question, subject by subject, each up to its count. The place line of the first letter that
// is no key letter ("Kitapçık: B Ders: Geometri, Soru No: 7"), or nothing.
std::optional<QString> lysKeyFault(const LysKeys& keys);

// One subject of one sheet.
struct LysSubjectResult {
  int correct = 0;
  int wrong = 0;
  // One character per question examined: a correct mark as read, a wrong one or one under a
  // cancelled question in small letters, a blank for no mark and beyond the count.
  QString marks;
};
// The subjects of one sheet against booklet b's keys; `marks` by subject as on the sheet.
std::array<LysSubjectResult, kMaxLysSubjects> scoreLysSheet(
    const LysKeys& keys, int booklet, const std::array<QStringView, kMaxLysSubjects>& marks);
inline std::array<LysSubjectResult, kMaxLysSubjects> scoreLysSheet(
    const LysKeys& keys, int booklet, const std::array<QString, kMaxLysSubjects>& marks) {
  std::array<QStringView, kMaxLysSubjects> views;
  for (size_t s = 0; s < views.size(); ++s) views[s] = marks[s];
  return scoreLysSheet(keys, booklet, views);
}


}  // namespace vemor
