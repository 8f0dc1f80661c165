#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include "report_engine/report_definition.h"

namespace vemor {
struct AppState;
}

// What every report definition shares: fonts, number formats, measures, and the pieces that
// lists and cards build the same way.
namespace vemor::style {

// --- Fonts ---

inline ReportFont arial(double points, bool bold = false) { return {QStringLiteral("Arial"), points, bold}; }
inline ReportFont courier(double points) { return {QStringLiteral("Courier New"), points}; }

inline const ReportFont kTitleFont = arial(12, true);
inline const ReportFont kTextFont = arial(9);
inline const ReportFont kBoldFont = arial(9, true);
inline const ReportFont kSmallFont = arial(8);
inline const ReportFont kSmallBoldFont = arial(8, true);

// --- Number formats ---

// The lists print their numbers plain.
inline constexpr NumberFormat kPlainWhole{0, false};
inline constexpr NumberFormat kPlainOne{1, false};
inline constexpr NumberFormat kPlainTwo{2, false};
inline constexpr NumberFormat kPlainThree{3, false};
inline constexpr NumberFormat kPlainFour{4, false};
// The report cards group the thousands with ".".
inline constexpr NumberFormat kGroupedWhole{0, true};
inline constexpr NumberFormat kGroupedTwo{2, true};
inline constexpr NumberFormat kGroupedThree{3, true};
inline constexpr NumberFormat kGroupedFour{4, true};

// --- Measures, in twips ---

inline constexpr int kLine = 260;    // a line of a list
inline constexpr int kGap = 60;      // between two columns
inline constexpr int kMargin = 567;  // 1 cm at every side of an A4 page

// The width of an A4 page within its margins.
inline int pageWidth(PaperOrientation o = PaperOrientation::Portrait) {
  return paperSizeTwips(PaperSize::A4, o).width() - 2 * kMargin;
}

// A text of one line, and the rules.
inline QRect cell(int left, int top, int width) { return {left, top, width, kLine - 20}; }
inline QRect hLine(int left, int top, int width) { return {left, top, width, 1}; }
inline QRect vLine(int left, int top, int height) { return {left, top, 1, height}; }

// --- Shared pieces ---

// The heading block at the top of a list: the title, the logo at the top right, the exam
// line under the title and the sort order under that. The defaults are the result lists'.
struct HeadingBlock {
  QString title = QStringLiteral("Text19");
  QString examLine = QStringLiteral("Text23");
  QString sortLabelName = QStringLiteral("LabelSiralama");
  QString sortLabel;  // the caption before the sort order
  QString sortOrder = QStringLiteral("Text25");
  QSize logo{990, 990};
  int logoGap = 120;  // between the texts and the logo
  int sortLabelWidth = 1500;
  int sortOrderWidth = 4000;
};
// Adds it to a section `width` wide; with a state the logo shows as the settings say.
// Returns the bottom of the logo.
int addHeadingBlock(ReportSection& section, int width, const HeadingBlock& block, const AppState* state);

// The page number at the right of the page footer, ending at `right`.
void addPageFooter(ReportDefinition& d, int right, const ReportFont& font = kTextFont, int boxHeight = kLine - 20);

// Every student a group of his own, whatever his number: its footer follows his card.
ReportGroup& addStudentGroup(ReportDefinition& d, const QString& headerName, const QString& footerName);

// The booklet whose keys a student's answers are read against: the marked letter (blanks
// around it and its case aside) when it is one of `keyedBooklets`, otherwise `otherwise`.
QString keyBooklet(const QString& marked, QStringView keyedBooklets, const QString& otherwise);

}  // namespace vemor::style
