/*
 * Builds the pieces that report definitions share, adding them to a section or definition owned by
 * the caller, and picks the answer-key booklet for a student.
 */
#include "reports/report_style.h"

#include "base/turkish.h"
#include "report_engine/report_engine.h"
#include "reports/header_logo.h"

namespace vemor::style {

int addHeadingBlock(ReportSection& s, int width, const HeadingBlock& b, const AppState* state) {
  // With the default logo, a width of 10000 leaves 10000 - 990 - 120 = 8890 for the texts.
  const int textWidth = width - b.logo.width() - b.logoGap;
  s.add(textObject(b.title, {}, {0, 0, textWidth, 320}, kTitleFont));
  s.add(pictureObject(QStringLiteral("Picture1"), {width - b.logo.width(), 0, b.logo.width(), b.logo.height()}));
  s.add(textObject(b.examLine, {}, cell(0, 360, textWidth), kTextFont));
  s.add(textObject(b.sortLabelName, b.sortLabel, cell(0, 640, b.sortLabelWidth), kBoldFont));
  s.add(textObject(b.sortOrder, {}, cell(b.sortLabelWidth, 640, b.sortOrderWidth), kTextFont));
  // Only the pointer is kept, so the state must outlive the section.
  if (state) s.onFormat = [state](SectionFormat& f) { ApplyHeaderLogo(f, *state); };
  return b.logo.height();
}

void addPageFooter(ReportDefinition& d, int right, const ReportFont& font, int boxHeight) {
  d.pageFooter.name = QStringLiteral("PageFooter");
  d.pageFooter.height = 300;
  d.pageFooter.add(specialObject(SpecialField::PageNumber, {right - 1000, 40, 1000, boxHeight}, font, TextAlign::Right));
}

ReportGroup& addStudentGroup(ReportDefinition& d, const QString& headerName, const QString& footerName) {
  ReportGroup g;
  g.key = [](const ReportEval& e) -> QVariant { return e.recordNumber(); };
  g.header.name = headerName;
  g.footer.name = footerName;
  d.groups << g;
  // The reference points into d.groups; adding another group may invalidate it.
  return d.groups.last();
}

QString keyBooklet(const QString& marked, QStringView keyedBooklets, const QString& otherwise) {
  const QString b = upperTr(marked.trimmed());
  // The size test guards b[0]. With booklets "AB", " b " gives "B", while "C", "AB" or a blank
  // gives `otherwise`.
  return b.size() == 1 && keyedBooklets.contains(b[0]) ? b : otherwise;
}

}  // namespace vemor::style
