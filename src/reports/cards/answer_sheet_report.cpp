/*
 * Lays out one answer sheet per student and marks the student's identity as filled squares. Each
 * grid position gets a formula that cuts out one character, a printed copy of that character, and
 * a square. The squares start at a fixed height and are moved or hidden by the format handler of
 * the detail section, which reads the characters back by name. Layout and handler therefore rely
 * on the same grid constants and naming helpers.
 */
#include "reports/cards/answer_sheet_report.h"

#include "data/student_register.h"
#include "report_engine/report_engine.h"
#include "reports/cards/card_common.h"
#include "reports/report_style.h"

namespace vemor {

using namespace cards;
using namespace style;

namespace {

constexpr int kColumn = 240;
constexpr int kDigitRowsTop = 3360;

// One block of the identity grid: `count` columns, each kColumn wide, from `firstLeft` on. kName,
// for example, spans 270 to 5070.
struct Grid {
  const char* formula;  // the character formulas: prefix + position
  const char* field;
  int count;
  int firstLeft;
};
const Grid kGroup{"Kurs", "e_grno", 3, 7950};
const Grid kNumber{"No", "e_derno", 5, 8910};
const Grid kName{"ad", "e_adi", 20, 270};

QString markName(const Grid& g, int k) { return QLatin1String(g.formula) + QStringLiteral("Isaret%1").arg(k); }
QString charName(const Grid& g, int k) { return QLatin1String(g.formula) + QString::number(k); }

void addGrid(ReportDefinition& d, const Grid& g, int charTop, int markTop, ReportFont font, TextAlign align) {
  for (int k = 1; k <= g.count; ++k) {
    const int left = g.firstLeft + kColumn * (k - 1);
    // Compared by address, so the number grid must be passed as kNumber itself; a copy would read
    // e_derno alone.
    if (&g == &kNumber) {
      // A DBS import keeps the number in E_OgrNo, an SBS import in E_DERNO.
      d.formulas << valueFormula(charName(g, k), [k](const ReportEval& e) -> QVariant {
        return chars(registerStudentNo(e.text(QStringLiteral("E_OgrNo")),
                                       e.text(QStringLiteral("E_DERNO"))),
                     k, 1);
      });
    } else {
      d.formulas << charsFormula(charName(g, k), QString::fromLatin1(g.field), k, 1);
    }
    d.detail.add(formulaObject(charName(g, k), {left, charTop, kColumn, 240}, {}, font, align));
    // The filled square of the marking grid.
    d.detail.add(boxObject(markName(g, k), {left, markTop, kColumn, kColumn}, 10, Qt::black));
  }
}

void placeDigits(SectionFormat& f, const Grid& g) {
  for (int k = 1; k <= g.count; ++k) {
    ObjectState* mark = f.object(markName(g, k));
    if (!mark) continue;
    const QString c = f.text(charName(g, k));
    if (c.size() == 1 && c[0] >= u'0' && c[0] <= u'9') {
      // Digit 0 is the first row, and 7 lands at 3360 + 7 * 240 = 5040.
      mark->rect.moveTop(kDigitRowsTop + kColumn * (c[0].unicode() - u'0'));
      mark->visible = true;
    } else {
      mark->visible = false;
    }
  }
}

}  // namespace

void PlaceAnswerSheetMarks(SectionFormat& f) {
  placeDigits(f, kGroup);
  placeDigits(f, kNumber);
  for (int k = 1; k <= kName.count; ++k) {
    ObjectState* mark = f.object(markName(kName, k));
    if (!mark) continue;
    const QString c = f.text(charName(kName, k));
    // A is row 1 at 240 and Ç is row 4 at 960. A character not found gives -1 + 1 = 0, which hides
    // the mark; the search is case-sensitive, so a small letter has no row either.
    const int p = c.size() == 1 ? int(kAnswerSheetAlphabet.indexOf(c[0])) + 1 : 0;
    mark->visible = p > 0;
    if (p > 0) mark->rect.moveTop(kColumn * p);
  }
}

std::shared_ptr<const ReportDefinition> CevapKagit() {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("CevapKagit");
  // Without margins the grid positions count from the edge of the sheet.
  d->marginLeft = d->marginRight = d->marginTop = d->marginBottom = 0;
  ReportGroup g;
  g.field = QStringLiteral("e_grno");
  g.header.name = QStringLiteral("GroupHeader1");
  g.footer.name = QStringLiteral("GroupFooter1");
  d->groups << g;
  d->detail.name = QStringLiteral("Detail");
  d->detail.height = 10998;
  d->detail.newPageAfter = true;
  addGrid(*d, kName, 0, kColumn, arial(10), TextAlign::Left);
  addGrid(*d, kGroup, 3120, kDigitRowsTop, arial(10, true), TextAlign::Right);
  addGrid(*d, kNumber, 3120, kDigitRowsTop, arial(10, true), TextAlign::Right);
  d->detail.add(specialObject(SpecialField::RecordNumber, {9720, 120, 960, 280}, arial(12, true)));
  d->detail.onFormat = PlaceAnswerSheetMarks;
  return d;
}

}  // namespace vemor
