#pragma once

#include <QString>
#include <QStringList>

namespace vemor {

class Database;
struct AppState;

// The sort orders of the TANI list window, in the order of its combo.
const QStringList& taniSortEntries();

// What a sort order means for the next list: the index of the results table that orders its
// rows and whether it is a plain list (0), by group (1) or by group and gender (2).
struct TaniListOrder {
  QString index;
  int listType = 0;
};

// `lesson` is the lesson (1 to 6) of a one-lesson list, 0 for a list of several lessons or a
// result document. Every order names an index the results table has: an order that needs a
// lesson and has none orders by group and total rank (GrupTop).
TaniListOrder taniListOrder(const QString& entry, int lesson);

// The buttons of the TANI list window that open a preview.
enum class TaniListButton {
  Lesson,          // one lesson, 1 to 6
  FourLessons,     // lessons 1, 2, 4, 5
  FirstThree,      // lessons 1, 2, 3
  LastThree,       // lessons 4, 5, 6
  AllLessons,
  ByInstitution,
  DocumentA4,
  DocumentA5,
  DocumentTopics,
  DocumentTopicsPrinted,
};

// The preview window a button opens for a list type. A list by group and gender that does
// not exist (lessons 3 and 6, all lessons) gives the list by group.
QString taniListWindow(TaniListButton button, int lesson, int listType);

// The institution list orders by institution, then by name for "Adı Soyadı", else by rank.
QString taniInstitutionIndex(const QString& sortCaption);

// The number in the names of a lesson's one-lesson lists (1 2 5 3 4 6 for lessons 1 to 6).
int taniListNumber(int lesson);

// Gives the exam's results table every index a sort order names; a table evaluated before
// an index was added gets it here. No table, nothing to do.
void ensureTaniListIndexes(Database& db, const QString& examNo);

// Reloads the lesson names and question counts of the current TANI exam from its row of
// sabit7 into the program-wide values; without a row they stay as they are. False when
// there is no row.
bool loadTaniListConstants(AppState& state, Database& db);

// The question count of lesson 1 to 6 as the lists print it, and its name.
QString taniQuestionCount(const AppState& state, int lesson);
QString taniLessonName(const AppState& state, int lesson);

}  // namespace vemor
