#pragma once

#include <QString>
#include <array>
#include <optional>

#include "constants/constants_store.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

inline constexpr int kOssBoxCount = 82;

// What a box of frmSABITLER holds, and how the save checks it.
enum class OssBoxKind { Number, Text, Date, Divisor, Count };
struct OssBox {
  QString field;    // its field of sabit
  QString caption;  // how a message names it
  int limit = 0;    // characters the box keeps
  OssBoxKind kind = OssBoxKind::Number;
};
// Box n is txtFields_n.
const std::array<OssBox, kOssBoxCount>& ossBoxes();

// The boxes and the two options: `shortcut` is Check1 ("Kısayol Hesaplama", formulmu),
// `extraPoints` Check2 ("İlave puan eklenecek", OobpSec).
struct OssForm {
  std::array<QString, kOssBoxCount> boxes;
  int shortcut = 0;
  int extraPoints = 0;
};

// A stored row as the window shows it. Every box gets its field's text (numbers and dates the
// Turkish way); an empty field gives "" for the date, the institution and the description
// and "0" for the rest. The options are nullopt when the row holds a value a check box cannot
// take (an empty flag unticks).
struct OssRowView {
  std::array<QString, kOssBoxCount> boxes;
  std::optional<int> shortcut;
  std::optional<int> extraPoints;
};
std::optional<Row> findOssConstants(Database& db, const QString& examNo);
OssRowView ossRowView(const Row& row);

// The total boxes and the subjects each adds up.
struct OssTotal {
  int box;
  std::array<int, 7> subjects;
  int count;
};
// Part 1 numeric and verbal, part 2 numeric and verbal.
extern const std::array<OssTotal, 4> kOssTotals;
// The sum of a total's subjects, each by the number its text starts with.
double ossTotalSum(const OssForm& form, int total);
// The text a total box gets for a sum (the box keeps two characters of it).
QString ossTotalText(double sum);
// "Kay&det" may be pressed: the part-1 totals are not both 0, the date reads as a date, and
// every total box shows its sum.
bool ossCanSave(const OssForm& form);

// The boxes the save fills with "0" when empty: 1 to 32 but the institution, and every count.
bool ossDefaultsToZero(int box);

// Checks every box and writes the exam's sabit row, adding it when missing. Nothing is
// written when a box is refused; the message names it.
SaveOutcome saveOssConstants(Database& db, const OssForm& form, const QString& examNo,
                             QString* message);
// OssExamTitle, OssExamDate, the part-1 counts and totals and ExtraPoints from the boxes.
void setOssSharedValues(AppState& state, const OssForm& form);

}  // namespace vemor
