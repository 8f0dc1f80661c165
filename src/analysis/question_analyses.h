#pragma once

namespace vemor {

struct AppState;
class Database;

// The question analyses of the current exam. Each checks the exam number and the results
// table before it changes anything, says why it stops, and returns what the Parts call
// AnalysisResultReady: true when the analysis was made and stored.

// DBS over all students: Frekans per booklet, Frekans2 across booklets (dbs.mdb).
bool AnalyzeDbsQuestions(AppState& state);
// DBS per group: frekans1 per group and booklet, Frekans3 across booklets per group.
bool AnalyzeDbsQuestionsByGroup(AppState& state);
// TANI over all students: FrekansY per booklet and lesson (vemor.mdb).
bool AnalyzeTaniQuestions(AppState& state);
// TANI from vemor + number, four lessons of 40 questions: FrekansY per booklet.
bool AnalyzeFourLessonTaniQuestions(AppState& state);

// ÖSS: Frekans per booklet, frekans1 per group and booklet (vemor.mdb); four parts of 60.
bool AnalyzeOssQuestions(AppState& state);
bool AnalyzeOssQuestionsByGroup(AppState& state);
// FEN/SBS: frekansF per booklet (the subjects cut at the exam's counts), frekans1F per group
// and booklet (all 30 questions).
bool AnalyzeFenQuestions(AppState& state);
bool AnalyzeFenQuestionsByGroup(AppState& state);
// YGS: FrekansY per booklet, Frekans1Y per group and booklet; four lessons of 40.
bool AnalyzeYgsQuestions(AppState& state);
bool AnalyzeYgsQuestionsByGroup(AppState& state);

// Appends the seven item-statistics columns to an older frekansF that lacks them; silent.
void AddItemIndexColumns(Database& mainDb);

}  // namespace vemor
