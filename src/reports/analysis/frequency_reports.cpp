/*
 * Builds the four question-analysis reports and describes the preview windows that show them. A
 * window descriptor works out the exam type, picks the database and table from it, reads the rows,
 * fetches the report layout and fills in its two heading lines. Layouts are assembled once per
 * name from a column list, shared helpers and per-report page-break rules, then kept for reuse.
 * The exam type normally comes from the application state, but a caller can override it with a
 * value that sits in that state while a window opens. Database, table and heading all go through
 * the same lookup, so they agree.
 */
#include "reports/analysis/frequency_reports.h"

#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "reports/analysis/answer_listings.h"
#include "reports/preview_descriptor.h"
#include "reports/preview_opener.h"
#include "reports/report_style.h"

namespace vemor {

namespace {

using namespace style;

const QColor kSilver(192, 192, 192);

// One column of a frequency report: its caption, the field or formula it shows, and the
// option whose cells it belongs to (marked when the key names that option).
struct Column {
  // UTF-8, because captions hold Turkish letters; `value` is a plain field or formula name and is
  // read as Latin-1.
  const char* caption;
  const char* value;
  NumberFormat format;
  char option;  // 'A' to 'E', or 0
  bool formula = false;
};

// Fourteen columns: a count and its percentage for each of the five options, then for blank and
// for invalid answers. A count must stand directly before its percentage, because addColumns looks
// for the first column of an option and marks two column widths from there.
QList<Column> countColumns(const char* percentCaption) {
  QList<Column> c;
  for (char o : {'A', 'B', 'C', 'D', 'E'}) {
    static const char* fields[] = {"A", "B", "C", "D", "E"};
    static const char* percents[] = {"yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeE"};
    c << Column{fields[o - 'A'], fields[o - 'A'], kPlainWhole, o} << Column{percentCaption, percents[o - 'A'], kPlainOne, o};
  }
  c << Column{"Boş", "Bos", kPlainWhole, 0} << Column{percentCaption, "yuzdeBos", kPlainOne, 0};
  c << Column{"Geç.", "gecersiz", kPlainWhole, 0} << Column{percentCaption, "yuzdeG", kPlainOne, 0};
  return c;
}

// The option the key letter names, or none for a two-answer, X or cancelled key.
QString keyOption(const ReportEval& e) {
  // The range test keeps the result usable as a field name: the letter alone is the field of the
  // count, and "yuzde" plus the letter that of the percentage.
  const QString k = e.text(QStringLiteral("Dogru"));
  return k.size() == 1 && k[0] >= u'A' && k[0] <= u'E' ? k : QString();
}

// The count and percentage of the correct option, found through the key of the row: with key C,
// DogruTop is the field C and DogruYuz the field yuzdeC. A key that names no single option gives 0
// in both.
QList<ReportFormula> correctFormulas() {
  return {valueFormula(QStringLiteral("DogruTop"),
                       [](const ReportEval& e) -> QVariant {
                         const QString o = keyOption(e);
                         return o.isEmpty() ? 0.0 : e.number(o);
                       }),
          valueFormula(QStringLiteral("DogruYuz"), [](const ReportEval& e) -> QVariant {
            const QString o = keyOption(e);
            return o.isEmpty() ? 0.0 : e.number(QStringLiteral("yuzde") + o);
          })};
}

// Silver lays a grey box behind the cells of the correct option; Inverse lays a black one and
// turns the text of those cells white.
enum class Marking { Silver, Inverse };

// The column captions and the detail line of one report.
void addColumns(ReportDefinition& d, ReportSection& captions, const QList<Column>& columns, Marking marking) {
  // Whole-number division, so the columns are equally wide and the remainder stays blank at the
  // right: 21 columns on a width of 10800 would take 514 each and leave 6.
  const int width = pageWidth() / columns.size();
  // The captions start below what the section already holds, so the text of the last group keeps
  // its place above them.
  const int top = captions.height;
  captions.height += kLine + 40;
  d.detail.name = QStringLiteral("Detail");
  d.detail.height = kLine;
  // The marks go first, so the cells print over them.
  for (char o : {'A', 'B', 'C', 'D', 'E'}) {
    int first = -1;
    // With two leading columns, option C is first met at index 6, and its box covers columns 6 and
    // 7.
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].option == o && first < 0) first = i;
    if (first < 0) continue;
    const QColor fill = marking == Marking::Silver ? kSilver : QColor(Qt::black);
    ReportObject box = boxObject(QStringLiteral("Mark%1").arg(QChar(o)), {first * width, 0, 2 * width, kLine}, 0, fill);
    box.colour = fill;
    // The detail line carries a box for each option, and at most one shows, chosen from the key of
    // the row. The letter is captured by value because the handler outlives the loop.
    box.visibleWhen = [o](const ReportEval& e) { return keyOption(e) == QString(QChar(o)); };
    d.detail.add(box);
  }
  for (int i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    const QRect rect{i * width, 20, width - 20, kLine - 20};
    // Named by position, because a caption such as "%" occurs several times in one report.
    captions.add(textObject(QStringLiteral("Caption%1").arg(i), QString::fromUtf8(c.caption),
                            {i * width, top, width - 20, kLine}, kSmallBoldFont, TextAlign::Center));
    // Column 1 is the answer key in all four reports, hence the centring; the other cells are
    // right-aligned.
    ReportObject cell = c.formula ? formulaObject(QString::fromLatin1(c.value), rect, c.format, kSmallFont, TextAlign::Right)
                                  : fieldObject(QString::fromLatin1(c.value), rect, c.format, kSmallFont,
                                                i == 1 ? TextAlign::Center : TextAlign::Right);
    d.detail.add(cell);
  }
  d.detail.add(lineObject(QStringLiteral("LineDetail"), {0, kLine - 1, width * int(columns.size()), 1}, 5));
  if (marking == Marking::Inverse) {
    // The two cells are looked up under their field names, the same names that keyOption leads to.
    // White text keeps them legible on the black box.
    d.detail.onFormat = [](SectionFormat& f) {
      const QString o = keyOption(f.eval());
      if (o.isEmpty()) return;
      for (const QString& name : {o, QStringLiteral("yuzde") + o})
        if (ObjectState* s = f.object(name)) s->colour = Qt::white;
    };
  }
}

// Both texts stay empty here. fillHeader sets them later by the names Baslik and AltBaslik, so a
// renamed object must be renamed there too.
void addPageHeader(ReportDefinition& d) {
  d.pageHeader.name = QStringLiteral("PageHeader");
  d.pageHeader.height = 760;
  d.pageHeader.add(textObject(QStringLiteral("Baslik"), {}, {0, 0, pageWidth(), 340}, kTitleFont, TextAlign::Center));
  ReportObject sub = textObject(QStringLiteral("AltBaslik"), {}, {0, 380, pageWidth(), kLine}, kBoldFont, TextAlign::Center);
  sub.wordWrap = true;
  d.pageHeader.add(sub);
}

// With an empty caption the header gets no height and no objects here: the rows are still grouped
// by the field, but its value is not printed. Otherwise the caption takes the first 1000 units of
// the line and the value the rest.
ReportGroup group(const QString& field, const QString& caption, const QString& name) {
  ReportGroup g;
  g.field = field;
  g.header.name = name;
  if (!caption.isEmpty()) {
    g.header.height = kLine + 60;
    g.header.add(textObject(name + QStringLiteral("Text"), caption, {0, 40, 1000, kLine}, kBoldFont));
    g.header.add(fieldObject(field, {1000, 40, pageWidth() - 1000, kLine}, {}, kBoldFont));
  }
  return g;
}

// The groups must be in place before addColumns runs, since the column captions go into the header
// of the last group. An unknown name gives null.
std::shared_ptr<const ReportDefinition> build(const QString& name) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = name;
  d->heading = QStringLiteral("Baslik");
  addPageHeader(*d);
  QList<Column> columns;
  Marking marking = Marking::Silver;
  if (name == QLatin1String("Frekans")) {
    d->groups << group(QStringLiteral("Kitap"), QStringLiteral("Kitapçık"), QStringLiteral("GroupHeader1"))
              << group(QStringLiteral("SozelSayisal"), QStringLiteral("Ders"), QStringLiteral("GroupHeader2"));
    columns << Column{"S No", "SoruNo", kPlainWhole, 0} << Column{"Doğru", "Dogru", kPlainWhole, 0};
    columns += countColumns("%");
    columns << Column{"Doğru", "DogruTop", kPlainWhole, 0, true} << Column{"%", "DogruYuz", kPlainWhole, 0, true};
  } else if (name == QLatin1String("Frekans1")) {
    d->groups << group(QStringLiteral("Kitap"), QStringLiteral("Kitapçık"), QStringLiteral("GroupHeader1"))
              << group(QStringLiteral("Grup"), QStringLiteral("Grup"), QStringLiteral("GroupHeader2"))
              << group(QStringLiteral("SozelSayisal"), QStringLiteral("Bölüm"), QStringLiteral("GroupHeader3"));
    columns << Column{"S No", "SoruNo", kPlainWhole, 0} << Column{"Doğru", "Dogru", kPlainWhole, 0};
    columns += countColumns("Yüzde");
    marking = Marking::Inverse;
  } else if (name == QLatin1String("Frekans2") || name == QLatin1String("Frekans3")) {
    if (name == QLatin1String("Frekans2"))
      d->groups << group(QStringLiteral("Kitap"), {}, QStringLiteral("GroupHeader1"));
    else
      d->groups << group(QStringLiteral("Grup"), QStringLiteral("Grup :"), QStringLiteral("GroupHeader1"));
    d->groups << group(QStringLiteral("SozelSayisal"), QStringLiteral("Bölüm"), QStringLiteral("GroupHeader2"));
    columns << Column{"A Kt", "SoruNo", kPlainWhole, 0} << Column{"Doğru", "Dogru", kPlainWhole, 0};
    columns += countColumns("%");
    // Twenty-one columns in total, so these two reports have the narrowest cells; Frekans has 18
    // columns and Frekans1 has 16.
    columns << Column{"Doğru", "DogruTop", kPlainWhole, 0, true};
    columns << Column{"B Kt", "SoruNoB", kPlainWhole, 0} << Column{"C Kt", "SoruNoC", kPlainWhole, 0}
            << Column{"D Kt", "SoruNoD", kPlainWhole, 0} << Column{"E Kt", "SoruNoE", kPlainWhole, 0};
  } else {
    return nullptr;
  }
  d->formulas = correctFormulas();
  addColumns(*d, d->groups.last().header, columns, marking);
  if (name == QLatin1String("Frekans")) {
    // This replaces whatever addColumns put into onFormat. Nothing is lost, because addColumns
    // sets a handler for Inverse marking alone, which only Frekans1 uses; a page break for
    // Frekans1 would have to be merged with its colouring handler.
    d->detail.onFormat = [](SectionFormat& f) {
      // Tests the question number, not a line count, so the break follows question 40 wherever it
      // stands.
      if (f.eval().number(QStringLiteral("SoruNo")) == 40) f.setNewPageAfter();
    };
  } else if (name == QLatin1String("Frekans2") || name == QLatin1String("Frekans3")) {
    d->detail.onFormat = [](SectionFormat& f) {
      // Counts records, not question numbers: the break falls after records 25, 50, 75 and so on.
      if (f.eval().recordNumber() % 25 == 0) f.setNewPageAfter();
    };
  }
  addPageFooter(*d, pageWidth(), kSmallFont, kLine);
  return d;
}

// The hand-over of showFrequencyPreviewAs, read while the window loads.
const QString kPreviewTypeValue = QStringLiteral("FrequencyPreviewExamType");

// The exam type these windows work with: the override when one is present, else the type in the
// state. Sbs is turned into Fen in both cases, so an Sbs exam shows the Fen tables and heading.
ExamType checked(const AppState& s) {
  const auto over = s.values.constFind(kPreviewTypeValue);
  const ExamType t = over != s.values.constEnd() ? ExamType(over->toInt()) : s.examType;
  return t == ExamType::Sbs ? ExamType::Fen : t;
}

// The four question-analysis windows.
enum class Analysis { General, Group, MixedBooklets, MixedGroups };
// One window with its report and UTF-8 caption; `analysis` decides its table, sort index and
// heading.
struct AnalysisWindow {
  const char* window;
  const char* definition;
  const char* caption;
  Analysis analysis;
};
constexpr AnalysisWindow kAnalysisWindows[] = {
    {"preFrekans", "Frekans", "Soru Analizi (Genel)", Analysis::General},
    {"preFrekans1", "Frekans1", "Soru Analizi (Grup)", Analysis::Group},
    {"preFrekans2", "Frekans2", "Soru Analizi (Genel)", Analysis::MixedBooklets},
    {"preFrekans3", "Frekans3", "Soru Analizi (Genel)", Analysis::MixedGroups},
};

// The table an analysis shows for the checked exam type; empty when the type has none.
QString analysisTable(Analysis a, const AppState& s) {
  const ExamType t = checked(s);
  switch (a) {
    case Analysis::General:
      // Oss and Dbs share table names but not data: databaseFor sends Dbs to its own database and
      // the other types to the main one.
      switch (t) {
        case ExamType::Oss:
        case ExamType::Dbs: return QStringLiteral("Frekans");
        case ExamType::Ygs:
        case ExamType::Tani: return QStringLiteral("FrekansY");
        case ExamType::Fen: return QStringLiteral("frekansF");
        default: return {};
      }
    case Analysis::Group:
      switch (t) {
        case ExamType::Oss:
        case ExamType::Dbs: return QStringLiteral("frekans1");
        case ExamType::Ygs: return QStringLiteral("Frekans1Y");
        case ExamType::Fen: return QStringLiteral("frekans1F");
        default: return {};
      }
    case Analysis::MixedBooklets: return t == ExamType::Dbs ? QStringLiteral("Frekans2") : QString();
    case Analysis::MixedGroups: return t == ExamType::Dbs ? QStringLiteral("Frekans3") : QString();
  }
  return {};
}

// Title and the subtitle line for the checked type, as each window's table gives them.
void fillHeader(Report& r, const AppState& s, Analysis a) {
  const ExamType t = checked(s);
  // The subtitle is date, phrase, exam number and ending, and the spaces between them belong to
  // phrase and ending. An early return leaves both heading texts as the layout has them, which is
  // empty.
  QString phrase, ending;
  const bool general = a == Analysis::General;
  const bool group = a == Analysis::Group;
  switch (t) {
    case ExamType::Oss:
      if (!general && !group) return;
      phrase = QStringLiteral(" Tarihinde yapılan ");
      ending = general ? QStringLiteral(" numaralı ÖSS Deneme Sınavı Genel Soru Analizi")
                       : QStringLiteral(" numaralı ÖSS Deneme Sınavı Grup Soru Analizi");
      break;
    case ExamType::Dbs:
      // Dbs is the one type with a heading in all four windows, as it is the one with a table for
      // each of them.
      phrase = general ? QStringLiteral(" tarihinde yapılan ") : QStringLiteral(" Tarihinde yapılan ");
      ending = QStringLiteral(" numaralı Ders Başarı Sınavı");
      break;
    case ExamType::Ygs:
      if (general) {
        phrase = QStringLiteral(" tarihinde yapılan ");
        ending = QStringLiteral(" numaralı Sınav");
      } else if (group) {
        phrase = QStringLiteral(" Tarihinde yapılan ");
        ending = QStringLiteral(" numaralı YGS Deneme Sınavı Grup Soru Analizi");
      } else {
        return;
      }
      break;
    case ExamType::Tani:
      if (!general) return;
      phrase = QStringLiteral(" tarihinde yapılan ");
      ending = QStringLiteral(" numaralı Sınav");
      break;
    case ExamType::Fen:
      if (!general && !group) return;
      phrase = QStringLiteral(" Tarihinde yapılan ");
      ending = general ? QStringLiteral(" numaralı FEN Deneme Sınavı Genel Soru Analizi")
                       : QStringLiteral(" numaralı FEN Deneme Sınavı Grup Soru Analizi");
      break;
    default:
      return;
  }
  r.setText(QStringLiteral("Baslik"), s.examTitle.value(t));
  r.setText(QStringLiteral("AltBaslik"), s.examDate.value(t) + phrase + s.examNo(t).trimmed() + ending);
}

// Turns a table entry into a descriptor. The handlers capture the analysis and the report name by
// value, since they are called after this function has returned.
PreviewDescriptor frequencyWindow(const AnalysisWindow& w) {
  PreviewDescriptor d;
  d.window = QString::fromLatin1(w.window);
  d.definition = QString::fromLatin1(w.definition);
  d.caption = QString::fromUtf8(w.caption);
  d.toolbar = false;
  const Analysis a = w.analysis;
  d.offerExport = a != Analysis::Group;
  d.databaseFor = [](const AppState& s) {
    return checked(s) == ExamType::Dbs ? PreviewDatabase::Dbs : PreviewDatabase::Main;
  };
  // None of these windows tests its table: a missing one gives an empty report.
  d.readRows = [a](Database& db, const AppState& s, RowSet* rows) {
    const QString table = analysisTable(a, s);
    // No table name means that the type has no such analysis; the rows are left untouched and the
    // read still counts as successful.
    if (table.isEmpty()) return true;
    const bool mixed = a == Analysis::MixedBooklets || a == Analysis::MixedGroups;
    // The mixed analyses take their order from the booklet choice. The other two use the index
    // Kitap, named like the field of their outermost group.
    const QString index = mixed ? mixedBookletIndex(s.analysisBookletChoice) : QStringLiteral("Kitap");
    if (openReportTable(db, table, index, rows) != TableOpen::Ok) *rows = RowSet();
    return true;
  };
  const QString def = d.definition;
  d.makeDefinition = [def](const AppState&) { return frequencyReportDefinition(def); };
  d.fillTexts = [a](Report& r, const AppState& s) { fillHeader(r, s, a); };
  return d;
}

}  // namespace

// A layout is built on the first request, and later requests share the same object. The name is
// tested before the cache is searched, so an unknown one neither builds anything nor leaves a null
// entry behind.
std::shared_ptr<const ReportDefinition> frequencyReportDefinition(const QString& name) {
  static const QStringList names = {"Frekans", "Frekans1", "Frekans2", "Frekans3"};
  static QHash<QString, std::shared_ptr<const ReportDefinition>> built;
  if (!names.contains(name)) return nullptr;
  auto it = built.find(name);
  if (it == built.end()) it = built.insert(name, build(name));
  return it.value();
}

QString mixedBookletIndex(const QString& booklet) {
  if (booklet == QLatin1String("A")) return QStringLiteral("Kitap");
  // The number is the letter's distance from A plus one, so B gives Kitap2 and E gives Kitap5. A
  // has no number and is handled above.
  if (booklet.size() == 1 && booklet[0] >= u'B' && booklet[0] <= u'E')
    return QStringLiteral("Kitap%1").arg(booklet[0].unicode() - 'A' + 1);
  return {};
}

// An unknown window and a type without a table both give an empty text, so a caller cannot tell
// the two apart.
QString frequencyPreviewTable(const QString& window, const AppState& s) {
  for (const AnalysisWindow& w : kAnalysisWindows)
    if (window == QLatin1String(w.window)) return analysisTable(w.analysis, s);
  return {};
}

// The override lasts only as long as openPreviewWindow runs; a handler that asks for the type
// later gets the state's own again. The examType of the state is never changed.
void showFrequencyPreviewAs(AppState& state, const QString& window, ExamType type) {
  state.values.insert(kPreviewTypeValue, int(type));
  openPreviewWindow(state, window);
  state.values.remove(kPreviewTypeValue);
}

QList<PreviewDescriptor> analysisPreviewWindows() {
  QList<PreviewDescriptor> t;
  for (const AnalysisWindow& w : kAnalysisWindows) t << frequencyWindow(w);
  t += answerListingWindows();
  return t;
}

}  // namespace vemor
