#pragma once

#include "base/turkish.h"
#include "base/messages.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vemor {

// A number as the Turkish regional settings convert it ("3,333", "1.234,5", "-2");
// nullopt when the text is no number. Blanks around it are ignored.
std::optional<double> convertTurkishNumber(const QString& text);
// The number at the start of a text ("2A" gives 2); nullopt when the text starts with none.
std::optional<double> leadingNumber(const QString& text);
// A number shown the Turkish way with up to `significant` digits ("2,5", "0,3333").
QString turkishNumberText(double value, int significant = 15);
// A computed number as the calculators write it into a box: plain decimals (never an
// exponent), at most 15 significant digits, decimal comma, no grouping, no trailing zeros.
QString computedNumberText(double value);
// A stored number as a box shows it: "0" for Null (single fields keep 7 digits).
QString storedNumberText(const QVariant& stored, int significant = 15);

// 100 divided by a question count, written the Turkish way and cut to a box's width.
QString weightText(double count, int width);

// Scores as the calculators show them: three decimals, decimal comma, no thousands
// separator, no digit before the comma when the whole part is 0 (",250", "312,400").
QString scoreText(double value);

// Problems found in the boxes of a window before anything is written.
class BoxChecks {
 public:
  // A date box: empty passes when `required` is false.
  std::optional<QDate> date(const QString& label, const QString& text, bool required);
  // A number box: empty passes (and gives nullopt).
  std::optional<double> number(const QString& label, const QString& text);
  // A text that must fit its field.
  void length(const QString& label, const QString& text, int size);
  void add(const QString& problem) { problems_ << problem; }

  bool ok() const { return problems_.isEmpty(); }
  const QStringList& problems() const { return problems_; }
  QString message() const;

 private:
  QStringList problems_;
};

// The messages the checks give, by the box's label.
QString badDateMessage(const QString& label);
QString badNumberMessage(const QString& label);
QString tooLongMessage(const QString& label, int size);
// A box that must hold a whole number from 0 to `highest`.
QString wholeNumberMessage(const QString& label, int highest);
// A store that failed: what the user is told, with the reason.
QString saveFailedMessage(const QString& reason);

// sinav.ini as the constants windows read it.
struct LessonDefaults {
  QString institution;  // line 1, empty when it cannot be read
  QStringList names;    // six names; "0" from the first line that cannot be read on
};
// `set` 1 takes lines 6 to 11, set 2 lines 12 to 17.
LessonDefaults readLessonDefaults(const QString& programFolder, int set);
// Line 1 of sinav.ini, the institution name; empty when it cannot be read.
QString readInstitutionName(const QString& programFolder);


}  // namespace vemor
