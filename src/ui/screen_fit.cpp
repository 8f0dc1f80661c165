#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vemor {

namespace {

const QScreen* screenOf(const QWidget* window) {
  if (const QScreen* s = window->screen()) return s;
  return QGuiApplication::primaryScreen();
}

}  // namespace

void fitToScreen(QWidget* window, QSize content) {
  const QScreen* screen = screenOf(window);
  if (!screen) {
    window->resize(content);
    return;
  }
  window->resize(content.boundedTo(screen->availableGeometry().size().shrunkBy(kWindowFrameAllowance)));
  centreOnScreen(window);
}

void centreOnScreen(QWidget* window) {
  const QScreen* screen = screenOf(window);
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // Before the window manager has framed it, a window's frame is only its client area.
  const QSize frame = window->frameGeometry().size();
  const QSize outer = frame == window->size() ? frame.grownBy(kWindowFrameAllowance) : frame;
  // A window's place is that of its frame.
  window->move(std::max(room.x(), room.x() + (room.width() - outer.width()) / 2),
               std::max(room.y(), room.y() + (room.height() - outer.height()) / 2));
}

}  // namespace vemor
