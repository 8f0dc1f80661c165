// The one place the snapshot calls the evaluations: when an entry point is renamed or its
// hooks change, only this file follows.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "guidance/guidance_evaluation.h"
#include "sheets/held_sheets.h"

namespace vemor {
struct AppState;
}

namespace vemor::snapshot {

// The layout dialog's share: the sheets of the data file it is handed.
using ImportSheets = std::function<std::optional<HeldSheets>(AppState&, const QString& dataFile)>;

// Each returns how the run ended, as a line of the dump.
QString evaluateTani(AppState& state, const QStringList& lessonBoxes);
QString evaluateDbs(AppState& state, const ImportSheets& importSheets);
QString evaluateOss(AppState& state);
QString evaluateFenSbs(AppState& state, const ImportSheets& importSheets);
QString evaluateYgs(AppState& state, const ImportSheets& importSheets);
// "Diğer Sınavlar" hands over what `pickRelated` sets.
QString evaluateLys(AppState& state, int lysType, const std::function<void(AppState&)>& pickRelated);
QString evaluateGuidance(GuidanceTest test, GuidanceRunHost& host);

}  // namespace vemor::snapshot
