#pragma once

namespace vemor {

struct AppState;

// The question analyses of the current exam. Each checks the exam number and the results
// table before it changes anything, says why it stops, and returns what the Parts call
// AnalysisResultReady: true when the analysis was made and stored.

// DBS over all students: Frekans per booklet, Frekans2 across booklets (dbs.mdb).
bool AnalyzeDbsQuestions(AppState& state);
// DBS per group: frekans1 per group and booklet, Frekans3 across booklets per group.
bool AnalyzeDbsQuestionsByGroup(AppState& state);
// TANI over all students: FrekansY per booklet and lesson (vemor.mdb).
bool AnalyzeTaniQuestions(AppState& state);

}  // namespace vemor
