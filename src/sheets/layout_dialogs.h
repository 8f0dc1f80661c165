#pragma once

#include <optional>

#include "sheets/held_sheets.h"
#include "sheets/sheet_layout.h"

class QWidget;

namespace vemor {

struct AppState;

// The evaluation's layout dialog of `kind` over `owner` (transferS2, transferY, transferD) for
// `dataFile`: the sheets it read; nothing when the user left it.
std::optional<HeldSheets> runSheetLayoutDialog(AppState& state, SheetLayoutKind kind,
                                               const QString& dataFile, QWidget* owner);

}  // namespace vemor
