#pragma once

#include <QLabel>

namespace vemor {

// Narrows a caption beside a picture to its text (never wider than it was placed), so that a
// short caption leaves the room beside it to the controls there.
inline void narrowToText(QLabel* l) {
  const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 2;
  if (needed < l->width()) l->resize(needed, l->height());
}

}  // namespace vemor
