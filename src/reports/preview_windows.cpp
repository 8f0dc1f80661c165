/*
 * Builds one table of preview windows and finds an entry in it by window name. A window is written
 * as a partly filled descriptor, and the helper for its family then adds or overwrites the fields
 * the family shares, such as database, table prefix, toolbar and report maker. Makers, text
 * fillers and row readers are stored as functions that take the AppState when they are called, so
 * a change of exam, date or folder needs no new table. The table is built at the first request and
 * handed out read-only from then on.
 */
#include "reports/preview_windows.h"

#include "base/app_state.h"
#include "data/exam_tables.h"
#include "report_engine/report_engine.h"
#include "reports/analysis/frequency_reports.h"
#include "reports/cards/answer_sheet_report.h"
#include "reports/cards/dbs_cards.h"
#include "reports/cards/oss_cards.h"
#include "reports/cards/tani_cards.h"
#include "reports/cddo_list.h"
#include "reports/lists/list_shapes.h"
#include "reports/lists/other_lists.h"
#include "reports/tani/tani_list_definitions.h"

namespace vemor {

namespace {

using B = PreviewTable::Binding;
using G = TaniListGrouping;
using Lessons = TaniLessonSet;
using Maker = std::shared_ptr<const ReportDefinition> (*)();
using Filler = void (*)(Report&, const AppState&);
constexpr auto kPortrait = PaperOrientation::Portrait;
constexpr auto kLandscape = PaperOrientation::Landscape;

// A window over the TANI results table vem + exam number of the main database.
PreviewDescriptor overTaniResults(PreviewDescriptor d) {
  // These three are overwritten whatever the entry says, so a TANI entry leaves them out.
  d.examType = ExamType::Tani;
  d.database = PreviewDatabase::Main;
  d.resultsPrefix = QStringLiteral("vem");
  return d;
}

// Runs the entry through overTaniResults, then copies the maker and the definition name into the
// lambda, since d is a local and report only a borrowed reference, while the lambda lives on in
// the table. The name is passed to the maker, so here `definition` takes part in building the
// report and is no mere label. The filler comes from report and replaces one set in the entry.
PreviewDescriptor taniList(PreviewDescriptor d, const TaniListReport& report) {
  d = overTaniResults(std::move(d));
  d.makeDefinition = [make = report.make, name = d.definition](const AppState& s) { return make(name, &s); };
  d.fillTexts = report.fill;
  return d;
}

// The maker alone picks the report here: `definition` stays in the descriptor but is not passed
// on. To change what PreKarneTA5 shows, change the argument KarneTA5C, not just the string beside
// it. Tables stay as the entry lists them.
PreviewDescriptor taniCard(PreviewDescriptor d, Maker make) {
  d = overTaniResults(std::move(d));
  d.makeDefinition = [make](const AppState&) { return make(); };
  d.fillTexts = fillTaniDocumentTexts;
  return d;
}

// A report card over the results table oss + exam number of its type's database, with the
// hand-over selection and the keys linked.
PreviewDescriptor card(PreviewDescriptor d, std::function<std::shared_ptr<const ReportDefinition>(const AppState&)> make,
                       Filler fill) {
  // The entry has to set examType, because the database follows from it: PreKarneD with Dbs goes
  // to the Dbs database, PreKarne with Oss to Main. Any type other than Dbs falls to Main, and a
  // `database` given in the entry is overwritten.
  d.database = d.examType == ExamType::Dbs ? PreviewDatabase::Dbs : PreviewDatabase::Main;
  d.resultsPrefix = QStringLiteral("oss");
  d.selection = true;
  d.toolbar = false;
  d.caption = QStringLiteral("Karne");
  // make is a parameter held by value, so it can be moved into the descriptor; it must not be used
  // after this line.
  d.makeDefinition = std::move(make);
  d.fillTexts = fill;
  return d;
}

// Adapts a maker without parameters to the signature of makeDefinition by ignoring the state. The
// lambda holds a plain function pointer, so copies of the descriptor share nothing that needs
// releasing.
std::function<std::shared_ptr<const ReportDefinition>(const AppState&)> fixed(Maker make) {
  return [make](const AppState&) { return make(); };
}
std::function<std::shared_ptr<const ReportDefinition>(const AppState&)> inFolder(
    std::shared_ptr<const ReportDefinition> (*make)(const QString&)) {
  // The folder is read when a definition is asked for. The table is built only once, so a path
  // captured while building it would stay as it was at that moment.
  return [make](const AppState& s) { return make(s.programFolder); };
}

// The keys of the exam, linked to every row of a card.
PreviewTable keyTable(const QString& index = {}) {
  // The link is the definition's name for the table and is spelled apart from the table name,
  // Gecicicevap against GeciciCevap, so one string cannot simply be reused for the other. perExam
  // stays false, so the name is used without an exam number, and an empty index means the stored
  // order.
  return {.name = QStringLiteral("GeciciCevap"), .index = index, .link = QStringLiteral("Gecicicevap")};
}

// The topic results of a student (`topics` + exam number) and the catalogue naming them, fed
// to a card's topic subreport.
QList<PreviewTable> topicTables(const QString& topics, const QString& topicIndex, const QString& catalogueIndex,
                                const QString& subreport) {
  // Both tables name the same subreport, so they have to be given together. Only the first is per
  // exam; as it sets no examNo it follows the window's exam, so MaddeT with exam 7 means MaddeT7.
  // Konular is one catalogue for every exam. An empty index, as the TANI cards pass for both,
  // reads in stored order.
  return {{.name = topics, .perExam = true, .index = topicIndex, .binding = B::SubreportRows, .subreport = subreport},
          {.name = QStringLiteral("Konular"),
           .index = catalogueIndex,
           .binding = B::SubreportLinked,
           .link = QStringLiteral("Konular"),
           .subreport = subreport}};
}

// A result list over oss + exam number of its type's database: modeless, one of a kind,
// printed from the viewer.
PreviewDescriptor resultList(PreviewDescriptor d) {
  // The same rule as in card: examType must be set in the entry, and only Dbs leads to the Dbs
  // database. The hand-over selection is not switched on here, and tables, texts, orientation and
  // caption stay as the entry or the defaults have them.
  d.database = d.examType == ExamType::Dbs ? PreviewDatabase::Dbs : PreviewDatabase::Main;
  d.resultsPrefix = QStringLiteral("oss");
  d.toolbar = false;
  // The captured name chooses the list, so `definition` has to be one that resultListDefinition
  // knows. It is copied because d ends with this function.
  d.makeDefinition = [name = d.definition](const AppState& s) { return resultListDefinition(name, &s); };
  return d;
}

// The database is needed only where the window's own is a different one: PreListeD1 works in Dbs
// and asks for Main, while PreListe1 is in Main already and passes nullopt to use the window's
// connection. As the table is required, the window closes with its message when the groups cannot
// be opened.
PreviewTable groupTable(const QString& link, std::optional<PreviewDatabase> database) {
  return {.name = QStringLiteral("Gruplar"), .index = QStringLiteral("E_Grno"), .link = link, .database = database,
          .required = true};
}

// A graph reads the exam's results as stored: the report forms the groups itself.
PreviewDescriptor groupGraph(PreviewDescriptor d) {
  d.toolbar = false;  // modeless, one of a kind
  // Prefix and type are copied now, so the entry must have set both before this helper runs; the
  // exam number is looked up at each reading. The && keeps an absent table name from being
  // dereferenced, and both an absent name and a table that does not open return false, on which
  // the window gives up. The empty argument asks for no index.
  d.readRows = [prefix = d.resultsPrefix, type = d.examType](Database& db, const AppState& s, RowSet* rows) {
    const auto table = perExamTable(prefix, s.examNo(type));
    return table && openReportTable(db, *table, {}, rows) == TableOpen::Ok;
  };
  // The database is left alone, unlike in resultList: preToplam and preGenel rely on the default
  // Main, and preToplamD names Dbs itself.
  d.makeDefinition = [name = d.definition](const AppState& s) { return groupGraphDefinition(name, &s); };
  return d;
}

// No blank is put before words, so they must begin with one. Date 12.05.2010, number "7 " and the
// words " numaralı Deneme Sınavı" give "12.05.2010 Tarihinde yapılan 7 numaralı Deneme Sınavı";
// the trim keeps a padded number from leaving a double blank.
QString examLine(const AppState& s, ExamType type, const QString& words) {
  return s.examDate.value(type) + QStringLiteral(" Tarihinde yapılan ") + s.examNo(type).trimmed() + words;
}

// The rows come from one fixed table, so no results prefix is set and the exam number picks no
// table. Without a failureMessage, a table that does not open is reported with the not-evaluated
// message. The database stays the entry's: Main by default for the ÖSS lists, Dbs for
// PreListeDTum.
PreviewDescriptor allExamsList(PreviewDescriptor d) {
  d.toolbar = false;  // modeless, one of a kind
  d.fixedTable = QStringLiteral("ossgenel");
  d.makeDefinition = [name = d.definition](const AppState& s) { return allExamsListDefinition(name, &s); };
  return d;
}

// describeMissedQuestionWindow gets d itself and runs last, so what it sets on the descriptor
// stands. Its flag is true for PreYapamayanT and false for PreYapamayan, decided by examType
// alone, which the entry therefore has to set.
PreviewDescriptor missedQuestions(PreviewDescriptor d) {
  d.toolbar = false;  // modeless, one of a kind
  describeMissedQuestionWindow(d, d.examType == ExamType::Tani);
  return d;
}

// Fields in an entry must follow the order of their declaration in PreviewDescriptor, as
// designated initializers demand; those left out take the defaults declared there. Each window
// name should occur once, since findPreviewWindow stops at the first match. In the one-lesson TANI
// lists the digit in the name is the lesson passed on, 1 to 6 for the plain and G lists, but only
// 1 to 4 for the GC lists.
QList<PreviewDescriptor> buildTable() {
  QList<PreviewDescriptor> t;

  // The TANI lists: one lesson a page (numbered as the list window numbers them), then several
  // lessons side by side.
  t << taniList({.window = QStringLiteral("PreListeT1"), .definition = QStringLiteral("ListeT1")}, taniOneLessonList(1, G::None))
    << taniList({.window = QStringLiteral("PreListeT2"), .definition = QStringLiteral("ListeT2")}, taniOneLessonList(2, G::None))
    << taniList({.window = QStringLiteral("PreListeT3"), .definition = QStringLiteral("ListeT3")}, taniOneLessonList(3, G::None))
    << taniList({.window = QStringLiteral("PreListeT4"), .definition = QStringLiteral("ListeT4")}, taniOneLessonList(4, G::None))
    << taniList({.window = QStringLiteral("PreListeT5"), .definition = QStringLiteral("ListeT5")}, taniOneLessonList(5, G::None))
    << taniList({.window = QStringLiteral("PreListeT6"), .definition = QStringLiteral("ListeT6")}, taniOneLessonList(6, G::None))
    << taniList({.window = QStringLiteral("PreListeT1G"), .definition = QStringLiteral("ListeT1G")}, taniOneLessonList(1, G::Group))
    << taniList({.window = QStringLiteral("PreListeT2G"), .definition = QStringLiteral("ListeT2G")}, taniOneLessonList(2, G::Group))
    << taniList({.window = QStringLiteral("PreListeT3G"), .definition = QStringLiteral("ListeT3G")}, taniOneLessonList(3, G::Group))
    << taniList({.window = QStringLiteral("PreListeT4G"), .definition = QStringLiteral("ListeT4G")}, taniOneLessonList(4, G::Group))
    << taniList({.window = QStringLiteral("PreListeT5G"), .definition = QStringLiteral("ListeT5G")}, taniOneLessonList(5, G::Group))
    << taniList({.window = QStringLiteral("PreListeT6G"), .definition = QStringLiteral("ListeT6G")}, taniOneLessonList(6, G::Group))
    << taniList({.window = QStringLiteral("PreListeT1GC"), .definition = QStringLiteral("ListeT1GC")}, taniOneLessonList(1, G::GroupGender))
    << taniList({.window = QStringLiteral("PreListeT2GC"), .definition = QStringLiteral("ListeT2GC")}, taniOneLessonList(2, G::GroupGender))
    << taniList({.window = QStringLiteral("PreListeT3GC"), .definition = QStringLiteral("ListeT3GC")}, taniOneLessonList(3, G::GroupGender))
    << taniList({.window = QStringLiteral("PreListeT4GC"), .definition = QStringLiteral("ListeT4GC")}, taniOneLessonList(4, G::GroupGender));
  // The digit in these names is not a lesson number: 2T stands with the FirstThree set and 3T with
  // LastThree, while T, TG and TGC take FourLessons. T11, TGrup and TKurum share AllLessons and
  // differ in grouping. TGrup and TKurum also stay open when nothing but the folder change fails.
  t << taniList({.window = QStringLiteral("PreListeT"), .definition = QStringLiteral("ListeT"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::FourLessons, G::None))
    << taniList({.window = QStringLiteral("PreListeTG"), .definition = QStringLiteral("ListeTG"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::FourLessons, G::Group))
    << taniList({.window = QStringLiteral("PreListeTGC"), .definition = QStringLiteral("ListeTGC"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::FourLessons, G::GroupGender))
    << taniList({.window = QStringLiteral("PreListe2T"), .definition = QStringLiteral("Liste2T"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::FirstThree, G::None))
    << taniList({.window = QStringLiteral("PreListe2TG"), .definition = QStringLiteral("Liste2TG"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::FirstThree, G::Group))
    << taniList({.window = QStringLiteral("PreListe2TGC"), .definition = QStringLiteral("Liste2TGC"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::FirstThree, G::GroupGender))
    << taniList({.window = QStringLiteral("PreListe3T"), .definition = QStringLiteral("Liste3T"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::LastThree, G::None))
    << taniList({.window = QStringLiteral("PreListe3TG"), .definition = QStringLiteral("Liste3TG"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::LastThree, G::Group))
    << taniList({.window = QStringLiteral("PreListe3TGC"), .definition = QStringLiteral("Liste3TGC"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::LastThree, G::GroupGender))
    << taniList({.window = QStringLiteral("PreListeT11"), .definition = QStringLiteral("ListeT11"), .orientation = kLandscape},
                taniSeveralLessonsList(Lessons::AllLessons, G::None))
    << taniList({.window = QStringLiteral("PreListeTGrup"),
                 .definition = QStringLiteral("ListeTGrup"),
                 .orientation = kLandscape,
                 .folderFailureCloses = false},
                taniSeveralLessonsList(Lessons::AllLessons, G::Group))
    << taniList({.window = QStringLiteral("PreListeTKurum"),
                 .definition = QStringLiteral("ListeTKurum"),
                 .orientation = kLandscape,
                 .folderFailureCloses = false},
                taniSeveralLessonsList(Lessons::AllLessons, G::Institution));

  // The TANI result documents.
  t << taniCard({.window = QStringLiteral("PreKarneT"), .definition = QStringLiteral("KarneT")}, KarneT)
    << taniCard({.window = QStringLiteral("PreKarneTA5"), .definition = QStringLiteral("KarneTA5C")}, KarneTA5C)
    << taniCard({.window = QStringLiteral("PreKarneTDuz"),
                 .definition = QStringLiteral("KarneTMaddeDuz"),
                 .tables = topicTables(QStringLiteral("MaddeT"), {}, {}, QStringLiteral("Madde"))},
                KarneTMaddeDuz)
    << taniCard({.window = QStringLiteral("PreKarneTMadde"),
                 .definition = QStringLiteral("KarneTMaddeMatbu"),
                 .tables = topicTables(QStringLiteral("MaddeT"), {}, {}, QStringLiteral("Madde"))},
                KarneTMaddeMatbu);

  // The DBS and ÖSS report cards.
  t << card({.window = QStringLiteral("PreKarneD"),
             .definition = QStringLiteral("KarneD"),
             .examType = ExamType::Dbs,
             .tables = {keyTable()},
             .folderFailureCloses = false},
            fixed(KarneD), fillDbsCardTexts)
    << card({.window = QStringLiteral("PreKarneD2"),
             .definition = QStringLiteral("KarneD2"),
             .examType = ExamType::Dbs,
             .tables = {keyTable()},
             .folderFailureCloses = false},
            fixed(KarneD2), fillDbsCardTexts)
    << card({.window = QStringLiteral("PreKarneDMatbu"),
             .definition = QStringLiteral("KarneDMatbu"),
             .examType = ExamType::Dbs,
             .tables = QList<PreviewTable>{keyTable(QStringLiteral("S_No"))} +
                       topicTables(QStringLiteral("Madde"), QStringLiteral("Bir"), QStringLiteral("E_GrNo"),
                                   QStringLiteral("Madde1")),
             .folderFailureCloses = false},
            fixed(KarneDMatbu), fillDbsCardTexts)
    << card({.window = QStringLiteral("PreKarne"),
             .definition = QStringLiteral("Karne2"),
             .examType = ExamType::Oss,
             .tables = {keyTable()}},
            fixed(Karne2), fillOssCardTexts);
  // The DBS card on lined paper and the ÖSS cards on pre-printed paper.
  t << card({.window = QStringLiteral("PreKarneDDuz"),
             .definition = QStringLiteral("KarneDDuz"),
             .examType = ExamType::Dbs,
             .tables = QList<PreviewTable>{keyTable(QStringLiteral("S_No"))} +
                       topicTables(QStringLiteral("Madde"), QStringLiteral("Bir"), QStringLiteral("E_GrNo"),
                                   QStringLiteral("Subreport1")),
             .folderFailureCloses = false},
            fixed(KarneDDuz), fillDbsCardTexts)
    << card({.window = QStringLiteral("PreKarneMatbu"),
             .definition = QStringLiteral("KarneMatbu"),
             .examType = ExamType::Oss,
             .tables = {keyTable()}},
            inFolder(KarneMatbu), fillOssPrePrintedTexts)
    << card({.window = QStringLiteral("PreKarneMatbu2"),
             .definition = QStringLiteral("KarneMatbu2"),
             .examType = ExamType::Oss,
             .tables = {keyTable()}},
            inFolder(KarneMatbu2), fillOssPrePrintedTexts);

  // The answer sheets pre-marked from the DBS student register.
  t << PreviewDescriptor{.window = QStringLiteral("PreCevapKagit"),
                         .definition = QStringLiteral("CevapKagit"),
                         .examType = ExamType::Dbs,
                         .database = PreviewDatabase::Dbs,
                         .resultsPrefix = QStringLiteral("oss"),
                         .toolbar = false,
                         .caption = QStringLiteral("Cevap Kağıdı"),
                         .fixedTable = QStringLiteral("Ogrenci"),
                         .fixedIndex = QStringLiteral("E_Grno"),
                         .failureMessage = QStringLiteral("Öğrenci tablosu açılamadı."),
                         .makeDefinition = fixed(CevapKagit),
                         .fillTexts = [](Report&, const AppState&) {}};

  // The ÇDDÖ study-behaviour list of the current ÇDDÖ test.
  t << PreviewDescriptor{.window = QStringLiteral("PreListeDReh"),
                         .definition = QStringLiteral("ListeDReh"),
                         .examType = ExamType::None,
                         .database = PreviewDatabase::Rehber,
                         .resultsPrefix = QStringLiteral("reh"),
                         .resultsNo = [](const AppState& s) { return s.guidanceExamNo.value(4); },
                         .resultsIndex = QStringLiteral("Adi"),
                         .makeDefinition = [](const AppState& s) { return ListeDReh(&s); },
                         .fillTexts = fillCddoListTexts};

  // The DBS and ÖSS result lists; only the DBS lists with names put the description into the
  // exam line.
  auto dbsTexts = [](bool description) {
    // The flag is captured by value because the filler is called long after dbsTexts has returned.
    // The lambda also brings the three-argument fillDbsListTexts down to the two arguments
    // fillTexts takes.
    return [description](Report& r, const AppState& s) { fillDbsListTexts(r, s, description); };
  };
  // Texts are given per entry because resultList sets none. The two ÖSS lists are landscape and
  // offer the PDF export; the four DBS lists keep the portrait default and do not.
  t << resultList({.window = QStringLiteral("PreListeD"), .definition = QStringLiteral("ListeD"), .examType = ExamType::Dbs,
                   .fillTexts = dbsTexts(true)})
    << resultList({.window = QStringLiteral("PreListeD1"),
                   .definition = QStringLiteral("ListeD1"),
                   .examType = ExamType::Dbs,
                   .tables = {groupTable(QStringLiteral("Gruplar"), PreviewDatabase::Main)},
                   .fillTexts = dbsTexts(true)})
    << resultList({.window = QStringLiteral("PreListeDNo"), .definition = QStringLiteral("ListeDNo"), .examType = ExamType::Dbs,
                   .fillTexts = dbsTexts(false)})
    << resultList({.window = QStringLiteral("PreListeD1No"), .definition = QStringLiteral("ListeD1No"),
                   .examType = ExamType::Dbs, .fillTexts = dbsTexts(false)})
    << resultList({.window = QStringLiteral("PreListe"),
                   .definition = QStringLiteral("Liste"),
                   .examType = ExamType::Oss,
                   .orientation = kLandscape,
                   .offerExport = true,
                   .fillTexts = fillOssListTexts})
    << resultList({.window = QStringLiteral("PreListe1"),
                   .definition = QStringLiteral("Liste1"),
                   .examType = ExamType::Oss,
                   .tables = {groupTable(QStringLiteral("Gruplar"), std::nullopt)},
                   .orientation = kLandscape,
                   .offerExport = true,
                   .fillTexts = fillOssListTexts});
  // The two-exam DBS list: the second exam's results linked as DBSMASTER1.
  t << resultList({.window = QStringLiteral("PreListeD1Ikili"),
                   .definition = QStringLiteral("ListeD1Ikili"),
                   .examType = ExamType::Dbs,
                   .tables = {groupTable(QStringLiteral("gruplar"), PreviewDatabase::Main),
                              {.name = QStringLiteral("oss"),
                               .perExam = true,
                               .link = QStringLiteral("DBSMASTER1"),
                               .examNo = [](const AppState& s) { return s.secondDbsExamNo; },
                               .sortIndex = true,
                               .required = true}},
                   .orientation = kLandscape,
                   .fillTexts = [](Report& r, const AppState& s) {
                     // Title and date are those of the current DBS exam. secondDbsExamNo only
                     // picks the linked table: with exams 7 and 9 the window reads oss7 and links
                     // oss9, both in the Dbs database, and closes when the second table cannot be
                     // opened.
                     fillListHeading(r, s.examTitle.value(ExamType::Dbs),
                                     s.examDate.value(ExamType::Dbs) + QStringLiteral(" tarihli sınav"), s.reportSortCaption);
                     // The text objects are numbered per definition: the lesson names go to Text16
                     // here but to Text17 in ListeDTum, so the two fillers cannot be exchanged.
                     r.setText(QStringLiteral("Text16"), dbsLessonNamesOf(s, s.examNo(ExamType::Dbs)));
                     r.setText(QStringLiteral("Text17"), s.reportSubtitle);
                   }});

  // The all-exams lists over the combined tables.
  auto ossTitle = [](Report& r, const AppState& s) { r.setText(QStringLiteral("Text4"), s.examTitle.value(ExamType::Oss)); };
  // Ogrenci and Ogrenci1 are definition names here; the rows come from ossgenel, not from the
  // Ogrenci table that the answer sheets read. PreListeDTum writes its Gruplar entry out instead
  // of calling groupTable, which leaves `required` false, so a failure to open it does not close
  // the window. Its sabit table names no database and comes from the window's own, Dbs.
  t << allExamsList({.window = QStringLiteral("PreListe2"), .definition = QStringLiteral("Ogrenci"),
                     .examType = ExamType::Oss, .fillTexts = ossTitle})
    << allExamsList({.window = QStringLiteral("PreListe3"), .definition = QStringLiteral("Ogrenci1"),
                     .examType = ExamType::Oss, .fillTexts = ossTitle})
    << allExamsList({.window = QStringLiteral("PreListeDTum"),
                     .definition = QStringLiteral("ListeDTum"),
                     .examType = ExamType::Dbs,
                     .database = PreviewDatabase::Dbs,
                     .tables = {{.name = QStringLiteral("Gruplar"),
                                 .index = QStringLiteral("E_Grno"),
                                 .link = QStringLiteral("Gruplar"),
                                 .database = PreviewDatabase::Main},
                                {.name = QStringLiteral("sabit"), .link = QStringLiteral("sabit")}},
                     // The heading names the current DBS exam's title and lessons; the exam and
                     // sort lines of a single exam say nothing of a list of all exams. The page
                     // header carries the ÖSS title, as the ÖSS lists of all exams do.
                     .fillTexts = [](Report& r, const AppState& s) {
                       r.setText(QStringLiteral("Text4"), s.examTitle.value(ExamType::Oss));
                       fillListHeading(r, s.examTitle.value(ExamType::Dbs), {}, {});
                       r.setText(QStringLiteral("Text17"), dbsLessonNamesOf(s, s.examNo(ExamType::Dbs)));
                     }});

  // The missed-question lists: their opener hands the kind and the selection with the opening.
  t << missedQuestions({.window = QStringLiteral("PreYapamayan"), .definition = QStringLiteral("Yapamayan"),
                        .examType = ExamType::Dbs, .database = PreviewDatabase::Dbs})
    << missedQuestions({.window = QStringLiteral("PreYapamayanT"), .definition = QStringLiteral("YapamayanT"),
                        .examType = ExamType::Tani, .database = PreviewDatabase::Main, .offerExport = true});

  // The group graphs.
  t << groupGraph({.window = QStringLiteral("preToplam"),
                   .definition = QStringLiteral("ToplamGrafik"),
                   .examType = ExamType::Oss,
                   .resultsPrefix = QStringLiteral("oss"),
                   .caption = QStringLiteral("Toplam Puana Göre Grafik"),
                   .fillTexts = [](Report& r, const AppState& s) {
                     r.setText(QStringLiteral("Text5"), s.examTitle.value(ExamType::Oss));
                     // The words start with the blank that examLine does not add.
                     r.setText(QStringLiteral("Text6"), examLine(s, ExamType::Oss, QStringLiteral(" numaralı ÖSS Deneme Sınavı")));
                   }})
    << groupGraph({.window = QStringLiteral("preToplamD"),
                   .definition = QStringLiteral("ToplamGrafikD"),
                   .examType = ExamType::Dbs,
                   .database = PreviewDatabase::Dbs,
                   .resultsPrefix = QStringLiteral("oss"),
                   .orientation = kLandscape,
                   .caption = QStringLiteral("Toplam Puana Göre Grafik"),
                   .fillTexts = [](Report& r, const AppState& s) {
                     r.setText(QStringLiteral("Text19"), examLine(s, ExamType::Dbs, QStringLiteral(" numaralı Deneme Sınavı")));
                   }})
    << groupGraph({.window = QStringLiteral("preGenel"),
                   .definition = QStringLiteral("GrafikT"),
                   .examType = ExamType::Tani,
                   .resultsPrefix = QStringLiteral("vem"),
                   .caption = QStringLiteral("Derslere Göre Grafik")});

  // These descriptors arrive complete and pass through none of the helpers above. They stand last,
  // so a window name repeated there would lose to the one listed here.
  t += analysisPreviewWindows();
  return t;
}

}  // namespace

// The local static is built at the first call, once even if several threads ask together, and is
// const afterwards. References to it and pointers into it therefore stay valid until the program
// ends its statics.
const QList<PreviewDescriptor>& previewWindows() {
  static const QList<PreviewDescriptor> table = buildTable();
  return table;
}

// Compares names exactly, case included: the graphs are listed as preToplam, preToplamD and
// preGenel with a small p, so PreToplam finds nothing. The caller has to check for null and must
// not delete the result, which points into the shared table.
const PreviewDescriptor* findPreviewWindow(const QString& window) {
  for (const PreviewDescriptor& d : previewWindows())
    if (d.window == window) return &d;
  return nullptr;
}

}  // namespace vemor
