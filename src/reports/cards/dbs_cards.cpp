/*
 * Builds the definitions of the four DBS cards and supplies their exam texts. dbsBase makes a
 * definition with the margins, the key link and the formulas; the card's own function then lays
 * out the detail section by coordinates and adds the student group, whose footer may hold a chart
 * and a topic table. Objects reach their values by name: a field or formula name at print time, an
 * empty text through fillDbsCardTexts once the report exists. A name changed in one place must
 * therefore be changed in the others.
 */
#include "reports/cards/dbs_cards.h"

#include "base/app_state.h"
#include "reports/cards/card_common.h"
#include "reports/report_style.h"

namespace vemor {

using namespace cards;
using namespace style;

namespace {

using K = ReportFormula::Kind;

// Where a card's answer key comes from. BookletRow takes it from the linked Gecicicevap row, in
// the column of the student's booklet; StudentRow cuts it out of the student's own e_cevfen,
// whatever the booklet.
enum class KeySource { BookletRow, StudentRow };

// The formulas every DBS card shares.
void addDbsFormulas(ReportDefinition& d, KeySource keys) {
  // Both branches define the same two names, sozelcev and saycev, so the layouts need not know the
  // source. The key is cut in two: 60 marks from position 1 are questions 1 to 60, and 60 from
  // position 61 are questions 61 to 120.
  if (keys == KeySource::StudentRow) {
    d.formulas << charsFormula(QStringLiteral("sozelcev"), QStringLiteral("e_cevfen"), 1, 60)
               << charsFormula(QStringLiteral("saycev"), QStringLiteral("e_cevfen"), 61, 60);
  } else {
    // Booklets A to E from the key row, any other (F) from the key the evaluation used.
    auto key = [](const ReportEval& e) {
      // Booklet B reads Gecicicevap.Sozel_B. A letter outside the list comes back empty, and the
      // student's e_cevfen stands in, so a column such as Sozel_F is not asked for.
      const QString booklet = keyBooklet(e.text(QStringLiteral("e_kt")), u"ABCDE", {});
      return booklet.isEmpty() ? e.text(QStringLiteral("e_cevfen")) : e.text(QStringLiteral("Gecicicevap.Sozel_") + booklet);
    };
    // The helper is captured by copy because the formulas run after this function has returned; a
    // reference would dangle.
    d.formulas << valueFormula(QStringLiteral("sozelcev"), [key](const ReportEval& e) -> QVariant { return chars(key(e), 1, 60); })
               << valueFormula(QStringLiteral("saycev"), [key](const ReportEval& e) -> QVariant { return chars(key(e), 61, 60); });
  }
  // The student's marks are cut at the same places as the key, which keeps answer n under key n.
  // The keyed summaries work per value of e_grno, the others over the whole report. scoreChart
  // asks for PuanGr and PuanGen by these names.
  d.formulas << charsFormula(QStringLiteral("OgrCevap1"), QStringLiteral("e_cevsos"), 1, 60)
             << charsFormula(QStringLiteral("OgrCevap2"), QStringLiteral("e_cevsos"), 61, 60)
             << summaryFormula(QStringLiteral("toplam"), K::Count, QStringLiteral("e_derno"))
             << keyedSummaryFormula(QStringLiteral("gruptoplam"), K::Count, QStringLiteral("e_derno"), QStringLiteral("e_grno"))
             << summaryFormula(QStringLiteral("turnetort"), K::Average, QStringLiteral("e_sn"))
             << keyedSummaryFormula(QStringLiteral("PuanGr"), K::Average, QStringLiteral("e_sospuan"), QStringLiteral("e_grno"))
             << summaryFormula(QStringLiteral("PuanGen"), K::Average, QStringLiteral("e_sospuan"));
}

ReportGroup& studentGroup(ReportDefinition& d) {
  return addStudentGroup(d, QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"));
}

// The three bars compare the student's own e_sospuan with the averages from addDbsFormulas. The
// lambdas read at print time, so the definition that holds the chart must also hold PuanGr and
// PuanGen.
ReportObject scoreChart(const QString& name, QRect rect) {
  ChartDesign c;
  c.title = QStringLiteral("Puan");
  c.bars = {{QStringLiteral("Öğrenci"), [](const ReportEval& e) -> QVariant { return e.value(QStringLiteral("e_sospuan")); }},
            {QStringLiteral("Grup Ort."), [](const ReportEval& e) { return e.formula(QStringLiteral("PuanGr")); }},
            {QStringLiteral("Genel Ort."), [](const ReportEval& e) { return e.formula(QStringLiteral("PuanGen")); }}};
  return chartObject(name, rect, c);
}

// The topic table of one student: Madde + exam number, each row named from Konular.
std::shared_ptr<ReportDefinition> topicSubreport(const QString& name) {
  auto s = std::make_shared<ReportDefinition>();
  s->name = name;
  // Pairing E_GrNo with Sec_Kod brings the catalogue row to the topic row, and with it E_GrAd for
  // the name and E_Ders for the group below.
  s->links << TableLink{QStringLiteral("Konular"), QStringLiteral("E_GrNo"), QStringLiteral("Sec_Kod")};
  s->formulas << valueFormula(QStringLiteral("Yuzdesi"), [](const ReportEval& e) -> QVariant {
    return topicPercent(e.number(QStringLiteral("Sor")), e.number(QStringLiteral("Dog")));
  });
  ReportGroup lesson;
  lesson.field = QStringLiteral("Konular.E_Ders");
  lesson.header.name = QStringLiteral("GroupHeader1");
  lesson.footer.name = QStringLiteral("GroupFooter1");
  s->groups << lesson;
  s->detail.name = QStringLiteral("Detail");
  return s;
}

// This wrapper and the next two take left, top, width and height in twips, in that order. Without
// further arguments an object is in Arial 10, aligned left.
ReportObject field(const QString& f, int l, int t, int w, int h, NumberFormat fmt = {}, ReportFont font = arial(10),
                   TextAlign a = TextAlign::Left) {
  return fieldObject(f, {l, t, w, h}, fmt, font, a);
}
ReportObject formula(const QString& f, int l, int t, int w, int h, NumberFormat fmt = {}, ReportFont font = arial(10),
                     TextAlign a = TextAlign::Left) {
  return formulaObject(f, {l, t, w, h}, fmt, font, a);
}
// n is the object's name. Where s is empty, the name is what lets fillDbsCardTexts put the text in
// later.
ReportObject text(const QString& n, const QString& s, int l, int t, int w, int h, ReportFont font = arial(10),
                  TextAlign a = TextAlign::Left) {
  return textObject(n, s, {l, t, w, h}, font, a);
}

std::shared_ptr<ReportDefinition> dbsBase(const QString& name, KeySource keys) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = name;
  d->heading = QStringLiteral("Text32");
  d->marginLeft = d->marginRight = 300;
  d->marginTop = d->marginBottom = 400;
  // With both field names empty the key row is linked without matching a value of the student. It
  // must stay the first link, because KarneDDuz replaces links.first().
  d->links << TableLink{QStringLiteral("Gecicicevap"), {}, {}};
  addDbsFormulas(*d, keys);
  d->detail.name = QStringLiteral("Detail");
  return d;
}

// The card of KarneD and KarneD2, framed, top to bottom.
void plainCardBody(ReportSection& s) {
  const ReportFont bold = arial(10, true), f8 = arial(8), c8 = courier(8);
  s.height = 3900;
  s.add(boxObject(QStringLiteral("Box1"), {0, 0, 11200, 3500}));
  s.add(text(QStringLiteral("Text32"), {}, 120, 80, 8000, 280, arial(12, true)));
  s.add(text(QStringLiteral("Text12"), QStringLiteral("SINAV NO"), 8400, 100, 1300, 240, bold));
  s.add(text(QStringLiteral("Text9"), {}, 9800, 100, 1200, 240));
  s.add(lineObject(QStringLiteral("Line1"), {0, 420, 11200, 0}));
  s.add(text(QStringLiteral("Text8"), QStringLiteral("SOYADI ADI "), 120, 480, 1500, 240, bold));
  s.add(field(QStringLiteral("e_adi"), 1650, 480, 3600, 240));
  s.add(text(QStringLiteral("Text10"), QStringLiteral("ÖĞR. NO"), 5400, 480, 1000, 240, bold));
  s.add(field(QStringLiteral("e_derno"), 6450, 480, 1800, 240));
  s.add(text(QStringLiteral("Text102"), QStringLiteral("GENEL TOPLAM "), 8400, 480, 1600, 240, bold));
  s.add(formula(QStringLiteral("toplam"), 10050, 480, 900, 240, kGroupedWhole));
  s.add(text(QStringLiteral("Text11"), QStringLiteral("SINAV TARİHİ "), 120, 760, 1500, 240, bold));
  s.add(text(QStringLiteral("Text31"), {}, 1650, 760, 1500, 240));
  s.add(text(QStringLiteral("Text17"), QStringLiteral("PUANI"), 3300, 760, 800, 240, bold));
  s.add(field(QStringLiteral("e_sospuan"), 4150, 760, 1100, 240, kGroupedThree));
  s.add(text(QStringLiteral("Text90"), QStringLiteral("GRUP"), 5400, 760, 1000, 240, bold));
  s.add(field(QStringLiteral("e_grno"), 6450, 760, 800, 240));
  s.add(text(QStringLiteral("Text103"), QStringLiteral("GRUP TOPLAMI"), 8400, 760, 1600, 240, bold));
  s.add(formula(QStringLiteral("gruptoplam"), 10050, 760, 900, 240, kGroupedWhole));
  s.add(lineObject(QStringLiteral("Line2"), {0, 1060, 11200, 0}));

  // Left block: lessons and counts; right block: rulers, keys and marks.
  const QList<std::tuple<QString, QString, QString, NumberFormat>> left = {
      {"Text13", "DERSLER", "Text6", {}}, {"Text14", "SORU SAYISI", "Text64", {}},
      {"Text18", "DOĞRU", "e_sd", kGroupedWhole}, {"Text19", "YANLIŞ", "e_sy", kGroupedWhole},
      {"Text20", "NET", "e_sn", kGroupedTwo},     {"Text21", "NET ORT.", "turnetort", kGroupedTwo}};
  // Six rows 380 apart begin at 1160, so the last starts at 3060 and ends at 3290, inside the
  // frame. A seventh would start at 3440 and cross the frame's foot at 3500.
  int top = 1160;
  for (const auto& [label, caption, value, fmt] : left) {
    s.add(text(label, caption, 120, top, 1300, 230, bold));
    // The kind of object is chosen by the value's name: Text6 and Text64 are texts filled later,
    // turnetort is the one formula in the list, and the rest are database fields. A further
    // formula needs its own test here, or it would be looked up as a field.
    if (value.startsWith(QLatin1String("Text")))
      s.add(text(value, {}, 1450, top, 1500, 230));
    else if (value == QLatin1String("turnetort"))
      s.add(formula(value, 1450, top, 1000, 230, fmt));
    else
      s.add(field(value, 1450, top, 1000, 230, fmt));
    top += 380;
  }
  s.add(lineObject(QStringLiteral("Line3"), {3000, 1060, 0, 2440}));
  // Rulers, keys and answers share this left edge, width and fixed-pitch font, which is what puts
  // a mark under its number. A Courier character is 0.6 of its size wide, so 60 of them at 8
  // points take 60 * 96 = 5760 of the 6480 twips.
  const int x = 4650, w = 6480, lx = 3100;
  // One line of the right block. An empty label marks a ruler, which has no caption and brings its
  // digits in ruler; with isFormula set, name is the formula to print and ruler stays empty.
  struct Row { QString label; QString caption; QString name; QString ruler; bool isFormula; };
  const QList<Row> right = {{{}, {}, "Text87", kTensRuler60, false},
                            {{}, {}, "Text76", kUnitsRuler60, false},
                            {"Text22", "Anahtar", "sozelcev", {}, true},
                            {"Text23", "Öğrenci Cevapları", "OgrCevap1", {}, true},
                            {"Text24", "Anahtar", "saycev", {}, true},
                            {"Text25", "Öğrenci Cevapları", "OgrCevap2", {}, true},
                            {{}, {}, "Text1", kUnitsRuler60, false},
                            {{}, {}, "Text4", kTensRuler61To120, false}};
  top = 1140;
  for (const Row& r : right) {
    if (!r.label.isEmpty()) s.add(text(r.label, r.caption, lx, top, 1500, 230, f8));
    if (r.isFormula)
      s.add(formula(r.name, x, top, w, 230, {}, c8));
    else
      s.add(text(r.name, r.ruler, x, top, w, 230, c8));
    top += 280;
  }
  s.add(text(QStringLiteral("Text88"), QStringLiteral("Kitapçık"), 120, 3560, 1000, 240, bold));
  s.add(field(QStringLiteral("e_kt"), 1150, 3560, 400, 240));
  s.add(text(QStringLiteral("Text2"), kMarksLegend, 1700, 3560, 8000, 240, f8));
}

}  // namespace

std::shared_ptr<const ReportDefinition> KarneD() {
  auto d = dbsBase(QStringLiteral("KarneD"), KeySource::BookletRow);
  plainCardBody(d->detail);
  studentGroup(*d);
  return d;
}

std::shared_ptr<const ReportDefinition> KarneD2() {
  auto d = dbsBase(QStringLiteral("KarneD2"), KeySource::BookletRow);
  plainCardBody(d->detail);
  // The chart goes in the group footer, under the same body as KarneD. It spans 100 to 3700, and
  // the rule at 3800 closes the card within the 3900 twips.
  ReportSection& footer = studentGroup(*d).footer;
  footer.height = 3900;
  footer.add(scoreChart(QStringLiteral("Graph1"), {2180, 100, 6840, 3600}));
  footer.add(lineObject(QStringLiteral("Line9"), {0, 3800, 11200, 0}));
  return d;
}

std::shared_ptr<const ReportDefinition> KarneDMatbu() {
  auto d = dbsBase(QStringLiteral("KarneDMatbu"), KeySource::StudentRow);
  const ReportFont f10 = arial(10), c8 = courier(8), f8 = arial(8);
  ReportSection& s = d->detail;
  s.height = mmTwips(72.9);
  // Mind the order: top comes before left here, the reverse of field, formula and text. The object
  // arrives with an empty rectangle that is replaced, so e_adi with 14.8, 27.5, 57.1 lies 14.8 mm
  // down and 27.5 mm in, 57.1 mm wide and 4 mm high by default.
  auto at = [&s](ReportObject o, double top, double left, double width, double height = 4.0) {
    o.rect = mmRect(left, top, width, height);
    s.add(std::move(o));
  };
  at(textObject(QStringLiteral("Text32"), {}, {}, arial(12, true)), 6.3, 4.2, 190.5, 5.5);
  at(fieldObject(QStringLiteral("e_adi"), {}, {}, f10), 14.8, 27.5, 57.1);
  at(fieldObject(QStringLiteral("e_derno"), {}, {}, f10), 14.8, 113.2, 33.1);
  at(textObject(QStringLiteral("Text31"), {}, {}, f10), 14.8, 150.3, 23.3);
  at(textObject(QStringLiteral("Text9"), {}, {}, f10), 14.8, 188.4, 8.5);
  at(textObject(QStringLiteral("Text102"), QStringLiteral("GENEL TOPLAM "), {}, f10), 19.1, 4.2, 31.8);
  at(formulaObject(QStringLiteral("toplam"), {}, kGroupedWhole, f10), 19.1, 36.0, 12.7);
  at(textObject(QStringLiteral("Text103"), QStringLiteral("GRUP TOPLAMI"), {}, f10), 19.1, 57.1, 31.8);
  at(formulaObject(QStringLiteral("gruptoplam"), {}, kGroupedWhole, f10), 19.1, 88.9, 12.8);
  at(textObject(QStringLiteral("Text90"), QStringLiteral("GRUP"), {}, f10), 19.1, 108.0, 14.8);
  at(fieldObject(QStringLiteral("e_grno"), {}, {}, f10), 19.1, 122.8, 10.6);
  at(textObject(QStringLiteral("Text88"), QStringLiteral("Kitapçık"), {}, f10), 19.1, 139.7, 12.7);
  at(fieldObject(QStringLiteral("e_kt"), {}, {}, f10), 19.1, 156.6, 5.6);
  at(textObject(QStringLiteral("Text6"), {}, {}, f8), 27.5, 2.1, 44.5);
  at(textObject(QStringLiteral("Text2"), kMarksLegend, {}, f8), 27.5, 48.7, 103.7);
  // Each tens ruler a little above its place and its units ruler a little below, so that the
  // two rows of digits do not touch.
  at(textObject(QStringLiteral("Text87"), kTensRuler60, {}, c8), 32.45, 27.9, 114.3);
  at(textObject(QStringLiteral("Text76"), kUnitsRuler60, {}, c8), 35.25, 27.9, 114.3);
  // The 27.9 and 114.3 repeated through the eight lines keep the columns aligned; 114.3 mm is the
  // 6480 twips of the other cards.
  at(formulaObject(QStringLiteral("sozelcev"), {}, {}, c8), 39.2, 27.9, 114.3);
  at(formulaObject(QStringLiteral("OgrCevap1"), {}, {}, c8), 42.3, 27.9, 114.3);
  at(textObject(QStringLiteral("Text4"), kTensRuler61To120, {}, c8), 46.25, 27.9, 114.3);
  // The units digits of 61 to 120 repeat those of 1 to 60, so the same ruler serves both halves
  // and just the tens differ.
  at(textObject(QStringLiteral("Text1"), kUnitsRuler60, {}, c8), 49.05, 27.9, 114.3);
  at(formulaObject(QStringLiteral("saycev"), {}, {}, c8), 52.6, 27.9, 114.3);
  at(formulaObject(QStringLiteral("OgrCevap2"), {}, {}, c8), 56.1, 27.9, 114.3);
  at(textObject(QStringLiteral("Text3"), QStringLiteral("Ort."), {}, f10), 59.3, 114.3, 8.5);
  at(textObject(QStringLiteral("Text64"), {}, {}, f10), 63.5, 25.4, 8.5);
  at(fieldObject(QStringLiteral("e_sd"), {}, kGroupedWhole, f10), 63.5, 39.2, 11.1);
  at(fieldObject(QStringLiteral("e_sy"), {}, kGroupedWhole, f10), 63.5, 52.9, 11.1);
  at(fieldObject(QStringLiteral("e_sn"), {}, kGroupedTwo, f10), 63.5, 66.7, 11.1);
  at(fieldObject(QStringLiteral("e_sospuan"), {}, kGroupedThree, f10), 63.5, 92.1, 16.1);
  at(formulaObject(QStringLiteral("turnetort"), {}, kGroupedTwo, f10), 63.5, 113.9, 11.1);

  auto sub = topicSubreport(QStringLiteral("KarneDMatbuMadde"));
  sub->detail.height = mmTwips(4.0);
  const ReportFont s8 = arial(8);
  sub->detail.add(fieldObject(QStringLiteral("Konular.E_GrAd"), mmRect(2.1, 0, 40.2, 4.0), {}, s8));
  sub->detail.add(fieldObject(QStringLiteral("Sor"), mmRect(45.5, 0, 5.0, 4.0), kGroupedWhole, s8));
  sub->detail.add(fieldObject(QStringLiteral("Dog"), mmRect(50.8, 0, 4.0, 4.0), kGroupedWhole, s8));
  // As narrow as the correct answers' box: three digits shrink rather than run into the percentage.
  sub->detail.add(fieldObject(QStringLiteral("Yan"), mmRect(55.0, 0, 4.0, 4.0), kGroupedWhole, s8));
  sub->detail.add(formulaObject(QStringLiteral("Yuzdesi"), mmRect(60.0, 0, 6.0, 4.0), kGroupedWhole, s8));

  ReportSection& footer = studentGroup(*d).footer;
  // The subreport starts at 75.1 and is 131.1 high, which gives 206.2. With the 72.9 of the detail
  // a student takes 279.1 mm, and an A4 sheet less both 400-twip margins leaves about 282.9.
  footer.height = mmTwips(206.2);
  footer.add(scoreChart(QStringLiteral("Graph1"), mmRect(36.7, 0.0, 120.7, 63.5)));
  footer.add(subreportObject(QStringLiteral("Madde1"), mmRect(0.7, 75.1, 196.8, 131.1),
                             {sub, QStringLiteral("E_Derno"), QStringLiteral("e_derno")}));
  return d;
}

std::shared_ptr<const ReportDefinition> KarneDDuz() {
  auto d = dbsBase(QStringLiteral("KarneDDuz"), KeySource::StudentRow);
  // Replaces the unmatched link from dbsBase with one on S_No and s_no. The key itself still comes
  // from e_cevfen, as this card uses StudentRow.
  d->links.first() = TableLink{QStringLiteral("Gecicicevap"), QStringLiteral("S_No"), QStringLiteral("s_no")};
  // On A4, 16838 twips high, these margins leave 16138 for 220 of group header, 4135 of detail and
  // 11688 of footer, 16043 together. The 400 set by dbsBase would leave 16038, five too few.
  d->marginTop = d->marginBottom = 350;  // a card and its topics fill the page
  const ReportFont f8 = arial(8), c8 = courier(8);
  ReportSection& s = d->detail;
  s.height = 4135;
  s.add(text(QStringLiteral("Text32"), {}, 240, 120, 10800, 240, arial(12), TextAlign::Center));
  // The three boxes stack without a gap: this one ends at 495 + 945 = 1440, Box2 at 3480 and Box3
  // at 4080, inside the 4135 of the section. Moving one edge means moving its neighbour.
  s.add(boxObject(QStringLiteral("Box1"), {45, 495, 10995, 945}));
  s.add(text(QStringLiteral("Text11"), QStringLiteral("SINAV TARİHİ"), 240, 600, 1560, 230));
  s.add(text(QStringLiteral("Text31"), {}, 1920, 600, 1320, 226));
  s.add(text(QStringLiteral("Text88"), QStringLiteral("KİTAPÇIK"), 3360, 600, 1560, 226));
  s.add(field(QStringLiteral("e_kt"), 5040, 600, 315, 230));
  s.add(text(QStringLiteral("Text12"), QStringLiteral("SINAV NO"), 6120, 600, 2160, 230));
  s.add(text(QStringLiteral("Text9"), {}, 8400, 600, 480, 226));
  s.add(text(QStringLiteral("Text8"), QStringLiteral("ADI SOYADI"), 240, 840, 1560, 230));
  s.add(field(QStringLiteral("e_adi"), 1920, 840, 3240, 226));
  s.add(text(QStringLiteral("Text10"), QStringLiteral("ÖĞR.NO"), 6120, 840, 2160, 226));
  s.add(field(QStringLiteral("e_derno"), 8400, 840, 1875, 226));
  s.add(text(QStringLiteral("Text102"), QStringLiteral("GENEL TOPLAM "), 240, 1080, 1560, 230));
  s.add(formula(QStringLiteral("toplam"), 1920, 1080, 720, 240, kGroupedWhole));
  s.add(text(QStringLiteral("Text103"), QStringLiteral("GRUP TOPLAMI"), 3360, 1080, 1560, 230));
  s.add(formula(QStringLiteral("gruptoplam"), 5040, 1080, 723, 240, kGroupedWhole));
  s.add(text(QStringLiteral("Text90"), QStringLiteral("GRUP"), 6120, 1080, 2160, 226));
  s.add(field(QStringLiteral("e_grno"), 8400, 1080, 600, 230));
  s.add(boxObject(QStringLiteral("Box2"), {45, 1440, 10995, 2040}));
  s.add(text(QStringLiteral("Text6"), {}, 120, 1560, 2520, 226, f8));
  s.add(text(QStringLiteral("Text2"), kMarksLegend, 2760, 1560, 5880, 228, f8));
  // Each tens ruler a little above its place and its units ruler a little below, so that the two
  // rows of digits do not touch.
  s.add(text(QStringLiteral("Text87"), kTensRuler60, 1580, 1840, 6480, 226, c8));
  s.add(text(QStringLiteral("Text76"), kUnitsRuler60, 1580, 2000, 6480, 226, c8));
  s.add(text(QStringLiteral("Text18"), QStringLiteral("DOĞRU"), 120, 2220, 1200, 230));
  s.add(formula(QStringLiteral("sozelcev"), 1580, 2220, 6480, 230, {}, c8));
  s.add(text(QStringLiteral("Text19"), QStringLiteral("ÖĞRENCİ"), 120, 2400, 1200, 230));
  s.add(formula(QStringLiteral("OgrCevap1"), 1580, 2400, 6480, 230, {}, c8));
  s.add(text(QStringLiteral("Text4"), kTensRuler61To120, 1580, 2620, 6480, 226, c8));
  s.add(text(QStringLiteral("Text1"), kUnitsRuler60, 1580, 2780, 6480, 226, c8));
  s.add(text(QStringLiteral("Text20"), QStringLiteral("DOĞRU"), 120, 2980, 1200, 230));
  s.add(formula(QStringLiteral("saycev"), 1580, 2980, 6480, 230, {}, c8));
  s.add(text(QStringLiteral("Text21"), QStringLiteral("ÖĞRENCİ"), 120, 3180, 1200, 230));
  s.add(formula(QStringLiteral("OgrCevap2"), 1580, 3180, 6480, 230, {}, c8));
  s.add(boxObject(QStringLiteral("Box3"), {30, 3480, 11010, 600}));
  s.add(text(QStringLiteral("Text13"), QStringLiteral("Soru"), 1560, 3540, 1052, 226));
  s.add(text(QStringLiteral("Text64"), {}, 1580, 3780, 1052, 230));
  s.add(text(QStringLiteral("Text14"), QStringLiteral("Doğru"), 2752, 3540, 1052, 226));
  s.add(field(QStringLiteral("e_sd"), 2752, 3780, 1052, 238, kGroupedWhole));
  s.add(text(QStringLiteral("Text15"), QStringLiteral("Yanlış."), 3924, 3540, 1052, 226));
  s.add(field(QStringLiteral("e_sy"), 3924, 3780, 1052, 238, kGroupedWhole));
  s.add(text(QStringLiteral("Text16"), QStringLiteral("Net"), 5096, 3540, 1052, 226));
  s.add(field(QStringLiteral("e_sn"), 5096, 3780, 1052, 238, kGroupedTwo));
  s.add(text(QStringLiteral("Text17"), QStringLiteral("Puan"), 6268, 3540, 1052, 226));
  s.add(field(QStringLiteral("e_sospuan"), 6268, 3780, 1052, 238, kGroupedThree));
  s.add(text(QStringLiteral("Text3"), QStringLiteral("Net Ort."), 7440, 3540, 1052, 226));
  s.add(formula(QStringLiteral("turnetort"), 7440, 3780, 1052, 238, kGroupedTwo));
  // The rule beside the labels begins under the lesson names, which run across it.
  s.add(lineObject(QStringLiteral("Line1"), {1550, 1800, 0, 2280}));
  s.add(lineObject(QStringLiteral("Line7"), {8715, 1440, 0, 2640}));
  // The five lefts take the names Line2 to Line6, which fit between Line1 and Line7 above; a sixth
  // would repeat Line7. Each rule stands 30 to the left of its column, as 2722 does before 2752.
  int n = 2;
  for (int left : {2722, 3894, 5066, 6238, 7410})
    s.add(lineObject(QStringLiteral("Line%1").arg(n++), {left, 3480, 0, 600}));

  // The topic table: three columns of topic rows 3660 apart under one heading band.
  auto sub = topicSubreport(QStringLiteral("KarneDDuzMadde"));
  sub->reportHeader.name = QStringLiteral("ReportHeader");
  sub->reportHeader.height = 260;
  int col = 0;
  // The heads stand at base + 300 * i, the same places as the fields in the detail: in the first
  // column 2460, 2760, 3060 and 3360.
  for (int base : {2460, 6120, 9780}) {
    int i = 0;
    for (const char* head : {"SS", "D", "Y", "%"}) {
      sub->reportHeader.add(textObject(QStringLiteral("Baslik%1_%2").arg(col).arg(i), QString::fromUtf8(head),
                                       {base + 300 * i, 0, 242, 222}, f8));
      ++i;
    }
    ++col;
  }
  // The detail is designed for the first column and repeated across. The question count at 2460
  // thus falls at 6120 and 9780 in the next two, which are the bases of the heads, so columnWidth
  // and those bases must change together.
  sub->detailColumns = 3;
  sub->columnWidth = 3660;
  sub->detail.height = 226;
  sub->detail.add(fieldObject(QStringLiteral("Konular.E_GrAd"), {60, 0, 2280, 226}, {}, f8));
  sub->detail.add(fieldObject(QStringLiteral("Sor"), {2460, 0, 240, 185}, kGroupedWhole, f8));
  sub->detail.add(fieldObject(QStringLiteral("Dog"), {2760, 0, 240, 185}, kGroupedWhole, f8));
  sub->detail.add(fieldObject(QStringLiteral("Yan"), {3060, 0, 240, 185}, kGroupedWhole, f8));
  sub->detail.add(formulaObject(QStringLiteral("Yuzdesi"), {3360, 0, 229, 185}, kGroupedWhole, f8));

  ReportGroup& student = studentGroup(*d);
  student.header.height = 220;
  student.footer.height = 11688;
  student.footer.add(scoreChart(QStringLiteral("Graph1"), {2080, 0, 6840, 3600}));
  student.footer.add(subreportObject(QStringLiteral("Subreport1"), {40, 4256, 11160, 7432},
                                     {sub, QStringLiteral("E_Derno"), QStringLiteral("e_derno")}));
  return d;
}

// Works alike on the four cards because each has these five object names, left empty in its
// definition. The title, number and date are those of ExamType::Dbs, while the question count is
// looked up by its setting name.
void fillDbsCardTexts(Report& report, const AppState& state) {
  report.setText(QStringLiteral("Text6"), state.dbsLessonNames);
  report.setText(QStringLiteral("Text9"), state.examNo(ExamType::Dbs));
  report.setText(QStringLiteral("Text32"), state.examTitle.value(ExamType::Dbs));
  report.setText(QStringLiteral("Text64"), state.value(QStringLiteral("DbsQuestionCount")));
  report.setText(QStringLiteral("Text31"), state.examDate.value(ExamType::Dbs));
}

}  // namespace vemor
