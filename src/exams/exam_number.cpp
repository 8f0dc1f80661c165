/*
 * Turns typed or picked text into an exam number, makes it current and loads its exam. storeExamNo
 * must come before loadChosenExam, whose loaders read the number from the state, and
 * state.examType must stay the same between them. The second DBS exam takes a path of its own and
 * leaves the current number alone.
 */
#include "exams/exam_number.h"

#include "base/app_state.h"
#include "data/exam_tables.h"
#include "exams/exam_loaders.h"
#include "exams/exam_record.h"
#include "exams/topic_maps.h"

namespace vemor {

ExamNoChoice readExamNoChoice(const QString& text, const QString* picked) {
  // A picked number is not trimmed here; examList and secondDbsExamList have done so.
  const QString t = picked ? *picked : text.trimmed();
  if (t.isEmpty()) return {};
  if (const auto no = validExamNo(t)) return {ExamNoChoice::Accepted, *no};
  return {ExamNoChoice::Refused, {}};
}

void storeExamNo(AppState& state, const QString& number) {
  state.setExamNo(state.examType, number);
  if (state.examType == ExamType::Dbs && state.dbsDb) {
    createTopicMap(*state.dbsDb, ExamType::Dbs, number);
    addDbsGroupIndex(*state.dbsDb, number);
  }
}

void loadChosenExam(AppState& state) {
  // Done for each type, so no ÖSS title outlives a change to another type; loadOssExam sets it
  // again.
  state.examTitle[ExamType::Oss].clear();
  switch (state.examType) {
    case ExamType::Oss: loadOssExam(state); break;
    case ExamType::Ygs: loadYgsExam(state); break;
    case ExamType::Lys1: loadLysExam(state, 1); break;
    case ExamType::Lys2: loadLysExam(state, 2); break;
    case ExamType::Lys3: loadLysExam(state, 3); break;
    case ExamType::Lys4: loadLysExam(state, 4); break;
    case ExamType::Fen:
    case ExamType::Sbs: loadFenSbsExam(state); break;
    case ExamType::Dbs: loadDbsExam(state); break;
    case ExamType::Tani: loadTaniExam(state); break;
    case ExamType::None: break;
  }
}

void chooseSecondDbsExam(AppState& state, const QString& text) {
  // Blanks typed ahead of the number are not part of it.
  const QString no = text.trimmed().left(4).trimmed();
  // Kept even when it is no valid number; then only the subtitle stays empty.
  state.secondDbsExamNo = no;
  state.reportSubtitle.clear();
  const auto row = validExamNo(no) ? examConstantsRow(state, ExamType::Dbs, no) : std::nullopt;
  if (row && !isEmptyField(*row, "Ders1"))
    state.reportSubtitle = row->text("Ders1") + row->text("Ders2");
}

}  // namespace vemor
