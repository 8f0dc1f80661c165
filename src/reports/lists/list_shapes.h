#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
struct PreviewDescriptor;
class Report;

// A result list described as a table of columns: what each column heads, prints and
// averages. The DBS, ÖSS and two-exam lists are such tables, and so are the lists built on
// their shapes.
struct ListColumn {
  QString heading;       // "\n" parts a two-line heading
  QString field;         // the field printed ("Table.Field" for a linked table); empty with no
                         // formula: the running number
  int width = 600;
  NumberFormat format;
  bool isText = false;   // a text field, left aligned
  QString formula;       // a formula of the definition printed in place of a field
  bool bold = false;
  QString average;       // the formula of its average under the column (empty: none)
  NumberFormat averageFormat;
  // The second line of a two-line list.
  QString field2;
  QString heading2;
  QString average2;
};

// The kinds of column: a number with its average, a text field, the running number "Sıra".
ListColumn numberColumn(const QString& heading, const QString& field, NumberFormat format, int width,
                        const QString& average = {}, NumberFormat averageFormat = {});
ListColumn textColumn(const QString& heading, const QString& field, int width);
ListColumn runningNumberColumn(int width);

// A label over a block of columns (its object name, so a window may set its text), with
// rules at the block's sides.
struct ListBlock {
  QString name;
  QString label;
  int firstColumn = 0;
  int lastColumn = 0;
};

struct ListShape {
  QString name;
  PaperOrientation orientation = PaperOrientation::Portrait;
  QList<ListColumn> columns;
  QList<ListBlock> blocks;
  QString sortLabel = QStringLiteral("Sıralama Şekli");
  bool lessonNames = false;     // Text17 above the score columns (from the first scored one)
  int firstScoreColumn = 0;
  // A grouped list: a group per value of `groupField`, the heading at the head of every group
  // with "Grubu", the number and `groupNameField` (empty: no name), the averages at its end.
  QString groupField;
  QString groupNameField;
  bool sortGroups = false;      // the groups in ascending order (otherwise as the rows come)
  bool averagesLabel = true;    // "Ortalamalar" before the averages
  QList<TableLink> links;
};

// The heading block of every list: title Text19, exam line Text23, the sort line with Text25,
// the logo Picture1 at the top right; returns where the next line starts.
int addListHeading(ReportSection& section, int width, const QString& sortLabel, const AppState* state);
// The texts of the heading block.
void fillListHeading(Report& report, const QString& title, const QString& examLine, const QString& sortCaption);

// The definition of a list shape; with a state the heading shows the logo as the settings say.
std::shared_ptr<ReportDefinition> buildResultList(const ListShape& shape, const AppState* state);

// The DBS list shapes (ListeD, ListeD1, ListeDNo, ListeD1No) and the ÖSS ones (Liste, Liste1).
ListShape dbsListShape(bool withNames, bool grouped);
ListShape ossListShape(bool grouped);

// The exam line of the DBS lists: date, " Tarihinde yapılan ", [description, " "], number.
QString dbsExamLine(const AppState& state, bool withDescription);
QString ossExamLine(const AppState& state);
// The DBS lesson names of the current exam: Ders1 followed by Ders2, read from its constants.
QString dbsLessonNamesOf(const AppState& state, const QString& examNo);
void fillDbsListTexts(Report& report, const AppState& state, bool withDescription);
void fillOssListTexts(Report& report, const AppState& state);

// The two-exam DBS list: the second exam (linked as DBSMASTER1) in the left block, the first
// in the right, the combined score SonPuan weighed by the parameter Yuzdesi.
ListShape twoExamListShape();
std::shared_ptr<ReportDefinition> twoExamListDefinition(const AppState* state);
// Why a percentage cannot weigh the two exams (empty: it can).
QString checkPercentage(const QString& answer);

// The definitions by report name (ListeD ... Liste1, ListeD1Ikili); null for another name.
std::shared_ptr<const ReportDefinition> resultListDefinition(const QString& name, const AppState* state);

// The preview windows of the DBS, ÖSS and two-exam lists.
QList<PreviewDescriptor> resultListWindows();

}  // namespace vemor
