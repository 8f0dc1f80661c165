#pragma once

#include <QString>
#include <optional>

class QComboBox;

namespace vemor {

// An editable combo whose text is what the user typed or pasted: Qt completes nothing into
// it, so "1" stays "1" while an entry of exam 12 is listed.
void takeTextAsTyped(QComboBox* combo);

// The data of the entry whose whole text the combo shows, chosen from the list or pasted;
// none when the text was typed.
std::optional<QString> entryOfText(const QComboBox* combo);

}  // namespace vemor
