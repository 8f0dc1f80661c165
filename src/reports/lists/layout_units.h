#pragma once

#include <QRect>

#include "report_engine/report_definition.h"

// The measures the lists other windows open share: a line of 260 twips, 1 cm margins.
namespace vemor::list_units {

constexpr int kLine = 260;
constexpr int kGap = 60;
constexpr int kMargin = 567;

inline ReportFont arial(double size, bool bold = false) { return {QStringLiteral("Arial"), size, bold}; }
inline QRect cell(int left, int top, int width) { return {left, top, width, kLine - 20}; }
inline QRect hLine(int left, int top, int width) { return {left, top, width, 1}; }
inline QRect vLine(int left, int top, int height) { return {left, top, 1, height}; }
inline int pageWidth(PaperOrientation o = PaperOrientation::Portrait) {
  return paperSizeTwips(PaperSize::A4, o).width() - 2 * kMargin;
}

}  // namespace vemor::list_units
