/*
 * Describes the preview windows of the DBS, ÖSS and two-exam lists and finds a list's definition
 * by its name. resultListWindows builds each descriptor through listWindow, then adds the text
 * filler and the linked tables its list needs. The descriptor keeps only the definition's name;
 * when its makeDefinition is called, resultListDefinition matches that name against the shapes and
 * builds the report for the state of that moment. A name spelled differently in the two places
 * therefore yields null.
 */
#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "reports/lists/list_shapes.h"
#include "reports/preview_descriptor.h"

namespace vemor {

namespace {

// `link` is the name the definition uses for this table, so it follows the shape's spelling, as
// "gruplar" does in the two-exam list.
PreviewTable groupTable(const QString& link, std::optional<PreviewDatabase> database) {
  PreviewTable t;
  t.name = QStringLiteral("Gruplar");
  t.index = QStringLiteral("E_Grno");
  t.link = link;
  t.database = database;
  t.required = true;
  return t;
}

PreviewDescriptor listWindow(const QString& window, const QString& definition, ExamType type,
                             PaperOrientation orientation) {
  PreviewDescriptor d;
  d.window = window;
  d.definition = definition;
  d.examType = type;
  d.database = type == ExamType::Dbs ? PreviewDatabase::Dbs : PreviewDatabase::Main;
  d.resultsPrefix = QStringLiteral("oss");
  d.toolbar = false;  // modeless, one of a kind, printed from the viewer
  d.orientation = orientation;
  d.makeDefinition = [definition](const AppState& s) { return resultListDefinition(definition, &s); };
  return d;
}

}  // namespace

// Each shape is built just to compare its name, case included, so no separate table of names has
// to follow the shapes.
std::shared_ptr<const ReportDefinition> resultListDefinition(const QString& name, const AppState* state) {
  for (bool names : {true, false})
    for (bool grouped : {false, true})
      if (name == dbsListShape(names, grouped).name) return buildResultList(dbsListShape(names, grouped), state);
  for (bool grouped : {false, true})
    if (name == ossListShape(grouped).name) return buildResultList(ossListShape(grouped), state);
  if (name == QLatin1String("ListeD1Ikili")) return twoExamListDefinition(state);
  return nullptr;
}

QList<PreviewDescriptor> resultListWindows() {
  constexpr auto P = PaperOrientation::Portrait;
  constexpr auto L = PaperOrientation::Landscape;
  QList<PreviewDescriptor> t;
  // Only the lists with names put the description into the exam line.
  for (const auto& [window, definition, description] :
       {std::tuple{"PreListeD", "ListeD", true}, {"PreListeD1", "ListeD1", true}, {"PreListeDNo", "ListeDNo", false},
        {"PreListeD1No", "ListeD1No", false}}) {
    PreviewDescriptor d = listWindow(QString::fromLatin1(window), QString::fromLatin1(definition), ExamType::Dbs, P);
    // The flag is copied into the lambda because the filler runs after the loop's tuple is gone.
    d.fillTexts = [description = description](Report& r, const AppState& s) { fillDbsListTexts(r, s, description); };
    // The window itself reads the DBS database, so the group table has to name the main one.
    if (d.definition == QLatin1String("ListeD1")) d.tables << groupTable(QStringLiteral("Gruplar"), PreviewDatabase::Main);
    t << d;
  }
  for (const auto& [window, definition] : {std::pair{"PreListe", "Liste"}, {"PreListe1", "Liste1"}}) {
    PreviewDescriptor d = listWindow(QString::fromLatin1(window), QString::fromLatin1(definition), ExamType::Oss, L);
    d.fillTexts = fillOssListTexts;
    d.offerExport = true;
    if (d.definition == QLatin1String("Liste1")) d.tables << groupTable(QStringLiteral("Gruplar"), std::nullopt);
    t << d;
  }

  PreviewDescriptor two = listWindow(QStringLiteral("PreListeD1Ikili"), QStringLiteral("ListeD1Ikili"), ExamType::Dbs, L);
  two.tables << groupTable(QStringLiteral("gruplar"), PreviewDatabase::Main);
  PreviewTable second;
  second.name = QStringLiteral("oss");
  second.perExam = true;
  // Read from the state when called, so the second exam must be set there before its rows are
  // read.
  second.examNo = [](const AppState& s) { return s.secondDbsExamNo; };
  second.sortIndex = true;
  second.required = true;
  second.link = QStringLiteral("DBSMASTER1");
  two.tables << second;
  two.fillTexts = [](Report& r, const AppState& s) {
    fillListHeading(r, s.examTitle.value(ExamType::Dbs), s.examDate.value(ExamType::Dbs) + QStringLiteral(" tarihli sınav"),
                    s.reportSortCaption);
    // Text16 heads the right block, the current exam; Text17 heads the left one, the second exam,
    // and takes whatever reportSubtitle holds at that moment.
    r.setText(QStringLiteral("Text16"), dbsLessonNamesOf(s, s.examNo(ExamType::Dbs)));
    r.setText(QStringLiteral("Text17"), s.reportSubtitle);
  };
  t << two;
  return t;
}

}  // namespace vemor
