/*
 * Runs the evaluation of each exam kind from start to end without its dialogs and gives the
 * outcome as a text. Where the evaluation would open a dialog, the caller's function is put in as
 * a hook and works on the same state. Only the TANI and guidance runs report an outcome by name;
 * the others return an empty text, so their effect has to be looked for in what they leave behind.
 */
#include "evaluation_calls.h"

#include "base/app_state.h"
#include "evaluation/dbs_evaluation.h"
#include "evaluation/fen_evaluation.h"
#include "evaluation/lys_evaluation.h"
#include "evaluation/oss_evaluation.h"
#include "evaluation/tani_evaluation.h"
#include "evaluation/ygs_evaluation.h"

namespace vemor::snapshot {

QString evaluateTani(AppState& state, const QStringList& lessonBoxes) {
  switch (EvaluateTaniExam(state, lessonBoxes)) {
    case TaniRunResult::Completed: return QStringLiteral("Completed");
    case TaniRunResult::Stopped: return QStringLiteral("Stopped");
    case TaniRunResult::Failed: return QStringLiteral("Failed");
  }
  // A result without a case above ends as an empty text.
  return {};
}

QString evaluateDbs(AppState& state, const ImportSheets& importSheets) {
  ExamEvaluationHooks hooks;
  // The layout kind is dropped, as the caller's import needs only the data file. Capturing by
  // reference is enough because hooks ends with this call.
  hooks.layOutSheets = [&](AppState& s, SheetLayoutKind, const QString& dataFile) {
    return importSheets(s, dataFile);
  };
  // Does nothing, so no form opens and the state stays as it is.
  hooks.openConstantsForm = [](AppState&) {};
  EvaluateDbsExam(state, hooks);
  return {};
}

QString evaluateOss(AppState& state) {
  EvaluateOssExam(state);
  return {};
}

QString evaluateFenSbs(AppState& state, const ImportSheets& importSheets) {
  ExamEvaluationHooks hooks;
  hooks.layOutSheets = [&](AppState& s, SheetLayoutKind, const QString& dataFile) {
    return importSheets(s, dataFile);
  };
  EvaluateFenSbsExam(state, hooks);
  return {};
}

QString evaluateYgs(AppState& state, const ImportSheets& importSheets) {
  ExamEvaluationHooks hooks;
  hooks.layOutSheets = [&](AppState& s, SheetLayoutKind, const QString& dataFile) {
    return importSheets(s, dataFile);
  };
  EvaluateYgsExam(state, hooks);
  return {};
}

QString evaluateLys(AppState& state, int lysType, const std::function<void(AppState&)>& pickRelated) {
  ExamEvaluationHooks hooks;
  hooks.pickRelatedExams = [&](AppState& s) {
    pickRelated(s);
    // pickRelated gives no result of its own, so the hook answers 0 whatever was picked.
    return 0;
  };
  EvaluateLysExam(state, lysType, hooks);
  return {};
}

QString evaluateGuidance(GuidanceTest test, GuidanceRunHost& host) {
  switch (EvaluateGuidanceTest(test, host)) {
    case GuidanceRunOutcome::Cancelled: return QStringLiteral("Cancelled");
    case GuidanceRunOutcome::FileMissing: return QStringLiteral("FileMissing");
    case GuidanceRunOutcome::Refused: return QStringLiteral("Refused");
    case GuidanceRunOutcome::TransferFailed: return QStringLiteral("TransferFailed");
    case GuidanceRunOutcome::InvalidAnswer: return QStringLiteral("InvalidAnswer");
    case GuidanceRunOutcome::WriteFailed: return QStringLiteral("WriteFailed");
    case GuidanceRunOutcome::Done: return QStringLiteral("Done");
  }
  return {};
}

}  // namespace vemor::snapshot
