/*
 * Builds the definitions of the ÖSS cards: Karne2 draws its page itself, while KarneMatbu and
 * KarneMatbu2 share prePrinted and differ in height and charts. Each begins in ossBase, which
 * gives the keys, counts, score slices and student group. Tables of names, kScores, kPart1 and
 * kPart2, drive loops that make objects and formulas together, so a field or formula name is often
 * put together from pieces. The two fill functions supply the texts afterwards by object name. The
 * pre-printed cards are also adjusted while printing, by onFormat handlers.
 */
#include "reports/cards/oss_cards.h"

#include <cmath>

#include "base/app_state.h"
#include "base/numbers.h"
#include "reports/cards/card_common.h"
#include "reports/report_style.h"

namespace vemor {

using namespace cards;
using namespace style;

namespace {

using K = ReportFormula::Kind;

// The key of one test for the student's booklet: A to D as marked, anything else E.
QString bookletLetter(const ReportEval& e) {
  // Because of the fallback the result is not empty, so keyPair can append it to a column name
  // directly: a KT of C gives C, a blank one gives E.
  return keyBooklet(e.text(QStringLiteral("KT")), u"ABCD", QStringLiteral("E"));
}

// Two 30-question keys one after the other, each kept at 30 columns so the 60 marks stand
// under them.
ReportFormula keyPair(const QString& name, const QString& first, const QString& second) {
  return valueFormula(name, [first, second](const ReportEval& e) -> QVariant {
    const QString b = bookletLetter(e);
    // For booklet B, sozelcev joins Gecicicevap.TUR1B and Gecicicevap.SOS1B. The last argument
    // cuts a longer key as well: a 28-mark first key gets two blanks, a 32-mark one loses two, and
    // the second key starts at column 31 either way.
    return e.text(QStringLiteral("Gecicicevap.") + first + b).leftJustified(30, u' ', true) +
           e.text(QStringLiteral("Gecicicevap.") + second + b).leftJustified(30, u' ', true);
  });
}

ReportFormula sumOf(const QString& name, const QStringList& fields) {
  return valueFormula(name, [fields](const ReportEval& e) -> QVariant {
    double s = 0;
    for (const QString& f : fields) s += e.number(f);
    return s;
  });
}

// The names belonging to one score. score is a database field, slice the formula made by
// addSliceFormulas, and rank a stem: soz1 gives der_soz1, gder_soz1 and, in the charts, soz1gort
// and soz1tort.
struct Score {
  const char* score;
  const char* rank;
  const char* slice;
  const char* chartTitle;
};
// The order matters: the first three are part 1 and the last three part 2, and Karne2 picks with
// side * 3 + r. prePrinted prints its six rows and charts in this order too.
const Score kScores[] = {{"SOZ1PUAN", "soz1", "sozyuzde1", "Sözel 1"}, {"SAY1PUAN", "say1", "sayyuzde1", "Sayısal 1"},
                         {"EA1PUAN", "ea1", "eayuzde1", "E A 1"},      {"SOZ2PUAN", "soz2", "soz2yuzde1", "Sözel 2"},
                         {"SAY2PUAN", "say2", "say2yuzde1", "Sayısal 2"}, {"EA2PUAN", "ea2", "ea2yuzde1", "E A 2"}};

std::shared_ptr<ReportDefinition> ossBase(const QString& name) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = name;
  d->heading = QStringLiteral("Text32");
  d->links << TableLink{QStringLiteral("Gecicicevap"), {}, {}};
  d->formulas << keyPair(QStringLiteral("sozelcev"), QStringLiteral("TUR1"), QStringLiteral("SOS1"))
              << keyPair(QStringLiteral("saycev"), QStringLiteral("MAT1"), QStringLiteral("FEN1"))
              << keyPair(QStringLiteral("sozel2cev"), QStringLiteral("TUR2"), QStringLiteral("SOS2"))
              << keyPair(QStringLiteral("say2cev"), QStringLiteral("MAT2"), QStringLiteral("FEN2"))
              << summaryFormula(QStringLiteral("toplam"), K::Count, QStringLiteral("DERNO"))
              << keyedSummaryFormula(QStringLiteral("gruptoplam"), K::Count, QStringLiteral("DERNO"), QStringLiteral("Grno"));
  for (const Score& s : kScores) addSliceFormulas(*d, QString::fromLatin1(s.slice), QString::fromLatin1(s.score));
  d->detail.name = QStringLiteral("Section3");
  // prePrinted finds this group again as groups.first() to put the charts in its footer, so no
  // other group may be added before it.
  addStudentGroup(*d, QStringLiteral("Section6"), QStringLiteral("Section7"));
  return d;
}

// The parts of an ÖSS card: the rows of its subject tables.
struct Subject {
  const char* fields;  // the D, Y, N fields share this name
  const char* label;   // the row's name on the plain card
  const char* count;   // the program-wide question count
};
// Print order, top to bottom. SOZ1 and SAY1 close their subjects as rows of their own and are read
// from the database like the rest, not added up here. fillOssCardTexts walks the same array, so a
// new row gets its count without further code.
const Subject kPart1[] = {{"TUR1", "Türkçe", "TurkishQuestionCount"},    {"TAR1", "Tarih1", "HistoryQuestionCount"},
                          {"COG1", "Coğ.1", "GeographyQuestionCount"},   {"FEL1", "Felsefe", "PhilosophyQuestionCount"},
                          {"SOZ1", "Sözel1", "VerbalPart1QuestionCount"}, {"MAT1", "Mat.1", "MathQuestionCount"},
                          {"GEO1", "Geo.1", "GeometryQuestionCount"},    {"FIZ1", "Fizik1", "PhysicsQuestionCount"},
                          {"KIM1", "Kimya1", "ChemistryQuestionCount"},  {"BIY1", "Biy. 1", "BiologyQuestionCount"},
                          {"SAY1", "Say. 1", "NumericPart1QuestionCount"}};
const Subject kPart2[] = {{"TUR2", "T. D. E", "Turkish2QuestionCount"},   {"COG2", "T.Coğ.", "Geography2QuestionCount"},
                          {"PSI2", "Psik", "PsychologyQuestionCount"},    {"TAR2", "Tarih2", "History2QuestionCount"},
                          {"UCOG2", "Ü.Coğ.", "WorldGeographyQuestionCount"}, {"SOS2", "Sos.", "SociologyQuestionCount"},
                          {"MAN2", "Man", "LogicQuestionCount"},          {"SOZ2", "Sözel2", "VerbalPart2QuestionCount"},
                          {"MAT2", "Mat.2", "Math2QuestionCount"},        {"GEO2", "Geo.", "Geometry2QuestionCount"},
                          {"FIZ2", "Fizik2", "Physics2QuestionCount"},    {"KIM2", "Kimya2", "Chemistry2QuestionCount"},
                          {"BIY2", "Biy.2", "Biology2QuestionCount"},     {"SAY2", "Say.2", "NumericPart2QuestionCount"}};

QString countTextName(const char* fields) { return QStringLiteral("Soru_") + QLatin1String(fields); }
QString averageName(const char* fields) { return QString::fromLatin1(fields).toLower() + QStringLiteral("netort"); }

// Draws one table and, row by row, appends the net averages to d.formulas. s is the detail of that
// same d, and rows must hold at least n entries.
void subjectTable(ReportSection& s, const Subject* rows, int n, int left, int top, ReportDefinition& d) {
  const ReportFont f8 = arial(8), b8 = arial(8, true);
  const int cols[] = {0, 1150, 1750, 2450, 3150, 3950};
  // left is worked into the heading names so that they differ between the tables, Baslik_Ders_0
  // and Baslik_Ders_5600; two tables at one left would share them.
  s.add(textObject(QStringLiteral("Baslik_Ders_%1").arg(left), QStringLiteral("DERSLER"), {left, top, 1100, 400}, b8));
  s.add(textObject(QStringLiteral("Baslik_Soru_%1").arg(left), QStringLiteral("SORU "), {left + cols[1], top, 600, 200}, b8));
  s.add(textObject(QStringLiteral("Baslik_Sayisi_%1").arg(left), QStringLiteral("SAYISI"), {left + cols[1], top + 200, 600, 200}, b8));
  int i = 2;
  for (const char* h : {"DOĞ", "YAN", "NET", "ORT."}) {
    s.add(textObject(QStringLiteral("Baslik_%1_%2").arg(i).arg(left), QString::fromUtf8(h),
                     {left + cols[i], top + 100, 700, 240}, b8, TextAlign::Right));
    ++i;
  }
  // Rows of 270 begin under the two-line heading. For part 2, from a top of 1450, fourteen rows
  // run from 1890 to 5670, just above the scores at 5850, so there is no room for a fifteenth.
  int y = top + 440;
  for (int r = 0; r < n; ++r, y += 270) {
    const Subject& sub = rows[r];
    const QString f = QString::fromLatin1(sub.fields);
    s.add(textObject(QStringLiteral("Ders_") + f, QString::fromUtf8(sub.label), {left, y, 1100, 240}, f8));
    s.add(textObject(countTextName(sub.fields), {}, {left + cols[1], y, 500, 240}, f8, TextAlign::Right));
    s.add(fieldObject(f + u'D', {left + cols[2], y, 650, 240}, kGroupedWhole, f8, TextAlign::Right));
    s.add(fieldObject(f + u'Y', {left + cols[3], y, 650, 240}, kGroupedWhole, f8, TextAlign::Right));
    s.add(fieldObject(f + u'N', {left + cols[4], y, 750, 240}, kGroupedTwo, f8, TextAlign::Right));
    s.add(formulaObject(averageName(sub.fields), {left + cols[5], y, 750, 240}, kGroupedTwo, f8, TextAlign::Right));
    s.add(lineObject(QStringLiteral("Cizgi_") + f, {left, y + 250, 4800, 0}, 5));
    d.formulas << summaryFormula(averageName(sub.fields), K::Average, f + u'N');
  }
}

}  // namespace

// The section may be given as a letter or a digit: A or 1 gives SB, B or 2 FB, C or 3 TM. The
// match is exact, so a lower-case a, like an empty value, gives the single blank.
QString ossSectionName(const QString& bolum) {
  if (bolum == QLatin1String("C") || bolum == QLatin1String("3")) return QStringLiteral("TM");
  if (bolum == QLatin1String("B") || bolum == QLatin1String("2")) return QStringLiteral("FB");
  if (bolum == QLatin1String("A") || bolum == QLatin1String("1")) return QStringLiteral("SB");
  return QStringLiteral(" ");
}

std::shared_ptr<const ReportDefinition> Karne2() {
  auto d = ossBase(QStringLiteral("Karne2"));
  ReportSection& s = d->detail;
  s.height = mmTwips(228.6);
  // Ends the page after each card, which does not fill it: the last line stops at 10890 of the
  // section's 12960 twips.
  s.newPageAfter = true;
  const ReportFont b9 = arial(9, true), f9 = arial(9), c8 = courier(8), f8 = arial(8);

  s.add(boxObject(QStringLiteral("Box1"), {0, 0, 11000, 1300}));
  s.add(textObject(QStringLiteral("Text32"), {}, {120, 80, 7400, 300}, arial(12, true)));
  s.add(textObject(QStringLiteral("Text1"), QStringLiteral("ÖSS SINAV KARNESİ"), {7700, 80, 3200, 300}, arial(12, true), TextAlign::Right));
  struct Id { const char* label; const char* caption; const char* value; int left; int top; };
  const Id ids[] = {{"Text3", "SOYADI ADI ", "Adi", 120, 460},      {"Text4", "SINAV TARİHİ ", "Text31", 5000, 460},
                    {"Text5", "SINAV NO", "s_no", 8400, 460},       {"Text7", "GRUP", "Grno", 120, 720},
                    {"Text8", "T.C. KİMLİK", "Kimlik", 5000, 720},  {"Text9", "TOPLAM ", "toplam", 8400, 720},
                    {"Text10", "ÖĞRENCİ NO", "DERNO", 120, 980},    {"Text11", "GRUP TOPLAMI", "gruptoplam", 5000, 980}};
  for (const Id& id : ids) {
    s.add(textObject(QString::fromLatin1(id.label), QString::fromUtf8(id.caption), {id.left, id.top, 1500, 240}, b9));
    const QString v = QString::fromLatin1(id.value);
    const QRect r{id.left + 1550, id.top, 2600, 240};
    // Text31 is the exam date, set later; a name containing toplam is a counting formula, toplam
    // or gruptoplam; the others are fields. A new formula without that word would be printed as a
    // field.
    if (v == QLatin1String("Text31"))
      s.add(textObject(v, {}, r, f9));
    else if (v.contains(QLatin1String("toplam")))
      s.add(formulaObject(v, r, kGroupedWhole, f9));
    else
      s.add(fieldObject(v, r, {}, f9));
  }

  subjectTable(s, kPart1, int(std::size(kPart1)), 0, 1450, *d);
  subjectTable(s, kPart2, int(std::size(kPart2)), 5600, 1450, *d);

  // The scores: at the left part 1, at the right part 2.
  const int scoreTop = 5850;
  for (int side = 0; side < 2; ++side) {
    const int left = side * 5600;
    int i = 0;
    for (const char* h : {"Puan", "Gen. S.", "Gr. S.", "Dilim"}) {
      s.add(textObject(QStringLiteral("PuanBaslik_%1_%2").arg(side).arg(i), QString::fromUtf8(h),
                       {left + 1300 + i * 900, scoreTop, 850, 240}, b9, TextAlign::Right));
      ++i;
    }
    const char* labels[] = {"Sözel ", "Sayısal ", "E.A. "};
    for (int r = 0; r < 3; ++r) {
      // Side 1 with r 0 takes kScores[3]: SOZ2PUAN, labelled Sözel 2 from the label and side + 1,
      // at left 5600 and y 6130.
      const Score& sc = kScores[side * 3 + r];
      const int y = scoreTop + 280 + r * 260;
      const QString rank = QString::fromLatin1(sc.rank);
      s.add(textObject(QStringLiteral("PuanAdi_") + rank, QString::fromUtf8(labels[r]) + QString::number(side + 1),
                       {left, y, 1250, 240}, f9));
      s.add(fieldObject(QString::fromLatin1(sc.score), {left + 1300, y, 850, 240}, kGroupedThree, f9, TextAlign::Right));
      s.add(fieldObject(QStringLiteral("der_") + rank, {left + 2200, y, 850, 240}, kGroupedWhole, f9, TextAlign::Right));
      s.add(fieldObject(QStringLiteral("gder_") + rank, {left + 3100, y, 850, 240}, kGroupedWhole, f9, TextAlign::Right));
      s.add(formulaObject(QString::fromLatin1(sc.slice), {left + 4000, y, 850, 240}, kGroupedWhole, f9, TextAlign::Right));
    }
  }

  // The answers, framed: each 60-character line under the two rulers.
  const int answersTop = 6850, keyLeft = 2500, w = 6300;
  s.add(boxObject(QStringLiteral("Box2"), {0, answersTop, 11000, 3700}));
  s.add(textObject(QStringLiteral("Text12"), QStringLiteral("Kitapçık"), {120, answersTop + 80, 1000, 240}, b9));
  s.add(fieldObject(QStringLiteral("KT"), {1150, answersTop + 80, 400, 240}, {}, b9));
  // A null label stands for a pair of rulers, and value is then just the stem of their names.
  // isField tells a database field from a formula, where the identity block above goes by the
  // name.
  struct Line { const char* label; const char* caption; const char* value; bool isField; };
  const Line lines[] = {{nullptr, nullptr, "Cetvel1", false}, {"Text13", "Sözel Anahtar - 1", "sozelcev", false},
                        {"Text14", "Öğrenci Cevapları", "C_Soz1", true}, {"Text15", "Sayısal Anahtar - 1", "saycev", false},
                        {"Text16", "Öğrenci Cevapları ", "C_Say1", true}, {nullptr, nullptr, "Cetvel2", false},
                        {"Text17", "Sözel Anahtar - 2", "sozel2cev", false}, {"Text18", "Öğrenci Cevapları", "C_Soz2", true},
                        {"Text19", "Sayısal Anahtar - 2", "say2cev", false}, {"Text20", "Öğrenci Cevapları ", "C_Say2", true}};
  int y = answersTop + 380;
  for (const Line& l : lines) {
    const QString v = QString::fromLatin1(l.value);
    // Both parts use the same rulers, 1 to 60. Skipping the rest of the turn also keeps the null
    // label and caption from being made into an object.
    if (!l.label) {
      s.add(textObject(v + QStringLiteral("_onlar"), kTensRuler60, {keyLeft, y, w, 230}, c8));
      s.add(textObject(v + QStringLiteral("_birler"), kUnitsRuler60, {keyLeft, y + 200, w, 230}, c8));
      y += 440;
      continue;
    }
    s.add(textObject(QString::fromLatin1(l.label), QString::fromUtf8(l.caption), {120, y, 2300, 230}, f8));
    if (l.isField)
      s.add(fieldObject(v, {keyLeft, y, w, 230}, {}, c8));
    else
      s.add(formulaObject(v, {keyLeft, y, w, 230}, {}, c8));
    y += 270;
  }
  s.add(textObject(QStringLiteral("Text2"), kMarksLegend, {120, answersTop + 3800, 10000, 240}, f8));
  return d;
}

namespace {

constexpr int kChartHeight = 1445;
constexpr int kChartGap = 60;
constexpr int kSmallestChart = 900;

// The top offset moves a card's last lines below its own section, into the footer that holds
// its charts: the charts start under the lowest line and give up height rather than move the
// next card off its place on the form.
void placeCardCharts(SectionFormat& f, int cardBottom, int designedHeight) {
  const double offset = numericValue(f.eval().parameter(QStringLiteral("UstDeger")));
  const double asked = numericValue(f.eval().parameter(QStringLiteral("IkinciKarne")));
  // A second-card distance from 1 to 1e7 is taken as the card's height. Anything else falls back
  // to the design, not-a-number included, as it fails both comparisons.
  const double cardHeight = asked >= 1 && asked <= 1e7 ? std::round(asked) : designedHeight;
  // How far the shifted card reaches past its section. In KarneMatbu2 the lowest edge is 6400 and
  // the height 6500, so an offset of 500 gives 400, and an offset of 100 or less leaves nothing to
  // avoid.
  const double below = std::isfinite(offset) ? offset + cardBottom - cardHeight : 0;
  // The 400 of that example puts the charts at 460. The cap at 1e7 keeps the conversion to int in
  // range.
  const int top = below > 0 ? int(std::ceil(qMin(below, 1e7))) + kChartGap : 0;
  // The footer is designed 1490 high, so a top of 460 leaves 1030 for the charts, while a top of 0
  // gives the full 1445. An offset of 1000 would leave 530, which is raised to 900.
  const int height = qBound(kSmallestChart, f.height() - top, kChartHeight);
  // The footer grows just when the smallest chart does not fit: with that offset of 1000 to 960 +
  // 900 = 1860.
  if (top + height > f.height()) f.setHeight(top + height);
  for (ObjectState& o : f.objects()) {
    if (o.design->kind != ReportObject::Kind::Chart) continue;
    o.rect.moveTop(top);
    o.rect.setHeight(height);
  }
}

// Builds both pre-printed cards. charts makes the card shorter and adds a footer with six charts;
// folder is passed on to ShowCardTemplate for the picture of the form.
std::shared_ptr<ReportDefinition> prePrinted(const QString& name, const QString& folder, bool charts) {
  auto d = ossBase(name);
  d->marginLeft = d->marginRight = 120;
  d->marginTop = d->marginBottom = 200;
  // 6500 plus the 1490 of the chart footer is 7990, so a student takes the same height with or
  // without charts, and two of them, 15980, fit on an A4 sheet between these margins.
  const int cardHeight = charts ? 6500 : 7990;
  // The defaults are text, and placeCardCharts turns the first two back into numbers. The second
  // default is the card's own height, so leaving it alone keeps the designed spacing.
  d->parameters << ReportParameter{QStringLiteral("UstDeger"), QStringLiteral("Lutfen Ust Degeri giriniz."), QStringLiteral("500")}
                << ReportParameter{QStringLiteral("IkinciKarne"), QStringLiteral("Ikinci karne yerini yaziniz"),
                                   QString::number(cardHeight)}
                << ReportParameter{QStringLiteral("SablonKoyulacakmi"), QStringLiteral("Sablon goruntulensin mi? (E/H)"),
                                   QStringLiteral("H")};

  d->formulas << valueFormula(QStringLiteral("Bransi"), [](const ReportEval& e) -> QVariant {
    return ossSectionName(e.text(QStringLiteral("Bolum")));
  });
  auto g = [](const char* f) { return QStringLiteral("Gecicicevap.") + QLatin1String(f); };
  // Question counts per area for the column beside the totals. sumOf takes fields, not other
  // formulas, so top1ss and top2ss list each subject's column again instead of adding up sos1ss
  // and the like; a new subject has to go into its area and into the total.
  d->formulas << sumOf(QStringLiteral("sos1ss"), {g("TARSS"), g("COGSS"), g("FELSS")})
              << sumOf(QStringLiteral("mat1ss"), {g("MATSS"), g("GEOSS")})
              << sumOf(QStringLiteral("fen1ss"), {g("FIZIKSS"), g("KIMYASS"), g("BIYOSS")})
              << sumOf(QStringLiteral("top1ss"), {g("TARSS"), g("COGSS"), g("FELSS"), g("MATSS"), g("GEOSS"),
                                                  g("FIZIKSS"), g("KIMYASS"), g("BIYOSS"), g("TURSS")})
              << sumOf(QStringLiteral("tur2ss"), {g("TUR2"), g("COG2"), g("PSI2")})
              << sumOf(QStringLiteral("sos2ss"), {g("TAR2"), g("UCOG2"), g("SOS2"), g("MAN2")})
              << sumOf(QStringLiteral("mat2ss"), {g("MAT2"), g("GEO2")})
              << sumOf(QStringLiteral("fen2ss"), {g("FIZ2"), g("KIM2"), g("BIY2")})
              << sumOf(QStringLiteral("top2ss"), {g("TUR2"), g("COG2"), g("PSI2"), g("TAR2"), g("UCOG2"), g("SOS2"),
                                                  g("MAN2"), g("MAT2"), g("GEO2"), g("FIZ2"), g("KIM2"), g("BIY2")});
  // Names are built as prefix, letter and suffix: tur2, d and 2 give tur2d2, the sum of TUR2D,
  // COG2D and PSI2D. totalRows further down must spell them the same way.
  struct Total { const char* prefix; const char* suffix; QStringList subjects; };
  const Total totals[] = {{"sos1", "", {"TAR1", "COG1", "FEL1"}}, {"mat1", "", {"MAT1", "GEO1"}},
                          {"fen1", "", {"FIZ1", "KIM1", "BIY1"}}, {"top1", "", {"SAY1", "SOZ1"}},
                          {"tur2", "2", {"TUR2", "COG2", "PSI2"}}, {"sos2", "2", {"TAR2", "UCOG2", "SOS2", "MAN2"}},
                          {"mat2", "2", {"MAT2", "GEO2"}},       {"fen2", "2", {"FIZ2", "KIM2", "BIY2"}},
                          {"top2", "", {"SAY2", "SOZ2"}}};
  for (const Total& t : totals)
    for (const char* part : {"d", "y", "n"}) {
      QStringList fields;
      for (const QString& s : t.subjects) fields << s + QString::fromLatin1(part).toUpper();
      d->formulas << sumOf(QLatin1String(t.prefix) + QLatin1String(part) + QLatin1String(t.suffix), fields);
    }

  ReportSection& s = d->detail;
  s.height = cardHeight;
  const ReportFont f9 = arial(9), f12 = arial(12), c7 = courier(7);
  auto fld = [&](const QString& name, const QString& f, int l, int t, int w, int h, NumberFormat fmt = {},
                 ReportFont font = arial(9)) {
    ReportObject o = fieldObject(f, {l, t, w, h}, fmt, font);
    if (!name.isEmpty()) o.name = name;
    s.add(o);
  };
  auto frm = [&](const QString& name, const QString& f, int l, int t, int w, int h, NumberFormat fmt = {},
                 ReportFont font = arial(9)) {
    ReportObject o = formulaObject(f, {l, t, w, h}, fmt, font);
    if (!name.isEmpty()) o.name = name;
    s.add(o);
  };
  auto txt = [&](const QString& name, const QString& text, int l, int t, int w, int h, ReportFont font = arial(9)) {
    s.add(textObject(name, text, {l, t, w, h}, font));
  };
  // Objects the form does not name go by their value.
  auto next = [] { return QString(); };

  txt(QStringLiteral("Text32"), {}, 240, 0, 7200, 400, f12);
  fld(QStringLiteral("Field137"), QStringLiteral("KT"), 10960, 0, 375, 400, {}, f12);
  fld(QStringLiteral("Field32"), QStringLiteral("Adi"), 1300, 420, 2430, 230);
  fld(QStringLiteral("Field34"), QStringLiteral("DERNO"), 8120, 420, 675, 230);
  frm(QStringLiteral("Field25"), QStringLiteral("Bransi"), 10100, 420, 900, 226);
  txt(QStringLiteral("Text31"), {}, 8120, 640, 1320, 226);
  fld(QStringLiteral("Field47"), QStringLiteral("s_no"), 10100, 640, 912, 226);
  fld(QStringLiteral("Field31"), QStringLiteral("Kimlik"), 10100, 880, 1485, 240);
  fld(QStringLiteral("Field33"), QStringLiteral("Grno"), 2700, 2520, 405, 230);
  frm(QStringLiteral("Field64"), QStringLiteral("toplam"), 2700, 2740, 537, 216, kGroupedWhole);
  frm(QStringLiteral("Field63"), QStringLiteral("gruptoplam"), 3360, 2740, 537, 216, kGroupedWhole);
  txt(QStringLiteral("Text2"), QStringLiteral("Not: Büyük harf = Doğru, küçük harf = Yanlış"), 5040, 2740, 4320, 221, arial(8));
  txt(QStringLiteral("Text193"), QStringLiteral("Genel"), 2520, 880, 600, 240, arial(10));
  txt(QStringLiteral("Text194"), QStringLiteral("Grup"), 3240, 880, 600, 240, arial(10));
  txt(QStringLiteral("Text195"), QStringLiteral("Dilim"), 3960, 880, 600, 240, arial(10));
  const char* scoreLabels[][2] = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
                                  {"Text38", "Sözel 2"}, {"Text39", "Say. 2"}, {"Text40", "E.A. 2"}};
  for (int r = 0; r < 6; ++r) {
    const Score& sc = kScores[r];
    const int top = 1140 + 220 * r;
    if (scoreLabels[r][0]) txt(QString::fromLatin1(scoreLabels[r][0]), QString::fromUtf8(scoreLabels[r][1]), 240, top, 600, 216);
    const QString rank = QString::fromLatin1(sc.rank);
    fld(next(), QString::fromLatin1(sc.score), 1440, top, 817, 216, kGroupedThree);
    fld(next(), QStringLiteral("der_") + rank, 2520, top, 537, 216, kGroupedWhole);
    fld(next(), QStringLiteral("gder_") + rank, 3240, top, 537, 216, kGroupedWhole);
    frm(next(), QString::fromLatin1(sc.slice), 3960, top, 537, 216, kGroupedWhole);
  }
  const char* part1[][2] = {{"Text64", "TUR1"}, {"Text65", "TAR1"}, {"Text66", "COG1"},
                            {"Text67", "FEL1"}, {"Text69", "MAT1"}, {"Text20", "GEO1"},
                            {"Text70", "FIZ1"}, {"Text71", "KIM1"}, {"Text72", "BIY1"}};
  const char* block1[] = {"TUR2", "COG2", "PSI2", "TAR2", "UCOG2", "SOS2", "MAN2", "MAT2", "GEO2"};
  const char* block2[] = {"FIZ2", "KIM2", "BIY2"};
  auto dyn = [&](const QString& subject, int top, int d0, int y0, int n0) {
    fld(next(), subject + u'D', d0, top, 480, 230, kGroupedWhole);
    fld(next(), subject + u'Y', y0, top, 480, 230, kGroupedWhole);
    fld(next(), subject + u'N', n0, top, 480, 230, kGroupedTwo);
  };
  for (int r = 0; r < 9; ++r) {
    const int top = 3140 + 230 * r;
    // Part 1 gets its question count as a text from fillOssPrePrintedTexts, part 2 below from the
    // Gecicicevap row.
    txt(QString::fromLatin1(part1[r][0]), {}, 600, top, 480, 230);
    dyn(QString::fromLatin1(part1[r][1]), top, 1120, 1660, 2300);
    const QString b1 = QString::fromLatin1(block1[r]);
    fld(next(), QStringLiteral("Gecicicevap.") + b1, 3420, top, 480, 230, kGroupedWhole);
    dyn(b1, top, 3920, 4460, 5100);
    // block2 has three entries; the test keeps the longer loop from reading past its end.
    if (r < 3) {
      const QString b2 = QString::fromLatin1(block2[r]);
      fld(next(), QStringLiteral("Gecicicevap.") + b2, 6220, top, 480, 230, kGroupedWhole);
      dyn(b2, top, 6720, 7260, 7900);
    }
  }
  const char* totalRows[][4] = {{"Gecicicevap.TURSS", "TUR1D", "TUR1Y", "TUR1N"}, {"sos1ss", "sos1d", "sos1y", "sos1n"},
                                {"mat1ss", "mat1d", "mat1y", "mat1n"},             {"fen1ss", "fen1d", "fen1y", "fen1n"},
                                {"top1ss", "top1d", "top1y", "top1n"},             {"tur2ss", "tur2d2", "tur2y2", "tur2n2"},
                                {"sos2ss", "sos2d2", "sos2y2", "sos2n2"},          {"mat2ss", "mat2d2", "mat2y2", "mat2n2"},
                                {"fen2ss", "fen2d2", "fen2y2", "fen2n2"},          {"top2ss", "top2d", "top2y", "top2n"}};
  for (int r = 0; r < 10; ++r) {
    // Steps of 200, not the 230 of the subject rows beside them, so ten totals end at 5140, above
    // the rulers at 5250.
    const int top = 3140 + 200 * r;
    const int lefts[] = {9120, 9550, 10160, 10740};
    for (int c = 0; c < 4; ++c) {
      const QString v = QString::fromLatin1(totalRows[r][c]);
      const NumberFormat fmt = c == 3 ? kGroupedTwo : kGroupedWhole;
      const int width = c == 0 ? 400 : 480;
      // The first row names database columns, the other nine name formulas from sumOf.
      if (r == 0)
        fld(next(), v, lefts[c], top, width, 200, fmt);
      else
        frm(next(), v, lefts[c], top, width, 200, fmt);
    }
  }
  txt(QStringLiteral("Text53"), kUnitsRuler60, 1110, 5250, 7500, 230, c7);
  txt(QStringLiteral("Text6"), kUnitsRuler60, 6260, 5250, 5100, 230, c7);
  // Each row holds its top as text, to fit the one array type, then the value for the left and the
  // right half. The last, 6170 + 230 = 6400, is the lowest edge of the card and sets cardBottom
  // for the charts.
  const char* answers[][3] = {{"5480", "sozelcev", "saycev"}, {"5710", "C_Soz1", "C_Say1"},
                              {"5920", "sozel2cev", "say2cev"}, {"6170", "C_Soz2", "C_Say2"}};
  for (const auto& a : answers) {
    const int top = QString::fromLatin1(a[0]).toInt();
    for (int side = 0; side < 2; ++side) {
      const QString v = QString::fromLatin1(a[side + 1]);
      const int left = side ? 6260 : 1110;
      if (v.startsWith(QLatin1String("C_")))
        fld(next(), v, left, top, 5100, 230, {}, c7);
      else
        frm(next(), v, left, top, 5100, 230, {}, c7);
    }
  }
  // The parameter values are unknown while the definition is built, so the objects keep their
  // design places here and are shifted when the section is formatted.
  s.onFormat = [](SectionFormat& f) { ShiftCardObjects(f); };

  // The form's picture behind the cards, on request.
  ReportSection& u = d->pageUnderlay;
  u.name = QStringLiteral("Section10");
  u.add(pictureObject(QStringLiteral("Picture1"), {0, charts ? 120 : 0, 11640, 16387}));
  u.onFormat = [folder](SectionFormat& f) { ShowCardTemplate(f, folder); };

  if (charts) {
    ReportSection& footer = d->groups.first().footer;
    footer.height = 1490;
    int n = 1;
    for (const Score& sc : kScores) {
      const QString score = QString::fromLatin1(sc.score), rank = QString::fromLatin1(sc.rank);
      const QString groupAvg = rank + QStringLiteral("gort"), allAvg = rank + QStringLiteral("tort");
      // For the first score these are soz1gort, averaged per Grno, and soz1tort, over the whole
      // report. The bars read them by name through captured copies, as these strings end with the
      // loop turn.
      d->formulas << keyedSummaryFormula(groupAvg, K::Average, score, QStringLiteral("Grno"))
                  << summaryFormula(allAvg, K::Average, score);
      ChartDesign c;
      c.title = QString::fromUtf8(sc.chartTitle);
      c.bars = {{QStringLiteral("Puan"), [score](const ReportEval& e) -> QVariant { return e.value(score); }},
                {QStringLiteral("Grup"), [groupAvg](const ReportEval& e) { return e.formula(groupAvg); }},
                {QStringLiteral("Genel"), [allAvg](const ReportEval& e) { return e.formula(allAvg); }}};
      // Six charts 1920 apart: the last covers 9660 to 11520. Top and height are just the design,
      // which placeCardCharts replaces.
      footer.add(chartObject(QStringLiteral("Graph%1").arg(n), {60 + 1920 * (n - 1), 0, 1860, kChartHeight}, c));
      ++n;
    }
    // Taken after the last object has been added, or the charts could cover it. QRect::bottom() is
    // top + height - 1, hence the 1.
    int cardBottom = 0;
    for (const ReportObject& o : s.objects) cardBottom = qMax(cardBottom, o.rect.bottom() + 1);
    footer.onFormat = [cardBottom, cardHeight](SectionFormat& f) { placeCardCharts(f, cardBottom, cardHeight); };
  }
  return d;
}

}  // namespace

std::shared_ptr<const ReportDefinition> KarneMatbu(const QString& programFolder) {
  return prePrinted(QStringLiteral("KarneMatbu"), programFolder, false);
}

std::shared_ptr<const ReportDefinition> KarneMatbu2(const QString& programFolder) {
  return prePrinted(QStringLiteral("KarneMatbu2"), programFolder, true);
}

// For Karne2, whose count texts are named by countTextName: Soru_TUR1 receives
// TurkishQuestionCount.
void fillOssCardTexts(Report& report, const AppState& state) {
  report.setText(QStringLiteral("Text32"), state.examTitle.value(ExamType::Oss));
  report.setText(QStringLiteral("Text31"), state.examDate.value(ExamType::Oss));
  for (const Subject& s : kPart1) report.setText(countTextName(s.fields), state.value(QString::fromLatin1(s.count)));
  for (const Subject& s : kPart2) report.setText(countTextName(s.fields), state.value(QString::fromLatin1(s.count)));
}

// For the two pre-printed cards. The object names do not run in subject order, so these pairs must
// match part1 in prePrinted: Text20 is GEO1 there and geometry here. Part 2 needs no entry, as its
// counts are fields of the key row.
void fillOssPrePrintedTexts(Report& report, const AppState& state) {
  report.setText(QStringLiteral("Text32"), state.examTitle.value(ExamType::Oss));
  const char* counts[][2] = {{"Text64", "TurkishQuestionCount"}, {"Text65", "HistoryQuestionCount"},
                             {"Text66", "GeographyQuestionCount"}, {"Text67", "PhilosophyQuestionCount"},
                             {"Text69", "MathQuestionCount"},    {"Text20", "GeometryQuestionCount"},
                             {"Text70", "PhysicsQuestionCount"}, {"Text71", "ChemistryQuestionCount"},
                             {"Text72", "BiologyQuestionCount"}};
  for (const auto& c : counts) report.setText(QString::fromLatin1(c[0]), state.value(QString::fromLatin1(c[1])));
  report.setText(QStringLiteral("Text31"), state.examDate.value(ExamType::Oss));
}

}  // namespace vemor
