#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

namespace vemor {

// Puts a text the window fills in (a stored value, a record's field, a computed result) into a
// box so that a text wider than the box shows its start: Qt leaves the cursor, and with it the
// view, at the end. What the user types is left to Qt.
void setBoxText(QLineEdit* box, const QString& text);

// Puts a file's or folder's path into a box so that a path wider than the box shows its end:
// the name the user chose, not the folders above it.
void setPathBoxText(QLineEdit* box, const QString& path);

// Chooses an entry of a combo for the user; an editable combo shows the entry from its start.
void setComboChoice(QComboBox* combo, int index);

}  // namespace vemor
