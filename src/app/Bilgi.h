#pragma once

#include <QDialog>

namespace vemor {

// "Sınav açıklaması": the fixed text about the exam sessions, their scoring and weights.
class Bilgi : public QDialog {
  Q_OBJECT

 public:
  explicit Bilgi(QWidget* owner = nullptr);

  // The stored text, its lines ended by CR LF.
  static QString text();
};

}  // namespace vemor
