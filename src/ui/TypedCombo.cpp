/*
 * Makes a combo accept free text and tells whether that text matches a listed entry.
 */
#include "ui/TypedCombo.h"

#include <QComboBox>

namespace vemor {

void takeTextAsTyped(QComboBox* combo) {
  // Has to come first: setCompleter works on the line edit created here.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
}

std::optional<QString> entryOfText(const QComboBox* combo) {
  const QString text = combo->currentText();
  if (text.isEmpty()) return std::nullopt;
  // The chosen entry first: two entries may read alike.
  int i = combo->currentIndex();
  // The index can still name the earlier entry after the text was edited.
  if (i < 0 || combo->itemText(i) != text)
    i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i < 0) return std::nullopt;
  return combo->itemData(i).toString();
}

}  // namespace vemor
