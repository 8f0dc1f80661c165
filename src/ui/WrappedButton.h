#pragma once

#include <QPushButton>

namespace vemor {

// A push button whose caption wraps over the lines of its height, as a tall button of the
// window designs shows it; a line break of the program (kLineBreak) also breaks the caption.
class WrappedButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  // Where the caption stands, inside the button's frame.
  QRect textRect() const { return rect().adjusted(4, 4, -4, -4); }
  // The caption as it is drawn: mnemonic marks kept, line breaks as newlines.
  QString shownText() const;
  static constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace vemor
