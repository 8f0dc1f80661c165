#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace vemor::test {

// Types into an editable combo as a user does: its window shown and active, the combo in
// focus, so that whatever Qt does to typed text (completion) happens as on the screen.
inline void typeInto(QComboBox* combo, const QString& text) {
  QWidget* window = combo->window();
  window->show();
  QApplication::setActiveWindow(window);
  combo->setFocus();
  combo->setEditText(QString());
  QTest::keyClicks(combo->lineEdit(), text);
}

}  // namespace vemor::test
