#pragma once

#include <QString>
#include <array>
#include <optional>

#include "constants/constants_store.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

inline const QString kTaniDateMessage = QStringLiteral("Tarihi kontrol edin");

// The boxes of the TANI constants window, lesson slots 1 to 6 in sheet order.
struct TaniForm {
  QString number;
  QString date;
  QString institution;
  QString divisor;
  QString description;
  std::array<QString, 6> names;
  std::array<QString, 6> counts;
  std::array<QString, 6> weights;
};

// sabit7 field names per slot.
extern const std::array<const char*, 6> kTaniCountFields;

// The exam's row of sabit7, when there is one.
std::optional<Row> findTaniConstants(Database& db, const QString& examNo);
// The boxes as a stored row fills them.
TaniForm taniFormFromRow(const Row& row);
// "Kay&det" may be pressed: row 1's count, number, date, institution and divisor filled.
bool taniCanSave(const TaniForm& form);

// Checks every box and, when all are good, writes the exam's row (adding it when missing).
// Refused or Failed leave the table as it was; *message tells why. An empty description
// becomes one blank in `form`, as the window shows it.
SaveOutcome saveTaniConstants(Database& db, TaniForm& form, QString* message);
// The program-wide TANI values a save sets.
void setTaniSharedValues(AppState& state, const TaniForm& form);

}  // namespace vemor
