#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/exam_type.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

inline const QString kStudentTableEntry = QStringLiteral("Veri tabanı");
// The linked YGS "exam" that stands for the student table.
inline const QString kStudentTableLink = QStringLiteral("....");

// One list of the picker: its title, the register it lists and the linked number it fills.
struct RelatedExamList {
  QString title;
  QString table;
  QString AppState::*target;
};

// The lists of an LYS type: YGS first, then one or two LYS registers. Empty for other types.
QList<RelatedExamList> relatedExamLists(ExamType lysType);

// The text of a register row in a list: number padded to four, "  - " and the date, "  " and
// the description ("12    - 15.03.2010  Deneme 3").
QString relatedExamEntry(const Row& row);

struct RelatedExamEntry {
  QString text;
  QString examNo;
};
// The rows of a register with a number, by date.
QList<RelatedExamEntry> relatedExamEntries(Database& db, const QString& table);

// The linked number a list's text stands for. `picked` is the number of the chosen entry when
// the text is that entry's; otherwise the text was typed and is trimmed. The first list also
// takes the student table ("Veri..."). A typed number that is not an exam number, or that has
// no row in the register, is refused with a message.
std::optional<QString> resolveRelatedExam(Database* db, const RelatedExamList& list, bool firstList,
                                          const QString& text, const std::optional<QString>& picked,
                                          QString* message);

}  // namespace vemor
