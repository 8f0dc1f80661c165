#pragma once

#include <QString>
#include <functional>

namespace vemor {

struct AppState;

// What the YGS evaluation needs of other windows.
struct YgsEvaluationHooks {
  // The layout dialog transferY: lays the file named by state.dataFilePath out into YGGecici
  // of vemor.mdb on its own connection and commits. False when the user left it (then
  // state.dataFilePath is empty) or it failed.
  std::function<bool(AppState&)> importSheets;
};

inline const QString kYgsEvaluationDone = QStringLiteral("Değerlendirme işlemi tamamlandı. ");

// Evaluates the current YGS exam: constants, data file, re-evaluation question, added points,
// the sheets through transferY, key check, scoring in either formula mode, topic results and
// the twelve ranks, with "ygs" and "MaddeY" + number written in one transaction. Ends through
// the common end (main panels enabled, progress hidden) on every path.
void EvaluateYgsExam(AppState& state, const YgsEvaluationHooks& hooks);

}  // namespace vemor
