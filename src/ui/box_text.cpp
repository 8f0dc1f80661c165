/*
 * Fills boxes and places the cursor, which decides whether a long text shows its start or, for a
 * path, its end.
 */
#include "ui/box_text.h"

#include <QComboBox>
#include <QLineEdit>

namespace vemor {

void setBoxText(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

void setPathBoxText(QLineEdit* box, const QString& path) {
  box->setText(path);
  box->setCursorPosition(int(path.size()));
}

void setComboChoice(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  // A combo that is not editable has no line edit.
  if (QLineEdit* e = combo->lineEdit()) e->setCursorPosition(0);
}

}  // namespace vemor
