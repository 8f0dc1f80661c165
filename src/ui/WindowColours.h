#pragma once

#include <QColor>

class QWidget;

namespace vemor {

// Sets the widget's background colour and, when one is given, its captions' colour; the rest of
// its palette stays.
void setWindowColours(QWidget* widget, const QColor& background, const QColor& captions = QColor());

}  // namespace vemor
