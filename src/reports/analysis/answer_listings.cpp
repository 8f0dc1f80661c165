/*
 * Builds two report layouts that print students' answer strings under the key of their booklet,
 * and describes the preview windows that show them. A window's callbacks read the exam's result
 * rows sorted by group and booklet, fetch the shared layout by name and fill in the header texts.
 * The row order has to match the nesting of the layout's groups, and objects, formulas and texts
 * find each other by name, so a rename must be made on both sides. In the DBS layout the question
 * count travels through a header text: the window sets it and the detail section reads it back to
 * work out the blanks.
 */
#include "reports/analysis/answer_listings.h"

#include <algorithm>
#include <cmath>

#include "base/app_state.h"
#include "base/numbers.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "report_engine/report_engine.h"
#include "reports/cards/card_common.h"
#include "reports/preview_descriptor.h"
#include "reports/report_style.h"

namespace vemor {

namespace {

using namespace style;
using K = ReportFormula::Kind;
constexpr int kListingLine = 240;
// Rulers, keys and answers share this left edge and one font, which is what keeps question n in
// the same column on each of those lines.
constexpr int kMarksLeft = 3000;  // where character 1 of a ruler, key or answer line stands
constexpr int kMarksWidth = 7600;

QRect at(int left, int top, int width) { return {left, top, width, kListingLine}; }

ReportObject fixedFormula(const QString& formula, int top) {
  return formulaObject(formula, at(kMarksLeft, top, kMarksWidth), {}, courier(9));
}

// Takes two lines, tens above units, so whatever follows in the marks column starts at top + 2 *
// kListingLine. The prefix keeps the names in the key header ("KeyRuler1") apart from those in the
// detail ("Ruler1").
void addRuler(ReportSection& s, const QString& prefix, int top) {
  s.add(textObject(prefix + QStringLiteral("Ruler1"), cards::kTensRuler60, at(kMarksLeft, top, kMarksWidth), courier(9)));
  s.add(textObject(prefix + QStringLiteral("Ruler2"), cards::kUnitsRuler60, at(kMarksLeft, top + kListingLine, kMarksWidth),
                   courier(9)));
}

// The booklet whose keys a student's lines print: A to D as they are, any other the E keys.
QString keyBooklet(const ReportEval& e, const QString& field) {
  // The qualifier is needed: the function being defined hides the one of the same name that the
  // using directive brings in.
  return style::keyBooklet(e.text(field), u"ABCD", QStringLiteral("E"));
}

ReportGroup groupOn(const QString& field, const QString& name) {
  ReportGroup g;
  g.field = field;
  g.header.name = name;
  return g;
}

// Header texts the windows set: the title, the date, the exam number, the DBS count.
void addPageHeader(ReportDefinition& d, bool dbs) {
  // Names the title object added below, whose text is empty until the window's fillTexts sets it.
  d.heading = QStringLiteral("Baslik");
  ReportSection& ph = d.pageHeader;
  ph.name = QStringLiteral("PageHeader");
  // Comes to 1180: the two text rows stand at 400 and 680, the second ends at 920, and the closing
  // line is drawn at 1150.
  ph.height = 3 * kListingLine + 460;
  const int w = pageWidth();
  ph.add(textObject(QStringLiteral("Baslik"), {}, {0, 0, w, 320}, kTitleFont, TextAlign::Center));
  int y = 400;
  ph.add(textObject(QStringLiteral("TextNo"), QStringLiteral("SINAV NO"), at(0, y, 1200), kBoldFont));
  // A DBS exam number is a text that fillTexts sets; the other layout reads it from the row's s_no
  // field.
  if (dbs) ph.add(textObject(QStringLiteral("SinavNo"), {}, at(1200, y, 1200), kTextFont));
  else ph.add(fieldObject(QStringLiteral("s_no"), at(1200, y, 1200), {}, kTextFont));
  ph.add(textObject(QStringLiteral("Tarih"), {}, at(2600, y, 4000), kTextFont));
  ph.add(textObject(QStringLiteral("TextToplam"), QStringLiteral("TOPLAM "), at(7000, y, 1000), kBoldFont));
  // Formulas are placed here by name only. The calling builder has to define toplam, and either
  // netort or soz1ort, soz1sayi, say1ort and say1sayi, depending on dbs.
  ph.add(formulaObject(QStringLiteral("toplam"), at(8000, y, 1200), {}, kTextFont));
  y += kListingLine + 40;
  ph.add(textObject(QStringLiteral("TextSozelNet"), QStringLiteral("Sözel net ort."), at(0, y, 1800), kBoldFont));
  ph.add(formulaObject(dbs ? QStringLiteral("netort") : QStringLiteral("soz1ort"), at(1800, y, 1000), kPlainTwo, kTextFont));
  if (dbs) {
    // Printed as the question count and also read back by the detail section of buildFrekOgrD, so
    // its name and content matter beyond the header.
    ph.add(textObject(QStringLiteral("SoruSayisi"), {}, at(2900, y, 1200), kTextFont));
  } else {
    ph.add(formulaObject(QStringLiteral("soz1sayi"), at(2900, y, 800), {}, kTextFont));
    ph.add(textObject(QStringLiteral("TextSayisalNet"), QStringLiteral("Sayısal net ort."), at(4200, y, 1800), kBoldFont));
    ph.add(formulaObject(QStringLiteral("say1ort"), at(6000, y, 1000), kPlainTwo, kTextFont));
    ph.add(formulaObject(QStringLiteral("say1sayi"), at(7100, y, 800), {}, kTextFont));
  }
  ph.add(lineObject(QStringLiteral("LineHeader"), {0, ph.height - 30, w, 1}, 10));
}

void addGroupHeader(ReportGroup& g, const QString& groupField, const QString& countFormula) {
  g.header.height = kListingLine + 120;
  g.header.add(textObject(QStringLiteral("TextGrup"), QStringLiteral("GRUP"), at(0, 60, 800), kBoldFont));
  g.header.add(fieldObject(groupField, at(800, 60, 1000), {}, kBoldFont));
  g.header.add(textObject(QStringLiteral("TextGrupToplam"), QStringLiteral("GRUP TOPLAMI"), at(2400, 60, 1800), kBoldFont));
  g.header.add(formulaObject(countFormula, at(4200, 60, 1000), {}, kBoldFont));
}

// The number of questions of a key text: its length without surrounding blanks.
QVariant keyQuestions(const QString& key) { return double(key.trimmed().size()); }

// ÖSS key lines: captions and the two tests each joins, per part.
struct OssLine {
  // The two captions hold Turkish letters and must be read with fromUtf8; the other members are
  // plain ASCII field names. keyCaption stands in the booklet header, lineCaption beside the
  // student's answers.
  const char* keyCaption;
  const char* lineCaption;
  // Stems of the two key fields, completed with a booklet letter: "TUR1" and booklet B give
  // "TUR1B".
  const char* first;
  const char* second;
  // Fields with the counts of right and wrong answers; they are printed and also subtracted from
  // the key length to get the blanks.
  const char* correct;
  const char* wrong;
  const char* answers;
};
// The order matters: entry i becomes formulas anahtar and bos number i + 1, and buildFrekOgr takes
// the question counts of the page header from entries 0 and 1.
constexpr OssLine kOssLines[] = {
    {"Sözel Anahtar 1", "Sözel 1", "TUR1", "SOS1", "SOZ1D", "SOZ1Y", "C_Soz1"},
    {"Sayısal Anahtar 1", "Sayısal1", "MAT1", "FEN1", "SAY1D", "SAY1Y", "C_Say1"},
    {"Sözel Anahtar 2", "Sözel 2", "TUR2", "SOS2", "SOZ2D", "SOZ2Y", "C_Soz2"},
    {"Sayısal Anahtar 2", "Sayısal2", "MAT2", "FEN2", "SAY2D", "SAY2Y", "C_Say2"},
};

QString ossKey(const ReportEval& e, const OssLine& l) {
  const QString b = keyBooklet(e, QStringLiteral("KT"));
  return e.text(QStringLiteral("Gecicicevap.") + QString::fromLatin1(l.first) + b) +
         e.text(QStringLiteral("Gecicicevap.") + QString::fromLatin1(l.second) + b);
}

std::shared_ptr<const ReportDefinition> buildFrekOgr() {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("FrekOgr");
  // The table name is the prefix that ossKey puts before its key fields, and the name the window
  // binds its GeciciCevap table to.
  d->links << TableLink{QStringLiteral("Gecicicevap"), {}, {}};
  addPageHeader(*d, false);
  // These names are the ones addPageHeader and addGroupHeader place. The final 0 of gruptoplam
  // points at the first entry of groups, the Grno group.
  d->formulas << summaryFormula(QStringLiteral("toplam"), K::Count, QStringLiteral("DERNO"))
              << summaryFormula(QStringLiteral("soz1ort"), K::Average, QStringLiteral("SOZ1N"))
              << summaryFormula(QStringLiteral("say1ort"), K::Average, QStringLiteral("SAY1N"))
              << summaryFormula(QStringLiteral("gruptoplam"), K::Count, QStringLiteral("DERNO"), 0);
  for (int i = 0; i < 4; ++i) {
    // The lambdas below keep a reference to this entry after the loop has ended; that holds
    // because kOssLines has static storage.
    const OssLine& l = kOssLines[i];
    // Blanks are not stored but derived: a joined key of 60 characters with 40 right and 12 wrong
    // answers leaves 8.
    d->formulas << valueFormula(QStringLiteral("anahtar%1").arg(i + 1),
                                [&l](const ReportEval& e) -> QVariant { return ossKey(e, l); })
                << valueFormula(QStringLiteral("bos%1").arg(i + 1), [&l](const ReportEval& e) -> QVariant {
                     return ossKey(e, l).trimmed().size() - e.number(QString::fromLatin1(l.correct)) -
                            e.number(QString::fromLatin1(l.wrong));
                   });
  }
  d->formulas << valueFormula(QStringLiteral("soz1sayi"),
                              [](const ReportEval& e) { return keyQuestions(ossKey(e, kOssLines[0])); })
              << valueFormula(QStringLiteral("say1sayi"),
                              [](const ReportEval& e) { return keyQuestions(ossKey(e, kOssLines[1])); });

  ReportGroup g1 = groupOn(QStringLiteral("Grno"), QStringLiteral("GroupHeader1"));
  addGroupHeader(g1, QStringLiteral("Grno"), QStringLiteral("gruptoplam"));
  ReportGroup g2 = groupOn(QStringLiteral("KT"), QStringLiteral("GroupHeader2"));
  ReportSection& h = g2.header;
  h.add(textObject(QStringLiteral("TextKitap"), QStringLiteral("Kitapçık"), at(0, 40, 1000), kBoldFont));
  h.add(fieldObject(QStringLiteral("KT"), at(1000, 40, 400), {}, kBoldFont));
  addRuler(h, QStringLiteral("Key"), 40);
  // Starts at 520, below the two ruler lines. The four keys stand at 520, 760, 1000 and 1240, the
  // loop leaves y at 1480, and the header becomes 1560 high.
  int y = 40 + 2 * kListingLine;
  for (int i = 0; i < 4; ++i, y += kListingLine) {
    h.add(textObject(QStringLiteral("TextAnahtar%1").arg(i + 1), QString::fromUtf8(kOssLines[i].keyCaption),
                     at(0, y, kMarksLeft - 100), kBoldFont));
    h.add(fixedFormula(QStringLiteral("anahtar%1").arg(i + 1), y));
  }
  h.height = y + 80;
  // Outer group first, then the booklet inside it, the same order in which groupedStudentRows
  // sorts the rows.
  d->groups << g1 << g2;

  ReportSection& s = d->detail;
  s.name = QStringLiteral("Detail");
  s.add(fieldObject(QStringLiteral("Adi"), at(60, 40, kMarksLeft - 200), {}, kBoldFont));
  addRuler(s, {}, 40);
  // The column captions share the row of the units ruler, to the left of the marks.
  y = 40 + kListingLine;
  // The left edges are repeated for the numbers below, so change both together. The last column
  // ends at 2900, just short of kMarksLeft.
  for (const auto& [caption, left] : {std::pair{"D", 1500}, {"Y", 2000}, {"Boş", 2450}})
    s.add(textObject(QStringLiteral("Text%1").arg(QString::fromUtf8(caption)), QString::fromUtf8(caption),
                     at(left, y, 450), kBoldFont, TextAlign::Right));
  y += kListingLine;
  for (int i = 0; i < 4; ++i, y += kListingLine) {
    const OssLine& l = kOssLines[i];
    s.add(textObject(QStringLiteral("TextCevap%1").arg(i + 1), QString::fromUtf8(l.lineCaption), at(60, y, 1400), kTextFont));
    s.add(fieldObject(QString::fromLatin1(l.correct), at(1500, y, 450), {}, kTextFont, TextAlign::Right));
    s.add(fieldObject(QString::fromLatin1(l.wrong), at(2000, y, 450), {}, kTextFont, TextAlign::Right));
    s.add(formulaObject(QStringLiteral("bos%1").arg(i + 1), at(2450, y, 450), {}, kTextFont, TextAlign::Right));
    // Printed straight from the field with the ruler's position and font, so character n falls
    // under ruler column n.
    s.add(fieldObject(QString::fromLatin1(l.answers), at(kMarksLeft, y, kMarksWidth), {}, courier(9)));
  }
  s.height = y + 80;
  // Comes last because the frame needs the final section height, yet goes to the front of the
  // list, ahead of the texts it surrounds.
  s.objects.prepend(boxObject(QStringLiteral("Frame"), {0, 20, pageWidth(), s.height - 40}, 10));
  return d;
}

// The DBS layout has one test per student, so the key and the answers are cut into two lines of 60
// characters rather than spread over four parts.
std::shared_ptr<const ReportDefinition> buildFrekOgrD() {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("FrekOgrD");
  d->links << TableLink{QStringLiteral("Gecicicevap"), {}, {}};
  addPageHeader(*d, true);
  // Reads the key for the student's booklet, such as Gecicicevap.Sozel_C for e_kt "C". The
  // formulas below capture this lambda by value because they are evaluated after this function has
  // returned.
  auto key = [](const ReportEval& e) {
    return e.text(QStringLiteral("Gecicicevap.Sozel_") + keyBooklet(e, QStringLiteral("e_kt")));
  };
  // The slices start at characters 1 and 61 for both key and answers, so the lines match in pairs:
  // question 75 stands in column 15 of anahtar2 and of cevap2.
  d->formulas << summaryFormula(QStringLiteral("toplam"), K::Count, QStringLiteral("e_derno"))
              << summaryFormula(QStringLiteral("netort"), K::Average, QStringLiteral("e_sn"))
              << summaryFormula(QStringLiteral("gruptoplam"), K::Count, QStringLiteral("e_derno"), 0)
              << valueFormula(QStringLiteral("anahtar1"), [key](const ReportEval& e) -> QVariant { return cards::chars(key(e), 1, 60); })
              << valueFormula(QStringLiteral("anahtar2"), [key](const ReportEval& e) -> QVariant { return cards::chars(key(e), 61, 60); })
              << cards::charsFormula(QStringLiteral("cevap1"), QStringLiteral("e_cevsos"), 1, 60)
              << cards::charsFormula(QStringLiteral("cevap2"), QStringLiteral("e_cevsos"), 61, 60);

  ReportGroup g1 = groupOn(QStringLiteral("e_grno"), QStringLiteral("GroupHeader1"));
  addGroupHeader(g1, QStringLiteral("e_grno"), QStringLiteral("gruptoplam"));
  ReportGroup g2 = groupOn(QStringLiteral("e_kt"), QStringLiteral("GroupHeader2"));
  ReportSection& h = g2.header;
  h.add(textObject(QStringLiteral("TextKitap"), QStringLiteral("Kitapçık"), at(0, 40, 1000), kBoldFont));
  h.add(fieldObject(QStringLiteral("e_kt"), at(1000, 40, 400), {}, kBoldFont));
  // One ruler serves both key lines; on the second, add 60 to the column it shows.
  addRuler(h, QStringLiteral("Key"), 40);
  int y = 40 + 2 * kListingLine;
  h.add(textObject(QStringLiteral("TextAnahtar1"), QStringLiteral("Anahtar"), at(0, y, 1400), kBoldFont));
  h.add(fixedFormula(QStringLiteral("anahtar1"), y));
  y += kListingLine;
  h.add(textObject(QStringLiteral("TextAnahtar2"), QStringLiteral("Anahtar"), at(0, y, 1400), kBoldFont));
  h.add(fixedFormula(QStringLiteral("anahtar2"), y));
  h.height = y + kListingLine + 80;
  d->groups << g1 << g2;

  ReportSection& s = d->detail;
  s.name = QStringLiteral("Detail");
  s.add(fieldObject(QStringLiteral("e_adi"), at(60, 40, kMarksLeft - 200), {}, kBoldFont));
  addRuler(s, {}, 40);
  y = 40 + kListingLine;
  for (const auto& [caption, left] : {std::pair{"D", 1500}, {"Y", 2000}, {"Boş", 2450}})
    s.add(textObject(QStringLiteral("Text%1").arg(QString::fromUtf8(caption)), QString::fromUtf8(caption),
                     at(left, y, 450), kBoldFont, TextAlign::Right));
  y += kListingLine;
  s.add(textObject(QStringLiteral("TextCevap"), QStringLiteral("Cevap"), at(60, y, 1400), kTextFont));
  s.add(fieldObject(QStringLiteral("e_sd"), at(1500, y, 450), {}, kTextFont, TextAlign::Right));
  s.add(fieldObject(QStringLiteral("e_sy"), at(2000, y, 450), {}, kTextFont, TextAlign::Right));
  // Left empty here; the onFormat handler below writes the student's blank count into it by this
  // name.
  s.add(textObject(QStringLiteral("Bos"), {}, at(2450, y, 450), kTextFont, TextAlign::Right));
  s.add(fixedFormula(QStringLiteral("cevap1"), y));
  s.add(fixedFormula(QStringLiteral("cevap2"), y + kListingLine));
  s.height = y + 2 * kListingLine + 80;
  s.objects.prepend(boxObject(QStringLiteral("Frame"), {0, 20, pageWidth(), s.height - 40}, 10));
  // The blank count reads the question count back from the page header, as printed.
  s.onFormat = [](SectionFormat& f) {
    // The count comes from the report's text, while e_sd and e_sy come from the current row.
    // fillTexts must therefore have set SoruSayisi before the detail sections are formatted.
    const ReportEval& e = f.eval();
    f.setText(QStringLiteral("Bos"),
              QString::number(dbsListingBlanks(e.reportText(QStringLiteral("SoruSayisi")),
                                               e.number(QStringLiteral("e_sd")), e.number(QStringLiteral("e_sy")))));
  };
  return d;
}

// Describes one window for either exam type. The type decides the database, the spelling of the
// group and booklet columns and which header texts are filled; the rest is common to both.
PreviewDescriptor listingWindow(const char* window, const char* definition, ExamType type) {
  PreviewDescriptor d;
  d.window = QString::fromLatin1(window);
  d.definition = QString::fromLatin1(definition);
  d.examType = type;
  d.database = type == ExamType::Dbs ? PreviewDatabase::Dbs : PreviewDatabase::Main;
  // Both exam types use this prefix, here and in readRows; what separates their tables is the
  // database chosen above.
  d.resultsPrefix = QStringLiteral("oss");
  d.caption = QStringLiteral("Soru Analizi");
  d.toolbar = false;
  d.selection = true;
  // The binding name has to stay equal to the TableLink in both layouts and to the prefix in their
  // key formulas.
  d.tables = {{QStringLiteral("GeciciCevap"), false, {}, PreviewTable::Binding::Linked, QStringLiteral("Gecicicevap"), {}}};
  const bool dbs = type == ExamType::Dbs;
  // The callbacks run after this function has returned, so they capture type and dbs by value and
  // take the exam number and sort index from the state at that time.
  d.readRows = [type, dbs](Database& db, const AppState& s, RowSet* rows) {
    const auto table = perExamTable(QStringLiteral("oss"), s.examNo(type));
    // When perExamTable yields no table the callback returns false and leaves rows untouched.
    return table && groupedStudentRows(db, *table, s.reportSortIndex, dbs ? QStringLiteral("E_Grno") : QStringLiteral("Grno"),
                                       dbs ? QStringLiteral("E_KT") : QStringLiteral("KT"), rows);
  };
  // A copy of the name, so that the callback does not depend on the local descriptor, which is
  // gone by the time it runs.
  const QString def = d.definition;
  d.makeDefinition = [def](const AppState&) { return answerListingDefinition(def); };
  d.fillTexts = [type, dbs](Report& r, const AppState& s) {
    r.setText(QStringLiteral("Baslik"), s.examTitle.value(type));
    r.setText(QStringLiteral("Tarih"), QStringLiteral("SINAV TARİHİ ") + s.examDate.value(type));
    // The remaining texts exist only in the DBS header; the other layout fills those places with a
    // field and formulas.
    if (!dbs) return;
    r.setText(QStringLiteral("SinavNo"), s.examNo(type).trimmed());
    // The exam's own question count.
    QString count;
    // The count stays empty when there is no DBS database, the table does not open, the exam has
    // no row in it or SosSS is empty; the header then shows nothing there.
    if (s.dbsDb) {
      Table constants(*s.dbsDb, QStringLiteral("sabit"));
      if (constants.isOpen())
        if (auto row = constants.seek(QStringLiteral("S_NO"), {s.examNo(type)}))
          if (!row->isEmpty(QStringLiteral("SosSS"))) count = plainNumber(row->number(QStringLiteral("SosSS")));
    }
    r.setText(QStringLiteral("SoruSayisi"), count);
  };
  return d;
}

}  // namespace

// Subtracts right and wrong answers from the printed question count and never goes below zero:
// "75" with 50 right and 15 wrong gives 10, while 60 right and 20 wrong would be -5 and gives 0. A
// fraction left in the difference is cut off.
int dbsListingBlanks(const QString& questionCountText, double correct, double wrong) {
  const double blanks = std::floor(numericValue(questionCountText)) - correct - wrong;
  return blanks > 0 ? int(blanks) : 0;
}

std::shared_ptr<const ReportDefinition> answerListingDefinition(const QString& name) {
  // Both layouts are built on the first call, whichever name is asked for, and then shared as
  // read-only objects. A name that matches neither, case included, gives nullptr.
  static const auto ogr = buildFrekOgr();
  static const auto ogrD = buildFrekOgrD();
  if (name == QLatin1String("FrekOgr")) return ogr;
  if (name == QLatin1String("FrekOgrD")) return ogrD;
  return nullptr;
}

// Reads the whole table, in index order if it can, then sorts by group and by booklet within the
// group. The return value is false when the table cannot be opened, and rows then keeps its old
// content.
bool groupedStudentRows(Database& db, const QString& table, const QString& sortIndex, const QString& groupField,
                        const QString& bookletField, RowSet* rows) {
  RowSet read;
  // An empty index name counts as a missing index, so both cases go on to the one unindexed read
  // below. Any other failure is not retried.
  TableOpen open = sortIndex.isEmpty() ? TableOpen::NoIndex : openReportTable(db, table, sortIndex, &read);
  if (open == TableOpen::NoIndex) open = openReportTable(db, table, {}, &read);
  if (open != TableOpen::Ok) return false;
  const int g = read.column(groupField), b = read.column(bookletField);
  QList<int> order;
  for (int i = 0; i < read.count(); ++i) order << i;
  // The sort must be stable: students with equal group and booklet keep the order the index gave
  // them. Rows 2/A, 1/B, 1/A come out as 1/A, 1/B, 2/A.
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    // Groups are compared as text, so "10" comes before "2".
    const QString gx = read.row(x).value(g).toString(), gy = read.row(y).value(g).toString();
    if (gx != gy) return gx < gy;
    return read.row(x).value(b).toString() < read.row(y).value(b).toString();
  });
  // The sorted rows go into a new set with the same column names, and the caller's set is replaced
  // only once that is complete.
  RowSet out(read.columns()->names());
  for (int i : order) out.add(read.row(i).values());
  *rows = std::move(out);
  return true;
}

QList<PreviewDescriptor> answerListingWindows() {
  // The second name in each pair must be one that answerListingDefinition knows, and its layout
  // must suit the exam type, since the column names differ between the two.
  return {listingWindow("PreFrekOgr", "FrekOgr", ExamType::Oss), listingWindow("PreFrekOgrD", "FrekOgrD", ExamType::Dbs)};
}

}  // namespace vemor
