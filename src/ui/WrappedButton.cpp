/*
 * Paints the button in two steps: the style draws it without a caption, then the wrapped caption
 * goes on top.
 */
#include "ui/WrappedButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "base/messages.h"

namespace vemor {

QString WrappedButton::shownText() const { return QString(text()).replace(kLineBreak, QStringLiteral("\n")); }

void WrappedButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Otherwise the style would draw the caption as well.
  option.text.clear();
  p.drawControl(QStyle::CE_PushButton, option);
  p.drawText(textRect(), kTextFlags, shownText());
}

}  // namespace vemor
