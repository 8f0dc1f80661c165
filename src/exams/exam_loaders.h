#pragma once

namespace vemor {

struct AppState;

// The loaders of the chosen exam: each reads its type's current number, its constants row
// and keys, and fills the program-wide values the other windows read. Titles and dates go
// to AppState::examTitle / examDate (FEN and SBS under ExamType::Fen); the rest to
// AppState::values under these names:
//   counts: MathQuestionCount, GeometryQuestionCount, PhysicsQuestionCount,
//     ChemistryQuestionCount, BiologyQuestionCount, TurkishQuestionCount,
//     HistoryQuestionCount, GeographyQuestionCount, PhilosophyQuestionCount,
//     ScienceQuestionCount, SocialQuestionCount, ForeignLanguageQuestionCount,
//     VerbalPart1QuestionCount, NumericPart1QuestionCount and the part-2 counts
//     (Math2QuestionCount ... LogicQuestionCount, VerbalPart2QuestionCount,
//     NumericPart2QuestionCount), Geography2QuestionCount;
//   ÖSS: ExtraPoints (the OObp text, decimal comma; "0" when empty);
//   key slots: ScienceAnswerKeyA/B, MathAnswerKeyA/B, TurkishAnswerKeyA/B, SocialAnswerKeyA/B;
//   TANI: TaniLessonName1 to TaniLessonName6;
//   DBS: DbsQuestionCount, DbsExamDescription (the lesson names and the points flag are AppState fields),
//     DbsAnswerKeyA to DbsAnswerKeyE;
//   YGS: YgsAnswerKeys (field name -> key text, Tur1A to Fen1E).
// A number without a constants row clears the values its loader would have filled.
void loadDbsExam(AppState& state);
void loadTaniExam(AppState& state);
void loadYgsExam(AppState& state);
void loadOssExam(AppState& state);
void loadFenSbsExam(AppState& state);
void loadLysExam(AppState& state, int lysType);

}  // namespace vemor
