#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace vemor {

// A picture control of a window: runs its command on a click and tells when the pointer is
// over it.
class Picture : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;
  std::function<void()> onHover;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (onClick && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      onClick();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (onHover) onHover();
  }
};

}  // namespace vemor
