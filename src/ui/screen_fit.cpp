#include "ui/screen_fit.h"

#include <QScreen>
#include <QWidget>

namespace vemor {

void fitToScreen(QWidget* window, QSize content) {
  const QScreen* screen = window->screen();
  if (!screen) {
    window->resize(content);
    return;
  }
  const QRect room = screen->availableGeometry();
  window->resize(content.boundedTo(room.size().shrunkBy(kWindowFrameAllowance)));
  const QSize outer = window->size().grownBy(kWindowFrameAllowance);
  // A window's place is that of its frame.
  window->move(room.x() + (room.width() - outer.width()) / 2, room.y() + (room.height() - outer.height()) / 2);
}

}  // namespace vemor
