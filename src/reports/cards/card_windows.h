#pragma once

#include <QString>

#include "report_engine/report_rows.h"

class QWidget;

namespace vemor {

struct AppState;

// Shows a card window by its name ("PreKarneD", "PreKarneD2", "PreKarneDMatbu",
// "PreKarneDDuz", "PreKarne", "PreKarneMatbu", "PreKarneMatbu2"), modeless and without owner,
// over the current exam in ReportSortIndex order; `selection` limits the cards and the
// counts and averages they print. An open window of that name is brought forward instead.
void openReportCard(AppState& state, const QString& window, const RowFilter& selection = {});

// "Diğer İşlemler": the answer sheets pre-marked with the identities of the DBS student
// register, in group order.
void openAnswerSheetReport(AppState& state);

}  // namespace vemor
