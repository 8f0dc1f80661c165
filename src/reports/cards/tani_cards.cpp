/*
 * Builds the layouts of four result documents, in which one detail section holds one student's
 * identity, six lesson rows, totals and the answers under the key. A shared base registers the key
 * and answer lines as named formulas, and layout helpers then place objects that refer to them by
 * name. Titles, dates, lesson names and question counts stay empty in the layouts. They are filled
 * in on the Report through the same object names, so a name has to change in both places or in
 * neither. The six rows follow the order of taniLessons() throughout.
 */
#include "reports/cards/tani_cards.h"

#include "base/app_state.h"
#include "exams/tani_lessons.h"
#include "reports/cards/card_common.h"
#include "reports/report_style.h"

namespace vemor {

using namespace cards;
using namespace style;

namespace {


// The rulers number character positions 1 to 20: the 1 here is the tenth character, the 2 the
// twentieth. They line up with the answers only in the same fixed-width font, and positions past
// 20 have no digits above them.
const QString kTensRuler20 = QStringLiteral("         1         2");
const QString kUnitsRuler20 = QStringLiteral("12345678901234567890");

// Rows count from 0 in the code and from 1 in the names, so row 0 is Ders_1. The layouts and
// fillTaniDocumentTexts both take the names from these helpers, which keeps them in step.
QString rowName(int r) { return QStringLiteral("Ders_%1").arg(r + 1); }
QString answerBlockName(int r) { return QStringLiteral("DersCevap_%1").arg(r + 1); }
QString countName(int r) { return QStringLiteral("Soru_%1").arg(r + 1); }
QString keyLine(int r) { return QStringLiteral("Anahtar_%1").arg(r + 1); }
QString answerLine(int r) { return QStringLiteral("Cevap_%1").arg(r + 1); }

// Key and answer lines cut at the line's width in characters.
void addLineFormulas(ReportDefinition& d, int width) {
  // The formula objects placed later find these lines by name. The width goes with the printed
  // width of the line: at Courier 10 a character takes 120 units, so 40 characters need 4800 and
  // 30 need 3600.
  for (int r = 0; r < 6; ++r) {
    d.formulas << charsFormula(keyLine(r), taniLessons()[r].key, 1, width)
               << charsFormula(answerLine(r), taniLessons()[r].answers, 1, width);
  }
}

// The common start of the four documents. The heading refers to the text object "Baslik", so a
// layout built on this base has to add one; documentHead and topicDocument both do.
std::shared_ptr<ReportDefinition> documentBase(const QString& name, int height, int lineWidth) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = name;
  d->heading = QStringLiteral("Baslik");
  d->detail.name = QStringLiteral("Detail");
  d->detail.height = height;
  addLineFormulas(*d, lineWidth);
  return d;
}

void add(ReportSection& s, ReportObject o) { s.add(std::move(o)); }
ReportObject txt(const QString& n, const QString& t, int l, int top, int w, int h = 240, ReportFont f = arial(9)) {
  return textObject(n, t, {l, top, w, h}, f);
}
// The height is fixed at 240, so objects that need another height call fieldObject directly.
ReportObject fld(const QString& f, int l, int top, int w, NumberFormat fmt = {}, ReportFont font = arial(9),
                 TextAlign a = TextAlign::Left) {
  return fieldObject(f, {l, top, w, 240}, fmt, font, a);
}

// The answer block of lessons `first` to `first + 2` under their ruler, from `top`.
int answerBlock(ReportSection& s, int first, int nameLeft, int lineLeft, int lineWidth, int top, int rulerNo) {
  // Rulers, key and answer share this font and the same left edge; otherwise a digit would no
  // longer stand over its question.
  const ReportFont c10 = courier(10);
  add(s, txt(QStringLiteral("Cetvel%1_onlar").arg(rulerNo), kTensRuler20, lineLeft, top, lineWidth, 240, c10));
  add(s, txt(QStringLiteral("Cetvel%1_birler").arg(rulerNo), kUnitsRuler20, lineLeft, top + 220, lineWidth, 240, c10));
  // Leaves room for both ruler lines, which end at 460 below the start.
  top += 500;
  for (int r = first; r < first + 3; ++r) {
    // The lesson name spans both lines (230 + 240 = 470, against its 460) and stops 60 short of
    // them. With names at 120 and lines at 1400 it is 1220 wide.
    add(s, txt(answerBlockName(r), {}, nameLeft, top, lineLeft - nameLeft - 60, 460, arial(9, true)));
    add(s, formulaObject(keyLine(r), {lineLeft, top, lineWidth, 240}, {}, c10));
    add(s, formulaObject(answerLine(r), {lineLeft, top + 230, lineWidth, 240}, {}, c10));
    top += 540;
  }
  // The place below the block, 2120 under its start: 500 for the ruler and three lessons of 540. A
  // caller can stack the next block from here.
  return top;
}

// Title, identity, the results table and the totals of KarneT and KarneTA5C.
void documentHead(ReportSection& s, int width, int rowStep) {
  // The right-hand parts are measured back from the width, the left-hand ones are fixed. The six
  // rows must end above whatever the caller places next: with a step of 300 the last one starts at
  // 2800 and ends at 3040, with 270 at 2650 and 2890.
  const ReportFont b9 = arial(9, true);
  add(s, txt(QStringLiteral("Baslik"), {}, 120, 60, width - 240, 320, arial(12, true)));
  add(s, txt(QStringLiteral("Text1"), QStringLiteral("Öğrenci No"), 120, 460, 1200, 240, b9));
  add(s, fld(QStringLiteral("E_DERNO"), 1350, 460, 1500));
  add(s, txt(QStringLiteral("Text2"), QStringLiteral("TC Kimlik No"), 3000, 460, 1300, 240, b9));
  add(s, fld(QStringLiteral("E_TC"), 4350, 460, 1500));
  add(s, txt(QStringLiteral("Text3"), QStringLiteral("Sınav Tarihi"), width - 2800, 460, 1300, 240, b9));
  add(s, txt(QStringLiteral("Tarih"), {}, width - 1450, 460, 1300));
  add(s, txt(QStringLiteral("Text4"), QStringLiteral("Adı Soyadı"), 120, 720, 1200, 240, b9));
  add(s, fld(QStringLiteral("E_Adi"), 1350, 720, 4000));
  const int cols[] = {1900, 2550, 3150, 3750, 4950};
  int i = 0;
  for (const char* h : {"SORU", "D", "Y", "P", "S"}) {
    add(s, textObject(QStringLiteral("Baslik_%1").arg(i), QString::fromLatin1(h), {cols[i], 1040, 580, 240}, b9,
                      TextAlign::Right));
    ++i;
  }
  for (int r = 0; r < 6; ++r) {
    const int top = 1300 + r * rowStep;
    const TaniLesson& row = taniLessons()[r];
    add(s, txt(rowName(r), {}, 120, top, 1750));
    add(s, textObject(countName(r), {}, {cols[0], top, 580, 240}, arial(9), TextAlign::Right));
    add(s, fld(row.correct, cols[1], top, 580, kGroupedWhole, arial(9), TextAlign::Right));
    add(s, fld(row.wrong, cols[2], top, 580, kGroupedWhole, arial(9), TextAlign::Right));
    add(s, fieldObject(row.score, {cols[3], top, 1150, 240}, kGroupedFour, arial(9), TextAlign::Right));
    add(s, fld(row.rank, cols[4], top, 580, kGroupedWhole, arial(9), TextAlign::Right));
  }
  // Label and field of each total; formats[] below runs parallel to it by index. The field names
  // don't follow the labels: E_FENPUANT is what prints beside "Toplam Soru".
  const char* totals[][2] = {{"Toplam Soru", "E_FENPUANT"}, {"Toplam Net", "E_MATPUANT"},
                             {"Toplam Puan (OSP)", "E_TOPPUAN"}, {"Genel Sıra", "der_top"}};
  const NumberFormat formats[] = {kGroupedWhole, kGroupedTwo, kGroupedFour, kGroupedWhole};
  for (int t = 0; t < 4; ++t) {
    const int top = 1300 + t * rowStep;
    // The labels hold letters outside Latin-1, such as the dotless ı, so they are read as UTF-8;
    // the field names are plain ASCII.
    add(s, txt(QStringLiteral("Toplam_%1").arg(t), QString::fromUtf8(totals[t][0]), width - 3600, top, 1900, 240, b9));
    add(s, fld(QString::fromLatin1(totals[t][1]), width - 1650, top, 1400, formats[t], arial(9), TextAlign::Right));
  }
}

// The topics of the student, grouped by lesson; on plain paper with its heading band.
std::shared_ptr<ReportDefinition> taniTopics(bool headings) {
  auto s = std::make_shared<ReportDefinition>();
  s->name = headings ? QStringLiteral("MaddeDuz") : QStringLiteral("MaddeMatbu");
  // Joins each topic row to its entry in Konular, which supplies the lesson to group by and the
  // topic's name.
  s->links << TableLink{QStringLiteral("Konular"), QStringLiteral("E_GrNo"), QStringLiteral("Sec_Kod")};
  // A topic whose questions were reset to 0 by a re-evaluation prints 0.
  s->formulas << valueFormula(QStringLiteral("Yuzdesi"), [](const ReportEval& e) -> QVariant {
    return topicPercent(e.number(QStringLiteral("Sor")), e.number(QStringLiteral("Dog")));
  });
  const ReportFont f8 = arial(8), b8 = arial(8, true);
  // A local value that is copied into the groups below, so its header and footer have to be
  // complete before that.
  ReportGroup g;
  g.field = QStringLiteral("Konular.E_Ders");
  g.header.name = QStringLiteral("GroupHeader1");
  g.header.height = 230;
  g.header.add(fieldObject(QStringLiteral("Konular.E_Ders"), {120, 0, 2300, 230}, {}, b8));
  // The pre-printed form gets no column headings here. The bands start at 2460, 6090 and 9720, and
  // the first stands over the detail's columns at 2460, 2760, 3060 and 3360.
  if (headings)
    for (int band = 0; band < 3; ++band) {
      int i = 0;
      for (const char* h : {"SS", "D", "Y", "%"}) {
        g.header.add(textObject(QStringLiteral("Baslik%1_%2").arg(band).arg(i), QString::fromLatin1(h),
                                {2460 + band * 3630 + 300 * i, 0, 242, 230}, b8));
        ++i;
      }
    }
  g.footer.name = QStringLiteral("GroupFooter1");
  g.footer.height = 70;
  s->groups << g;
  s->detail.name = QStringLiteral("Detail");
  s->detail.height = 247;
  // The heading positions above repeat these left edges, so a column moves in both places.
  s->detail.add(fieldObject(QStringLiteral("Konular.E_GrAd"), {60, 0, 2350, 247}, {}, f8));
  s->detail.add(fieldObject(QStringLiteral("Sor"), {2460, 0, 242, 247}, kGroupedWhole, f8));
  s->detail.add(fieldObject(QStringLiteral("Dog"), {2760, 0, 242, 247}, kGroupedWhole, f8));
  s->detail.add(fieldObject(QStringLiteral("Yan"), {3060, 0, 242, 247}, kGroupedWhole, f8));
  s->detail.add(formulaObject(QStringLiteral("Yuzdesi"), {3360, 0, 250, 247}, kGroupedWhole, f8));
  return s;
}

// The documents with topics: the places of the pre-printed form, with the labels and frames
// of plain paper when `plain`.
std::shared_ptr<ReportDefinition> topicDocument(const QString& name, bool plain) {
  auto d = documentBase(name, 15000, 30);
  // Closes the page after each student, however much room the topics took.
  d->detail.newPageAfter = true;
  ReportSection& s = d->detail;
  const ReportFont b9 = arial(9, true), c10 = courier(10);
  add(s, txt(QStringLiteral("Baslik"), {}, 120, 120, 9600, 320, arial(12, true)));
  add(s, fld(QStringLiteral("E_Adi"), 1080, 480, 3300));
  // On plain paper the number stands with its label in the left half of the framed block,
  // under the identity number; the pre-printed form has its own place for it.
  if (plain) add(s, fld(QStringLiteral("E_DERNO"), 1680, 960, 1340));
  else add(s, fld(QStringLiteral("E_DERNO"), 6480, 480, 1340));
  add(s, txt(QStringLiteral("Tarih"), {}, 8160, 480, 1200));
  add(s, txt(QStringLiteral("Text2"), QStringLiteral("TC Kimlik No"), 120, 720, 1340, 240, b9));
  add(s, fld(QStringLiteral("E_TC"), 1680, 720, 1800));
  const char* totals[][2] = {{"Toplam Soru", "E_FENPUANT"}, {"Toplam Net", "E_MATPUANT"},
                             {"Toplam Puan (OSP)", "E_TOPPUAN"}, {"Genel Sıra", "der_top"}};
  const NumberFormat formats[] = {kGroupedWhole, kGroupedTwo, kGroupedFour, kGroupedWhole};
  // The last total starts at 2560 and ends at 2800, just inside the plain frame, whose lower edge
  // is at 2820.
  for (int t = 0; t < 4; ++t) {
    const int top = 1180 + 460 * t;
    add(s, txt(QStringLiteral("Toplam_%1").arg(t), QString::fromUtf8(totals[t][0]), 6240, top, 2040, 240, b9));
    add(s, fld(QString::fromLatin1(totals[t][1]), 8400, top, 975, formats[t]));
  }
  // Twenty characters at 120 units fill the 2400. The left edge of 6860 is that of the key and
  // answer lines in the rows below.
  add(s, txt(QStringLiteral("Cetvel_onlar"), kTensRuler20, 6860, 2820, 2400, 240, c10));
  add(s, txt(QStringLiteral("Cetvel_birler"), kUnitsRuler20, 6860, 3060, 2400, 240, c10));
  for (int r = 0; r < 6; ++r) {
    const int top = 3300 + 690 * r;
    const TaniLesson& row = taniLessons()[r];
    add(s, textObject(rowName(r), {}, {120, top, 1320, 460}, b9));
    add(s, txt(countName(r), {}, 1500, top, 480));
    add(s, fld(row.correct, 2280, top, 299, kGroupedWhole));
    add(s, fld(row.wrong, 3060, top, 299, kGroupedWhole));
    add(s, fld(row.net, 3840, top, 500, kGroupedTwo));
    add(s, fld(row.percent, 4620, top, 500, kGroupedTwo));
    add(s, fld(row.score, 5320, top, 719, kGroupedFour));
    add(s, txt(QStringLiteral("Dog_%1").arg(r + 1), QStringLiteral("Doğ"), 6360, top, 480));
    add(s, formulaObject(keyLine(r), {6860, top, 3600, 240}, {}, c10));
    add(s, txt(QStringLiteral("Ogr_%1").arg(r + 1), QStringLiteral("Öğr."), 6360, top + 230, 480));
    add(s, formulaObject(answerLine(r), {6860, top + 230, 3600, 240}, {}, c10));
    // The frame is as high as the row step, so neighbours share an edge: the first runs from 3270
    // to 3960, where the second begins.
    if (plain) add(s, boxObject(QStringLiteral("Satir_%1").arg(r + 1), {60, top - 30, 10500, 690}));
  }
  // Left out on pre-printed paper. Labels added before this point, such as those of the totals and
  // "Doğ"/"Öğr.", appear on both kinds.
  if (plain) {
    add(s, txt(QStringLiteral("Text1"), QStringLiteral("Ad Soyad"), 120, 480, 900, 240, b9));
    add(s, txt(QStringLiteral("Text5"), QStringLiteral("No"), 120, 960, 900, 240, b9));
    add(s, txt(QStringLiteral("Text3"), QStringLiteral("Sınav Tarihi"), 6240, 480, 1800, 240, b9));
    add(s, txt(QStringLiteral("Text4"), QStringLiteral("Kitapçık"), 120, 1200, 900, 240, b9));
    add(s, fld(QStringLiteral("E_KT"), 1680, 1200, 400));
    int i = 0;
    const int heads[] = {1500, 2280, 3060, 3840, 4620, 5320};
    // These need UTF-8 as well: ğ and ş are not in Latin-1.
    for (const char* h : {"SS", "Doğ", "Yan", "Net", "Baş", "Puan"}) {
      add(s, txt(QStringLiteral("Baslik_%1").arg(i), QString::fromUtf8(h), heads[i], 3060, 700, 240, b9));
      ++i;
    }
    add(s, boxObject(QStringLiteral("Box1"), {60, 420, 10500, 2400}));
    add(s, lineObject(QStringLiteral("Line1"), {5950, 420, 0, 2400}));
  }
  // Tied to the student through E_Derno and E_DERNO. It starts at 8160, clear of the last lesson
  // row, whose frame ends at 7410.
  s.add(subreportObject(QStringLiteral("Madde"), {0, 8160, 11160, 300},
                        {taniTopics(plain), QStringLiteral("E_Derno"), QStringLiteral("E_DERNO")}));
  return d;
}

}  // namespace

// The two answer blocks are stacked: the first starts at 3400 and returns 5520, so the second
// starts at 5620. Two sections of 9391 make 18782 twips, more than the 16838 of an A4 page.
std::shared_ptr<const ReportDefinition> KarneT() {
  auto d = documentBase(QStringLiteral("KarneT"), 9391, 40);
  documentHead(d->detail, 10700, 300);
  const int next = answerBlock(d->detail, 0, 120, 2200, 4800, 3400, 1);
  answerBlock(d->detail, 3, 120, 2200, 4800, next + 100, 2);
  return d;
}

// Two sections of 7455 make 14910 twips, which leaves both on one A4 page. The height must stay
// low enough for that.
std::shared_ptr<const ReportDefinition> KarneTA5C() {
  auto d = documentBase(QStringLiteral("KarneTA5C"), 7455, 30);
  ReportSection& s = d->detail;
  documentHead(s, 10600, 270);
  add(s, boxObject(QStringLiteral("Box1"), {0, 0, 10600, 7250}));
  add(s, lineObject(QStringLiteral("Line1"), {0, 980, 10600, 0}));
  add(s, lineObject(QStringLiteral("Line2"), {0, 3000, 10600, 0}));
  // Five lines between six rows, each 30 above the row it precedes: the first at 1540, the second
  // row at 1570. The 270 has to equal the row step given to documentHead.
  for (int r = 1; r < 6; ++r) add(s, lineObject(QStringLiteral("Satir_%1").arg(r), {0, 1270 + r * 270, 6400, 0}, 5));
  for (int x : {1880, 2540, 3140, 3740, 4940, 6400})
    add(s, lineObject(QStringLiteral("Sutun_%1").arg(x), {x, 1000, 0, 2000}, 5));
  // The blocks stand side by side from the same top, so the returned position isn't needed. The
  // left one ends at 5000 and the right one begins at 5400, either side of the divider at 5300.
  answerBlock(s, 0, 120, 1400, 3600, 3150, 1);
  answerBlock(s, 3, 5400, 6700, 3600, 3150, 2);
  add(s, lineObject(QStringLiteral("Line3"), {5300, 3000, 0, 4250}));
  // Where the sheet is cut in two.
  add(s, lineObject(QStringLiteral("KesimCizgisi"), {-400, 7360, 11400, 0}, 5));
  return d;
}

std::shared_ptr<const ReportDefinition> KarneTMaddeDuz() { return topicDocument(QStringLiteral("KarneTMaddeDuz"), true); }
std::shared_ptr<const ReportDefinition> KarneTMaddeMatbu() { return topicDocument(QStringLiteral("KarneTMaddeMatbu"), false); }

// To be called on a report made from one of these layouts, as their texts are empty until then.
// The DersCevap_ names exist only in layouts that use answerBlock; the topic documents have none.
void fillTaniDocumentTexts(Report& report, const AppState& state) {
  report.setText(QStringLiteral("Baslik"), state.examTitle.value(ExamType::Tani));
  for (int r = 0; r < 6; ++r) {
    const QString name = state.value(QStringLiteral("TaniLessonName%1").arg(r + 1));
    report.setText(rowName(r), name);
    report.setText(answerBlockName(r), name);
    report.setText(countName(r), state.value(taniQuestionCountName(r + 1)));
  }
  report.setText(QStringLiteral("Tarih"), state.examDate.value(ExamType::Tani));
}

}  // namespace vemor
