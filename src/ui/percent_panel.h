#pragma once

#include <QColor>

class QFrame;
class QLabel;
class QWidget;

namespace vemor {

// The percent panel of the main window and the guidance window: the frame "Frame5" shows the
// tens (Image13_11) and the units (Image13_10) as copies of the hidden digit pictures
// Image13_0 to Image13_9. `pictures` has the twelve slots, by those numbers.

// Builds the panel in `parent`, hidden, at `left`, `top` with `width` x `height` (twips); the
// ten digit pictures are hidden children of `parent` too.
QFrame* buildPercentPanel(QWidget* parent, int left, int top, int width, int height,
                          QLabel** pictures);
// A digit outside 0 to 9 keeps its slot's picture.
void showPercentDigits(QLabel* const* pictures, int tens, int units);
void setPercentPanelColour(QFrame* panel, const QColor& colour);
void showPercentPanel(QFrame* panel, bool visible);

}  // namespace vemor
