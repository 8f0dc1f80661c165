/*
 * Builds a demo student list, its made-up rows and the descriptor that opens it in a preview
 * window. The descriptor's makeDefinition calls demoStudentList, and its fillTexts then supplies
 * the header texts by object name. One of those texts, SoruSayisi, is also an input: the detail
 * section reads it back to work out each student's blank count. Object, field and formula names
 * are therefore the link between the parts, and renaming one means changing it everywhere it is
 * used.
 */
#include "reports/demo_report.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "report_engine/report_engine.h"
#include "reports/header_logo.h"
#include "reports/preview_descriptor.h"
#include "reports/report_style.h"

namespace vemor {

using namespace style;

// Assembles the layout section by section. The group, with its footer average, is added on
// request. With a null state the list is still complete, but its logo handler is left out.
std::shared_ptr<const ReportDefinition> demoStudentList(const AppState* state, bool grouped) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("DemoListe");
  // Refers to the title object added below, which fillTexts also addresses by this name.
  d->heading = QStringLiteral("Baslik");

  ReportSection& ph = d->pageHeader;
  ph.name = QStringLiteral("PageHeader");
  ph.height = 1500;
  ph.add(textObject(QStringLiteral("Baslik"), {}, {0, 0, 8400, 320}, kTitleFont));
  ph.add(pictureObject(QStringLiteral("Picture1"), {9300, 0, 1400, 900}));
  ph.add(textObject(QStringLiteral("SinavMetni"), {}, {0, 340, 8400, 260}, kTextFont));
  ph.add(textObject(QStringLiteral("Text5"), QStringLiteral("SIRALAMA ŞEKLİ  :"), {0, 620, 1900, 260}, kTextFont));
  ph.add(textObject(QStringLiteral("Siralama"), {}, {1900, 620, 3000, 260}, kTextFont));
  ph.add(textObject(QStringLiteral("Text6"), QStringLiteral("SORU SAYISI  :"), {5600, 620, 1600, 260}, kTextFont));
  ph.add(textObject(QStringLiteral("SoruSayisi"), {}, {7200, 620, 800, 260}, kTextFont));
  // The detail prints the same field, so this object gets a name of its own.
  ReportObject first = fieldObject(QStringLiteral("E_Adi"), {0, 880, 5000, 200}, {}, kTextFont);
  first.name = QStringLiteral("IlkOgrenci");  // the first student of the page
  ph.add(first);
  // The left edges repeat those of the detail fields, so a column moved here must be moved there
  // too.
  const QList<std::pair<QString, int>> heads = {{"Sıra", 0},   {"No", 600}, {"Adı Soyadı", 1700},
                                                {"D", 6000},   {"Y", 6600}, {"B", 7200},
                                                {"N", 7800},   {"P", 8700}};
  for (const auto& [text, left] : heads)
    ph.add(textObject(QStringLiteral("Baslik_") + text, text, {left, 1120, 900, 260}, kBoldFont));
  ph.add(lineObject(QStringLiteral("Line1"), {0, 1420, 10700, 0}));
  // The handler keeps the bare pointer, so the AppState must outlive the definition.
  if (state) ph.onFormat = [state](SectionFormat& f) { ApplyHeaderLogo(f, *state); };

  ReportSection& dt = d->detail;
  dt.name = QStringLiteral("Detail");
  dt.height = 280;
  dt.add(specialObject(SpecialField::RecordNumber, {0, 20, 550, 240}, kTextFont, TextAlign::Right));
  dt.add(fieldObject(QStringLiteral("E_DERNO"), {600, 20, 1050, 240}, {}, kTextFont));
  dt.add(fieldObject(QStringLiteral("E_Adi"), {1700, 20, 4200, 240}, {}, kTextFont));
  dt.add(fieldObject(QStringLiteral("E_TD"), {6000, 20, 550, 240}, kPlainWhole, kTextFont, TextAlign::Right));
  dt.add(fieldObject(QStringLiteral("E_TY"), {6600, 20, 550, 240}, kPlainWhole, kTextFont, TextAlign::Right));
  dt.add(textObject(QStringLiteral("Bos"), {}, {7200, 20, 550, 240}, kTextFont, TextAlign::Right));
  dt.add(fieldObject(QStringLiteral("E_TN"), {7800, 20, 800, 240}, kGroupedTwo, kTextFont, TextAlign::Right));
  dt.add(fieldObject(QStringLiteral("E_TURPUAN"), {8700, 20, 1100, 240}, kGroupedTwo, kTextFont, TextAlign::Right));
  // Carries correct plus wrong, not the blank count itself. It stays hidden, and the handler below
  // turns its value into the visible text of Bos.
  ReportObject sum = formulaObject(QStringLiteral("BosSayi"), {9900, 20, 500, 240});
  sum.visible = false;
  dt.add(sum);
  // The blank count: the question count of the header less correct and wrong, never below 0.
  dt.onFormat = [](SectionFormat& f) {
    // With 20 questions, 7 correct and 3 wrong the row shows 10; with 15 correct and 8 wrong the
    // difference is -3 and the row shows 0.
    const double questions = numericValue(f.eval().reportText(QStringLiteral("SoruSayisi")));
    const double answered = f.eval().formula(QStringLiteral("BosSayi")).toDouble();
    f.setText(QStringLiteral("Bos"), QString::number(qMax(0.0, questions - answered)));
  };
  d->formulas << valueFormula(QStringLiteral("BosSayi"), [](const ReportEval& e) {
    return e.number(QStringLiteral("E_TD")) + e.number(QStringLiteral("E_TY"));
  });
  // Takes no group level, unlike GrupPuanOrt below, so it averages the whole list for the report
  // footer.
  d->formulas << summaryFormula(QStringLiteral("PuanOrt"), ReportFormula::Kind::Average, QStringLiteral("E_TURPUAN"));

  if (grouped) {
    // The section contents must be complete before the group is appended, because the list stores
    // a copy of it.
    ReportGroup g;
    g.field = QStringLiteral("E_Grno");
    g.ascending = true;
    g.header.name = QStringLiteral("GroupHeader1");
    g.header.height = 320;
    g.header.add(textObject(QStringLiteral("GrupEtiket"), QStringLiteral("Grup :"), {0, 40, 800, 260}, arial(10, true)));
    g.header.add(fieldObject(QStringLiteral("E_Grno"), {800, 40, 600, 260}, {}, arial(10, true)));
    g.header.add(fieldObject(QStringLiteral("GrupAdi"), {1500, 40, 4000, 260}, {}, arial(10, true)));
    g.footer.name = QStringLiteral("GroupFooter1");
    g.footer.height = 340;
    g.footer.add(textObject(QStringLiteral("GrupOrtEtiket"), QStringLiteral("Grup Ortalaması"), {6000, 40, 2500, 260}, kTextFont));
    ReportObject avg = formulaObject(QStringLiteral("GrupPuanOrt"), {8700, 40, 1100, 260}, kGroupedTwo, kTextFont, TextAlign::Right);
    g.footer.add(avg);
    d->groups << g;
    // The trailing 0 is the level of the group just appended, which restarts the average for each
    // group.
    d->formulas << summaryFormula(QStringLiteral("GrupPuanOrt"), ReportFormula::Kind::Average,
                                  QStringLiteral("E_TURPUAN"), 0);
  }

  ReportSection& rf = d->reportFooter;
  rf.name = QStringLiteral("ReportFooter");
  rf.height = 400;
  rf.add(lineObject(QStringLiteral("Line2"), {0, 40, 10700, 0}));
  rf.add(textObject(QStringLiteral("Text9"), QStringLiteral("ORTALAMALAR"), {1700, 100, 3000, 260}, kBoldFont));
  // Same left edge and width as the score column of the detail, so that the average stands under
  // the scores.
  rf.add(formulaObject(QStringLiteral("PuanOrt"), {8700, 100, 1100, 260}, kGroupedTwo, kTextFont, TextAlign::Right));

  ReportSection& pf = d->pageFooter;
  pf.name = QStringLiteral("PageFooter");
  pf.height = 300;
  pf.add(specialObject(SpecialField::PageNofM, {9000, 40, 1700, 240}, kTextFont, TextAlign::Right));
  return d;
}

// The values follow from the row index alone, so the same arguments give the same rows on each
// call. A count of 0 gives the columns without rows.
RowSet demoStudentRows(int count, int groups) {
  static const QStringList first = {"Çağla", "Şükrü", "Ömer", "İrem", "Gülşen", "Ilgaz", "Özge", "Ümit",
                                    "Ayşe", "Barış", "Deniz", "Ebru", "Fırat", "Hülya", "Kağan", "Sıla"};
  static const QStringList last = {"Şahin", "Yılmaz", "Öztürk", "Çelik", "Doğan", "Kılıç", "Aydın",
                                   "Özdemir", "Arslan", "Güneş", "Işık", "Ünal", "Karagöz"};
  RowSet rows({"E_DERNO", "E_Adi", "E_TC", "E_Grno", "GrupAdi", "E_TD", "E_TY", "E_TN", "E_TURPUAN", "der_tur"});
  for (int i = 0; i < count; ++i) {
    const int correct = (i * 7) % 21;
    // The modulus is at least 1, as correct is at most 20, and correct plus wrong never exceeds
    // 20. Row 1 has 7 correct and 3 % 14 = 3 wrong.
    const int wrong = (i * 3) % (21 - correct);
    // Three wrong answers cancel one correct one, with 0 as the floor: 7 and 3 give 6, while row 3
    // with 0 and 9 would give -3 and gets 0.
    const double net = qMax(0.0, correct - wrong / 3.0);
    // Students are dealt out in turn, so the rows do not arrive sorted by group. Zero or negative
    // groups put everyone in group 1.
    const int group = groups > 0 ? i % groups + 1 : 1;
    // Values stand in the order of the column names above. The surname changes after 16 rows, so
    // full names repeat from row 208 on. Group numbers are padded to three digits, 001, so that
    // text order equals number order up to 999.
    rows.add({QString::number(1000 + i), first[i % first.size()] + u' ' + last[(i / first.size()) % last.size()],
              QStringLiteral("%1").arg(10000000000LL + i * 7919LL), QStringLiteral("%1").arg(group, 3, 10, QChar(u'0')),
              QStringLiteral("%1. Sınıf").arg(group), double(correct), double(wrong), net,
              100.0 + net * 20.0, double(i + 1)});
  }
  return rows;
}

PreviewDescriptor demoPreviewWindow(bool grouped) {
  PreviewDescriptor d;
  d.window = QStringLiteral("PreDemoListe");
  d.definition = QStringLiteral("DemoListe");
  d.examType = ExamType::Tani;
  d.resultsPrefix = QStringLiteral("vem");
  // Passes on the address of the state it is given, which the definition's logo handler goes on
  // using.
  d.makeDefinition = [grouped](const AppState& s) { return demoStudentList(&s, grouped); };
  d.fillTexts = [](Report& r, const AppState& s) {
    r.setText(QStringLiteral("Baslik"), s.examTitle.value(ExamType::Tani));
    r.setText(QStringLiteral("SinavMetni"),
              examSentence(s.examDate.value(ExamType::Tani), s.examNo(ExamType::Tani)));
    r.setText(QStringLiteral("Siralama"), s.reportSortCaption);
    // Besides being printed, this is the question count from which the blanks are computed.
    r.setText(QStringLiteral("SoruSayisi"), s.value(QStringLiteral("TurkishQuestionCount")));
  };
  return d;
}

}  // namespace vemor
