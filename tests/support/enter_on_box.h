#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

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

}  // namespace vemor::test
