#pragma once

#include <QRect>
#include <QWidget>

namespace vemor {

// Positions and sizes of the window designs are in twips: 15 to a pixel at 96 dpi; Qt scales
// device-independent pixels for the screen.
constexpr int twips(int t) { return t / 15; }
inline QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}
inline void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, width, height));
}

}  // namespace vemor
