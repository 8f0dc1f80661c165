#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "report_engine/report_definition.h"

class QWidget;

namespace vemor {

struct AppState;
struct PreviewDescriptor;
class Report;

// The lists and graphs other windows open: the all-exams lists, the missed-question lists and
// the group graphs.

// All-exams lists over the combined tables ossgenel: Ogrenci (ÖSS, per student), Ogrenci1
// (ÖSS, per group and student), ListeDTum (DBS, per group and student, one line per exam).
std::shared_ptr<const ReportDefinition> allExamsListDefinition(const QString& name, const AppState* state);

// Group graphs: ToplamGrafik (ÖSS), ToplamGrafikD (DBS), GrafikT (TANI).
std::shared_ptr<const ReportDefinition> groupGraphDefinition(const QString& name, const AppState* state);

// The missed-question lists: who did not answer one question of one booklet right.
enum class MissedQuestionKind { FenSbs = 0, Oss = 1, Dbs = 2, Tani = 3 };

struct MissedQuestionRequest {
  MissedQuestionKind kind = MissedQuestionKind::Dbs;
  QString subtitle;     // printed before ". soruyu yapamayan öğrenci listesi"
  QString booklet;      // the booklet letter
  QString bookletField; // the results table's booklet field
  QString answerField;  // the student's marks of the lesson or section
  QString keyField;     // the key of the student's booklet for it
  int question = 0;     // 1-based
};

// Whether a row's mark of the question is missed: a wrong mark or a blank under the
// evaluation's per-question rule (an "X" or cancelled question misses nobody; a two-answer key
// misses only the marks that are neither answer). Marks and keys are compared in capitals.
bool missesQuestion(const QString& key, const QString& marks, int question);
// The selection of the request's booklet and question.
RowFilter missedQuestionSelection(const MissedQuestionRequest& request);

// The value of AppState::values that names the kind of PreYapamayan (0, 1 or 2; DBS without).
inline const QString kMissedQuestionKindValue = QStringLiteral("MissedQuestionExamKind");

// Opens PreYapamayan (FEN/SBS, ÖSS, DBS) or PreYapamayanT (TANI) modeless: sets ReportSubtitle
// and the kind, and hands the selection to the window with this opening. A window already
// open only comes to the front and the selection is dropped. Opening either window by name
// with a selection of missedQuestionSelection does the same.
void showMissedQuestionList(AppState& state, const MissedQuestionRequest& request);
// Completes the descriptor of PreYapamayan or PreYapamayanT.
void describeMissedQuestionWindow(PreviewDescriptor& descriptor);
// The definitions: Yapamayan in the field names of its kind, YapamayanT.
std::shared_ptr<const ReportDefinition> missedQuestionDefinition(MissedQuestionKind kind);

// The preview windows of these lists and graphs.
QList<PreviewDescriptor> otherListWindows();

}  // namespace vemor
