/*
 * Changes a copy of the widget's palette and sets it back; an invalid caption colour leaves the
 * captions alone.
 */
#include "ui/WindowColours.h"

#include <QWidget>

namespace vemor {

void setWindowColours(QWidget* widget, const QColor& background, const QColor& captions) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, background);
  if (captions.isValid()) p.setColor(QPalette::WindowText, captions);
  widget->setPalette(p);
}

}  // namespace vemor
