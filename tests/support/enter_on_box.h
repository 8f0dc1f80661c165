#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vemor::test {

// The captions of the buttons that Enter met on a message box.
struct EnterMet {
  QString defaultCaption, focusCaption;
};

// Enter pressed on a shown box as a user presses it, on whatever holds the focus; a box that
// Enter did not close is rejected, so the caller goes on either way.
inline EnterMet pressEnterOn(QMessageBox* box) {
  EnterMet met;
  if (box->defaultButton()) met.defaultCaption = box->defaultButton()->text();
  QWidget* focus = box->focusWidget();
  if (auto* b = qobject_cast<QAbstractButton*>(focus)) met.focusCaption = b->text();
  QTest::keyClick(focus ? focus : box, Qt::Key_Return);
  if (QApplication::activeModalWidget() == box) box->reject();
  return met;
}

// Runs `step` on the next modal window above `under` once it is up: exec() runs a loop of
// its own, so the test acts from inside it. A step for a window above `under` is dropped when
// `under` closes without one.
inline void onModal(std::function<void(QWidget*)> step, QWidget* under = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, step, under, watched = QPointer(under)] {
    const bool gone = under && (!watched || !watched->isVisible());
    QWidget* w = QApplication::activeModalWidget();
    if (!gone && (!w || w == under || !w->isVisible())) return;
    timer->stop();
    timer->deleteLater();
    if (!gone) step(w);
  });
  timer->start();
}

}  // namespace vemor::test
