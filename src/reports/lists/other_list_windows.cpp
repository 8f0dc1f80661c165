/*
 * Describes the preview windows of the all-exams lists, the missed-question lists and the group
 * graphs. The helper window sets the parts they share and graphWindow adds what a graph needs;
 * otherListWindows then gives each descriptor what is its own and returns them together. The
 * callbacks receive the state when they are called, so titles and exam numbers are those of that
 * moment, not of the time the descriptors were built.
 */
#include "base/app_state.h"
#include "data/exam_tables.h"
#include "report_engine/report_engine.h"
#include "reports/lists/list_shapes.h"
#include "reports/lists/other_lists.h"
#include "reports/preview_descriptor.h"

namespace vemor {

namespace {

PreviewDescriptor window(const char* name, const char* definition, ExamType type, PreviewDatabase database,
                         PaperOrientation orientation = PaperOrientation::Portrait) {
  PreviewDescriptor d;
  d.window = QString::fromLatin1(name);
  d.definition = QString::fromLatin1(definition);
  d.examType = type;
  d.database = database;
  d.toolbar = false;  // modeless, one of a kind
  d.orientation = orientation;
  return d;
}

// A graph reads the exam's results as stored: the report forms the groups itself.
PreviewDescriptor graphWindow(const char* name, const char* definition, ExamType type, PreviewDatabase database,
                              const char* prefix, const char* caption, PaperOrientation orientation) {
  PreviewDescriptor d = window(name, definition, type, database, orientation);
  d.resultsPrefix = QString::fromLatin1(prefix);
  // Captions hold letters outside ASCII, such as the "ö" of "Göre", so they are read as UTF-8,
  // while the plain names pass as Latin-1.
  d.caption = QString::fromUtf8(caption);
  // The prefix is copied into the lambda, which outlives the local `d`. Without a table name for
  // the state's exam the read fails before anything is opened.
  d.readRows = [prefix = d.resultsPrefix, type](Database& db, const AppState& s, RowSet* rows) {
    const auto table = perExamTable(prefix, s.examNo(type));
    return table && openReportTable(db, *table, {}, rows) == TableOpen::Ok;
  };
  d.makeDefinition = [definition = d.definition](const AppState& s) { return groupGraphDefinition(definition, &s); };
  return d;
}

// `words` follows the trimmed number directly, so it has to begin with its own space: "7 " with "
// numaralı Deneme Sınavı" ends as "7 numaralı Deneme Sınavı".
QString examLine(const AppState& s, ExamType type, const QString& words) {
  return s.examDate.value(type) + QStringLiteral(" Tarihinde yapılan ") + s.examNo(type).trimmed() + words;
}

}  // namespace

QList<PreviewDescriptor> otherListWindows() {
  QList<PreviewDescriptor> t;

  // The all-exams lists over the combined tables.
  for (const auto& [name, definition] : {std::pair{"PreListe2", "Ogrenci"}, {"PreListe3", "Ogrenci1"}}) {
    PreviewDescriptor d = window(name, definition, ExamType::Oss, PreviewDatabase::Main);
    // The combined table is named outright, so no exam number goes into it; only the title follows
    // the current ÖSS exam.
    d.fixedTable = QStringLiteral("ossgenel");
    d.makeDefinition = [definition = d.definition](const AppState& s) { return allExamsListDefinition(definition, &s); };
    d.fillTexts = [](Report& r, const AppState& s) { r.setText(QStringLiteral("Text4"), s.examTitle.value(ExamType::Oss)); };
    t << d;
  }
  PreviewDescriptor all = window("PreListeDTum", "ListeDTum", ExamType::Dbs, PreviewDatabase::Dbs);
  all.fixedTable = QStringLiteral("ossgenel");
  PreviewTable groups;
  groups.name = QStringLiteral("Gruplar");
  groups.index = QStringLiteral("E_Grno");
  groups.link = QStringLiteral("Gruplar");
  // The groups are read from the main database, while the window's own rows come from the DBS one.
  groups.database = PreviewDatabase::Main;
  PreviewTable constants;
  constants.name = QStringLiteral("sabit");
  constants.link = QStringLiteral("sabit");
  all.tables << groups << constants;
  all.makeDefinition = [](const AppState& s) { return allExamsListDefinition(QStringLiteral("ListeDTum"), &s); };
  // The heading names the current DBS exam's title and lessons; the exam and sort lines of
  // a single exam say nothing of a list of all exams.
  all.fillTexts = [](Report& r, const AppState& s) {
    fillListHeading(r, s.examTitle.value(ExamType::Dbs), {}, {});
    r.setText(QStringLiteral("Text17"), dbsLessonNamesOf(s, s.examNo(ExamType::Dbs)));
  };
  t << all;

  // The missed-question lists: their opener hands the kind and the selection with the opening.
  PreviewDescriptor missed = window("PreYapamayan", "Yapamayan", ExamType::Dbs, PreviewDatabase::Dbs);
  describeMissedQuestionWindow(missed);
  PreviewDescriptor tani = window("PreYapamayanT", "YapamayanT", ExamType::Tani, PreviewDatabase::Main);
  describeMissedQuestionWindow(tani);
  tani.offerExport = true;
  t << missed << tani;

  // The group graphs.
  constexpr auto P = PaperOrientation::Portrait;
  PreviewDescriptor total = graphWindow("preToplam", "ToplamGrafik", ExamType::Oss, PreviewDatabase::Main, "oss",
                                        "Toplam Puana Göre Grafik", P);
  // Each graph fills its own objects: title and exam line go to Text5 and Text6 here, but the DBS
  // graph below puts just the exam line in Text19.
  total.fillTexts = [](Report& r, const AppState& s) {
    r.setText(QStringLiteral("Text5"), s.examTitle.value(ExamType::Oss));
    r.setText(QStringLiteral("Text6"), examLine(s, ExamType::Oss, QStringLiteral(" numaralı ÖSS Deneme Sınavı")));
  };
  PreviewDescriptor totalD = graphWindow("preToplamD", "ToplamGrafikD", ExamType::Dbs, PreviewDatabase::Dbs, "oss",
                                         "Toplam Puana Göre Grafik", PaperOrientation::Landscape);
  totalD.fillTexts = [](Report& r, const AppState& s) {
    r.setText(QStringLiteral("Text19"), examLine(s, ExamType::Dbs, QStringLiteral(" numaralı Deneme Sınavı")));
  };
  // The TANI graph sets no texts, so it goes straight into the list.
  t << total << totalD
    << graphWindow("preGenel", "GrafikT", ExamType::Tani, PreviewDatabase::Main, "vem", "Derslere Göre Grafik", P);
  return t;
}

}  // namespace vemor
