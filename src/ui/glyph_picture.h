#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vemor {

// How a command's glyph picture is drawn: a rounded plate shaded from a lighter tone of its
// colour, with the glyph in white bold.
struct GlyphStyle {
  QSize size;
  bool diagonalShade = false;  // top left to bottom right; else top to bottom
  int lighter = 160;           // the light end of the shade, as QColor::lighter takes it
  int penWidth = 2;
  int margin = 2;
  int radius = 8;
  int pixelSize = 16;
};

QPixmap glyphPicture(const GlyphStyle& style, const QColor& colour, const QString& glyph);

}  // namespace vemor
