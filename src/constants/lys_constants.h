#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "base/exam_type.h"
#include "constants/constants_store.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

// One subject of an LYS exam.
struct LysSubject {
  QString name;        // as the key-error message and the count box name it ("Coğrafya 1")
  QString countField;  // its question count in the constants table
  QString keyStem;     // its key fields: the stem and the booklet letter ("COG" + 'A')
  int examined;        // questions it is scored at, at most (LYS4 Coğrafya 2: 16)
  int block;           // its answer block on the sheet and its stored marks and key width
};

// What tells the four LYS exams apart, held as data.
struct LysExam {
  int type;  // 1 to 4
  ExamType examType;
  QString constantsTable;  // sabit3 ...
  QString keyTable;        // cevap3 ...
  QList<LysSubject> subjects;
};
const LysExam& lysExam(int type);
// 1 to 4 for LYS1 to LYS4, 0 for another type.
int lysTypeOf(ExamType type);

inline constexpr int kMaxLysSubjects = 3;

// The boxes of frmSABITLYS; the counts by subject.
struct LysForm {
  QString number;
  QString date;
  QString institution;
  QString divisor;
  QString description;
  std::array<QString, kMaxLysSubjects> counts;
};

std::optional<Row> findLysConstants(Database& db, int type, const QString& examNo);
LysForm lysFormFromRow(int type, const Row& row);
// The caption of a subject's count box: "Coğrafya 1 Soru Sayısı".
QString lysCountCaption(const LysSubject& subject);
// The sum of the counts (the numbers at the start of their boxes).
double lysQuestionTotal(int type, const LysForm& form);
// "Kay&det" may be pressed: a valid date and at least one question.
bool lysCanSave(int type, const LysForm& form);
// Writes S_NO, TARIH, DER_ADI, Aciklama, DY, the counts and LYSSS; refuses a count that is no
// whole number from 0 to the questions its subject is scored at. An empty description becomes
// one blank in `form`.
SaveOutcome saveLysConstants(Database& db, int type, LysForm& form, QString* message);

}  // namespace vemor
