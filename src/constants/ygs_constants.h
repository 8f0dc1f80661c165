#pragma once

#include <QString>
#include <array>
#include <optional>

#include "constants/tani_constants.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

// The boxes of the YGS constants window. Subjects in the order of
// kYgsSubjectFields: five numeric, then four verbal.
struct YgsForm {
  QString number;
  QString date;
  QString institution;
  QString divisor;
  QString description;
  std::array<QString, 9> subjects;
  int formula = 1;  // 0 "Basit Formül", 1 "Kısayol Formül"
};

extern const std::array<const char*, 9> kYgsSubjectFields;

std::optional<Row> findYgsConstants(Database& db, const QString& examNo);
// The boxes a stored row fills; the formula stays `currentFormula` unless the row holds 0 or 1.
YgsForm ygsFormFromRow(const Row& row, int currentFormula);

// The two totals the window shows: numeric (Matematik to Biyoloji) and verbal (Türkçe to
// Felsefe), each the sum of the numbers at the start of its boxes.
double ygsNumericTotal(const YgsForm& form);
double ygsVerbalTotal(const YgsForm& form);
// "Kay&det" may be pressed: a valid date and at least one question.
bool ygsCanSave(const YgsForm& form);

// An empty description becomes one blank in `form`, as the window shows it.
SaveOutcome saveYgsConstants(Database& db, YgsForm& form, QString* message);
void setYgsSharedValues(AppState& state, const YgsForm& form);

}  // namespace vemor
