#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
class Report;

// The blank answers of a lesson in one row: the number the header's question-count text
// begins with (none: 0) less correct plus wrong, never below 0.
QString taniBlankCount(const QString& questionCountText, double correctPlusWrong);

enum class TaniListGrouping { None, Group, GroupGender, Institution };
// The lessons side by side in a list of several lessons: 1, 2, 4 and 5; 1 to 3; 4 to 6; all six.
enum class TaniLessonSet { FourLessons, FirstThree, LastThree, AllLessons };

// A TANI list: its definition under the name its window gives it (with a state the page
// header shows the logo as the settings say), and the header texts the window sets.
struct TaniListReport {
  std::function<std::shared_ptr<const ReportDefinition>(const QString& name, const AppState* state)> make;
  std::function<void(Report&, const AppState&)> fill;
};

// One lesson on portrait pages: plain, by group, by group and gender. The lists are numbered
// as the TANI list window's buttons number the lessons (1 to 6).
TaniListReport taniOneLessonList(int listNumber, TaniListGrouping grouping);
// Several lessons side by side on landscape pages.
TaniListReport taniSeveralLessonsList(TaniLessonSet lessons, TaniListGrouping grouping);

}  // namespace vemor
